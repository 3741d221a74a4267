#pragma once

#include "lineas.h"

#include "automation/collection.h"
#include "automation/object.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace db {
class Connection;
}

namespace docmaster {

// A document as the calling application hands it over: the header and two collections of lines
// (clsDCuenta and clsDArticulo items, in order). Assigning the connection loads the library's
// settings while they are missing.
class clsDComprobante : public automation::Object<clsDComprobante> {
public:
    clsDComprobante();

    QString QKEYAPP;
    // 0 a new document; negative: a new document to be stored under the key -ID.
    int32_t ID = 0;
    int16_t Empresa = 0;
    uint8_t Estado = 0;
    int32_t Sucursal = 0;
    int32_t Tipo = 0;
    vb::Date Fecha;
    int32_t Ente = 0;
    int16_t Moneda = 0;
    QString Numero;
    vb::Currency ImporteTotal;
    double TipoCambio = 1;
    int16_t Usuario = -1;
    int16_t UsuarioAutoriza = -1;
    QString Memo;
    uint8_t SaldoCero = 0;
    int32_t IDCompFrecuente = 0;
    int16_t Vendedor = 0;
    // The modification stamp the caller read with the document.
    vb::Date Modificado;
    uint8_t PasadoEn = 0;
    vb::Currency PorcDescGlobal;

    // False when the caller set a collection to Nothing.
    bool tieneColecciones() const { return m_cuentas && m_articulos; }
    automation::Collection &Cuentas() const;
    automation::Collection &Articulos() const;
    // The lines as records (none without a collection); raises 13 for an item of another class.
    std::vector<clsDCuenta *> lineasCuenta() const;
    std::vector<clsDArticulo *> lineasArticulo() const;
    // Puts these lines, in this order, in place of what Cuentas holds.
    void reemplazarLineasCuenta(const std::vector<clsDCuenta *> &lineas);

    void setConexionRDO(std::shared_ptr<db::Connection> conexion);
    db::Connection *conexion() const { return m_conexion.get(); }

    const QString &Error() const { return m_error; }
    QString &error() { return m_error; }

    // What the validation loads before each save and the save reads.
    struct Contexto {
        bool NumeroObligatorio = false;
        // A received class: the number is the issuer's own, not one of the company's.
        bool Recibido = false;
        bool MuevePesos = false;
        bool MueveStock = false;
        uint8_t GrupoStock = 0;
        int16_t MonedaContabilidad = 0;
        QString Redondeo;
        uint8_t ModalidadNumeracion = 0;
        int32_t CuentaPrincipal = 0;
        uint8_t MueveStockMomento = 0;
    };
    Contexto contexto;
    // The key under which a new document is to be stored (from a negative ID); 0 take a new one.
    int32_t IDPrefijado = 0;

    // 1 may be saved, 0 refused, 9 the check failed; the text in Error.
    uint8_t ValidarDatos();

    // Validates and stores the document with its lines in one transaction (its own when the
    // caller holds none): 1 saved, 9 failed (with `mapearErrores`; otherwise the error reaches
    // the caller), or the refusal of the validation (raised as 8009 without `mapearErrores`).
    // `moverStock` 1: the stock moves with this document.
    uint8_t Grabar(bool mapearErrores = false, uint8_t moverStock = 0);

    static const automation::Members<clsDComprobante> &members();

private:
    static automation::Collection &coleccion(const vb::DispatchRef &ref);
    // Raises 13 for anything but a collection or Nothing.
    static vb::DispatchRef comoColeccion(const vb::Variant &objeto);

    vb::DispatchRef m_cuentas;
    vb::DispatchRef m_articulos;
    std::shared_ptr<db::Connection> m_conexion;
    QString m_error;
};

} // namespace docmaster
