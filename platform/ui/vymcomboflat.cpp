/*
 * A QComboBox with a custom look and event handling. Each item carries a 32-bit datum under
 * Qt::UserRole, 0 unless set. A user choice or setListIndex raises Click. Change is raised only
 * when the line edit reports a user edit, or when setText writes an editable combo. On a pick
 * list, m_textCleared blanks the shown text without touching the index; showChoice clears that
 * flag on the next choice. Losing focus raises Validate, and a cancel puts the focus back
 * afterwards.
 */
#include "vymcomboflat.h"

#include "keycodes.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <algorithm>

namespace ui {

namespace {
// ItemData and setItemData share this role, so a datum set by one is read by the other.
constexpr int kDataRole = Qt::UserRole;
constexpr int kArrowWidth = 15;
constexpr int kTextMargin = 4; // between the frame or the arrow and the text
} // namespace

vymComboFlat::vymComboFlat(QWidget *parent)
    : QComboBox(parent)
{
    setFrame(false);
    setInsertPolicy(QComboBox::NoInsert);
    setFocusPolicy(Qt::StrongFocus);
    // activated is raised only for a user choice. showChoice runs first so Click handlers reading
    // Text see the new item rather than a blank.
    connect(this, &QComboBox::activated, this, [this] {
        showChoice();
        emit Click();
    });
    // Index changes made from code also end a blank set by setText("").
    connect(this, &QComboBox::currentIndexChanged, this, &vymComboFlat::showChoice);
    // Editability can change after construction; hook the line edit whenever it appears.
    connect(this, &QComboBox::editTextChanged, this, [this] {
        // isModified marks a user edit, not a setEditText call. Resetting it makes each later edit
        // raise Change once.
        if (lineEdit() && lineEdit()->isModified()) {
            lineEdit()->setModified(false);
            emit Change();
        }
    });
    applyColors();
}

void vymComboFlat::AddItem(const QString &text, int index)
{
    // An out-of-range index appends: with 3 items, index 7 or -1 becomes 3.
    const int at = (index < 0 || index > count()) ? count() : index;
    // The first entry of an empty list would become the choice; adding never chooses.
    const bool nothingChosen = currentIndex() < 0;
    const QString shown = currentText();
    insertItem(at, text, QVariant::fromValue<int32_t>(0));
    // QComboBox picks the first item added to an empty list. This undoes that pick, and on an
    // editable combo puts back the text that was showing.
    if (nothingChosen && currentIndex() >= 0) {
        setCurrentIndex(-1);
        if (isEditable())
            setEditText(shown);
    }
    m_newIndex = at;
}

void vymComboFlat::AddItemData(const QString &text, int32_t data)
{
    AddItem(text);
    // AddItem leaves the new position in m_newIndex, which is where the datum is stored.
    setItemData(m_newIndex, data);
}

void vymComboFlat::RemoveItem(int index)
{
    // Out-of-range indexes are ignored.
    if (index >= 0 && index < count())
        removeItem(index);
}

void vymComboFlat::Clear()
{
    clear();
    m_newIndex = -1;
}

int vymComboFlat::FindItem(const QString &text) const
{
    // MatchFixedString compares whole texts, ignoring case.
    return findText(text, Qt::MatchFixedString);
}

int vymComboFlat::FindData(int32_t data) const
{
    // Linear scan; the lowest index with the datum wins.
    for (int i = 0; i < count(); ++i)
        if (ItemData(i) == data)
            return i;
    return -1;
}

void vymComboFlat::setListIndex(int index)
{
    // An index at or past the end selects nothing. Click is raised even when the index does not
    // change.
    setCurrentIndex(index < count() ? index : -1);
    showChoice();
    emit Click();
}

int32_t vymComboFlat::ItemData(int index) const
{
    return itemData(index, kDataRole).value<int32_t>();
}

void vymComboFlat::setItemData(int index, int32_t data)
{
    QComboBox::setItemData(index, QVariant::fromValue<int32_t>(data), kDataRole);
}

void vymComboFlat::setText(const QString &text)
{
    // Editable combos take the text and raise Change. On a pick list, "" blanks the display, a
    // matching text chooses that item, and an unknown text changes nothing.
    if (isEditable()) {
        setEditText(text);
        emit Change();
    } else if (text.isEmpty()) {
        m_textCleared = true;
        update();
    } else if (const int found = FindItem(text); found >= 0) {
        setCurrentIndex(found);
        showChoice();
    }
}

QString vymComboFlat::Text() const
{
    return m_textCleared && !isEditable() ? QString() : currentText();
}

void vymComboFlat::showChoice()
{
    if (m_textCleared) {
        m_textCleared = false;
        update();
    }
}

int vymComboFlat::SelStart() const
{
    if (!lineEdit())
        return 0;
    // With no selection, the start is the cursor position.
    return lineEdit()->hasSelectedText() ? lineEdit()->selectionStart()
                                         : lineEdit()->cursorPosition();
}

void vymComboFlat::setSelStart(int start)
{
    if (lineEdit())
        lineEdit()->setCursorPosition(start);
}

int vymComboFlat::SelLength() const
{
    return lineEdit() ? lineEdit()->selectionLength() : 0;
}

void vymComboFlat::setSelLength(int length)
{
    // The selection runs from the current SelStart. setSelStart moves the cursor and drops any
    // selection, so set the start before the length.
    if (lineEdit())
        lineEdit()->setSelection(SelStart(), length);
}

QString vymComboFlat::SelText() const
{
    return lineEdit() ? lineEdit()->selectedText() : QString();
}

void vymComboFlat::setBackColor(VbColor color)
{
    m_backColor = color;
    applyColors();
}

void vymComboFlat::setForeColor(VbColor color)
{
    m_foreColor = color;
    applyColors();
}

void vymComboFlat::copyPropertiesFrom(const vymComboFlat &other)
{
    setEditable(other.isEditable());
    m_backColor = other.m_backColor;
    m_foreColor = other.m_foreColor;
    m_tag = other.m_tag;
    m_tabIndex = other.m_tabIndex;
    setFont(other.font());
    setEnabled(other.isEnabled());
    setGeometry(other.geometry());
    applyColors();
}

void vymComboFlat::applyColors()
{
    QPalette p = palette();
    // The colours are resolved against a default palette, not the widget's current one, so earlier
    // changes do not feed back in.
    const QColor back = toQColor(m_backColor, QPalette());
    const QColor fore = toQColor(m_foreColor, QPalette());
    for (auto role : {QPalette::Base, QPalette::Button, QPalette::Window})
        p.setColor(role, back);
    for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        p.setColor(role, fore);
    setPalette(p);
    update();
}

int vymComboFlat::widthFor(const QStringList &texts) const
{
    int widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, fontMetrics().horizontalAdvance(text));
    // Adds room for the arrow, both text margins and 2 more pixels. With a widest text of 100 px
    // the result is 125, and paintEvent's text rectangle is then 102 px wide.
    return widest + kArrowWidth + 2 * kTextMargin + 2;
}

