/*
 * Serves the receipt types configured in one branch to automation clients, each with the printer
 * this workstation uses for it and for the debit and credit notes its configuration names. A
 * connection must be set and InicializarClase run first: it reloads the list through
 * CargarTiposSucursal and reads each receipt's two notes. The selection kept in m_recibos drives
 * the read-only properties and ConfigurarValores, which copies the selected receipt into a
 * DatosPropsRecibos, shows the properties dialog and copies the results back. AgregarConfiguracion
 * reloads the list after a change, and ConfigurarImpresora refreshes the printers after one.
 * members() publishes all of this by name for the class registered at the end.
 */
#include "clscfgrecibos.h"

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

// Classification code of receipts, and the numbering mode whose series and numbers leerNota keeps;
// any other mode clears them.
constexpr int16_t kClasificacionRecibo = 8;
constexpr uint8_t kNumeracionAutomatica = 3;

// Receipt types that have a configuration row in the branch, by name; EmpID and
// EmpMostrarCodigoCta come with every row for the loader.
const QString kSqlRecibos = QStringLiteral(
    "Select TCoNombre, TCoAbreviacion, TCoClasificacion, TCoNumeroObligatorio, "
    "TCVTipoComprobante, TCVValoresCFG, TCVSerie, TCVNumero, TCVNumeroTope, EmpID, "
    "EmpMostrarCodigoCta From ((cceTipoComprobante "
    "Inner Join TipoComprobanteValores On cceTipoComprobante.TCoCodigo = "
    "TipoComprobanteValores.TCVTipoComprobante) "
    "Inner Join cceEmpresas On cceEmpresas.EmpID = cceTipoComprobante.TCoIDEmpresa) "
    "Where TCVSucursal = ? And TCoClasificacion = 8 ORDER BY TCoNombre");

// One note type's row in the branch, keyed by branch then code, the order leerNota binds.
const QString kSqlNota = QStringLiteral(
    "Select TCoNombre, TCoNumeroObligatorio, TCVValoresCFG, TCVSerie, TCVNumero, TCVNumeroTope "
    "From cceTipoComprobante INNER JOIN TipoComprobanteValores On TCoCodigo = TCVTipoComprobante "
    "Where TCVSucursal = ? And TCoCodigo = ?");

// A type by code with its classification, used to refuse a type that is not a receipt before the
// dialog opens.
const QString kSqlTipo = QStringLiteral(
    "Select TCoIDEmpresa, TCoCodigo, TCoNombre, TCoClasificacion, CCoCodigo From "
    "(cceTipoComprobante "
    "INNER JOIN sisClasificacionComprobante On cceTipoComprobante.TCoClasificacion = "
    "sisClasificacionComprobante.CCoCodigo) Where TCoCodigo = ?");

int32_t codigoNota(const QString &valores, VALORCFGREC_ENUM campoNota)
{
    const double codigo = vb::Val(ValorCFG2(valores, campo(campoNota)));
    // A value of 0 or below answers 0, which the callers' if statements take as no note named.
    return codigo > 0 ? vb::CLng(codigo) : 0;
}

} // namespace

// The title is read from the text resources once and heads every message and dialog of the object.
clsCFGRecibos::clsCFGRecibos() : m_titulo(TextoRecurso(903)) {}

clsCFGRecibos::~clsCFGRecibos() = default;

void clsCFGRecibos::setConexionRDO(std::shared_ptr<db::Connection> conexion)
{
    // Shared with the dialogs this object opens; setting it does not reload the list.
    m_conexion = std::move(conexion);
}

