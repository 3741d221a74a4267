/*
 * Expands a stored page through a fresh page-script runner, then shows it or returns its file path
 * or text. generar feeds the runner the session parameters and then the request's own pairs, and
 * names the output file in the temporary folder. On success it arms a blank page and hands the
 * result to the hub's MainNavigate. GenerarCodeScript wraps generar and turns failures into a
 * dialog or into the error page, which is itself generated by calling GenerarCodeScript again.
 * m_handlingError and the error-page check keep that from recursing without end.
 */
#include "pagegenerator.h"

#include "navigationhub.h"
#include "pagerequest.h"
#include "shell/session/clsempresa.h"
#include "shell/session/clsmain.h"
#include "shell/session/clsuserprms.h"
#include "shell/session/sessionoperations.h"
#include "shellwindow.h"
#include "urltext.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "common/utilidades.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"

#include <QDir>

namespace shell {

namespace {

// Pages whose name starts with this are never added to the history.
const QString kAccesoDenegado = QStringLiteral("inf_AccesoDenegado");

QString formatNow(const QDateTime &now, const QString &pattern)
{
    return vb::Format(vb::Variant(vb::fromQDateTime(now)), pattern);
}

} // namespace

PageGenerator::PageGenerator(ShellContext context, NavigationHub &hub, ShellWindow &window,
                             SessionOperations &session, PageScriptRunnerFactory runners,
                             Clock clock)
    : m_context(context), m_hub(hub), m_window(window), m_session(session),
      m_runners(std::move(runners)), m_clock(std::move(clock))
{
}

std::vector<std::pair<QString, QString>>
PageGenerator::ParametrosSesion(const QString &targetFrame) const
{
    const clsMain &main = m_context.main;
    const clsEmpresa &empresa = m_context.empresa;
    const clsUserPrms &prefs = m_context.userPrms;
    const QSize screen = m_window.PantallaPixeles();
    // Every value is sent as text. [psMFrecAjenos] is fixed at "1" on a single-user installation.
    // [psKeyInit] adds a yymmddhhnnss stamp, where "nn" is minutes, to the session key, so it
    // changes every second.
    auto num = [](auto value) { return QString::number(value); };
    // The root as a file URL: on this platform an absolute path already begins with "/".
    return {
        {QStringLiteral("[psRootPath]"), QStringLiteral("file://") + main.RootPath},
        {QStringLiteral("[psIDEmpresa]"), num(empresa.ID)},
        {QStringLiteral("[psNombreEmpresa]"), empresa.Nombre},
        {QStringLiteral("[psIconoEmpresa]"), num(empresa.Icono)},
        {QStringLiteral("[psGiroEmpresa]"), empresa.Giro},
        {QStringLiteral("[psMonedaContabilidad]"), empresa.MonedaContabilidad},
        {QStringLiteral("[psClaseEmpresa]"), num(empresa.Clase)},
        {QStringLiteral("[psIDUsuario]"), num(main.IDUsuario)},
        {QStringLiteral("[psNombreUsuario]"), main.NombreUsuario},
        {QStringLiteral("[psWebSite]"), main.SitioWeb()},
        {QStringLiteral("[psdiastp]"), num(prefs.TPDiasFuturos)},
        {QStringLiteral("[psaltovtp]"), num(prefs.TPAltoVentana)},
        {QStringLiteral("[psMFrecAjenos]"),
         main.MultiUsuario ? num(prefs.TPMovFrecAjenos) : QStringLiteral("1")},
        {QStringLiteral("[psBDDateFormat]"), main.BDDateFormat},
        {QStringLiteral("[psBDDateCharSQLs]"), main.BDDateCharSQLs},
        {QStringLiteral("[psUserCFGGraficoCot]"), prefs.CFGGraficoCot},
        {QStringLiteral("[psUserCFGMiCotizacion]"), prefs.CFGMiCotizacion},
        {QStringLiteral("[TargetFrameName]"), targetFrame},
        {QStringLiteral("[psCKey]"), kAppKey},
        {QStringLiteral("[psSharedDir]"), m_context.utilidades.RutaBase()},
        {QStringLiteral("[psIniTempFile]"),
         QStringLiteral("csctmp_") + main.ClaveSesion + QLatin1Char('_')},
        {QStringLiteral("[psTempDir]"), main.TempDir},
        {QStringLiteral("[psKeyInit]"), main.ClaveSesion + QLatin1Char('_')
                                            + formatNow(m_clock(), QStringLiteral("yymmddhhnnss"))},
        {QStringLiteral("[psResolucion]"),
         num(screen.width()) + QStringLiteral(" x ") + num(screen.height())},
    };
}

QString PageGenerator::NombreArchivoPagina(const QString &pageName) const
{
    // For example, session key "K1" and page "Inicio" at 14:05:09 give
    // "csctmp_K1_Inicio_140509.htm". Two requests for the same page within one second get the same
    // name.
    return QStringLiteral("csctmp_") + m_context.main.ClaveSesion + QLatin1Char('_') + pageName
           + QLatin1Char('_') + formatNow(m_clock(), QStringLiteral("hhnnss"))
           + QStringLiteral(".htm");
}

QString PageGenerator::GenerarCodeScript(const QString &request, const QString &targetFrame,
                                         bool &navigate, bool writeFile, const QString &fileName)
{
    bool isErrorPage = false;
    try {
        return generar(request, targetFrame, navigate, writeFile, fileName, isErrorPage);
    } catch (const vb::Error &error) {
        const QString text = OcultarCredenciales(common::TextoError(error));
        // A failure of the error page itself, or of a request not meant to be shown, goes to a
        // dialog instead of starting the error page again. navigate is already false here when
        // generar ran with writeFile false.
        if (!navigate || isErrorPage) {
            informarError(QStringLiteral("Error GenerarCodeScript: ") + text, text);
        } else if (!m_handlingError) {
            m_handlingError = true;
            try {
                if (!m_window.DocumentoTieneFrames()) {
                    m_session.LimpiarPaginas();
                } else {
                    MostrarErrorPagina(targetFrame, text);
                }
            } catch (...) {
                // A failure while showing the error page is dropped: the page itself failed.
            }
            // The flag is cleared even when showing the error failed, because the inner catch
            // swallows every exception.
            m_handlingError = false;
        }
        // Every failure returns an empty string, which Navegador's vymsrc: branch takes as nothing
        // to load.
        return {};
    }
}

QString PageGenerator::generar(const QString &request, const QString &targetFrame, bool &navigate,
                               bool writeFile, const QString &fileName, bool &isErrorPage)
{
    // Text kept in memory cannot be navigated to, so only a written file may be shown.
    if (!writeFile)
        navigate = false;
    const PageRequest page = PageRequest::parse(request);
    isErrorPage = page.pageName.startsWith(clsMain::SrcError(), Qt::CaseInsensitive);
    const bool addToHistory = page.recordInHistory && !isErrorPage
                              && !page.pageName.startsWith(kAccesoDenegado, Qt::CaseInsensitive);

    // A new runner per page, so no parameters carry over between pages. The session values are
    // added before the request's pairs.
    const std::unique_ptr<PageScriptRunner> runner = m_runners();
    for (const auto &[name, value] : ParametrosSesion(targetFrame))
        runner->AddParameter(name, value);
    runner->setIDAppContenedor(m_context.main.ClaveSesion);
    for (const auto &[name, value] : page.pairs)
        runner->AddParameter(name, value);
    runner->setPrm_InAction(writeFile ? 1 : 0);
    runner->setPrm_InFilePath(m_context.main.TempDir);
    runner->setPrm_InFileName(fileName.isEmpty() ? NombreArchivoPagina(page.pageName) : fileName);
    runner->Execute(vb::Variant(page.pageName));

    const QString lastError = runner->LastError();
    QString result;
    if (lastError.isEmpty()) {
        // The result is the full path of the written file, or the expanded text when nothing was
        // written. Any runner error leaves it empty.
        result = writeFile ? QDir(runner->prm_InFilePath()).filePath(runner->prm_InFileName())
                           : runner->prm_OutResult();
    }
    if (result.isEmpty()) {
        // With navigation on, an empty result shows the error page with the runner's message after
        // a space. Error pages and requests not meant to be shown get the dialog instead, so a
        // broken error page cannot call itself.
        if (navigate && !isErrorPage)
            MostrarErrorPagina(targetFrame, QLatin1Char(' ') + lastError);
        else
            informarError(QStringLiteral("(1) Error en el código de la página solicitada."),
                          lastError);
        return {};
    }
    if (!navigate)
        return result;
    // The blank page is armed first so that the frame is cleared should MainNavigate arm nothing.
    m_hub.NavegarURL(clsMain::NavBlank(), targetFrame);
    m_hub.MainNavigate(result, targetFrame, addToHistory);
    return {};
}

void PageGenerator::MostrarErrorPagina(const QString &targetFrame, const QString &description)
{
    bool show = true;
    // show and writeFile are both true, so the error page is written and shown through the normal
    // path. Its name starts with SrcError, so a failure inside it ends in a dialog.
    GenerarCodeScript(
        BuildPageRequest(clsMain::SrcError(), {{QStringLiteral("[prmErrDesc]"), description}}),
        targetFrame, show, true);
}

void PageGenerator::informarError(const QString &prompt, const QString &details)
{
    m_context.dialogs.MsgError(prompt, kTituloApp, kTituloApp, details);
}

} // namespace shell
