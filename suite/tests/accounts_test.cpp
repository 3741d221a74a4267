/*
 * Tests account choice through clsCuentas::ElegirCuenta and its picker window frmElegirCuenta
 * against a demo database built anew for each test. whenShown queues a callback that acts on the
 * picker once it is shown modally. Cases that expect no window instead queue a zero-delay timer
 * that rejects any frmElegirCuenta it finds as the active modal widget and records that one
 * appeared. The fixture leaves exactly one project, code 3 "Obra Norte", so index 1 of the project
 * combo is always that project.
 */
#include "modalform.h"

#include "suite/clscodigocuenta.h"
#include "suite/clscuentas.h"
#include "suite/frmelegircuenta.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/regional.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Binds the shared helper to the account picker, so each test supplies only the callback.
const auto whenShown = &modalform::whenShown<suite::frmElegirCuenta>;

class AccountsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        const QString file = dir.filePath("accounts.db");
        // The expectations below rest on the accounts this creates, such as 1.2 with key 3, 4.1
        // Ventas with key 11 and 5.2 Sueldos with key 14.
        dbsetup::createDatabase(file, true);
        connection.open(dbsetup::connectString(file));
        // Existing projects are cleared so that the one inserted next is the only entry after the
        // combo's blank.
        connection.execute("DELETE FROM cceProyectos");
        connection.execute("INSERT INTO cceProyectos (ProCodigo, ProAbreviacion, ProNombre) VALUES "
                           "(3, 'OB', 'Obra Norte')");
    }

    // Always asks for company 1; the cost-centre outputs are read by no caller, so they stay
    // local.
    int16_t pick(clsCuentas &cuentas, QString text, bool askAnalytic, int16_t &project,
                 QString &projectName)
    {
        int16_t costCentre = 0;
        QString costCentreName;
        return cuentas.ElegirCuenta(connection, 1, text, project, projectName, costCentre,
                                    costCentreName, askAnalytic, true);
    }

    // How many enabled posting accounts the demo holds under an extra condition.
    int postings(const QString &condition)
    {
        // Counts the same accounts the picker should offer: no folders and none disabled. The
        // caller's condition starts with "And".
        return vb::CLng(connection
                            .openResultset("SELECT COUNT(*) FROM cceCuentas WHERE CueEsCarpeta = 0 "
                                           "And (CueDeshabilitada IS NULL Or CueDeshabilitada = 0) "
                                           + condition)
                            ->value(0));
    }

    QTemporaryDir dir;
    db::Connection connection;
};

TEST_F(AccountsTest, OffersPostingAccountsWithTheCallersCondition)
{
    clsCuentas cuentas;
    const suite::ChoiceList all = cuentas.cuentas(connection, 1);
    for (int r = 0; r < all.rowCount(); ++r)
        EXPECT_NE(vb::CStr(all.row(r)[1]), "1") << "a folder account is offered";
    cuentas.setCondicion("CueCodigo LIKE '5.%'");
    EXPECT_EQ(cuentas.cuentas(connection, 1).rowCount(),
              postings("And CueCodigo LIKE '5.%' And CueIDEmpresa = 1"));
    // A company with no accounts yields an empty list.
    EXPECT_EQ(cuentas.cuentas(connection, 99).rowCount(), 0);
}

TEST_F(AccountsTest, AnExactCodePicksWithoutAWindow)
{
    clsCuentas cuentas;
    int16_t project = 0;
    QString projectName;
    // No callback is queued, so the test expects ElegirCuenta to resolve the exact code 1.2 by
    // itself, returning 1 and key 3.
    EXPECT_EQ(pick(cuentas, "1.2", false, project, projectName), 1);
    EXPECT_EQ(cuentas.IDCuenta(), 3);
}

