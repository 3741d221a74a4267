/*
 * Holds a form's command-bar model (bars, context menus, actions, key bindings and status bar) and
 * turns each change into a deferred redraw by the CommandBarsView it owns. Setters on actions and
 * panes, and the Add and Delete methods, call scheduleRefresh or scheduleStatusRefresh. These
 * merge any number of changes into one rebuild on the next event-loop turn, while controlChanged
 * updates a single widget only when no full rebuild is pending. User input comes back from the
 * view through the raise methods, which emit the host's signals. FindControl, FindControls and
 * TriggerKey all search through forEachControl, so they see the lists in the same order.
 */
#include "commandbars.h"

#include "commandbarsview.h"
#include "imageset.h"
#include "keycodes.h"
#include "twips.h"

#include <QCursor>
#include <QEvent>
#include <QShortcut>
#include <QTimer>

#include <utility>

namespace ui {

void CommandBarAction::touch()
{
    // Every control of the command may show the change: menus redraw when they open, the
    // bars are redrawn here.
    m_host->scheduleRefresh();
}

// Each setter stores the value and then asks for a full redraw, since any number of controls may
// show this action.
void CommandBarAction::setCaption(const QString &caption) { m_caption = caption; touch(); }
void CommandBarAction::setToolTipText(const QString &text) { m_toolTip = text; touch(); }
void CommandBarAction::setDescriptionText(const QString &text) { m_description = text; touch(); }
void CommandBarAction::setEnabled(bool enabled) { m_enabled = enabled; touch(); }
void CommandBarAction::setChecked(bool checked) { m_checked = checked; touch(); }
void CommandBarAction::setVisible(bool visible) { m_visible = visible; touch(); }
void CommandBarAction::setIconId(int iconId) { m_iconId = iconId; touch(); }

// Pane changes rebuild only the status bar, not the top bars.
void StatusBarPane::touch()
{
    m_host->scheduleStatusRefresh();
}

void StatusBarPane::setText(const QString &text) { m_text = text; touch(); }
void StatusBarPane::setToolTip(const QString &text) { m_toolTip = text; touch(); }
void StatusBarPane::setIconId(int iconId) { m_iconId = iconId; touch(); }
void StatusBarPane::setVisible(bool visible) { m_visible = visible; touch(); }
void StatusBarPane::setStretch(bool stretch) { m_stretch = stretch; touch(); }
void StatusBarPane::setNoBorders(bool noBorders) { m_noBorders = noBorders; touch(); }
void StatusBarPane::setWidth(int width) { m_width = width; touch(); }

// The pane constructor is private to StatusBar, so make_unique cannot reach it. Panes keep their
// insertion order, which is the order buildStatusBar lays them out in.
StatusBarPane *StatusBar::AddPane(int id)
{
    m_panes.push_back(std::unique_ptr<StatusBarPane>(new StatusBarPane(m_host, id)));
    m_host->scheduleStatusRefresh();
    return m_panes.back().get();
}

// Returns the first pane with this id. Ids are not checked for uniqueness, so a later pane with
// the same id is not found here.
StatusBarPane *StatusBar::FindPane(int id) const
{
    for (const auto &pane : m_panes)
        if (pane->Id() == id)
            return pane.get();
    return nullptr;
}

// Null for a negative index or one at or past PaneCount.
StatusBarPane *StatusBar::Pane(int index) const
{
    return index >= 0 && index < PaneCount() ? m_panes[static_cast<size_t>(index)].get()
                                             : nullptr;
}

// Every StatusBarPane pointer handed out before becomes invalid here.
void StatusBar::RemoveAll()
{
    m_panes.clear();
    m_host->scheduleStatusRefresh();
}

void StatusBar::setVisible(bool visible)
{
    m_visible = visible;
    m_host->scheduleStatusRefresh();
}

void StatusBar::setIdleText(const QString &text)
{
    m_idleText = text;
    m_host->scheduleStatusRefresh();
}

// ---------------------------------------------------------------------------------------------

CommandBars::CommandBars(QWidget *form)
    : QObject(form)
    , m_form(form)
    , m_bindingHolder(this, this)
    , m_statusBar(this)
    , m_view(std::make_unique<CommandBarsView>(this))
{
    // Watches the form's resize and title changes; see eventFilter.
    form->installEventFilter(this);
}

CommandBars::~CommandBars()
{
    // Removing the filter first keeps form events from reaching a view that is already gone.
    // m_focused is cleared because it may point into the bars about to be deleted.
    m_form->removeEventFilter(this);
    m_view.reset(); // drop the widgets before the controls they point at
    m_focused = nullptr;
    m_bars.clear();
    m_contextMenus.clear();
    m_bindingHolder.DeleteAll();
}

RibbonBar *CommandBars::AddRibbonBar(const QString &title)
{
    // The ribbon goes to the front of m_bars, so it is Bar(0), the bar the top area's right-click
    // menu is offered for. m_ribbon points at the latest ribbon added.
    auto ribbon = std::make_unique<RibbonBar>(this, title);
    m_ribbon = ribbon.get();
    m_bars.insert(m_bars.begin(), std::move(ribbon));
    scheduleRefresh();
    return m_ribbon;
}

CommandBar *CommandBars::AddMenuBar(const QString &title)
{
    // Menu bars and toolbars are appended, so they are drawn below the ribbon in the order added.
    m_bars.push_back(std::make_unique<CommandBar>(this, BarType::MenuBar, title));
    scheduleRefresh();
    return m_bars.back().get();
}

CommandBar *CommandBars::AddToolBar(const QString &title)
{
    m_bars.push_back(std::make_unique<CommandBar>(this, BarType::ToolBar, title));
    scheduleRefresh();
    return m_bars.back().get();
}

CommandBar *CommandBars::Bar(int index) const
{
    return index >= 0 && index < BarCount() ? m_bars[static_cast<size_t>(index)].get() : nullptr;
}

// Clears the focus and ribbon pointers before the bars are destroyed, since both may point into
// them. Context menus and actions are kept.
void CommandBars::DeleteAllBars()
{
    m_focused = nullptr;
    m_ribbon = nullptr;
    m_bars.clear();
    scheduleRefresh();
}

CommandBar *CommandBars::AddContextMenu(int id, const QString &caption)
{
    // Context menus schedule no refresh: they are drawn only when shown.
    m_contextMenus.push_back(std::make_unique<CommandBar>(this, BarType::Popup, caption, id));
    return m_contextMenus.back().get();
}

CommandBar *CommandBars::FindContextMenu(int id) const
{
    for (const auto &menu : m_contextMenus)
        if (menu->BarID() == id)
            return menu.get();
    return nullptr;
}

void CommandBars::ShowContextMenu(int id, double xTwips, double yTwips)
{
    // An unknown id shows nothing.
    if (CommandBar *menu = FindContextMenu(id))
        menu->ShowPopup(xTwips, yTwips);
}

namespace {

// Pre-order walk: a control, then the controls of its popup. Stops when `visit` says so.
bool walk(const CommandBarControls &controls, bool recursive,
          const std::function<bool(CommandBarControl *)> &visit)
{
    // A control is visited before its popup bar. The const PopupBar is used so that walking never
    // creates popup bars for controls that have none yet.
    for (CommandBarControl *control : controls) {
        if (visit(control))
            return true;
        if (recursive)
            if (const CommandBar *popup = std::as_const(*control).PopupBar())
                if (walk(popup->Controls(), true, visit))
                    return true;
    }
    return false;
}

} // namespace

bool CommandBars::forEachControl(bool recursive,
                                 const std::function<bool(CommandBarControl *)> &visit) const
{
    for (const auto &bar : m_bars) {
        if (walk(bar->Controls(), recursive, visit))
            return true;
        // Only a ribbon has tabs, quick-access controls and a system button. Other bars are done
        // once their own controls are walked.
        const RibbonBar *ribbon = bar->Type() == BarType::Ribbon
            ? static_cast<const RibbonBar *>(bar.get()) : nullptr;
        if (!ribbon)
            continue;
        for (int t = 0; t < ribbon->TabCount(); ++t) {
            const RibbonTab *tab = ribbon->Tab(t);
            for (int g = 0; g < tab->GroupCount(); ++g)
                if (walk(tab->Group(g)->Controls(), recursive, visit))
                    return true;
        }
        if (walk(ribbon->QuickAccessControls(), recursive, visit))
            return true;
        if (const CommandBarControl *system = ribbon->SystemButton())
            if (walk(system->PopupBar()->Controls(), recursive, visit))
                return true;
    }
    // Context menus come after all bars, so a bar's control wins over a context-menu control with
    // the same id.
    for (const auto &menu : m_contextMenus)
        if (walk(menu->Controls(), recursive, visit))
            return true;
    return false;
}

CommandBarControl *CommandBars::FindControl(int id, bool recursive) const
{
    CommandBarControl *result = nullptr;
    // Returning true from the visitor stops the walk at the first match.
    forEachControl(recursive, [&](CommandBarControl *control) {
        if (control->Id() != id)
            return false;
        result = control;
        return true;
    });
    return result;
}

std::vector<CommandBarControl *> CommandBars::FindControls(int id) const
{
    std::vector<CommandBarControl *> result;
    // Returning false keeps the walk going, so every list is searched and all controls with the id
    // are collected in walk order.
    forEachControl(true, [&](CommandBarControl *control) {
        if (control->Id() == id)
            result.push_back(control);
        return false;
    });
    return result;
}

CommandBarAction *CommandBars::AddAction(int id, const QString &caption, const QString &toolTip,
                                         const QString &description, const QString &category)
{
    // While the Actions table is off, FindAction finds nothing, so each call appends a new entry.
    // Once the table is on, a repeated id reuses its entry and overwrites the texts, while
    // enabled, checked, visible and the icon id keep their values.
    CommandBarAction *action = FindAction(id);
    if (!action) {
        m_actions.push_back(std::unique_ptr<CommandBarAction>(new CommandBarAction(this, id)));
        action = m_actions.back().get();
    }
    action->m_caption = caption;
    action->m_toolTip = toolTip;
    action->m_description = description;
    action->m_category = category;
    scheduleRefresh();
    return action;
}

CommandBarAction *CommandBars::FindAction(int id)
{
    // Shares the lookup of the const overload and casts the constness away; the actions are owned
    // by this host.
    return const_cast<CommandBarAction *>(std::as_const(*this).FindAction(id));
}

const CommandBarAction *CommandBars::FindAction(int id) const
{
    if (!m_actionsEnabled)
        return nullptr;
    for (const auto &action : m_actions)
        if (action->Id() == id)
            return action.get();
    return nullptr;
}

void CommandBars::AddKeyBinding(int modifiers, int vbKeyCode, int commandId)
{
    // qtKey gives 0 for a VB key code it cannot map, and such a binding is dropped without a
    // shortcut.
    const int key = qtKey(vbKeyCode);
    if (key == 0)
        return;
    // Modifier bits are ShiftKey 1, ControlKey 2 and AltKey 4. For example, modifiers 3 with a
    // letter key gives Shift+Ctrl plus that key.
    int combination = key;
    if (modifiers & ShiftKey)
        combination |= Qt::SHIFT;
    if (modifiers & ControlKey)
        combination |= Qt::CTRL;
    if (modifiers & AltKey)
        combination |= Qt::ALT;
    // The shortcut belongs to the form and fires while the form's window is active. It calls
    // TriggerKey, so pressing the key and calling TriggerKey run the same lookup.
    auto *shortcut = new QShortcut(QKeySequence(combination), m_form);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this,
            [this, modifiers, vbKeyCode] { TriggerKey(modifiers, vbKeyCode); });
    m_bindings.push_back(Binding{modifiers, vbKeyCode, commandId, shortcut});
}

