/*
 * Turns a document request into the URL of a document file, and reads parameters back out of such
 * URLs. DocumentRoute::parse splits a request into route, report id and extra parameters.
 * BuildDocumentUrl picks a template by route and fills it with the session's values.
 * DocumentOpener joins the two, resetting the pane's mailbox before recording and navigating.
 * DocumentKind and DocumentParameterString classify a loaded URL and extract its parameter string,
 * which ParseDocumentParameters reads into name/value pairs.
 */
#include "documents.h"

#include "navigationhub.h"
#include "shell/session/clsempresa.h"
#include "shell/session/clsmain.h"
#include "shellwindow.h"

#include "common/utilidades.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"

namespace shell {

namespace {

// Query template, chosen for route "43". The chart template below, for "27", also carries the
// temporary file prefix.
const QString kQueryTemplate = QStringLiteral(
    "/System/vymQuery2008.vbd?psidqy=[psidqy]|psidempresa=[psidempresa]|psidusuario=[psidusuario]"
    "|psckey=[psckey]|psKeyInit=[psKeyInit]|[prmprm]");
const QString kChartTemplate = QStringLiteral(
    "/System/vymQueryG2008.vbd?psidqy=[psidqy]|psidempresa=[psidempresa]|psidusuario=[psidusuario]"
    "|psckey=[psckey]|psKeyInit=[psKeyInit]|psIniTempFile=[psIniTempFile]|[prmprm]");
// Any other route names the file itself, and no report id is carried.
const QString kNamedTemplate = QStringLiteral(
    "/System/[NombreVBD].vbd?psidempresa=[psidempresa]|psidusuario=[psidusuario]|psckey=[psckey]"
    "|psKeyInit=[psKeyInit]|psTempDir=[psTempDir]|[prmprm]");

} // namespace

DocumentRoute DocumentRoute::parse(const QString &request)
{
    DocumentRoute result;
    const QLatin1StringView open("<prm>");
    const qsizetype start = request.indexOf(open);
    // Without "<prm>", the whole request is both route and block. So "x;;[prmidqy]:=5" keeps that
    // whole text as the route yet still sets the report id to "5".
    QString block = start < 0 ? request : request.mid(start + open.size());
    const qsizetype close = block.indexOf(QLatin1String("</prm>"));
    if (close >= 0)
        block.truncate(close);
    result.route = start < 0 ? request : request.left(start);
    if (block.isEmpty())
        return result;
    // A trailing ";;" leaves an empty last piece, so "[prmidqy]:=12;;" raises. Pieces with other
    // names are skipped, and a later tag overwrites an earlier one.
    for (const QString &piece : block.split(QLatin1String(";;"))) {
        if (piece.isEmpty())
            vb::raise(vb::err::SubscriptOutOfRange);
        const QStringList parts = piece.split(QLatin1String(":="));
        // Names are trimmed and lower-cased before the comparison, so "[PRMIDQY]" counts as well.
        const QString name = parts.first().trimmed().toLower();
        if (name != QLatin1String("[prmidqy]") && name != QLatin1String("[prmprm]"))
            continue;
        if (parts.size() < 2)
            vb::raise(vb::err::SubscriptOutOfRange);
        if (name == QLatin1String("[prmidqy]"))
            result.reportId = vb::CStr(vb::Variant(vb::Val(parts.at(1))));
        else
            result.extra = parts.at(1).trimmed();
    }
    return result;
}

QString BuildDocumentUrl(const DocumentRoute &route, const DocumentSession &session)
{
    const QString kind = route.route.toLower();
    QString url = session.rutaBase
                  + (kind == QLatin1String("43")   ? kQueryTemplate
                     : kind == QLatin1String("27") ? kChartTemplate
                                                   : kNamedTemplate);
    // The session key, an underscore, then ten digits of month, day, hour, minute and second from
    // the given time.
    const QString keyInit
        = session.claveSesion + QLatin1Char('_')
          + vb::Format(vb::Variant(vb::fromQDateTime(session.now)), QStringLiteral("mmddhhnnss"));
    // Filled in this order: "[prmprm]" after the session values, so extra parameters cannot
    // forge them, but the temporary names after it, so pages may ask for those.
    const std::pair<const char *, QString> values[] = {
        {"[NombreVBD]", route.route},
        {"[psidqy]", route.reportId},
        {"[psidempresa]", QString::number(session.idEmpresa)},
        {"[psidusuario]", QString::number(session.idUsuario)},
        {"[psckey]", kAppKey},
        {"[psKeyInit]", keyInit},
        {"[prmprm]", route.extra},
        {"[psIniTempFile]",
         QStringLiteral("csctmp_") + session.claveSesion + QStringLiteral("_GRAPH_")},
        {"[psTempDir]", session.tempDir},
    };
    // Every occurrence of each placeholder is replaced, case-sensitively, and a placeholder the
    // template lacks changes nothing. Because the route name goes in first, any placeholder text
    // inside it is filled by the later values.
    for (const auto &[placeholder, value] : values)
        url.replace(QLatin1String(placeholder), value);
    return url;
}

int DocumentKind(const QString &url)
{
    // The chart name does not contain the query name (the "G" breaks it), so the two checks never
    // both match.
    if (url.contains(QLatin1String("vymQuery2008.vbd"), Qt::CaseInsensitive))
        return 1;
    if (url.contains(QLatin1String("vymQueryG2008.vbd"), Qt::CaseInsensitive))
        return 2;
    return 3;
}

QString DocumentParameterString(const QString &url, const QString &navigateTag)
{
    QString source = url;
    // The tag's fields are separated by "@#@-"; only the first field, trimmed, is used.
    if (!url.contains(QLatin1Char('?')))
        source = navigateTag.split(QLatin1String("@#@-")).first().trimmed();
    const qsizetype mark = source.indexOf(QLatin1Char('?'));
    return mark < 0 ? QString() : source.mid(mark + 1);
}

std::vector<std::pair<QString, QString>> ParseDocumentParameters(const QString &parameters,
                                                                 bool decodeSpaces)
{
    std::vector<std::pair<QString, QString>> result;
    for (const QString &item : parameters.split(QLatin1Char('|'))) {
        if (item == QLatin1String("[prmprm]")
            || item.compare(QLatin1String("%5Bprmprm%5D"), Qt::CaseInsensitive) == 0)
            continue;
        // The value is taken after the first "=", so it may hold further "=" signs. Items with no
        // "=", including empty ones from "||", are dropped. For example, "A=1|b=x%7Cy|[prmprm]"
        // gives (a, 1) and (b, x|y).
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        QString value = item.mid(equals + 1);
        value.replace(QLatin1String("%7C"), QLatin1String("|"), Qt::CaseInsensitive);
        value.replace(QLatin1String("%22"), QLatin1String("\""));
        if (decodeSpaces)
            value.replace(QLatin1String("%20"), QLatin1String(" "));
        result.emplace_back(item.left(equals).toLower(), value);
    }
    return result;
}

DocumentOpener::DocumentOpener(ShellContext context, NavigationHub &hub, ShellWindow &window,
                               Clock clock)
    : m_context(context), m_hub(hub), m_window(window), m_clock(std::move(clock))
{
}

void DocumentOpener::AbrirDocumentoVBD(const QString &routeName, int16_t reportId,
                                       const QString &text)
{
    // The pending mark goes into both properties first, so DocumentHandshake waits for this
    // document's answers instead of reading earlier ones.
    m_window.PutProperty(QStringLiteral("ptyMenu"), QStringLiteral("..."));
    m_window.PutProperty(QStringLiteral("ptyAcciones"), QStringLiteral("..."));
    DocumentRoute route;
    // An explicit route or a nonzero id builds the route directly, with the text as extra
    // parameters; an id with an empty route falls to the named template. Otherwise the text is
    // parsed, which may raise vb::Error 9.
    if (!routeName.isEmpty() || reportId != 0)
        route = {routeName, QString::number(reportId), text};
    else
        route = DocumentRoute::parse(text);
    const DocumentSession session{m_context.utilidades.RutaBase(), m_context.empresa.ID,
                                  m_context.main.IDUsuario,        m_context.main.ClaveSesion,
                                  m_context.main.TempDir,          m_clock()};
    const QString url = BuildDocumentUrl(route, session);
    // Recorded with an empty frame, so returning to it shows it in the whole pane.
    m_hub.AgregarHistorial(url, QString());
    m_hub.NavegarURL(url, QString());
}

} // namespace shell
