/*
 * Tests the validation routines against the demo database: the message table,
 * ValidarCuentasCerradas for closed and disabled accounts, ValidarCuentasAR for documents in a
 * summary entry, and ValidarNumeracionAutomatica for automatic numbers. The Cerradas fixture
 * stores invoice 900 with reference 700 and two account rows, then builds the same two lines in
 * memory. Each test changes the database or those lines and reads the result code and error text.
 * Codes are 1 for a pass, 0 for a refusal with its message, and 9 for a failure whose text starts
 * with "Error - " and the routine's name.
 */
#include "fixture.h"

#include "docmaster/records/lineas.h"
#include "docmaster/validation/cuentascerradas.h"
#include "docmaster/validation/mensajes.h"

#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"

namespace docmaster::prueba {
namespace {

TEST(Mensajes, TextsKeepTheirLineBreaksAndUnknownCodesAreEmpty)
{
    // Messages keep their own separators: a bare carriage return in 104 and 128, CR LF in 141, 154
    // and 156.
    EXPECT_TRUE(MensajeValidacion(104).endsWith(QStringLiteral(".\rLa diferencia es de ")));
    EXPECT_TRUE(MensajeValidacion(128).contains(QStringLiteral("etc.\rNo es posible")));
    EXPECT_TRUE(MensajeValidacion(141).contains(QStringLiteral("aplicación.\r\nVuelva")));
    EXPECT_EQ(MensajeValidacion(156),
              QStringLiteral("No hay mercadería pendiente de entrega/recepción que "
                             "permita relacionar los comprobantes.\r\n"));
    EXPECT_TRUE(MensajeValidacion(154).startsWith(
        QStringLiteral("Imposible numerar automáticamente el comprobante. \r\n")));
    // A code without a text, including 0, negatives and gaps inside the range used, gives an empty
    // string rather than failing.
    for (int32_t codigo : {0, -102, 101, 103, 129, 161, 199, 202})
        EXPECT_EQ(MensajeValidacion(codigo), QString()) << codigo;
    // Arguments fill the placeholders in order: 116 puts its one argument inside typographic
    // quotes, and 154 takes a date and then a number.
    EXPECT_EQ(MensajeValidacion(116, QStringLiteral("1.1 Caja")),
              QStringLiteral("La cuenta “1.1 Caja” está deshabilitada.\rNo es posible hacer "
                             "registraciones con esta cuenta."));
    EXPECT_TRUE(MensajeValidacion(154, QStringLiteral("01/03/2026"), QStringLiteral("A-50"))
                    .endsWith(QStringLiteral(
                        "«01/03/2026» con numeración menor a la asignada automáticamente (A-50)")));
}

// A stored invoice (type 1, debit side) of 10/03/2026 for 100 with two lines: account A on the
// debit side carrying reference 700, account B on the credit side.
class Cerradas : public BaseDemo {
protected:
    void SetUp() override
    {
        BaseDemo::SetUp();
        // Takes the first three non-folder accounts by ID. The loop assumes at least three exist
        // and advances the resultset in its increment step.
        auto filas = conexion->openResultset(
            QStringLiteral("SELECT CueID, CueCodigo, CueNombre FROM cceCuentas WHERE CueEsCarpeta "
                           "= 0 ORDER BY CueID"));
        for (int i = 0; i < 3; ++i, filas->moveNext()) {
            cuentas[i] = vb::CLng(filas->value(0));
            // Built as trimmed code, a space and trimmed name, the form in which messages quote an
            // account.
            nombres[i] = vb::CStr(filas->value(1)).trimmed() + QLatin1Char(' ')
                         + vb::CStr(filas->value(2)).trimmed();
        }
        ejecutar(QStringLiteral(
            "INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, ComTipo, ComFecha, "
            "ComTotal, ComEstado) VALUES (900, 1, 1, 1, '20260310', 100, 1)"));
        ejecutar(
            QStringLiteral("INSERT INTO cceReferencias (RefID, RefIDCuenta, RefImporte, RefFecha, "
                           "RefVencimiento) VALUES (700, %1, 100, '20260310', '20260310')")
                .arg(cuentas[0]));
        // The stored rows and the in-memory lines agree: A is on the debit side for 100 with
        // reference 700, B is on the credit side, and guardarLinea leaves NULL in the column of
        // the side not taken.
        guardarLinea(cuentas[0], 700, true);
        guardarLinea(cuentas[1], 0, false);
        linea(cuentas[0], 100, true).referencia().ID = 700;
        linea(cuentas[1], 100, false);
    }

