/*
 * Turns the command-bar model of a CommandBars host into Qt widgets on the host's form, and hands
 * user input back through the host's raise methods. rebuild discards the previous top area and
 * status bar with deleteLater and builds them anew: the ribbon first, then menu bars and toolbars,
 * each control made by makeControlWidget. makeControlWidget records each widget in m_widgets, so
 * updateControl can refresh one control without a rebuild. Menus are not built up front; each
 * QMenu is filled by fillMenu from its popup bar when it is about to show. The toolbar menu
 * offered on a right click is a temporary bar kept in m_barMenu, whose entries handleOwnMenu
 * carries out itself.
 */
#include "commandbarsview.h"

#include "commandbars.h"
#include "imageset.h"
#include "keycodes.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>
#include <cstdlib>

namespace ui {

namespace {

// The look of the bars' menus: icons of the bar's size, and entries that carry a description
// (caption, a line break, description) with the caption above and the description below it,
// as the application menu's pages show them. A menu draws its entries on one line otherwise.
class MenuStyle : public QProxyStyle {
public:
    // m_size is the icon size of the bar the menu shows.
    explicit MenuStyle(int size) : m_size(size) {}
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        // Menus draw their entry icons at PM_SmallIconSize, so answering the bar's size here
        // scales them.
        if (metric == PM_SmallIconSize)
            return m_size;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        // Only menu entries whose text holds a line break get the two-line size; fillMenu adds the
        // break for the caption-and-description style.
        if (type != CT_MenuItem || !item || !item->text.contains(QLatin1Char('\n')))
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        const QStringList lines = twoLines(item->text);
        const QFontMetrics captionMetrics(captionFont(item->font));
        const QFontMetrics descriptionMetrics(item->font);
        // The width is that of the wider line, with the caption measured in bold. The base style
        // adds icon, check and margin space for a one-line entry, and the height is raised to fit
        // both lines: a 16-pixel caption and a 14-pixel description need 16 + 14 + 2 * 4 = 38
        // pixels.
        const int width = std::max(captionMetrics.horizontalAdvance(lines[0]),
                                   descriptionMetrics.horizontalAdvance(lines[1]));
        QStyleOptionMenuItem oneLine(*item);
        oneLine.text = lines[0];
        QSize result = QProxyStyle::sizeFromContents(
            type, &oneLine, QSize(width, captionMetrics.height()), widget);
        result.setHeight(std::max(result.height(), captionMetrics.height()
                                                       + descriptionMetrics.height() + 2 * kPad));
        return result;
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        // The same test as in sizeFromContents, so sizing and drawing agree on which entries have
        // two lines.
        if (element != CE_MenuItem || !item || !item->text.contains(QLatin1Char('\n'))) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The base style draws the frame, highlight and icon; the two lines are drawn here.
        QStyleOptionMenuItem bare(*item);
        bare.text.clear();
        QProxyStyle::drawControl(element, &bare, painter, widget);
        const QStringList lines = twoLines(item->text);
        // The text starts past the icon column, which is at least m_size wide, with padding on
        // both sides of the icon.
        const int left = item->rect.left() + std::max(item->maxIconWidth, m_size) + 2 * kPad;
        const QRect text(left, item->rect.top() + kPad, item->rect.right() - left - kPad,
                         item->rect.height() - 2 * kPad);
        // The pen follows the selection and enabled state, as the base style's text does.
        const bool selected = item->state & State_Selected;
        const QPalette::ColorGroup group
            = item->state & State_Enabled ? QPalette::Normal : QPalette::Disabled;
        painter->save();
        painter->setPen(item->palette.color(group, selected ? QPalette::HighlightedText
                                                            : QPalette::Text));
        const QFont caption = captionFont(item->font);
        painter->setFont(caption);
        // The caption keeps its & mnemonic underlined; the description hides mnemonics.
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, lines[0]);
        painter->setFont(item->font);
        painter->drawText(text.adjusted(0, QFontMetrics(caption).height(), 0, 0),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextHideMnemonic, lines[1]);
        painter->restore();
    }

private:
    static constexpr int kPad = 4;
    static QStringList twoLines(const QString &text)
    {
        // Only called for text that contains a line break, so cut is never -1. Any later breaks
        // stay in the description.
        const qsizetype cut = text.indexOf(QLatin1Char('\n'));
        return {text.left(cut), text.mid(cut + 1)};
    }
    // Takes the font by value and returns a bold copy.
    static QFont captionFont(QFont font)
    {
        font.setBold(true);
        return font;
    }

    int m_size;
};

// Lists in a drop-down pick with one click, as menu entries do. The click is their only
// activation, so a double click picks once and Enter picks the current row.
class SingleClickListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Single-click activation makes itemActivated fire on the first click, which is how the
        // drop-down's lists pick.
        if (hint == SH_ItemView_ActivateItemOnSingleClick)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Set on each pane label so that showMessage can find the first pane's label among the status
// bar's children.
constexpr const char *kPaneIdProperty = "commandBarsPaneId";
// The place a button was made for, so that updating it keeps its look.
constexpr const char *kButtonPlaceProperty = "commandBarsButtonPlace";

// Texts of the lock indicator panes, shown when such a pane has no text of its own; any other id
// gets an empty text.
QString indicatorText(int paneId)
{
    switch (paneId) {
    case StatusBar::CapsLockPane: return QStringLiteral("MAYÚS");
    case StatusBar::NumLockPane: return QStringLiteral("NÚM");
    case StatusBar::ScrollLockPane: return QStringLiteral("DESPL");
    default: return {};
    }
}

// Decides whether a ribbon group control takes a full column with a 32-pixel icon. IconAbove
// always does, and Automatic does for every kind except check boxes, radio buttons, labels, combo
// boxes and edits. Every other style stays small.
bool isLarge(const CommandBarControl *control)
{
    if (control->Style() == ButtonStyle::IconAbove)
        return true;
    return control->Style() == ButtonStyle::Automatic && control->Type() != ControlType::CheckBox
        && control->Type() != ControlType::RadioButton && control->Type() != ControlType::Label
        && control->Type() != ControlType::ComboBox && control->Type() != ControlType::Edit;
}

// Check boxes and radio buttons show their state, and so does any control the form checked.
bool showsCheck(const CommandBarControl *control)
{
    return control->Type() == ControlType::CheckBox
        || control->Type() == ControlType::RadioButton || control->Checked();
}

