#include "edicionprueba.h"

#include "docs/journaldoc/monedasasientos.h"
#include "docs/journaldoc/tasasasientos.h"

namespace journaldoc::testing {
namespace {

using MonedasTest = DocumentoTest;

TEST_F(MonedasTest, CurrencyFieldsFromTheSeededCurrencies)
{
    conexion->execute(QStringLiteral(
        "UPDATE genMonedas SET MonFormatoCotizacion = ' #,##0.0 ', MonCotizaEn = 1 WHERE MonID = 3"));
    MonedasAsientos monedas(1);
    // Before any read every currency is a blank one with the default formats.
    EXPECT_EQ(monedas.Formatos(2).importe, QStringLiteral("#,##0.00"));
    monedas.CargarMonedas(*conexion);

    struct Caso {
        int16_t moneda;
        int32_t dato;
        QString esperado;
    };
    const Caso casos[] = {
        {0, MonedasAsientos::kID, "1"},
        {0, MonedasAsientos::kSimbolo, "$"},
        {1, MonedasAsientos::kFormatoCotizacion, "#,##0.000"}, // Null keeps the default
        {2, MonedasAsientos::kSimbolo, "U$S"},
        {2, MonedasAsientos::kCotizaEn, "0"},
        {3, MonedasAsientos::kFormatoCotizacion, "#,##0.0"},
        {3, MonedasAsientos::kCotizaEn, "1"},
        {3, 9, ""},
        // Only currencies of type 1 are read: the index unit is unknown and answers the last.
        {4, MonedasAsientos::kSimbolo, "€"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(vb::CStr(monedas.DatoMoneda(c.moneda, c.dato)), c.esperado)
            << c.moneda << " " << c.dato;
}

using UnificacionTest = EdicionTest;

RenglonAsiento extranjera(int32_t cuenta, int16_t moneda, bool debe, double importeME, double tasa)
{
    RenglonAsiento r;
    r.debe = debe;
    r.textoCuenta = QStringLiteral("Cuenta %1").arg(cuenta);
    r.clave = {cuenta, 0, 0, moneda, 0};
    r.importeMonedaCuenta = importeME;
    r.importe = importeME * tasa;
    r.tasa = tasa;
    return r;
}

TEST_F(UnificacionTest, EachForeignCurrencyTakesTheWeightedRateOfItsLines)
{
    MonedasAsientos monedas(kPesos);
    monedas.CargarMonedas(*conexion);
    asiento(7, {extranjera(21, kDolares, true, 100, 40), extranjera(22, kDolares, true, 50, 41),
                extranjera(23, kDolares, true, 0, 40), extranjera(24, 3, true, 10, 45),
                extranjera(25, 3, true, 10, 47), local(2, false, 7010)});
    modelo->setRow(1);
    modelo->CargarAsientoActual();
    UnificarTasasAsiento(*modelo, monedas, kPesos);

    EXPECT_DOUBLE_EQ(engine.value(2, kColDebe), 4033.33);
    EXPECT_DOUBLE_EQ(engine.value(3, kColDebe), 2016.67);
    EXPECT_EQ(modelo->Texto(2, kColTasa), vb::Format(vb::Variant(6050.0 / 150), "#,##0.000"));
    EXPECT_NEAR(NumeroDato(modelo->Dato(2, kColImporteME)), 4033.33 / (6050.0 / 150), 1e-9);
    // A line without a foreign amount and the accounting-currency line stay as they were.
    EXPECT_DOUBLE_EQ(engine.value(4, kColDebe), 0);
    EXPECT_DOUBLE_EQ(engine.value(7, kColHaber), 7010);
    // The euro lines get their own rate.
    EXPECT_DOUBLE_EQ(engine.value(5, kColDebe), 460);
    EXPECT_DOUBLE_EQ(engine.value(6, kColDebe), 460);
}

} // namespace
} // namespace journaldoc::testing
