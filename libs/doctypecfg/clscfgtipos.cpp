/*
 * Loads the stock-moving document types configured for one branch into a list, and exposes the
 * selected type's fields, the settings of the receipt type its configuration names, and its
 * printers through getters and an automation member table. InicializarEstructuraDatos fills the
 * list from one query and, for each row, runs a second query for the receipt type. Seleccionar
 * then picks the row that the getters, ConfigurarValores and ConfigurarImpresora work on. The two
 * editing methods check the right to configure and open the properties dialog on a DatosPropsTDoc;
 * when the dialog reports a change, they write the values back or reload the list. Printer lookups
 * read the workstation configuration file on each call, except the two special printers, which are
 * cached in members after their first read.
 */
#include "clscfgtipos.h"

#include "archivocfg.h"
#include "columnas.h"
#include "dialogoimpresoras.h"
#include "formularios.h"
#include "impresorapuesto.h"
#include "recursos.h"
#include "rutinas.h"
#include "tipossucursal.h"
#include "valorescfg.h"

#include "automation/registry.h"
#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "db/connection.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "ui/hourglass.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <array>

namespace doctypecfg {

namespace {

// The only classification that AgregarConfiguracion accepts when its stock sign is 0.
constexpr int16_t kClasificacionAjusteStock = 18;

// The branch's types whose class moves stock in some group. The whole configuration text is
// read: a cut one would lose every field after the cut when the editor saves it back.
const QString kSqlTipos = QStringLiteral(
    "Select TCoNombre, TCoAbreviacion, TCoClasificacion, TCoNumeroObligatorio, CCoGrupoStock, "
    "CCoMueveStock, CCoMuevePesos, CCoVaAlDebe, CCoEmitido, CCoSignoStock, EmpID, "
    "EmpMostrarCodigoCta, TCVTipoComprobante, TCVValoresCFG As ValoresCFG, TCVSerie, TCVNumero, "
    "TCVNumeroTope "
    "From (((cceTipoComprobante "
    "Inner Join TipoComprobanteValores On cceTipoComprobante.TCoCodigo = "
    "TipoComprobanteValores.TCVTipoComprobante) "
    "Inner Join sisClasificacionComprobante On cceTipoComprobante.TCoClasificacion = "
    "sisClasificacionComprobante.CCoCodigo) "
    "Inner Join cceEmpresas On cceEmpresas.EmpID = cceTipoComprobante.TCoIDEmpresa) "
    "Where TCVSucursal = ? And CCoGrupoStock <> 0 ORDER BY TCoNombre");

// leerRecibo binds two placeholders in this order: the branch first, then the receipt type's code.
const QString kSqlRecibo = QStringLiteral(
    "Select TCoNombre, TCoNumeroObligatorio, TCVValoresCFG As ValoresCFG From cceTipoComprobante "
    "INNER JOIN TipoComprobanteValores On TCoCodigo = TCVTipoComprobante "
    "Where TCVSucursal = ? And TCoCodigo = ?");

// Unlike kSqlTipos, this query has no branch filter and does not join TipoComprobanteValores, so
// it finds a type even when no configuration for it is stored yet.
const QString kSqlTipo = QStringLiteral(
    "Select TCoIDEmpresa, TCoCodigo, TCoNombre, TCoClasificacion, CCoGrupoStock, CCoMueveStock, "
    "CCoMuevePesos, CCoEmitido, CCoSignoStock From (cceTipoComprobante "
    "INNER JOIN sisClasificacionComprobante On cceTipoComprobante.TCoClasificacion = "
    "sisClasificacionComprobante.CCoCodigo) Where TCoCodigo = ?");

// The numeric value of a configuration field, as the document readers take it.
double numero(const QString &campo)
{
    // Every numeric read of a configuration field in this file passes through here, so fields are
    // compared as numbers and one conversion rule covers them all.
    return vb::Val(campo);
}

} // namespace

// The title comes from resource text 903 and is passed to every right check, message and error box
// that the methods below show.
clsCFGTipos::clsCFGTipos() : m_titulo(TextoRecurso(903)) {}

clsCFGTipos::~clsCFGTipos() = default;

void clsCFGTipos::setConexionRDO(std::shared_ptr<db::Connection> conexion)
{
    // The pointer is shared: ConfigurarValores and AgregarConfiguracion also hand it to the
    // properties dialog through DatosPropsTDoc.
    m_conexion = std::move(conexion);
}

bool clsCFGTipos::InicializarEstructuraDatos(int32_t IDSucursal)
{
    // The method returns before touching any state, so the previous list, branch and selection
    // stay as they were.
    if (!m_conexion || IDSucursal < 1)
        return false;
    m_sucursal = IDSucursal;
    // The list is emptied before the query runs. After a load that returns false, it holds only
    // the rows the callback had added.
    m_tipos.reiniciar();
    // The loader is given the query, the branch, and the company and code-display members to fill.
    // It calls the lambda with each row, the row's type code, the printer read for that code, and
    // the configuration XML.
    return CargarTiposSucursal(
        *m_conexion, kSqlTipos, m_sucursal, m_titulo, m_empresa, m_mostrarCodigoCta,
        [this](const db::Resultset &rs, int32_t codigo, const ImpresoraPuesto &puesto,
               const QString &xml) {
            // agregar returns the new row by reference, and the row is filled in place.
            TipoConfigurado &tipo = m_tipos.agregar();
            tipo.ID = codigo;
            tipo.Nombre = textoColumna(rs, QStringLiteral("TCoNombre"));
            tipo.NombreAbreviado = textoColumna(rs, QStringLiteral("TCoAbreviacion"));
            tipo.Clasificacion = int16_t(enteroColumna(rs, QStringLiteral("TCoClasificacion")));
            tipo.MueveStock = uint8_t(enteroColumna(rs, QStringLiteral("CCoMueveStock")));
            tipo.MuevePesos = uint8_t(enteroColumna(rs, QStringLiteral("CCoMuevePesos")));
            tipo.VaAlDebe = uint8_t(enteroColumna(rs, QStringLiteral("CCoVaAlDebe")));
            // Emitido is true only when CCoEmitido is exactly 1; any other value, 2 included,
            // gives false.
            tipo.Emitido = enteroColumna(rs, QStringLiteral("CCoEmitido")) == 1;
            tipo.SignoStock = int16_t(enteroColumna(rs, QStringLiteral("CCoSignoStock")));
            tipo.ValoresCFG = textoColumna(rs, QStringLiteral("ValoresCFG"));
            tipo.Serie = textoColumna(rs, QStringLiteral("TCVSerie"));
            tipo.Numero = enteroColumna(rs, QStringLiteral("TCVNumero"));
            tipo.NumeroTope = enteroColumna(rs, QStringLiteral("TCVNumeroTope"));
            tipo.NumObligatoria = banderaColumna(rs, QStringLiteral("TCoNumeroObligatorio"));
            tipo.GrupoStock = uint8_t(enteroColumna(rs, QStringLiteral("CCoGrupoStock")));
            // The printer fields come from the workstation entry passed to the lambda, not from
            // the query.
            AplicarImpresora(tipo, puesto);
            // This field holds a type code. When it is positive, that type's name, numbering,
            // report settings and printer are loaded into the REC fields; for example, 25 loads
            // type 25 for this branch. Zero or a negative value leaves the REC fields at their
            // defaults.
            const double recibo
                = numero(vb::CStr(LeerValorCFG(tipo.ValoresCFG, Com_CobrarCuotasCon)));
            if (recibo > 0)
                leerRecibo(tipo, vb::CLng(recibo), xml);
        });
}

void clsCFGTipos::leerRecibo(TipoConfigurado &tipo, int32_t codigoRecibo, const QString &xml)
{
    // The order must match the placeholders of kSqlRecibo: branch, then code.
    const std::array<vb::Variant, 2> claves{vb::Variant(m_sucursal), vb::Variant(codigoRecibo)};
    QString valores;
    auto rs = m_conexion->openResultset(kSqlRecibo, db::CursorType::ForwardOnly,
                                        db::LockType::ReadOnly, claves);
    // When the branch has no configuration row for the receipt type, RECNombre and
    // RECNumObligatoria stay untouched and the fields below are read from the unfilled text.
    if (!rs->eof()) {
        tipo.RECNombre = textoColumna(*rs, QStringLiteral("TCoNombre"));
        tipo.RECNumObligatoria = banderaColumna(*rs, QStringLiteral("TCoNumeroObligatorio"));
        valores = textoColumna(*rs, QStringLiteral("ValoresCFG"));
    }
    // The result set is closed before parsing; nothing else is read from it.
    rs->close();
    // Negative values are clamped to 0 before the integer conversions. For example, -3 for the
    // report gives RECReporte 0, while 4 stays 4.
    const auto campoPositivo = [&valores](VALORCFGREC_ENUM campo) {
        const double valor = numero(ValorCFG2(valores, doctypecfg::campo(campo)));
        return valor > 0 ? valor : 0.0;
    };
    const double numeracion
        = numero(ValorCFG2(valores, campo(VALORCFGREC_ENUM::COM_ModalidadNumeracion)));
    // A negative numbering mode becomes 0; a value of 0 or more goes through CByte unchanged.
    tipo.RECNumeracion = numeracion >= 0 ? vb::CByte(numeracion) : 0;
    tipo.RECReporte = vb::CLng(campoPositivo(VALORCFGREC_ENUM::Com_Reporte));
    tipo.RECReporteQVias = vb::CByte(campoPositivo(VALORCFGREC_ENUM::COM_ReporteQVias));
    tipo.RECReportePDF = vb::CLng(campoPositivo(VALORCFGREC_ENUM::COM_ReportePDF));
    // The receipt's printer and tray are looked up in the same configuration XML as the owning
    // type's, keyed by the receipt code.
    const ImpresoraPuesto puesto = LeerImpresoraPuesto(xml, codigoRecibo);
    tipo.RECImpresora = puesto.impresora;
    tipo.RECBandejaImpresora = puesto.bandeja;
}

// This method and the three after it delegate to the list without checks of their own.
bool clsCFGTipos::Seleccionar(int32_t IDTipoComprobante)
{
    return m_tipos.seleccionar(IDTipoComprobante);
}

int16_t clsCFGTipos::Count() const
{
    return m_tipos.count();
}

int32_t clsCFGTipos::IDIndex(int16_t posicion) const
{
    return m_tipos.idIndex(posicion);
}

QString clsCFGTipos::NombreIndex(int16_t posicion) const
{
    return m_tipos.nombreIndex(posicion);
}

// Each expansion defines a const getter that returns the selected type's field of the same name,
// or the given default when no type is selected. The method and the field must therefore share a
// name.
#define ACC_CAMPO_SELECCIONADO(tipo, nombre, ninguno)                                              \
    tipo clsCFGTipos::nombre() const                                                               \
    {                                                                                              \
        const TipoConfigurado *t = m_tipos.seleccionado();                                         \
        return t ? t->nombre : ninguno;                                                            \
    }

// Without a selection, ID, Numero, NumeroTope and Clasificacion give -1 and SignoStock gives 1.
// The other getters give empty text, 0 or false.
ACC_CAMPO_SELECCIONADO(int32_t, ID, -1)
ACC_CAMPO_SELECCIONADO(QString, Nombre, QString())
ACC_CAMPO_SELECCIONADO(QString, NombreAbreviado, QString())
ACC_CAMPO_SELECCIONADO(int16_t, Clasificacion, -1)
ACC_CAMPO_SELECCIONADO(uint8_t, MueveStock, 0)
ACC_CAMPO_SELECCIONADO(uint8_t, MuevePesos, 0)
ACC_CAMPO_SELECCIONADO(bool, Emitido, false)
ACC_CAMPO_SELECCIONADO(int16_t, SignoStock, 1)
ACC_CAMPO_SELECCIONADO(QString, Serie, QString())
ACC_CAMPO_SELECCIONADO(int32_t, Numero, -1)
ACC_CAMPO_SELECCIONADO(int32_t, NumeroTope, -1)
ACC_CAMPO_SELECCIONADO(uint8_t, NumObligatoria, 0)
ACC_CAMPO_SELECCIONADO(QString, Impresora, QString())
ACC_CAMPO_SELECCIONADO(int16_t, BandejaImpresora, 0)
ACC_CAMPO_SELECCIONADO(uint8_t, ImpresoraTicketera, 0)
ACC_CAMPO_SELECCIONADO(QString, RolloSerieNro, QString())
ACC_CAMPO_SELECCIONADO(QString, RECNombre, QString())
ACC_CAMPO_SELECCIONADO(uint8_t, RECNumeracion, 0)
ACC_CAMPO_SELECCIONADO(uint8_t, RECNumObligatoria, 0)
ACC_CAMPO_SELECCIONADO(QString, RECImpresora, QString())
ACC_CAMPO_SELECCIONADO(int16_t, RECBandejaImpresora, 0)
ACC_CAMPO_SELECCIONADO(int32_t, RECReporte, 0)
ACC_CAMPO_SELECCIONADO(int32_t, RECReportePDF, 0)
ACC_CAMPO_SELECCIONADO(uint8_t, RECReporteQVias, 0)

#undef ACC_CAMPO_SELECCIONADO

bool clsCFGTipos::VaAlDebe() const
{
    // The result is true only when the selected type's VaAlDebe is exactly 1, and false when no
    // type is selected.
    const TipoConfigurado *t = m_tipos.seleccionado();
    return t && t->VaAlDebe == 1;
}

vb::Variant clsCFGTipos::ValorCFG(int32_t posValor) const
{
    const TipoConfigurado *t = m_tipos.seleccionado();
    // Without a selection, the result is a Variant holding an empty string rather than an empty
    // Variant.
    return t ? LeerValorCFG(t->ValoresCFG, posValor) : vb::Variant(QString());
}

// The two special printers share this method. A non-empty cached name is reused; an empty one
// makes it reread the file under the given code. When the read throws, it returns empty and leaves
// the cache and `bandeja` untouched. A printer that the file leaves empty is therefore reread on
// every call.
QString clsCFGTipos::impresoraEspecial(int32_t id, QString &impresora, int16_t &bandejaGuardada,
                                       int16_t &bandeja)
{
    if (impresora.isEmpty()) {
        try {
            const ImpresoraPuesto puesto = LeerImpresoraPuesto(LeerArchivoCFG(), id);
            impresora = puesto.impresora;
            bandejaGuardada = puesto.bandeja;
        } catch (const vb::Error &) {
            return {};
        }
    }
    bandeja = bandejaGuardada;
    return impresora;
}

QString clsCFGTipos::ImpresoraConformes(int16_t &bandeja)
{
    // Code -1 keys this printer in the file; the name and tray are cached in m_impresoraConformes
    // and m_bandejaConformes.
    return impresoraEspecial(-1, m_impresoraConformes, m_bandejaConformes, bandeja);
}

QString clsCFGTipos::ImpresoraVauchers(int16_t &bandeja)
{
    // Code -2 keys this printer; the name and tray are cached in m_impresoraVauchers and
    // m_bandejaVauchers.
    return impresoraEspecial(-2, m_impresoraVauchers, m_bandejaVauchers, bandeja);
}

// Nothing is cached here: the file is read on every call, and `bandeja` changes only when the read
// succeeds.
QString clsCFGTipos::Impresora2(int16_t tipoDocumento, int16_t &bandeja)
{
    try {
        const ImpresoraPuesto puesto = LeerImpresoraPuesto(LeerArchivoCFG(), tipoDocumento);
        bandeja = puesto.bandeja;
        return puesto.impresora;
    } catch (const vb::Error &) {
        return {};
    }
}

uint8_t clsCFGTipos::ConfigurarValores()
{
    try {
        // A refusal returns 0 before any selected data is read.
        if (!PermiteConfigurar(conexionRequerida(m_conexion), m_empresa, m_keyApp, m_titulo))
            return 0;
        const TipoConfigurado *t = m_tipos.seleccionado();
        // This error is caught below, so a call without a selection returns 9 and shows no
        // message, whereas AgregarConfiguracion shows its errors.
        if (!t)
            throw vb::Error(91, QStringLiteral("No hay un tipo de comprobante seleccionado."));
        // The dialog receives the selected type's values in this struct and reports its result
        // through the same struct.
        DatosPropsTDoc datos;
        datos.mrdoCBase = m_conexion;
        datos.mstrAppKey = m_keyApp;
        datos.mstrValoresCFG = t->ValoresCFG;
        datos.mintCodigo = vb::CInt(t->ID);
        datos.mstrNomComprobante = t->Nombre;
        datos.mintClasificacion = t->Clasificacion;
        datos.mbytMueveStock = t->MueveStock;
        datos.mbytMuevePesos = t->MuevePesos;
        datos.mstrSerie = t->Serie;
        datos.mlngNumero = t->Numero;
        datos.mlngNumeroTope = t->NumeroTope;
        datos.mintIDEmpresa = m_empresa;
        datos.mlngIDSucursal = m_sucursal;
        datos.mblnMostrarCodigoCta = m_mostrarCodigoCta;
        datos.mblnEmitido = t->Emitido;
        datos.mbytTipoLLamado = m_tipoLlamado;
        datos.mbytGrupoStock = t->GrupoStock;
        nuevoPropsTDoc()->Mostrar(datos);
        // Deletion is checked before modification: 2 is returned and the list is left as it was.
        if (datos.mblnEliminado)
            return 2;
        if (!datos.mblnModificado)
            return 0;
        // The edited values are written into the selected row, so the getters show them without a
        // reload.
        TipoConfigurado &editado = *m_tipos.seleccionado();
        editado.ValoresCFG = datos.mstrValoresCFG;
        editado.Serie = datos.mstrSerie;
        editado.Numero = datos.mlngNumero;
        editado.NumeroTope = datos.mlngNumeroTope;
        // When this flag is set, the whole branch is reloaded and the same code selected again.
        // The method still returns 1 if the reload fails.
        if (datos.mblnCFGContactos_Todos) {
            const int32_t codigo = editado.ID;
            if (InicializarEstructuraDatos(m_sucursal))
                Seleccionar(codigo);
        }
        return 1;
    } catch (const vb::Error &) {
        return 9;
    }
}

uint8_t clsCFGTipos::AgregarConfiguracion(int32_t tipoComprobante)
{
    try {
        // This is the same right check as in ConfigurarValores; a refusal returns 0.
        if (!PermiteConfigurar(conexionRequerida(m_conexion), m_empresa, m_keyApp, m_titulo))
            return 0;
        DatosPropsTDoc datos;
        const std::array<vb::Variant, 1> codigo{vb::Variant(tipoComprobante)};
        auto rs = m_conexion->openResultset(kSqlTipo, db::CursorType::ForwardOnly,
                                            db::LockType::ReadOnly, codigo);
        // For an unknown code, datos keeps its defaults apart from the fields set after the query,
        // m_empresa is unchanged, and the dialog still opens.
        if (!rs->eof()) {
            const int16_t clasificacion
                = int16_t(enteroColumna(*rs, QStringLiteral("TCoClasificacion")));
            // A type whose classification has stock sign 0 is refused with a message, unless its
            // classification is 18. So classification 18 with sign 0 passes, while any other
            // classification with sign 0 returns 0.
            if (enteroColumna(*rs, QStringLiteral("CCoSignoStock")) == 0
                && clasificacion != kClasificacionAjusteStock) {
                // The name is read before the result set is closed, and the set is closed before
                // the modal message.
                const QString nombre = ValorATexto(rs->value(QStringLiteral("TCoNombre")));
                rs->close();
                dialogo().MsgInfo(TextoRecurso(85).replace(QStringLiteral("[p]"), nombre), 48,
                                  m_titulo);
                return 0;
            }
            // m_empresa is overwritten with the type's company, and later calls use that value.
            m_empresa = vb::CInt(rs->value(QStringLiteral("TCoIDEmpresa")));
            datos.mintCodigo = vb::CInt(rs->value(QStringLiteral("TCoCodigo")));
            datos.mstrNomComprobante = textoColumna(*rs, QStringLiteral("TCoNombre"));
            datos.mintClasificacion = clasificacion;
            datos.mbytMueveStock = uint8_t(enteroColumna(*rs, QStringLiteral("CCoMueveStock")));
            datos.mbytMuevePesos = uint8_t(enteroColumna(*rs, QStringLiteral("CCoMuevePesos")));
            datos.mblnEmitido = enteroColumna(*rs, QStringLiteral("CCoEmitido")) == 1;
            datos.mbytGrupoStock = uint8_t(enteroColumna(*rs, QStringLiteral("CCoGrupoStock")));
        }
        rs->close();
        datos.mrdoCBase = m_conexion;
        datos.mstrAppKey = m_keyApp;
        datos.mbytTipoLLamado = m_tipoLlamado;
        // This is the starting configuration text. It is replaced below only when the branch has a
        // stored row with non-empty text.
        datos.mstrValoresCFG = QStringLiteral("-1");
        // A type hidden at this workstation is configured in the branch all the same: the
        // editor must start from what is stored, or saving would replace it by the defaults.
        const ConfiguracionGuardada guardada
            = LeerConfiguracionGuardada(*m_conexion, tipoComprobante, m_sucursal);
        if (guardada.existe && !guardada.valores.isEmpty())
            datos.mstrValoresCFG = guardada.valores;
        // Series, number and limit are taken from the stored record, whether or not `existe` is
        // set.
        datos.mstrSerie = guardada.serie;
        datos.mlngNumero = guardada.numero;
        datos.mlngNumeroTope = guardada.numeroTope;
        datos.mintIDEmpresa = m_empresa;
        datos.mlngIDSucursal = m_sucursal;
        datos.mblnMostrarCodigoCta = m_mostrarCodigoCta;
        nuevoPropsTDoc()->Mostrar(datos);
        // Only the modified flag is checked here; the deleted flag is not read.
        if (!datos.mblnModificado)
            return 0;
        // After a save, the list is reloaded and the new type selected. The method returns 1 even
        // when the reload fails, or when the type is not listed because kSqlTipos drops classes
        // with stock group 0.
        if (InicializarEstructuraDatos(m_sucursal))
            Seleccionar(tipoComprobante);
        return 1;
    } catch (const vb::Error &e) {
        // The error is shown here and 9 returned, so callers need not report it again.
        dialogo().MsgError(QStringLiteral("Error - AgregarConfiguracion"), m_titulo, m_titulo,
                           common::TextoError(e));
        return 9;
    }
}

uint8_t clsCFGTipos::ConfigurarImpresora(uint8_t cfgCompleta)
{
    // The result is 0 only when the dialog returns false; it stays 1 if the dialog call or the
    // rereading throws.
    uint8_t resultado = 1;
    try {
        // The dialog is given the selected type's ID, name and printer; without a selection these
        // are -1 and empty.
        resultado = AbrirDialogoImpresoras(cfgCompleta, m_conexion, m_sucursal, ID(), Nombre(),
                                           Impresora())
                        ? 1
                        : 0;
        // After a change, the file is read once and every loaded type's printer is reapplied from
        // it, under a wait cursor that lasts until the loop ends.
        if (resultado == 1 && m_tipos.count() > 0) {
            ui::HourglassCursor espera;
            const QString xml = LeerArchivoCFG();
            for (TipoConfigurado &tipo : m_tipos.registros())
                AplicarImpresora(tipo, LeerImpresoraPuesto(xml, tipo.ID));
        }
    } catch (const vb::Error &e) {
        dialogo().MsgError(QStringLiteral("Error - ConfigurarImpresora"), m_titulo, m_titulo,
                           common::TextoError(e));
    }
    return resultado;
}

QString clsCFGTipos::ValorCFG2(const QString &valores, int32_t idValor)
{
    // This static wrapper and the next expose the free functions, so the automation table can call
    // them without a loaded object.
    return doctypecfg::ValorCFG2(valores, idValor);
}

QString clsCFGTipos::ValorCFG2SET(const QString &valores, int32_t idValor, const vb::Variant &valor)
{
    return doctypecfg::ValorCFG2SET(valores, idValor, valor);
}

} // namespace doctypecfg

