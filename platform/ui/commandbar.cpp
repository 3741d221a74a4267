/*
 * Holds the state of bars, ribbon tabs and ribbon groups without drawing anything: each setter
 * stores its value and asks the host CommandBars to schedule a refresh. A RibbonBar owns its tabs
 * and each tab owns its groups through unique_ptr, while bars and groups each keep a
 * CommandBarControls list tied to the same host. The ribbon tracks its selected tab as a plain
 * pointer, and every change of selection goes through RibbonBar::setSelectedTab.
 */
#include "commandbar.h"

#include "commandbars.h"

namespace ui {

// The controls list gets this bar as its owner; when the type is Popup, layout changes inside it
// schedule no refresh.
CommandBar::CommandBar(CommandBars *host, BarType type, const QString &title, int barId)
    : m_host(host)
    , m_type(type)
    , m_title(title)
    , m_barId(barId)
    , m_controls(host, this)
{
}

CommandBar::~CommandBar() = default;

void CommandBar::setTitle(const QString &title)
{
    m_title = title;
    m_host->scheduleRefresh();
}

void CommandBar::setVisible(bool visible)
{
    m_visible = visible;
    m_host->scheduleRefresh();
}

void CommandBar::setIconSize(int size)
{
    m_iconSize = size;
    m_host->scheduleRefresh();
}

void CommandBar::ShowPopup(double xTwips, double yTwips)
{
    m_host->showPopup(this, xTwips, yTwips);
}

RibbonBar *CommandBar::asRibbon()
{
    // The downcast depends on the type field: RibbonBar's constructor passes BarType::Ribbon, and
    // any other type gives null.
    return m_type == BarType::Ribbon ? static_cast<RibbonBar *>(this) : nullptr;
}

// ---------------------------------------------------------------------------------------------

RibbonGroup::RibbonGroup(CommandBars *host, const QString &caption, int id)
    : m_host(host)
    , m_caption(caption)
    , m_id(id)
    , m_controls(host, this)
{
}

void RibbonGroup::touch()
{
    m_host->scheduleRefresh();
}

void RibbonGroup::setCaption(const QString &caption)
{
    m_caption = caption;
    touch();
}

void RibbonGroup::setVisible(bool visible)
{
    m_visible = visible;
    touch();
}

void RibbonGroup::setControlsCentering(bool centered)
{
    m_centered = centered;
    touch();
}

void RibbonGroup::setControlsGrouping(bool clustered)
{
    m_clustered = clustered;
    touch();
}

// ---------------------------------------------------------------------------------------------

RibbonTab::RibbonTab(CommandBars *host, RibbonBar *ribbon, const QString &caption)
    : m_host(host)
    , m_ribbon(ribbon)
    , m_caption(caption)
{
}

RibbonTab::~RibbonTab() = default;

void RibbonTab::touch()
{
    m_host->scheduleRefresh();
}

void RibbonTab::setCaption(const QString &caption)
{
    m_caption = caption;
    touch();
}

void RibbonTab::setVisible(bool visible)
{
    // The flag is cleared before the selection moves, so the search for the first visible tab in
    // setSelectedTab skips this tab.
    m_visible = visible;
    if (!visible && Selected())
        m_ribbon->setSelectedTab(nullptr);
    touch();
}

bool RibbonTab::Selected() const
{
    return m_ribbon->SelectedTab() == this;
}

// Deselecting hands the selection to the first visible tab, which can be this one: with visible
// tabs A (selected) and B, A.setSelected(false) picks A again and nothing changes.
void RibbonTab::setSelected(bool selected)
{
    if (selected)
        m_ribbon->setSelectedTab(this);
    else if (Selected())
        m_ribbon->setSelectedTab(nullptr);
}

RibbonGroup *RibbonTab::AddGroup(const QString &caption, int id)
{
    m_groups.push_back(std::make_unique<RibbonGroup>(m_host, caption, id));
    touch();
    return m_groups.back().get();
}

RibbonGroup *RibbonTab::Group(int index) const
{
    return index >= 0 && index < GroupCount() ? m_groups[static_cast<size_t>(index)].get()
                                              : nullptr;
}

RibbonGroup *RibbonTab::FindGroup(int id) const
{
    for (const auto &group : m_groups)
        if (group->Id() == id)
            return group.get();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------

RibbonBar::RibbonBar(CommandBars *host, const QString &title)
    : CommandBar(host, BarType::Ribbon, title)
    , m_host(host)
    , m_systemButtonHolder(host, this)
    , m_quickAccess(host, this)
{
}

RibbonBar::~RibbonBar() = default;

RibbonTab *RibbonBar::InsertTab(int position, const QString &caption)
{
    // With three tabs, position -1 or 3 appends and 0 puts the new tab first; the first tab added
    // to an empty ribbon becomes selected.
    auto tab = std::make_unique<RibbonTab>(m_host, this, caption);
    RibbonTab *result = tab.get();
    const auto at = (position < 0 || position >= TabCount()) ? m_tabs.end()
                                                            : m_tabs.begin() + position;
    m_tabs.insert(at, std::move(tab));
    if (!m_selected)
        m_selected = result;
    m_host->scheduleRefresh();
    return result;
}

RibbonTab *RibbonBar::Tab(int index) const
{
    return index >= 0 && index < TabCount() ? m_tabs[static_cast<size_t>(index)].get() : nullptr;
}

RibbonTab *RibbonBar::FindTab(int id) const
{
    // Tabs keep id 0 until setId, so FindTab(0) returns the first tab never given an id.
    for (const auto &tab : m_tabs)
        if (tab->Id() == id)
            return tab.get();
    return nullptr;
}

RibbonGroup *RibbonBar::FindGroup(int id) const
{
    for (const auto &tab : m_tabs)
        if (RibbonGroup *group = tab->FindGroup(id))
            return group;
    return nullptr;
}

void RibbonBar::setSelectedTab(RibbonTab *tab)
{
    if (!tab) {
        // The first visible tab takes over, as clicking away from a hidden tab would.
        for (const auto &candidate : m_tabs)
            if (candidate->Visible()) {
                tab = candidate.get();
                break;
            }
    }
    // With a null tab and no visible tab the selection becomes null; reselecting the current tab
    // schedules no refresh.
    if (m_selected == tab)
        return;
    m_selected = tab;
    m_host->scheduleRefresh();
}

CommandBarControl *RibbonBar::AddSystemButton()
{
    // Made once in its own holder list, so it is not among the ribbon's Controls(); asking for
    // PopupBar here creates the popup bar.
    if (!m_systemButton) {
        m_systemButton = m_systemButtonHolder.Add(ControlType::Popup, 0, QString());
        m_systemButton->setIconId(101);
        m_systemButton->PopupBar()->setIconSize(32);
    }
    return m_systemButton;
}

} // namespace ui