    void guardarLinea(int32_t cuenta, int32_t referencia, bool debe)
    {
        ejecutar(
            QStringLiteral(
                "INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, CCuIDProyecto, "
                "CCuIDDepartamento, CCuIDReferencia, CCuMoneda, CCuImporteCuenta, CCuHaber, "
                "CCuDebe) "
                "VALUES (900, %1, 0, 0, %2, 1, 100, %3, %4)")
                .arg(cuenta)
                .arg(referencia)
                .arg(debe ? QStringLiteral("NULL") : QStringLiteral("100"))
                .arg(debe ? QStringLiteral("100") : QStringLiteral("NULL")));
    }

    // The new line is held through the DispatchRef stored in guardadas for the fixture's lifetime.
    // lineas keeps only raw pointers, so erasing from or clearing lineas leaves the objects in
    // place.
    clsDCuenta &linea(int32_t cuenta, double importe, bool debe)
    {
        vb::DispatchRef ref(new clsDCuenta);
        auto &nueva = static_cast<clsDCuenta &>(*ref);
        nueva.Cuenta = cuenta;
        nueva.MonedaCta = 1;
        nueva.ImporteCta = importe;
        nueva.ImporteComp = importe;
        nueva.VaAlDebe = debe;
        guardadas.push_back(ref);
        lineas.push_back(&nueva);
        return nueva;
    }

    void cerrar(int i, const char *fecha)
    {
        ejecutar(QStringLiteral("UPDATE cceCuentas SET CueFechaCerrada = '%1' WHERE CueID = %2")
                     .arg(QString::fromLatin1(fecha))
                     .arg(cuentas[i]));
    }

    // The defaults describe the stored invoice (type 1, 100, key VYM04), so a test states only
    // what differs; the amount is converted to Currency through a Variant.
    uint8_t validar(int32_t id, vb::Date fecha, int16_t tipo = 1, int importe = 100,
                    const QString &keyApp = QStringLiteral("VYM04"))
    {
        return ValidarCuentasCerradas(*conexion, keyApp, id, fecha, tipo,
                                      vb::CCur(vb::Variant(int32_t(importe))), lineas, error);
    }

