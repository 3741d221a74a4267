/*
 * Drives the real editor window. ShowFrecuencia holds the form modal, so each test queues its
 * actions on a zero-delay timer that fires inside the modal loop. The actions find widgets by
 * object name, type, click and then close the form with OK, Cancel or Escape. The library's dialog
 * service is replaced by RecordedDialogs around every test, so message boxes are collected instead
 * of blocking, and the test checks the collected messages and the string that comes back.
 * SetUpTestSuite makes the one QApplication the widgets need if none exists yet.
 */
#include "recurrence/clsfrecuencia.h"
#include "recurrence/librarydialog.h"
#include "recurrence/resources.h"

#include "common/dialogservice.h"
#include "ui/vymcomboflat.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace recurrence {
namespace {

// Records what the editor shows instead of opening modal boxes.
class RecordedDialogs : public common::DialogService {
public:
    // Every message is expected with button code 48 and a non-empty title; the prompt is recorded
    // and 1 is returned, as if the box had been acknowledged.
    int MsgInfo(const QString &prompt, int buttons, const QString &title) override
    {
        messages.append(prompt);
        EXPECT_EQ(buttons, 48);
        EXPECT_FALSE(title.isEmpty());
        return 1;
    }
    QString MsgInPut(const QString &, const QString &, QString *, int, int) override
    {
        ADD_FAILURE() << "the editor asks for no input";
        return {};
    }
    // Errors go into the same list as the messages, so their order is kept.
    void MsgError(const QString &prompt, const QString &, const QString &, const QString &) override
    {
        messages.append(prompt);
    }
    void setMsgIdioma(uint8_t) override {}
    // The language is always reported as 1, and setting it has no effect.
    uint8_t msgIdioma() const override { return 1; }