bool clsCFGRecibos::InicializarClase(int32_t IDSucursal)
{
    // Without a connection or with a branch below 1 nothing is cleared, so the previous list and
    // branch stay.
    if (!m_conexion || IDSucursal < 1)
        return false;
    m_sucursal = IDSucursal;
    // Emptied before loading so a reload keeps no rows from an earlier branch.
    m_recibos.reiniciar();
    // The callback runs once per row of kSqlRecibos with the row's type code, this workstation's
    // printer entry and the printer file's text, which leerNota reuses for the notes instead of
    // reading the file again.
    return CargarTiposSucursal(
        *m_conexion, kSqlRecibos, m_sucursal, m_titulo, m_empresa, m_mostrarCodigoCta,
        [this](const db::Resultset &rs, int32_t codigo, const ImpresoraPuesto &puesto,
               const QString &xml) {
            DatosRecibo &recibo = m_recibos.agregar();
            recibo.ID = codigo;
            recibo.Nombre = textoColumna(rs, QStringLiteral("TCoNombre"));
            recibo.NombreAbreviado = textoColumna(rs, QStringLiteral("TCoAbreviacion"));
            recibo.ValoresCFG = textoColumna(rs, QStringLiteral("TCVValoresCFG"));
            recibo.Serie = ValorATexto(rs.value(QStringLiteral("TCVSerie")));
            recibo.Numero = enteroColumna(rs, QStringLiteral("TCVNumero"));
            recibo.NumeroTope = enteroColumna(rs, QStringLiteral("TCVNumeroTope"));
            recibo.NumObligatoria = banderaColumna(rs, QStringLiteral("TCoNumeroObligatorio"));
            AplicarImpresora(recibo, puesto, true);
            // Each note is read only when the receipt names a positive type code; otherwise its
            // fields keep their defaults.
            if (const int32_t nota
                = codigoNota(recibo.ValoresCFG, VALORCFGREC_ENUM::NDE_TipoDocumento))
                leerNota(recibo.NDE, nota, xml);
            if (const int32_t nota
                = codigoNota(recibo.ValoresCFG, VALORCFGREC_ENUM::NCR_TipoDocumento))
                leerNota(recibo.NCR, nota, xml);
        });
}

// A note type without a row in the branch reads numbering mode 0, which clears its numbering
// like any mode but the automatic one.
void clsCFGRecibos::leerNota(NotaRecibo &nota, int32_t codigo, const QString &xml)
{
    // Bound in kSqlNota's placeholder order, branch first.
    const std::array<vb::Variant, 2> claves{vb::Variant(m_sucursal), vb::Variant(codigo)};
    auto rs = m_conexion->openResultset(kSqlNota, db::CursorType::ForwardOnly,
                                        db::LockType::ReadOnly, claves);
    QString valores;
    if (!rs->eof()) {
        nota.Nombre = textoColumna(*rs, QStringLiteral("TCoNombre"));
        valores = textoColumna(*rs, QStringLiteral("TCVValoresCFG"));
        nota.Serie = ValorATexto(rs->value(QStringLiteral("TCVSerie")));
        nota.Numero = enteroColumna(*rs, QStringLiteral("TCVNumero"));
        nota.NumeroTope = enteroColumna(*rs, QStringLiteral("TCVNumeroTope"));
        nota.NumObligatoria = banderaColumna(*rs, QStringLiteral("TCoNumeroObligatorio"));
    }
    rs->close();
    const double modo = vb::Val(ValorCFG2(valores, COM_ModalidadNumeracion));
    // A mode outside 0 to 255 cannot fit the byte and becomes 0: 3 stays 3 and keeps the
    // numbering, while 300 or -1 become 0 and clear it.
    nota.Numeracion = modo >= 0 && modo <= 255 ? vb::CByte(modo) : 0;
    if (nota.Numeracion != kNumeracionAutomatica) {
        nota.Serie.clear();
        nota.Numero = 0;
        nota.NumeroTope = 0;
    }
    // The printer comes from the printer file even when the note has no row in the branch.
    AplicarImpresora(nota, LeerImpresoraPuesto(xml, codigo), true);
}

int32_t clsCFGRecibos::ID() const
{
    const DatosRecibo *r = seleccionado();
    // ID and Numero both answer -1 when no receipt is selected.
    return r ? r->ID : -1;
}

int32_t clsCFGRecibos::Numero() const
{
    const DatosRecibo *r = seleccionado();
    return r ? r->Numero : -1;
}

vb::Variant clsCFGRecibos::ValorCFG(int32_t posValor) const
{
    const DatosRecibo *r = seleccionado();
    // Without a selection the answer is an empty string; with one, LeerValorCFGRecibo picks value
    // posValor from the receipt's stored text.
    return r ? LeerValorCFGRecibo(r->ValoresCFG, posValor) : vb::Variant(QString());
}

