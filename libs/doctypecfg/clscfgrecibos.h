#pragma once

#include "listaconfigurada.h"

#include "recursos.h"

#include "automation/object.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace db {
class Connection;
}

namespace doctypecfg {

// The debit-note or credit-note type a receipt type charges arrears or gives discounts with.
struct NotaRecibo {
    QString Nombre;
    uint8_t Numeracion = 0; // the note type's numbering mode; 3 automatic
    QString Serie;          // series, number and limit only under automatic numbering
    int32_t Numero = 0;
    int32_t NumeroTope = 0;
    uint8_t NumObligatoria = 0;
    QString Impresora;
    int16_t BandejaImpresora = 0;
    uint8_t ImpresoraTicketera = 0;
    QString RolloSerieNro;
};

// One receipt type configured in the loaded branch.
struct DatosRecibo {
    int32_t ID = 0;
    QString Nombre;
    QString NombreAbreviado;
    QString ValoresCFG;
    QString Serie;
    int32_t Numero = 0;
    int32_t NumeroTope = 0;
    uint8_t NumObligatoria = 0;
    NotaRecibo NCR;
    NotaRecibo NDE;
    QString Impresora;
    int16_t BandejaImpresora = 0;
    uint8_t ImpresoraTicketera = 0;
    QString RolloSerieNro;
};

// The configuration of the receipt types (class 8) of one branch, created by the identifier
// "CFGComprobantes.clsCFGRecibos" or directly: the twin of clsCFGTipos, with the debit-note and
// credit-note types each receipt names (receipt fields 12 and 18).
class clsCFGRecibos : public automation::Object<clsCFGRecibos> {
public:
    // Loads the language; raises vb::Error 9000 ("Objeto Lenguaje") when it is missing.
    clsCFGRecibos();
    ~clsCFGRecibos() override;
    clsCFGRecibos(const clsCFGRecibos &) = delete;
    clsCFGRecibos &operator=(const clsCFGRecibos &) = delete;

    void setConexionRDO(std::shared_ptr<db::Connection> conexion);
    void setKeyApp(const QString &keyApp) { m_keyApp = keyApp; }
    void setTipoLlamado(uint8_t tipoLlamado) { m_tipoLlamado = tipoLlamado; }

    // As clsCFGTipos: false, nothing changed, without a connection or for a branch below 1;
    // false after an error, which it shows.
    bool InicializarClase(int32_t IDSucursal);
    bool Seleccionar(int32_t IDTipoComprobante) { return m_recibos.seleccionar(IDTipoComprobante); }
    int16_t Count() const { return m_recibos.count(); }
    int32_t IDIndex(int16_t posicion) const { return m_recibos.idIndex(posicion); }
    QString NombreIndex(int16_t posicion) const { return m_recibos.nombreIndex(posicion); }

    // The selected receipt type (ID and Numero -1, the rest empty or 0 without one).
    const DatosRecibo *seleccionado() const { return m_recibos.seleccionado(); }
    int32_t ID() const;
    int32_t Numero() const;
    // Field `posValor` of the selected string as text (LeerValorCFGRecibo); "" without one.
    vb::Variant ValorCFG(int32_t posValor) const;

    // The receipt properties dialog on the selected type: 2 deleted, 1 saved, 0 not saved or
    // the user lacks "T" on "ConfigurarComprobantes" (told so), 9 after an error.
    uint8_t ConfigurarValores();
    // The dialog on receipt type `tipoComprobante` for the loaded branch, on its stored
    // configuration when the branch has one: 1 saved (reloaded and selected), 0 not saved,
    // refused or no right, 9 after an error, which it shows.
    uint8_t AgregarConfiguracion(int32_t tipoComprobante);

    // As clsCFGTipos::ConfigurarImpresora; the debit and credit notes' printers are reread too.
    uint8_t ConfigurarImpresora(uint8_t cfgCompleta = 0);
    // The printer of any type code, read afresh; `bandeja` untouched on an error.
    QString Impresora2(int16_t tipoDocumento, int16_t &bandeja);
    static QString ValorCFG2(const QString &valores, int32_t idValor);

    static const automation::Members<clsCFGRecibos> &members();

private:
    void leerNota(NotaRecibo &nota, int32_t codigo, const QString &xml);

    // First, so that it goes last: the language outlives the connection.
    IdiomaRetenido m_lenguaje;
    QString m_titulo;
    uint8_t m_tipoLlamado = 0;
    ListaConfigurada<DatosRecibo> m_recibos;
    std::shared_ptr<db::Connection> m_conexion;
    QString m_keyApp;
    int32_t m_sucursal = 0;
    int16_t m_empresa = 0;
    bool m_mostrarCodigoCta = false;
};

} // namespace doctypecfg
