#include "db/datetext.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cstdio>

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

// The forms the database writes and the "yyyymmdd" literal are read by position, every other
// form by the general reader: both give the same serial for every day of eight centuries (a time of
// day that moves with the day), for the calendar's edges, and refuse the same texts.
TEST(DateText, StoredFormsReadAsTheGeneralReaderReadsThem)
{
    char stored[32], other[32];
    int checked = 0;
    for (QDate d(1600, 1, 1); d.year() <= 2400; d = d.addDays(1), ++checked) {
        const int seconds = int(d.toJulianDay() * 7919 % 86400);
        std::snprintf(stored, sizeof stored, "%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year(),
                      d.month(), d.day(), seconds / 3600, seconds / 60 % 60, seconds % 60,
                      int(d.toJulianDay() % 1000));
        std::snprintf(other, sizeof other, "%sT%s", QByteArray(stored, 10).constData(),
                      stored + 11);
        for (const int length : {10, 19, 23}) {
            const auto fast = db::parseDateUtf8(QByteArrayView(stored, length));
            // A leading blank leaves the literal form to the general reader.
            const QByteArray general
                = length == 10 ? ' ' + QByteArray(stored, 10) : QByteArray(other, length);
            const auto slow = db::parseDateText(QString::fromLatin1(general));
            ASSERT_TRUE(fast && slow) << stored;
            ASSERT_EQ(fast->serial, slow->serial) << QByteArray(stored, length).constData();
            ASSERT_EQ(db::parseDateText(QString::fromLatin1(stored, length))->serial, fast->serial);
            if (length == 10) {
                const QByteArray literal = QByteArray(stored, 10).remove(7, 1).remove(4, 1);
                ASSERT_EQ(db::parseDateUtf8(literal)->serial, fast->serial) << literal.constData();
            }
        }
    }
    EXPECT_GT(checked, 290000);

    const struct {
        const char *text;
        db::DateParts parts; // year 0 when the text is no date
    } cases[] = {
        {"0001-01-01", {1, 1, 1}},
        {"9999-12-31 23:59:59.999", {9999, 12, 31, 23, 59, 59, 999}},
        {"1899-12-29 06:00:00", {1899, 12, 29, 6}},
        {"1899-12-30", {1899, 12, 30}},
        {"2024-02-29", {2024, 2, 29}},
        {"2000-02-29 00:00:00.000", {2000, 2, 29}},
        {"2026-02-29", {0}},
        {"1900-02-29", {0}},
        {"0000-01-01", {0}},
        {"2026-00-10", {0}},
        {"2026-13-01", {0}},
        {"2026-12-32", {0}},
        {"2026-12-00", {0}},
        {"2026-12-14 24:00:00", {0}},
        {"2026-12-14 23:60:00", {0}},
        {"2026-12-14 23:59:60", {0}},
        {"2026-12-14 10:30:05.2a5", {0}},
        {"2026-12-14x10:30:05", {0}},
        {"2026/12/14", {0}},
        {"20240229", {2024, 2, 29}},
        {"20260229", {0}},
        {"2026121", {0}},
        {"2026-1214", {0}},
        {"-026-12-14", {0}},
    };
    for (const auto &c : cases) {
        const auto date = db::parseDateUtf8(QByteArrayView(c.text));
        ASSERT_EQ(date.has_value(), c.parts.year != 0) << c.text;
        EXPECT_EQ(db::parseDateText(QString::fromLatin1(c.text)).has_value(), date.has_value());
        if (date) {
            EXPECT_EQ(date->serial, db::fromParts(c.parts).serial) << c.text;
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
