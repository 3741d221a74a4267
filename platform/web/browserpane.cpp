/*
 * Implements the browser pane: one QWebEngineView shows the pages. A bridge script, injected into
 * every frame at document creation, reports navigations and completions as console messages tagged
 * with a random per-pane token. PanePage picks those messages out and passes them to receive() on
 * the next event-loop turn. Navigation requests then go through beforeNavigate and perform().
 * perform() either loads the top page, runs a script that steers one frame, or hosts a native
 * widget from the document provider. A hosted widget either fills the pane through the stacked
 * layout or lies over a frame's box, which script measures and which is measured again after
 * resizes and completions. The document maps, m_locations and m_pendingFrames are the state these
 * paths share; they are reset when the top page is replaced.
 */
#include "web/browserpane.h"

#include "web/editmenu.h"
#include "web/panemessage.h"
#include "web/panescript.h"
#include "web/schemeregistry.h"

#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QRandomGenerator>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <algorithm>

namespace web {

// Hands the bridge's console reports to the pane and keeps internal schemes from loading.
class PanePage : public QWebEnginePage {
public:
    // Keeps a raw pointer to the pane. The page is a child of the view, which the pane's
    // destructor deletes first, so the pane outlives the page.
    PanePage(BrowserPane *pane, QWebEngineProfile *profile, QObject *parent)
        : QWebEnginePage(profile, parent), m_pane(pane)
    {
    }

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int lineNumber, const QString &sourceId) override
    {
        // Only messages that carry this pane's token count as bridge reports. Everything else,
        // such as a page script's own console output, gets the default handling.
        std::optional<PaneMessage> report = parsePaneMessage(message, m_pane->m_token);
        if (!report) {
            QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceId);
            return;
        }
        // The host's handlers may run script in the page; WebEngine deadlocks when that is
        // waited for inside this callback, so the report is handled on the next turn.
        QTimer::singleShot(0, m_pane,
                           [pane = m_pane, report = std::move(*report)] { pane->receive(report); });
    }

    // The bridge reports internal addresses before the browser sees them; one that still gets
    // here cannot be loaded. It may come from a frame still on its first, empty document, which
    // no script hears leave: the pane looks for that frame and reports it instead.
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        // Any scheme that is not internal passes through unchanged.
        if (!isInternalScheme(url.scheme()))
            return true;
        if (isMainFrame)
            qWarning() << "web: internal address not reported by its page:" << url.toString();
        else
            QTimer::singleShot(0, m_pane, [pane = m_pane, url] { pane->reportEmptyFrame(url); });
        // Internal addresses are never loaded, whichever frame asked for them.
        return false;
    }

private:
    BrowserPane *m_pane;
};

namespace {

// Sixteen bytes from the system generator, written as 32 lowercase hex digits, tag the bridge's
// reports for this pane.
QString newToken()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

// A known frame path decides: an empty path means the top document. Without a path, an empty frame
// name means the top. Path [0], for example, is a sub-frame even when it has no name.
bool isTop(const std::optional<QList<int>> &framePath, const QString &frameName)
{
    return framePath ? framePath->isEmpty() : frameName.isEmpty();
}

// Copies the page's request with cancel cleared. The host may then change url or targetFrame, or
// cancel.
NavigationRequest requestFor(const PaneMessage &message)
{
    return {message.url,        message.frameName, message.navigation,
            message.formFields, message.sourceUrl, false};
}

} // namespace

void BrowserPane::registerInternalSchemes(const QStringList &schemes)
{
    registerSchemes(schemes);
}

// The token is fixed for the pane's life and is built into the bridge script below, so page and
// pane agree on it.
BrowserPane::BrowserPane(QWidget *parent) : QWidget(parent), m_token(newToken())
{
    QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
    installSchemeHandlers(profile);

    m_webArea = new QWidget(this);
    auto *webLayout = new QVBoxLayout(m_webArea);
    webLayout->setContentsMargins(0, 0, 0, 0);
    m_view = new QWebEngineView(m_webArea);
    // The page is parented to the view, so it goes when the view is deleted.
    m_page = new PanePage(this, profile, m_view);
    m_view->setPage(m_page);
    webLayout->addWidget(m_view);
    // The browser's own menu (back, reload, save, view source) is not the system's.
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, &BrowserPane::showEditMenu);
    // m_topLoading backs isBusy(). loadFinished clears it whether or not the load succeeded, since
    // its result flag is ignored.
    connect(m_view, &QWebEngineView::loadStarted, this, [this] { m_topLoading = true; });
    connect(m_view, &QWebEngineView::loadFinished, this, [this] { m_topLoading = false; });

    QWebEngineScript bridge;
    bridge.setName(QStringLiteral("browser-pane-bridge"));
    // Injected at document creation and into sub-frames, so every frame has the bridge before its
    // own scripts run.
    bridge.setInjectionPoint(QWebEngineScript::DocumentCreation);
    bridge.setWorldId(QWebEngineScript::MainWorld);
    bridge.setRunsOnSubFrames(true);
    bridge.setSourceCode(bridgeScript(m_token, internalSchemes()));
    m_page->scripts().insert(bridge);

    // m_webArea is added first, so it stays the current widget unless a document fills the pane.
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_webArea);
}

