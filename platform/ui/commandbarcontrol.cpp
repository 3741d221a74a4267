/*
 * Keeps each control as plain state whose shown values defer to a host action of the same id,
 * looked up through FindAction on every read. Setters that change only a control's look report
 * through touch to the host's controlChanged. Those that move it (style, visibility, begin-group,
 * adding and removing) go through layoutChanged, which schedules a host refresh unless the list
 * belongs to a Popup bar. CommandBarControls owns its controls as raw pointers and deletes them on
 * Remove, DeleteAll and destruction; each control's destructor tells the host to forget it, and
 * popup bars are created on first request.
 */
#include "commandbarcontrol.h"

#include "commandbar.h"
#include "commandbars.h"

#include <algorithm>

namespace ui {

bool isPopupType(ControlType type)
{
    return type == ControlType::Popup || type == ControlType::ButtonPopup
        || type == ControlType::SplitButtonPopup || type == ControlType::ColorPopup;
}

// Only 1 to 6 and 8 to 13 are cast straight to the enum; 7, 0, negatives and anything above 13
// give nullopt.
std::optional<ControlType> controlTypeFromNumber(int number)
{
    switch (number) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 8: case 9: case 10: case 11: case 12:
    case 13:
        return static_cast<ControlType>(number);
    default:
        return std::nullopt;
    }
}

CommandBarControl::CommandBarControl(CommandBars *host, CommandBarControls *container,
                                     ControlType type, int id, const QString &caption)
    : m_host(host)
    , m_container(container)
    , m_type(type)
    , m_id(id)
    , m_caption(caption)
{
}

CommandBarControl::~CommandBarControl()
{
    m_host->forgetControl(this);
}

void CommandBarControl::touch()
{
    m_host->controlChanged(this);
}

void CommandBarControl::layoutChanged()
{
    if (m_container)
        m_container->layoutChanged();
    else
        m_host->scheduleRefresh();
}

void CommandBarControl::setId(int id)
{
    m_id = id;
    touch();
}

// An empty own caption falls back to the action's caption; with no action the empty caption is
// returned.
QString CommandBarControl::Caption() const
{
    if (m_caption.isEmpty())
        if (const CommandBarAction *action = m_host->FindAction(m_id))
            return action->Caption();
    return m_caption;
}

void CommandBarControl::setCaption(const QString &caption)
{
    m_caption = caption;
    touch();
}

// Own icon first, then the action's, then the control id: id 57 with no icon set and an action
// whose icon is 0 shows icon 57.
int CommandBarControl::IconId() const
{
    if (m_iconId > 0)
        return m_iconId;
    const CommandBarAction *action = m_host->FindAction(m_id);
    return action && action->IconId() > 0 ? action->IconId() : m_id;
}

void CommandBarControl::setIconId(int iconId)
{
    m_iconId = iconId;
    touch();
}

void CommandBarControl::setStyle(ButtonStyle style)
{
    m_style = style;
    layoutChanged(); // a style changes the control's place in its group
}

// An action of the same id governs the state of every control that carries that id.
bool CommandBarControl::Visible() const
{
    // Hidden if either the control's own flag or its action says so.
    const CommandBarAction *action = m_host->FindAction(m_id);
    return m_visible && (!action || action->Visible());
}

void CommandBarControl::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    layoutChanged();
}

bool CommandBarControl::Enabled() const
{
    // With an action present its state alone counts and m_enabled is ignored.
    const CommandBarAction *action = m_host->FindAction(m_id);
    return action ? action->Enabled() : m_enabled;
}

void CommandBarControl::setEnabled(bool enabled)
{
    // Written to the shared action, so every control carrying this id changes, and m_enabled keeps
    // its old value.
    if (CommandBarAction *action = m_host->FindAction(m_id)) {
        action->setEnabled(enabled);
        return;
    }
    m_enabled = enabled;
    touch();
}

bool CommandBarControl::Checked() const
{
    const CommandBarAction *action = m_host->FindAction(m_id);
    return action ? action->Checked() : m_checked;
}

void CommandBarControl::setChecked(bool checked)
{
    // As with setEnabled, the check mark belongs to the action when one exists.
    if (CommandBarAction *action = m_host->FindAction(m_id)) {
        action->setChecked(checked);
        return;
    }
    m_checked = checked;
    touch();
}

void CommandBarControl::setWidth(int width)
{
    m_width = width;
    touch();
}

void CommandBarControl::setHeight(int height)
{
    m_height = height;
    touch();
}

void CommandBarControl::setBeginGroup(bool beginGroup)
{
    m_beginGroup = beginGroup;
    layoutChanged();
}

QString CommandBarControl::ToolTipText() const
{
    if (m_toolTip.isEmpty())
        if (const CommandBarAction *action = m_host->FindAction(m_id))
            return action->ToolTipText();
    return m_toolTip;
}

void CommandBarControl::setToolTipText(const QString &text)
{
    m_toolTip = text;
    touch();
}

QString CommandBarControl::DescriptionText() const
{
    if (m_description.isEmpty())
        if (const CommandBarAction *action = m_host->FindAction(m_id))
            return action->DescriptionText();
    return m_description;
}

