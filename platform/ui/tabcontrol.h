#pragma once

#include "colors.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QTabBar;
class QToolButton;

namespace ui {

class TabControl;

// One tab: caption, tooltip, icon, a text tag and the page it shows.
class TabControlItem {
public:
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QString ToolTip() const { return m_toolTip; }
    void setToolTip(const QString &toolTip);
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    int IconId() const { return m_iconId; }
    void setIconId(int iconId);
    // The widget shown in the client area while the tab is selected (not owned).
    QWidget *Page() const { return m_page; }
    void setPage(QWidget *page);
    VbColor BackColor() const { return m_backColor; }
    void setBackColor(VbColor color);
    // A pseudo tab stands for an action (adding a tab) rather than a page; it shows its caption
    // like any other, and its owner decides what a click on it does.
    bool Pseudo() const { return m_pseudo; }
    void setPseudo(bool pseudo);
    int Index() const;
    bool Selected() const;

private:
    friend class TabControl;
    explicit TabControlItem(TabControl *owner) : m_owner(owner) {}

    TabControl *m_owner;
    QString m_caption;
    QString m_toolTip;
    QString m_tag;
    int m_iconId = 0;
    QPointer<QWidget> m_page;
    VbColor m_backColor = sys::ButtonFace;
    bool m_pseudo = false;
};

// A strip of tabs over a client area, with a close button. Clicks can be cancelled before
// they select; the close button asks first and closes the selected tab unless cancelled.
class TabControl : public QWidget {
    Q_OBJECT
public:
    // The navigation buttons of the strip, as the close event names them.
    static constexpr int CloseButton = 2;

    explicit TabControl(QWidget *parent = nullptr);
    ~TabControl() override;

    // Inserts at `position` (appends past the end); the first tab inserted is selected.
    TabControlItem *InsertItem(int position, const QString &caption, QWidget *page = nullptr,
                               int iconId = 0);
    int ItemCount() const { return static_cast<int>(m_items.size()); }
    TabControlItem *Item(int index) const;
    void RemoveItem(int index);
    TabControlItem *Selected() const;
    void setSelectedItem(int index);
    bool ShowCloseButton() const;
    void setShowCloseButton(bool show);
    // Colours of the strip and of the client area.
    void setPaintColors(VbColor back, VbColor fore);
    // The part below the strip where pages go, in this widget's coordinates.
    QRect ClientRect() const;

    int indexOf(const TabControlItem *item) const;
    void itemChanged(TabControlItem *item);

signals:
    void BeforeItemClick(ui::TabControlItem *item, bool &cancel);
    void NavigateButtonClick(int button, bool &cancel);
    void SelectedChanged(ui::TabControlItem *item);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showSelectedPage();
    void closeRequested();

    QTabBar *m_bar;
    QToolButton *m_close;
    std::vector<std::unique_ptr<TabControlItem>> m_items;
    bool m_syncing = false;
};

} // namespace ui