// A control's icon; a colour popup shows its colour in a strip along the icon's foot.
QIcon iconFor(CommandBars *host, const CommandBarControl *control, int size)
{
    // Kinds other than the colour popup take the image set's icon directly.
    if (control->Type() != ControlType::ColorPopup)
        return host->icons().icon(control->IconId());
    QPixmap pixmap = host->icons().pixmap(control->IconId(), size);
    QPainter painter(&pixmap);
    // The strip is a fifth of the icon and at least 3 pixels: 3 for a 16-pixel icon, 6 for a
    // 32-pixel one.
    const int strip = std::max(3, size / 5);
    painter.fillRect(QRect(0, size - strip, size, strip), toQColor(control->Color()));
    return QIcon(pixmap);
}

// Large buttons carry long captions on two lines, broken at the blank nearest the middle.
QString largeCaption(const QString &caption)
{
    // Captions of up to 12 characters stay on one line.
    if (caption.size() <= 12)
        return caption;
    const int middle = static_cast<int>(caption.size()) / 2;
    int best = -1;
    // Ties keep the earlier blank, since the comparison is strict. For "Open recent files" (17
    // characters, middle 8), the blanks at 4 and 11 are 4 and 3 away, giving "Open recent" over
    // "files". A caption without blanks is left whole.
    for (int i = 0; i < caption.size(); ++i)
        if (caption[i] == QLatin1Char(' ') && (best < 0 || std::abs(i - middle) < std::abs(best - middle)))
            best = i;
    if (best < 0)
        return caption;
    return caption.left(best) + QLatin1Char('\n') + caption.mid(best + 1);
}

QString toolTipFor(const CommandBarControl *control)
{
    const QString tip = control->ToolTipText();
    // A control without tooltip text gets no tooltip, even when it has a caption.
    if (tip.isEmpty())
        return {};
    QString title = control->Caption();
    title.remove(QLatin1Char('&'));
    // With a caption, the tooltip is rich text: the caption in bold with & removed, over the tip.
    // Both are HTML-escaped so their text shows literally.
    return title.isEmpty() ? tip : QStringLiteral("<b>%1</b><br>%2").arg(title.toHtmlEscaped(),
                                                                        tip.toHtmlEscaped());
}

// The swatches of a colour selector: the theme's colours in rows of nine. Choosing one sets
// the selector's colour, closes the menu and executes the selector.
QWidgetAction *colorSelectorAction(CommandBars *host, QMenu *menu, CommandBarControl *selector)
{
    auto *panel = new QWidget(menu);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    // The selector may be deleted while the menu is open; the guard then turns the click into a
    // plain close.
    QPointer<CommandBarControl> guarded = selector;
    for (int index = 1; index <= 54; ++index) {
        const VbColor color = CommandBars::GetSpecialColor(index);
        auto *swatch = new QToolButton(panel);
        swatch->setFixedSize(16, 16);
        swatch->setAutoRaise(true);
        swatch->setCheckable(true);
        // The swatch equal to the current colour shows as checked.
        swatch->setChecked(color == selector->Color());
        QPixmap fill(12, 12);
        fill.fill(toQColor(color));
        swatch->setIcon(QIcon(fill));
        QObject::connect(swatch, &QToolButton::clicked, menu, [host, menu, guarded, color] {
            // The menu is closed before executing, so the Execute handler runs after it is gone
            // from the screen.
            menu->close();
            if (!guarded)
                return;
            guarded->setColor(color);
            host->raiseExecute(guarded);
        });
        // Index 1 lands at row 0, column 0 and index 10 at row 1, column 0, giving six rows of
        // nine.
        grid->addWidget(swatch, (index - 1) / 9, (index - 1) % 9);
    }
    auto *action = new QWidgetAction(menu);
    action->setDefaultWidget(panel);
    return action;
}

// The list of one gallery inside a combo's drop-down.
void fillList(QListWidget *list, const CommandBarControl *gallery)
{
    // Rebuilds every row from the gallery's items, with the row height taken from the gallery's
    // ItemHeight.
    list->clear();
    for (const GalleryItem &item : gallery->Items()) {
        auto *row = new QListWidgetItem(item.caption, list);
        row->setSizeHint(QSize(0, gallery->ItemHeight()));
        // Label rows are bold and carry no flags, so they cannot be selected or activated, and
        // choosableEntries skips them.
        if (item.isLabel) {
            QFont bold = list->font();
            bold.setBold(true);
            row->setFont(bold);
            row->setFlags(Qt::NoItemFlags);
        }
    }
    // The list takes the gallery's Height. A height of 0 hides it, and hasListsToShow and
    // choosableEntries then leave it out too.
    list->setFixedHeight(gallery->Height());
    list->setVerticalScrollBarPolicy(gallery->ShowScrollBar() ? Qt::ScrollBarAlwaysOn
                                                               : Qt::ScrollBarAlwaysOff);
    list->setVisible(gallery->Height() > 0);
}