    QStringList messages;
};

// Drives the editor while ShowFrecuencia holds it modal.
class FrequencyEditor : public ::testing::Test {
protected:
    // The application is never deleted, so argc and argv are static to outlive it, as QApplication
    // needs.
    static void SetUpTestSuite()
    {
        if (!qApp) {
            static int argc = 1;
            static char name[] = "recurrence_editor_tests";
            static char *argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
    }

    // The recording service is installed before each test and removed after it, so no later code
    // reaches a fixture that is gone.
    void SetUp() override { setDialogoLibreria(&dialogs); }
    void TearDown() override { setDialogoLibreria(nullptr); }

    // Opens the editor on `frecuencia` and runs `act` on it once it is shown.
    QString show(const QString &frecuencia, enuStyleFrec style, std::function<void(QWidget &)> act)
    {
        // The timer fires only once ShowFrecuencia has entered its modal loop, so the active modal
        // widget is the editor.
        QTimer::singleShot(0, [act] {
            QWidget *form = QApplication::activeModalWidget();
            ASSERT_NE(form, nullptr) << "the editor is not modal";
            act(*form);
        });
        // This call blocks until act closes the form, then gives back the resulting rule string.
        return clsFrecuencia().ShowFrecuencia(frecuencia, style);
    }

    template <class W>
    static W *child(QWidget &form, const char *name)
    {
        // A missing widget is reported by its name but is still returned as null.
        W *w = form.findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    static void click(QWidget &form, const char *name)
    {
        QTest::mouseClick(child<QWidget>(form, name), Qt::LeftButton);
    }

    // The box gets the focus first because a box can fill itself in on focus; selecting everything
    // then lets the typed text replace what is there.
    static void type(QWidget &form, const char *name, const char *text)
    {
        auto *box = child<QLineEdit>(form, name);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
    }

    RecordedDialogs dialogs;
    // An alias for the recorded messages, so tests compare them directly.
    QStringList &messages = dialogs.messages;
};

TEST_F(FrequencyEditor, OkReturnsTheEditedString)
{
    // A daily rule opens on the first type option with its fixed time shown in tFDHora.
    const QString result = show("000001009000000000", Recurre_Hora, [](QWidget &form) {
        EXPECT_TRUE(child<QRadioButton>(form, "opOcurre_0")->isChecked());
        EXPECT_EQ(child<QLineEdit>(form, "tFDHora")->text(), "09:00");
        type(form, "tCada", "2");
        type(form, "tFDHora", "9:30");
        click(form, "bOK");
    });
    EXPECT_EQ(result.toStdString(), "000002009300000000");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FrequencyEditor, MonthlyWeekdayWithoutTimePanel)
{
    // With the Recurre style the time panel is hidden; choosing monthly selects its third option,
    // and the week-number and weekday lists take index 1.
    const QString result = show("", Recurre, [](QWidget &form) {
        EXPECT_FALSE(child<QWidget>(form, "picHoraria")->isVisible());
        click(form, "opOcurre_2");
        EXPECT_TRUE(child<QRadioButton>(form, "opPredeterminado_2")->isChecked());
        click(form, "opPredeterminado_1");
        child<ui::vymComboFlat>(form, "cPNroSemana")->setListIndex(1); // "2do"
        child<ui::vymComboFlat>(form, "cPDiaSemana")->setListIndex(1); // "Martes"
        click(form, "bOK");
    });
    EXPECT_EQ(result.toStdString(), "222301000000000000");
}

TEST_F(FrequencyEditor, RefusedOkKeepsTheWindowOpenWithTheFocusOnTheEntry)
{
    // Mask 2 ticks only chDia_2. Unticking it and pressing OK shows text 804, keeps the form open
    // and puts the focus back on that box.
    const QString result = show("100201009000000000", Recurre_Hora, [this](QWidget &form) {
        auto *monday = child<QCheckBox>(form, "chDia_2");
        EXPECT_TRUE(monday->isChecked());
        monday->setChecked(false);
        click(form, "bOK");
        EXPECT_EQ(messages, QStringList{CargarTextoRes(804)});
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), monday);
        click(form, "chDia_6");
        click(form, "bOK");
    });
    // With chDia_6 ticked instead, the mask becomes 32, the bit of position 6.
    EXPECT_EQ(result.toStdString(), "103201009000000000");
}

TEST_F(FrequencyEditor, UnknownTypeIsReportedAndOpensOnTheDefaults)
{
    // Type 5 is reported once on opening, and the form shows the daily defaults; Escape then gives
    // back the string that was passed in.
    const QString result = show("5", Recurre_Hora, [this](QWidget &form) {
        EXPECT_EQ(messages, QStringList{CargarTextoRes(801)});
        EXPECT_TRUE(child<QRadioButton>(form, "opOcurre_0")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(form, "opFDiaria_0")->isChecked());
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    EXPECT_EQ(result.toStdString(), "5");
}

TEST_F(FrequencyEditor, CancelEmptiesAndEscapeKeepsTheString)
{
    // Cancel gives an empty string, while Escape gives back the original string even after an
    // edit.
    EXPECT_EQ(show("300001009000000000", Recurre_Hora, [](QWidget &form) { click(form, "bCancel"); }), "");
    EXPECT_EQ(show("300001009000000000", Recurre_Hora,
                   [](QWidget &form) {
                       type(form, "tCada", "5");
                       QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                   })
                  .toStdString(),
              "300001009000000000");
}

TEST_F(FrequencyEditor, EmptyTimeBoxesOfferTheirUsualValues)
{
    // The repeated-time boxes start empty and fill with 1, 09:00 and 19:00 as each gets the focus.
    // Unit index 1 gives unit 2 in the rule, together with step 01.
    const QString result = show("", Recurre_Hora, [](QWidget &form) {
        click(form, "opFDiaria_1");
        for (const auto &[name, offered] : {std::pair{"tFDCada", "1"}, {"tFDHInicio", "09:00"}, {"tFDHFin", "19:00"}}) {
            auto *box = child<QLineEdit>(form, name);
            EXPECT_TRUE(box->text().isEmpty()) << name;
            box->setFocus();
            EXPECT_EQ(box->text().toStdString(), offered) << name;
        }
        child<ui::vymComboFlat>(form, "cFDTipoCada")->setListIndex(1); // "Horas"
        click(form, "bOK");
    });
    EXPECT_EQ(result.toStdString(), "000001101209001900");
}

TEST_F(FrequencyEditor, EnterWalksTheEntriesAndChecksTimes)
{
    // Return moves the focus from one entry to the next. The time box refuses "7" with the format
    // message, then "7:15" is shown as 07:15 and Return goes on to OK.
    const QString result = show("000001009000000000", Recurre_Hora, [this](QWidget &form) {
        type(form, "tCada", "3");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(form, "opFDiaria_0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(form, "tFDHora"));
        type(form, "tFDHora", "7");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(messages, QStringList{"Formato de horario a ingresar '##:##'."});
        type(form, "tFDHora", "7:15");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(child<QLineEdit>(form, "tFDHora")->text(), "07:15");
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(form, "bOK"));
        click(form, "bOK");
    });
    EXPECT_EQ(result.toStdString(), "000003007150000000");
}

} // namespace
} // namespace recurrence
