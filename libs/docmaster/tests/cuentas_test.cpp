/*
 * Checks the account-line validators ValidarCamposCuentas, ValidarTasasCambio and ValidarCuentas
 * on lists of clsDCuenta built in memory by Lineas. Each validator takes the list as raw pointers
 * and writes its message into error. The tests read 1 as accepted, 0 as refused with a
 * MensajeValidacion text, and 9 as an internal error. Only the last test uses the demo database,
 * where ValidarCuentas also fills the amounts in the accounting currency and rejects a disabled
 * account.
 */
#include "fixture.h"

#include "docmaster/records/lineas.h"
#include "docmaster/validation/cuentas.h"
#include "docmaster/validation/mensajes.h"

#include "vb/conversion.h"
#include "vb/datetime.h"

namespace docmaster::prueba {
namespace {

// Account lines built for a test and kept alive with it.
class Lineas {
public:
    clsDCuenta &agregar(int32_t cuenta, double importe, bool debe, const QString &nombre = {})
    {
        // Each line is owned by a DispatchRef kept in m_refs, so the raw pointer put in lista
        // stays valid for as long as this Lineas lives.
        vb::DispatchRef ref(new clsDCuenta);
        auto &linea = static_cast<clsDCuenta &>(*ref);
        linea.Cuenta = cuenta;
        linea.ImporteComp = importe;
        linea.ImporteCta = importe;
        linea.VaAlDebe = debe;
        // The default name has a space on each side, yet the messages for codes 105 to 107 show it
        // as Cuenta 40.
        linea.NombreCuenta = nombre.isEmpty() ? QStringLiteral(" Cuenta %1 ").arg(cuenta) : nombre;
        m_refs.push_back(ref);
        lista.push_back(&linea);
        return linea;
    }