    int32_t cuentas[3] = {};
    QString nombres[3];
    std::vector<vb::DispatchRef> guardadas;
    std::vector<clsDCuenta *> lineas;
    QString error;
    const vb::Date marzo10 = vb::DateSerial(2026, 3, 10);
};

const QString kCRLF = QStringLiteral("\r\n");

TEST_F(Cerradas, ANewDocumentTestsOnlyItsAccountsForACloseOnOrAfterItsDateAndForBeingDisabled)
{
    // A close on the document's own date already refuses a new document. Under VYM04 the refusal
    // names the account with 115 and adds 123; under vym03 it is 114 alone.
    cerrar(0, "20260310");
    EXPECT_EQ(validar(0, marzo10), 0);
    EXPECT_EQ(error, MensajeValidacion(115, nombres[0]) + kCRLF + MensajeValidacion(123));
    EXPECT_EQ(validar(0, marzo10, 1, 100, QStringLiteral("vym03")), 0);
    EXPECT_EQ(error, MensajeValidacion(114));

    // A close on the day before the date passes and leaves error empty.
    cerrar(0, "20260309");
    EXPECT_EQ(validar(0, marzo10), 1);
    EXPECT_EQ(error, QString());

    ejecutar(QStringLiteral("UPDATE cceCuentas SET CueDeshabilitada = 1 WHERE CueID = %1")
                 .arg(cuentas[1]));
    // For a new document (id 0) every line's account is new, so disabling account B refuses with
    // 116 naming B.
    EXPECT_EQ(validar(0, marzo10), 0);
    EXPECT_EQ(error, MensajeValidacion(116, nombres[1]));
    // On the stored document the account is not new, so it is not tested.
    EXPECT_EQ(validar(900, marzo10), 1);
    // An added line with account C is new even on the stored document, so disabling C refuses it.
    linea(cuentas[2], 0, true);
    ejecutar(QStringLiteral("UPDATE cceCuentas SET CueDeshabilitada = 1 WHERE CueID = %1")
                 .arg(cuentas[2]));
    EXPECT_EQ(validar(900, marzo10), 0);
    EXPECT_EQ(error, MensajeValidacion(116, nombres[2]));
}

TEST_F(Cerradas, AStoredDocumentInAClosedPeriodKeepsItsAmountsDateTotalAndSide)
{
    // With a close after the document's date the stored document lies in a closed period; changing
    // the type from 1 to 2 is still accepted there.
    cerrar(0, "20260331");
    EXPECT_EQ(validar(900, marzo10, 2), 1) << error.toStdString();

    const QString prefijo = MensajeValidacion(117) + kCRLF;
    struct Caso {
        vb::Date fecha;
        int16_t tipo;
        int total;
        QString esperado;
    } casos[] = {
        {vb::DateSerial(2026, 3, 11), 1, 100, prefijo + MensajeValidacion(119)},
        {marzo10, 1, 101, prefijo + MensajeValidacion(120)},
        {marzo10, 3, 100, prefijo + MensajeValidacion(122)},
    };
    // Each case changes one stored value after the 117 heading: a later date gives 119, a total of
    // 101 gives 120, and type 3 gives 122.
    for (const Caso &caso : casos) {
        EXPECT_EQ(validar(900, caso.fecha, caso.tipo, caso.total), 0);
        EXPECT_EQ(error, caso.esperado);
    }
    // Under VYM03 the heading is 113 instead of 117.
    EXPECT_EQ(validar(900, vb::DateSerial(2026, 3, 11), 1, 100, QStringLiteral("VYM03")), 0);
    EXPECT_EQ(error, MensajeValidacion(113) + kCRLF + MensajeValidacion(119));

    // An account amount changed to 90 is refused with 115 naming the account plus 118 under VYM04,
    // and with 113 plus 118 under VYM03.
    lineas[0]->ImporteCta = 90;
    EXPECT_EQ(validar(900, marzo10), 0);
    EXPECT_EQ(error, MensajeValidacion(115, nombres[0]) + kCRLF + MensajeValidacion(118));
    EXPECT_EQ(validar(900, marzo10, 1, 100, QStringLiteral("VYM03")), 0);
    EXPECT_EQ(error, MensajeValidacion(113) + kCRLF + MensajeValidacion(118));

    // A type whose code has no row cannot be compared: a failure, not a pass.
    lineas[0]->ImporteCta = 100;
    EXPECT_EQ(validar(900, marzo10, 99), 9);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error - ValidarCuentasCerradas\r\n")));
}

TEST_F(Cerradas, AStoredDocumentAfterEveryCloseMayNotMoveIntoIt)
{
    cerrar(0, "20260228");
    // The document is dated 10/03, after the only close on 28/02. Moving it onto 28/02 is refused
    // with 117 and 121, while 01/03 stays after the close and passes.
    EXPECT_EQ(validar(900, vb::DateSerial(2026, 2, 28)), 0);
    EXPECT_EQ(error, MensajeValidacion(117) + kCRLF + MensajeValidacion(121));
    EXPECT_EQ(validar(900, vb::DateSerial(2026, 3, 1)), 1);
    // Without any close the stored document is never in a closed period.
    cerrar(0, "19000101");
    ejecutar(QStringLiteral("UPDATE cceCuentas SET CueFechaCerrada = NULL"));
    EXPECT_EQ(validar(900, vb::DateSerial(2026, 1, 2), 1, 5), 1);
}

TEST_F(Cerradas, AProcessedReferenceMayNotChangeNorGo)
{
    // A reference in state 11 passes while the line keeps it, but clearing the line's reference ID
    // is refused with 112 naming account A; state 10 allows the same change.
    ejecutar(QStringLiteral("UPDATE cceReferencias SET RefEstado = 11"));
    EXPECT_EQ(validar(900, marzo10), 1);
    lineas[0]->referencia().ID = 0;
    EXPECT_EQ(validar(900, marzo10), 0);
    EXPECT_EQ(error, MensajeValidacion(112, nombres[0]));
    ejecutar(QStringLiteral("UPDATE cceReferencias SET RefEstado = 10"));
    EXPECT_EQ(validar(900, marzo10), 1);

    // In state 12, dropping the whole line that carries the reference is refused the same way.
    ejecutar(QStringLiteral("UPDATE cceReferencias SET RefEstado = 12"));
    lineas.erase(lineas.begin());
    EXPECT_EQ(validar(900, marzo10), 0);
    EXPECT_EQ(error, MensajeValidacion(112, nombres[0]));
}

TEST_F(Cerradas, LinesOfADocumentInASummaryEntryStayAsStoredInAnyOrder)
{
    // ComAsiento 5 puts document 900 in a summary entry for ValidarCuentasAR.
    ejecutar(QStringLiteral("UPDATE cceComprobantes SET ComAsiento = 5"));
    // The stored lines in the other order, the debit line changed by `cambio`.
    const auto validarCon
        = [&](const std::function<void(clsDCuenta &)> &cambio, const QString &antes = {}) {
              lineas.clear();
              linea(cuentas[1], 100, false);
              cambio(linea(cuentas[0], 100, true));
              error = antes;
              return ValidarCuentasAR(*conexion, 900, lineas, error);
          };
    EXPECT_EQ(validarCon([](clsDCuenta &) {}), 1);
    // An error text already present on entry makes the same matching lines return 0.
    EXPECT_EQ(validarCon([](clsDCuenta &) {}, QStringLiteral("antes")), 0);

    const std::function<void(clsDCuenta &)> cambios[]
        = {[](clsDCuenta &l) { l.ImporteComp = 99; },
           [](clsDCuenta &l) { l.ImporteCta = 99; },
           [](clsDCuenta &l) { l.Proyecto = 2; },
           [](clsDCuenta &l) { l.Departamento = 3; },
           [](clsDCuenta &l) { l.MonedaCta = 2; },
           [](clsDCuenta &l) { l.VaAlDebe = false; },
           [&](clsDCuenta &) { linea(cuentas[2], 1, true); },
           [&](clsDCuenta &) { lineas.erase(lineas.begin()); }};
    // Each change to the debit line's amounts, project, department, currency or side, an extra
    // line, or a missing line is refused with 152.
    for (const auto &cambio : cambios) {
        EXPECT_EQ(validarCon(cambio), 0);
        EXPECT_EQ(error, MensajeValidacion(152));
    }
}

TEST_F(Cerradas, ALaterDocumentWithALowerNumberOfTheSeriesRefusesTheAutomaticNumber)
{
    const auto validarNumero = [&](const QString &numero) {
        // Cleared on each call because a non-empty error on entry makes the routine fail, as the
        // last call of this test shows.
        error.clear();
        return ValidarNumeracionAutomatica(*conexion, 1, 1, 0, vb::DateSerial(2026, 3, 1), 1,
                                           numero, error);
    };
    // Document 900 is dated 10/03, later than the 01/03 being numbered. With no number stored on
    // it, A-0050 passes.
    EXPECT_TRUE(validarNumero(QStringLiteral("A-0050")));
    // A later document holding a lower number of the same series, a non-numeric number, or the
    // series in lower case is refused. The message shows the number without leading zeros and the
    // date as «dd/mm/yyyy».
    for (const char *otro : {"A-0049", "A-X12", "a-0001"}) {
        ejecutar(QStringLiteral("UPDATE cceComprobantes SET ComNumero = '%1'")
                     .arg(QString::fromLatin1(otro)));
        EXPECT_FALSE(validarNumero(QStringLiteral("A-0050"))) << otro;
        EXPECT_TRUE(error.endsWith(QStringLiteral("(A-50)"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("«01/03/2026»"))) << error.toStdString();
    }
    // Another series, a series made of wildcards, a later number or an earlier document pass.
    for (const char *otro : {"B-0049", "AB-0001", "A-0051"}) {
        ejecutar(QStringLiteral("UPDATE cceComprobantes SET ComNumero = '%1'")
                     .arg(QString::fromLatin1(otro)));
        EXPECT_TRUE(validarNumero(QStringLiteral("A-0050"))) << otro;
    }
    // A series of % or _ does not match ZZ the way a wildcard would, and a quote inside the series
    // still gives a pass.
    ejecutar(QStringLiteral("UPDATE cceComprobantes SET ComNumero = 'ZZ-0001'"));
    EXPECT_TRUE(validarNumero(QStringLiteral("%-0050")));
    EXPECT_TRUE(validarNumero(QStringLiteral("_Z-0050")));
    EXPECT_TRUE(validarNumero(QStringLiteral("Z'-0050"))) << error.toStdString();

    // Without a number, the branch's next one: series A, last number 0, so A-1.
    ejecutar(QStringLiteral("UPDATE cceComprobantes SET ComNumero = 'A-0000'"));
    EXPECT_FALSE(validarNumero(QString()));
    EXPECT_TRUE(error.endsWith(QStringLiteral("(A-1)")));
    // At the limit the next number is the first of the next series, as the save will give it; a
    // series that cannot move on gives none, and the save itself says so.
    const auto contador = [&](const char *serie, int numero, int tope) {
        ejecutar(QStringLiteral("UPDATE TipoComprobanteValores SET TCVSerie = '%1', TCVNumero = "
                                "%2, TCVNumeroTope = %3 WHERE TCVTipoComprobante = 1 AND "
                                "TCVSucursal = 1")
                     .arg(QString::fromLatin1(serie))
                     .arg(numero)
                     .arg(tope));
    };
    const struct {
        const char *serie;
        int numero, tope;
        const char *posterior;
        const char *rechazado; // nullptr: passes
    } limites[] = {
        {"A", 50, 50, "A-0049", nullptr},
        {"A", 50, 50, "B-0000", "(B-1)"},
        {"AZ", 7, 7, "BA-0000", "(BA-1)"},
        {"A", 49, 50, "A-0049", "(A-50)"},
        {"ZZZZZZZZZZ", 50, 50, "ZZZZZZZZZZ-0001", nullptr},
    };
    // In the third case, series AZ at its limit carries: Z wraps to A and A becomes B, so the next
    // number is BA-1, which the later BA-0000 refuses. In the fourth, 49 below the limit 50 gives
    // A-50, above the later A-0049.
    for (const auto &c : limites) {
        contador(c.serie, c.numero, c.tope);
        ejecutar(QStringLiteral("UPDATE cceComprobantes SET ComNumero = '%1'")
                     .arg(QString::fromLatin1(c.posterior)));
        EXPECT_EQ(validarNumero(QString()), c.rechazado == nullptr)
            << c.serie << ' ' << c.posterior << ' ' << error.toStdString();
        if (c.rechazado != nullptr)
            EXPECT_TRUE(error.endsWith(QString::fromLatin1(c.rechazado))) << error.toStdString();
    }

    // A number without the dash is a failure of the routine rather than a refusal, yet it still
    // returns false.
    EXPECT_FALSE(validarNumero(QStringLiteral("A0050")));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error - ValidarNumeracionAutomatica\r\n")));
    EXPECT_FALSE(validarNumero(QStringLiteral("A-X")));
    // With an error set beforehand, even A-1 fails, though no later document of series A exists.
    error = QStringLiteral("antes");
    EXPECT_FALSE(
        ValidarNumeracionAutomatica(*conexion, 1, 1, 0, marzo10, 1, QStringLiteral("A-1"), error));
}

} // namespace
} // namespace docmaster::prueba
