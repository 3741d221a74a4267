/*
 * Widget tests of the date box and its drop-down calendar. The DateBox fixture shows a box,
 * focuses its inner text box, and sends real key clicks and focus-out events. The Calendar fixture
 * opens a calendar on its own and records the dates of its two signals. Placement, property
 * storage and the shared input control are checked as well.
 */
#include "datectl/datekeys.h"
#include "datectl/frmcalendar.h"
#include "datectl/popupplacement.h"
#include "datectl/vymdate.h"

#include "common/inputcontrol.h"
#include "ui/propertybag.h"
#include "vb/datetime.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using datectl::frmCalendar;
using datectl::vymDate;

vb::Date fecha(int y, int m, int d)
{
    return vb::DateSerial(y, m, d);
}

QString texto(vb::Date date)
{
    return datectl::escribirFecha(date, "dd/mm/yyyy");
}

class DateBox : public testing::Test {
protected:
    void SetUp() override
    {
        box.resize(120, 22);
        box.show();
        box.textBox()->setFocus();
    }
    // Sends FocusOut straight to the text box, so the commit-or-erase check runs without moving
    // real focus.
    void leaveBox()
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box.textBox(), &out);
    }
    void key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(box.textBox(), static_cast<Qt::Key>(qtKey), modifiers);
    }

    vymDate box;
};

TEST_F(DateBox, ShowsTheRegionalOrderAndMarksAssignedValues)
{
    // Under the pinned Spanish settings the format is day/month/year; a new format redraws a
    // committed value without clearing the marker, but a key edit clears it.
    EXPECT_EQ(box.DateFormat(), "dd/mm/yyyy");
    EXPECT_FALSE(box.HasValue());
    box.setValue(fecha(2024, 5, 17));
    EXPECT_EQ(box.Text(), "17/05/2024");
    EXPECT_TRUE(box.HasValue());
    box.setDateFormat("yyyy-mm-dd");
    EXPECT_EQ(box.Text(), "2024-05-17");
    EXPECT_TRUE(box.HasValue());
    QTest::keyClick(box.textBox(), Qt::Key_Backspace);
    EXPECT_FALSE(box.HasValue()) << "any edit clears the commit marker";
}

TEST_F(DateBox, ClearedBoxStepsFromItsValue)
{
    const vb::Date today = vb::Today();
    box.setValue(today);
    // Clear empties the text and the marker but keeps Value, so Up steps from that value and
    // selects the whole new text.
    box.Clear();
    EXPECT_EQ(box.Text(), "");
    EXPECT_FALSE(box.HasValue());
    EXPECT_EQ(box.Value(), today);
    key(Qt::Key_Up);
    EXPECT_EQ(box.Text(), texto(datectl::sumarDias(today, 1)));
    EXPECT_TRUE(box.HasValue());
    EXPECT_EQ(box.textBox()->selectedText(), box.Text());
}

TEST_F(DateBox, LoadedDefaultStepsFromToday)
{
    // An empty bag loads fechaPorDefecto(), which stepping replaces with today.
    box.ReadProperties(ui::PropertyBag());
    EXPECT_EQ(box.Value(), datectl::fechaPorDefecto());
    EXPECT_FALSE(box.HasValue());
    key(Qt::Key_PageUp);
    EXPECT_EQ(box.Text(), texto(datectl::sumarMeses(vb::Today(), 1)));
}

TEST_F(DateBox, CtrlKeysRaiseKeyDownWithTheCodeAsHandled)
{
    QList<int> codes;
    QObject::connect(&box, &vymDate::KeyDown, [&](int &code, int &) {
        if (code < 16 || code > 18) // the Shift, Ctrl and Alt keys themselves
            codes << code;
    });
    box.setValue(fecha(2024, 5, 17));
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(box.Text(), "01/05/2024");
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(box.Text(), "31/05/2024");
    key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(box.Text(), "31/05/2025");
    // Ctrl+Home and Ctrl+End report code 0 as handled, while Ctrl+PageUp keeps 33.
    EXPECT_EQ(codes, QList<int>({0, 0, 33}));
}

