/*
 * Checks parsePaneMessage, which takes one console line and the pane's token and returns a message
 * only for a line that carries the marker, that exact token, one space and a well-formed report.
 * line() builds such lines with any token. The tests cover navigation reports keeping their text,
 * fields and frame path, reports without a path, new windows, published property values turned
 * into Variants, and the lines that must be refused.
 */
#include "web/panemessage.h"

#include <gtest/gtest.h>

namespace {

using web::NavigationKind;
using web::PaneMessage;
using web::parsePaneMessage;

const QString kToken = QStringLiteral("5f0c9e");

QString line(const QString &json, const QString &token = kToken)
{
    // Marker, token, a single space, then the JSON body.
    return QString::fromUtf16(web::kPaneMessageMarker) + token + u' ' + json;
}

TEST(PaneMessage, NavigationKeepsRawTextFieldsAndFramePath)
{
    const auto message = parsePaneMessage(
        line(uR"({"k":"nav","how":"form","url":"vymmnu:12_100_50?q=a+b%26c",)"
             uR"("abs":"vymmnu:12_100_50?q=a+b%26c","target":"centro","path":[1],)"
             uR"("fields":[["q","a b&c"],["n","ñ"]],"from":"file:///p/menu.htm"})"_qs),
        kToken);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->kind, PaneMessage::Kind::Navigate);
    EXPECT_EQ(message->navigation, NavigationKind::FormSubmit);
    // The url text is kept as the page gave it, percent escapes and + included.
    EXPECT_EQ(message->url, u"vymmnu:12_100_50?q=a+b%26c");
    EXPECT_EQ(message->frameName, u"centro");
    ASSERT_TRUE(message->framePath);
    // The index path locates the target frame in the top document: [1] is its second frame.
    EXPECT_EQ(*message->framePath, QList<int>{1});
    const QList<std::pair<QString, QString>> fields{{u"q"_qs, u"a b&c"_qs}, {u"n"_qs, u"ñ"_qs}};
    EXPECT_EQ(message->formFields, fields);
    EXPECT_EQ(message->sourceUrl, u"file:///p/menu.htm");
}

TEST(PaneMessage, TargetsBehindCrossOriginFramesAndNewWindowsHaveNoPath)
{
    const auto hidden = parsePaneMessage(
        line(uR"({"k":"nav","how":"script","url":"vymgo:-1","target":"","path":null})"_qs), kToken);
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->navigation, NavigationKind::Script);
    // A null path leaves the optional empty, so the target can be found only by its name.
    EXPECT_FALSE(hidden->framePath);

    const auto window = parsePaneMessage(
        line(uR"({"k":"new","how":"open","url":"http://x/","target":"nuevo","path":null})"_qs),
        kToken);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->kind, PaneMessage::Kind::NewWindow);
    EXPECT_EQ(window->frameName, u"nuevo");
}

TEST(PaneMessage, PublishedPropertiesBecomeVariants)
{
    struct Row {
        const char16_t *value;
        vb::Variant expected;
    };
    // JSON numbers become int32 when they are whole and fit, as 12 does; 5000000000 does not fit
    // and becomes a double, as 2.5 does.
    const Row rows[] = {
        {u"\"Ayuda:=0\"", vb::Variant(u"Ayuda:=0"_qs)},
        {u"12", vb::Variant(int32_t(12))},
        {u"2.5", vb::Variant(2.5)},
        {u"5000000000", vb::Variant(5000000000.0)},
        {u"true", vb::Variant(true)},
        {u"null", vb::Variant::null()},
    };
    for (const Row &row : rows) {
        const auto message = parsePaneMessage(line(uR"({"k":"put","name":"ptyMenu","value":)"_qs
                                                   + QString::fromUtf16(row.value) + u'}'),
                                              kToken);
        ASSERT_TRUE(message) << QString::fromUtf16(row.value).toStdString();
        EXPECT_EQ(message->propertyName, u"ptyMenu");
        EXPECT_TRUE(message->propertyValue.sameAs(row.expected))
            << QString::fromUtf16(row.value).toStdString();
    }
    // A put without a value gives an empty Variant, not the null that a JSON null gives.
    const auto unset = parsePaneMessage(line(uR"({"k":"put","name":"x"})"_qs), kToken);
    ASSERT_TRUE(unset);
    EXPECT_TRUE(unset->propertyValue.isEmpty());
}

TEST(PaneMessage, LinesThatAreNotReportsAreRefused)
{
    const QString body = uR"({"k":"nav","how":"link","url":"vymapp:/bin/sh","target":""})"_qs;
    // The last row has a field pair with one element.
    const QString rows[] = {
        line(body, u"000000"_qs),                // a page guessing at the token
        line(body, QString()),                   // no token at all
        body,                                    // an ordinary console line
        line(u"{\"k\":\"nav\""_qs),              // cut short
        line(uR"({"k":"jump","url":"x"})"_qs),   // unknown kind
        line(uR"({"k":"nav","how":"link"})"_qs), // no address
        line(uR"({"k":"nav","how":"form","url":"x","fields":[["q"]]})"_qs),
    };
    for (const QString &row : rows)
        EXPECT_FALSE(parsePaneMessage(row, kToken)) << row.toStdString();
    // An empty expected token still refuses a line whose token is empty.
    EXPECT_FALSE(parsePaneMessage(line(body, QString()), QString()));
}

} // namespace
