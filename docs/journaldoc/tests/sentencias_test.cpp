/*
 * Checks the SQL text the journal document builds for its built-in views, lookups by id and search
 * criteria, comparing whole strings so any change in spacing or order is caught. S is the select
 * list plus the FROM clause every statement starts with, and d quotes a date the way delimiter "'"
 * with format "yyyymmdd" writes it. Spanish regional settings are installed before each test, so
 * typed dates are read day first and amounts with a decimal comma.
 */
#include "docs/journaldoc/sentenciasasientos.h"

#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/regional.h"

#include <gtest/gtest.h>

namespace journaldoc {
namespace {

// Built once at load; every expected statement begins with these columns and this FROM clause.
const QString F = ClausulaFromAsientos();
const QString S = "Select " + ColumnasAsientos() + F;

QString d(const char *fecha)
{
    return QStringLiteral("'%1'").arg(QString::fromLatin1(fecha));
}

class SentenciasTest : public ::testing::Test {
protected:
    void SetUp() override { vb::setRegional(vb::RegionalSettings::spanishDefaults()); }
};

TEST_F(SentenciasTest, BuiltInViews)
{
    const vb::Date hoy = vb::DateSerial(2026, 3, 1);
    // Builds views for company 1 with today fixed at 1 March 2026, so relative views give fixed
    // dates; primerDia matters only for the month view.
    const auto vista = [&](int codigo, vb::Date primerDia = {}) {
        return SentenciaVista(codigo, hoy, primerDia, 1, QStringLiteral("'"),
                              QStringLiteral("yyyymmdd"));
    };
    // View 1 takes the five latest entries by id and view 2 the ten latest, both skipping state 9.
    EXPECT_EQ(vista(1), S
                            + " Where ASiID IN (Select Top 5 ASiID From cceAsientos Where "
                              "AsiEmpresa = 1 And AsiEstado <> 9 Order By ASiID Desc)");
    EXPECT_TRUE(vista(2).contains(
        " Where ASiID IN (Select Top 10 ASiID From cceAsientos Where AsiEmpresa = "));
    // Today's entries by strict bounds; fifteen days including both ends.
    EXPECT_EQ(vista(3), S + " Where AsiFechaAsiento > " + d("20260228") + " And AsiFechaAsiento < "
                            + d("20260302"));
    // Fifteen days ending 1 March, both ends counted, start on 15 February.
    EXPECT_EQ(vista(4),
              S + " Where AsiFechaAsiento BetWeen " + d("20260215") + " And " + d("20260301"));
    // A month view covers its month, a leap February included.
    EXPECT_EQ(vista(11, vb::DateSerial(2008, 2, 1)),
              S + " Where AsiFechaAsiento BetWeen " + d("20080201") + " And " + d("20080229"));
    // Code 7 has no view and gives an empty statement.
    EXPECT_EQ(vista(7), QString());
    // The tail for a company adds its filter, the state-9 exclusion and the date order.
    EXPECT_EQ(ColaVistas(3),
              " And AsiEmpresa = 3 And AsiEstado <> 9 Order By AsiFechaAsiento, AsiID");
    // The id list goes into IN(...) as given, and lines are ordered debits first, then by account
    // code.
    EXPECT_EQ(SentenciaPorID(0, QStringLiteral("4,9"), 1),
              S
                  + " Where AsiID IN(4,9) And AsiEmpresa = 1 And AsiEstado <> 9 Order "
                    "By AsiFechaAsiento, AsiID, AcuDebe desc, CueCodigo");
    EXPECT_TRUE(F.contains("ACuIDAsiento)INNER JOIN cceCuentas"));
}

TEST_F(SentenciasTest, SearchStatements)
{
    const QString base = S + " Where AsiEmpresa = 1";
    const QString orden = " Order By AsiFechaAsiento, AsiID, AcuDebe desc, CueCodigo";
    const QString sub
        = "cceAsientoCuenta.ACuIDAsiento IN (Select ACuIDAsiento From cceAsientoCuenta As CSQ ";
    struct Caso {
        const char *nombre;
        CriteriosBusqueda c;
        QString sql;
    };
    CriteriosBusqueda ninguno;
    CriteriosBusqueda fechaYLibroO;
    fechaYLibroO.todos = false;
    fechaYLibroO.fechaDesde = QStringLiteral("01/03/2026");
    fechaYLibroO.fechaHasta = QStringLiteral("31/03/2026");
    fechaYLibroO.libro = 7;
    // The criteria state is not the column value: 1 gives AsiEstado = 0, 3 gives 1, 2 gives 2, and
    // 0 or unset excludes only 9.
    fechaYLibroO.estado = 1;
    CriteriosBusqueda soloDesde;
    soloDesde.fechaDesde = QStringLiteral("01/03/2026");
    soloDesde.estado = 3;
    CriteriosBusqueda cuenta;
    // An account search becomes a subquery on the entry's lines, limited to project and department
    // 0.
    cuenta.cuenta = 4;
    cuenta.estado = 2;
    CriteriosBusqueda cuentaHastaO = cuenta;
    cuentaHastaO.todos = false;
    cuentaHastaO.importeHasta = 1500.5; // a decimal comma on this workstation
    cuentaHastaO.estado = 0;
    CriteriosBusqueda importes;
    importes.importeDesde = 100;
    // With both amounts set, the subquery uses between on the accounting-currency amount.
    importes.importeHasta = 200.25;
    const Caso casos[] = {
        {"none", ninguno, base + " And AsiEstado <> 9 " + orden},
        {"dates or book", fechaYLibroO,
         base + " And AsiEstado = 0 And (AsiFechaAsiento BetWeen " + d("20260301") + " And "
             + d("20260331") + " Or AsiTipo = 7)" + orden},
        {"start date", soloDesde,
         base + " And AsiEstado = 1 And (AsiFechaAsiento  >= " + d("20260301") + ")" + orden},
        {"account", cuenta,
         base + " And AsiEstado = 2 And (" + sub
             + " Where (CSQ.AcuCuenta = 4 And CSQ.AcuProyecto = 0 And CSQ.AcuDepartamento = 0)))"
             + orden},
        {"account or end amount", cuentaHastaO,
         base + " And AsiEstado <> 9  And (" + sub
             + " Where (CSQ.AcuCuenta = 4 And CSQ.AcuProyecto = 0 And CSQ.AcuDepartamento = 0) Or "
               "CSQ.ACuImporteMC <= 1500.5))"
             + orden},
        {"amounts", importes,
         base + " And AsiEstado <> 9  And (" + sub
             + " Where CSQ.ACuImporteMC between 100 And 200.25))" + orden},
    };
    // These criteria embed their values in the text, so no parameters are bound.
    for (const Caso &caso : casos) {
        const Sentencia s
            = SentenciaBusqueda(caso.c, 1, QStringLiteral("'"), QStringLiteral("yyyymmdd"));
        EXPECT_EQ(s.sql, caso.sql) << caso.nombre;
        EXPECT_TRUE(s.parametros.empty()) << caso.nombre;
    }

    // The legend is bound, its asterisks become "%" and a final "%" follows.
    CriteriosBusqueda leyenda;
    // The quote in O'Hara reaches only the bound parameter, never the SQL text.
    leyenda.leyenda = QStringLiteral("Venta*O'Hara");
    leyenda.libro = 1;
    const Sentencia s
        = SentenciaBusqueda(leyenda, 1, QStringLiteral("'"), QStringLiteral("yyyymmdd"));
    EXPECT_EQ(s.sql, base + " And AsiEstado <> 9  And (AsiLeyenda Like ? And AsiTipo = 1)" + orden);
    ASSERT_EQ(s.parametros.size(), 1u);
    EXPECT_EQ(s.parametros[0].asString(), "Venta%O'Hara%");

    CriteriosBusqueda malaFecha;
    // An unreadable date raises vb::Error instead of being dropped from the criteria.
    malaFecha.fechaHasta = QStringLiteral("no es fecha");
    EXPECT_THROW(SentenciaBusqueda(malaFecha, 1, QStringLiteral("'"), QStringLiteral("yyyymmdd")),
                 vb::Error);
}

} // namespace
} // namespace journaldoc