TEST_F(DateBox, TypedLettersAndTheTodayShortcut)
{
    QList<int> pressed;
    QObject::connect(&box, &vymDate::KeyPress, [&](int &c) { pressed << c; });
    QTest::keyClicks(box.textBox(), "1x7/0a5");
    EXPECT_EQ(box.Text(), "17/05");
    // Rejected letters reach KeyPress as 0 and never reach the text, while digits and / go
    // through.
    EXPECT_EQ(pressed, QList<int>({'1', 0, '7', '/', '0', 0, '5'}));
    QTest::keyClick(box.textBox(), Qt::Key_T);
    EXPECT_EQ(box.Text(), texto(vb::Today())) << "t shows today and never reaches the text";
    EXPECT_TRUE(box.HasValue());
    box.Clear();
    QTest::keyClick(box.textBox(), Qt::Key_H, Qt::ShiftModifier);
    EXPECT_EQ(box.Text(), texto(vb::Today()));
}

TEST_F(DateBox, FocusLeavingCommitsOrErasesTheTypedText)
{
    box.setValue(fecha(2020, 1, 1));
    box.Clear();
    // With the box cleared, the typed text alone decides: 17/5/24 is committed and rewritten as
    // 17/05/2024 on focus out.
    QTest::keyClicks(box.textBox(), "17/5/24");
    leaveBox();
    EXPECT_EQ(box.Text(), "17/05/2024");
    EXPECT_TRUE(box.HasValue());
    EXPECT_EQ(box.Value(), fecha(2024, 5, 17));

    box.Clear();
    QTest::keyClicks(box.textBox(), "31/02");
    leaveBox();
    EXPECT_EQ(box.Text(), "");
    EXPECT_EQ(box.Value(), fecha(2024, 5, 17)) << "a text that is no date leaves the value";
}

TEST_F(DateBox, EnterCommitsAValidDateAndKeepsAnInvalidText)
{
    QList<int> pressed;
    QObject::connect(&box, &vymDate::KeyPress, [&](int &c) { pressed << c; });
    QTest::keyClicks(box.textBox(), "3/4/2023");
    // Enter commits and reformats a valid date and still reaches KeyPress as 13; invalid text
    // stays as typed and unmarked.
    key(Qt::Key_Return);
    EXPECT_EQ(box.Text(), "03/04/2023");
    EXPECT_TRUE(box.HasValue());
    EXPECT_EQ(pressed.last(), 13);
    box.Clear();
    QTest::keyClicks(box.textBox(), "99/99");
    key(Qt::Key_Return);
    EXPECT_EQ(box.Text(), "99/99");
    EXPECT_FALSE(box.HasValue());
}

TEST_F(DateBox, AltDownOpensTheCalendarOnlyWithTheButton)
{
    QList<int> codes;
    QObject::connect(&box, &vymDate::KeyDown, [&](int &code, int &) {
        if (code < 16 || code > 18)
            codes << code;
    });
    box.setShowCalendar(false);
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(box.calendar(), nullptr);
    EXPECT_EQ(codes, QList<int>({40}));
    // Without the button, the text box takes the box's whole width.
    EXPECT_EQ(box.textBox()->width(), box.width());

    box.setShowCalendar(true);
    key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_NE(box.calendar(), nullptr);
    EXPECT_EQ(codes, QList<int>({40})) << "opening the calendar raises no KeyDown";
    box.calendar()->close();
}

TEST_F(DateBox, NarrowBoxKeepsATenPixelTextBox)
{
    box.resize(8, 22);
    EXPECT_EQ(box.textBox()->width(), 10);
}

