/*
 * Checks the regional settings: storing them in application settings and reading them back, where
 * they are saved when the program names no organisation, how conversions and Format follow the
 * settings in force, and what is filled in from the system locale. These settings are
 * process-wide, so tests that change them use a fixture that restores the Spanish defaults
 * afterwards.
 */
#include "vb/conversion.h"
#include "vb/format.h"
#include "vb/regional.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Restores the pinned Spanish settings after a test that changes them.
class RegionalChange : public ::testing::Test {
protected:
    // Every other test expects the Spanish defaults, so a change left in place here would break
    // the tests that run later.
    void TearDown() override { vb::setRegional(vb::RegionalSettings::spanishDefaults()); }
};

TEST_F(RegionalChange, SettingsRoundTripThroughTheApplicationSettings)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    vb::RegionalSettings changed = vb::RegionalSettings::spanishDefaults();
    changed.decimalSeparator = u'.';
    changed.thousandsSeparator = u',';
    changed.shortDatePattern = QStringLiteral("MM/dd/yyyy");
    changed.monthNames[0] = QStringLiteral("Enero");
    changed.firstDayOfWeek = 1;
    changed.numberGrouping = false;
    changed.currencySymbolFirst = true;
    changed.currencySymbol = QStringLiteral("$");
    {
        // The writer lives in its own scope so it is destroyed, and so writes its file, before the
        // second QSettings opens and reads the same file.
        QSettings settings(dir.filePath(QStringLiteral("app.ini")), QSettings::IniFormat);
        changed.writeTo(settings);
    }
    QSettings settings(dir.filePath(QStringLiteral("app.ini")), QSettings::IniFormat);
    vb::RegionalSettings read = vb::RegionalSettings::spanishDefaults();
    read.readFrom(settings);
    EXPECT_EQ(read, changed);

    // A stored list of the wrong length keeps the defaults rather than breaking name look-ups.
    settings.setValue(QStringLiteral("Regional/monthNames"), QStringList{QStringLiteral("x")});
    // A month list of one name is rejected and the twelve names already held are kept.
    read.readFrom(settings);
    EXPECT_EQ(read.monthNames.size(), 12);
}

// A program that names no organisation keeps its settings under the product's name, not in a
// file every such program would share. The test runs in a home of its own.
TEST_F(RegionalChange, SavedUnderTheProductWhenTheProgramNamesNoOrganisation)
{
    // The organisation name is kept so it can be put back after saving, since other tests may
    // depend on it.
    const QString organisation = QCoreApplication::organizationName();
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("vb_tests"));
    vb::RegionalSettings changed = vb::RegionalSettings::spanishDefaults();
    changed.decimalSeparator = u'.';
    vb::setRegional(changed);
    vb::saveRegional();
    QCoreApplication::setOrganizationName(organisation);

    QSettings named(QStringLiteral("contabilidad"), QStringLiteral("vb_tests"));
    EXPECT_EQ(named.value(QStringLiteral("Regional/decimalSeparator")).toString(), QStringLiteral("."));
    // Walks the whole writable config tree and checks that no path carries the placeholder
    // organisation name.
    QDirIterator files(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                       QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext())
        EXPECT_FALSE(files.next().contains(QStringLiteral("Unknown Organization")));
}

TEST_F(RegionalChange, ConversionsFollowTheSettingsInForce)
{
    vb::RegionalSettings us = vb::RegionalSettings::spanishDefaults();
    us.decimalSeparator = u'.';
    us.thousandsSeparator = u',';
    us.shortDatePattern = QStringLiteral("MM/dd/yyyy");
    vb::setRegional(us);
    EXPECT_DOUBLE_EQ(vb::CDbl(u"1,234.5"), 1234.5);
    EXPECT_EQ(vb::CStr(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(vb::CStr(vb::CDate(u"03/15/2023")), QStringLiteral("03/15/2023"));
    // Under MM/dd/yyyy there is no month 15, so the day and month are read the other way round,
    // and the result is still shown in the pattern in force.
    EXPECT_EQ(vb::CStr(vb::CDate(u"15/03/2023")), QStringLiteral("03/15/2023")); // no month 15: swapped
    EXPECT_EQ(vb::Format(1234.5, QStringLiteral("#,##0.00")), QStringLiteral("1,234.50"));
    // Val always reads '.' as the decimal point. CDbl, CStr and Format, by contrast, follow the
    // settings.
    EXPECT_DOUBLE_EQ(vb::Val(QStringLiteral("1.5")), 1.5); // Val never follows the settings
}

TEST(Regional, SystemLocaleFillsEverythingWithSpanishNamesUnlessItIsSpanish)
{
    const vb::RegionalSettings system = vb::RegionalSettings::fromSystemLocale();
    const vb::RegionalSettings spanish = vb::RegionalSettings::spanishDefaults();
    // Names are taken from the Spanish defaults unless the system language is Spanish, so month
    // and day names stay Spanish whatever the machine's locale.
    if (QLocale::system().language() != QLocale::Spanish) { // the tests run under LC_ALL=C.UTF-8
        EXPECT_EQ(system.monthNames, spanish.monthNames);
        EXPECT_EQ(system.dayAbbreviations, spanish.dayAbbreviations);
    }
    EXPECT_EQ(system.monthNames.size(), 12);
    EXPECT_EQ(system.dayNames.size(), 7);
    EXPECT_TRUE(system.shortDatePattern.contains(QStringLiteral("yyyy")));
    EXPECT_FALSE(system.decimalSeparator.isNull());
    EXPECT_NE(system.decimalSeparator, system.thousandsSeparator);
    // Under the C locale nothing is taken from the system, so the whole result equals the Spanish
    // defaults.
    if (QLocale::system().language() == QLocale::C) {
        EXPECT_EQ(system, spanish);
    }
}

} // namespace