// The search box: an edit line with a hint whose drop-down shows the galleries of its bar.
class ComboBoxWidget : public QLineEdit {
public:
    // Copies the hint, text and width from the control once; later changes arrive through sync.
    ComboBoxWidget(CommandBars *host, CommandBarControl *control, QWidget *parent)
        : QLineEdit(parent)
        , m_host(host)
        , m_control(control)
    {
        setPlaceholderText(control->EditHint());
        setText(control->Text());
        if (control->Width() > 0)
            setFixedWidth(control->Width());
        // textEdited fires for typing only, not for setText, so sync writing the model's text back
        // never raises notification 5.
        connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
            if (!m_control)
                return;
            m_control->setText(text);
            m_host->raiseNotify(m_control, 5);
        });
    }

    void sync()
    {
        if (!m_control)
            return;
        // The text is reset only when it differs, so an unchanged text keeps the cursor where the
        // user left it.
        if (text() != m_control->Text())
            setText(m_control->Text());
        setPlaceholderText(m_control->EditHint());
        setEnabled(m_control->Enabled());
        // The drop-down follows the model. An open control rebuilds and shows the drop-down on
        // every sync, and a closed one hides it.
        const bool open = m_control->IsDroppedDown();
        if (open)
            showDropDown();
        else if (m_popup && m_popup->isVisible())
            m_popup->hide();
    }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        // Coming back from the drop-down is not a new focus.
        if (event->reason() == Qt::PopupFocusReason || !m_control
            || m_host->FocusedControl() == m_control)
            return;
        // The host's focused control makes 3 fire once per focus, and lets focusLost pair it with
        // exactly one 4.
        m_host->setFocusedControl(m_control);
        m_host->raiseNotify(m_control, 3);
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        QLineEdit::focusOutEvent(event);
        // Going into the drop-down is not leaving the box.
        if (event->reason() == Qt::PopupFocusReason || (m_popup && m_popup->isVisible()))
            return;
        focusLost();
    }

    void focusLost()
    {
        // Nothing is raised unless this box holds the host's focus, so a loss without a prior gain
        // raises nothing.
        if (!m_control || m_host->FocusedControl() != m_control)
            return;
        m_host->setFocusedControl(nullptr);
        m_host->raiseNotify(m_control, 4);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (!m_control) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        // The KeyDown handler may delete the control; the local guard lets the method stop
        // afterwards.
        QPointer<CommandBarControl> control = m_control;
        // What Enter runs from the box is what the lists show highlighted: none here.
        if (isEnter(event))
            for (const auto &[list, gallery] : m_lists)
                if (list && gallery)
                    gallery->setSelectedItem(-1);
        // Every key is reported to the form before the box acts on it.
        m_host->raiseKeyDown(vbKeyCode(event->key()), vbShiftState(event->modifiers()), control);
        if (!control)
            return;
        // F4 toggles the drop-down and is not typed.
        if (event->key() == Qt::Key_F4) {
            control->setDroppedDown(!control->IsDroppedDown());
            return;
        }
        // Down opens the drop-down only when some gallery would show, and highlights its first
        // choosable entry.
        if (event->key() == Qt::Key_Down && !control->IsDroppedDown() && hasListsToShow()) {
            control->setDroppedDown(true);
            moveHighlight(1);
            return;
        }
        // Escape closes an open drop-down and raises 10. On a closed drop-down, Escape goes to the
        // line edit.
        if (event->key() == Qt::Key_Escape && control->IsDroppedDown()) {
            control->setDroppedDown(false);
            m_host->raiseNotify(control, 10);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    void showDropDown()
    {
        // A box without a drop-down bar shows nothing.
        const CommandBar *bar = m_control->DropDownBar();
        if (!bar)
            return;
        if (!m_popup) {
            // Made once, as a Qt::Popup frame, which Qt closes on a click outside it. The box
            // filters the frame's events for keys and for hiding.
            m_popup = new QFrame(this, Qt::Popup);
            m_popup->setFrameShape(QFrame::Box);
            auto *layout = new QVBoxLayout(m_popup);
            layout->setContentsMargins(1, 1, 1, 1);
            layout->setSpacing(0);
            m_popup->installEventFilter(this);
        }
        // One list per gallery, rebuilt from the model each time the drop-down opens or changes.
        auto *layout = static_cast<QVBoxLayout *>(m_popup->layout());
        // Deleting the old lists drops their connections, and m_lists is rebuilt in the same order
        // as the galleries.
        while (QLayoutItem *item = layout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // The drop-down is as wide as the box or the widest gallery, whichever is larger.
        int width = this->width();
        m_lists.clear();
        for (CommandBarControl *gallery : bar->Controls()) {
            // Only galleries become lists; other controls of the drop-down bar are not shown.
            if (gallery->Type() != ControlType::Gallery)
                continue;
            auto *list = new QListWidget(m_popup);
            m_lists.emplace_back(list, gallery);
            // The drop-down keeps the keyboard (see dropDownKey); the lists never take it.
            list->setFocusPolicy(Qt::NoFocus);
            list->setFrameShape(QFrame::NoFrame);
            // Each list owns its style, so the style is deleted with the list.
            auto *style = new SingleClickListStyle;
            style->setParent(list);
            list->setStyle(style);
            fillList(list, gallery);
            width = std::max(width, gallery->Width());
            QPointer<CommandBarControl> picked = gallery;
            // Label rows are ignored. For any other row, the clicked row becomes the gallery's
            // selection before pick raises 4114.
            QObject::connect(list, &QListWidget::itemActivated, list, [this, picked, list](QListWidgetItem *item) {
                if (!picked || !m_control || !(item->flags() & Qt::ItemIsEnabled))
                    return;
                picked->setSelectedItem(list->row(item));
                pick(picked);
            });
            // Any change of the current row, including the clearing that moveHighlight does,
            // raises 1 on the box, not on the gallery.
            QObject::connect(list, &QListWidget::currentRowChanged, list, [this] {
                if (m_control)
                    m_host->raiseNotify(m_control, 1);
            });
            layout->addWidget(list);
        }
        m_popup->setFixedWidth(width);
        m_popup->adjustSize();
        // Placed right under the box, in screen coordinates.
        m_popup->move(mapToGlobal(QPoint(0, height())));
        m_popup->show();
    }

    void pick(CommandBarControl *gallery)
    {
        const CommandBar *bar = m_control->DropDownBar();
        // The first gallery is the box's own list: choosing from it executes the box.
        const bool ownList = bar && bar->Controls().Item(0) == gallery;
        // 4114 goes to the gallery itself. When the first gallery executes the box, the box's
        // SelectedItem counts from 1, so picking row 2 sets it to 3.
        m_host->raiseNotify(gallery, 4114);
        if (ownList && m_control) {
            m_control->setSelectedItem(gallery->SelectedItem() + 1);
            m_host->raiseExecute(m_control);
        }
    }

    static bool isEnter(const QKeyEvent *event)
    {
        return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    }

    bool hasListsToShow() const
    {
        // True when some gallery has a non-zero height, the same rule fillList uses to show a
        // list.
        const CommandBar *bar = m_control ? m_control->DropDownBar() : nullptr;
        if (!bar)
            return false;
        for (const CommandBarControl *gallery : bar->Controls())
            if (gallery->Type() == ControlType::Gallery && gallery->Height() > 0)
                return true;
        return false;
    }

    // The entries that can be chosen, across the lists in order, and which one is highlighted.
    struct Entry {
        QListWidget *list;
        int row;
    };
    std::vector<Entry> choosableEntries(int *highlighted) const
    {
        std::vector<Entry> entries;
        *highlighted = -1;
        // Hidden lists and disabled rows are skipped, and highlighted is an index into the result,
        // or -1. Lists A [label, x, y] and B [z] give entries A1, A2, B0, and a selected y gives
        // 1.
        for (const auto &[list, gallery] : m_lists) {
            if (!list || !list->isVisible())
                continue;
            for (int row = 0; row < list->count(); ++row) {
                const QListWidgetItem *item = list->item(row);
                if (!(item->flags() & Qt::ItemIsEnabled))
                    continue;
                if (item->isSelected())
                    *highlighted = int(entries.size());
                entries.push_back({list, row});
            }
        }
        return entries;
    }

    // Down and Up walk the entries of all lists; Up from the first goes back to the text.
    void moveHighlight(int step)
    {
        int current = -1;
        const std::vector<Entry> entries = choosableEntries(&current);
        // With no highlight, Down starts at 0 and Up does nothing. Otherwise the step is clamped
        // at the last entry, and Up from entry 0 gives -1, which only clears. With three entries
        // and entry 2 highlighted, Down stays on 2.
        const int next = current < 0 ? (step > 0 ? 0 : -1)
                                     : std::min(current + step, int(entries.size()) - 1);
        // All lists are cleared first, so at most one row across the lists is highlighted.
        for (const auto &[list, gallery] : m_lists) {
            if (list) {
                list->clearSelection();
                list->setCurrentRow(-1);
            }
        }
        // Also covers an empty drop-down, where next is 0 and the size is 0.
        if (next < 0 || next >= int(entries.size()))
            return;
        QListWidgetItem *item = entries[size_t(next)].list->item(entries[size_t(next)].row);
        entries[size_t(next)].list->setCurrentItem(item);
        item->setSelected(true);
        entries[size_t(next)].list->scrollToItem(item);
    }

    // Enter on a highlighted entry chooses it, as a click does.
    bool pickHighlighted()
    {
        int current = -1;
        const std::vector<Entry> entries = choosableEntries(&current);
        // Without a highlighted entry, Enter falls through to the box.
        if (current < 0)
            return false;
        // The entry's list is mapped back to its gallery through m_lists.
        for (const auto &[list, gallery] : m_lists) {
            if (list == entries[size_t(current)].list && gallery) {
                gallery->setSelectedItem(entries[size_t(current)].row);
                pick(gallery);
                return true;
            }
        }
        return false;
    }

    // While open, the drop-down holds the keyboard as any pop-up does: it moves and chooses
    // among its entries and hands every other key to the box, so that typing goes on.
    void dropDownKey(QKeyEvent *event)
    {
        // Enter picks only when something is highlighted. Otherwise Enter, like any other key,
        // goes through keyPressEvent, which reports it and may close the drop-down.
        if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
            moveHighlight(event->key() == Qt::Key_Down ? 1 : -1);
            return;
        }
        if (isEnter(event) && pickHighlighted())
            return;
        keyPressEvent(event);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Key presses to the drop-down never reach its lists.
        if (watched == m_popup && event->type() == QEvent::KeyPress) {
            dropDownKey(static_cast<QKeyEvent *>(event));
            return true;
        }
        // However the drop-down closes, the model is set closed, which raises the close
        // notification when it was open.
        if (watched == m_popup && event->type() == QEvent::Hide && m_control) {
            if (m_control->IsDroppedDown())
                m_control->setDroppedDown(false);
            // A click elsewhere that closed the drop-down took the focus away from the box.
            QTimer::singleShot(0, this, [this] {
                // Checked a turn later, once the focus has settled after the hide.
                if (!hasFocus())
                    focusLost();
            });
        }
        return QLineEdit::eventFilter(watched, event);
    }

    CommandBars *m_host;
    QPointer<CommandBarControl> m_control;
    QPointer<QFrame> m_popup;
    // The lists the drop-down shows now, each with the gallery it shows.
    std::vector<std::pair<QPointer<QListWidget>, QPointer<CommandBarControl>>> m_lists;
};

// A status-bar pane that reports clicks by its id.
class PaneLabel : public QLabel {
public:
    PaneLabel(CommandBars *host, int id, QWidget *parent)
        : QLabel(parent)
        , m_host(host)
        , m_id(id)
    {
        // The id property lets showMessage find this label.
        setProperty(kPaneIdProperty, id);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        QLabel::mousePressEvent(event);
        // A press of any mouse button reports the pane's id. An icon label and its text label
        // share the id.
        m_host->raisePaneClick(m_id);
    }

private:
    CommandBars *m_host;
    int m_id;
};

// The top area: offers the bar menu on a right click.
class TopArea : public QWidget {
public:
    TopArea(CommandBars *host, QWidget *parent)
        : QWidget(parent)
        , m_host(host)
    {
        // Paints its own background, so the form's content does not show through the bars.
        setAutoFillBackground(true);
    }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        // A right click anywhere on the top area offers the menu for bar 0. A TopArea exists only
        // while the host has bars.
        m_host->raiseBarMenu(m_host->Bar(0), event->globalPos());
    }

private:
    CommandBars *m_host;
};

} // namespace

