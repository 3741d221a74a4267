#pragma once

#include "recursos.h"

#include "automation/object.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace db {
class Connection;
}

namespace doctypecfg {

struct DatosCatalogo;

// The entry to the catalogue of document types, created by the identifier
// "CFGComprobantes.clsOrganizar": the caller hands it the session, calls Organizar (the
// catalogue) or NuevoTipo (the new-type wizard) and reads the type the window returned.
class clsOrganizar : public automation::Object<clsOrganizar> {
public:
    // Loads the language; raises vb::Error 9000 ("Objeto Lenguaje") when it is missing.
    clsOrganizar();
    ~clsOrganizar() override;
    clsOrganizar(const clsOrganizar &) = delete;
    clsOrganizar &operator=(const clsOrganizar &) = delete;

    void setConnect(std::shared_ptr<db::Connection> conexion) { m_conexion = std::move(conexion); }
    void setKeyApp(const QString &keyApp) { m_keyApp = keyApp; }
    void setEmpresa(int16_t empresa) { m_empresa = empresa; }
    void setSucursal(int32_t sucursal) { m_sucursal = sucursal; }
    void setIdioma(int16_t idioma) { m_idioma = idioma; }
    void setTipoLlamado(uint8_t tipoLlamado) { m_tipoLlamado = tipoLlamado; }
    void setIDTipoComprobante(int32_t tipo) { m_idTipo = tipo; }
    int32_t IDTipoComprobante() const { return m_idTipo; }
    QString NombreTComprobante() const { return m_nombreTipo; }
    bool TipoComprobanteCFG() const { return m_configurado; }

    // The catalogue on the preselected type; the type the user left it with, 0 without a
    // connection or company, when the user lacks "T" on "Comprobantes" (told so) or after an
    // error (shown). IDTipoComprobante becomes the first type of the calling mode configured
    // in the branch.
    int32_t Organizar();
    // The new-type wizard on the name the user knows the type by; the type created or chosen.
    // Checks the same right as Organizar.
    int32_t NuevoTipo(const QString &nombreConocido = {});

    static const automation::Members<clsOrganizar> &members();

private:
    bool puedeAbrir();
    // The catalogue on `datos` (its mode and the fields of that mode set) with the rights
    // asked; the type's name and state kept. False when it did not open: no connection or
    // company, no right, or an error, which it shows with `error` as its title line.
    bool mostrarCatalogo(DatosCatalogo &datos, const QString &error);

    // First, so that it goes last: the language outlives the connection.
    IdiomaRetenido m_lenguaje;
    QString m_titulo;
    std::shared_ptr<db::Connection> m_conexion;
    QString m_keyApp;
    int16_t m_empresa = 0;
    int32_t m_sucursal = 0;
    int16_t m_idioma = 1; // kept for callers; the texts follow the language setting
    uint8_t m_tipoLlamado = 0;
    int32_t m_idTipo = 0;
    QString m_nombreTipo;
    bool m_configurado = false;
};

} // namespace doctypecfg
