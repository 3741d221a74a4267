#include "docs/journaldoc/modeloasientos.h"

#include "grid/gridengine.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/regional.h"

#include <gtest/gtest.h>

namespace journaldoc {
namespace {

constexpr int16_t kPesos = 1;
constexpr int16_t kDolares = 2;
constexpr int16_t kEuros = 3;

// A line as the tests write it: account, side, amount in the accounting currency, currency and
// foreign amount (0 for a local line), order.
struct L {
    int32_t cuenta;
    bool debe;
    double importe;
    int16_t moneda = kPesos;
    double importeME = 0;
    int16_t orden = 0;
    QString etiqueta = {};
};

class ModeloTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        ajustes.monedaContable = kPesos;
        ajustes.datoMoneda = [](int16_t) { return FormatosMoneda{}; };
        ajustes.anchoTexto = [this](const QString &t) {
            ++medidas;
            return static_cast<int>(t.size()) * 60; // a fixed-pitch font, 60 twips a character
        };
        modelo = std::make_unique<ModeloAsientos>(engine, ajustes);
    }

    // Appends an entry: its heading row and its lines; returns the heading row.
    int asiento(int32_t id, const std::vector<L> &lineas, int16_t estado = 1)
    {
        AsientoActual &a = modelo->Actual();
        a = AsientoActual{};
        a.id = id;
        a.estado = estado;
        a.fecha = vb::DateSerial(2026, 3, 15);
        a.leyenda = QStringLiteral("Asiento %1").arg(id);
        a.filaCabezal = modelo->Rows();
        modelo->InsertarFila(a.filaCabezal);
        modelo->EscribirFilaCabezal(QString());
        for (const L &l : lineas) {
            RenglonAsiento r;
            r.fila = modelo->Rows();
            modelo->InsertarFila(r.fila);
            r.debe = l.debe;
            r.textoCuenta
                = l.etiqueta.isEmpty() ? QStringLiteral("Cuenta %1").arg(l.cuenta) : l.etiqueta;
            r.clave = {l.cuenta, 0, 0, l.moneda, l.orden};
            r.importe = l.importe;
            r.importeMonedaCuenta = l.moneda == kPesos ? l.importe : l.importeME;
            r.tasa = r.importeMonedaCuenta == 0 ? 0 : r.importe / r.importeMonedaCuenta;
            modelo->EscribirFilaLinea(r);
        }
        return a.filaCabezal;
    }

    QStringList etiquetas(int cabezal) const
    {
        QStringList r;
        for (int f = cabezal + 1; f < modelo->Rows(); ++f)
            r << (modelo->Texto(f, 0).isEmpty() ? "H:" + modelo->Texto(f, 1)
                                                : "D:" + modelo->Texto(f, 0));
        return r;
    }

    grid::GridEngine engine;
    AjustesGrilla ajustes;
    std::unique_ptr<ModeloAsientos> modelo;
    int medidas = 0;
};

TEST_F(ModeloTest, BalanceAtTheCurrencysPrecisionAndTheDifferenceRow)
{
    struct Caso {
        const char *nombre;
        std::vector<L> lineas;
        bool cierra;
        bool lado;
        double diferencia;
        double diferenciaME;
        int columna;       // of the difference row's amount
        const char *texto; // that amount
    };
    const Caso casos[] = {
        {"beyond the decimals",
         {{2, true, 100.004}, {11, false, 100.001}},
         true,
         false,
         0,
         0,
         0,
         ""},
        {"two cents short",
         {{2, true, 100.02}, {11, false, 100.00}},
         false,
         false,
         0.02,
         0,
         3,
         "0,02"},
        {"credit larger", {{2, true, 90}, {11, false, 100}}, false, true, 10, 0, 2, "10,00"},
        {"foreign 10 against 9",
         {{4, true, 100, kDolares, 10}, {20, false, 100, kDolares, 9}},
         false,
         false,
         0,
         1,
         3,
         "1,00"},
        {"no credit line", {{2, true, 0}, {3, true, 0}}, false, true, 0, 0, 2, "0,00"},
        {"two foreign currencies",
         {{4, true, 100, kDolares, 10}, {21, false, 100, kEuros, 9}},
         true,
         false,
         0,
         0,
         0,
         ""},
    };
    for (const Caso &c : casos) {
        engine.setRows(1);
        const int cabezal = asiento(1, c.lineas);
        bool lado = false;
        double d = 0, dME = 0;
        EXPECT_EQ(modelo->AsientoCierra(lado, d, dME), c.cierra) << c.nombre;
        EXPECT_EQ(lado, c.lado) << c.nombre;
        EXPECT_NEAR(d, c.diferencia, 1e-9) << c.nombre;
        EXPECT_NEAR(dME, c.diferenciaME, 1e-9) << c.nombre;
        const int filas = modelo->Rows();
        EXPECT_EQ(modelo->FilaDiferencia(filas, true), !c.cierra) << c.nombre;
        if (c.cierra) {
            EXPECT_EQ(modelo->Rows(), filas) << c.nombre;
            continue;
        }
        ASSERT_EQ(modelo->Rows(), filas + 1) << c.nombre;
        EXPECT_EQ(TextoDato(modelo->Dato(filas, 1)), kClaveRenglonVacio) << c.nombre;
        EXPECT_EQ(modelo->Texto(filas, c.columna == 2 ? 0 : 1), "................?") << c.nombre;
        EXPECT_EQ(engine.displayText(filas, c.columna), QString::fromLatin1(c.texto)) << c.nombre;
        EXPECT_EQ(cabezal, 1);
    }
}

