#include "auxiliares.h"

#include "navigationhub.h"
#include "pagerequest.h"
#include "shell/session/clsmain.h"
#include "shell/session/sessionoperations.h"
#include "shell/window/deferredtimers.h"
#include "shellwindow.h"

#include "common/dialogservice.h"
#include "common/entorno.h"
#include "common/languagetext.h"
#include "vb/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

namespace shell {

Auxiliares::Auxiliares(ShellContext context, NavigationHub &hub, SessionOperations &session,
                       DeferredTimers &timers, ShellWindow &window)
    : m_context(context), m_hub(hub), m_session(session), m_timers(timers), m_window(window)
{
}

QString Auxiliares::DireccionWeb(const QString &sitio, int16_t pagina, uint8_t idioma, int16_t pais,
                                 const QString &parametros)
{
    // The page's own text is a value of the query: escaped so that it cannot add parameters.
    return sitio + QStringLiteral("/app_cliente.asp?ref=") + QString::number(pagina)
           + QStringLiteral("&lan=") + QString::number(idioma) + QStringLiteral("&cou=")
           + QString::number(pais) + QStringLiteral("&prmref=")
           + QString::fromLatin1(QUrl::toPercentEncoding(parametros));
}

void Auxiliares::Navegar2Web(int16_t pagina, const QString &parametros)
{
    const QString sitio = m_context.main.SitioWeb();
    if (sitio.isEmpty())
        return;
    // A page that no browser opened is not reported to the environment component.
    if (!m_window.AbrirNavegadorExterno(
            DireccionWeb(sitio, pagina, m_context.main.Idioma, m_context.main.Pais, parametros))
        || !m_context.entorno)
        return;
    try {
        m_context.entorno->PaginaWebAbierta(kAppKey);
    } catch (const vb::Error &error) {
        common::MostrarError(m_context.dialogs, QStringLiteral("Error Navegar2Web: "), error, kTituloApp);
    }
}

void Auxiliares::AbrirVBDComodin(const QString &documento, bool hacerAsiento)
{
    bool show = true;
    m_hub.GenerarCodeScript(
        BuildPageRequest(clsMain::FrameComodin(),
                         {{QStringLiteral("[nombrevbd]"), documento},
                          {QStringLiteral("[pshacerasi]"),
                           hacerAsiento ? QStringLiteral("si") : QStringLiteral("no")}}),
        clsMain::FrameCentro(), show, true);
}

void Auxiliares::SolicitarCierre()
{
    m_timers.Arm(Timer::Wait, QString::number(static_cast<int>(WaitState::Cierre)), 100);
}

QString Auxiliares::ArgumentoActualizacion(const QString &archivoZip, const QString &programa)
{
    return QStringLiteral("app=Pelmo Zodavide|id=") + archivoZip + QStringLiteral("|exeName=")
           + programa;
}

void Auxiliares::ActualizarVersion()
{
    try {
        const QString zip = m_window.SeleccionarArchivoZip();
        if (zip.isEmpty())
            return;
        const QString patcher
            = QDir(m_context.main.RootPath).filePath(QStringLiteral("Aplicaciones/patcher"));
        // Closing when the upgrade program did not start would leave the user with neither;
        // the starter has already said what is missing.
        if (m_session.EjecutarAplicacion(
                patcher, ArgumentoActualizacion(zip, QCoreApplication::applicationFilePath())))
            SolicitarCierre();
    } catch (...) {
        // The upgrade ends silently: nothing is started and the shell stays open.
    }
}

void Auxiliares::RecargarConfiguracion(const QString &destino)
{
    bool navigate = false;
    // No closing tag: the rest of the text is the value.
    m_hub.GenerarCodeScript(QStringLiteral("tmp_ErrConfiguracion<prm>[prmSrcGo]:=") + destino,
                            clsMain::FrameCentro(), navigate, true,
                            QStringLiteral("cnf_reload.htm"));
}

} // namespace shell