void vymComboFlat::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    // The border turns to the highlight colour while the combo has focus.
    painter.setPen(toQColor(hasFocus() ? sys::Highlight : sys::ButtonShadow, palette()));
    painter.drawRect(frame);

    const QRect arrowBox(width() - kArrowWidth - 1, 1, kArrowWidth, height() - 2);
    painter.fillRect(arrowBox, toQColor(sys::ButtonFace));
    painter.setPen(toQColor(sys::ButtonShadow));
    painter.drawLine(arrowBox.topLeft(), arrowBox.bottomLeft());
    const QPoint c = arrowBox.center();
    painter.setBrush(isEnabled() ? toQColor(sys::ButtonText) : toQColor(sys::GrayText));
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(QPolygon({QPoint(c.x() - 3, c.y() - 1), QPoint(c.x() + 4, c.y() - 1),
                                  QPoint(c.x(), c.y() + 3)}));

    // An editable combo shows its text in the line edit. Only a pick list draws Text() here, cut
    // short with an ellipsis when too wide.
    if (!isEditable()) {
        painter.setPen(isEnabled() ? palette().color(QPalette::Text) : toQColor(sys::GrayText));
        const QRect textRect = rect().adjusted(kTextMargin, 0, -kArrowWidth - kTextMargin, 0);
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                         painter.fontMetrics().elidedText(Text(), Qt::ElideRight,
                                                          textRect.width()));
    }
}

void vymComboFlat::keyPressEvent(QKeyEvent *event)
{
    const std::optional<int> keyAscii = raiseKeyEvents(
        *event, [this](int &keyCode, int shift) { emit KeyDown(keyCode, shift); },
        [this](int &ascii) { emit KeyPress(ascii); });
    if (!keyAscii)
        return;
    // A handler that changed the character has it typed instead.
    if (*keyAscii != vbKeyAscii(*event) && lineEdit() && QChar(*keyAscii).isPrint()) {
        lineEdit()->insert(QString(QChar(*keyAscii))); // raises Change as typing does
        return;
    }
    QComboBox::keyPressEvent(event);
}

void vymComboFlat::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    emit GotFocus();
}

void vymComboFlat::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // A popup of our own list takes the focus without leaving the control.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    bool cancel = false;
    emit Validate(cancel);
    if (cancel) {
        // The refocus is queued so the focus move already under way finishes first. LostFocus is
        // not raised.
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
        return;
    }
    emit LostFocus();
}

void vymComboFlat::contextMenuEvent(QContextMenuEvent *event)
{
    emit ContextMenuRequested(event->globalPos());
    // Accepting the event keeps it from reaching the parent.
    event->accept();
}

} // namespace ui
