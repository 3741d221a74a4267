/*
 * An automation class that opens the options window. Every setter writes the library's single
 * session (contexto()), so all objects share the key, connection, company, branch and user.
 * Opciones checks that session, shows frmOpciones modally and copies four pending-tasks panel
 * values back for the caller to read. The constructor and destructor hold and release one use of
 * the language texts. members() maps the automation names onto these methods, and
 * ACC_REGISTER_CLASS makes the class creatable by its identifier.
 */
#include "clsopciones.h"

#include "listsetup/frmopciones.h"
#include "listsetup/sesionopciones.h"

#include "automation/registry.h"
#include "db/rdobinding.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QApplication>

namespace listsetup {

clsOpciones::clsOpciones()
{
    // Paired with the release in the destructor, so the texts stay loaded while any object exists.
    CargarIdiomaLibreria();
}

clsOpciones::~clsOpciones()
{
    LiberarIdiomaLibreria();
}

void clsOpciones::setQKEYAPP(const QString &clave)
{
    // Shared session: a later object's setter overwrites what an earlier object set.
    contexto().appKey = clave;
}

void clsOpciones::setConexionRDO(std::shared_ptr<db::Connection> conexion)
{
    contexto().conexion = std::move(conexion);
}

void clsOpciones::setIDEmpresa(int16_t empresa)
{
    contexto().empresa = empresa;
}

void clsOpciones::setIDSucursal(int32_t sucursal)
{
    contexto().sucursal = sucursal;
}

int32_t clsOpciones::IDSucursal() const
{
    return contexto().sucursal;
}

void clsOpciones::setUsuario(int16_t usuario)
{
    contexto().usuario = usuario;
}

uint8_t clsOpciones::Opciones()
{
    ContextoOpciones &sesion = contexto();
    // Returns before showing anything: the window's loading depends on the key, the connection and
    // a company of 1 or more.
    if (sesion.appKey.isEmpty() || !sesion.conexion || sesion.empresa < 1)
        return 0;
    try {
        // The title is stored in the session because message boxes in the windows take it from
        // there.
        sesion.titulo = TextoRecurso(0);
        frmOpciones ventana;
        // The page to show first and the two texts must be set before Cargar, which reads them.
        ventana.ActivarTab = m_activarTab;
        ventana.InfoWEB = m_infoWeb;
        ventana.PathApp = m_pathApp;
        ventana.Cargar();
        ventana.exec();
        // The result of exec is not checked, so these values are copied back whether the window
        // was accepted or cancelled.
        const AjustesOpciones &ajustes = ventana.ajustes();
        m_empresasAlertasOff = ajustes.empresasAlertasOff;
        m_tpDiasFuturos = ajustes.tpDiasFuturos;
        m_tpAltoVentana = ajustes.tpAltoVentana;
        m_tpMovFrecAjenos = ajustes.tpMovFrecAjenos;
        return 1;
    } catch (const vb::Error &error) {
        // Override cursors stack, so every level left by an interrupted hourglass is restored
        // before the message is shown.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        MostrarError(QStringLiteral("Error - Opciones"), error);
        return 9;
    }
}

const automation::Members<clsOpciones> &clsOpciones::members()
{
    using C = clsOpciones;
    using automation::Args;
    // Built on the first call and reused after that. An empty getter makes a property write-only,
    // and a property given only a getter is read-only.
    static const auto table
        = automation::Members<C>(QStringLiteral("clsOpciones"))
              .property(QStringLiteral("QKEYAPP"), {},
                        [](C &c, Args, const vb::Variant &v) { c.setQKEYAPP(vb::CStr(v)); })
              .property(
                  QStringLiteral("ConexionRDO"), {}, {},
                  [](C &c, Args, const vb::Variant &v) { c.setConexionRDO(db::connectionOf(v)); })
              .property(QStringLiteral("IDEmpresa"), {},
                        [](C &c, Args, const vb::Variant &v) { c.setIDEmpresa(vb::CInt(v)); })
              .property(
                  QStringLiteral("IDSucursal"),
                  [](C &c, Args) { return vb::Variant(c.IDSucursal()); },
                  [](C &c, Args, const vb::Variant &v) { c.setIDSucursal(vb::CLng(v)); })
              .property(QStringLiteral("Usuario"), {},
                        [](C &c, Args, const vb::Variant &v) { c.setUsuario(vb::CInt(v)); })
              .property(QStringLiteral("InfoWEB"), {},
                        [](C &c, Args, const vb::Variant &v) { c.setInfoWEB(vb::CStr(v)); })
              .property(QStringLiteral("PathApp"), {},
                        [](C &c, Args, const vb::Variant &v) { c.setPathApp(vb::CStr(v)); })
              .property(QStringLiteral("ActivarTab"), {},
                        [](C &c, Args, const vb::Variant &v) { c.setActivarTab(vb::CByte(v)); })
              .property(QStringLiteral("EmpresasAlertasOFF"),
                        [](C &c, Args) { return vb::Variant(c.EmpresasAlertasOFF()); })
              .property(QStringLiteral("TPDiasFuturos"),
                        [](C &c, Args) { return vb::Variant(c.TPDiasFuturos()); })
              .property(QStringLiteral("TPAltoVentana"),
                        [](C &c, Args) { return vb::Variant(c.TPAltoVentana()); })
              .property(QStringLiteral("TPMovFrecAjenos"),
                        [](C &c, Args) { return vb::Variant(c.TPMovFrecAjenos()); })
              .method(QStringLiteral("Opciones"), [](C &c, Args a) {
                  // Opciones takes no arguments.
                  a.expect(0, 0);
                  return vb::Variant(c.Opciones());
              });
    return table;
}

} // namespace listsetup

// The identifier callers use to create the class; each request makes a new object.
ACC_REGISTER_CLASS(listsetup_clsOpciones, "listsetup.clsOpciones",
                   [] { return new listsetup::clsOpciones; });