BrowserPane::~BrowserPane()
{
    // The page answers pending script callbacks with nothing as it goes; they must find the
    // pane's members still alive.
    delete m_view;
}

void BrowserPane::showEditMenu(const QPoint &position)
{
    // Null when the view has no menu request to answer.
    const QWebEngineContextMenuRequest *request = m_view->lastContextMenuRequest();
    if (!request)
        return;
    // The entries depend on editability, the allowed edit actions and whether text is selected. An
    // empty list means no menu at all.
    const std::vector<EditMenuEntry> entries = editMenuEntries(
        request->isContentEditable(), request->editFlags(), !request->selectedText().isEmpty());
    if (entries.empty())
        return;
    QMenu menu(m_view);
    for (const EditMenuEntry &entry : entries) {
        if (entry.beginGroup)
            menu.addSeparator();
        QAction *item = menu.addAction(entry.caption);
        item->setEnabled(entry.enabled);
        // The page and the action are captured by value, because entry is local to this loop.
        connect(item, &QAction::triggered, m_page,
                [page = m_page, action = entry.action] { page->triggerAction(action); });
    }
    // exec() runs a nested event loop until the menu closes; the menu is destroyed on return.
    menu.exec(m_view->mapToGlobal(position));
}

void BrowserPane::navigate(const QString &address, const QString &targetFrame, bool noHistory)
{
    // A host navigation has no form fields and no source. beforeNavigate may rewrite url and
    // targetFrame before they are used.
    NavigationRequest request{address, targetFrame, NavigationKind::Host, {}, {}, false};
    emit beforeNavigate(request);
    if (request.cancel)
        return;
    // The possibly rewritten address is resolved against the view's current URL. No frame path is
    // known, so the frame is found by name.
    perform(request.url, toUrl(request.url, m_view->url()), Target{request.targetFrame, {}},
            noHistory);
}

void BrowserPane::setDocumentProvider(DocumentProvider provider)
{
    m_provider = std::move(provider);
}

QWidget *BrowserPane::document(const QString &frameName) const
{
    // An empty name gives the whole pane's document. Unknown names, and widgets already deleted
    // (through QPointer), give null.
    return frameName.isEmpty() ? m_paneDocument.data() : m_frameDocuments.value(frameName).data();
}

bool BrowserPane::hasFrames() const
{
    // True for any completed entry with a non-empty key, since the top document's key is "".
    return std::any_of(m_locations.keyBegin(), m_locations.keyEnd(),
                       [](const QString &frameName) { return !frameName.isEmpty(); });
}

void BrowserPane::putProperty(const QString &name, const vb::Variant &value)
{
    // Overwrites any earlier value of the same name.
    m_properties.insert(name, value);
}

vb::Variant BrowserPane::getProperty(const QString &name) const
{
    return m_properties.value(name);
}

void BrowserPane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Frame boxes move with the view, so documents over frames are measured again, at most once
    // per turn.
    layOutFrameDocuments();
}

void BrowserPane::receive(const PaneMessage &message)
{
    switch (message.kind) {
    case PaneMessage::Kind::Navigate:
        handleNavigate(message);
        break;
    case PaneMessage::Kind::NewWindow:
        handleNewWindow(message);
        break;
    case PaneMessage::Kind::Complete:
        // After a noHistory load, the top's completion clears the history once, so going back
        // cannot reach the earlier pages.
        if (m_clearHistoryOnLoad && isTop(message.framePath, message.frameName)) {
            m_view->history()->clear();
            m_clearHistoryOnLoad = false;
        }
        // A new document may have dropped frames that documents were shown in.
        layOutFrameDocuments();
        // Ends the pending state of the named frame; for the top, whose name is empty, this
        // normally removes nothing.
        m_pendingFrames.remove(message.frameName);
        // Unnamed sub-frames (empty name, non-empty path) are not recorded, since their key would
        // be the top's "".
        if (!message.frameName.isEmpty() || isTop(message.framePath, message.frameName))
            m_locations.insert(message.frameName, message.url);
        emit documentComplete(message.frameName, message.url);
        break;
    case PaneMessage::Kind::Resize:
        layOutFrameDocuments();
        break;
    case PaneMessage::Kind::PutProperty:
        putProperty(message.propertyName, message.propertyValue);
        break;
    }
}

