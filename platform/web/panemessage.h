#pragma once

#include "web/navigationrequest.h"

#include "vb/variant.h"

#include <QList>
#include <QString>

#include <optional>

namespace web {

// What the script injected in every frame reports through the console. Each report is one
// line: the marker, the pane's secret token, a blank and a JSON object.
struct PaneMessage {
    enum class Kind {
        Navigate,    // a link, form, window.open or script location to be decided by the host
        NewWindow,   // the same, aimed at a window that does not exist in the pane
        Complete,    // a frame (or the top document) finished loading
        Resize,      // a frame changed size: hosted documents follow their frame
        PutProperty, // a page published a property in the pane's mailbox
    };
    Kind kind = Kind::Complete;

    NavigationKind navigation = NavigationKind::Link;
    QString url;         // raw text (Navigate, NewWindow) or the loaded address (Complete)
    QString absoluteUrl; // the raw text resolved against the page's base address
    QString frameName;   // the target frame's name; for NewWindow the target the page asked for
    // Frame indexes from the top document down to the target frame (empty: the top itself).
    // Unknown when a cross-origin frame hides the way.
    std::optional<QList<int>> framePath;
    QList<std::pair<QString, QString>> formFields;
    QString sourceUrl; // the document that asked (Navigate, NewWindow)

    QString propertyName;
    vb::Variant propertyValue;
};

// The prefix of every report line; the token follows it.
inline constexpr char16_t kPaneMessageMarker[] = u"\x1e"
                                                 u"pane:";

// Reads one console line. Lines without the marker and this token, or with a malformed body,
// are not reports (a page cannot forge one without the token).
std::optional<PaneMessage> parsePaneMessage(const QString &line, const QString &token);

} // namespace web