TEST_F(DateBox, CalendarFollowsTheSelectionAndKeepsItOnOutsideClick)
{
    box.setValue(fecha(2024, 1, 31));
    QTest::keyClicks(box.textBox(), "x"); // no change: letters are swallowed
    key(Qt::Key_F4);
    frmCalendar *calendar = box.calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->prm_Value, fecha(2024, 1, 31));
    QSignalSpy changes(&box, &vymDate::Change);
    // From 31 January, Right goes to 1 February and Down to 8 February; each move is written into
    // the box and raises Change.
    QTest::keyClick(calendar, Qt::Key_Right);
    EXPECT_EQ(box.Text(), "01/02/2024");
    QTest::keyClick(calendar, Qt::Key_Down);
    EXPECT_EQ(box.Text(), "08/02/2024");
    EXPECT_GE(changes.count(), 2);
    EXPECT_TRUE(box.HasValue());

    // The calendar deletes itself on close, so a QPointer tracks it; sending DeferredDelete runs
    // that deletion before the check.
    QPointer<frmCalendar> guard(calendar);
    // A negative point lies outside the window, so the calendar closes without DateClick.
    QTest::mouseClick(calendar, Qt::LeftButton, {}, QPoint(-20, -20));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(box.Value(), fecha(2024, 2, 8)) << "the last selected date stays";
}

TEST_F(DateBox, CalendarStartsAtTodayForAnEmptyBoxNotAtTypedText)
{
    // A cleared, empty box opens the calendar at today; with uncommitted typed text, it opens at
    // the box's Value rather than at the text.
    box.setValue(fecha(2020, 3, 3));
    box.Clear();
    key(Qt::Key_F4);
    ASSERT_NE(box.calendar(), nullptr);
    EXPECT_EQ(box.calendar()->prm_Value, vb::Today());
    box.calendar()->close();

    QTest::keyClicks(box.textBox(), "1/1/2021"); // typed, not committed
    key(Qt::Key_F4);
    ASSERT_NE(box.calendar(), nullptr);
    EXPECT_EQ(box.calendar()->prm_Value, fecha(2020, 3, 3));
    box.calendar()->close();
}

// The calendar on its own, as the date box opens it.
class Calendar : public testing::Test {
protected:
    void open(vb::Date date, int startOfWeek = 2)
    {
        // The calendar is opened as the box does it: inputs set first, then loc_Show sizes, places
        // and paints it, then show.
        calendar = new frmCalendar;
        calendar->prm_Value = date;
        calendar->prm_StartOfWeek = startOfWeek;
        QObject::connect(calendar, &frmCalendar::DateSelectChange,
                         [this](vb::Date &d) { selected << d; });
        QObject::connect(calendar, &frmCalendar::DateClick, [this](vb::Date &d) { clicked << d; });
        calendar->loc_Show();
        calendar->show();
    }
    void TearDown() override
    {
        // Closing posts the deletion; sending DeferredDelete runs it, so no calendar outlives the
        // test.
        if (calendar)
            calendar->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(calendar, k, modifiers);
    }

    QPointer<frmCalendar> calendar;
    QList<vb::Date> selected;
    QList<vb::Date> clicked;
};

TEST_F(Calendar, KeyboardSteps)
{
    open(fecha(2024, 1, 31));
    // From 31 January: PageUp goes a month ahead to 29 February, Ctrl+PageDown a year back to 28
    // February 2023, keypad + a year ahead, Left a day back and Up a week back, then F goes to the
    // year's first day and L to its last.
    key(Qt::Key_PageUp);
    key(Qt::Key_PageDown, Qt::ControlModifier);
    key(Qt::Key_Plus, Qt::KeypadModifier);
    key(Qt::Key_Left);
    key(Qt::Key_Up);
    key(Qt::Key_F);
    key(Qt::Key_L);
    EXPECT_EQ(selected, QList<vb::Date>({fecha(2024, 2, 29), fecha(2023, 2, 28), fecha(2024, 2, 28),
                                         fecha(2024, 2, 27), fecha(2024, 2, 20), fecha(2024, 1, 1),
                                         fecha(2024, 12, 31)}));
    EXPECT_TRUE(clicked.isEmpty());
}

