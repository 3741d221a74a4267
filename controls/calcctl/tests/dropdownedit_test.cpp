// What the amount and date boxes share: the events raised from their text box, the drop-down
// button on their surface and the pop-up it opens.
#include "calcctl/calcctl.h"
#include "calcctl/frmcalculator.h"
#include "datectl/vymdate.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>

namespace {

using ctldraw::DropDownEdit;

// Bundles, for one kind of box, a factory and accessors for its text box, pop-up and colour
// setters. This lets a single parameterised suite run against both boxes.
struct BoxKind {
    const char *name;
    std::function<std::unique_ptr<DropDownEdit>()> make;
    std::function<QLineEdit *(DropDownEdit &)> textBox;
    std::function<QWidget *(DropDownEdit &)> popup;
    // The box's own properties for its text box's colours.
    QString backColorName;
    std::function<void(DropDownEdit &, ctldraw::Color)> setBackColor;
    QString foreColorName;
    std::function<void(DropDownEdit &, ctldraw::Color)> setForeColor;
};

// gtest prints each parameter through this overload, so failures name the kind instead of dumping
// its bytes.
void PrintTo(const BoxKind &kind, std::ostream *os)
{
    *os << kind.name;
}

// The unchecked downcast holds only for boxes made by the Amount kind's factory.
calcctl::calcctl &amount(DropDownEdit &box)
{
    return static_cast<calcctl::calcctl &>(box);
}

// As with `amount`, this is valid only for boxes made by the Date kind's factory.
datectl::vymDate &date(DropDownEdit &box)
{
    return static_cast<datectl::vymDate &>(box);
}

const BoxKind kinds[] = {
    {"Amount", [] { return std::make_unique<calcctl::calcctl>(); },
     [](DropDownEdit &b) { return amount(b).display(); },
     [](DropDownEdit &b) -> QWidget * { return amount(b).calculator(); }, "BackColorDisplay",
     [](DropDownEdit &b, ctldraw::Color c) { amount(b).setBackColorDisplay(c); },
     "ForeColorDisplay",
     [](DropDownEdit &b, ctldraw::Color c) { amount(b).setForeColorDisplay(c); }},
    {"Date", [] { return std::make_unique<datectl::vymDate>(); },
     [](DropDownEdit &b) { return date(b).textBox(); },
     [](DropDownEdit &b) -> QWidget * { return date(b).calendar(); }, "BackColor",
     [](DropDownEdit &b, ctldraw::Color c) { date(b).setBackColor(c); }, "ForeColor",
     [](DropDownEdit &b, ctldraw::Color c) { date(b).setForeColor(c); }},
};

void sendMouse(QWidget *widget, QEvent::Type type, QPoint position, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A release carries no held buttons; a press or move carries its own button as held, which is
    // none for a plain move.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    // The global position is derived from the widget's position, so handlers that read either one
    // see the same point.
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

class DropDownBox : public testing::TestWithParam<BoxKind> {
protected:
    void SetUp() override
    {
        box = GetParam().make();
        // The box gets a fixed size and is shown, so the button position in `clickButton` and the
        // grab in the colour test have real geometry.
        box->resize(120, 22);
        box->show();
        text = GetParam().textBox(*box);
        using MouseSignal = void (DropDownEdit::*)(int &, int &, float &, float &);
        // The three mouse signals share one signature, so a single loop logs them all as "name
        // button shift x,y".
        const std::pair<QString, MouseSignal> mouseSignals[]
            = {{"MouseDown", &DropDownEdit::MouseDown},
               {"MouseMove", &DropDownEdit::MouseMove},
               {"MouseUp", &DropDownEdit::MouseUp}};
        for (const auto &[name, signal] : mouseSignals) {
            // The signals pass their arguments by reference; the lambda takes them the same way,
            // as the connection requires.
            QObject::connect(box.get(), signal, [this, name](int &b, int &s, float &x, float &y) {
                log << QString("%1 %2 %3 %4,%5").arg(name).arg(b).arg(s).arg(x).arg(y);
            });
        }
        QObject::connect(box.get(), &DropDownEdit::Click, [this] { log << "Click"; });
        QObject::connect(box.get(), &DropDownEdit::DblClick, [this] { log << "DblClick"; });
        QObject::connect(box.get(), &DropDownEdit::KeyUp, [this](int &code, int &shift) {
            log << QString("KeyUp %1 %2").arg(code).arg(shift);
        });
    }
    void TearDown() override
    {
        // After the box is gone, pending deferred deletions are flushed so objects deleted later
        // cannot outlive the test.
        box.reset(); // closes its pop-up
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A click on the drop-down button, on the box's surface.
    void clickButton()
    {
        // 8 pixels from the right edge, at mid-height, lies on the drop-down button drawn on the
        // box's surface.
        const QPoint onButton(box->width() - 8, box->height() / 2);
        sendMouse(box.get(), QEvent::MouseButtonPress, onButton, Qt::LeftButton);
        sendMouse(box.get(), QEvent::MouseButtonRelease, onButton, Qt::LeftButton);
    }

    std::unique_ptr<DropDownEdit> box;
    QLineEdit *text = nullptr;
    QStringList log;
};

TEST_P(DropDownBox, TextBoxMouseAndKeysReachTheHost)
{
    sendMouse(text, QEvent::MouseMove, {4, 6}, Qt::NoButton);
    sendMouse(text, QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton, Qt::ShiftModifier);
    sendMouse(text, QEvent::MouseButtonRelease, {5, 6}, Qt::LeftButton, Qt::ShiftModifier);
    sendMouse(text, QEvent::MouseButtonDblClick, {5, 6}, Qt::LeftButton);
    sendMouse(text, QEvent::MouseButtonPress, {5, 6}, Qt::RightButton);
    sendMouse(text, QEvent::MouseButtonRelease, {5, 6}, Qt::RightButton);
    sendMouse(text, QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton);
    sendMouse(text, QEvent::MouseButtonRelease, {-3, 6}, Qt::LeftButton, Qt::ControlModifier);
    QTest::keyRelease(text, Qt::Key_F5, Qt::AltModifier); // Alt itself is released after F5
    // The log encodes left as 1 and right as 2, with Shift as 1, Ctrl as 2 and Alt as 4. The left
    // release at x -3 falls outside the text box, so no Click follows. Releasing F5 with Alt held
    // gives "KeyUp 116 4", and then Alt's own release is logged as 18 with no shift.
    EXPECT_EQ(log.join(" | ").toStdString(),
              "MouseMove 0 0 4,6 | MouseDown 1 1 5,6 | MouseUp 1 1 5,6 | Click | DblClick"
              " | MouseDown 2 0 5,6 | MouseUp 2 0 5,6 | MouseDown 1 0 5,6 | MouseUp 1 2 -3,6"
              " | KeyUp 116 4 | KeyUp 18 0")
        << "a click is a left release inside the text box";
}

TEST_P(DropDownBox, ButtonOpensThePopupThatDiesWithTheBox)
{
    clickButton();
    QPointer<QWidget> popup = GetParam().popup(*box);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(log.isEmpty()) << "the button's surface raises no host events";
    box.reset();
    // The `QPointer` turns null when the pop-up is destroyed, which shows that deleting the box
    // takes its pop-up with it.
    EXPECT_EQ(popup, nullptr);
}

TEST_P(DropDownBox, ColoursReachTheTextBoxAndTheSurface)
{
    QStringList changed;
    QObject::connect(box.get(), &DropDownEdit::PropertyChanged,
                     [&](const QString &name) { changed << name; });
    // Colours are stored with red in the low byte, so 0x0000FF is red and 0x00FF00 is green.
    GetParam().setBackColor(*box, 0x0000FF); // red, as BGR
    GetParam().setForeColor(*box, 0x00FF00); // green
    EXPECT_EQ(text->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(text->palette().color(QPalette::Text), QColor(Qt::green));
    // Pixel (0,0) lies outside the text box, on the box's own surface.
    EXPECT_EQ(box->grab().toImage().pixelColor(0, 0), QColor(Qt::red))
        << "the surface around the text box takes the background";
    // Each setter raises `PropertyChanged` once, in call order, under that kind's own property
    // name.
    EXPECT_EQ(changed, QStringList({GetParam().backColorName, GetParam().foreColorName}));
}

INSTANTIATE_TEST_SUITE_P(Boxes, DropDownBox, testing::ValuesIn(kinds),
                         [](const testing::TestParamInfo<BoxKind> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
