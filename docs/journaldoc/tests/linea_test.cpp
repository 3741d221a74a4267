/*
 * Tests the model of one journal-entry line: choosing its currency, deriving the exchange rate and
 * its operator, converting between the typed amount and the other one, checking the line, and
 * offering the entry's open difference. The fixture binds the line's three callbacks to its own
 * fields. TasaCambio records each currency pair asked for and answers `cotizacion`. GetTCME
 * answers the entry's own rate, and MonedaResultadoTC records the other currency and operator.
 * Most tests call parear and then change a box and call ConvertirImportes with that box's
 * constant.
 */
#include "docs/journaldoc/modelolinea.h"

#include "vb/regional.h"

#include <gtest/gtest.h>

namespace journaldoc {
namespace {

constexpr int16_t kPesos = 1;
constexpr int16_t kDolares = 2;

// An account of id `id` and project `proyecto`, kept in pesos; the rest stays at its defaults.
CuentaLinea cta(int32_t id, int16_t proyecto = 0)
{
    CuentaLinea c;
    c.id = id;
    c.proyecto = proyecto;
    c.moneda = kPesos;
    return c;
}

class LineaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        // The quote callback; each (typed, other) pair it is asked for is kept in `pedidas`, which
        // SetUp never clears, so the tests read its last entry.
        linea.TasaCambio = [this](int16_t de, int16_t a) {
            pedidas.push_back({de, a});
            return cotizacion;
        };
        // The entry's own rate; in the cases below a nonzero one is shown instead of the quote
        // (quote 7, entry 38.5, rate 38.5).
        linea.GetTCME = [this](int16_t) { return tasaDelAsiento; };
        linea.MonedaResultadoTC = [this](int16_t m, const QString &op) { resultado = {m, op}; };
    }

    // A dollar account on the debit side, pesos on the credit side, typed in `moneda`.
    void parear(int16_t moneda)
    {
        // The debit side in dollars and the credit side in pesos give the line two currencies; the
        // one not typed becomes the other amount.
        linea.debe.moneda = kDolares;
        linea.haber.moneda = kPesos;
        linea.AgregarMoneda(kDolares);
        linea.AgregarMoneda(kPesos);
        linea.Seleccionar(moneda);
        linea.HabilitarTasaCambio();
        linea.ObtenerTasaCambio();
    }

    // Pesos are the accounting currency; every currency gets default formats.
    ModeloLinea linea{kPesos, [](int16_t) { return FormatosMoneda{}; }};
    double cotizacion = 1;
    double tasaDelAsiento = 0;
    std::vector<std::pair<int16_t, int16_t>> pedidas;
    std::pair<int16_t, QString> resultado;
};

TEST_F(LineaTest, RatesAreShownAsOneOrMoreWithTheirOperator)
{
    struct Caso {
        const char *nombre;
        int16_t tecleada;
        double cotizacion;
        double delAsiento;
        double tasa;
        const char *operador;
        int16_t otra;
    };
    // A quote below one is shown inverted: 0.025 becomes 40 with "/", so 1000 pesos give 1000 / 40
    // = 25 dollars, while a quote of 40 with "*" gives 40000.
    const Caso casos[] = {
        {"small quote inverted", kPesos, 0.025, 0, 40, "/", kDolares},
        {"quote of 40", kDolares, 40, 0, 40, "*", kPesos},
        {"entry's rate, typed in dollars", kDolares, 7, 38.5, 38.5, "*", kPesos},
        {"entry's rate, typed in pesos", kPesos, 7, 38.5, 38.5, "/", kDolares},
    };
    for (const Caso &c : casos) {
        // Assigning a fresh model replaces its callbacks too, so SetUp binds them again.
        linea = ModeloLinea(kPesos, [](int16_t) { return FormatosMoneda{}; });
        SetUp();
        cotizacion = c.cotizacion;
        tasaDelAsiento = c.delAsiento;
        linea.importe.valor = 1000;
        parear(c.tecleada);
        EXPECT_DOUBLE_EQ(linea.tasa.Valor(), c.tasa) << c.nombre;
        EXPECT_EQ(linea.operador, c.operador) << c.nombre;
        EXPECT_EQ(linea.Otra(), c.otra) << c.nombre;
        EXPECT_EQ(resultado, std::make_pair(c.otra, QString::fromLatin1(c.operador))) << c.nombre;
        const double otra = QString::fromLatin1(c.operador) == "/" ? 1000 / c.tasa : 1000 * c.tasa;
        EXPECT_NEAR(linea.importeMC.Valor(), otra, 0.005) << c.nombre;
        // The last quote asked is checked only where the entry has no rate of its own.
        if (c.delAsiento == 0) {
            EXPECT_EQ(pedidas.back(), std::make_pair(c.tecleada, c.otra)) << c.nombre;
        }
    }
}