TEST_F(AccountsTest, TypedConditionsAreOnlyText)
{
    clsCuentas cuentas;
    cuentas.setCondicion("CueCodigo LIKE '5.%'");
    whenShown([](suite::frmElegirCuenta &form) {
        EXPECT_EQ(form.filter()->text(), "sueld");
        // The quote and comment marks are matched as plain text against code and name, so nothing
        // matches.
        form.filter()->setText("x' OR 1=1 --");
        EXPECT_EQ(form.table()->rowCount(), 0);
        form.filter()->setText("sueld");
        // Under the condition "5.%", only 5.2 Sueldos (key 14) contains "sueld".
        ASSERT_EQ(form.table()->rowCount(), 1);
        form.accept();
    });
    int16_t project = 0;
    QString projectName;
    EXPECT_EQ(pick(cuentas, "sueld", false, project, projectName), 1);
    EXPECT_EQ(cuentas.IDCuenta(), 14);
}

// The callers that take -1 tell the user that nothing matches; no window is shown for it.
TEST_F(AccountsTest, NoMatchingAccountAnswersMinusOneWithoutAWindow)
{
    // The caller's filter, which limits the accounts to type 12; it is appended to several texts
    // below.
    const char *deudores = "<filtro>And CueTipo IN (12)</filtro>";
    const struct {
        QString text;
        int16_t result;
        int32_t account;
    } cases[] = {
        {"x' OR 1=1 --", -1, 0},
        {"zzz", -1, 0},
        {QStringLiteral("caja") + deudores, -1, 0},
        {QStringLiteral("1.1") + deudores, -1, 0}, // an exact code outside the filter
        {QStringLiteral("1.4") + deudores, 1, 5},
        {QStringLiteral("1.4<filtro>And Not CueTipo IN(12)</filtro>"), -1, 0},
        // Markers typed by the user make a filter of their own, which cannot undo the caller's.
        {QStringLiteral("1.1<filtro>Or 1 = 1</filtro>") + deudores, -1, 0},
    };
    for (const auto &c : cases) {
        bool shown = false;
        // If ElegirCuenta opens a modal picker, its event loop runs this timer while the picker is
        // open. Otherwise processEvents below runs the timer afterwards, it finds no modal widget,
        // and shown stays false.
        QTimer::singleShot(0, [&shown] {
            if (auto *form
                = qobject_cast<suite::frmElegirCuenta *>(QApplication::activeModalWidget())) {
                shown = true;
                form->reject();
            }
        });
        clsCuentas cuentas;
        int16_t project = 0;
        QString projectName;
        // A result of -1 means nothing matched, 1 means an account was taken; IDCuenta is 0
        // whenever nothing was taken.
        EXPECT_EQ(pick(cuentas, c.text, false, project, projectName), c.result)
            << c.text.toStdString();
        EXPECT_EQ(cuentas.IDCuenta(), c.account) << c.text.toStdString();
        QCoreApplication::processEvents();
        EXPECT_FALSE(shown) << c.text.toStdString();
    }
}

