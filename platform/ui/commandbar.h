#pragma once

#include "commandbarcontrol.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace ui {

class RibbonBar;

enum class BarType { MenuBar, ToolBar, Popup, Ribbon };

// A bar of controls: the menu bar, a toolbar, a popup's list or a context menu.
class CommandBar : public QObject {
    Q_OBJECT
public:
    CommandBar(CommandBars *host, BarType type, const QString &title, int barId = 0);
    ~CommandBar() override;

    BarType Type() const { return m_type; }
    int BarID() const { return m_barId; }
    QString Title() const { return m_title; }
    void setTitle(const QString &title);
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    CommandBarControls &Controls() { return m_controls; }
    const CommandBarControls &Controls() const { return m_controls; }
    // Icon size of its entries (16 or 32).
    int IconSize() const { return m_iconSize; }
    void setIconSize(int size);
    // Shows a popup or context menu at a point of the form in twips, or at the mouse when x
    // and y are -1. Nothing happens for an empty menu.
    void ShowPopup(double xTwips = -1, double yTwips = -1);

    RibbonBar *asRibbon();

private:
    CommandBars *m_host;
    BarType m_type;
    QString m_title;
    int m_barId;
    bool m_visible = true;
    int m_iconSize = 16;
    CommandBarControls m_controls;
};

class RibbonGroup : public QObject {
    Q_OBJECT
public:
    RibbonGroup(CommandBars *host, const QString &caption, int id);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    int Id() const { return m_id; }
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    // Controls centred in the group.
    bool ControlsCentering() const { return m_centered; }
    void setControlsCentering(bool centered);
    // Small controls drawn in framed clusters, each starting at a begin-group control.
    bool ControlsGrouping() const { return m_clustered; }
    void setControlsGrouping(bool clustered);
    CommandBarControls &Controls() { return m_controls; }
    const CommandBarControls &Controls() const { return m_controls; }
    CommandBarControl *Add(ControlType type, int id, const QString &caption)
    {
        return m_controls.Add(type, id, caption);
    }

private:
    void touch();

    CommandBars *m_host;
    QString m_caption;
    int m_id;
    bool m_visible = true;
    bool m_centered = false;
    bool m_clustered = false;
    CommandBarControls m_controls;
};

class RibbonTab : public QObject {
    Q_OBJECT
public:
    RibbonTab(CommandBars *host, RibbonBar *ribbon, const QString &caption);
    ~RibbonTab() override;

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    int Id() const { return m_id; }
    void setId(int id) { m_id = id; }
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    bool Selected() const;
    void setSelected(bool selected);
    RibbonGroup *AddGroup(const QString &caption, int id);
    int GroupCount() const { return static_cast<int>(m_groups.size()); }
    // From 0; null when out of range.
    RibbonGroup *Group(int index) const;
    RibbonGroup *FindGroup(int id) const;

private:
    void touch();

    CommandBars *m_host;
    RibbonBar *m_ribbon;
    QString m_caption;
    int m_id = 0;
    bool m_visible = true;
    std::vector<std::unique_ptr<RibbonGroup>> m_groups;
};

// The ribbon: tabs of groups, controls on the bar itself (the search box), the application
// button with its menu and the quick-access bar.
class RibbonBar : public CommandBar {
    Q_OBJECT
public:
    RibbonBar(CommandBars *host, const QString &title);
    ~RibbonBar() override;

    // Inserts at `position`, or appends when it is past the end.
    RibbonTab *InsertTab(int position, const QString &caption);
    int TabCount() const { return static_cast<int>(m_tabs.size()); }
    RibbonTab *Tab(int index) const;
    RibbonTab *FindTab(int id) const;
    RibbonGroup *FindGroup(int id) const;
    RibbonTab *SelectedTab() const { return m_selected; }
    void setSelectedTab(RibbonTab *tab);

    // The application button: a popup whose bar is the application menu (icon 101 unless
    // another is set). Without entries it executes when pressed.
    CommandBarControl *AddSystemButton();
    CommandBarControl *SystemButton() const { return m_systemButton; }
    CommandBarControls &QuickAccessControls() { return m_quickAccess; }
    const CommandBarControls &QuickAccessControls() const { return m_quickAccess; }
    bool ShowQuickAccessCustomize() const { return m_quickAccessCustomize; }
    void setShowQuickAccessCustomize(bool show) { m_quickAccessCustomize = show; }
    // With the frame theme the ribbon draws the window's caption area, and its title with it;
    // without, the bar's name is only a name and is not shown.
    bool FrameTheme() const { return m_frameTheme; }
    void EnableFrameTheme(bool enable) { m_frameTheme = enable; }

private:
    CommandBars *m_host;
    std::vector<std::unique_ptr<RibbonTab>> m_tabs;
    RibbonTab *m_selected = nullptr;
    CommandBarControls m_systemButtonHolder;
    CommandBarControl *m_systemButton = nullptr;
    CommandBarControls m_quickAccess;
    bool m_quickAccessCustomize = true;
    bool m_frameTheme = false;
};

} // namespace ui