void BrowserPane::handleNavigate(const PaneMessage &message)
{
    NavigationRequest request = requestFor(message);
    emit beforeNavigate(request);
    if (request.cancel)
        return;
    const QUrl pageUrl(message.absoluteUrl);
    const QUrl url = request.url == message.url ? pageUrl : toUrl(request.url, pageUrl);
    // The frame path is exact (unnamed and cross-origin frames too) while the host keeps the
    // target the page chose.
    Target target{request.targetFrame, {}};
    // If the target is still the frame that reported, its exact path is kept; a renamed target is
    // found by name.
    if (request.targetFrame == message.frameName)
        target.framePath = message.framePath;
    perform(request.url, url, target, false);
}

void BrowserPane::reportEmptyFrame(const QUrl &url)
{
    m_page->runJavaScript(
        emptyFramesScript(), QWebEngineScript::MainWorld, [this, url](const QVariant &result) {
            // The script answers with one entry per empty frame: [name, index path, source
            // address].
            const QVariantList frames = result.toList();
            // With several empty frames nothing tells which one was sent away.
            if (frames.size() != 1) {
                qWarning() << "web: internal address not reported by its page:" << url.toString();
                return;
            }
            const QVariantList frame = frames.first().toList();
            // Reported as a script navigation from that frame, just as its bridge would have
            // reported it.
            PaneMessage message;
            message.kind = PaneMessage::Kind::Navigate;
            message.navigation = NavigationKind::Script;
            message.url = url.toString();
            message.absoluteUrl = message.url;
            message.frameName = frame.value(0).toString();
            QList<int> path;
            for (const QVariant &index : frame.value(1).toList())
                path << index.toInt();
            message.framePath = path;
            message.sourceUrl = frame.value(2).toString();
            // As with the bridge's reports, the host's handlers run on the next turn.
            QTimer::singleShot(0, this, [this, message] { handleNavigate(message); });
        });
}

void BrowserPane::handleNewWindow(const PaneMessage &message)
{
    NavigationRequest request = requestFor(message);
    emit newWindow(request);
    if (request.cancel)
        return;
    // Only http and https addresses open in the desktop's browser. Other schemes, file included,
    // are dropped even when not cancelled.
    const QUrl url(message.absoluteUrl);
    if (url.scheme() == u"http" || url.scheme() == u"https")
        QDesktopServices::openUrl(url);
}

void BrowserPane::perform(const QString &address, const QUrl &url, const Target &target,
                          bool noHistory)
{
    // Decided by the frame path when one is known, otherwise by the name.
    const bool top = isTop(target.framePath, target.frameName);
    if (!top && m_paneDocument) {
        // The document took the place of the whole page, frames included.
        qWarning() << "web: no frame named" << target.frameName
                   << "while a document fills the pane";
        return;
    }
    if (m_provider) {
        // The provider gets the host's address text, not the resolved URL. A widget it returns
        // takes the place of any load.
        if (QWidget *document = m_provider(address)) {
            host(document, address, top ? QString() : target.frameName);
            return;
        }
    }
    // Invalid URLs and internal schemes never reach the view.
    if (!url.isValid() || isInternalScheme(url.scheme())) {
        qWarning() << "web: nothing to load for" << address;
        return;
    }
    if (top) {
        // A new top page removes every hosted document and forgets pending frames and locations.
        // noHistory takes effect at the top's Complete report.
        removeAllDocuments();
        m_pendingFrames.clear();
        m_locations.clear();
        m_clearHistoryOnLoad = noHistory;
        // Set now rather than at loadStarted, so isBusy() is true as soon as navigate() returns.
        m_topLoading = true;
        m_view->load(url);
        return;
    }
    // Any document over that frame is removed so the page shows; the frame stays pending until its
    // Complete report.
    removeDocument(target.frameName);
    m_pendingFrames.insert(target.frameName);
    m_page->runJavaScript(navigateFrameScript(target.framePath, target.frameName,
                                              url.toString(QUrl::FullyEncoded), noHistory),
                          QWebEngineScript::MainWorld,
                          [this, name = target.frameName](const QVariant &found) {
                              // Only an explicit false from the script means no such frame exists;
                              // that frame then stops being pending.
                              if (found.isValid() && !found.toBool()) {
                                  qWarning() << "web: no frame named" << name;
                                  m_pendingFrames.remove(name);
                              }
                          });
}