TEST_F(ModeloTest, UnbalancedEntryGetsItsDifferenceRowLastAndRed)
{
    ajustes.ordenCuentas = 1;
    modelo = std::make_unique<ModeloAsientos>(engine, ajustes);
    asiento(7, {{11, false, 50, kPesos, 0, 1}, {2, true, 80, kPesos, 0, 2}});
    EXPECT_TRUE(modelo->ActualizarAsiento());
    EXPECT_EQ(etiquetas(1), (QStringList{"D:Cuenta 2", "H:Cuenta 11", "H:................?"}));
    EXPECT_EQ(engine.look(4, 3)->foreColor, kColorResaltado);
    // Once written, the difference row is not added again and stays last under both orders,
    // even on the debit side.
    modelo->setDato(4, 0, vb::Variant(int32_t(7)));
    for (uint8_t orden : {uint8_t(0), uint8_t(1)}) {
        modelo->Ajustes().ordenCuentas = orden;
        EXPECT_FALSE(modelo->ActualizarAsiento());
        EXPECT_EQ(modelo->Rows(), 5);
        EXPECT_EQ(TextoDato(modelo->Dato(4, 1)), kClaveRenglonVacio);
    }
    engine.setRows(1);
    asiento(8, {{11, false, 50}, {2, true, 10}}); // difference on the debit side
    modelo->Ajustes().ordenCuentas = 1;
    modelo->ActualizarAsiento();
    EXPECT_EQ(etiquetas(1).last(), "D:................?");
    modelo->ActualizarAsiento();
    EXPECT_EQ(etiquetas(1).last(), "D:................?");
    EXPECT_EQ(modelo->Rows(), 5);
}

TEST_F(ModeloTest, AccountOrderIsAStableSortDebitsFirst)
{
    const std::vector<L> lineas = {{2, false, 100, kPesos, 0, 1, "Caja"},
                                   {11, true, 60, kPesos, 0, 2, "Ventas"},
                                   {3, true, 40, kPesos, 0, 3, "Bancos"},
                                   {5, true, 0, kPesos, 0, 4, "bancos"}};
    struct Caso {
        uint8_t orden;
        QStringList esperado;
    };
    for (const Caso &c : {Caso{0, {"D:Bancos", "D:bancos", "D:Ventas", "H:Caja"}},
                          Caso{1, {"D:Ventas", "D:Bancos", "D:bancos", "H:Caja"}}}) {
        engine.setRows(1);
        modelo->Ajustes().ordenCuentas = c.orden;
        const int cabezal = asiento(3, lineas);
        modelo->OrdenarCuentasAsiento(cabezal);
        EXPECT_EQ(etiquetas(cabezal), c.esperado) << int(c.orden);
        // The rows moved with their keys.
        ClaveRenglon clave;
        modelo->LeerClaveLinea(5, clave);
        EXPECT_EQ(clave.cuenta, 2) << int(c.orden);
    }
    // One line, or none, is left alone.
    engine.setRows(1);
    const int solo = asiento(4, {{2, false, 1, kPesos, 0, 1, "Caja"}});
    modelo->OrdenarCuentasAsiento(solo);
    EXPECT_EQ(etiquetas(solo), QStringList{"H:Caja"});
}

