#pragma once

#include "web/navigationrequest.h"

#include "vb/variant.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedLayout;
class QWebEngineView;

namespace web {

struct PaneMessage;
class PanePage;

// The browser pane of the main window: generated HTML pages, their frames, and native widgets
// ("documents") shown where a frame or the whole pane was.
//
// One web view shows the pages with their real frames, so framesets, targets, <base target> and
// pages scripting each other behave as in any browser. A script injected into every frame
// reports each link click, GET form submission (and POST to an internal scheme), window.open,
// script-set location and refresh tag before anything happens; the host decides through
// beforeNavigate, and the pane performs what it lets through. A frame still on its first, empty
// document cannot report being sent away by script: the pane finds it and reports it, with the
// frame set that holds it as the source. A document in place of a frame is
// laid over that frame's box and follows it.
//
// The pane keeps no history of its own beyond what each frame's browser history holds; the
// host keeps the navigation history.
class BrowserPane : public QWidget {
    Q_OBJECT
public:
    // Declares the internal schemes ("vymnav", "vymcod:", ...; case and the colon do not
    // matter). Must run before the QApplication is created; the first call counts.
    static void registerInternalSchemes(const QStringList &schemes);

    explicit BrowserPane(QWidget *parent = nullptr);
    ~BrowserPane() override;

    // Asks beforeNavigate (kind Host) and, unless cancelled, loads `address` (a URL or a local
    // file path) into the frame named `targetFrame`, or into the whole pane when it is empty.
    // With `noHistory` the frame's browser history gets no entry. An address the document
    // provider claims becomes a hosted document instead. While a document fills the whole
    // pane there are no frames to load into.
    void navigate(const QString &address, const QString &targetFrame = {}, bool noHistory = true);

    // Decides which addresses are native documents: returns a new widget for them (the pane
    // takes ownership and deletes it when its place is navigated elsewhere), null otherwise.
    using DocumentProvider = std::function<QWidget *(const QString &address)>;
    void setDocumentProvider(DocumentProvider provider);
    // The document hosted in place of the named frame (empty name: of the whole pane), or null.
    QWidget *document(const QString &frameName = {}) const;

    // The mailbox between the host and what the pane shows: hosted documents and the host
    // write and read it directly, pages publish with browserPane.putProperty(name, value).
    // An unknown name reads as Empty. Names are compared exactly.
    void putProperty(const QString &name, const vb::Variant &value);
    vb::Variant getProperty(const QString &name) const;

    // The address last completed in the named frame (empty name: the whole pane), hosted
    // documents included; empty for a frame the pane has not seen complete.
    QString location(const QString &frameName = {}) const { return m_locations.value(frameName); }
    // Whether the page shown has completed frames of its own (a frameset, iframes).
    bool hasFrames() const;

    // While a load the pane started (of the top document, of a frame, of a document in place
    // of a frame) has not completed. A page that fails to load completes with an error page.
    bool isBusy() const { return m_topLoading || !m_pendingFrames.isEmpty(); }

    // The web view, for what the pane does not wrap (zoom, printing, scripts of the host).
    QWebEngineView *view() const { return m_view; }

signals:
    // Before every navigation, from any frame or from navigate(). Connect directly: the host
    // sets `cancel`, or rewrites `url`, before the signal returns.
    void beforeNavigate(web::NavigationRequest &request);
    // A page (its top document or one of its frames, named by `frameName`) or a hosted
    // document finished loading.
    void documentComplete(const QString &frameName, const QString &url);
    // A link, form or window.open aimed at a window the pane does not have (an unknown target
    // name, "_blank"). `targetFrame` holds the name asked for. Unless cancelled, web
    // addresses open in the desktop's browser; nothing else opens.
    void newWindow(web::NavigationRequest &request);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class PanePage;
    struct Target {
        QString frameName;
        std::optional<QList<int>> framePath; // known for requests that came from a page
    };

    void showEditMenu(const QPoint &position);
    void receive(const PaneMessage &message);
    void handleNavigate(const PaneMessage &message);
    void handleNewWindow(const PaneMessage &message);
    // An internal address a sub-frame was sent to without its bridge reporting it.
    void reportEmptyFrame(const QUrl &url);
    void perform(const QString &address, const QUrl &url, const Target &target, bool noHistory);
    void host(QWidget *document, const QString &address, const QString &frameName);
    // Lays the document over its frame; `announce` (its address) reports it complete once shown.
    void placeFrameDocument(const QString &frameName, const std::optional<QString> &announce);
    void layOutFrameDocuments();
    void removeDocument(const QString &frameName);
    void removeAllDocuments();
    QUrl toUrl(const QString &address, const QUrl &base) const;

    QString m_token;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_webArea = nullptr;
    QWebEngineView *m_view = nullptr;
    PanePage *m_page = nullptr;
    DocumentProvider m_provider;
    QPointer<QWidget> m_paneDocument;
    QHash<QString, QPointer<QWidget>> m_frameDocuments;
    QHash<QString, vb::Variant> m_properties;
    QHash<QString, QString> m_locations; // by frame name; "" is the top document
    QSet<QString> m_pendingFrames;
    bool m_topLoading = false;
    bool m_layoutPending = false;
    bool m_clearHistoryOnLoad = false;
};

} // namespace web