CommandBarsView::CommandBarsView(CommandBars *host)
    : m_host(host)
{
}

CommandBarsView::~CommandBarsView()
{
    // The top area and status bar are children of the form, not of the view, so they are deleted
    // here.
    delete m_top;
    delete m_status;
}

void CommandBarsView::fillMenu(CommandBars *host, QMenu *menu, CommandBar *bar)
{
    // Called on every aboutToShow, so the menu reflects the model at the moment it opens.
    menu->clear();
    // A bar may ask for larger icons than a menu's usual ones (the application menu does).
    const int iconSize = bar->IconSize();
    // The style is made once per menu and flagged by a property. Its icon size is that of the bar
    // the menu was first filled from.
    if (!menu->property("menuStyle").toBool()) {
        auto *style = new MenuStyle(iconSize);
        style->setParent(menu);
        menu->setStyle(style);
        menu->setProperty("menuStyle", true);
    }
    // The first visible control clears first, so a menu never starts with a separator, and hidden
    // controls leave no separator behind.
    bool first = true;
    for (CommandBarControl *control : bar->Controls()) {
        if (!control->Visible())
            continue;
        if (control->BeginGroup() && !first)
            menu->addSeparator();
        first = false;
        const QIcon icon = iconFor(host, control, iconSize);
        QPointer<CommandBarControl> guarded = control;
        // Popups become submenus that are filled when they open, in the same lazy way as this
        // menu.
        if (isPopupType(control->Type())) {
            QMenu *sub = menu->addMenu(icon, control->Caption());
            sub->setEnabled(control->Enabled());
            QObject::connect(sub, &QMenu::aboutToShow, sub, [host, sub, guarded] {
                if (guarded)
                    fillMenu(host, sub, guarded->PopupBar());
            });
            continue;
        }
        if (control->Type() == ControlType::ColorSelector) {
            menu->addAction(colorSelectorAction(host, menu, control));
            continue;
        }
        if (control->Type() == ControlType::Label) {
            // A label entry is a widget, so it cannot be triggered. The & marks are removed
            // because a QLabel would show them.
            auto *label = new QLabel(control->Caption().remove(QLatin1Char('&')), menu);
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
            label->setContentsMargins(8, 4, 8, 4);
            if (control->Width() > 0)
                label->setMinimumWidth(control->Width());
            auto *action = new QWidgetAction(menu);
            action->setDefaultWidget(label);
            menu->addAction(action);
            continue;
        }
        // The line break makes MenuStyle draw the caption over the description. Without a
        // description, the caption stays on one line.
        QString text = control->Caption();
        if (control->Style() == ButtonStyle::CaptionAndDescription
            && !control->DescriptionText().isEmpty())
            text += QLatin1Char('\n') + control->DescriptionText();
        QAction *action = menu->addAction(icon, text);
        action->setEnabled(control->Enabled());
        action->setToolTip(control->ToolTipText());
        action->setStatusTip(control->DescriptionText());
        // Checkable only when showsCheck says so, so a checked plain button also shows its check.
        action->setCheckable(showsCheck(control));
        action->setChecked(control->Checked());
        // The caption-and-description style draws every caption in bold, also where no
        // description follows it.
        if (control->DefaultItem()
            || (control->Style() == ButtonStyle::CaptionAndDescription
                && control->DescriptionText().isEmpty())) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
        }
        // The action's slot lives as long as the menu, and the guard skips a control deleted
        // meanwhile.
        QObject::connect(action, &QAction::triggered, menu, [host, guarded] {
            if (guarded)
                host->raiseExecute(guarded);
        });
    }
}