uint8_t clsCFGRecibos::ConfigurarValores()
{
    try {
        // Answers 0 when refused or nothing changed, 1 after changes are copied back, 2 when the
        // dialog deleted the configuration, and 9 on any vb::Error, with no message shown here.
        if (!PermiteConfigurar(conexionRequerida(m_conexion), m_empresa, m_keyApp, m_titulo))
            return 0;
        DatosRecibo *r = m_recibos.seleccionado();
        // Raised rather than returned so it falls into the catch below and answers 9.
        if (!r)
            throw vb::Error(91, QStringLiteral("No hay un tipo de recibo seleccionado."));
        DatosPropsRecibos datos;
        // The dialog gets the receipt's own numbering and both notes' modes, series and numbers,
        // and its results are read back from datos after Mostrar returns.
        datos.ConexionRDO = m_conexion;
        datos.mstrAppKey = m_keyApp;
        datos.IDEmpresa = m_empresa;
        datos.IDSucursal = vb::CInt(m_sucursal);
        datos.mbytTipoLLamado = m_tipoLlamado;
        datos.MostrarCodigoCta = m_mostrarCodigoCta;
        datos.DocCodigo = vb::CInt(r->ID);
        datos.DocNombre = r->Nombre;
        datos.ValoresCFG = r->ValoresCFG;
        datos.DOCSerie = r->Serie;
        datos.DOCNumero = r->Numero;
        datos.DOCNumeroTope = r->NumeroTope;
        datos.NDENumeracion = r->NDE.Numeracion;
        datos.NDESerie = r->NDE.Serie;
        datos.NDENumero = r->NDE.Numero;
        datos.NDENumeroTope = r->NDE.NumeroTope;
        datos.NCRNumeracion = r->NCR.Numeracion;
        datos.NCRSerie = r->NCR.Serie;
        datos.NCRNumero = r->NCR.Numero;
        datos.NCRNumeroTope = r->NCR.NumeroTope;
        nuevoPropsRecibos()->Mostrar(datos);
        // A deletion answers 2 without touching the list, which still holds the receipt until
        // InicializarClase runs again.
        if (datos.mblnEliminado)
            return 2;
        if (!datos.HayCambios)
            return 0;
        // Only what the dialog can change is copied back; names and printers stay as loaded.
        r->ValoresCFG = datos.ValoresCFG;
        r->Serie = datos.DOCSerie;
        r->Numero = datos.DOCNumero;
        r->NumeroTope = datos.DOCNumeroTope;
        r->NDE.Numeracion = datos.NDENumeracion;
        r->NDE.Serie = datos.NDESerie;
        r->NDE.Numero = datos.NDENumero;
        r->NDE.NumeroTope = datos.NDENumeroTope;
        r->NCR.Numeracion = datos.NCRNumeracion;
        r->NCR.Serie = datos.NCRSerie;
        r->NCR.Numero = datos.NCRNumero;
        r->NCR.NumeroTope = datos.NCRNumeroTope;
        return 1;
    } catch (const vb::Error &) {
        return 9;
    }
}

