/*
 * Implements a tab strip over a client area. A QTabBar draws the tabs and an optional close button
 * sits at its right, while each TabControlItem holds one tab's state, and m_items keeps the items
 * in the bar's tab order. Each item setter here calls itemChanged, which copies caption, tooltip,
 * icon and page colour onto the bar. The bar holds the selection; showSelectedPage lays the
 * selected page over ClientRect and hides the rest after inserts, removals, resizes and selection
 * changes. m_syncing mutes the bar's currentChanged while InsertItem adds a tab.
 */
#include "tabcontrol.h"

#include "imageset.h"

#include <QMouseEvent>
#include <QTabBar>
#include <QToolButton>

namespace ui {

void TabControlItem::setCaption(const QString &caption)
{
    m_caption = caption;
    // Refreshes the bar at once; itemChanged finds the item by scanning the owner's list and does
    // nothing if it is not listed.
    m_owner->itemChanged(this);
}

void TabControlItem::setToolTip(const QString &toolTip)
{
    m_toolTip = toolTip;
    m_owner->itemChanged(this);
}

void TabControlItem::setIconId(int iconId)
{
    m_iconId = iconId;
    m_owner->itemChanged(this);
}

void TabControlItem::setPage(QWidget *page)
{
    m_page = page;
    m_owner->itemChanged(this);
}

void TabControlItem::setBackColor(VbColor color)
{
    m_backColor = color;
    m_owner->itemChanged(this);
}

void TabControlItem::setPseudo(bool pseudo)
{
    m_pseudo = pseudo;
    m_owner->itemChanged(this);
}

int TabControlItem::Index() const
{
    // Found by scanning the owner's list, so it follows inserts and removals.
    return m_owner->indexOf(this);
}

bool TabControlItem::Selected() const
{
    return m_owner->Selected() == this;
}

// ---------------------------------------------------------------------------------------------

TabControl::TabControl(QWidget *parent)
    : QWidget(parent)
    , m_bar(new QTabBar(this))
    , m_close(new QToolButton(this))
{
    m_bar->setExpanding(false);
    m_bar->setDrawBase(true);
    // Lets eventFilter see presses on the bar before the bar selects a tab.
    m_bar->installEventFilter(this);
    m_close->setText(QStringLiteral("×"));
    m_close->setAutoRaise(true);
    m_close->setToolTip(tr("Cerrar"));
    // Hidden until setShowCloseButton(true); while hidden, resizeEvent gives it no width.
    m_close->hide();
    // Needed for the Window colour set by setPaintColors to fill the control's background.
    setAutoFillBackground(true);
    connect(m_close, &QToolButton::clicked, this, &TabControl::closeRequested);
    connect(m_bar, &QTabBar::currentChanged, this, [this](int index) {
        // True only inside InsertItem, so adding a tab neither lays out pages here nor emits
        // SelectedChanged; InsertItem lays them out itself.
        if (m_syncing)
            return;
        showSelectedPage();
        emit SelectedChanged(Item(index));
    });
}

TabControl::~TabControl() = default;

TabControlItem *TabControl::InsertItem(int position, const QString &caption, QWidget *page,
                                       int iconId)
{
    // A negative or too large position appends: with two items, position 9 inserts at index 2.
    const int at = (position < 0 || position > ItemCount()) ? ItemCount() : position;
    auto item = std::unique_ptr<TabControlItem>(new TabControlItem(this));
    item->m_caption = caption;
    item->m_page = page;
    item->m_iconId = iconId;
    TabControlItem *result = item.get();
    // The item goes into the vector before the bar gets its tab, so any index the bar reports
    // already matches m_items.
    m_items.insert(m_items.begin() + at, std::move(item));
    // Inserting the first tab makes the bar current at 0 and emit currentChanged; muting it means
    // the first tab is selected without a SelectedChanged signal.
    m_syncing = true;
    m_bar->insertTab(at, caption);
    m_syncing = false;
    // Must follow insertTab, because it writes to the bar's tab at the item's index.
    itemChanged(result);
    // Reparented so it is drawn inside this control; showSelectedPage then shows it only if its
    // tab is current.
    if (page)
        page->setParent(this);
    showSelectedPage();
    return result;
}

TabControlItem *TabControl::Item(int index) const
{
    // Any index out of range, including -1 from an empty bar, gives nullptr.
    return index >= 0 && index < ItemCount() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

int TabControl::indexOf(const TabControlItem *item) const
{
    for (int i = 0; i < ItemCount(); ++i)
        if (m_items[static_cast<size_t>(i)].get() == item)
            return i;
    return -1;
}

void TabControl::RemoveItem(int index)
{
    if (!Item(index))
        return;
    // The page is not owned, so it is only hidden, never deleted.
    if (QWidget *page = Item(index)->Page())
        page->hide();
    // Erased before removeTab, so that when the bar reports its new current index, Item() already
    // maps it to the right remaining item.
    m_items.erase(m_items.begin() + index);
    m_bar->removeTab(index); // selects a neighbour and reports it
    showSelectedPage();
}

TabControlItem *TabControl::Selected() const
{
    // With no tabs currentIndex is -1 and this returns nullptr.
    return Item(m_bar->currentIndex());
}

void TabControl::setSelectedItem(int index)
{
    // Out-of-range indexes are ignored; a real change of index goes through the currentChanged
    // handler, which shows the page and emits SelectedChanged.
    if (Item(index))
        m_bar->setCurrentIndex(index);
}

bool TabControl::ShowCloseButton() const
{
    return !m_close->isHidden();
}

void TabControl::setShowCloseButton(bool show)
{
    m_close->setVisible(show);
    // resizeEvent ignores its argument; it is called to give the strip and the button their new
    // widths.
    resizeEvent(nullptr);
}

void TabControl::setPaintColors(VbColor back, VbColor fore)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(back));
    p.setColor(QPalette::WindowText, toQColor(fore));
    p.setColor(QPalette::ButtonText, toQColor(fore));
    setPalette(p);
}