void CommandBarsView::applyToButton(QToolButton *button, CommandBarControl *control,
                                    ButtonPlace place)
{
    // Large buttons get 32-pixel icons and their caption on two lines; every other place uses 16
    // pixels.
    const bool large = place == ButtonPlace::Large;
    button->setText(large ? largeCaption(control->Caption()) : control->Caption());
    button->setIcon(iconFor(m_host, control, large ? 32 : 16));
    button->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
    switch (control->Style()) {
    case ButtonStyle::Caption: button->setToolButtonStyle(Qt::ToolButtonTextOnly); break;
    case ButtonStyle::Icon: button->setToolButtonStyle(Qt::ToolButtonIconOnly); break;
    case ButtonStyle::IconAndCaption:
    case ButtonStyle::CaptionAndDescription:
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        break;
    case ButtonStyle::IconAbove: button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon); break;
    // Automatic puts the caption under the icon for large buttons, shows the icon only on
    // toolbars, and puts the caption beside the icon elsewhere.
    case ButtonStyle::Automatic:
        if (large)
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        else if (place == ButtonPlace::ToolBar)
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        else
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        break;
    }
    // Quick-access buttons show only their icon, whatever style the control asks for.
    if (place == ButtonPlace::QuickAccess)
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setEnabled(control->Enabled());
    button->setCheckable(showsCheck(control));
    button->setChecked(control->Checked());
    button->setToolTip(toolTipFor(control));
    button->setStatusTip(control->DescriptionText());
    QFont font = button->font();
    // Bold is set or cleared each time, so an update also takes DefaultItem back.
    font.setBold(control->DefaultItem());
    button->setFont(font);
    // Width sets only a minimum, while Height fixes the button's height. A value of 0 leaves the
    // button's own size.
    if (control->Width() > 0)
        button->setMinimumWidth(control->Width());
    if (control->Height() > 0)
        button->setFixedHeight(control->Height());
}

QWidget *CommandBarsView::makeControlWidget(CommandBarControl *control, ButtonPlace place,
                                            QWidget *parent)
{
    // The widget's slots capture the guard and this copy of the host, so a slot firing after the
    // control is deleted does nothing.
    QPointer<CommandBarControl> guarded = control;
    CommandBars *host = m_host;
    QWidget *widget = nullptr;
    switch (control->Type()) {
    case ControlType::ComboBox:
        widget = new ComboBoxWidget(m_host, control, parent);
        break;
    case ControlType::Edit: {
        // An edit reports typed text to the model only, and executes on Return.
        auto *edit = new QLineEdit(control->Text(), parent);
        // A crowded bar narrows the box, down to half its width, before it moves it behind the
        // overflow button, where a box to type in is of no use.
        if (control->Width() > 0) {
            edit->setMinimumWidth(control->Width() / 2);
            edit->setMaximumWidth(control->Width());
        }
        QObject::connect(edit, &QLineEdit::textEdited, edit, [guarded](const QString &text) {
            if (guarded)
                guarded->setText(text);
        });
        QObject::connect(edit, &QLineEdit::returnPressed, edit, [host, guarded] {
            if (guarded)
                host->raiseExecute(guarded);
        });
        widget = edit;
        break;
    }
    case ControlType::Label: {
        auto *label = new QLabel(control->Caption(), parent);
        if (control->Width() > 0)
            label->setFixedWidth(control->Width());
        widget = label;
        break;
    }
    // A gallery on a bar takes the clicked row as its selection and raises 4114; it does not
    // execute.
    case ControlType::Gallery: {
        auto *list = new QListWidget(parent);
        fillList(list, control);
        QObject::connect(list, &QListWidget::itemClicked, list, [host, guarded, list](QListWidgetItem *item) {
            if (!guarded)
                return;
            guarded->setSelectedItem(list->row(item));
            host->raiseNotify(guarded, 4114);
        });
        widget = list;
        break;
    }
    default: {
        auto *button = new QToolButton(parent);
        button->setAutoRaise(true);
        // The place is stored on the button, so updateControl can reapply the same place.
        button->setProperty(kButtonPlaceProperty, static_cast<int>(place));
        applyToButton(button, control, place);
        if (isPopupType(control->Type())) {
            // The menu belongs to the button and is refilled from the popup bar each time it
            // opens.
            auto *menu = new QMenu(button);
            QObject::connect(menu, &QMenu::aboutToShow, menu, [host, menu, guarded] {
                if (guarded)
                    fillMenu(host, menu, guarded->PopupBar());
            });
            button->setMenu(menu);
            // A split button gets a separate arrow for the menu; the other popups open the menu on
            // any press.
            button->setPopupMode(control->Type() == ControlType::SplitButtonPopup
                                     ? QToolButton::MenuButtonPopup
                                     : QToolButton::InstantPopup);
        }
        // Plain popups only open their menu; split buttons and the rest execute when pressed.
        if (!isPopupType(control->Type()) || control->Type() == ControlType::SplitButtonPopup) {
            QObject::connect(button, &QToolButton::clicked, button, [host, guarded, button] {
                if (!guarded)
                    return;
                // The form decides the check state; the click itself changes nothing.
                button->setChecked(guarded->Checked());
                host->raiseExecute(guarded);
            });
        }
        widget = button;
        break;
    }
    }
    // Visibility follows the model, and the widget is recorded under its control for updateControl
    // and widgetFor.
    widget->setVisible(control->Visible());
    m_widgets[control] = widget;
    return widget;
}

