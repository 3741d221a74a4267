// The reference window offscreen, driven with keys as a user drives it, on the demo company's
// bank account (due dates, payments, correlative numbers on the credit side), its customers
// account (own label) and its cash account (no reference settings).

#include "fixture.h"
#include "latebound.h"

#include "docmaster/common/parametros.h"
#include "docmaster/records/clsdreferencia.h"
#include "docmaster/reference_dialog/frmreferencia.h"

#include "automation/registry.h"
#include "calcctl/calcctl.h"
#include "datectl/vymdate.h"
#include "db/rdobinding.h"
#include "ui/vymbuttonflat.h"
#include "vb/conversion.h"
#include "vb/datetime.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace docmaster::prueba {
namespace {

// Demo account ids: the bank, the cash and the customers account.
constexpr int32_t kBanco = 3;
constexpr int32_t kCaja = 2;
constexpr int32_t kDeudores = 5;

// Account 3's references, all used by document 9800 in force, each of 2 payments: "A-09", "A-10"
// and "B-01" on the credit side and covered; on the debit side "CH-1" of 500 (450 assigned, still
// pending), "CONC" of 300 reconciled (state 20, 100 assigned) and "CONC2" of 120 reconciled (100
// assigned). The reconciled ones count only where the normal states take in state 20.
class VentanaReferencia : public BaseDemo {
protected:
    // Document 9800 in state 1 holds every reference added below; the record starts as a new bank
    // reference dated 10 March and due 10 April.
    void SetUp() override
    {
        BaseDemo::SetUp();
        CargarParametrosGenerales(*conexion);
        ejecutar(QStringLiteral("INSERT INTO cceComprobantes (ComID, ComIDEmpresa, ComSucursal, "
                                "ComTipo, ComEstado) VALUES (9800, 1, 1, 1, 1)"));
        referencia(9001, "A-09", 10, 10, false, "20260101", 1);
        referencia(9002, "A-10", 10, 10, false, "20260101", 1);
        referencia(9003, "B-01", 10, 10, false, "20260101", 1);
        referencia(9004, "CH-1", 500, 450, true, "20260308", 1);
        referencia(9005, "CONC", 300, 100, true, "20260101", 20);
        referencia(9006, "CONC2", 120, 100, true, "20260101", 20);
        nuevoRegistro(kBanco, vb::DateSerial(2026, 3, 10), vb::DateSerial(2026, 4, 10));
    }

    // A new reference of the account, not entered yet.
    void nuevoRegistro(int32_t cuenta, vb::Date fecha, vb::Date vence)
    {
        // ID 0 marks the reference as new; refused attempts are expected to leave Numero empty,
        // Importe 0 and QPagos 1.
        registro.ID = 0;
        registro.Cuenta = cuenta;
        registro.Fecha = fecha;
        registro.Vencimiento = vence;
        registro.Numero.clear();
        registro.Importe = 0;
        registro.QPagos = 1;
        registro.Estado = 0;
    }

    void TearDown() override
    {
        // The window holds raw pointers to the connection and the record, so it goes before the
        // base TearDown resets the connection.
        ventana.reset();
        BaseDemo::TearDown();
    }

    void referencia(int id, const char *numero, double importe, double asignado, bool debe,
                    const char *fecha, int estado)
    {
        // Each reference goes on account 3 with the same issue and due date and 2 payments.
        ejecutar(QStringLiteral("INSERT INTO cceReferencias (RefID, RefIDCuenta, RefReferencia, "
                                "RefImporte, RefFecha, RefVencimiento, RefQPagos, RefEstado) "
                                "VALUES (%1, 3, '%2', %3, '%4', '%4', 2, %5)")
                     .arg(id)
                     .arg(QString::fromLatin1(numero))
                     .arg(importe)
                     .arg(QString::fromLatin1(fecha))
                     .arg(estado));
        // The assigned amount fills both CCuImporteCuenta and the column of the chosen side.
        ejecutar(QStringLiteral("INSERT INTO cceComprobanteCuenta (CCuIDComprobante, CCuIDCuenta, "
                                "CCuIDReferencia, CCuImporteCuenta, %1) VALUES (9800, 3, %2, %3, "
                                "%3)")
                     .arg(debe ? QStringLiteral("CCuDebe") : QStringLiteral("CCuHaber"))
                     .arg(id)
                     .arg(asignado));
    }