uint8_t clsCFGRecibos::AgregarConfiguracion(int32_t tipoComprobante)
{
    try {
        if (!PermiteConfigurar(conexionRequerida(m_conexion), m_empresa, m_keyApp, m_titulo))
            return 0;
        // The dialog starts from configuration "-1" and takes the type's name and company from its
        // row; a stored configuration replaces the start below.
        DatosPropsRecibos datos;
        datos.ConexionRDO = m_conexion;
        datos.IDSucursal = vb::CInt(m_sucursal);
        datos.MostrarCodigoCta = m_mostrarCodigoCta;
        datos.DocCodigo = vb::CInt(tipoComprobante);
        datos.ValoresCFG = QStringLiteral("-1");
        const std::array<vb::Variant, 1> codigo{vb::Variant(tipoComprobante)};
        auto rs = m_conexion->openResultset(kSqlTipo, db::CursorType::ForwardOnly,
                                            db::LockType::ReadOnly, codigo);
        if (!rs->eof()) {
            // A known type of another class is refused with a message naming it; an unknown code
            // still opens the dialog, with no name or company set here.
            if (enteroColumna(*rs, QStringLiteral("CCoCodigo")) != kClasificacionRecibo) {
                const QString nombre = ValorATexto(rs->value(QStringLiteral("TCoNombre")));
                // Closed before the message box so the cursor is not held while the user reads it.
                rs->close();
                dialogo().MsgInfo(TextoRecurso(85).replace(QStringLiteral("[p]"), nombre), 48,
                                  m_titulo);
                return 0;
            }
            datos.DocNombre = textoColumna(*rs, QStringLiteral("TCoNombre"));
            datos.IDEmpresa = vb::CInt(rs->value(QStringLiteral("TCoIDEmpresa")));
        }
        rs->close();
        // A receipt type hidden at this workstation is configured in the branch all the same:
        // the dialog starts from what is stored.
        const ConfiguracionGuardada guardada
            = LeerConfiguracionGuardada(*m_conexion, tipoComprobante, m_sucursal);
        // Stored values replace "-1" only when a row exists and its text is not empty; series and
        // numbers are taken from guardada either way.
        if (guardada.existe && !guardada.valores.isEmpty())
            datos.ValoresCFG = guardada.valores;
        datos.DOCSerie = guardada.serie;
        datos.DOCNumero = guardada.numero;
        datos.DOCNumeroTope = guardada.numeroTope;
        nuevoPropsRecibos()->Mostrar(datos);
        if (!datos.HayCambios)
            return 0;
        // The whole list is reloaded so the new receipt and its notes appear, and the new type is
        // selected only if that reload succeeded; 1 is answered either way.
        if (InicializarClase(m_sucursal))
            Seleccionar(tipoComprobante);
        return 1;
    } catch (const vb::Error &e) {
        // Unlike ConfigurarValores, this shows the error before answering 9.
        dialogo().MsgError(QStringLiteral("Error - AgregarConfiguracion"), m_titulo, m_titulo,
                           common::TextoError(e));
        return 9;
    }
}

uint8_t clsCFGRecibos::ConfigurarImpresora(uint8_t cfgCompleta)
{
    // Keeps 1 when an error is raised before the dialog answers.
    uint8_t resultado = 1;
    try {
        const DatosRecibo *r = seleccionado();
        // With no selection the dialog gets type -1 and an empty name and printer.
        resultado = AbrirDialogoImpresoras(cfgCompleta, m_conexion, m_sucursal, r ? r->ID : -1,
                                           r ? r->Nombre : QString(), r ? r->Impresora : QString())
                        ? 1
                        : 0;
        // Refreshed only after a confirmed change and when the list is not empty; the file is read
        // once and every receipt and each note it names is looked up in that text.
        if (resultado == 1 && m_recibos.count() > 0) {
            ui::HourglassCursor espera;
            const QString xml = LeerArchivoCFG();
            // After a change the roll is shown whatever the ticket flag.
            for (DatosRecibo &recibo : m_recibos.registros()) {
                AplicarImpresora(recibo, LeerImpresoraPuesto(xml, recibo.ID));
                if (const int32_t nota
                    = codigoNota(recibo.ValoresCFG, VALORCFGREC_ENUM::NDE_TipoDocumento))
                    AplicarImpresora(recibo.NDE, LeerImpresoraPuesto(xml, nota));
                if (const int32_t nota
                    = codigoNota(recibo.ValoresCFG, VALORCFGREC_ENUM::NCR_TipoDocumento))
                    AplicarImpresora(recibo.NCR, LeerImpresoraPuesto(xml, nota));
            }
        }
    } catch (const vb::Error &e) {
        dialogo().MsgError(QStringLiteral("Error - ConfigurarImpresora"), m_titulo, m_titulo,
                           common::TextoError(e));
    }
    return resultado;
}