QWidget *CommandBarsView::buildRibbon(QWidget *parent)
{
    RibbonBar *ribbon = m_host->Ribbon();
    auto *area = new QWidget(parent);
    area->setAutoFillBackground(true);
    QPalette look = area->palette();
    // Theme colour 1 is used for the caption row and tabs, and colour 2 for the group panel.
    look.setColor(QPalette::Window, toQColor(CommandBars::GetSpecialColor(1)));
    area->setPalette(look);
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Caption row: application button, quick-access bar, title, the bar's own controls.
    auto *captionRow = new QHBoxLayout;
    captionRow->setContentsMargins(4, 2, 4, 2);
    if (CommandBarControl *system = ribbon->SystemButton()) {
        auto *button = new QToolButton(area);
        button->setText(system->Caption());
        button->setIcon(m_host->icons().icon(system->IconId()));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        QPointer<CommandBarControl> guarded = system;
        CommandBars *host = m_host;
        // Decided when pressed: the application menu when it has entries, else a command.
        QObject::connect(button, &QToolButton::clicked, button, [this, host, guarded, button] {
            if (!guarded)
                return;
            if (guarded->PopupBar()->Controls().Count() == 0) {
                host->raiseExecute(guarded);
                return;
            }
            showMenu(guarded->PopupBar(), button->mapToGlobal(QPoint(0, button->height())));
        });
        // The system button is recorded like any other control, so widgetFor finds it.
        m_widgets[system] = button;
        captionRow->addWidget(button);
    }
    // Every quick-access control is made, hidden ones included; makeControlWidget hides those that
    // are not visible.
    for (CommandBarControl *control : ribbon->QuickAccessControls())
        captionRow->addWidget(makeControlWidget(control, ButtonPlace::QuickAccess, area));
    captionRow->addStretch(1);
    if (ribbon->FrameTheme()) {
        // The frame draws the window's caption, which the form changes as it goes (the company
        // it opens), not the name the ribbon was made with.
        m_caption = new QLabel(m_host->form()->windowTitle(), area);
        m_caption->setObjectName(QStringLiteral("caption"));
        captionRow->addWidget(m_caption);
        captionRow->addStretch(1);
    }
    // Of the ribbon's own controls, only the visible ones are made.
    for (CommandBarControl *control : ribbon->Controls())
        if (control->Visible())
            captionRow->addWidget(makeControlWidget(control, ButtonPlace::Small, area));
    column->addLayout(captionRow);

    // A ribbon without tabs is a caption row only (a main bar of menus and quick commands).
    if (ribbon->TabCount() == 0)
        return area;

    // Tab row.
    auto *tabs = new QTabBar(area);
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    std::vector<RibbonTab *> shown;
    int current = -1;
    // Hidden tabs get no tab, and shown maps tab-bar positions to tabs.
    for (int i = 0; i < ribbon->TabCount(); ++i) {
        RibbonTab *tab = ribbon->Tab(i);
        if (!tab->Visible())
            continue;
        if (tab->Selected())
            current = static_cast<int>(shown.size());
        shown.push_back(tab);
        tabs->addTab(tab->Caption());
    }
    // When no visible tab is selected, the first visible one becomes the selected tab in the
    // model.
    if (current < 0 && !shown.empty()) {
        current = 0;
        ribbon->setSelectedTab(shown.front());
    }
    if (current >= 0)
        tabs->setCurrentIndex(current);
    // Connected after the tabs are added and the current one is set, so building the tab bar does
    // not change the model. A click on a tab selects it in the model.
    QObject::connect(tabs, &QTabBar::currentChanged, tabs, [ribbon, shown](int index) {
        if (index >= 0 && index < static_cast<int>(shown.size()))
            ribbon->setSelectedTab(shown[static_cast<size_t>(index)]);
    });
    auto *tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(4, 0, 4, 0);
    tabRow->addWidget(tabs);
    tabRow->addStretch(1);
    column->addLayout(tabRow);

    // Groups of the selected tab.
    auto *panel = new QFrame(area);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    QPalette panelLook = panel->palette();
    panelLook.setColor(QPalette::Window, toQColor(CommandBars::GetSpecialColor(2)));
    panel->setPalette(panelLook);
    auto *groupsRow = new QHBoxLayout(panel);
    groupsRow->setContentsMargins(2, 2, 2, 2);
    groupsRow->setSpacing(2);
    // The group panel has a fixed height of 96 pixels, whatever its groups hold.
    panel->setFixedHeight(96);
    // Only the groups of the selected tab are built.
    if (RibbonTab *tab = ribbon->SelectedTab()) {
        for (int g = 0; g < tab->GroupCount(); ++g) {
            RibbonGroup *group = tab->Group(g);
            if (!group->Visible())
                continue;
            auto *box = new QFrame(panel);
            box->setFrameShape(QFrame::StyledPanel);
            auto *boxColumn = new QVBoxLayout(box);
            boxColumn->setContentsMargins(2, 2, 2, 0);
            boxColumn->setSpacing(0);
            auto *controlsRow = new QHBoxLayout;
            controlsRow->setSpacing(1);
            if (group->ControlsCentering())
                controlsRow->addStretch(1);
            QVBoxLayout *smallColumn = nullptr;
            int inColumn = 0;
            for (CommandBarControl *control : group->Controls()) {
                if (!control->Visible())
                    continue;
                // A separator line comes before a BeginGroup control unless the row is empty, and
                // it starts a new column of small controls.
                if (control->BeginGroup() && controlsRow->count() > 0) {
                    auto *line = new QFrame(box);
                    line->setFrameShape(QFrame::VLine);
                    line->setFrameShadow(QFrame::Sunken);
                    controlsRow->addWidget(line);
                    smallColumn = nullptr;
                }
                const bool large = isLarge(control);
                QWidget *widget = makeControlWidget(
                    control, large ? ButtonPlace::Large : ButtonPlace::Small, box);
                if (large) {
                    controlsRow->addWidget(widget);
                    smallColumn = nullptr;
                    continue;
                }
                // Small controls stack in columns of three, while a large control takes its own
                // column and ends the current one. Small, small, small, small, large, small gives
                // columns of 3 and 1, then the large control, then a column of 1.
                if (!smallColumn || inColumn == 3) {
                    smallColumn = new QVBoxLayout;
                    smallColumn->setSpacing(0);
                    controlsRow->addLayout(smallColumn);
                    inColumn = 0;
                }
                smallColumn->addWidget(widget);
                ++inColumn;
            }
            // The stretch keeps a short last column aligned at the top.
            if (smallColumn)
                smallColumn->addStretch(1);
            // Stretches on both sides centre the controls in the group.
            if (group->ControlsCentering())
                controlsRow->addStretch(1);
            boxColumn->addLayout(controlsRow, 1);
            auto *caption = new QLabel(group->Caption(), box);
            caption->setAlignment(Qt::AlignCenter);
            QPalette captionLook = caption->palette();
            captionLook.setColor(QPalette::WindowText, QColor(0x40, 0x50, 0x70));
            caption->setPalette(captionLook);
            boxColumn->addWidget(caption);
            groupsRow->addWidget(box);
        }
    }
    groupsRow->addStretch(1);
    column->addWidget(panel);
    return area;
}