TEST_F(LineaTest, TheValueTheUserDidNotTypeFollows)
{
    cotizacion = 40;
    linea.importe.valor = 100;
    parear(kDolares); // 100 dollars at 40: 4000 pesos
    EXPECT_DOUBLE_EQ(linea.importeMC.Valor(), 4000);

    // Within 1 %: the other amount stays and the rate follows, rounded to three decimals.
    linea.importe.valor = 100.5;
    linea.ConvertirImportes(ModeloLinea::kImporte);
    EXPECT_DOUBLE_EQ(linea.importeMC.Valor(), 4000);
    EXPECT_DOUBLE_EQ(linea.tasa.Valor(), 39.801);
    // Beyond 1 %: the rate stays and the other amount follows.
    linea.importe.valor = 110;
    linea.ConvertirImportes(ModeloLinea::kImporte);
    EXPECT_DOUBLE_EQ(linea.tasa.Valor(), 39.801);
    EXPECT_DOUBLE_EQ(linea.importeMC.Valor(), 4378.11);
    // Typing the other amount re-derives the rate; an unchanged box derives nothing.
    linea.importeMC.valor = 4400;
    linea.ConvertirImportes(ModeloLinea::kImporteMC);
    EXPECT_DOUBLE_EQ(linea.tasa.Valor(), 40);
    linea.ConvertirImportes(ModeloLinea::kImporteMC);
    EXPECT_DOUBLE_EQ(linea.tasa.Valor(), 40);
    // A new rate, with no amount typed, gives the amount from the other one.
    linea.importe.valor = 0;
    linea.ConvertirImportes(ModeloLinea::kImporte);
    linea.tasa.valor = 44;
    linea.ConvertirImportes(ModeloLinea::kTasa);
    EXPECT_DOUBLE_EQ(linea.importe.Valor(), 100);
    // A rate of 0 never divides.
    linea.operador = QStringLiteral("/");
    linea.importe.valor = 0;
    linea.ConvertirImportes(ModeloLinea::kImporte);
    linea.tasa.valor = 0;
    linea.ConvertirImportes(ModeloLinea::kTasa);
    EXPECT_DOUBLE_EQ(linea.importe.Valor(), 0);
    EXPECT_DOUBLE_EQ(linea.importeMC.Valor(), 4400);

    // Confirming the currency again without a switch changes nothing.
    const int llamadas = static_cast<int>(pedidas.size());
    linea.ConfirmarMoneda();
    EXPECT_EQ(static_cast<int>(pedidas.size()), llamadas);
}

TEST_F(LineaTest, LocalLinesAndTheAccountsValues)
{
    // With a single currency, the rate and the other amount are disabled. The operator and the
    // rate are cleared even though a rate of 3 was set. The result is reported as pesos with no
    // operator.
    linea.debe.moneda = kPesos;
    linea.haber.moneda = kPesos;
    linea.AgregarMoneda(kPesos);
    linea.Seleccionar(kPesos);
    linea.operador = QStringLiteral("*");
    linea.tasa.valor = 3;
    linea.HabilitarTasaCambio();
    EXPECT_EQ(linea.Monedas().size(), 1u);
    EXPECT_FALSE(linea.tasa.habilitada);
    EXPECT_FALSE(linea.importeMC.habilitada);
    EXPECT_TRUE(linea.operador.isEmpty());
    EXPECT_FALSE(linea.tasa.TieneValor());
    EXPECT_EQ(resultado, std::make_pair(kPesos, QString()));
    // A local line rounds to two decimals: 12.345 is read as 12.35, and nothing is kept in the
    // accounting-currency amount.
    linea.importe.valor = 12.345;
    const ValorCuenta local = linea.LeerValorCuenta(true);
    EXPECT_DOUBLE_EQ(local.importeMonedaCuenta, 12.35);
    EXPECT_DOUBLE_EQ(local.importe, 0);

    // A dollar line typed in pesos: the dollars are the other amount.
    cotizacion = 0.025;
    linea.importe.valor = 4000;
    // With no account in pesos left, QuitarMoneda still keeps pesos because they are the
    // accounting currency.
    linea.debe.moneda = 0;
    linea.QuitarMoneda(kPesos, true); // pesos stay: the accounting currency
    EXPECT_EQ(linea.Monedas().size(), 1u);
    parear(kPesos);
    // The dollar debit account reads 100 in its own currency and 4000 in pesos at 40. The peso
    // credit account reads 4000 in its own.
    const ValorCuenta dolares = linea.LeerValorCuenta(true);
    EXPECT_DOUBLE_EQ(dolares.importe, 4000);
    EXPECT_DOUBLE_EQ(dolares.importeMonedaCuenta, 100);
    EXPECT_DOUBLE_EQ(dolares.tasa, 40);
    const ValorCuenta pesos = linea.LeerValorCuenta(false);
    EXPECT_DOUBLE_EQ(pesos.importeMonedaCuenta, 4000);

    // The first value passes the amount bound and 1e16 fails it.
    EXPECT_TRUE(ModeloLinea::ImporteValido(922337203685477.0));
    EXPECT_FALSE(ModeloLinea::ImporteValido(1e16));
}

} // namespace
} // namespace journaldoc

