// The import tool's rules: date layouts, the proposed format, splitting and the columns' roles.
#include "../formatofecha.h"
#include "../roles.h"
#include "../separacion.h"

#include "vb/datetime.h"
#include "vb/regional.h"

#include <gtest/gtest.h>

namespace bulkimport {
namespace {

// Spanish regional defaults are set once before any test runs, so every conversion below uses the
// same regional settings.
class Regional : public ::testing::Environment {
public:
    void SetUp() override { vb::setRegional(vb::RegionalSettings::spanishDefaults()); }
};
// Registering during static initialisation hands the environment to Google Test, which owns it,
// before main runs the tests.
const auto *const regional = ::testing::AddGlobalTestEnvironment(new Regional);

// One row of the date table. nombre becomes the test's name, so it must be unique and made only of
// letters, digits or underscores.
struct Conversion {
    const char *nombre;
    const char *formato;
    const char *texto;
    int anio, mes, dia; // 0: no date
};

class ConvertirFechaTabla : public ::testing::TestWithParam<Conversion> {};

TEST_P(ConvertirFechaTabla, Convierte)
{
    const Conversion &c = GetParam();
    FormatoFecha formato;
    formato.setFormato(QString::fromUtf8(c.formato));
    // Every case converts with 2024 as the second argument. Cases expecting no date check only
    // that the optional is empty.
    const std::optional<vb::Date> fecha = formato.ConvertirFecha(QString::fromUtf8(c.texto), 2024);
    if (c.anio == 0) {
        EXPECT_FALSE(fecha.has_value());
        return;
    }
    // ASSERT ends the case before an empty optional could be dereferenced.
    ASSERT_TRUE(fecha.has_value());
    EXPECT_EQ(vb::toQDate(*fecha), QDate(c.anio, c.mes, c.dia));
}

// Besides plain layouts, the table pins these outcomes. The two-digit years 06 and 45 land in
// different centuries. The four-digit years 1906 and 1920 come out a century later. Digits fixed
// in the layout fill in what the text lacks: "15" under DD/02/2006 gives day 15 of that month and
// year. Lowercase layout letters are accepted.
INSTANTIATE_TEST_SUITE_P(
    Importacion, ConvertirFechaTabla,
    ::testing::Values(Conversion{"AnioMesDia", "YYYYMMDD", "20060201", 2006, 2, 1},
                      Conversion{"DiaMesAnio", "DD/MM/YYYY", "01/02/2006", 2006, 2, 1},
                      // A day or month the calendar lacks is no date: it does not roll over.
                      Conversion{"DiaQueNoExiste", "DD/MM/YYYY", "31/02/2006", 0, 0, 0},
                      Conversion{"MesTrece", "YYYYMMDD", "20061301", 0, 0, 0},
                      Conversion{"DiaYMesFuera", "DD/MM/YYYY", "32/13/2026", 0, 0, 0},
                      Conversion{"DiaCero", "YYYYMMDD", "20060300", 0, 0, 0},
                      Conversion{"Bisiesto", "DD/MM/YYYY", "29/02/2024", 2024, 2, 29},
                      Conversion{"AnioConExponente", "YYYYMMDD", "2e151201", 0, 0, 0},
                      Conversion{"AnioConExponenteLargo", "YYYYYYMMDD", "2e151 0101", 0, 0, 0},
                      Conversion{"AnioDeDosCifras", "YY/MM/DD", "06/02/01", 2006, 2, 1},
                      Conversion{"AnioDeDosCifrasSiglo20", "YY/MM/DD", "45/02/01", 1945, 2, 1},
                      Conversion{"SigloCorregido", "YYYYMMDD", "19060201", 2006, 2, 1},
                      Conversion{"SigloCorregido1920", "YYYYMMDD", "19200201", 2020, 2, 1},
                      Conversion{"SoloElDia", "DD/02/2006", "15", 2006, 2, 15},
                      Conversion{"DiaYMes", "DD/MM/2006", "15/03", 2006, 3, 15},
                      Conversion{"Minusculas", "dd/mm/yyyy", "01/02/2006", 2006, 2, 1},
                      Conversion{"SinLetras", "X", "20060201", 0, 0, 0},
                      Conversion{"CampoNoNumerico", "YYYYMMDD", "2006AB01", 0, 0, 0},
                      Conversion{"SustitucionInvalida", "DD/02/2006", "xx", 0, 0, 0},
                      Conversion{"Vacio", "YYYYMMDD", "", 0, 0, 0}),
    [](const ::testing::TestParamInfo<Conversion> &info) {
        // Failures then name the row, for example
        // Importacion/ConvertirFechaTabla.Convierte/Bisiesto.
        return std::string(info.param.nombre);
    });

// Positions count from 1: in DD/MM/YYYY the day starts at 1 and the year at 7, with four letters.
// A layout whose month and year are digits has no letters for them, so their position is 0, while
// the day keeps its length of 2. setFormato also stores the layout in upper case.
TEST(FormatoFechaCampos, PositionsReachFromTheFirstToTheLastLetter)
{
    FormatoFecha f;
    f.setFormato(QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(f.formato(), QStringLiteral("DD/MM/YYYY"));
    EXPECT_EQ(f.anio().posicion, 7);
    EXPECT_EQ(f.anio().largo, 4);
    EXPECT_EQ(f.dia().posicion, 1);
    f.setFormato(QStringLiteral("DD/02/2006"));
    EXPECT_EQ(f.anio().posicion, 0);
    EXPECT_EQ(f.mes().posicion, 0);
    EXPECT_EQ(f.dia().largo, 2);
}

// The delimiter is an index: in these cases 0 is a tab, 1 a semicolon and 2 a comma. The result is
// also 0 when nothing splits. With two of each quote kind, the double quote wins.
TEST(Separacion, ProposalPicksTheDelimiterAndQualifierThatSplitMost)
{
    EXPECT_EQ(ProponerFormato(QStringLiteral("a;b;c,d")).delimitador, 1);
    EXPECT_EQ(ProponerFormato(QStringLiteral("a,b,c;d")).delimitador, 2);
    EXPECT_EQ(ProponerFormato(QStringLiteral("a\tb;c")).delimitador, 0) << "a tie keeps the first";
    EXPECT_EQ(ProponerFormato(QStringLiteral("abc")).delimitador, 0);
    EXPECT_EQ(ProponerFormato(QStringLiteral("'a','b'")).cualificador, QStringLiteral("'"));
    EXPECT_EQ(ProponerFormato(QStringLiteral("\"a\",'b'")).cualificador, QStringLiteral("\""));
}

// The first line's six columns fix the width of every row. Extra fields are joined with spaces
// into the last column ("0 extra mas"), short lines are padded with empty fields, blanks around a
// field are trimmed, and an empty line gives six empty fields.
TEST(Separacion, LinesSplitIntoTheFirstLinesColumns)
{
    const QStringList lineas{QStringLiteral("20060201;1.1;\"Venta; contado\";D;100;0"),
                             QStringLiteral("20060201;4.1; Venta ;H;100;0;extra;mas"),
                             QStringLiteral("20060202;1.1"), QString()};
    const std::vector<QStringList> filas
        = SepararColumnas(lineas, QStringLiteral(";"), QStringLiteral("\""));
    ASSERT_EQ(filas.size(), 4u);
    EXPECT_EQ(filas[0], (QStringList{"20060201", "1.1", "Venta; contado", "D", "100", "0"}));
    EXPECT_EQ(filas[1], (QStringList{"20060201", "4.1", "Venta", "H", "100", "0 extra mas"}));
    EXPECT_EQ(filas[2], (QStringList{"20060202", "1.1", "", "", "", ""}));
    EXPECT_EQ(filas[3], QStringList(6));

    // SepararLinea on its own keeps no width. Two spaces give an empty field between them, an
    // empty delimiter leaves the line whole, and an empty line gives an empty list.
    EXPECT_EQ(SepararLinea(QStringLiteral("a  b"), QStringLiteral(" "), {}),
              (QStringList{"a", "", "b"}));
    EXPECT_EQ(SepararLinea(QStringLiteral("a;b"), QString(), {}), QStringList{"a;b"});
    EXPECT_TRUE(SepararLinea(QString(), QStringLiteral(";"), {}).isEmpty());
    EXPECT_EQ(SepararLinea(QStringLiteral("a|b"), QStringLiteral("|"), QStringLiteral("\"")),
              (QStringList{"a", "b"}));
    // A qualifier protects only from a field's start to its closing one; any other is dropped.
    const QString comilla = QStringLiteral("\"");
    // An unclosed opening quote is dropped and the field still ends at the next semicolon. A quote
    // inside a field is dropped. A doubled quote inside a quoted field leaves no quote at all.
    EXPECT_EQ(SepararLinea(QStringLiteral("1;\"Tubo;D;7;0"), QStringLiteral(";"), comilla),
              (QStringList{"1", "Tubo", "D", "7", "0"}));
    EXPECT_EQ(SepararLinea(QStringLiteral("1;Tubo 3\" x;D"), QStringLiteral(";"), comilla),
              (QStringList{"1", "Tubo 3 x", "D"}));
    EXPECT_EQ(SepararLinea(QStringLiteral("\"a;\"\"b\";c"), QStringLiteral(";"), comilla),
              (QStringList{"a;b", "c"}));
}

// The first six names are compared ignoring case, and further columns are allowed. Five columns,
// or another third name, do not make a standard heading.
TEST(Separacion, StandardHeadingsInAnyCase)
{
    EXPECT_TRUE(EsEncabezadoEstandar(
        {"fecha", "CUENTA", "Concepto", "debehaber", "Monto1", "monto2", "x"}));
    EXPECT_FALSE(EsEncabezadoEstandar({"Fecha", "Cuenta", "Concepto", "DebeHaber", "Monto1"}));
    EXPECT_FALSE(
        EsEncabezadoEstandar({"Fecha", "Cuenta", "Leyenda", "DebeHaber", "Monto1", "Monto2"}));
}

// One case: the roles assigned in the order listed, and the code MensajeRoles must return for
// them, which is 0 when the roles are complete.
struct CasoRoles {
    const char *nombre;
    std::vector<std::pair<RolColumna, int>> asignados;
    int mensaje;
};

class RolesTabla : public ::testing::TestWithParam<CasoRoles> {};

TEST_P(RolesTabla, Mensaje)
{
    // Assignments run in list order, so a later one can take a column from an earlier role, as the
    // last case does.
    Roles roles;
    for (const auto &[rol, columna] : GetParam().asignados)
        roles.asignar(rol, columna);
    EXPECT_EQ(MensajeRoles(roles), GetParam().mensaje);
}

// Each case adds one role to the previous case until the roles are complete. Two sets pass with 0:
// a type column with its value column, or a debit column with a credit column. A type column next
// to a debit column has a code of its own.
INSTANTIATE_TEST_SUITE_P(
    Importacion, RolesTabla,
    ::testing::Values(
        CasoRoles{"SinFecha", {{Cuenta, 2}}, 1080}, CasoRoles{"SinCuenta", {{Fecha, 1}}, 1081},
        CasoRoles{"SinLeyenda", {{Fecha, 1}, {Cuenta, 2}}, 1082},
        CasoRoles{"SinImportes", {{Fecha, 1}, {Cuenta, 2}, {Leyenda, 3}}, 1083},
        CasoRoles{"EsquemasMezclados",
                  {{Fecha, 1}, {Cuenta, 2}, {Leyenda, 3}, {TipoDH, 4}, {Debe, 5}},
                  1084},
        CasoRoles{"SoloTipo", {{Fecha, 1}, {Cuenta, 2}, {Leyenda, 3}, {TipoDH, 4}}, 1085},
        CasoRoles{"SoloHaber", {{Fecha, 1}, {Cuenta, 2}, {Leyenda, 3}, {Haber, 4}}, 1086},
        CasoRoles{
            "TipoYValor", {{Fecha, 1}, {Cuenta, 2}, {Leyenda, 3}, {TipoDH, 4}, {ValorDH, 5}}, 0},
        CasoRoles{"DebeYHaber", {{Fecha, 1}, {Cuenta, 2}, {Leyenda, 3}, {Debe, 4}, {Haber, 5}}, 0},
        // Debe taking Leyenda's column releases Leyenda.
        CasoRoles{"UnaColumnaUnRol",
                  {{Fecha, 1}, {Cuenta, 2}, {Leyenda, 3}, {Haber, 4}, {Debe, 3}},
                  1082}),
    [](const ::testing::TestParamInfo<CasoRoles> &info) { return std::string(info.param.nombre); });

// With generic headings, the first sample row decides: an eight-digit date gives YYYYMMDD, column
// 6 becomes the foreign-currency amount, and the "D" found becomes the debit value.
TEST(Reconocimiento, StandardLayoutByItsFirstRowOrItsHeadings)
{
    Reconocimiento r = ReconocerFormatoEstandar(
        {"Col_1", "Col_2", "Col_3", "Col_4", "Col_5", "Col_6"},
        {{"20060201", "1.1.01", "Venta", "D", "100", "0"}}, QStringLiteral("02/2006"));
    ASSERT_TRUE(r.reconocido);
    EXPECT_EQ(r.roles.columna(Fecha), 1);
    EXPECT_EQ(r.roles.columna(MonedaExtranjera), 6);
    EXPECT_EQ(r.formatoFecha, QStringLiteral("YYYYMMDD"));
    EXPECT_EQ(r.valorDebe, QStringLiteral("D"));
    EXPECT_EQ(MensajeRoles(r.roles), 0);

    const QStringList titulos{"Fecha", "Cuenta", "Concepto", "DebeHaber", "Monto1", "Monto2"};
    // Standard headings with an empty first sample: the date layout comes from the next row.
    r = ReconocerFormatoEstandar(
        titulos, {{"", "", "", "", "", ""}, {"01/02/2006", "1.1", "V", "H", "1", "0"}},
        QStringLiteral("02/2006"));
    EXPECT_EQ(r.roles.columna(Fecha), 1);
    EXPECT_EQ(r.formatoFecha, QStringLiteral("DD/MM/YYYY"));
    // A one-digit day takes its month and year from the period given.
    r = ReconocerFormatoEstandar(titulos, {{"6", "1.1", "V", "H", "1", "0"}},
                                 QStringLiteral("02/2006"));
    EXPECT_EQ(r.formatoFecha, QStringLiteral("DD/02/2006"));
    r = ReconocerFormatoEstandar(titulos, {{"1/2/2006", "1.1", "V", "H", "1", "0"}},
                                 QStringLiteral("02/2006"));
    EXPECT_TRUE(r.reconocido);
    EXPECT_EQ(r.roles.columna(Fecha), 0) << "a date of another length is associated by hand";
    EXPECT_EQ(r.roles.columna(Cuenta), 2);

    r = ReconocerFormatoEstandar({"FECHA", "CUENTA", "CONCEPTO", "DEBEHABER", "MONTO1", "MONTO2"},
                                 {{"01/02/2006", "1.1", "V", "H", "1", "0"}},
                                 QStringLiteral("02/2006"));
    EXPECT_FALSE(r.reconocido) << "headings compare with their letter case";
}

} // namespace
} // namespace bulkimport
