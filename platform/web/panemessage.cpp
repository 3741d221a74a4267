/*
 * Turns one console line written by the bridge script into a PaneMessage. parsePaneMessage checks
 * the marker-and-token prefix, parses the rest as a JSON object and dispatches on its "k" field.
 * The helpers validate the navigation kind, the frame path and the form fields, and convert a
 * published value to vb::Variant. Any failed check yields nullopt, meaning the line is not a
 * report.
 */
#include "web/panemessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace web {

namespace {

// An unknown or missing "how" makes the caller reject the whole message.
std::optional<NavigationKind> navigationKind(const QString &how)
{
    if (how == u"link")
        return NavigationKind::Link;
    if (how == u"form")
        return NavigationKind::FormSubmit;
    if (how == u"open")
        return NavigationKind::WindowOpen;
    if (how == u"script")
        return NavigationKind::Script;
    return std::nullopt;
}

// Here nullopt means "path unknown", not a rejected message: the bridge sends null when a
// cross-origin frame hides the way. A negative or non-numeric entry also gives nullopt. For
// example, [1] becomes {1}, and [] becomes an empty path, meaning the top document.
std::optional<QList<int>> framePath(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<int> path;
    for (const QJsonValue &index : value.toArray()) {
        if (!index.isDouble() || index.toDouble() < 0)
            return std::nullopt;
        path.append(index.toInt());
    }
    return path;
}

// Unlike framePath, nullopt here rejects the message. A missing or null "fields" is an empty list,
// but each present entry must be exactly two strings, such as ["texto","iva"].
std::optional<QList<std::pair<QString, QString>>> formFields(const QJsonValue &value)
{
    QList<std::pair<QString, QString>> fields;
    if (value.isUndefined() || value.isNull())
        return fields;
    if (!value.isArray())
        return std::nullopt;
    for (const QJsonValue &field : value.toArray()) {
        const QJsonArray pair = field.toArray();
        if (pair.size() != 2 || !pair[0].isString() || !pair[1].isString())
            return std::nullopt;
        fields.append({pair[0].toString(), pair[1].toString()});
    }
    return fields;
}

// JSON numbers become Long when they are whole and fit, as a page's integer would in VB.
vb::Variant toVariant(const QJsonValue &value)
{
    // Arrays, objects and undefined values fall to the default case and give an empty Variant.
    switch (value.type()) {
    case QJsonValue::Bool:
        return vb::Variant(value.toBool());
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // A number becomes Long only if it is whole and within int32: 12 becomes Long 12, while
        // 2.5 and 3e9 stay Double.
        if (std::trunc(number) == number && number >= std::numeric_limits<int32_t>::min()
            && number <= std::numeric_limits<int32_t>::max())
            return vb::Variant(static_cast<int32_t>(number));
        return vb::Variant(number);
    }
    case QJsonValue::String:
        return vb::Variant(value.toString());
    case QJsonValue::Null:
        return vb::Variant::null();
    default:
        return {};
    }
}

} // namespace

std::optional<PaneMessage> parsePaneMessage(const QString &line, const QString &token)
{
    const QString prefix = QString::fromUtf16(kPaneMessageMarker) + token + u' ';
    // An empty token is refused, so a line carrying only the marker and a blank cannot pass as a
    // report.
    if (token.isEmpty() || !line.startsWith(prefix))
        return std::nullopt;
    // Only the text after the prefix is parsed; anything other than a JSON object is not a report.
    const QJsonDocument document = QJsonDocument::fromJson(line.mid(prefix.size()).toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject body = document.object();
    const QString kind = body.value(u"k").toString();

    PaneMessage message;
    // Only "url" is required to be a string. "abs", "target" and "from" become empty strings when
    // they are absent, and a bad "path" leaves framePath unknown without rejecting the message.
    if (kind == u"nav" || kind == u"new") {
        const auto how = navigationKind(body.value(u"how").toString());
        const auto fields = formFields(body.value(u"fields"));
        if (!how || !fields || !body.value(u"url").isString())
            return std::nullopt;
        message.kind = kind == u"nav" ? PaneMessage::Kind::Navigate : PaneMessage::Kind::NewWindow;
        message.navigation = *how;
        message.url = body.value(u"url").toString();
        message.absoluteUrl = body.value(u"abs").toString();
        message.frameName = body.value(u"target").toString();
        message.framePath = framePath(body.value(u"path"));
        message.formFields = *fields;
        message.sourceUrl = body.value(u"from").toString();
    } else if (kind == u"done") {
        message.kind = PaneMessage::Kind::Complete;
        message.url = body.value(u"url").toString();
        message.frameName = body.value(u"target").toString();
        message.framePath = framePath(body.value(u"path"));
    } else if (kind == u"resize") {
        message.kind = PaneMessage::Kind::Resize;
    } else if (kind == u"put") {
        // A put needs a string name; its value may be any JSON and is converted by toVariant.
        if (!body.value(u"name").isString())
            return std::nullopt;
        message.kind = PaneMessage::Kind::PutProperty;
        message.propertyName = body.value(u"name").toString();
        message.propertyValue = toVariant(body.value(u"value"));
    } else {
        return std::nullopt;
    }
    return message;
}

} // namespace web
