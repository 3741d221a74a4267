#include "edicionprueba.h"

#include "docs/journaldoc/monedasasientos.h"
#include "docs/journaldoc/tasaunificada.h"

namespace journaldoc::testing {
namespace {

constexpr int32_t kCuentaDolares = 4;
constexpr int32_t kOtraCuentaDolares = 5;

class TasaUnificadaTest : public RecargaTest {
protected:
    void SetUp() override
    {
        RecargaTest::SetUp();
        conexion->execute(QStringLiteral("UPDATE cceCuentas SET CueMoneda = 2 WHERE CueID = %1")
                              .arg(kOtraCuentaDolares));
        monedas.setMonedaContable(kPesos);
        monedas.CargarMonedas(*conexion);
        comando = std::make_unique<TasaUnificada>(*host, *modelo, *doc, monedas);
        // Pesos for a dollar: 40; a dollar for a peso the inverse.
        comando->tasaCambio = [](int16_t de, int16_t a, vb::Date) {
            return de == kDolares && a == kPesos   ? 40.0
                   : de == kPesos && a == kDolares ? 0.025
                                                   : 1.0;
        };
    }

    // A draft with 100 dollars debited at 41 and 100 dollars credited at 40, and 100 pesos
    // credited; shown in the grid with the cursor on the first dollar line.
    int32_t asientoEnDolares()
    {
        clsAsientos set(*conexion);
        common::AsientoCabecera &c = set.Asiento().Cabecera;
        c.Empresa = 1;
        c.FechaAsiento = vb::DateSerial(2026, 3, 10);
        c.Leyenda = QStringLiteral("Dólares");
        c.Libro = 1;
        c.Estado = common::kAsientoBorrador;
        set.Asiento().Lineas = {{kCuentaDolares, 0, 0, true, 100, 4100, 0},
                                {kOtraCuentaDolares, 0, 0, false, 100, 4000, 0},
                                {3, 0, 0, false, 100, 100, 0}};
        const int32_t id = set.GrabarAsiento();
        mostrar(QString::number(id));
        for (int r = 1; r < modelo->Rows(); ++r) {
            ClaveRenglon k;
            modelo->LeerClaveLinea(r, k);
            if (k.cuenta == kCuentaDolares)
                modelo->setRow(r);
        }
        return id;
    }

    // "account:accounting amount:account-currency amount" of the stored lines, in order.
    QStringList lineas(int32_t id)
    {
        QStringList r;
        auto rs = conexion->openResultset(
            QStringLiteral("SELECT ACuCuenta, ACuImporteMC, COALESCE(ACuDebe, ACuHaber) FROM "
                           "cceAsientoCuenta WHERE ACuIDAsiento = %1 ORDER BY ACuOrden")
                .arg(id));
        for (; !rs->eof(); rs->moveNext())
            r << QStringLiteral("%1:%2:%3")
                     .arg(vb::CLng(rs->value(0)))
                     .arg(vb::CDbl(rs->value(1)))
                     .arg(vb::CDbl(rs->value(2)));
        return r;
    }

