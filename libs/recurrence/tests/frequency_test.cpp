/*
 * Checks the low-level helpers of the rule string: the readers that take one field out of it, the
 * padding of a short rule, the builders that join fields in their widths, and the routines on a
 * weekday bit mask. Reader cases share one parameterised test by wrapping every reader as a
 * function from string to text. The cases fix the fallbacks: a field that is no number reads as a
 * fixed value for that field rather than raising an error, while decomposing a negative mask does
 * raise one.
 */
#include "recurrence/frequency.h"

#include "vb/error.h"

#include <gtest/gtest.h>

#include <functional>

namespace recurrence {
namespace {

struct ReaderCase {
    const char *name;
    std::function<QString(const QString &)> read;
    const char *frecuencia;
    const char *expected;
};

// Wraps an integer reader so its result is compared as decimal text, alongside the readers that
// already return a QString.
std::function<QString(const QString &)> asText(int (*reader)(const QString &))
{
    return [reader](const QString &s) { return QString::number(reader(s)); };
}

class Readers : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(Readers, ReadTheirFieldOrFallBack)
{
    const ReaderCase &c = GetParam();
    EXPECT_EQ(c.read(QString::fromUtf8(c.frecuencia)).toStdString(), c.expected);
}

// The interval is read from the two characters after the middle three, so "ab" there falls back to
// 1 while "00" reads 0. A detail of "abc" falls back to 1, a mask of "abc" or of "9e9", too large
// for the mask, falls back to 0, and a leading minus gives -1. The fixed time comes back as its
// four characters split by a colon, with no check. Of the repeated-time fields,
// "101002130109001900" gives step 30, unit 1, mode 1 and the window 09:00 to 19:00.
const ReaderCase kReaders[] = {
    // "2" alone, padded: monthly, subtype 0, detail 0, interval 0, fixed time 00:00.
    {"PaddedTipo", [](const QString &s) { return QString::number(FrecTipo(PadFrecuencia(s))); }, "2", "2"},
    {"PaddedSubtipo", [](const QString &s) { return QString::number(FrecSubtipo(PadFrecuencia(s))); }, "2", "0"},
    {"PaddedDetalle", [](const QString &s) { return QString::number(FrecDetalle(PadFrecuencia(s))); }, "2", "0"},
    {"PaddedIntervalo", [](const QString &s) { return QString::number(FrecIntervalo(PadFrecuencia(s))); }, "2", "0"},
    {"PaddedHoraFija", [](const QString &s) { return FrecHoraFija(PadFrecuencia(s)); }, "2", "00:00"},
    {"PadKeepsLongerString", [](const QString &s) { return PadFrecuencia(s); }, "0000010090000000001", "0000010090000000001"},
    {"IntervaloNotNumeric", asText(FrecIntervalo), "0000ab009000000000", "1"},
    {"IntervaloZero", asText(FrecIntervalo), "000000009000000000", "0"},
    {"DetalleNotNumeric", asText(FrecDetalle), "1abc01009000000000", "1"},
    {"MascaraNotNumeric", asText(FrecMascara), "1abc01009000000000", "0"},
    {"MascaraBeyondAnyInt", asText(FrecMascara), "19e901009000000000", "0"},
    {"DetalleNegative", asText(FrecDetalle), "1-0101009000000000", "-1"},
    {"SubtipoNotDigit", asText(FrecSubtipo), "2x0001009000000000", "0"},
    {"HoraFija", FrecHoraFija, "000001009000000000", "09:00"},
    {"HoraFijaNotNumeric", FrecHoraFija, "0000010ab:c0000000", "ab:c"},
    {"HoraInicio", FrecHoraInicio, "101002130109001900", "09:00"},
    {"HoraFin", FrecHoraFin, "101002130109001900", "19:00"},
    {"Paso", asText(FrecPaso), "101002130109001900", "30"},
    {"Unidad", asText(FrecUnidad), "101002130109001900", "1"},
    {"ModoDiario", asText(FrecModoDiario), "101002130109001900", "1"},
};

INSTANTIATE_TEST_SUITE_P(Frequency, Readers, ::testing::ValuesIn(kReaders),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Builders, JoinTheirFieldsInTheirWidths)
{
    // The first six characters are the type, then three zero-padded characters for the detail or
    // mask, then two for the interval: 1, 10 and 2 give 1, 010 and 02.
    EXPECT_EQ(ArmarFrecuencia(1, 10, 2), "101002");
    EXPECT_EQ(ArmarFrecuencia(0, 0, 1), "000001");

    QString end = QStringLiteral("00");
    int16_t unit = -1;
    int16_t step = -1;
    // Mode 0 is a fixed time: "9:30" becomes 0930 after the mode digit, and the rest is
    // zero-filled to twelve characters, so the end, unit and step do not appear in it.
    EXPECT_EQ(ArmarFrecuenciaHorario(0, QStringLiteral("9:30"), end, unit, step), "009300000000");

    end = QStringLiteral("19:00");
    unit = 1;
    step = 30;
    // Mode 1 is the mode digit, a two-digit step, the unit digit, and the start and end times,
    // each without its colon.
    EXPECT_EQ(ArmarFrecuenciaHorario(1, QStringLiteral("09:00"), end, unit, step), "130109001900");
    EXPECT_EQ(end, "1900") << "the caller's end time loses its \":\"";

    // The two parts joined give the full eighteen-character rule that the reader cases take apart.
    EXPECT_EQ(ArmarFrecuencia(1, 10, 2) + ArmarFrecuenciaHorario(1, QStringLiteral("09:00"), end, unit, step),
              "101002130109001900");
}

struct MaskCase {
    int32_t mask;
    const char *positions;
    int highest;
};

class Masks : public ::testing::TestWithParam<MaskCase> {};

TEST_P(Masks, DecomposeIntoBitPositions)
{
    const MaskCase &c = GetParam();
    EXPECT_EQ(DescomponerMascara(c.mask), QString::fromLatin1(c.positions));
    EXPECT_EQ(BitMasAlto(c.mask), c.highest);
    // Position p stands for the bit ValorBit(p), counted from 1, so adding them over every
    // position rebuilds the mask: 10 is 2 plus 8, from positions 2 and 4.
    double sum = 0;
    for (const int p : PosicionesMascara(c.mask))
        sum += ValorBit(static_cast<int16_t>(p));
    EXPECT_EQ(sum, c.mask) << "ValorBit of the positions adds back up to the mask";
}

// Mask 0 has no positions yet reports 1 as its highest bit, the same as mask 1.
INSTANTIATE_TEST_SUITE_P(Frequency, Masks,
                         ::testing::Values(MaskCase{0, "", 1}, MaskCase{1, "1", 1},
                                           MaskCase{10, "2,4", 4}, MaskCase{64, "7", 7},
                                           MaskCase{65, "1,7", 7},
                                           MaskCase{127, "1,2,3,4,5,6,7", 7}),
                         [](const auto &info) { return "Mask" + std::to_string(info.param.mask); });

TEST(Masks, NegativeMaskIsAnErrorInsteadOfAnEndlessLoop)
{
    // A negative mask still reports 1 as its highest bit, and position 0 values 1 as position 1
    // does; only the decomposition refuses it, with error 5.
    EXPECT_EQ(BitMasAlto(-5), 1);
    EXPECT_EQ(ValorBit(0), 1);
    try {
        DescomponerMascara(-1);
        FAIL() << "a negative mask was decomposed";
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.number(), vb::err::InvalidProcedureCall);
    }
}

} // namespace
} // namespace recurrence
