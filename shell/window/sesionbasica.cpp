/*
 * Loads a company and a user from the database into the session context, and gives the main window
 * a minimal session. External programs and documents are started directly. The home page is built
 * in two passes through the navigation core. Every operation this session lacks raises an
 * invalid-procedure-call error that names it. Navigation steps are skipped until a hub is set.
 */
#include "sesionbasica.h"

#include "shell/navigation/navigationhub.h"
#include "shell/session/clsempresa.h"
#include "shell/session/clsmain.h"
#include "shell/session/clsuserprms.h"

#include "common/dialogservice.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <array>

namespace shell {

void CargarSesion(db::Connection &conexion, int32_t idEmpresa, const QString &usuario,
                  clsMain &main, clsEmpresa &empresa)
{
    // Both lookups are parameterised and read only the first row. Both run before anything is
    // written, so a missing company or user leaves main and empresa untouched; a company id 7 with
    // no row gives an error text ending in 7.
    const std::array<vb::Variant, 1> empresaId{vb::Variant(idEmpresa)};
    auto filaEmpresa = conexion.openResultset(
        QStringLiteral("SELECT EmpID, EmpNombre, EmpIcono, EmpClase, EmpMonedaContabilidad "
                       "FROM cceEmpresas WHERE EmpID = ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, empresaId);
    if (filaEmpresa->eof())
        throw vb::Error(vb::err::InvalidProcedureCall,
                        QStringLiteral("No existe la empresa ") + QString::number(idEmpresa));
    const std::array<vb::Variant, 1> usuarioNombre{vb::Variant(usuario)};
    auto filaUsuario = conexion.openResultset(
        QStringLiteral("SELECT UsuID, UsuNombre FROM sisUsuarios WHERE UsuNombre = ? AND UsuActivo = 1"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, usuarioNombre);
    if (filaUsuario->eof())
        throw vb::Error(vb::err::InvalidProcedureCall,
                        QStringLiteral("No existe el usuario activo ") + usuario);

    // The company is reset first, so fields not read here take their defaults, and Icono keeps its
    // default when its column is null.
    empresa = clsEmpresa{};
    empresa.ID = vb::CLng(filaEmpresa->value(0));
    empresa.Nombre = vb::CStr(filaEmpresa->value(1));
    if (!filaEmpresa->value(2).isNull())
        empresa.Icono = vb::CInt(filaEmpresa->value(2));
    empresa.Clase = vb::CByte(filaEmpresa->value(3));
    empresa.MonedaContabilidad = vb::CStr(filaEmpresa->value(4));
    main.IDUsuario = vb::CInt(filaUsuario->value(0));
    main.NombreUsuario = vb::CStr(filaUsuario->value(1));
}

bool SesionBasica::EjecutarAplicacion(const QString &ruta, const QString &argumentos)
{
    const QFileInfo programa(ruta);
    // An executable file is started detached, with its arguments split by QProcess's shell-like
    // rules. Any other existing path, such as a document or a folder, goes to the desktop's
    // default handler, and the arguments are dropped.
    if (programa.isFile() && programa.isExecutable())
        return QProcess::startDetached(ruta, QProcess::splitCommand(argumentos));
    if (programa.exists())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
    // A path that does not exist shows a message and returns false.
    m_dialogs.MsgInfo(QStringLiteral("No se encontró el programa o archivo: ") + ruta, 48,
                      QStringLiteral("Pelmo Zodavide 2009"));
    return false;
}

// The log-in form's fields never reach a message: only the operation is named.
void SesionBasica::UserLogIn(const QString &, const QString &)
{
    noDisponible(QStringLiteral("el ingreso de usuarios"));
}

void SesionBasica::LogOFFUsuario()
{
    noDisponible(QStringLiteral("el cierre de sesión"));
}

void SesionBasica::EjecutarAccionMenu(const QString &accion, const QString &)
{
    noDisponible(QStringLiteral("la acción de menú ") + accion);
}

void SesionBasica::CambiarEmpresa(const QString &)
{
    noDisponible(QStringLiteral("el cambio de empresa"));
}

void SesionBasica::MostrarPaginaInicio(bool)
{
    if (!m_hub)
        return;
    try {
        QString centro;
        // The log-in page comes first while no user is logged into a multi-user setup. After that,
        // a missing company (ID 0) leads to the company list; otherwise panel 0's start page is
        // used.
        if (m_main.IDUsuario == 0 && m_main.MultiUsuario)
            centro = QStringLiteral("dat_login");
        else if (m_empresa.ID == 0)
            centro = QStringLiteral("login_empresa");
        else
            centro = ParametrosPaginaInicio(0);
        // First pass: the centre page is generated with mostrar false, which gives its file name;
        // an empty name ends the call here.
        bool mostrar = false;
        const QString archivo
            = m_hub->GenerarCodeScript(centro, clsMain::FrameCentro(), mostrar, true);
        if (archivo.isEmpty())
            return;
        mostrar = true;
        // Second pass: the file is wrapped in the new_home frame set, so a file x.htm gives
        // new_home<prm>[prmFCentro]:=x.htm</prm>.
        m_hub->GenerarCodeScript(QStringLiteral("new_home<prm>[prmFCentro]:=") + archivo
                                     + QStringLiteral("</prm>"),
                                 clsMain::FrameCentro(), mostrar, true);
    } catch (const vb::Error &) {
        // Any vb::Error while generating blanks the pages rather than leaving a half-built home.
        LimpiarPaginas();
    }
}

QString SesionBasica::ParametrosPaginaInicio(int panel)
{
    const QString numero = QString::number(panel);
    // An index outside ConfigPanel, negative or too large, gives an empty window list rather than
    // failing.
    const QString configuracion
        = panel >= 0 && panel < int(m_preferencias.ConfigPanel.size())
              ? m_preferencias.ConfigPanel[std::size_t(panel)]
              : QString();
    // Panel 0 with Advertencia 2 gives
    // frame_InfoInicial<prm>[prmPanel]:=0;;[prmLink]:=PanelCnfg0;;[prmVentanas]:=(panel 0's
    // configuration);;[prmVAdvertencia]:=2</prm>.
    return QStringLiteral("frame_InfoInicial<prm>[prmPanel]:=") + numero
           + QStringLiteral(";;[prmLink]:=PanelCnfg") + numero
           + QStringLiteral(";;[prmVentanas]:=") + configuracion
           + QStringLiteral(";;[prmVAdvertencia]:=") + QString::number(m_empresa.Advertencia)
           + QStringLiteral("</prm>");
}

void SesionBasica::GrabarPreferencias()
{
    noDisponible(QStringLiteral("la grabación de preferencias"));
}

void SesionBasica::ConfigurarMisCotizaciones(bool, QString &, QString &)
{
    noDisponible(QStringLiteral("la configuración de cotizaciones"));
}

void SesionBasica::ConfigurarPanel(const QString &, QString &, QString &, QString &, QString &)
{
    noDisponible(QStringLiteral("la configuración de paneles"));
}

void SesionBasica::LimpiarPaginas()
{
    // Points the pane at the blank page; without a hub nothing happens.
    if (m_hub)
        m_hub->NavegarURL(clsMain::NavBlank(), QString());
}

void SesionBasica::noDisponible(const QString &operacion) const
{
    // Always throws, with Sesion as the source, so every unavailable operation ends here.
    throw vb::Error(vb::err::InvalidProcedureCall,
                    QStringLiteral("No disponible en esta sesión: ") + operacion,
                    QStringLiteral("Sesion"));
}

} // namespace shell