    MonedasAsientos monedas;
    std::unique_ptr<TasaUnificada> comando;
};

TEST_F(TasaUnificadaTest, OneRateForEveryLineOfTheCurrencyReadEitherWay)
{
    struct Caso {
        bool aMonedaCuenta;
        QString tasa;
        QStringList esperado;
    };
    // Keeping the dollars recomputes the pesos; keeping the pesos recomputes the dollars. A rate
    // below 1 is dollars per peso, so 0,025 is 40.
    const QStringList cuenta = {"4:4000:100", "5:4000:100", "3:100:100"};
    const QStringList contable = {"4:4100:102.5", "5:4000:100", "3:100:100"};
    const Caso casos[] = {{true, "40", cuenta},
                          {true, "0,025", cuenta},
                          {false, "40", contable},
                          {false, "0,025", contable}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tasa.toStdString() + (c.aMonedaCuenta ? " cuenta" : " contabilidad"));
        host->dialogos.defectos.clear();
        const int32_t id = asientoEnDolares();
        host->dialogos.entradas = {c.tasa};
        comando->PedirTasaUnificada(c.aMonedaCuenta);
        EXPECT_EQ(lineas(id), c.esperado);
        // The quote of the entry's date is offered the same way round in both modes.
        EXPECT_EQ(host->dialogos.defectos, std::vector<QString>{"calcctl:40.000"});
        // The grid shows the stored entry again, all dollar lines at one rate.
        EXPECT_EQ(doc->recargados.back(), id);
        EXPECT_EQ(modelo->Actual().id, 0);
    }
    EXPECT_TRUE(host->dialogos.infos.empty());
    EXPECT_TRUE(host->dialogos.errores.empty());
}

TEST_F(TasaUnificadaTest, ARegisteredEntryLeftOffBalanceIsStoredAsNotBalancing)
{
    // 100 dollars at 40 and 50 at 41 against 6,050 pesos, registered.
    const auto registrado = [this] {
        clsAsientos set(*conexion);
        common::AsientoCabecera &c = set.Asiento().Cabecera;
        c.Empresa = 1;
        c.FechaAsiento = vb::DateSerial(2026, 3, 10);
        c.Libro = 1;
        c.Estado = common::kAsientoNormal;
        c.Verificado = 1;
        set.Asiento().Lineas = {{kCuentaDolares, 0, 0, true, 100, 4000, 0},
                                {kOtraCuentaDolares, 0, 0, true, 50, 2050, 0},
                                {3, 0, 0, false, 6050, 6050, 0}};
        const int32_t id = set.GrabarAsiento();
        mostrar(QString::number(id));
        modelo->setRow(2);
        return id;
    };
    const auto cabecera = [this](int32_t id) {
        auto rs = conexion->openResultset(
            QStringLiteral("SELECT AsiEstado, AsiVerificado FROM cceAsientos WHERE AsiID = %1")
                .arg(id));
        return QStringLiteral("%1/%2").arg(vb::CLng(rs->value(0))).arg(vb::CLng(rs->value(1)));
    };

    // Keeping the dollars: 4,000 and 2,000 against 6,050 no longer balance.
    int32_t id = registrado();
    host->dialogos.entradas = {QStringLiteral("40")};
    comando->PedirTasaUnificada(true);
    EXPECT_TRUE(host->dialogos.errores.empty());
    EXPECT_EQ(lineas(id), (QStringList{"4:4000:100", "5:2000:50", "3:6050:6050"}));
    EXPECT_EQ(cabecera(id), QStringLiteral("2/0"));
    EXPECT_EQ(doc->recargados.back(), id);

    // Keeping the pesos it still balances and stays registered.
    id = registrado();
    host->dialogos.entradas = {QStringLiteral("40")};
    comando->PedirTasaUnificada(false);
    EXPECT_TRUE(host->dialogos.errores.empty());
    EXPECT_EQ(lineas(id), (QStringList{"4:4000:100", "5:2050:51.25", "3:6050:6050"}));
    EXPECT_EQ(cabecera(id), QStringLiteral("1/1"));
}

TEST_F(TasaUnificadaTest, RefusalsChangeNothing)
{
    const int32_t id = asientoEnDolares();
    const QStringList antes = lineas(id);

    // A rate of 0 or below is refused with a message; cancelling does nothing.
    host->dialogos.entradas = {"0", "-40", ""};
    comando->PedirTasaUnificada(true);
    comando->PedirTasaUnificada(false);
    comando->PedirTasaUnificada(true);
    ASSERT_EQ(host->dialogos.infos.size(), 2u);
    EXPECT_EQ(host->dialogos.infos[0].prompt, "La tasa de cambio debe ser mayor que cero.");
    EXPECT_EQ(host->dialogos.infos[1].buttons, 48);

    // An entry saved elsewhere since it was shown.
    {
        clsAsientos otro(*conexion);
        otro.Cargar(id);
        otro.Asiento().Cabecera.Leyenda = QStringLiteral("Otra");
        ASSERT_GT(otro.GrabarCabezal(), 0);
    }
    host->dialogos.infos.clear();
    host->dialogos.entradas = {"40"};
    comando->PedirTasaUnificada(true);
    ASSERT_EQ(host->dialogos.infos.size(), 1u);
    EXPECT_EQ(host->dialogos.infos[0].prompt, host->Texto(820));

    // A rate that is not a number is an error.
    host->dialogos.entradas = {"cuarenta"};
    comando->PedirTasaUnificada(true);
    ASSERT_EQ(host->dialogos.errores.size(), 1u);
    EXPECT_TRUE(host->dialogos.errores[0].prompt.startsWith(host->Texto(934)));
    EXPECT_EQ(lineas(id), antes);
    EXPECT_TRUE(doc->recargados.empty());
}

TEST_F(TasaUnificadaTest, ALoneLineOfTheCurrencyIsLeftAlone)
{
    conexion->execute(QStringLiteral("UPDATE cceCuentas SET CueMoneda = 1 WHERE CueID = %1")
                          .arg(kOtraCuentaDolares));
    const int32_t id = asientoEnDolares();
    const QStringList antes = lineas(id);
    host->dialogos.entradas = {"40"};
    comando->PedirTasaUnificada(true);
    EXPECT_EQ(lineas(id), antes);
    EXPECT_TRUE(host->dialogos.infos.empty());
    EXPECT_TRUE(doc->recargados.empty());
}

TEST_F(TasaUnificadaTest, TheOfferIsTheStoredQuoteOfTheEntrysDateOrOne)
{
    TasaUnificada conCotizaciones(*host, *modelo, *doc, monedas);
    asientoEnDolares();
    // No quote of the company's quote type: 1.
    host->cfg.tipoCotizacion = 7;
    conCotizaciones.PedirTasaUnificada(true);
    // Pesos per dollar, offered as such even asked the other way round.
    host->cfg.tipoCotizacion = 1;
    conCotizaciones.PedirTasaUnificada(true);
    conCotizaciones.PedirTasaUnificada(false);
    const double compra = vb::CDbl(
        valor(QStringLiteral("SELECT CMoCompra FROM genCotizacionesMoneda WHERE CMoMoneda = 2 AND "
                             "CMoCotizaEn = 1 AND CMoTipoCotizacion = 1 AND CMoFecha <= '20260310' "
                             "ORDER BY CMoFecha DESC")));
    const QString cotizacion = QStringLiteral("calcctl:") + QString::number(compra, 'f', 3);
    EXPECT_EQ(host->dialogos.defectos,
              (std::vector<QString>{"calcctl:1.000", cotizacion, cotizacion}));
}

TEST_F(TasaUnificadaTest, TheRateIsOfferedWithItsFormatsDecimalPlacesAndAppliedWhole)
{
    // The dollar's rate format is "#,##0.000": the amount box shows the decimal places written.
    const int32_t id = asientoEnDolares();
    comando->tasaCambio = [](int16_t, int16_t, vb::Date) { return 39.6; };
    comando->PedirTasaUnificada(true);
    comando->tasaCambio = [](int16_t, int16_t, vb::Date) { return 39.604; };
    host->dialogos.entradas = {QStringLiteral("39,604")};
    comando->PedirTasaUnificada(true);
    EXPECT_EQ(host->dialogos.defectos,
              (std::vector<QString>{"calcctl:39.600", "calcctl:39.604"}));
    EXPECT_EQ(lineas(id), (QStringList{"4:3960.4:100", "5:3960.4:100", "3:100:100"}));
}

} // namespace
} // namespace journaldoc::testing
