/*
 * Implements the catalogue entry object. Organizar and NuevoTipo each fill a DatosCatalogo with
 * their mode and inputs, then hand it to mostrarCatalogo. mostrarCatalogo checks the connection,
 * the company and the "T" right, copies the session fields into the structure and shows a new
 * catalogue window. It then keeps the returned name and configured state for the caller to read
 * through the properties. members() publishes all of this to automation callers, and the class is
 * registered at the end under "CFGComprobantes.clsOrganizar".
 */
#include "clsorganizar.h"

#include "formularios.h"
#include "recursos.h"
#include "rutinas.h"

#include "automation/registry.h"
#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "db/connection.h"
#include "db/rdobinding.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace doctypecfg {

// Every message this object shows uses library text 902 as its title.
clsOrganizar::clsOrganizar() : m_titulo(TextoRecurso(902)) {}

clsOrganizar::~clsOrganizar() = default;

bool clsOrganizar::puedeAbrir()
{
    // The right counts only when ValidarPermiso succeeds and the rights string it fills contains
    // 'T'. Any other outcome shows text 911 and refuses.
    QString derechos;
    if (ValidarPermiso(*m_conexion, QStringLiteral("Comprobantes"), m_empresa, m_keyApp, derechos)
        && derechos.contains(u'T'))
        return true;
    dialogo().MsgInfo(TextoRecurso(911), 48, m_titulo);
    return false;
}

bool clsOrganizar::mostrarCatalogo(DatosCatalogo &datos, const QString &error)
{
    // This check comes before puedeAbrir because puedeAbrir dereferences m_conexion. A missing
    // connection or company zero therefore returns quietly, without a message.
    if (!m_conexion || m_empresa == 0)
        return false;
    // Only vb::Error raised by the right check or the window is caught and shown here; other
    // exception types pass through to the caller.
    try {
        if (!puedeAbrir())
            return false;
        // The session fields are copied on every call, so the window always sees the values most
        // recently set through the setters.
        datos.mrdoCBase = m_conexion;
        datos.mintEmpresa = m_empresa;
        datos.mlngSucursal = m_sucursal;
        datos.mstrAppKey = m_keyApp;
        datos.mbytTipoLLamado = m_tipoLlamado;
        nuevoCatalogo()->Mostrar(datos);
        // The name and configured flag are replaced only when the window opened; on any failure
        // the previous values stay readable.
        m_nombreTipo = datos.mstrNombreTComprobante;
        m_configurado = datos.mblnConfigurado;
        return true;
    } catch (const vb::Error &e) {
        dialogo().MsgError(error, m_titulo, QString(), common::TextoError(e));
        return false;
    }
}

int32_t clsOrganizar::Organizar()
{
    DatosCatalogo datos;
    datos.mbytModalidad = 0;
    datos.mlngTipoComprobante = m_idTipo;
    if (!mostrarCatalogo(datos, QStringLiteral("Error - Organizar Tipos de Comprobantes")))
        return 0;
    // m_idTipo takes mlngTCompCFG, while the value returned is mlngTipoComprobante, so the two can
    // differ. On failure m_idTipo keeps the preselected type.
    m_idTipo = datos.mlngTCompCFG;
    return datos.mlngTipoComprobante;
}

// Creating a type is organising the catalogue: the same right is asked.
int32_t clsOrganizar::NuevoTipo(const QString &nombreConocido)
{
    DatosCatalogo datos;
    datos.mbytModalidad = 1;
    datos.mstrNombreConocido = nombreConocido;
    if (!mostrarCatalogo(datos, QStringLiteral("Error - Nuevo Tipo de Comprobante")))
        return 0;
    // Unlike Organizar, the stored id and the returned id are the same field here.
    m_idTipo = datos.mlngTipoComprobante;
    return datos.mlngTipoComprobante;
}

const automation::Members<clsOrganizar> &clsOrganizar::members()
{
    using C = clsOrganizar;
    using automation::Args;
    using vb::Variant;
    // The table is built once, on the first call, and shared by every instance. Properties given
    // {} as their getter have no reader.
    static const auto table
        = automation::Members<C>(QStringLiteral("clsOrganizar"))
              .property(
                  QStringLiteral("Connect"), {},
                  [](C &c, Args, const Variant &v) { c.setConnect(db::connectionOf(v)); },
                  [](C &c, Args, const Variant &v) { c.setConnect(db::connectionOf(v)); })
              .property(QStringLiteral("Empresa"), {},
                        [](C &c, Args, const Variant &v) { c.setEmpresa(vb::CInt(v)); })
              .property(QStringLiteral("Sucursal"), {},
                        [](C &c, Args, const Variant &v) { c.setSucursal(vb::CLng(v)); })
              .property(QStringLiteral("KeyApp"), {},
                        [](C &c, Args, const Variant &v) { c.setKeyApp(vb::CStr(v)); })
              .property(QStringLiteral("Idioma"), {},
                        [](C &c, Args, const Variant &v) { c.setIdioma(vb::CInt(v)); })
              .property(QStringLiteral("TipoLlamado"), {},
                        [](C &c, Args, const Variant &v) { c.setTipoLlamado(vb::CByte(v)); })
              .property(
                  QStringLiteral("IDTipoComprobante"),
                  [](C &c, Args) { return Variant(c.IDTipoComprobante()); },
                  [](C &c, Args, const Variant &v) { c.setIDTipoComprobante(vb::CLng(v)); })
              .property(QStringLiteral("NombreTComprobante"),
                        [](C &c, Args) { return Variant(c.NombreTComprobante()); })
              .property(QStringLiteral("TipoComprobanteCFG"),
                        [](C &c, Args) { return Variant(c.TipoComprobanteCFG()); })
              .method(QStringLiteral("Organizar"),
                      [](C &c, Args) { return Variant(c.Organizar()); })
              .method(QStringLiteral("NuevoTipo"), [](C &c, Args a) {
                  // Zero or one argument is accepted; a missing name becomes an empty string.
                  a.expect(0, 1);
                  return Variant(c.NuevoTipo(vb::CStr(a.value(0, Variant(QString())))));
              });
    return table;
}

} // namespace doctypecfg

// Creating the identifier "CFGComprobantes.clsOrganizar" yields a new clsOrganizar.
ACC_REGISTER_CLASS(doctypecfg_clsOrganizar, "CFGComprobantes.clsOrganizar",
                   [] { return new doctypecfg::clsOrganizar; });