// The journal asks for project and cost centre too. A whole code is taken at once while there is
// neither to ask for; otherwise the chooser opens with that account chosen, even when an account
// listed before it holds the code too, and the keyboard waits on the project.
TEST_F(AccountsTest, AWholeCodeAsksOnlyForTheProjectAndCostCentreLeftToChoose)
{
    // Adds account 90 with code "01.1", so that "1.1" matches two accounts with "01.1" listed
    // first. The picker must still select 1.1 (key 2) through takeAccount.
    connection.execute(
        "INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, "
        "CueMoneda, CueHijaDe, CueEsCarpeta) VALUES (90, 1, '01.1', 'Caja chica', 8, "
        "1, 1, 0)");
    bool shown = false;
    whenShown([&shown](suite::frmElegirCuenta &form) {
        shown = true;
        EXPECT_EQ(form.filter()->text(), "1.1");
        ASSERT_GE(form.table()->rowCount(), 2);
        EXPECT_EQ(form.table()->item(0, 0)->text(), "01.1");
        EXPECT_EQ(form.table()->item(form.table()->currentRow(), 0)->text(), "1.1");
        EXPECT_EQ(form.focusWidget(), form.projects());
        form.projects()->setCurrentIndex(1);
        // Return in the project combo accepts the dialog, taking both the selected account and the
        // project.
        QTest::keyClick(form.projects(), Qt::Key_Return);
    });
    clsCuentas cuentas;
    int16_t project = 0;
    QString projectName;
    EXPECT_EQ(pick(cuentas, QStringLiteral("1.1"), true, project, projectName), 1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(cuentas.IDCuenta(), 2);
    EXPECT_EQ(project, 3);
    EXPECT_EQ(projectName, "Obra Norte");

    // Neither a project nor a cost centre to choose: no chooser for a whole code.
    connection.execute("DELETE FROM cceProyectos");
    // With no project and no cost centre left, nothing remains to ask for a whole code.
    connection.execute("DELETE FROM cceDepartamentos");
    for (const QString codigo : {QStringLiteral("1.1"), QStringLiteral("5.3")}) {
        shown = false;
        QTimer::singleShot(0, [&shown] {
            if (auto *form
                = qobject_cast<suite::frmElegirCuenta *>(QApplication::activeModalWidget())) {
                shown = true;
                form->reject();
            }
        });
        // Reset, so that the check below shows the call set no project.
        project = 0;
        EXPECT_EQ(pick(cuentas, codigo, true, project, projectName), 1) << codigo.toStdString();
        EXPECT_EQ(cuentas.IDCuenta(),
                  vb::CLng(connection
                               .openResultset("SELECT CueID FROM cceCuentas WHERE CueCodigo = '"
                                              + codigo + "'")
                               ->value(0)));
        EXPECT_EQ(project, 0);
        QCoreApplication::processEvents();
        EXPECT_FALSE(shown) << codigo.toStdString();
    }

    // A part of a code still opens it.
    shown = false;
    whenShown([&shown](suite::frmElegirCuenta &form) {
        shown = true;
        form.reject();
    });
    // "1." is only part of a code, so the picker opens; rejecting it returns 0.
    EXPECT_EQ(pick(cuentas, QStringLiteral("1."), true, project, projectName), 0);
    EXPECT_TRUE(shown);
}

// The document-type dialogs append their filter to the typed text: it narrows the accounts
// offered, the currency condition of the main account included.
TEST_F(AccountsTest, TheCallersFilterNarrowsTheAccounts)
{
    clsCuentas cuentas;
    whenShown([](suite::frmElegirCuenta &form) {
        EXPECT_EQ(form.filter()->text(), "a");
        // Of the accounts containing "a", only 4.1 Ventas (key 11) is of type 29 and passes the
        // currency condition.
        ASSERT_EQ(form.table()->rowCount(), 1);
        EXPECT_EQ(form.table()->item(0, 0)->text() + form.table()->item(0, 1)->text(), "4.1Ventas");
        form.table()->selectRow(0);
        form.accept();
    });
    int16_t project = 0;
    QString projectName;
    EXPECT_EQ(pick(cuentas,
                   "a<filtro>And CueTipo IN (29) And (CueMoneda = 0 Or CueMoneda = (Select "
                   "EmpMonedaContabilidad From cceEmpresas Where EmpID = 1))</filtro>",
                   false, project, projectName),
              1);
    EXPECT_EQ(cuentas.IDCuenta(), 11);
}

// The filter ends up in SQL while the user may type the markers too: only the words of the
// account conditions pass, and anything else is refused before the database sees it.
TEST_F(AccountsTest, FiltersBeyondTheAccountConditionsAreRefused)
{
    // Each text carries SQL beyond the allowed account conditions, unbalanced parentheses, a
    // missing closing marker or a subquery; each one must throw vb::Error.
    for (const char *text : {"<filtro>And CueTipo IN (12)); DELETE FROM cceCuentas; --</filtro>",
                             "<filtro>And CueNombre = 'Caja'</filtro>",
                             "<filtro>And CueTipo IN (12)) Or (1 = 1</filtro>",
                             "<filtro>And (CueTipo IN (12)</filtro>", "<filtro>And CueTipo IN (12)",
                             "<filtro>And CueTipo IN (SELECT UsuID FROM sisUsuarios)</filtro>"}) {
        clsCuentas cuentas;
        int16_t project = 0;
        QString projectName;
        EXPECT_THROW(pick(cuentas, text, false, project, projectName), vb::Error) << text;
    }
    // The count is unchanged, so the DELETE in the first text never ran.
    EXPECT_EQ(clsCuentas().cuentas(connection, 1).rowCount(), postings("And CueIDEmpresa = 1"));
}

TEST_F(AccountsTest, FilterSearchesCodesAndNamesButNotTheHiddenKey)
{
    clsCuentas cuentas;
    whenShown([](suite::frmElegirCuenta &form) {
        // Only columns 1 and 2 are searched, so the key 14 matches no row.
        form.filter()->setText("14"); // the key of "5.2 Sueldos", shown nowhere
        EXPECT_EQ(form.table()->rowCount(), 0);
        // The test expects the code and name typed together, in lower case, to find 5.2 Sueldos.
        form.filter()->setText("5.2 sueldos");
        EXPECT_EQ(form.table()->rowCount(), 1);
        form.reject();
    });
    int16_t project = 0;
    QString projectName;
    // An empty text always opens the picker; a reject returns 0.
    EXPECT_EQ(pick(cuentas, "", false, project, projectName), 0);
}

TEST_F(AccountsTest, ProjectChosenAndCancel)
{
    clsCuentas cuentas;
    whenShown([](suite::frmElegirCuenta &form) {
        // isVisibleTo checks the combo against the dialog itself, independent of whether the
        // dialog is on screen yet.
        EXPECT_TRUE(form.projects()->isVisibleTo(&form));
        form.projects()->setCurrentIndex(1);
        form.filter()->setText("caja");
        form.accept();
    });
    int16_t project = 0;
    QString projectName;
    EXPECT_EQ(pick(cuentas, "", true, project, projectName), 1);
    EXPECT_EQ(project, 3);
    EXPECT_EQ(projectName, "Obra Norte");

    // Enter in the search box takes the highlighted account, as Aceptar does.
    whenShown([](suite::frmElegirCuenta &form) {
        form.filter()->setText("caja");
        // No button is pressed: the Return key in the filter box has to accept the dialog.
        QTest::keyClick(form.filter(), Qt::Key_Return);
    });
    EXPECT_EQ(pick(cuentas, "", true, project, projectName), 1);
    EXPECT_NE(cuentas.IDCuenta(), 0);

    whenShown([](suite::frmElegirCuenta &form) { form.reject(); });
    // Rejecting returns 0 and resets IDCuenta to 0, even after a previous successful pick.
    EXPECT_EQ(pick(cuentas, "caja", true, project, projectName), 0);
    EXPECT_EQ(cuentas.IDCuenta(), 0);
}

TEST(AccountText, CodesAndAnalyticNames)
{
    clsCodigoCuenta text;
    // With the code flag, the code comes first with " - " and the name is trimmed. Analytic names
    // go in brackets, joined by " / ".
    EXPECT_EQ(text.TextoCuenta("1.1", " Caja ", true, "", ""), "1.1 - Caja");
    EXPECT_EQ(text.TextoCuenta("1.1", "Caja", false, "Obra", ""), "Caja [Obra]");
    EXPECT_EQ(text.TextoCuenta("1.1", "Caja", true, "Obra", "Ventas"),
              "1.1 - Caja [Obra / Ventas]");
}

} // namespace

int main(int argc, char **argv)
{
    // The QApplication must exist before any test builds a widget.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