TEST_F(Calendar, HomeOnTheFirstRaisesNothingEndAlwaysRaises)
{
    open(fecha(2024, 8, 1));
    // Home on a date that is already the first raises nothing, while End raises a change each
    // time, even when the date stays.
    key(Qt::Key_Home);
    EXPECT_TRUE(selected.isEmpty());
    key(Qt::Key_End);
    key(Qt::Key_End);
    EXPECT_EQ(selected, QList<vb::Date>({fecha(2024, 8, 31), fecha(2024, 8, 31)}));
}

TEST_F(Calendar, EscapeConfirmsTheSelectedDate)
{
    open(fecha(2024, 8, 15));
    key(Qt::Key_Right);
    key(Qt::Key_Escape);
    EXPECT_EQ(clicked, QList<vb::Date>({fecha(2024, 8, 16)}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(calendar.isNull());
}

TEST_F(Calendar, GridStartsAWholeWeekEarlierWhenTheMonthStartsTheWeek)
{
    // With weeks from Monday (2), 1 July would sit in the first cell, so the grid starts a week
    // earlier on 24 June; with weeks from Sunday (1), it starts on 30 June.
    open(fecha(2024, 7, 10)); // 1 July 2024 is a Monday
    EXPECT_EQ(calendar->PrimerDiaGrilla(), fecha(2024, 6, 24));
    calendar->close();
    open(fecha(2024, 7, 10), 1); // weeks from Sunday: 30 June first
    EXPECT_EQ(calendar->PrimerDiaGrilla(), fecha(2024, 6, 30));
}

TEST_F(Calendar, ClickOnADayOfTheNextMonthPicksIt)
{
    open(fecha(2024, 2, 10)); // grid from 29 January to 10 March
    const vb::Date start = calendar->PrimerDiaGrilla();
    // Find the cell of 2 March by probing the grid's points.
    QPoint target;
    // Scans for the first point that reads as 2 March; the y > 40 bound keeps the match out of the
    // header bands, where FechaEnPunto returns the selected date, and the +3 moves inside the
    // cell.
    for (int y = 0; y < calendar->height() && target.isNull(); ++y)
        for (int x = 0; x < calendar->width(); ++x)
            if (calendar->FechaEnPunto(x, y) == fecha(2024, 3, 2) && y > 40) {
                target = QPoint(x + 3, y + 3);
                break;
            }
    ASSERT_FALSE(target.isNull());
    EXPECT_EQ(start, fecha(2024, 1, 29));
    QTest::mouseClick(calendar, Qt::LeftButton, {}, target);
    EXPECT_EQ(clicked, QList<vb::Date>({fecha(2024, 3, 2)}));
}

TEST_F(Calendar, ClickOutsideClosesWithoutAPick)
{
    open(fecha(2024, 2, 10));
    QTest::mouseClick(calendar, Qt::LeftButton, {}, QPoint(calendar->width() + 30, 5));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(calendar.isNull());
    EXPECT_TRUE(clicked.isEmpty());
}

TEST_F(Calendar, OpensAboveABoxNearTheScreenBottom)
{
    const QRect screen(0, 0, 800, 600);
    const QRect usable(0, 0, 800, 560); // a task bar of 40 pixels at the bottom
    // Left is always 300 - 150. At anchor y 200 the window ends at 340, inside 560. At 500 it
    // would reach 640, so it flips to 500 - 140 - 20 = 340. A 590-high window from 100 flips to
    // -510 and is clamped to 0.
    EXPECT_EQ(ctldraw::ubicarVentana(QSize(150, 140), QPoint(300, 200), 20, screen, usable),
              QPoint(150, 200));
    EXPECT_EQ(ctldraw::ubicarVentana(QSize(150, 140), QPoint(300, 500), 20, screen, usable),
              QPoint(150, 340));
    EXPECT_EQ(ctldraw::ubicarVentana(QSize(150, 590), QPoint(300, 100), 20, screen, usable),
              QPoint(150, 0));
}

} // namespace

namespace {

TEST_F(DateBox, PropertiesStoreOnlyWhatDiffersAndLoadWithoutTheMarker)
{
    ui::PropertyBag bag;
    // A default value with no marker and default settings writes nothing; the marker and the
    // regional format are never written, so a loaded box shows its value unmarked.
    box.setValue(datectl::fechaPorDefecto());
    box.Clear();
    box.WriteProperties(bag);
    EXPECT_TRUE(bag.isEmpty()) << bag.names().join(",").toStdString();

    box.setValue(fecha(2024, 5, 17));
    box.setCalendarStartOfWeek(datectl::ecswDomingo);
    box.setShowCalendar(false);
    ui::PropertyBag changed;
    box.WriteProperties(changed);
    EXPECT_FALSE(changed.contains("Format")) << "the regional format is not stored";

    vymDate loaded;
    loaded.ReadProperties(changed);
    EXPECT_EQ(loaded.Value(), fecha(2024, 5, 17));
    EXPECT_EQ(loaded.Text(), "17/05/2024");
    EXPECT_FALSE(loaded.HasValue()) << "the commit marker is not stored";
    EXPECT_EQ(loaded.CalendarStartOfWeek(), datectl::ecswDomingo);
    EXPECT_FALSE(loaded.ShowCalendar());
}

TEST(DateInputControl, OffersTheDateToTheInputBox)
{
    QWidget parent;
    // This is a round trip through the shared interface: dates travel as Date variants, and an
    // empty Variant means no date.
    std::unique_ptr<common::InputControl> input
        = common::InputControls::create(common::InputControlKind::Date, &parent);
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->value().isEmpty()) << "a new box holds no date";
    input->setValue(fecha(2024, 2, 29));
    EXPECT_EQ(input->text(), "29/02/2024");
    ASSERT_EQ(input->value().type(), vb::VarType::Date);
    EXPECT_EQ(input->value().asDate(), fecha(2024, 2, 29));
    input->setValue(vb::Variant());
    EXPECT_TRUE(input->value().isEmpty());
}

} // namespace