TEST_F(ModeloTest, FoldingALineIntoItsAccountsRow)
{
    asiento(5, {{2, true, 100}, {4, true, 400, kDolares, 10}});
    const auto sumar
        = [&](int fila, bool debe, double importe, int16_t moneda = kPesos, double me = 0) {
              RenglonAsiento r;
              r.fila = fila;
              r.debe = debe;
              r.textoCuenta = QStringLiteral("Cuenta");
              r.clave = {fila == 2 ? 2 : 4, 0, 0, moneda, 3};
              r.importe = importe;
              r.importeMonedaCuenta = moneda == kPesos ? importe : me;
              r.tasa = r.importeMonedaCuenta == 0 ? 0 : importe / r.importeMonedaCuenta;
              return modelo->SumarLineaEnFila(r);
          };
    EXPECT_TRUE(sumar(2, false, 30));
    EXPECT_EQ(modelo->Texto(2, 0), "Cuenta");
    EXPECT_DOUBLE_EQ(engine.value(2, 2), 70);
    ClaveRenglon clave;
    modelo->LeerClaveLinea(2, clave);
    EXPECT_EQ(clave.orden, 999);
    // Equal amounts on opposite sides cancel: nothing is written.
    EXPECT_FALSE(sumar(2, false, 70));
    EXPECT_DOUBLE_EQ(engine.value(2, 2), 70);
    // A larger opposite amount takes its side.
    EXPECT_TRUE(sumar(2, false, 100));
    EXPECT_TRUE(modelo->Texto(2, 0).isEmpty());
    EXPECT_DOUBLE_EQ(engine.value(2, 3), 30);
    // Foreign lines keep both currencies: 10 dollars (400) less 4 (168) leaves 6 dollars, 232.
    EXPECT_TRUE(sumar(3, false, 168, kDolares, 4));
    EXPECT_DOUBLE_EQ(engine.value(3, 2), 232);
    EXPECT_NEAR(NumeroDato(modelo->Dato(3, 5)), 6, 1e-9);
    EXPECT_EQ(modelo->Texto(3, 4), "38,667");
}

TEST_F(ModeloTest, RatesPerCurrency)
{
    asiento(6, {{4, true, 400, kDolares, 10}, {20, true, 1140, kDolares, 30}, {9, false, 1540}});
    EXPECT_DOUBLE_EQ(modelo->TasaPromedioMoneda(kDolares, 2), 38.5);
    EXPECT_DOUBLE_EQ(modelo->TasaPromedioMoneda(kEuros, -1), 0);
    EXPECT_EQ(modelo->ContarLineasMoneda(1, kDolares), 2);
    EXPECT_TRUE(modelo->MonedaUnica() == false);

    modelo->AplicarTasaMoneda(kDolares, 40, true); // the pesos stay
    EXPECT_DOUBLE_EQ(NumeroDato(modelo->Dato(3, 5)), 1140.0 / 40);
    EXPECT_EQ(modelo->Texto(3, 4), "40,000");
    EXPECT_EQ(engine.displayText(3, 5), "28,50");
    modelo->AplicarTasaMoneda(kDolares, 39, false); // the dollars stay
    EXPECT_DOUBLE_EQ(engine.value(2, 2), 390);
    EXPECT_DOUBLE_EQ(engine.value(3, 2), 1111.5);

    // The rate of the entry's first dollar line: its pesos over its exact dollars.
    EXPECT_DOUBLE_EQ(modelo->TasaCambioMonedaCuenta(kDolares), 39);
    EXPECT_DOUBLE_EQ(modelo->TasaCambioMonedaCuenta(kEuros), 0);

    // A single line of the currency, left out, gives no average.
    engine.setRows(1);
    asiento(9, {{4, true, 400, kDolares, 10}, {9, false, 400}});
    EXPECT_DOUBLE_EQ(modelo->TasaPromedioMoneda(kDolares, 2), 0);
    EXPECT_DOUBLE_EQ(modelo->TasaPromedioMoneda(kDolares, -1), 40);
}

