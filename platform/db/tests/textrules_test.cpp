/*
 * Checks db::likeMatch against SQL Server's LIKE rules: case folding beyond ASCII, bracket classes
 * and their negation, a lone '[', an optional escape character, and empty text. It also checks a
 * 2000-character text against a pattern with many '%', which must be answered without trying every
 * split.
 */
#include "db/textrules.h"

#include <gtest/gtest.h>

namespace {

TEST(TextRules, LikeMatchesAsSqlServerDoes)
{
    const QString longRun(2000, u'a');
    const struct {
        QString text;
        const char *pattern;
        char escape;
        bool matches;
    } cases[] = {
        {QStringLiteral("abc"), "a%c", 0, true},
        {QStringLiteral("abc"), "a%b", 0, false},
        {QStringLiteral("ABC"), "a_c", 0, true},
        {QStringLiteral("Ñandú"), "ñ%Ú", 0, true},
        {QStringLiteral("b"), "[a-c]", 0, true},
        {QStringLiteral("d"), "[^a-c]", 0, true},
        {QStringLiteral("b"), "[^a-c]", 0, false},
        {QStringLiteral("[x"), "[x", 0, true}, // a '[' without ']' is itself
        {QStringLiteral("50%"), "50!%", '!', true},
        {QStringLiteral("500"), "50!%", '!', false},
        {QStringLiteral("mississippi"), "%iss%ipp%", 0, true},
        {QStringLiteral("aXbXc"), "%x%x%", 0, true},
        {QStringLiteral("ab"), "a%b%c", 0, false},
        {QStringLiteral("abc"), "abc%%", 0, true},
        {QString(), "%", 0, true},
        {QString(), "_", 0, false},
        // Many '%' over a long text: answered without trying every split.
        {longRun, "%a%a%a%a%a%b", 0, false},
        {longRun + u'b', "%a%a%a%a%a%b", 0, true},
    };
    for (const auto &c : cases) {
        const QString pattern = QString::fromUtf8(c.pattern);
        // A zero escape in the table means none and is passed as a null QChar. The message shows
        // only the first 20 characters, as the long cases run to 2000.
        EXPECT_EQ(db::likeMatch(c.text, pattern, c.escape ? QChar(c.escape) : QChar()), c.matches)
            << qPrintable(c.text.left(20)) << " LIKE " << c.pattern;
    }
}

} // namespace