namespace doctypecfg {

// Builds the table that maps automation names to lambdas. A property takes a getter and, where
// given, a setter; a method takes its arguments as a list.
const automation::Members<clsCFGTipos> &clsCFGTipos::members()
{
    using C = clsCFGTipos;
    using automation::Args;
    using vb::Variant;
    // lectura turns a typed getter of the object into a getter that returns a Variant and ignores
    // the arguments.
    const auto lectura
        = [](auto campo) { return [campo](C &c, Args) { return Variant(campo(c)); }; };
    // The table is a function-local static, built on the first call and shared by every object
    // afterwards.
    static const auto table
        = automation::Members<C>(QStringLiteral("clsCFGTipos"))
              .property(
                  QStringLiteral("ConexionRDO"), {},
                  [](C &c, Args, const Variant &v) { c.setConexionRDO(db::connectionOf(v)); },
                  [](C &c, Args, const Variant &v) { c.setConexionRDO(db::connectionOf(v)); })
              .property(QStringLiteral("Count"), lectura([](C &c) { return c.Count(); }))
              .property(QStringLiteral("IDIndex"),
                        [](C &c, Args a) { return Variant(c.IDIndex(vb::CInt(a.at(0)))); })
              .property(QStringLiteral("NombreIndex"),
                        [](C &c, Args a) { return Variant(c.NombreIndex(vb::CInt(a.at(0)))); })
              .property(QStringLiteral("ID"), lectura([](C &c) { return c.ID(); }))
              .property(QStringLiteral("Nombre"), lectura([](C &c) { return c.Nombre(); }))
              .property(QStringLiteral("Clasificacion"),
                        lectura([](C &c) { return c.Clasificacion(); }))
              .property(QStringLiteral("MueveStock"), lectura([](C &c) { return c.MueveStock(); }))
              .property(QStringLiteral("MuevePesos"), lectura([](C &c) { return c.MuevePesos(); }))
              .property(QStringLiteral("Serie"), lectura([](C &c) { return c.Serie(); }))
              .property(QStringLiteral("Numero"), lectura([](C &c) { return c.Numero(); }))
              .property(QStringLiteral("NumeroTope"), lectura([](C &c) { return c.NumeroTope(); }))
              .property(QStringLiteral("ValorCFG"),
                        [](C &c, Args a) { return c.ValorCFG(vb::CLng(a.at(0))); })
              .property(QStringLiteral("Emitido"), lectura([](C &c) { return c.Emitido(); }))
              .method(QStringLiteral("InicializarClase"),
                      [](C &c, Args a) {
                          // InicializarClase requires exactly one argument, the branch, converted
                          // with CLng.
                          a.expect(1, 1);
                          return Variant(c.InicializarClase(vb::CLng(a.at(0))));
                      })
              .method(QStringLiteral("InicializarEstructuraDatos"),
                      [](C &c, Args a) {
                          a.expect(1, 1);
                          return Variant(c.InicializarEstructuraDatos(vb::CLng(a.at(0))));
                      })
              .method(QStringLiteral("Seleccionar"),
                      [](C &c, Args a) {
                          a.expect(1, 1);
                          return Variant(c.Seleccionar(vb::CLng(a.at(0))));
                      })
              .method(QStringLiteral("ConfigurarValores"),
                      [](C &c, Args) { return Variant(c.ConfigurarValores()); })
              .method(QStringLiteral("AgregarConfiguracion"),
                      [](C &c, Args a) {
                          a.expect(1, 1);
                          return Variant(c.AgregarConfiguracion(vb::CLng(a.at(0))));
                      })
              .method(QStringLiteral("ValorCFG2"),
                      [](C &, Args a) {
                          // The two static members ignore the object and need exactly two and
                          // three arguments respectively.
                          a.expect(2, 2);
                          return Variant(C::ValorCFG2(vb::CStr(a.at(0)), vb::CLng(a.at(1))));
                      })
              .method(QStringLiteral("ValorCFG2SET"),
                      [](C &, Args a) {
                          a.expect(3, 3);
                          return Variant(
                              C::ValorCFG2SET(vb::CStr(a.at(0)), vb::CLng(a.at(1)), a.at(2)));
                      })
              .property(QStringLiteral("VaAlDebe"), lectura([](C &c) { return c.VaAlDebe(); }))
              .property(QStringLiteral("Impresora"), lectura([](C &c) { return c.Impresora(); }))
              .method(QStringLiteral("ConfigurarImpresora"),
                      [](C &c, Args a) {
                          // The argument is optional and defaults to 0 when the caller passes
                          // none.
                          return Variant(
                              c.ConfigurarImpresora(vb::CByte(a.value(0, Variant(uint8_t(0))))));
                      })
              .property(QStringLiteral("BandejaImpresora"),
                        lectura([](C &c) { return c.BandejaImpresora(); }))
              .property(QStringLiteral("NombreAbreviado"),
                        lectura([](C &c) { return c.NombreAbreviado(); }))
              .property(QStringLiteral("ImpresoraConformes"),
                        [](C &c, Args a) {
                            // The property value is the printer name; the tray is written back
                            // into the first argument only when the caller passes one.
                            int16_t bandeja = 0;
                            const QString impresora = c.ImpresoraConformes(bandeja);
                            if (a.count() > 0)
                                a.at(0) = Variant(bandeja);
                            return Variant(impresora);
                        })
              .property(QStringLiteral("ImpresoraVauchers"),
                        [](C &c, Args a) {
                            int16_t bandeja = 0;
                            const QString impresora = c.ImpresoraVauchers(bandeja);
                            if (a.count() > 0)
                                a.at(0) = Variant(bandeja);
                            return Variant(impresora);
                        })
              .method(QStringLiteral("Impresora2"),
                      [](C &c, Args a) {
                          a.expect(2, 2);
                          // The second argument is both input and output. It goes in as the tray
                          // and is overwritten with the tray read, or rewritten unchanged when the
                          // read fails.
                          int16_t bandeja = vb::CInt(a.at(1));
                          const QString impresora = c.Impresora2(vb::CInt(a.at(0)), bandeja);
                          a.at(1) = Variant(bandeja);
                          return Variant(impresora);
                      })
              .property(QStringLiteral("NumObligatoria"),
                        lectura([](C &c) { return c.NumObligatoria(); }))
              .property(QStringLiteral("RECNombre"), lectura([](C &c) { return c.RECNombre(); }))
              .property(QStringLiteral("RECNumeracion"),
                        lectura([](C &c) { return c.RECNumeracion(); }))
              .property(QStringLiteral("RECNumObligatoria"),
                        lectura([](C &c) { return c.RECNumObligatoria(); }))
              .property(QStringLiteral("RECImpresora"),
                        lectura([](C &c) { return c.RECImpresora(); }))
              .property(QStringLiteral("RECBandejaImpresora"),
                        lectura([](C &c) { return c.RECBandejaImpresora(); }))
              .property(QStringLiteral("RECReporte"), lectura([](C &c) { return c.RECReporte(); }))
              .property(QStringLiteral("RECReportePDF"),
                        lectura([](C &c) { return c.RECReportePDF(); }))
              .property(QStringLiteral("RECReporteQVias"),
                        lectura([](C &c) { return c.RECReporteQVias(); }))
              .property(QStringLiteral("SignoStock"), lectura([](C &c) { return c.SignoStock(); }))
              .property(QStringLiteral("KeyApp"), {},
                        [](C &c, Args, const Variant &v) { c.setKeyApp(vb::CStr(v)); })
              .property(QStringLiteral("TipoLlamado"), {},
                        [](C &c, Args, const Variant &v) { c.setTipoLlamado(vb::CByte(v)); })
              .property(QStringLiteral("ImpresoraTicketera"),
                        lectura([](C &c) { return c.ImpresoraTicketera(); }))
              .property(QStringLiteral("RolloSerieNro"),
                        lectura([](C &c) { return c.RolloSerieNro(); }));
    // A reference to the static table is returned, so it stays valid for the whole program.
    return table;
}

} // namespace doctypecfg

// Registers a factory under "CFGComprobantes.clsCFGTipos", so automation clients create the class
// by that name and get a new object on each request.
ACC_REGISTER_CLASS(doctypecfg_clsCFGTipos, "CFGComprobantes.clsCFGTipos",
                   [] { return new doctypecfg::clsCFGTipos; });