void CommandBarsView::buildMenuAndToolBars(QWidget *area, QVBoxLayout *column)
{
    for (int b = 0; b < m_host->BarCount(); ++b) {
        CommandBar *bar = m_host->Bar(b);
        // The ribbon is built by buildRibbon, and hidden bars are not drawn at all.
        if (!bar->Visible() || bar->Type() == BarType::Ribbon)
            continue;
        if (bar->Type() == BarType::MenuBar) {
            auto *menuBar = new QMenuBar(area);
            // The menu bar is drawn inside the form rather than as the platform's global menu bar.
            menuBar->setNativeMenuBar(false);
            for (CommandBarControl *control : bar->Controls()) {
                if (!control->Visible())
                    continue;
                if (isPopupType(control->Type())) {
                    // Each popup becomes a top-level menu that is filled when it opens; the Icon
                    // style adds the control's icon.
                    QMenu *menu = menuBar->addMenu(control->Caption());
                    if (control->Style() == ButtonStyle::Icon)
                        menu->setIcon(m_host->icons().icon(control->IconId()));
                    QPointer<CommandBarControl> guarded = control;
                    CommandBars *host = m_host;
                    QObject::connect(menu, &QMenu::aboutToShow, menu, [host, menu, guarded] {
                        if (guarded)
                            fillMenu(host, menu, guarded->PopupBar());
                    });
                } else {
                    // Controls that are not popups go to the menu bar's top-left corner widget.
                    menuBar->setCornerWidget(
                        makeControlWidget(control, ButtonPlace::Small, menuBar), Qt::TopLeftCorner);
                }
            }
            column->addWidget(menuBar);
            continue;
        }
        auto *toolBar = new QToolBar(bar->Title(), area);
        toolBar->setIconSize(QSize(bar->IconSize(), bar->IconSize()));
        for (CommandBarControl *control : bar->Controls()) {
            // Toolbars add a separator for every BeginGroup control, the first one included. Every
            // control is made, hidden ones too, and the action returned by addWidget carries the
            // visibility.
            if (control->BeginGroup())
                toolBar->addSeparator();
            QWidget *widget = makeControlWidget(control, ButtonPlace::ToolBar, toolBar);
            toolBar->addWidget(widget)->setVisible(control->Visible());
        }
        column->addWidget(toolBar);
    }
}

QWidget *CommandBarsView::buildStatusBar()
{
    // Built as a child of the form; placeOnForm puts it along the bottom edge.
    auto *bar = new QFrame(m_host->form());
    bar->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 1, 4, 1);
    StatusBar &model = m_host->statusBar();
    for (int i = 0; i < model.PaneCount(); ++i) {
        StatusBarPane *pane = model.Pane(i);
        auto *label = new PaneLabel(m_host, pane->Id(), bar);
        // The text is the pane's own text, else the lock indicator text, else, for the first pane
        // only, the idle text.
        QString text = pane->Text();
        if (text.isEmpty())
            text = indicatorText(pane->Id());
        if (i == 0 && text.isEmpty())
            text = model.IdleText();
        // A pane with an icon and its own text gets two labels, icon then text. A pane with an
        // icon and no text of its own shows only the icon.
        if (pane->IconId() > 0) {
            label->setPixmap(m_host->icons().pixmap(pane->IconId(), 16));
            if (!pane->Text().isEmpty()) {
                // An icon and a text: an icon label beside the text label.
                auto *icon = new PaneLabel(m_host, pane->Id(), bar);
                icon->setPixmap(label->pixmap());
                icon->setVisible(pane->Visible());
                row->addWidget(icon);
                label->setPixmap(QPixmap());
                label->setText(text);
            }
        } else {
            label->setText(text);
        }
        label->setToolTip(pane->ToolTip());
        // NoBorders drops the panel frame; the sunken shadow is set either way.
        if (!pane->NoBorders())
            label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        if (pane->Width() > 0)
            label->setMinimumWidth(pane->Width());
        label->setVisible(pane->Visible());
        // Stretching panes share the leftover width, and the others keep their own size.
        row->addWidget(label, pane->Stretch() ? 1 : 0);
    }
    // Without panes, one empty stretching label with id 0 is made. showMessage looks for id 0 in
    // that case, so messages still show.
    if (model.PaneCount() == 0)
        row->addWidget(new PaneLabel(m_host, 0, bar), 1);
    return bar;
}