QString clsCFGRecibos::Impresora2(int16_t tipoDocumento, int16_t &bandeja)
{
    try {
        // Reads the printer file on every call instead of using what was loaded, so it sees
        // changes made since, and recreates the file when it cannot be used.
        const ImpresoraPuesto puesto = LeerImpresoraPuesto(LeerArchivoCFG(), tipoDocumento);
        // bandeja is written only on success; on a vb::Error it keeps the caller's value and the
        // name is empty.
        bandeja = puesto.bandeja;
        return puesto.impresora;
    } catch (const vb::Error &) {
        return {};
    }
}

QString clsCFGRecibos::ValorCFG2(const QString &valores, int32_t idValor)
{
    // Static, so the automation table calls it without using the object's state.
    return doctypecfg::ValorCFG2(valores, idValor);
}

const automation::Members<clsCFGRecibos> &clsCFGRecibos::members()
{
    using C = clsCFGRecibos;
    using automation::Args;
    using vb::Variant;
    // A field of the selected receipt, or `ninguno` without one.
    const auto campo = [](auto leer, Variant ninguno) {
        return [leer, ninguno](C &c, Args) {
            const DatosRecibo *r = c.seleccionado();
            return r ? Variant(leer(*r)) : ninguno;
        };
    };
    // The empty answers differ in type: an empty string, a 16-bit zero and a byte zero, matching
    // what each field holds.
    const Variant vacio{QString()};
    const Variant cero{int16_t(0)};
    const Variant ceroByte{uint8_t(0)};
    // Built once on first use into a function-local static; the lambdas capture no object, so one
    // table serves every instance, and ConexionRDO registers the same conversion for both of its
    // setters and has no getter.
    static const auto table
        = automation::Members<C>(QStringLiteral("clsCFGRecibos"))
              .property(
                  QStringLiteral("ConexionRDO"), {},
                  [](C &c, Args, const Variant &v) { c.setConexionRDO(db::connectionOf(v)); },
                  [](C &c, Args, const Variant &v) { c.setConexionRDO(db::connectionOf(v)); })
              .property(QStringLiteral("Count"), [](C &c, Args) { return Variant(c.Count()); })
              .property(QStringLiteral("IDIndex"),
                        [](C &c, Args a) { return Variant(c.IDIndex(vb::CInt(a.at(0)))); })
              .property(QStringLiteral("NombreIndex"),
                        [](C &c, Args a) { return Variant(c.NombreIndex(vb::CInt(a.at(0)))); })
              .property(QStringLiteral("ID"), [](C &c, Args) { return Variant(c.ID()); })
              .property(QStringLiteral("Nombre"),
                        campo([](const DatosRecibo &r) { return r.Nombre; }, vacio))
              .property(QStringLiteral("NombreAbreviado"),
                        campo([](const DatosRecibo &r) { return r.NombreAbreviado; }, vacio))
              .property(QStringLiteral("Serie"),
                        campo([](const DatosRecibo &r) { return r.Serie; }, vacio))
              .property(QStringLiteral("Numero"), [](C &c, Args) { return Variant(c.Numero()); })
              .property(QStringLiteral("ValorCFG"),
                        [](C &c, Args a) { return c.ValorCFG(vb::CLng(a.at(0))); })
              .property(QStringLiteral("Impresora"),
                        campo([](const DatosRecibo &r) { return r.Impresora; }, vacio))
              .property(QStringLiteral("BandejaImpresora"),
                        campo([](const DatosRecibo &r) { return r.BandejaImpresora; }, cero))
              .property(QStringLiteral("NCRImpresora"),
                        campo([](const DatosRecibo &r) { return r.NCR.Impresora; }, vacio))
              .property(QStringLiteral("NCRBandejaImpresora"),
                        campo([](const DatosRecibo &r) { return r.NCR.BandejaImpresora; }, cero))
              .property(QStringLiteral("NDEImpresora"),
                        campo([](const DatosRecibo &r) { return r.NDE.Impresora; }, vacio))
              .property(QStringLiteral("NDEBandejaImpresora"),
                        campo([](const DatosRecibo &r) { return r.NDE.BandejaImpresora; }, cero))
              .method(QStringLiteral("InicializarClase"),
                      [](C &c, Args a) {
                          a.expect(1, 1);
                          // Takes exactly one argument, converted to the branch id.
                          return Variant(c.InicializarClase(vb::CLng(a.at(0))));
                      })
              .method(QStringLiteral("Seleccionar"),
                      [](C &c, Args a) {
                          a.expect(1, 1);
                          // Exactly one argument, the type code to select.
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
                          a.expect(2, 2);
                          // Exactly two arguments, the configuration text and the value id.
                          return Variant(C::ValorCFG2(vb::CStr(a.at(0)), vb::CLng(a.at(1))));
                      })
              .method(QStringLiteral("ConfigurarImpresora"),
                      [](C &c, Args a) {
                          // The argument may be left out and then defaults to byte 0.
                          return Variant(
                              c.ConfigurarImpresora(vb::CByte(a.value(0, Variant(uint8_t(0))))));
                      })
              .property(QStringLiteral("NCRNumeracion"),
                        campo([](const DatosRecibo &r) { return int16_t(r.NCR.Numeracion); }, cero))
              .property(QStringLiteral("NDENumeracion"),
                        campo([](const DatosRecibo &r) { return int16_t(r.NDE.Numeracion); }, cero))
              .property(QStringLiteral("NumObligatoria"),
                        campo([](const DatosRecibo &r) { return r.NumObligatoria; }, ceroByte))
              .property(QStringLiteral("NCRNumObligatoria"),
                        campo([](const DatosRecibo &r) { return r.NCR.NumObligatoria; }, ceroByte))
              .property(QStringLiteral("NDENumObligatoria"),
                        campo([](const DatosRecibo &r) { return r.NDE.NumObligatoria; }, ceroByte))
              .property(QStringLiteral("NCRNombre"),
                        campo([](const DatosRecibo &r) { return r.NCR.Nombre; }, vacio))
              .property(QStringLiteral("NDENombre"),
                        campo([](const DatosRecibo &r) { return r.NDE.Nombre; }, vacio))
              .method(QStringLiteral("Impresora2"),
                      [](C &c, Args a) {
                          a.expect(2, 2);
                          // The second argument works by reference: its tray goes in, Impresora2
                          // replaces it, and the new tray is written back into the caller's
                          // argument while the printer name is the result.
                          int16_t bandeja = vb::CInt(a.at(1));
                          const QString impresora = c.Impresora2(vb::CInt(a.at(0)), bandeja);
                          a.at(1) = Variant(bandeja);
                          return Variant(impresora);
                      })
              .property(QStringLiteral("KeyApp"), {},
                        [](C &c, Args, const Variant &v) { c.setKeyApp(vb::CStr(v)); })
              .property(QStringLiteral("TipoLlamado"), {},
                        [](C &c, Args, const Variant &v) { c.setTipoLlamado(vb::CByte(v)); })
              .property(QStringLiteral("ImpresoraTicketera"),
                        campo([](const DatosRecibo &r) { return r.ImpresoraTicketera; }, ceroByte))
              .property(QStringLiteral("RolloSerieNro"),
                        campo([](const DatosRecibo &r) { return r.RolloSerieNro; }, vacio))
              .property(
                  QStringLiteral("NCRImpresoraTicketera"),
                  campo([](const DatosRecibo &r) { return r.NCR.ImpresoraTicketera; }, ceroByte))
              .property(QStringLiteral("NCRRolloSerieNro"),
                        campo([](const DatosRecibo &r) { return r.NCR.RolloSerieNro; }, vacio))
              .property(
                  QStringLiteral("NDEImpresoraTicketera"),
                  campo([](const DatosRecibo &r) { return r.NDE.ImpresoraTicketera; }, ceroByte))
              .property(QStringLiteral("NDERolloSerieNro"),
                        campo([](const DatosRecibo &r) { return r.NDE.RolloSerieNro; }, vacio));
    return table;
}

} // namespace doctypecfg

// Registers the class under its automation name with a factory for a default instance, which holds
// no receipts until a connection is set and InicializarClase runs.
ACC_REGISTER_CLASS(doctypecfg_clsCFGRecibos, "CFGComprobantes.clsCFGRecibos",
                   [] { return new doctypecfg::clsCFGRecibos; });
