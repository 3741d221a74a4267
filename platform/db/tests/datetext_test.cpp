#include "db/datetext.h"

#include <gtest/gtest.h>

namespace {

TEST(DateText, ReadsTheStoredFormsAndWritesTheShortestOne)
{
    const struct {
        const char *text;
        const char *stored; // nullptr when the text is not a date
    } cases[] = {
        {"2026-12-14", "2026-12-14"},
        {"20261214", "2026-12-14"},
        {"2026-12-14T10:30", "2026-12-14 10:30:00"},
        {"2026-12-14 10:30:05.25", "2026-12-14 10:30:05.250"},
        {"1899-12-29 06:00:00", "1899-12-29 06:00:00"},
        {"2026-02-30", nullptr},
        {"2026-12-14 24:00:00", nullptr},
        {"14/12/2026", nullptr},
        {"2026-12-1\xc2\xb2", nullptr}, // a superscript digit, in UTF-8
    };
    for (const auto &c : cases) {
        const auto date = db::parseDateText(QString::fromLatin1(c.text));
        ASSERT_EQ(date.has_value(), c.stored != nullptr) << c.text;
        const auto fromEngine = db::parseDateUtf8(QByteArrayView(c.text));
        ASSERT_EQ(fromEngine.has_value(), date.has_value()) << c.text;
        if (date) {
            EXPECT_EQ(db::dateText(*date).toStdString(), c.stored) << c.text;
            EXPECT_EQ(fromEngine->serial, date->serial) << c.text;
        }
    }
}

// A time a hair before midnight rounds to the next day, before 1900 too (negative serials, where
// the fraction still counts forward from the day's start).
TEST(DateText, ATimeRoundedToMidnightMovesToTheNextDay)
{
    EXPECT_EQ(db::dateText(vb::Date{46370.9999999999}), QStringLiteral("2026-12-15"));
    EXPECT_EQ(db::dateText(vb::Date{-1.9999999999}), QStringLiteral("1899-12-30"));
}

} // namespace