void BrowserPane::host(QWidget *document, const QString &address, const QString &frameName)
{
    // Filling the whole pane replaces all documents and locations; the web view stays behind it in
    // the stack.
    if (frameName.isEmpty()) {
        removeAllDocuments();
        m_locations = {{QString(), address}};
        m_paneDocument = document;
        m_stack->addWidget(document);
        m_stack->setCurrentWidget(document);
        // Reported after navigate() returns, as a page's load would be.
        QTimer::singleShot(0, this, [this, address, shown = QPointer<QWidget>(document)] {
            if (shown && shown == m_paneDocument)
                emit documentComplete(QString(), address);
        });
        return;
    }
    removeDocument(frameName);
    // Kept hidden until it is measured. It is parented to m_webArea, whose coordinates the box is
    // mapped into.
    document->hide();
    document->setParent(m_webArea);
    m_frameDocuments.insert(frameName, document);
    // Pending until placeFrameDocument shows it, or finds no frame.
    m_pendingFrames.insert(frameName);
    placeFrameDocument(frameName, address);
}

void BrowserPane::placeFrameDocument(const QString &frameName,
                                     const std::optional<QString> &announce)
{
    // Captured as a QPointer so the callback can tell whether the document is gone.
    const QPointer<QWidget> document = m_frameDocuments.value(frameName);
    m_page->runJavaScript(
        frameRectScript(frameName), QWebEngineScript::MainWorld,
        [this, frameName, document, announce](const QVariant &result) {
            // The last check drops a late answer for a document that another document of the same
            // frame name has since replaced.
            if (!result.isValid() || !document || m_frameDocuments.value(frameName) != document)
                return; // no answer: the page is going away
            const QVariantList box = result.toList();
            if (announce)
                m_pendingFrames.remove(frameName);
            // Anything other than four numbers [x, y, width, height] means the frame is gone, so
            // the document is removed.
            if (box.size() != 4) {
                if (announce)
                    qWarning() << "web: no frame named" << frameName << "to show" << *announce;
                removeDocument(frameName);
                return;
            }
            // The box is scaled by the zoom factor and offset by the view's position: (10, 20,
            // 300, 150) at zoom 1.5 becomes (15, 30, 450, 225). toAlignedRect rounds outward.
            const double zoom = m_view->zoomFactor();
            const QRectF area(box[0].toDouble() * zoom, box[1].toDouble() * zoom,
                              box[2].toDouble() * zoom, box[3].toDouble() * zoom);
            document->setGeometry(area.toAlignedRect().translated(m_view->pos()));
            document->show();
            // Raised above the view, which shares the same parent.
            document->raise();
            if (announce) {
                m_locations.insert(frameName, *announce);
                emit documentComplete(frameName, *announce);
            }
        });
}

void BrowserPane::layOutFrameDocuments()
{
    // Calls in the same turn are merged into one measurement on the next turn. Nothing is
    // scheduled while no frame documents exist.
    if (m_frameDocuments.isEmpty() || m_layoutPending)
        return;
    m_layoutPending = true;
    QTimer::singleShot(0, this, [this] {
        m_layoutPending = false;
        for (const QString &frameName : m_frameDocuments.keys())
            placeFrameDocument(frameName, std::nullopt);
    });
}

void BrowserPane::removeDocument(const QString &frameName)
{
    QPointer<QWidget> document;
    if (frameName.isEmpty()) {
        // The member is cleared before the widget goes, so document() reports null at once.
        document = std::exchange(m_paneDocument, nullptr);
        if (document)
            m_stack->removeWidget(document);
        m_stack->setCurrentWidget(m_webArea);
    } else {
        document = m_frameDocuments.take(frameName);
    }
    if (document) {
        document->hide();
        // Deleted on a later turn of the event loop; QPointers to it become null then.
        document->deleteLater();
    }
}

void BrowserPane::removeAllDocuments()
{
    removeDocument(QString());
    // keys() returns a copy, so the map can shrink inside the loop.
    for (const QString &frameName : m_frameDocuments.keys())
        removeDocument(frameName);
}

QUrl BrowserPane::toUrl(const QString &address, const QUrl &base) const
{
    const QString text = address.trimmed();
    if (QDir::isAbsolutePath(text))
        return QUrl::fromLocalFile(text);
    const QUrl url(text, QUrl::TolerantMode);
    return url.isRelative() && base.isValid() ? base.resolved(url) : url;
}

} // namespace web
