/*
 * Recognises the nine internal link schemes in a browser address and carries out the action each
 * one names, instead of letting the browser load it. ReconocerEsquema finds the scheme and its
 * payload. Navegar cancels the navigation, fills the session placeholders with RellenarMarcadores,
 * and dispatches through actuar to the navigation hub, session, deferred timers or popup menus.
 * NavegarDesdePagina sits in front of Navegar so that only the blank page and files under the
 * temporary or installation folder can trigger actions. A vb::Error thrown by any action ends in a
 * single error dialog raised from Navegar.
 */
#include "navegador.h"

#include "navigationhub.h"
#include "popupmenus.h"
#include "shell/session/clsempresa.h"
#include "shell/session/clsmain.h"
#include "shell/session/sessionoperations.h"
#include "shell/window/deferredtimers.h"
#include "shellwindow.h"
#include "urltext.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "db/errors.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <array>

namespace shell {

namespace {

// The position in this table is the Esquema value, because ReconocerEsquema casts the index, so
// the entries must stay in the enum's order. Each entry keeps its colon, so "vymnav#:" does not
// match "vymnav:".
const std::array<QLatin1StringView, 9> kEsquemas{
    QLatin1StringView("vymgo:"),  QLatin1StringView("vymnav:"), QLatin1StringView("vymapp:"),
    QLatin1StringView("vymobj:"), QLatin1StringView("vymmnu:"), QLatin1StringView("vymsrc:"),
    QLatin1StringView("vymerr:"), QLatin1StringView("vymvbd:"), QLatin1StringView("vymcod:")};

// Where a scheme stands when it is the last path segment of a file address; -1 otherwise.
qsizetype posicionEnArchivo(const QString &url, QLatin1StringView scheme)
{
    // Only the first occurrence of the scheme is examined.
    const qsizetype at = url.indexOf(scheme, 0, Qt::CaseInsensitive);
    if (at <= 0)
        return -1;
    const QChar before = url.at(at - 1);
    if (before != QLatin1Char('/') && before != QLatin1Char('\\'))
        return -1;
    const QStringView head = QStringView(url).left(at);
    if (head.contains(QLatin1Char('?')) || head.contains(QLatin1Char('#')))
        return -1;
    return at;
}

} // namespace

std::optional<EsquemaReconocido> ReconocerEsquema(const QString &url)
{
    const QStringView trimmed = QStringView(url).trimmed();
    // This is the offset of the first non-blank character in the original string, so that at
    // indexes url itself. For example, "  vymnav: Panel1 " gives lead 2 and payload "Panel1",
    // taken after the 7-character scheme and trimmed.
    const qsizetype lead = trimmed.isEmpty() ? 0 : trimmed.data() - url.constData();
    const bool archivo = trimmed.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
    // Schemes are tried in table order and the first that qualifies wins; for a file address that
    // need not be the one found leftmost.
    for (std::size_t i = 0; i < kEsquemas.size(); ++i) {
        const QLatin1StringView scheme = kEsquemas[i];
        qsizetype at = -1;
        if (trimmed.startsWith(scheme, Qt::CaseInsensitive))
            at = lead;
        else if (archivo)
            at = posicionEnArchivo(url, scheme);
        if (at >= 0)
            return EsquemaReconocido{static_cast<Esquema>(i),
                                     url.mid(at + scheme.size()).trimmed()};
    }
    return std::nullopt;
}

QStringList EsquemasInternos()
{
    QStringList names;
    names.reserve(kEsquemas.size());
    for (QLatin1StringView scheme : kEsquemas)
        names << QString(scheme.chopped(1));
    return names;
}

Navegador::Navegador(ShellContext context, NavigationHub &hub, SessionOperations &session,
                     DeferredTimers &timers, PopupMenus &popups, ShellWindow &window)
    : m_context(context), m_hub(hub), m_session(session), m_timers(timers), m_popups(popups),
      m_window(window)
{
}

QString Navegador::RellenarMarcadores(const QString &payload) const
{
    const clsMain &main = m_context.main;
    const clsEmpresa &empresa = m_context.empresa;
    QString text = payload;
    text = ReplaceNoCase(text, QStringLiteral("[psRootPath]"), main.RootPath);
    text = ReplaceNoCase(text, QStringLiteral("[psIDEmpresa]"), QString::number(empresa.ID));
    text = ReplaceNoCase(text, QStringLiteral("[psIDUsuario]"), QString::number(main.IDUsuario));
    text = ReplaceNoCase(text, QStringLiteral("[psNombreUsuario]"), main.NombreUsuario);
    text = ReplaceNoCase(text, QStringLiteral("[psNombreEmpresa]"), empresa.Nombre);
    text = ReplaceNoCase(text, QStringLiteral("[psIDSucursal]"),
                         QString::number(empresa.IDSucursal));
    return text;
}

void Navegador::Navegar(QString &url, const QString &targetFrame, bool &cancel)
{
    // Holds the raw address until the placeholders are filled, so an error before that point
    // reports the address as received, with credentials masked.
    QString processed = url;
    try {
        const std::optional<EsquemaReconocido> found = ReconocerEsquema(url);
        if (!found)
            return;
        // Set before acting so the browser never loads an internal link, even when the action
        // throws; only the vymsrc: branch of actuar clears it again. Addresses with no internal
        // scheme leave cancel untouched.
        cancel = true;
        const QString payload = RellenarMarcadores(found->payload);
        processed = payload;
        actuar(found->esquema, payload, url, targetFrame, cancel);
    } catch (const vb::Error &error) {
        const QString text = common::TextoError(error);
        m_context.dialogs.MsgError(QStringLiteral("Error Navegar ") + OcultarCredenciales(processed)
                                       + QChar(13) + text,
                                   kTituloApp, kTituloApp, text);
    }
}

// Where a path leads: links followed when it exists, else as written (made absolute, "." and ".."
// resolved).
QString rutaReal(const QString &path)
{
    // The path is made absolute against the current directory and cleaned. canonicalFilePath also
    // resolves symbolic links but returns an empty string for a missing file, hence the fallback.
    const QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

bool ProgramaInstalado(const QString &rootPath, const QString &programa)
{
    if (rootPath.isEmpty() || programa.isEmpty())
        return false;
    const QString carpeta = rutaReal(QDir(rootPath).filePath(QStringLiteral("Aplicaciones")));
    // The trailing "/" stops a sibling such as "Aplicaciones2", and the folder itself, from
    // matching. A path like "<root>/Aplicaciones/../bin/x" is resolved first and so fails. The
    // comparison is case-sensitive.
    return rutaReal(programa).startsWith(carpeta + QLatin1Char('/'));
}

bool Navegador::OrigenPropio(const QString &sourceUrl) const
{
    if (sourceUrl.isEmpty() || sourceUrl.compare(clsMain::NavBlank(), Qt::CaseInsensitive) == 0)
        return true;
    const QUrl source(sourceUrl);
    if (!source.isLocalFile())
        return false;
    const QString path = QDir::cleanPath(source.toLocalFile());
    // An empty folder is skipped because cleanPath("") plus "/" is "/", a prefix of every absolute
    // path. Paths here are only cleaned, not resolved through links.
    for (const QString &folder : {m_context.main.TempDir, m_context.main.RootPath}) {
        if (!folder.isEmpty() && path.startsWith(QDir::cleanPath(folder) + QLatin1Char('/')))
            return true;
    }
    return false;
}

void Navegador::NavegarDesdePagina(QString &url, const QString &targetFrame,
                                   const QString &sourceUrl, bool &cancel)
{
    if (OrigenPropio(sourceUrl)) {
        Navegar(url, targetFrame, cancel);
        return;
    }
    if (ReconocerEsquema(url))
        cancel = true;
}

void Navegador::actuar(Esquema esquema, const QString &payload, QString &url,
                       const QString &targetFrame, bool &cancel)
{
    switch (esquema) {
    case Esquema::VymErr:
        MostrarPaginaError(payload);
        break;
    case Esquema::VymGo:
        m_hub.DiferirHistorial(payload);
        break;
    case Esquema::VymNav:
        m_hub.MainNavigate(payload, targetFrame, true);
        break;
    case Esquema::VymApp:
        m_session.EjecutarAplicacionInstalada(payload, QString());
        break;
    case Esquema::VymObj:
        // "vymnav#:" is the marker that PopupActions::AccionPopUpMenu tests for before stripping
        // its 8 characters and reading the object action.
        m_timers.Arm(Timer::PopUp, QStringLiteral("vymnav#:") + payload);
        break;
    case Esquema::VymCod:
        codigo(payload, targetFrame);
        break;
    case Esquema::VymSrc: {
        bool navigate = false;
        // writeFile true with navigate false makes the generator write the page and return its
        // file path instead of showing it. The browser then loads that file in place of the
        // vymsrc: address.
        const QString path = m_hub.GenerarCodeScript(payload, targetFrame, navigate, true);
        // A failed page was reported by the generator; the browser is not sent to an empty address.
        if (!path.isEmpty()) {
            url = path;
            cancel = false;
        }
        break;
    }
    case Esquema::VymMnu:
        menuPopUp(payload);
        break;
    case Esquema::VymVbd:
        // vymvbd: links are recognised and cancelled but start nothing.
        break;
    }
}

void Navegador::codigo(const QString &payload, const QString &targetFrame)
{
    // Frame names, matched ignoring case, become the numeric prefixes tested next; the tests
    // themselves are case-sensitive. For example, "iframe_query<prm>[a]:=1</prm>" becomes
    // "43<prm>[a]:=1</prm>" and goes to AbrirDocumentoVBD as a whole route request.
    QString route = ReplaceNoCase(payload, QStringLiteral("iFrame_Query"), QStringLiteral("43"));
    route = ReplaceNoCase(route, QStringLiteral("frame_GraficaQuery"), QStringLiteral("27"));
    if (route.startsWith(QLatin1String("43<prm>")) || route.startsWith(QLatin1String("27<prm>"))
        || route.contains(QLatin1String("vymReprice"))
        || route.contains(QLatin1String("vymCatalog"))) {
        m_hub.AbrirDocumentoVBD(QString(), 0, route);
    } else if (route.startsWith(QLatin1Char('*'))) {
        bool navigate = false;
        m_hub.GenerarCodeScript(route.mid(1), targetFrame, navigate, false);
    } else {
        bool navigate = true;
        m_hub.GenerarCodeScript(route, targetFrame, navigate, true);
    }
}

void Navegador::menuPopUp(const QString &payload)
{
    int32_t menu = 0;
    uint8_t panel = 0;
    // The payload form is "menu_x_y[_panel]". For example, "12_100_40_2" gives menu 12 at pixel
    // (100, 40), converted to twips, in panel 2. Fewer than three parts raises
    // SubscriptOutOfRange.
    if (payload.contains(QLatin1Char('_'))) {
        const QStringList parts = payload.split(QLatin1Char('_'));
        if (parts.size() < 3)
            vb::raise(vb::err::SubscriptOutOfRange);
        menu = vb::CLng(vb::Variant(vb::Val(parts.at(0))));
        m_popups.setPosicion(vb::Val(parts.at(1)) * PopupMenus::kTwipsPerPixel,
                             vb::Val(parts.at(2)) * PopupMenus::kTwipsPerPixel);
        if (parts.size() > 3) {
            // With a fourth part and menu 0, that part goes as text to the calendar menu instead
            // of being read as a panel number.
            if (menu == 0) {
                m_popups.AccionCargarMenuCalendario(parts.at(3));
                return;
            }
            panel = vb::CByte(vb::Variant(vb::Val(parts.at(3))));
        }
    } else {
        m_popups.setPosicion(-1, -1);
        menu = vb::CLng(vb::Variant(payload));
    }
    m_popups.AccionCargarMenuPopUp(QString::number(menu), panel);
}

void Navegador::MostrarPaginaError(const QString &text)
{
    if (!text.isEmpty()) {
        QString message = ReplaceNoCase(text, QStringLiteral("msgerror?msg="), QString());
        // "+" becomes a space before percent-decoding, as in form encoding. Reversing the order
        // would also turn an encoded "%2B" into a space.
        message.replace(QLatin1Char('+'), QLatin1Char(' '));
        message = DecodificarURL(message);
        db::engineErrors().clear();
        m_context.dialogs.MsgError(message, kTituloApp, kTituloApp, QString());
    } else {
        // An empty text shows no message, only a brief pause; in both cases the pointer is
        // restored and the window repainted.
        m_window.PausaBreve();
    }
    m_window.RestaurarPunteroYRepintar();
}

} // namespace shell