bool CommandBars::TriggerKey(int modifiers, int vbKeyCode)
{
    // The first binding with the same modifiers and key decides, even when several were added for
    // it.
    for (const Binding &binding : m_bindings) {
        if (binding.modifiers != modifiers || binding.key != vbKeyCode)
            continue;
        CommandBarControl *control = FindControl(binding.commandId);
        // A bound command with no control on any bar gets a hidden button with its id. The button
        // is made once per id and kept in m_bindingControls, so the Execute handler still receives
        // a control carrying the command id.
        if (!control) {
            CommandBarControl *&standIn = m_bindingControls[binding.commandId];
            if (!standIn) {
                standIn = m_bindingHolder.Add(ControlType::Button, binding.commandId, QString());
                standIn->setVisible(false);
            }
            control = standIn;
        }
        // A disabled control consumes the key without executing, and true is returned either way.
        if (control->Enabled())
            raiseExecute(control);
        return true;
    }
    return false;
}

void CommandBars::SetStatusText(const QString &text)
{
    // An empty text restores the idle text in the message pane. The view shows nothing when the
    // status bar is not drawn.
    m_view->showMessage(text.isEmpty() ? m_statusBar.IdleText() : text);
}

void CommandBars::setIcons(const ImageSet *icons)
{
    m_icons = icons;
    scheduleRefresh();
}