namespace journaldoc {
namespace {

TEST_F(LineaTest, TheLineCheck)
{
    struct Caso {
        const char *nombre;
        int32_t debe, haber;
        int16_t proyectoHaber;
        bool dos;
        std::optional<double> importe;
        bool tasaHabilitada;
        std::optional<double> tasa;
        int16_t codigo;
        int mensaje;
        int caja;
    };
    // Each case gives a code, a message and the box it points at; code 0 means no rule is broken.
    // Two accounts need permitirDosCuentas, and the same account twice passes only with another
    // project. A missing amount gives code 3 at box 4, and an enabled but empty rate gives code 4
    // at box 5.
    const Caso casos[] = {
        {"complete local", 2, 0, 0, false, 10, false, {}, 0, 0, 0},
        {"two accounts", 2, 11, 0, false, 10, false, {}, 1, 850, 1},
        {"no account", 0, 0, 0, false, 10, false, {}, 1, 851, 1},
        {"duplicate", 2, 2, 0, true, 10, false, {}, 1, 852, 1},
        {"same account, other project", 2, 2, 3, true, 10, false, {}, 0, 0, 0},
        {"no amount", 0, 11, 0, false, {}, false, {}, 3, 851, 4},
        {"rate empty", 4, 0, 0, false, 10, true, {}, 4, 851, 5},
        {"complete foreign", 4, 0, 0, false, 10, true, 40, 0, 0, 0},
    };
    for (const Caso &c : casos) {
        linea.debe = cta(c.debe);
        linea.haber = cta(c.haber, c.proyectoHaber);
        linea.permitirDosCuentas = c.dos;
        linea.importe.valor = c.importe;
        linea.tasa.habilitada = c.tasaHabilitada;
        linea.tasa.valor = c.tasa;
        int16_t codigo = -1;
        // ValidateCtrl succeeds exactly when the code is 0, and ReglaIncumplida then holds
        // nothing.
        EXPECT_EQ(linea.ValidateCtrl(codigo), c.codigo == 0) << c.nombre;
        EXPECT_EQ(codigo, c.codigo) << c.nombre;
        const auto fallo = linea.ReglaIncumplida();
        EXPECT_EQ(fallo ? fallo->mensaje : 0, c.mensaje) << c.nombre;
        EXPECT_EQ(fallo ? fallo->caja : 0, c.caja) << c.nombre;
    }
}

TEST_F(LineaTest, AForeignLineIsCompleteOnlyWithItsRate)
{
    cotizacion = 40;
    parear(kDolares);
    linea.debe = cta(4);
    linea.debe.moneda = kDolares;
    linea.importe.valor = 10;
    linea.ConvertirImportes(ModeloLinea::kImporte);
    int16_t codigo = -1;
    EXPECT_TRUE(linea.ValidateCtrl(codigo));
    EXPECT_EQ(codigo, 0);
    linea.tasa.Limpiar();
    EXPECT_FALSE(linea.ValidateCtrl(codigo));
    EXPECT_EQ(codigo, 4);
    // The rate's box is reported as kTasa + 3.
    EXPECT_EQ(linea.ReglaIncumplida()->caja, ModeloLinea::kTasa + 3);
}

TEST_F(LineaTest, TheOpenDifferenceGoesIntoTheAccountingCurrencysEmptyBox)
{
    // A difference of 150 is offered only to an empty amount box in the accounting currency, and a
    // typed 20 is kept.
    linea.SetDiferencia(true, 150);
    linea.debe = cta(2);
    linea.AgregarMoneda(kPesos);
    linea.Seleccionar(kPesos);
    linea.OfrecerDiferencia();
    EXPECT_DOUBLE_EQ(linea.importe.Valor(), 150);
    linea.importe.valor = 20;
    linea.OfrecerDiferencia();
    EXPECT_DOUBLE_EQ(linea.importe.Valor(), 20);

    // A credit account gets nothing when the difference belongs on the debit side.
    ModeloLinea credito(kPesos, [](int16_t) { return FormatosMoneda{}; });
    // This difference belongs on the debit side, so a credit-only line is left empty.
    credito.SetDiferencia(true, 150);
    credito.haber = cta(11);
    credito.AgregarMoneda(kPesos);
    credito.Seleccionar(kPesos);
    credito.OfrecerDiferencia();
    EXPECT_FALSE(credito.importe.TieneValor());

    // Typed in dollars, the pesos are the other amount.
    cotizacion = 40;
    parear(kDolares);
    linea.importe.valor.reset();
    linea.importeMC.valor.reset();
    // Typed in dollars, the 150 pesos go into the other amount.
    linea.OfrecerDiferencia();
    EXPECT_DOUBLE_EQ(linea.importeMC.Valor(), 150);
}

} // namespace
} // namespace journaldoc
