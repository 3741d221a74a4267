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

// One document type configured in the loaded branch.
struct TipoConfigurado {
    int32_t ID = 0;
    QString Nombre;
    QString NombreAbreviado;
    int16_t Clasificacion = 0;
    uint8_t MueveStock = 0;
    uint8_t MuevePesos = 0;
    uint8_t VaAlDebe = 0;
    bool Emitido = false;
    int16_t SignoStock = 0;
    QString ValoresCFG;
    QString Serie;
    int32_t Numero = 0;
    int32_t NumeroTope = 0;
    uint8_t NumObligatoria = 0;
    QString Impresora;
    int16_t BandejaImpresora = 0;
    uint8_t ImpresoraTicketera = 0;
    QString RolloSerieNro;
    uint8_t GrupoStock = 0;
    // The receipt type that collects this type's credits (configuration field 45).
    QString RECNombre;
    uint8_t RECNumeracion = 0;
    uint8_t RECNumObligatoria = 0;
    QString RECImpresora;
    int16_t RECBandejaImpresora = 0;
    int32_t RECReporte = 0;
    int32_t RECReportePDF = 0;
    uint8_t RECReporteQVias = 0;
};

// The configuration of the document types of one branch, created by the identifier
// "CFGComprobantes.clsCFGTipos" or directly. A caller hands it the connection, the application
// key and its calling mode, loads a branch (InicializarClase), selects a type and reads it, or
// opens the properties editor of the selected type or of a type the branch lacks. ValorCFG2 and
// ValorCFG2SET need nothing loaded. Only types whose class moves stock in some group are
// loaded; receipt types are clsCFGRecibos'.
class clsCFGTipos : public automation::Object<clsCFGTipos> {
public:
    // Loads the language; raises vb::Error 9000 ("Objeto Lenguaje") when it is missing.
    clsCFGTipos();
    ~clsCFGTipos() override;
    clsCFGTipos(const clsCFGTipos &) = delete;
    clsCFGTipos &operator=(const clsCFGTipos &) = delete;

    void setConexionRDO(std::shared_ptr<db::Connection> conexion);
    void setKeyApp(const QString &keyApp) { m_keyApp = keyApp; }
    void setTipoLlamado(uint8_t tipoLlamado) { m_tipoLlamado = tipoLlamado; }

    // Loads the types configured in `IDSucursal`, except those hidden at this workstation.
    // False, nothing changed, without a connection or for a branch below 1; false after an
    // error, which it shows, with the types read until then.
    bool InicializarClase(int32_t IDSucursal) { return InicializarEstructuraDatos(IDSucursal); }
    bool InicializarEstructuraDatos(int32_t IDSucursal);
    bool Seleccionar(int32_t IDTipoComprobante);

    int16_t Count() const;
    int32_t IDIndex(int16_t posicion) const;
    QString NombreIndex(int16_t posicion) const;

    // The selected type; without one: ID, Clasificacion, Numero, NumeroTope -1, SignoStock 1,
    // the rest empty, 0 or false.
    int32_t ID() const;
    QString Nombre() const;
    QString NombreAbreviado() const;
    int16_t Clasificacion() const;
    uint8_t MueveStock() const;
    uint8_t MuevePesos() const;
    bool VaAlDebe() const;
    bool Emitido() const;
    int16_t SignoStock() const;
    QString Serie() const;
    int32_t Numero() const;
    int32_t NumeroTope() const;
    uint8_t NumObligatoria() const;
    // Field `posValor` read with LeerValorCFG (unset fields -1); "" without a selection.
    vb::Variant ValorCFG(int32_t posValor) const;
    QString Impresora() const;
    int16_t BandejaImpresora() const;
    uint8_t ImpresoraTicketera() const;
    QString RolloSerieNro() const;
    QString RECNombre() const;
    uint8_t RECNumeracion() const;
    uint8_t RECNumObligatoria() const;
    QString RECImpresora() const;
    int16_t RECBandejaImpresora() const;
    int32_t RECReporte() const;
    int32_t RECReportePDF() const;
    uint8_t RECReporteQVias() const;

    // The promissory-note (id -1) and voucher (id -2) printers of this workstation, read from
    // the file until one is configured and then kept; their tray goes into `bandeja`.
    QString ImpresoraConformes(int16_t &bandeja);
    QString ImpresoraVauchers(int16_t &bandeja);
    // The printer of any type code, read afresh; `bandeja` untouched on an error.
    QString Impresora2(int16_t tipoDocumento, int16_t &bandeja);

    // Opens the properties editor on the selected type: 2 deleted, 1 saved, 0 not saved or the
    // user lacks "T" on "ConfigurarComprobantes" (told so), 9 after an error (no type
    // selected, no editor).
    uint8_t ConfigurarValores();
    // Opens the properties editor on type `tipoComprobante` for the loaded branch, on its stored
    // configuration when the branch has one (a type hidden at this workstation is not loaded
    // but may be configured), else on the defaults of a new type: 1 saved (the branch is
    // reloaded and the type selected), 0 not saved, refused or no right, 9 after an error,
    // which it shows.
    uint8_t AgregarConfiguracion(int32_t tipoComprobante);

    // Opens the workstation printers dialog (`cfgCompleta` 1: on every type; 0: on the selected
    // one) or the roll change dialog (2) and, when it saved, rereads every type's printer from
    // the file: 1 changed, 0 not; after an error, which it shows, 1 when the dialog had not
    // closed yet.
    uint8_t ConfigurarImpresora(uint8_t cfgCompleta = 0);

    static QString ValorCFG2(const QString &valores, int32_t idValor);
    static QString ValorCFG2SET(const QString &valores, int32_t idValor, const vb::Variant &valor);

    static const automation::Members<clsCFGTipos> &members();

private:
    // Reads the printer of a special id once it is configured.
    QString impresoraEspecial(int32_t id, QString &impresora, int16_t &bandejaGuardada,
                              int16_t &bandeja);
    void leerRecibo(TipoConfigurado &tipo, int32_t codigoRecibo, const QString &xml);

    // First, so that it goes last: the language outlives the connection.
    IdiomaRetenido m_lenguaje;
    QString m_titulo;
    uint8_t m_tipoLlamado = 0;
    ListaConfigurada<TipoConfigurado> m_tipos;
    std::shared_ptr<db::Connection> m_conexion;
    int32_t m_sucursal = 0;
    int16_t m_empresa = 0;
    bool m_mostrarCodigoCta = false;
    QString m_impresoraConformes;
    int16_t m_bandejaConformes = 0;
    QString m_impresoraVauchers;
    int16_t m_bandejaVauchers = 0;
    QString m_keyApp;
};

} // namespace doctypecfg
