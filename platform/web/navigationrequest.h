#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace web {

// How a page (or the host) asked to leave the current document.
enum class NavigationKind {
    Link,       // a click on <a href> or <area href>
    FormSubmit, // a form sent by GET: the fields are in the address, as the browser writes them
    WindowOpen, // window.open from a page script
    Script,     // a page script setting a frame's location
    Host,       // BrowserPane::navigate, called by the program
};

// One navigation about to happen, handed to the host before anything is loaded.
// The host may cancel it, or rewrite `url` and let it go on: the pane then loads the new address.
struct NavigationRequest {
    // The address as the page wrote it: the raw href attribute, the form's action with its
    // fields appended, the argument of window.open. Script-set locations only exist parsed.
    QString url;
    // The name of the frame the navigation targets; empty for the whole pane.
    QString targetFrame;
    NavigationKind kind = NavigationKind::Link;
    // The name/value pairs of a form submission, in the order the browser sends them.
    QList<std::pair<QString, QString>> formFields;
    // The address of the document that asked (for a script-set location, of the document
    // being replaced; empty for the host's own requests), so that the host can refuse internal
    // addresses coming from pages it did not generate.
    QString sourceUrl;
    bool cancel = false;
};

} // namespace web