TEST_F(ModeloTest, TheEntrysRateOfACurrency)
{
    std::vector<int> errores;
    modelo->Ajustes().informarError
        = [&](int mensaje, const vb::Error &) { errores.push_back(mensaje); };
    asiento(8, {{4, true, 150, kDolares, 40}, {9, false, 150}});
    EXPECT_DOUBLE_EQ(modelo->TasaCambioMonedaCuenta(kDolares), 3.75);
    engine.setRows(1);
    asiento(9, {{9, true, 200}, {4, false, 200, kDolares, 30}});
    EXPECT_DOUBLE_EQ(modelo->TasaCambioMonedaCuenta(kDolares), 6.6667);
    // Without a foreign amount the rate column gives it; an empty one is reported.
    modelo->setDato(3, 5, vb::Variant(0.0));
    engine.setText(3, 4, QStringLiteral("41,5"));
    EXPECT_DOUBLE_EQ(modelo->TasaCambioMonedaCuenta(kDolares), 41.5);
    engine.setText(3, 4, QString());
    EXPECT_DOUBLE_EQ(modelo->TasaCambioMonedaCuenta(kDolares), 0);
    EXPECT_EQ(errores, std::vector<int>{929});
}

TEST_F(ModeloTest, KeysHeadingRowsAndTheRecord)
{
    // Account ids are 32-bit.
    asiento(70000, {{70000, true, 5, kPesos, 0, 1}, {3, false, 5, kPesos, 0, 2}}, 0);
    ClaveRenglon clave;
    modelo->LeerClaveLinea(3, clave);
    EXPECT_EQ(TextoClave(clave), "3|0|0|1|2");
    // The first data row never yields a key.
    ClaveRenglon intacta{9, 9, 9, 9, 9};
    modelo->setDato(1, 1, vb::Variant(QStringLiteral("5|0|0|1|1")));
    modelo->LeerClaveLinea(1, intacta);
    EXPECT_EQ(intacta.cuenta, 9);
    modelo->setDato(1, 1, vb::Variant());
    modelo->GuardarClaveLinea(2, {70000, 3, 4, 2, 7});
    modelo->LeerClaveLinea(2, clave);
    EXPECT_EQ(TextoClave(clave), "70000|3|4|2|7");
    // A key whose leading number is 0 is no line's and leaves the record as it was; a key that
    // does not lead with a plain whole number is told by its leading number all the same.
    const struct {
        const char *dato;
        const char *leida; // nullptr: left untouched
    } claves[] = {
        {"0|1|1|1|1", nullptr},  {"-0|1|1|1|1", nullptr}, {"", nullptr},
        {" 8 |1|2|1|3", "8|1|2|1|3"}, {"-1|0|0|0|999", "-1|0|0|0|999"},
        {"1.5|2|0|1|0", "0|2|0|1|0"}, {"0.5|2|0|1|0", "0|2|0|1|0"}, {"x|2|0|1|0", nullptr},
    };
    for (const auto &caso : claves) {
        ClaveRenglon leida{9, 9, 9, 9, 9};
        modelo->setDato(2, 1, vb::Variant(QString::fromLatin1(caso.dato)));
        modelo->LeerClaveLinea(2, leida);
        EXPECT_EQ(TextoClave(leida), caso.leida ? caso.leida : "9|9|9|9|9") << caso.dato;
    }
    modelo->GuardarClaveLinea(2, {70000, 3, 4, 2, 7});

    // A four-digit year does not end up in the legend read back; the padding is measured once.
    modelo->Ajustes().formatoFecha = QStringLiteral("dd/mm/yyyy");
    modelo->Actual().libro = 7;
    modelo->Actual().autoriza = 3;
    modelo->EscribirFilaCabezal(QStringLiteral("Ventas"));
    asiento(2, {{2, true, 1}, {3, false, 1}});
    EXPECT_EQ(medidas, 2);
    EXPECT_EQ(modelo->Texto(1, 1), "15/03/2026" + QString(3 + 5, ' ') + "Asiento 70000");
    EXPECT_EQ(modelo->Texto(1, 4), "Ventas");
    modelo->setRow(3);
    modelo->LimpiarAsientoActual();
    modelo->CargarAsientoActual();
    const AsientoActual &a = modelo->Actual();
    EXPECT_EQ(a.filaCabezal, 1);
    EXPECT_EQ(a.id, 70000);
    EXPECT_EQ(a.estado, 0);
    EXPECT_EQ(a.leyenda, "Asiento 70000");
    EXPECT_EQ(a.libro, 7);
    EXPECT_EQ(a.autoriza, 3);
    EXPECT_EQ(modelo->PrimeraFilaAsiento(3), 1);
    EXPECT_EQ(modelo->UltimaFilaAsiento(1, 70000), 3);
    EXPECT_EQ(modelo->UltimaFilaAsiento(modelo->Rows() - 1, 2), -1);

    // The heading row shows the state's picture in its first column; a line row shows none.
    const auto imagen = [this](int fila) {
        const grid::CellFormat *f = modelo->Engine().look(fila, kColCuenta);
        return f ? f->picture() : QImage();
    };
    modelo->FijarIconoEstado(1, 0);
    EXPECT_EQ(modelo->IconoFila(1), "borrador");
    const QImage borrador = imagen(1);
    EXPECT_FALSE(borrador.isNull());
    modelo->FijarIconoEstado(1, 1);
    EXPECT_FALSE(imagen(1).isNull());
    EXPECT_NE(imagen(1), borrador);
    modelo->FijarIconoEstado(1, 7); // no picture for an unknown state
    EXPECT_TRUE(imagen(1).isNull());
    modelo->FijarIconoEstado(1, 0);
    modelo->FijarIconoEstado(2, 1); // a line row takes no picture
    EXPECT_EQ(modelo->IconoFila(2), "");
    EXPECT_TRUE(imagen(2).isNull());

    // The new-entry row, and removing an entry whose rows are apart.
    modelo->AgregarFilaNuevoAsiento();
    EXPECT_EQ(modelo->PrimeraFilaAsiento(modelo->Rows() - 1), -1);
    modelo->InsertarFila(modelo->Rows() - 1);
    modelo->setDato(modelo->Rows() - 2, 0, vb::Variant(int32_t(70000)));
    modelo->QuitarFilasAsiento(70000);
    EXPECT_EQ(modelo->Rows(), 5);
    EXPECT_EQ(NumeroDato(modelo->Dato(1, 0)), 2);
    EXPECT_EQ(modelo->Texto(4, 0), "Nuevo Asiento");

    // A line written without an account carries no line's key, as a stored key leading with 0.
    RenglonAsiento sinCuenta;
    sinCuenta.fila = 3;
    sinCuenta.clave = {0, 1, 1, 1, 1};
    modelo->EscribirFilaLinea(sinCuenta);
    ClaveRenglon leida{9, 9, 9, 9, 9};
    modelo->LeerClaveLinea(3, leida);
    EXPECT_EQ(TextoClave(leida), "9|9|9|9|9");
}

