#include "datectl/regionaldateformat.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    const char *pattern;
    int forma;
    const char *expected;
};

class RegionalDateFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(RegionalDateFormat, FollowsThePatternOrderAndSeparator)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(datectl::FormatoFechaRegional(c.forma, QString::fromUtf8(c.pattern)),
              QString::fromUtf8(c.expected))
        << "pattern " << c.pattern << " form " << c.forma;
}

INSTANTIATE_TEST_SUITE_P(
    Templates, RegionalDateFormat,
    testing::Values(
        // Widths never come from the pattern.
        FormatCase{"dd/MM/yyyy", 0, "dd/mm/yyyy"}, FormatCase{"d/M/yy", 0, "dd/mm/yyyy"},
        FormatCase{"d/M/yy", 1, "dd/mm/yy"}, FormatCase{"M/d/yyyy", 0, "mm/dd/yyyy"},
        FormatCase{"yyyy-MM-dd", 0, "yyyy-mm-dd"}, FormatCase{"dd.MM.yyyy", 0, "dd.mm.yyyy"},
        FormatCase{"yyyy/dd/MM", 0, "yyyy/dd/mm"}, FormatCase{"dd/yyyy/MM", 0, "dd/yyyy/mm"},
        FormatCase{"MM/yyyy/dd", 0, "mm/yyyy/dd"},
        // Blanks only: no separator character, so the blank is the separator.
        FormatCase{"yyyy MM dd", 0, "yyyy mm dd"},
        // Quoted text: "/" and the first d, m, y decide.
        FormatCase{"d' de 'MMMM' de 'yyyy", 0, "dd/mm/yyyy"},
        // Day and month only.
        FormatCase{"yyyy/MM/dd", 2, "mm/dd"}, FormatCase{"dd/MM/yyyy", 2, "dd/mm"},
        FormatCase{"M/d/yyyy", 2, "mm/dd"}, FormatCase{"yyyy/dd/MM", 2, "dd/mm"},
        // A missing day sorts first; an empty pattern falls back to day, month, year.
        FormatCase{"MM/yyyy", 0, "dd/mm/yyyy"}, FormatCase{"", 0, "dd/mm/yyyy"},
        FormatCase{"", 1, "dd/mm/yy"}, FormatCase{"", 2, "dd/mm"}));

TEST(SeparadorPatronFecha, FirstCharacterOutsideTheDateLetters)
{
    EXPECT_EQ(datectl::SeparadorPatronFecha("dd/MM/yyyy"), "/");
    EXPECT_EQ(datectl::SeparadorPatronFecha("yyyy MM-dd"), "-");
    EXPECT_EQ(datectl::SeparadorPatronFecha("yyyy MM dd"), "");
    EXPECT_EQ(datectl::SeparadorPatronFecha(""), "");
}

} // namespace