namespace {

TEST_F(DateBox, StepsBeyondTheDateRangeDoNothing)
{
    // Ctrl+PageUp and Up from 31/12/9999 have no date to move to, so the text and the value stay.
    box.setValue(fecha(9999, 12, 31));
    key(Qt::Key_PageUp, Qt::ControlModifier);
    key(Qt::Key_Up);
    EXPECT_EQ(box.Text(), "31/12/9999");
    EXPECT_EQ(box.Value(), fecha(9999, 12, 31));
}

TEST_F(Calendar, EveryPixelOfADayCellPicksThatDay)
{
    open(fecha(2024, 5, 17));
    // The layout: cells c wide and h + 3 high, from x = 4 and from below the weekday band.
    const int c = (calendar->width() - 8) / 7;
    const int h = (calendar->height() - 33) / 8;
    const int gridTop = 2 * h + 10 + 1;
    const vb::Date start = calendar->PrimerDiaGrilla();
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            const vb::Date expected = datectl::sumarDias(start, 7 * row + column);
            const int left = 4 + column * c;
            const int top = gridTop + row * (h + 3);
            // The second corner is the last pixel of a cell c wide and h + 3 high.
            for (const QPoint p : {QPoint(left, top), QPoint(left + c - 1, top + h + 2)})
                EXPECT_EQ(calendar->FechaEnPunto(p.x(), p.y()), expected)
                    << "row " << row << " column " << column << " at " << p.x() << "," << p.y();
        }
    }
}

} // namespace