void CommandBarsView::rebuild()
{
    // The map is cleared before the old widgets go, so updateControl never reaches them.
    m_widgets.clear();
    // Old widgets may be running the slot that caused this rebuild; let them finish first.
    if (m_top) {
        m_top->hide();
        m_top->deleteLater();
    }
    m_top = nullptr;
    // With no bars there is no top area, and clientRect then starts at the form's top.
    if (m_host->BarCount() > 0) {
        // The ribbon (or a main bar) first, then the menu bar and the toolbars under it.
        auto *area = new TopArea(m_host, m_host->form());
        auto *column = new QVBoxLayout(area);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        if (m_host->Ribbon())
            column->addWidget(buildRibbon(area));
        buildMenuAndToolBars(area, column);
        m_top = area;
    }
    // Shown explicitly, because it is added to a form that may already be visible.
    if (m_top)
        m_top->show();
    // The status bar is rebuilt on every rebuild; rebuildStatusBar then places both parts and
    // emits Resize.
    rebuildStatusBar();
}

void CommandBarsView::rebuildStatusBar()
{
    // Deleted later, like the top area, for the same reason.
    if (m_status) {
        m_status->hide();
        m_status->deleteLater();
    }
    m_status = nullptr;
    if (m_host->statusBar().Visible()) {
        m_status = buildStatusBar();
        m_status->show();
    }
    // Placing before raising Resize lets the form's handler call ClientRect with the new sizes.
    placeOnForm();
    m_host->raiseResize();
}

void CommandBarsView::updateCaption()
{
    // Only a ribbon with a frame theme has a caption label.
    if (m_caption)
        m_caption->setText(m_host->form()->windowTitle());
}

void CommandBarsView::updateControl(CommandBarControl *control)
{
    const auto it = m_widgets.find(control);
    // Controls that are not drawn, or whose widget is gone, are ignored.
    if (it == m_widgets.end() || !it->second)
        return;
    QWidget *widget = it->second;
    // ComboBoxWidget is a QLineEdit without a meta-object of its own, so it is tested with
    // dynamic_cast before the line-edit branch, which would otherwise take it.
    if (auto *combo = dynamic_cast<ComboBoxWidget *>(widget)) {
        combo->sync();
    } else if (auto *button = qobject_cast<QToolButton *>(widget)) {
        // The button is restyled for the place it was made for.
        applyToButton(button, control,
                      static_cast<ButtonPlace>(button->property(kButtonPlaceProperty).toInt()));
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        if (edit->text() != control->Text())
            edit->setText(control->Text());
        edit->setEnabled(control->Enabled());
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        label->setText(control->Caption());
    } else if (auto *list = qobject_cast<QListWidget *>(widget)) {
        fillList(list, control);
    }
    // A gallery inside a drop-down: the box that shows it redraws its lists.
    if (control->Type() == ControlType::Gallery)
        for (auto &[other, shown] : m_widgets)
            if (auto *combo = dynamic_cast<ComboBoxWidget *>(shown.data()))
                combo->sync();
}

void CommandBarsView::forgetControl(CommandBarControl *control)
{
    // Drops the entry, so the map holds no pointer to a deleted control.
    m_widgets.erase(control);
}

void CommandBarsView::placeOnForm()
{
    QWidget *form = m_host->form();
    if (m_top) {
        // The top area spans the form's width at its preferred height from the top edge. Both
        // parts are raised above the form's own content.
        m_top->setGeometry(0, 0, form->width(), m_top->sizeHint().height());
        m_top->raise();
    }
    if (m_status) {
        const int height = m_status->sizeHint().height();
        m_status->setGeometry(0, form->height() - height, form->width(), height);
        m_status->raise();
    }
}

QRect CommandBarsView::clientRect() const
{
    const QWidget *form = m_host->form();
    // Only parts visible within the form count. An 800 by 600 form with a 120-pixel top area and a
    // 22-pixel status bar leaves QRect(0, 120, 800, 458), and a form that is too small gets height
    // 0.
    const int top = m_top && m_top->isVisibleTo(form) ? m_top->height() : 0;
    const int bottom = m_status && m_status->isVisibleTo(form) ? m_status->height() : 0;
    return QRect(0, top, form->width(), std::max(0, form->height() - top - bottom));
}

void CommandBarsView::showMessage(const QString &text)
{
    if (!m_status)
        return;
    const StatusBar &model = m_host->statusBar();
    // The message goes to the label of the first pane, or to the empty id-0 label when there are
    // no panes. Without a drawn status bar, nothing is shown.
    const int firstId = model.PaneCount() > 0 ? model.Pane(0)->Id() : 0;
    for (auto *label : m_status->findChildren<QLabel *>())
        if (label->property(kPaneIdProperty).toInt() == firstId) {
            label->setText(text);
            return;
        }
}

void CommandBarsView::showMenu(CommandBar *bar, const QPoint &globalPos)
{
    // Each call makes a new menu, which deletes itself when closed.
    auto *menu = new QMenu(m_host->form());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    fillMenu(m_host, menu, bar);
    menu->popup(globalPos);
}

void CommandBarsView::offerBarMenu(CommandBar *bar, const QPoint &globalPos)
{
    // A fresh bar replaces the previous one each time. It holds one check box per toolbar: id 0,
    // checked when the toolbar is visible, and the toolbar's index in its tag.
    m_barMenu = std::make_unique<CommandBar>(m_host, BarType::Popup, QString());
    for (int b = 0; b < m_host->BarCount(); ++b) {
        CommandBar *toolBar = m_host->Bar(b);
        if (toolBar->Type() != BarType::ToolBar)
            continue;
        CommandBarControl *entry =
            m_barMenu->Controls().Add(ControlType::CheckBox, 0, toolBar->Title());
        entry->setChecked(toolBar->Visible());
        entry->setTag(QString::number(b));
    }
    // The form may change or empty the entries before they show, and an emptied menu is not shown.
    emit m_host->ToolBarContextMenu(bar, m_barMenu.get());
    if (m_barMenu->Controls().Count() > 0)
        showMenu(m_barMenu.get(), globalPos);
}

bool CommandBarsView::handleOwnMenu(CommandBarControl *control)
{
    // Every control of the temporary bar's list is handled here and never reaches the form's
    // Execute.
    if (!m_barMenu || control->Parent() != &m_barMenu->Controls())
        return false;
    // The tag gives the toolbar's index, and that toolbar's visibility is toggled. An index with
    // no bar does nothing.
    if (CommandBar *toolBar = m_host->Bar(control->Tag().toInt()))
        toolBar->setVisible(!toolBar->Visible());
    return true;
}

QWidget *CommandBarsView::widgetFor(const CommandBarControl *control) const
{
    const auto it = m_widgets.find(control);
    // Null when the control was not drawn or its widget has been deleted.
    return it == m_widgets.end() ? nullptr : it->second.data();
}

} // namespace ui