const ImageSet &CommandBars::icons() const
{
    // A window without an image list shows no pictures.
    static const ImageSet none;
    // A reference is always returned, so callers need no null check.
    return m_icons ? *m_icons : none;
}

QWidget *CommandBars::widgetFor(const CommandBarControl *control) const
{
    return m_view->widgetFor(control);
}

QRect CommandBars::ClientRect() const
{
    return m_view->clientRect();
}

VbColor CommandBars::GetSpecialColor(int index)
{
    if (index < 1 || index > 54)
        return 0;
    // Six bands of nine: a light and a dark row of the ribbon's greys and blues, then the
    // accent hues in four tones from light to dark.
    const int row = (index - 1) / 9;
    const int col = (index - 1) % 9;
    QColor color;
    if (row == 0)
        color = QColor::fromHsl(214, 40, 245 - col * 6);
    else if (row == 1)
        color = QColor::fromHsl(214, 35, 160 - col * 12);
    else
        color = QColor::fromHsl(col * 40, 150, 215 - (row - 2) * 40);
    return fromQColor(color);
}

void CommandBars::RecalcLayout()
{
    // Clearing both flags first makes any timer already queued by scheduleRefresh or
    // scheduleStatusRefresh do nothing; rebuild redraws the status bar too.
    m_refreshPending = false;
    m_statusRefreshPending = false;
    m_view->rebuild();
}

