/*
 * Drives the flat error box end to end through clsDialog::MsgError. Each test arranges with
 * whenOpen what to do once the box is open, then makes the call, whose modal loop runs that
 * action. The fixture swaps in Spanish regional settings and restores them, and clears the
 * pending-error source afterwards, so a capturing lambda from one test cannot outlive it. Checks
 * cover the detail built from pending database errors, the design texts for blank input, folding
 * the detail area, the save menu with its clipboard and file reports, and the refusal of a nested
 * error box.
 */
#include "boxtesting.h"

#include "dialogs/clsdialog.h"
#include "dialogs/frmmsgerrorflat.h"
#include "dialogs/pendingerrors.h"

#include "ui/vymbuttonflat.h"
#include "vb/regional.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

using boxtesting::whenOpen;
using dialogs::frmMsgErrorFlat;

struct ErrorBoxTest : testing::Test {
    void SetUp() override
    {
        // Regional settings are global, so each test saves them here and puts them back in
        // TearDown.
        saved = vb::regional();
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
    }
    void TearDown() override
    {
        vb::setRegional(saved);
        // Resetting to an empty source matters because the tests' sources capture locals by
        // reference.
        dialogs::setPendingErrorSource({});
    }

    // Shows an error box, records what it shows, and closes it with OK.
    struct Shown {
        QString title, message, detail;
        bool modal = false;
    };
    // The action, when given, runs on the open box before OK is clicked. If the box never opens,
    // the returned record stays default-built.
    Shown showError(const QString &prompt, const QString &title, const QString &errDesc,
                    std::function<void(frmMsgErrorFlat *)> act = {})
    {
        Shown shown;
        whenOpen<frmMsgErrorFlat>([&](frmMsgErrorFlat *box) {
            shown = {box->windowTitle(), box->messageLabel()->text(), box->detailText()->toPlainText(),
                     box->isModal()};
            if (act)
                act(box);
            QTest::mouseClick(box->okButton(), Qt::LeftButton);
        });
        // MsgError blocks in the box's modal loop; the polling timer armed just above is what
        // answers it.
        dialog.MsgError(prompt, title, "frmPrueba", errDesc);
        return shown;
    }
    // Answers the next standard message box, reporting its title and text.
    static void answerMessageBox(QString *shown)
    {
        whenOpen<QMessageBox>([shown](QMessageBox *box) {
            *shown = box->windowTitle() + "|" + box->text();
            // Accepting ends the message box's own loop, so control returns to the error box's
            // action.
            box->accept();
        });
    }

    vb::RegionalSettings saved;
    dialogs::clsDialog dialog;
};

TEST_F(ErrorBoxTest, DetailListsPendingDatabaseErrorsOnceThenTheTrimmedDescription)
{
    QStringList pending{"Violación de clave primaria", "Conexión perdida"};
    // std::exchange hands the list over and leaves it empty, as an engine source clears its
    // errors, so the second box finds none.
    dialogs::setPendingErrorSource([&pending] { return std::exchange(pending, {}); });
    const Shown first = showError("No se pudo guardar.", "Error - Guardar", "  3604 - duplicado  ");
    EXPECT_TRUE(first.modal);
    EXPECT_EQ(first.title, "Error - Guardar");
    EXPECT_EQ(first.message, "No se pudo guardar.");
    // The description's surrounding spaces are trimmed before it joins the detail, after the
    // pending errors.
    EXPECT_EQ(first.detail, "Violación de clave primaria\nConexión perdida\n3604 - duplicado");
    // With no pending errors left and an empty description, the detail is empty.
    EXPECT_EQ(showError("Otra vez.", "", "").detail, "");
}

TEST_F(ErrorBoxTest, BlankPromptAndEmptyTitleShowTheDesignTexts)
{
    const Shown spanish = showError("   ", "", "");
    EXPECT_EQ(spanish.title, "Atención");
    EXPECT_EQ(spanish.message, "Atención, ha ocurrido un error.");
    dialog.setMsgIdioma(2);
    const Shown english = showError("", "", "");
    EXPECT_EQ(english.title, "Attention");
    // Language 2 changes the default title, but the default message stays in Spanish.
    EXPECT_EQ(english.message, "Atención, ha ocurrido un error.");
}

TEST_F(ErrorBoxTest, DetailsButtonUnfoldsAndFolds)
{
    showError("m", "t", "detalle", [](frmMsgErrorFlat *box) {
        // The folded height is taken as the baseline, so the later Return press must give back
        // exactly that height.
        const int collapsed = box->height();
        EXPECT_EQ(collapsed, 87);
        EXPECT_FALSE(box->detailText()->isVisible());
        EXPECT_EQ(box->detailButton()->Caption(), ">> &Detalles");

        QTest::mouseClick(box->detailButton(), Qt::LeftButton);
        EXPECT_EQ(box->height(), 186);
        EXPECT_TRUE(box->detailText()->isVisible());
        EXPECT_EQ(box->detailButton()->Caption(), "&Detalles <<");

        box->detailButton()->setFocus();
        QTest::keyClick(box->detailButton(), Qt::Key_Return);
        EXPECT_EQ(box->height(), collapsed);
        EXPECT_FALSE(box->detailText()->isVisible());
        EXPECT_EQ(box->detailButton()->Caption(), ">> &Detalles");
    });
}