QRect TabControl::ClientRect() const
{
    // Uses the strip's preferred height, so the rect is right before the first layout; its height
    // never goes below 0.
    const int top = m_bar->sizeHint().height();
    return QRect(0, top, width(), std::max(0, height() - top));
}

void TabControl::itemChanged(TabControlItem *item)
{
    const int index = indexOf(item);
    if (index < 0)
        return;
    m_bar->setTabText(index, item->Caption());
    m_bar->setTabToolTip(index, item->ToolTip());
    // An icon id of 0 or less means no icon.
    m_bar->setTabIcon(index, item->IconId() > 0 ? ImageSet::shared().icon(item->IconId()) : QIcon());
    if (QWidget *page = item->Page()) {
        // Auto fill is needed for the page to paint the Window colour taken from the item's
        // BackColor.
        page->setAutoFillBackground(true);
        QPalette p = page->palette();
        p.setColor(QPalette::Window, toQColor(item->BackColor()));
        page->setPalette(p);
    }
}

void TabControl::showSelectedPage()
{
    const TabControlItem *selected = Selected();
    const QRect client = ClientRect();
    // Only the selected page gets the client geometry and is raised above its siblings; every
    // other page is hidden, and items whose page is null or was deleted are skipped.
    for (const auto &item : m_items) {
        QWidget *page = item->Page();
        if (!page)
            continue;
        if (item.get() == selected) {
            page->setGeometry(client);
            page->show();
            page->raise();
        } else {
            page->hide();
        }
    }
}

void TabControl::closeRequested()
{
    bool cancel = false;
    // A handler connected directly can set cancel through the reference before the check below.
    emit NavigateButtonClick(CloseButton, cancel);
    if (!cancel)
        RemoveItem(m_bar->currentIndex());
}

void TabControl::resizeEvent(QResizeEvent *)
{
    // A hidden button takes no width, so the strip spans the whole control.
    const int closeWidth = m_close->isHidden() ? 0 : m_close->sizeHint().width();
    const int barHeight = m_bar->sizeHint().height();
    m_bar->setGeometry(0, 0, width() - closeWidth, barHeight);
    m_close->setGeometry(width() - closeWidth, 0, closeWidth, barHeight);
    showSelectedPage();
}

bool TabControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_bar && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // tabAt gives -1 off any tab, so presses on the empty part of the strip pass through.
        if (TabControlItem *item = Item(m_bar->tabAt(mouse->position().toPoint()))) {
            bool cancel = false;
            emit BeforeItemClick(item, cancel);
            // Swallowing the press keeps the bar from selecting the tab.
            if (cancel)
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