    frmReferencia &abrir(double importe, bool debe, uint8_t modo = 1)
    {
        // A new window replaces the previous one, which is destroyed, so a reference from an
        // earlier call must not be used after this.
        ventana = std::make_unique<frmReferencia>();
        ventana->ConexionRDO = conexion.get();
        ventana->objReferencia = &registro;
        // Window inputs: the amount to assign, the side, and the mode (1 by default).
        ventana->prm_dblImporteAAsignar = importe;
        ventana->prm_blnAlDebe = debe;
        ventana->prm_bytEditar = modo;
        ventana->show();
        // Keys sent by QTest only arrive once the window is really active.
        QApplication::setActiveWindow(ventana.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        // Boxes shown while opening are dropped so mensaje() only sees those that follow.
        dialogos.mensajes.clear();
        return *ventana;
    }

    // Types a number over what the box holds and presses Enter.
    void numero(const QString &texto, bool enter = true)
    {
        ventana->tNumero()->setFocus();
        // Selecting all and deleting first empties the box whatever it held; keyClicks then types
        // one key at a time so the window reacts as to a user.
        ventana->tNumero()->selectAll();
        QTest::keyClick(ventana->tNumero(), Qt::Key_Backspace);
        QTest::keyClicks(ventana->tNumero(), texto);
        if (enter)
            QTest::keyClick(ventana->tNumero(), Qt::Key_Return);
    }

    bool aceptar()
    {
        ventana->REbOK()->click();
        // True only when the window accepted and wrote into the record.
        return ventana->prm_blnOK;
    }

    // The code of the one message shown since the last call, by its text, style and title; 0
    // when none was shown.
    int mensaje()
    {
        // Copied and cleared, so each call looks only at boxes shown since the previous one.
        const QStringList mostrados = dialogos.mensajes;
        dialogos.mensajes.clear();
        // Two boxes, for instance, give -2.
        if (mostrados.size() != 1)
            return mostrados.isEmpty() ? 0 : -int(mostrados.size());
        for (int codigo = 521; codigo <= 530; ++codigo) {
            // Codes 521 and 527 to 529 are expected with buttons value 64, the rest with 48.
            const int estilo = (codigo == 521 || (codigo >= 527 && codigo <= 529)) ? 64 : 48;
            // The message text is escaped and its escaped "[p]" placeholder widened to ".*" so
            // filled-in values match; the buttons value and window title are then appended as
            // MsgInfo records them.
            const QString patron
                = QRegularExpression::escape(ReglasReferencia::Texto(int16_t(codigo)))
                      .replace(QStringLiteral("\\[p\\]"), QStringLiteral(".*"))
                  + QStringLiteral(" \\| %1 \\| Ingreso de Referencias").arg(estilo);
            // Anchored, so the whole recorded line must match.
            if (QRegularExpression(QRegularExpression::anchoredPattern(patron))
                    .match(mostrados.front())
                    .hasMatch())
                return codigo;
        }
        // A box with none of these texts fails the test.
        ADD_FAILURE() << mostrados.front().toStdString();
        return -1;
    }

    void reconciliadasNormales()
    {
        // A settings row in the database; it counts for windows opened after the change.
        ejecutar(QStringLiteral("UPDATE genParametros SET ParTexto = '0,1,20' "
                                "WHERE ParNombre = 'com_EstadosNormales'"));
    }

    bool foco(QWidget *w) const
    {
        // Focus inside a composite control, such as the inner box of a date or amount control,
        // counts as focus on the control.
        QWidget *f = QApplication::focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    }

    clsDReferencia registro;
    std::unique_ptr<frmReferencia> ventana;
};

TEST_F(VentanaReferencia, OpensWithTheAccountsSettings)
{
    struct {
        int32_t cuenta;
        const char *titulo;
        const char *etiqueta;
        bool vence;
        bool pagos;
    } const casos[] = {
        {kBanco, "Banco cuenta corriente", "Banco:", true, true},
        {kDeudores, "Deudores por ventas", "&Factura:", true, true},
        {kCaja, "Caja", "&Número:", false, false},
        {99999, "Disponibilidad Bancaria", "&Número:", false, false},
    };
    // Account 99999 does not exist, so the window keeps its design title and label.
    for (const auto &c : casos) {
        registro.Cuenta = c.cuenta;
        auto &v = abrir(1234.5, true);
        EXPECT_EQ(v.titulo1()->text(), QString::fromUtf8(c.titulo)) << c.cuenta;
        EXPECT_EQ(v.etiquetaNumero()->text(), QString::fromUtf8(c.etiqueta)) << c.cuenta;
        EXPECT_EQ(v.dFVence()->isVisible(), c.vence) << c.cuenta;
        EXPECT_EQ(v.tPagos()->isVisible(), c.pagos) << c.cuenta;
        // A record amount of 0 shows the amount to assign.
        EXPECT_DOUBLE_EQ(v.tImporte()->Text(), 1234.5) << c.cuenta;
    }
    registro.Cuenta = kBanco;
    // The amount is shown with the pinned Spanish regional format.
    EXPECT_EQ(abrir(1234.5, true).titulo2()->text(), QStringLiteral("Importe a Asignar $ 1.234,50"));
    EXPECT_EQ(ventana->tPagos()->text(), QStringLiteral("1"));
    EXPECT_TRUE(ventana->tNumero()->isEnabled());
    EXPECT_TRUE(ventana->REbOK()->isVisible());

    // A new reference issued after its due date opens due on its issue date.
    registro.Vencimiento = vb::DateSerial(2026, 3, 1);
    // Due 1 March, before the 10 March issue date, so the window opens due on 10 March.
    EXPECT_EQ(abrir(10, true).dFVence()->Value(), registro.Fecha);
}

TEST_F(VentanaReferencia, ViewModeAndReconciledRecordsOnlyShowAndLeaveTheRecordAlone)
{
    registro.ID = 9005;
    registro.Numero = QStringLiteral("CONC");
    registro.Importe = 300;
    // View mode, and edit mode on a reconciled record in state 20; both end in rules mode 0.
    for (const auto &[modo, estado] : {std::pair{0, 0}, std::pair{2, 20}}) {
        registro.Estado = int16_t(estado);
        auto &v = abrir(100, true, uint8_t(modo));
        EXPECT_EQ(v.reglas()->modo(), 0);
        for (QWidget *w : std::initializer_list<QWidget *>{v.tNumero(), v.tImporte(), v.tPagos(),
                                                           v.dFLibrado(), v.dFVence()})
            EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
        EXPECT_FALSE(v.REbOK()->isVisible());
        // The reconciled label shows only for state 20 here.
        EXPECT_EQ(v.lConciliada()->isVisible(), estado > 10);
        QTest::keyClick(v.REbExit(), Qt::Key_Escape);
        EXPECT_FALSE(v.isVisible());
        EXPECT_FALSE(v.prm_blnOK);
    }
    // Neither pass changed the record.
    EXPECT_EQ(registro.ID, 9005);
    EXPECT_EQ(registro.Numero, QStringLiteral("CONC"));
    EXPECT_EQ(registro.Importe, 300);

    // Editing the reference itself with no reference stored works as choosing one.
    nuevoRegistro(kBanco, registro.Fecha, registro.Vencimiento);
    // An ID of 0 in edit mode yields rules mode 1.
    EXPECT_EQ(abrir(100, true, 2).reglas()->modo(), 1);
}

TEST_F(VentanaReferencia, EscapeAndCancelLeaveTheRecordUntouched)
{
    registro.Numero = QStringLiteral("X-1");
    registro.Importe = 80;
    // Leaves once by Escape in the amount box and once by the exit button.
    for (bool escape : {true, false}) {
        auto &v = abrir(80, true);
        numero(QStringLiteral("NUEVO"), false);
        // Written straight into the control, without keys.
        v.tImporte()->setText(vb::Variant(95.0));
        if (escape)
            QTest::keyClick(v.tImporte()->display(), Qt::Key_Escape);
        else
            v.REbExit()->click();
        EXPECT_FALSE(v.isVisible());
        EXPECT_FALSE(v.prm_blnOK);
        EXPECT_EQ(registro.Numero, QStringLiteral("X-1"));
        EXPECT_EQ(registro.Importe, 80);
        EXPECT_EQ(registro.ID, 0);
    }
}

TEST_F(VentanaReferencia, AnExistingReferenceOnTheSameSideIsTakenAndGrowsToCoverEveryAssignment)
{
    // 40 + 450 fit into 500.
    auto &v = abrir(40, true);
    numero(QStringLiteral("CH-1"));
    EXPECT_EQ(mensaje(), 528);
    EXPECT_EQ(dialogos.mensajes.size(), 0);
    EXPECT_EQ(v.reglas()->idReferencia(), 9004);
    EXPECT_DOUBLE_EQ(v.tImporte()->Text(), 500);
    EXPECT_EQ(v.dFLibrado()->Value(), vb::DateSerial(2026, 3, 8));
    EXPECT_EQ(v.tPagos()->text(), QStringLiteral("2"));
    EXPECT_FALSE(v.tImporte()->isEnabled());
    EXPECT_TRUE(foco(v.REbOK()));

    // Typing again lets the found reference go: the boxes hold the record's values again.
    numero(QStringLiteral("CH-"), false);
    EXPECT_TRUE(v.tImporte()->isEnabled());
    EXPECT_DOUBLE_EQ(v.tImporte()->Text(), 40);
    EXPECT_EQ(v.reglas()->idReferencia(), 0);

    // 100 + 450 exceed 500: accepting raises the reference to 550.
    auto &w = abrir(100, true);
    numero(QStringLiteral("CH-1"));
    EXPECT_EQ(mensaje(), 529);
    EXPECT_TRUE(aceptar());
    EXPECT_EQ(registro.ID, 9004);
    EXPECT_EQ(registro.Numero, QStringLiteral("CH-1"));
    EXPECT_DOUBLE_EQ(registro.Importe, 550);
    EXPECT_EQ(registro.QPagos, 2);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(VentanaReferencia, ReferencesOnTheOtherSideOrReconciledWithoutRoomAreRefused)
{
    // A debit reference typed on a credit line.
    auto &v = abrir(40, false);
    numero(QStringLiteral("CH-1"));
    EXPECT_EQ(mensaje(), 521);
    EXPECT_EQ(v.tNumero()->text(), QString());
    EXPECT_TRUE(v.tImporte()->isEnabled());
    EXPECT_EQ(v.reglas()->idReferencia(), 0);

    // Reconciled with room: shown as such and taken.
    reconciliadasNormales();
    auto &w = abrir(100, true);
    numero(QStringLiteral("CONC"));
    EXPECT_EQ(mensaje(), 528);
    EXPECT_TRUE(w.lConciliada()->isVisible());
    EXPECT_EQ(w.reglas()->idReferencia(), 9005);

    // Reconciled without room: 100 + 100 exceed 120.
    auto &x = abrir(100, true);
    numero(QStringLiteral("CONC2"));
    EXPECT_EQ(mensaje(), 527);
    EXPECT_EQ(x.tNumero()->text(), QString());
    EXPECT_DOUBLE_EQ(x.tImporte()->Text(), 0);
    EXPECT_EQ(x.reglas()->idReferencia(), 0);
    EXPECT_TRUE(foco(x.tNumero()));
}

TEST_F(VentanaReferencia, EditingAReferenceRefusesAnotherReferencesNumber)
{
    // Reference 9003 edited in mode 2 on the credit side; A-10 belongs to 9002, so 530, the text
    // stays, and accepting refuses with 530 again.
    registro.ID = 9003;
    registro.Numero = QStringLiteral("B-01");
    registro.Importe = 10;
    auto &v = abrir(10, false, 2);
    numero(QStringLiteral("A-10"));
    EXPECT_EQ(mensaje(), 530);
    EXPECT_EQ(v.tNumero()->text(), QStringLiteral("A-10"));
    EXPECT_TRUE(foco(v.tNumero()));
    EXPECT_FALSE(aceptar());
    EXPECT_EQ(mensaje(), 530);

    // Its own number and a free one pass.
    numero(QStringLiteral("B-07"));
    EXPECT_EQ(mensaje(), 0);
    EXPECT_TRUE(aceptar());
    EXPECT_EQ(registro.ID, 9003);
    EXPECT_EQ(registro.Numero, QStringLiteral("B-07"));
}

TEST_F(VentanaReferencia, ProposesAPendingReferenceOrTheNextCorrelativeNumber)
{
    // ID -1 asks for a proposal on opening; the reference is then new.
    registro.ID = -1;
    auto &v = abrir(40, true);
    EXPECT_EQ(v.tNumero()->text(), QStringLiteral("CH-1"));
    EXPECT_EQ(v.tNumero()->selectedText(), QStringLiteral("CH-1"));
    EXPECT_EQ(v.reglas()->idReferencia(), 0);
    EXPECT_FALSE(v.reglas()->numeroComprobado());

    // The credit side of the bank counts correlatively: the greatest of, B-01.
    registro.ID = -1;
    // Of A-09, A-10 and B-01, B-01 sorts last, so B-02 is proposed with only its "02" part
    // selected.
    auto &w = abrir(40, false);
    EXPECT_EQ(w.tNumero()->text(), QStringLiteral("B-02"));
    EXPECT_EQ(w.tNumero()->selectedText(), QStringLiteral("02"));

    // The proposal is checked on accepting: B-02 is new.
    EXPECT_TRUE(aceptar());
    EXPECT_EQ(registro.Numero, QStringLiteral("B-02"));
    EXPECT_EQ(registro.ID, 0);

    // F4 on the debit side, five days after CH-1 was issued: nothing pending, no counting.
    nuevoRegistro(kBanco, vb::DateSerial(2026, 3, 13), vb::DateSerial(2026, 3, 13));
    // Z-1 staying in the box after F4 shows that nothing was proposed.
    auto &x = abrir(40, true);
    numero(QStringLiteral("Z-1"), false);
    QTest::keyClick(x.tNumero(), Qt::Key_F4);
    EXPECT_EQ(x.tNumero()->text(), QStringLiteral("Z-1"));
}

TEST_F(VentanaReferencia, AcceptingChecksDatesPaymentsAndAmounts)
{
    // Amount to assign, number, amount typed, payments text and the expected message, 0 meaning
    // accepted; 100.004 against 100 passes because both show as 100,00, while 99,99 is less and
    // gives 522.
    struct Caso {
        const char *nombre;
        double asignar;
        const char *numero;
        double importe;
        const char *pagos;
        int esperado;
    } const casos[] = {
        {"the amount rounds as it shows", 100.004, "N-1", 100, "2", 0},
        {"less than to assign", 100.004, "N-1", 99.99, "2", 522},
        {"no number, other amount", 100, "", 150, "2", 526},
        {"no number, same amount", 100, "", 100, "2", 0},
        {"no payments", 100, "N-1", 100, "0", 525},
        {"payments not a number", 100, "N-1", 100, "x", 525},
        {"more payments than a byte", 100, "N-1", 100, "300", 525},
        {"digits then letters", 100, "N-1", 100, "4p", 0},
    };
    for (const Caso &c : casos) {
        auto &v = abrir(c.asignar, true);
        numero(QString::fromLatin1(c.numero), false);
        v.tImporte()->setText(vb::Variant(c.importe));
        v.tPagos()->setText(QString::fromLatin1(c.pagos));
        EXPECT_EQ(aceptar(), c.esperado == 0) << c.nombre;
        EXPECT_EQ(mensaje(), c.esperado) << c.nombre;
        // A refusal leaves the record as nuevoRegistro set it.
        if (c.esperado != 0) {
            EXPECT_TRUE(v.isVisible()) << c.nombre;
            EXPECT_EQ(registro.Numero, QString()) << c.nombre;
            EXPECT_EQ(registro.Importe, 0) << c.nombre;
            EXPECT_EQ(registro.QPagos, 1) << c.nombre;
        }
        // Accepted cases write into the record, so it is reset before the next case.
        nuevoRegistro(kBanco, vb::DateSerial(2026, 3, 10), vb::DateSerial(2026, 4, 10));
    }
    // The amount that shows as the amount to assign keeps its own decimals.
    auto &v = abrir(100.004, true);
    numero(QStringLiteral("N-1"), false);
    v.tImporte()->setText(vb::Variant(100.0));
    ASSERT_TRUE(aceptar());
    EXPECT_DOUBLE_EQ(registro.Importe, 100.004);
    EXPECT_EQ(registro.Numero, QStringLiteral("N-1"));
    EXPECT_EQ(registro.Vencimiento, vb::DateSerial(2026, 4, 10));
}

TEST_F(VentanaReferencia, MissingOrCrossedDatesAreMarked)
{
    auto &v = abrir(100, true);
    // With no due date: 523 and three marks shown, with the amount box's colour unchanged at
    // first.
    v.dFVence()->Clear();
    EXPECT_FALSE(aceptar());
    EXPECT_EQ(mensaje(), 523);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(v.marca(i)->isVisible()) << i;
    EXPECT_EQ(v.tImporte()->BackColorDisplay(), ui::sys::WindowBackground);
    EXPECT_TRUE(foco(v.dFLibrado()));
    // A second attempt colours the required boxes too.
    EXPECT_FALSE(aceptar());
    EXPECT_EQ(mensaje(), 523);
    // The second try turns the amount box beige, 245, 245, 220.
    EXPECT_EQ(v.tImporte()->BackColorDisplay(), ui::rgb(245, 245, 220));

    // Due 1 March, before the 10 March issue: 524 with focus on the due date.
    v.dFVence()->setValue(vb::DateSerial(2026, 3, 1));
    EXPECT_FALSE(aceptar());
    EXPECT_EQ(mensaje(), 524);
    EXPECT_TRUE(foco(v.dFVence()));

    // Without a due date on the account the issue date is written as due date.
    registro.Cuenta = kCaja;
    auto &w = abrir(100, true);
    w.dFLibrado()->setValue(vb::DateSerial(2026, 5, 2));
    ASSERT_TRUE(aceptar());
    EXPECT_EQ(registro.Vencimiento, vb::DateSerial(2026, 5, 2));
    EXPECT_EQ(registro.Fecha, vb::DateSerial(2026, 5, 2));
}

TEST_F(VentanaReferencia, EnterMovesThroughTheBoxes)
{
    // Enter moves from number to amount, payments, issue date, due date and OK; the keys go to
    // each control's inner box.
    auto &v = abrir(100, true);
    numero(QStringLiteral("N-5"));
    EXPECT_TRUE(foco(v.tImporte()));
    QTest::keyClick(v.tImporte()->display(), Qt::Key_Return);
    EXPECT_TRUE(foco(v.tPagos()));
    QTest::keyClick(v.tPagos(), Qt::Key_Return);
    EXPECT_TRUE(foco(v.dFLibrado()));
    QTest::keyClick(v.dFLibrado()->textBox(), Qt::Key_Return);
    EXPECT_TRUE(foco(v.dFVence()));
    QTest::keyClick(v.dFVence()->textBox(), Qt::Key_Return);
    EXPECT_TRUE(foco(v.REbOK()));
}

TEST_F(VentanaReferencia, DatabaseFailuresAreReportedAndKeepTheWindowOpen)
{
    // The account cannot be read: the window opens with its design texts.
    ejecutar(QStringLiteral("ALTER TABLE sisTipoReferencia RENAME TO sisTipoReferenciaAparte"));
    auto &v = abrir(100, true);
    ASSERT_EQ(dialogos.errores.size(), 1);
    EXPECT_TRUE(dialogos.errores.front().startsWith(QStringLiteral("Error InicializoForm: ")))
        << dialogos.errores.front().toStdString();
    EXPECT_EQ(v.titulo1()->text(), QStringLiteral("Disponibilidad Bancaria"));
    // Restored so the following steps can read the account again.
    ejecutar(QStringLiteral("ALTER TABLE sisTipoReferenciaAparte RENAME TO sisTipoReferencia"));

    // The number cannot be looked up: reported on Enter and again on accepting, and the record
    // stays as it was.
    auto &w = abrir(100, true);
    // The errors are cleared and the table renamed after opening, so only the number lookup fails:
    // 544 on Enter, 541 on accepting, and the record is left untouched.
    dialogos.errores.clear();
    ejecutar(QStringLiteral("ALTER TABLE cceReferencias RENAME TO cceReferenciasAparte"));
    numero(QStringLiteral("N-9"));
    ASSERT_EQ(dialogos.errores.size(), 1);
    EXPECT_TRUE(dialogos.errores.front().startsWith(ReglasReferencia::Texto(544)));
    EXPECT_TRUE(foco(w.tNumero()));
    EXPECT_FALSE(aceptar());
    ASSERT_EQ(dialogos.errores.size(), 2);
    EXPECT_TRUE(dialogos.errores.back().startsWith(ReglasReferencia::Texto(541)));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(registro.Numero, QString());
    // Restored for the remaining tests.
    ejecutar(QStringLiteral("ALTER TABLE cceReferenciasAparte RENAME TO cceReferencias"));
}

// The billing application's call, late-bound: the window is modal and the answer says whether
// the user accepted.
TEST_F(VentanaReferencia, PedirDatosReferenciaAnswersWhetherTheUserAccepted)
{
    // Objects made by name through the automation registry; escribir, llamar and leer reach their
    // members late-bound.
    auto funciones = automation::Registry::instance().create(
        QStringLiteral("ZEZEdevevidovov.clsFunciones"));
    auto datos = automation::Registry::instance().create(
        QStringLiteral("ZEZEdevevidovov.clsDReferencia"));
    escribir(datos, "ID", int32_t(0));
    escribir(datos, "Cuenta", kBanco);
    escribir(datos, "Fecha", vb::DateSerial(2026, 3, 10));
    escribir(datos, "Vencimiento", vb::DateSerial(2026, 3, 20));
    const auto pedir = [&](std::function<void(frmReferencia &)> usuario) {
        // The zero-delay timer is set before the call; the modal window's own loop fires it, so
        // the lambda finds the window as the active modal widget and acts as the user.
        QTimer::singleShot(0, [usuario] {
            auto *v = qobject_cast<frmReferencia *>(QApplication::activeModalWidget());
            ASSERT_NE(v, nullptr);
            usuario(*v);
        });
        return llamar(funciones, "PedirDatosReferencia",
                      {db::connectionObject(conexion), vb::Variant(datos), vb::Variant(75.0),
                       vb::Variant(true)})
            .asByte();
    };
    // Escape answers 0 and leaves Numero empty.
    EXPECT_EQ(pedir([](frmReferencia &v) { QTest::keyClick(v.tNumero(), Qt::Key_Escape); }), 0);
    EXPECT_EQ(vb::CStr(leer(datos, "Numero")), QString());
    EXPECT_EQ(pedir([](frmReferencia &v) {
                  // Text set directly and one key appended, giving T-778; the amount comes from
                  // the 75 to assign.
                  v.tNumero()->setText(QStringLiteral("T-77"));
                  QTest::keyClicks(v.tNumero(), QStringLiteral("8"));
                  v.REbOK()->click();
              }),
              1);
    EXPECT_EQ(vb::CStr(leer(datos, "Numero")), QStringLiteral("T-778"));
    EXPECT_DOUBLE_EQ(vb::CDbl(leer(datos, "Importe")), 75);
}

} // namespace
} // namespace docmaster::prueba
