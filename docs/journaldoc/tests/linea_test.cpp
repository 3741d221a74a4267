#include "docs/journaldoc/modelolinea.h"

#include "vb/regional.h"

#include <gtest/gtest.h>

namespace journaldoc {
namespace {

constexpr int16_t kPesos = 1;
constexpr int16_t kDolares = 2;

class LineaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        linea.TasaCambio = [this](int16_t de, int16_t a) {
            pedidas.push_back({de, a});
            return cotizacion;
        };
        linea.GetTCME = [this](int16_t) { return tasaDelAsiento; };
        linea.MonedaResultadoTC = [this](int16_t m, const QString &op) { resultado = {m, op}; };
    }

    // A dollar account on the debit side, pesos on the credit side, typed in `moneda`.
    void parear(int16_t moneda)
    {
        linea.debe.moneda = kDolares;
        linea.haber.moneda = kPesos;
        linea.AgregarMoneda(kDolares);
        linea.AgregarMoneda(kPesos);
        linea.Seleccionar(moneda);
        linea.HabilitarTasaCambio();
        linea.ObtenerTasaCambio();
    }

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
    const Caso casos[] = {
        {"small quote inverted", kPesos, 0.025, 0, 40, "/", kDolares},
        {"quote of 40", kDolares, 40, 0, 40, "*", kPesos},
        {"entry's rate, typed in dollars", kDolares, 7, 38.5, 38.5, "*", kPesos},
        {"entry's rate, typed in pesos", kPesos, 7, 38.5, 38.5, "/", kDolares},
    };
    for (const Caso &c : casos) {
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
    linea.importe.valor = 12.345;
    const ValorCuenta local = linea.LeerValorCuenta(true);
    EXPECT_DOUBLE_EQ(local.importeMonedaCuenta, 12.35);
    EXPECT_DOUBLE_EQ(local.importe, 0);

    // A dollar line typed in pesos: the dollars are the other amount.
    cotizacion = 0.025;
    linea.importe.valor = 4000;
    linea.debe.moneda = 0;
    linea.QuitarMoneda(kPesos, true); // pesos stay: the accounting currency
    EXPECT_EQ(linea.Monedas().size(), 1u);
    parear(kPesos);
    const ValorCuenta dolares = linea.LeerValorCuenta(true);
    EXPECT_DOUBLE_EQ(dolares.importe, 4000);
    EXPECT_DOUBLE_EQ(dolares.importeMonedaCuenta, 100);
    EXPECT_DOUBLE_EQ(dolares.tasa, 40);
    const ValorCuenta pesos = linea.LeerValorCuenta(false);
    EXPECT_DOUBLE_EQ(pesos.importeMonedaCuenta, 4000);

    EXPECT_TRUE(ModeloLinea::ImporteValido(922337203685477.0));
    EXPECT_FALSE(ModeloLinea::ImporteValido(1e16));
}

} // namespace
} // namespace journaldoc