void CommandBarControl::setDescriptionText(const QString &text)
{
    m_description = text;
    touch();
}

void CommandBarControl::setDefaultItem(bool defaultItem)
{
    m_defaultItem = defaultItem;
    touch();
}

CommandBar *CommandBarControl::PopupBar()
{
    // Only the four popup types get a bar; it takes the caption current at the first call, and a
    // later setCaption does not rename it.
    if (!isPopupType(m_type))
        return nullptr;
    if (!m_popup)
        m_popup = std::make_unique<CommandBar>(m_host, BarType::Popup, m_caption);
    return m_popup.get();
}

int CommandBarControl::Index() const
{
    return m_container ? m_container->indexOf(this) : -1;
}

void CommandBarControl::setText(const QString &text)
{
    m_text = text;
    touch();
}

void CommandBarControl::setEditHint(const QString &hint)
{
    m_editHint = hint;
    touch();
}

void CommandBarControl::setShowScrollBar(bool show)
{
    m_scrollBar = show;
    touch();
}

void CommandBarControl::AddItem(const GalleryItem &item)
{
    m_items.push_back(item);
    touch();
}

void CommandBarControl::ClearItems()
{
    m_items.clear();
    // Clearing also drops the selection, since no item index stays valid.
    m_selectedItem = -1;
    touch();
}

void CommandBarControl::setDropDownBar(CommandBar *bar)
{
    m_dropDown = bar;
    touch();
}

void CommandBarControl::setDroppedDown(bool open)
{
    // Returning on an unchanged state means the host hears 7 only on opening and 8 only on
    // closing, once per change.
    if (m_droppedDown == open)
        return;
    m_droppedDown = open;
    touch();
    m_host->raiseNotify(this, open ? 7 : 8);
}

void CommandBarControl::setColor(int32_t color)
{
    m_color = color;
    touch();
}

void CommandBarControl::Execute()
{
    m_host->raiseExecute(this);
}

// ---------------------------------------------------------------------------------------------

CommandBarControls::CommandBarControls(CommandBars *host, QObject *owner)
    : m_host(host)
    , m_owner(owner)
{
}

CommandBarControls::~CommandBarControls()
{
    DeleteAll();
}

CommandBarControl *CommandBarControls::Add(ControlType type, int id, const QString &caption,
                                           int before)
{
    // The list owns the new control; with two controls, before 0 inserts first and -1 or 2
    // appends.
    auto *control = new CommandBarControl(m_host, this, type, id, caption);
    const auto at = (before < 0 || before >= Count()) ? m_controls.end()
                                                      : m_controls.begin() + before;
    m_controls.insert(at, control);
    layoutChanged();
    return control;
}

CommandBarControl *CommandBarControls::Item(int index) const
{
    return index >= 0 && index < Count() ? m_controls[static_cast<size_t>(index)] : nullptr;
}

int CommandBarControls::indexOf(const CommandBarControl *control) const
{
    const auto it = std::find(m_controls.begin(), m_controls.end(), control);
    return it == m_controls.end() ? -1 : static_cast<int>(it - m_controls.begin());
}

CommandBarControl *CommandBarControls::Find(int id, bool recursive) const
{
    // Direct children are checked first, so a match at this level beats one inside a popup; then
    // each popup is searched depth first in list order.
    for (CommandBarControl *control : m_controls)
        if (control->Id() == id)
            return control;
    if (!recursive)
        return nullptr;
    for (const CommandBarControl *control : m_controls) {
        if (const CommandBar *popup = control->PopupBar())
            if (CommandBarControl *found = popup->Controls().Find(id, true))
                return found;
    }
    return nullptr;
}

void CommandBarControls::Remove(CommandBarControl *control)
{
    // A control not in this list is neither removed nor deleted.
    const auto it = std::find(m_controls.begin(), m_controls.end(), control);
    if (it == m_controls.end())
        return;
    // Erased before deletion so the list no longer holds the pointer while the destructor notifies
    // the host.
    m_controls.erase(it);
    delete control;
    layoutChanged();
}

void CommandBarControls::DeleteAll()
{
    if (m_controls.empty())
        return;
    // Moved out and cleared first, so the list reads as empty while each control is destroyed;
    // clear makes the moved-from vector empty, which a move alone does not guarantee.
    auto controls = std::move(m_controls);
    m_controls.clear();
    for (CommandBarControl *control : controls)
        delete control;
    layoutChanged();
}

bool CommandBarControls::drawnOnDemand() const
{
    // Only a bar of type Popup skips the refresh; lists owned by other bars or by ribbon groups
    // schedule one.
    const auto *bar = qobject_cast<const CommandBar *>(m_owner);
    return bar && bar->Type() == BarType::Popup;
}

void CommandBarControls::layoutChanged()
{
    if (!drawnOnDemand())
        m_host->scheduleRefresh();
}

void CommandBarControls::CheckRadio(CommandBarControl *control)
{
    // Only radio buttons in this same list are cleared; the given control is checked last, so a
    // sibling sharing its action id still ends checked.
    for (CommandBarControl *sibling : m_controls)
        if (sibling->Type() == ControlType::RadioButton && sibling != control)
            sibling->setChecked(false);
    control->setChecked(true);
}

} // namespace ui