    // Pointers handed to the validators, in insertion order.
    std::vector<clsDCuenta *> lista;

private:
    std::vector<vb::DispatchRef> m_refs;
};

vb::Currency pesos(double valor)
{
    // Goes through a Variant so CCur does the conversion to currency.
    return vb::CCur(vb::Variant(valor));
}

TEST(CamposCuentas, EachLineItsAmountsAndItsReference)
{
    struct Caso {
        const char *que;
        std::function<void(clsDCuenta &)> preparar;
        // 0 means the case must pass; any other value is the message code it must produce.
        int32_t codigo;
    } casos[] = {
        {"amount only in the account's currency",
         [](clsDCuenta &l) {
             l.ImporteComp = 0;
             l.ImporteCta = 50;
         },
         105},
        {"reference never entered", [](clsDCuenta &l) { l.TipoReferencia = 1; }, 106},
        {"reference after its due date",
         [](clsDCuenta &l) {
             l.TipoReferencia = 1;
             l.VtosDiferidos = true;
             l.referencia().ID = 0;
             l.referencia().Importe = 100;
             l.referencia().Vencimiento = vb::DateSerial(2020, 1, 1);
         },
         106},
        {"reference smaller than the line",
         [](clsDCuenta &l) {
             l.TipoReferencia = 1;
             l.referencia().ID = 0;
             l.referencia().Importe = 90;
             l.referencia().Numero = QStringLiteral("A1");
         },
         106},
        {"larger reference without number",
         [](clsDCuenta &l) {
             l.TipoReferencia = 1;
             l.referencia().ID = 0;
             l.referencia().Importe = 120;
             l.referencia().Numero = QStringLiteral("  ");
         },
         107},
        {"larger reference with number",
         [](clsDCuenta &l) {
             l.TipoReferencia = 1;
             l.referencia().ID = 0;
             l.referencia().Importe = 120;
             l.referencia().Numero = QStringLiteral("A1");
         },
         0},
        {"due date after the date without deferred due dates",
         [](clsDCuenta &l) {
             l.TipoReferencia = 1;
             l.referencia().ID = 0;
             l.referencia().Importe = 100;
             l.referencia().Vencimiento = vb::DateSerial(2020, 1, 1);
         },
         0},
    };
    for (const Caso &caso : casos) {
        Lineas lineas;
        // Account 40 on the debit side gets the case's settings, and account 41 balances it on the
        // credit side with 100.
        caso.preparar(lineas.agregar(40, 100, true));
        lineas.agregar(41, 100, false);
        QString error;
        // A nonzero code expects result 0 and that message; code 0 expects 1 and an empty error.
        EXPECT_EQ(ValidarCamposCuentas(pesos(100), QStringLiteral("0.00"), lineas.lista, error),
                  caso.codigo ? 0 : 1)
            << caso.que;
        EXPECT_EQ(error, caso.codigo ? MensajeValidacion(caso.codigo, QStringLiteral("Cuenta 40"))
                                     : QString())
            << caso.que;
    }
}

TEST(CamposCuentas, SidesAgainstTheTotalWithinThePatternAndRepeatedLines)
{
    QString error;
    Lineas cuadra;
    cuadra.agregar(40, 60, true);
    cuadra.agregar(41, 40, true);
    cuadra.agregar(42, 100, false);
    EXPECT_EQ(ValidarCamposCuentas(pesos(100), QStringLiteral("0.00"), cuadra.lista, error), 1);
    cuadra.lista[2]->ImporteComp = 99.99;
    // 99.99 against 100 leaves a difference of 0,01, printed with a comma in message 108.
    EXPECT_EQ(ValidarCamposCuentas(pesos(100), QStringLiteral("0.00"), cuadra.lista, error), 0);
    EXPECT_EQ(error, MensajeValidacion(108, QStringLiteral("0,01")));
    cuadra.lista[2]->ImporteComp = 100;
    // 40.004 makes the debit 100.004, which balances once rounded by #,##0.00 but fails with an
    // empty pattern.
    cuadra.lista[1]->ImporteComp = 40.004;
    EXPECT_EQ(ValidarCamposCuentas(pesos(100), QStringLiteral("#,##0.00"), cuadra.lista, error), 1);
    EXPECT_EQ(ValidarCamposCuentas(pesos(100), QString(), cuadra.lista, error), 0);

    Lineas repetidas;
    repetidas.agregar(40, 50, true, QStringLiteral("Primera"));
    repetidas.agregar(40, 50, true, QStringLiteral(" Segunda "));
    repetidas.agregar(41, 100, false);
    // Two lines on account 40 without references count as a repeat, reported under the second
    // line's name exactly as written.
    EXPECT_EQ(ValidarCamposCuentas(pesos(100), QStringLiteral("0.00"), repetidas.lista, error), 0);
    EXPECT_EQ(error, MensajeValidacion(109, QStringLiteral(" Segunda ")));
    repetidas.lista[0]->referencia().Numero = QStringLiteral("A1");
    repetidas.lista[1]->referencia().Numero = QStringLiteral("A2");
    EXPECT_EQ(ValidarCamposCuentas(pesos(100), QStringLiteral("0.00"), repetidas.lista, error), 1);
    repetidas.lista[1]->referencia().Numero = QStringLiteral("a1");
    // Different reference numbers make the lines distinct, and A1 against a1 also passes, so case
    // matters in the comparison.
    EXPECT_EQ(ValidarCamposCuentas(pesos(100), QStringLiteral("0.00"), repetidas.lista, error), 1);
}

TEST(TasasCambio, OneRatePerCurrencyAndTheAccountingCurrencyAtTheDocumentsRate)
{
    QString error;
    Lineas lineas;
    // Both lines give 10 in currency 2 for about 200; differences in the tenth decimal still count
    // as a single rate.
    auto &a = lineas.agregar(40, 200.0000000002, true);
    a.MonedaCta = 2;
    a.ImporteCta = 10;
    auto &b = lineas.agregar(41, 200.0000000004, false);
    b.MonedaCta = 2;
    b.ImporteCta = 10;
    EXPECT_EQ(ValidarTasasCambio(1, 1, lineas.lista, 3, error), 1);
    // 202 for 10 makes a second rate, so the check is refused with 110 under the first line's
    // name.
    b.ImporteComp = 202;
    EXPECT_EQ(ValidarTasasCambio(1, 1, lineas.lista, 3, error), 0);
    EXPECT_EQ(error, MensajeValidacion(110, a.NombreCuenta));

    Lineas contables;
    auto &c = contables.agregar(40, 10, true);
    c.MonedaCta = 1;
    c.ImporteCta = 400;
    // At the document's rate, 10 times 40 is the 400 in currency 1, so 40 passes and 39 is refused
    // with 111.
    EXPECT_EQ(ValidarTasasCambio(1, 40, contables.lista, 2, error), 1);
    EXPECT_EQ(ValidarTasasCambio(1, 39, contables.lista, 2, error), 0);
    EXPECT_EQ(error, MensajeValidacion(111, c.NombreCuenta));
    // Rate 0 returns 9 with an error text that starts with the routine's name.
    EXPECT_EQ(ValidarTasasCambio(1, 0, contables.lista, 2, error), 9);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error - ValidarTasasCambio\r\n11 - ")))
        << error.toStdString();
}

TEST_F(BaseDemo, TheEntryInTheAccountingCurrencyThenTheClosedAccounts)
{
    const int32_t cuenta = cuentaDemo();
    const auto validar = [&](Lineas &lineas, double total, double tasa, QString &error,
                             const QString &patron = QStringLiteral("0.00")) {
        return ValidarCuentas(*conexion, QStringLiteral("VYM04"), 1, 0, vb::DateSerial(2026, 3, 10),
                              1, 2, pesos(total), tasa, lineas.lista, patron, error);
    };
    QString error;
    Lineas lineas;
    lineas.agregar(cuenta, 100, true).ImporteCta = 7;
    lineas.agregar(cuenta + 1, 100, false).ImporteCta = 7;
    // Total 100 at rate 2 puts 200 into each line's account amount, replacing the 7 written
    // before.
    EXPECT_EQ(validar(lineas, 100, 2, error), 1) << error.toStdString();
    EXPECT_EQ(lineas.lista[0]->ImporteCta, 200);
    EXPECT_EQ(lineas.lista[1]->ImporteCta, 200);

    // A difference the document's pattern rounds away may show in the accounting currency.
    Lineas desbalanceadas;
    desbalanceadas.agregar(cuenta, 100.25, true);
    desbalanceadas.agregar(cuenta + 1, 100, false);
    // Debit 100.25 and credit 100 both round to 100 under pattern 0, but at rate 4 the difference
    // is 0.25 × 4 = 1, shown after message 104.
    EXPECT_EQ(validar(desbalanceadas, 100, 4, error, QStringLiteral("0")), 0);
    EXPECT_EQ(error, MensajeValidacion(104) + QStringLiteral("1"));
    desbalanceadas.lista[0]->VaAlDebe = false;
    desbalanceadas.lista[1]->VaAlDebe = true;
    // Swapping the sides gives the same message, so the difference is reported without a sign.
    EXPECT_EQ(validar(desbalanceadas, 100, 4, error, QStringLiteral("0")), 0);
    EXPECT_EQ(error, MensajeValidacion(104) + QStringLiteral("1"));

    Lineas soloDebe;
    // An empty list is refused with 136.
    EXPECT_EQ(validar(soloDebe, 0, 1, error), 0);
    EXPECT_EQ(error, MensajeValidacion(136));

    ejecutar(
        QStringLiteral("UPDATE cceCuentas SET CueDeshabilitada = 1 WHERE CueID = %1").arg(cuenta));
    // Once the first account is disabled, the lines accepted earlier are refused with a message
    // naming it.
    EXPECT_EQ(validar(lineas, 100, 2, error), 0);
    EXPECT_TRUE(error.startsWith(QStringLiteral("La cuenta “"))) << error.toStdString();

    // A failure of a routine it calls is a refusal.
    Lineas contables;
    contables.agregar(cuenta, 10, true).MonedaCta = 1;
    contables.agregar(cuenta + 1, 10, false);
    // Rate 0 with a line in currency 1 makes ValidarTasasCambio fail inside the call, and
    // ValidarCuentas returns 0 with that error text.
    EXPECT_EQ(ValidarCuentas(*conexion, QStringLiteral("VYM04"), 1, 0, vb::DateSerial(2026, 3, 10),
                             1, 2, pesos(10), 0, contables.lista, QStringLiteral("0.00"), error),
              0);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error - ValidarTasasCambio")));
}

} // namespace
} // namespace docmaster::prueba