TEST_F(ErrorBoxTest, EscapeClosesTheBoxAsAceptarDoes)
{
    bool closed = false;
    whenOpen<frmMsgErrorFlat>([&closed](frmMsgErrorFlat *box) {
        QTest::mouseClick(box->detailButton(), Qt::LeftButton);
        QTest::keyClick(box->detailButton(), Qt::Key_Escape);
        // If Escape left the box open, closing it here keeps the test from hanging in MsgError.
        closed = !box->isVisible();
        if (!closed)
            box->close();
    });
    dialog.MsgError("m", "t", "frmPrueba", "detalle");
    EXPECT_TRUE(closed);
}

TEST_F(ErrorBoxTest, EnterOnSaveOpensTheMenuBelowTheButton)
{
    showError("m", "t", "", [](frmMsgErrorFlat *box) {
        box->saveButton()->setFocus();
        QTest::keyClick(box->saveButton(), Qt::Key_Return);
        QMenu *menu = box->saveMenu();
        EXPECT_TRUE(menu->isVisible());
        ASSERT_EQ(menu->actions().size(), 2);
        EXPECT_EQ(menu->actions().at(0)->text(), "&Copiar datos al portapapeles");
        EXPECT_EQ(menu->actions().at(1)->text(), "&Grabar a disco");
        // The menu opens with its top-left at the button's bottom-left, in global coordinates.
        EXPECT_EQ(menu->pos(), box->saveButton()->mapToGlobal(QPoint(0, box->saveButton()->height())));
        // Drawn by the flat menu control: the icon column's colour beside the items.
        const QRect item = menu->actionGeometry(menu->actions().at(0));
        EXPECT_EQ(menu->grab().toImage().pixel(1, item.center().y()), qRgb(225, 221, 213));
        menu->close();
    });
}

TEST_F(ErrorBoxTest, CopyPutsTheFiveLineReportOnTheClipboardAndConfirms)
{
    QString confirmation;
    showError("No se pudo guardar.", "Error - Guardar", "3604 - duplicado", [&](frmMsgErrorFlat *box) {
        answerMessageBox(&confirmation);
        box->saveMenu()->actions().at(0)->trigger();
    });
    // The report's lines are joined by CR LF with none after the last, so splitting gives exactly
    // five.
    const QStringList lines = QGuiApplication::clipboard()->text().split("\r\n");
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith("Fecha:"));
    EXPECT_EQ(lines[1], "Título:Error - Guardar");
    EXPECT_EQ(lines[2], "Descripción:No se pudo guardar.");
    EXPECT_EQ(lines[3], "Detalle:3604 - duplicado");
    EXPECT_EQ(lines[4], "Fuente:frmPrueba");
    EXPECT_EQ(confirmation, "Información|Se copió el detalle del error al portapapeles.");
}

TEST_F(ErrorBoxTest, SavingWritesTheReportAndConfirmsInTheBoxLanguage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("error.txt");
    QString confirmation;
    QString proposed;
    dialog.setMsgIdioma(2);
    showError("Failed", "Title", "", [&](frmMsgErrorFlat *box) {
        proposed = box->proposedFileName();
        answerMessageBox(&confirmation);
        EXPECT_TRUE(box->saveReport(path));
        // The folders of this path do not exist, so saveReport answers false.
        EXPECT_FALSE(box->saveReport(dir.filePath("missing/folder/error.txt")));
    });
    EXPECT_EQ(confirmation, "Information|File saved");
    // The proposed name is the source followed by twelve date digits and .txt.
    EXPECT_TRUE(QRegularExpression("^frmPrueba\\d{12}\\.txt$").match(proposed).hasMatch()) << proposed.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith("Date:"));
    // Unlike the clipboard text, the saved file ends with one CR LF after the last line.
    EXPECT_TRUE(text.endsWith("Source:frmPrueba\r\n"));
}

// Notices any error box other than `except` being shown, and closes it.
class ErrorBoxWatcher : public QObject {
public:
    // A filter on the application sees the Show events of every widget, the nested box included;
    // removing it in the destructor keeps it from outliving the watcher.
    explicit ErrorBoxWatcher(QWidget *except) : m_except(except) { qApp->installEventFilter(this); }
    ~ErrorBoxWatcher() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<frmMsgErrorFlat *>(watched);
        if (event->type() == QEvent::Show && box && box != m_except) {
            seen = true;
            // Closing is queued so that the box finishes showing first, and a wrongly opened box
            // cannot block the test.
            QTimer::singleShot(0, box, &QWidget::close);
        }
        // Returning false lets every event go on to its receiver.
        return false;
    }
    bool seen = false;

private:
    QWidget *m_except;
};

TEST_F(ErrorBoxTest, SecondErrorBoxIsRefused)
{
    // Starting at true makes the test fail if the outer box never opened and the action never ran.
    bool nestedSeen = true;
    showError("m", "t", "", [&](frmMsgErrorFlat *box) {
        ErrorBoxWatcher watcher(box);
        // This call comes while the first box is open. A refused call shows nothing, so the
        // watcher must stay unset.
        dialog.MsgError("otro");
        nestedSeen = watcher.seen;
    });
    EXPECT_FALSE(nestedSeen);
}

} // namespace