void CommandBars::controlChanged(CommandBarControl *control)
{
    // While a full rebuild is pending, the widget would be replaced anyway, so it is not updated.
    if (!m_refreshPending)
        m_view->updateControl(control);
}

void CommandBars::scheduleRefresh()
{
    // Any number of changes in one event-loop turn cause a single rebuild. Without a view, as
    // during destruction, nothing is scheduled.
    if (m_refreshPending || !m_view)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, [this] {
        // RecalcLayout may have run in between and cleared the flag.
        if (m_refreshPending)
            RecalcLayout();
    });
}

void CommandBars::scheduleStatusRefresh()
{
    // A pending full rebuild redraws the status bar too, so no separate redraw is queued.
    if (m_statusRefreshPending || m_refreshPending || !m_view)
        return;
    m_statusRefreshPending = true;
    QTimer::singleShot(0, this, [this] {
        if (!m_statusRefreshPending)
            return;
        m_statusRefreshPending = false;
        m_view->rebuildStatusBar();
    });
}

void CommandBars::raiseExecute(CommandBarControl *control)
{
    // Entries of the view's own toolbar menu are handled by the view and never reach the form.
    if (m_view->handleOwnMenu(control))
        return;
    emit Execute(control);
}

void CommandBars::raiseNotify(CommandBarControl *control, int code)
{
    emit ControlNotify(control, code);
}

void CommandBars::raiseKeyDown(int keyCode, int shift, CommandBarControl *focused)
{
    emit KeyDown(keyCode, shift, focused);
}

void CommandBars::raisePaneClick(int paneId)
{
    emit PaneClick(paneId);
}

void CommandBars::raiseBarMenu(CommandBar *bar, const QPoint &globalPos)
{
    m_view->offerBarMenu(bar, globalPos);
}

void CommandBars::showPopup(CommandBar *bar, double xTwips, double yTwips)
{
    // An empty bar shows no menu.
    if (bar->Controls().Count() == 0)
        return;
    // Both values -1 mean the mouse position. Any other values are twips from the form's top-left,
    // converted to pixels and then to screen coordinates.
    const QPoint at = (xTwips == -1 && yTwips == -1)
        ? QCursor::pos()
        : m_form->mapToGlobal(QPoint(twipsToPixels(xTwips), twipsToPixels(yTwips)));
    m_view->showMenu(bar, at);
}

void CommandBars::forgetControl(CommandBarControl *control)
{
    // Called when a control is deleted, so that neither the focus pointer nor the view's widget
    // map keeps a dangling pointer.
    if (m_focused == control)
        m_focused = nullptr;
    if (m_view)
        m_view->forgetControl(control);
}

bool CommandBars::eventFilter(QObject *watched, QEvent *event)
{
    // The bars are placed on the form before Resize is emitted, so handlers calling ClientRect see
    // the new layout.
    if (watched == m_form && event->type() == QEvent::Resize) {
        m_view->placeOnForm();
        emit Resize();
    } else if (watched == m_form && event->type() == QEvent::WindowTitleChange) {
        m_view->updateCaption();
    }
    // Events are never filtered out; the form still gets them.
    return QObject::eventFilter(watched, event);
}

} // namespace ui