TEST_F(ModeloTest, ClosedAccountsAndDuplicates)
{
    asiento(3, {{2, true, 5, kPesos}, {4, false, 5, kDolares, 1}});
    modelo->setDato(3, 2, vb::Variant(QStringLiteral("15/03/2026")));
    EXPECT_TRUE(modelo->HayCuentasCerradasGrilla(vb::DateSerial(2026, 3, 15)));
    EXPECT_FALSE(modelo->HayCuentasCerradasGrilla(vb::DateSerial(2026, 3, 16)));
    EXPECT_TRUE(modelo->HayCuentasCerradasMoneda(vb::DateSerial(2026, 3, 1), kDolares));
    EXPECT_FALSE(modelo->HayCuentasCerradasMoneda(vb::DateSerial(2026, 3, 1), kPesos));
    EXPECT_TRUE(modelo->CuentaCerradaFila(3));
    EXPECT_FALSE(modelo->CuentaCerradaFila(2));
    // The row being edited is not its own duplicate; the other side counts.
    modelo->setMarcaEdicion(2);
    EXPECT_EQ(modelo->FilaCuentaDuplicada(2, 0, 0, 3), -1);
    EXPECT_EQ(modelo->FilaCuentaDuplicada(4, 0, 0, 3), 3);
    modelo->setMarcaEdicion(0);
    EXPECT_EQ(modelo->FilaCuentaDuplicada(2, 0, 0, 3), 2);
    EXPECT_DOUBLE_EQ(modelo->TotalDebe(), 5);
    modelo->CambiarClaveAsiento(44);
    EXPECT_EQ(modelo->UltimaFilaAsiento(1, 44), 3);
}

} // namespace
} // namespace journaldoc
