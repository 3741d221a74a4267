#pragma once

#include "shellcontext.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace shell {

class NavigationHub;
class ShellWindow;

// A document route: "43" the query document, "27" the chart document, any other text the name
// of a document file; with the report id and the extra "key=value|…" parameters.
struct DocumentRoute {
    QString route;
    QString reportId;
    QString extra;

    // Reads "route<prm>[prmidqy]:=12;;[prmprm]:=a=1|b=2</prm>". Only lower-case tags count; a
    // value ends at a further ":=". An empty piece of a non-empty block, or a "[prmidqy]" or
    // "[prmprm]" piece without ":=", raises vb::Error 9.
    static DocumentRoute parse(const QString &request);
};

// The session values a document URL carries.
struct DocumentSession {
    QString rutaBase;
    int32_t idEmpresa = 0;
    int16_t idUsuario = 0;
    QString claveSesion;
    QString tempDir;
    QDateTime now;
};

// The installation's document file and its parameter string, from the template of the route.
QString BuildDocumentUrl(const DocumentRoute &route, const DocumentSession &session);

// 1 the query document, 2 the chart document, 3 any other.
int DocumentKind(const QString &url);

// The parameter string a document is initialised with: the text after the URL's first "?", or,
// for a URL without one, the same taken from the first field of the navigation timer's tag.
QString DocumentParameterString(const QString &url, const QString &navigateTag);

// A document's reading of its parameter string: items split at "|", names lower-cased, "%7C"
// and "%22" (and for charts "%20") decoded in values, unfilled "[prmprm]" items dropped.
std::vector<std::pair<QString, QString>> ParseDocumentParameters(const QString &parameters,
                                                                 bool decodeSpaces);

// AbrirDocumentoVBD: resets the pane's property mailbox, records the document URL in the
// history and arms its navigation into the whole pane.
class DocumentOpener {
public:
    DocumentOpener(ShellContext context, NavigationHub &hub, ShellWindow &window, Clock clock);

    void AbrirDocumentoVBD(const QString &routeName, int16_t reportId, const QString &text);

private:
    ShellContext m_context;
    NavigationHub &m_hub;
    ShellWindow &m_window;
    Clock m_clock;
};

} // namespace shell
