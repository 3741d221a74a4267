#pragma once

#include "colors.h"
#include "commandbar.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QShortcut;

namespace ui {

class CommandBarsView;
class ImageSet;

// A command of the "Actions" table: controls with its id take their texts, icon and state
// from it, so enabling the action enables every control of that command.
class CommandBarAction {
public:
    int Id() const { return m_id; }
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QString ToolTipText() const { return m_toolTip; }
    void setToolTipText(const QString &text);
    QString DescriptionText() const { return m_description; }
    void setDescriptionText(const QString &text);
    QString Category() const { return m_category; }
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool Checked() const { return m_checked; }
    void setChecked(bool checked);
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    // 0: the controls show the icon of the command's id.
    int IconId() const { return m_iconId; }
    void setIconId(int iconId);

private:
    friend class CommandBars;
    CommandBarAction(CommandBars *host, int id) : m_host(host), m_id(id) {}
    void touch();

    CommandBars *m_host;
    int m_id;
    QString m_caption;
    QString m_toolTip;
    QString m_description;
    QString m_category;
    bool m_enabled = true;
    bool m_checked = false;
    bool m_visible = true;
    int m_iconId = 0;
};

class StatusBarPane {
public:
    int Id() const { return m_id; }
    QString Text() const { return m_text; }
    void setText(const QString &text);
    QString ToolTip() const { return m_toolTip; }
    void setToolTip(const QString &text);
    int IconId() const { return m_iconId; }
    void setIconId(int iconId);
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    bool Stretch() const { return m_stretch; }
    void setStretch(bool stretch);
    bool NoBorders() const { return m_noBorders; }
    void setNoBorders(bool noBorders);
    int Width() const { return m_width; }
    void setWidth(int width);

private:
    friend class StatusBar;
    StatusBarPane(CommandBars *host, int id) : m_host(host), m_id(id) {}
    void touch();

    CommandBars *m_host;
    int m_id;
    QString m_text;
    QString m_toolTip;
    int m_iconId = 0;
    bool m_visible = true;
    bool m_stretch = false;
    bool m_noBorders = false;
    int m_width = 0;
};

// The bottom bar: panes by id. The indicator ids show the state of Caps Lock, Num Lock and
// Scroll Lock; the first pane shows the idle text while no command description is shown.
class StatusBar {
public:
    static constexpr int CapsLockPane = 59137;
    static constexpr int NumLockPane = 59138;
    static constexpr int ScrollLockPane = 59139;

    explicit StatusBar(CommandBars *host) : m_host(host) {}
    StatusBarPane *AddPane(int id);
    StatusBarPane *FindPane(int id) const;
    int PaneCount() const { return static_cast<int>(m_panes.size()); }
    StatusBarPane *Pane(int index) const;
    void RemoveAll();
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    QString IdleText() const { return m_idleText; }
    void setIdleText(const QString &text);

private:
    CommandBars *m_host;
    std::vector<std::unique_ptr<StatusBarPane>> m_panes;
    bool m_visible = false;
    QString m_idleText;
};

// Key modifiers of a binding, as the forms combine them.
enum KeyModifier { NoModifier = 0, ShiftKey = 1, ControlKey = 2, AltKey = 4 };

// The command-bar host of a form: its bars, context menus, "Actions", key bindings and status
// bar, drawn as a ribbon or as a menu bar with toolbars along the form's top edge and a status
// bar along its bottom. Forms lay out their own content in ClientRect() on Resize().
class CommandBars : public QObject {
    Q_OBJECT
public:
    // `form` is the window the bars are drawn on; the host is its child.
    explicit CommandBars(QWidget *form);
    ~CommandBars() override;

    QWidget *form() const { return m_form; }

    RibbonBar *AddRibbonBar(const QString &title);
    RibbonBar *Ribbon() const { return m_ribbon; }
    // A classic menu bar or a toolbar; under a ribbon they are drawn below it.
    CommandBar *AddMenuBar(const QString &title);
    CommandBar *AddToolBar(const QString &title);
    int BarCount() const { return static_cast<int>(m_bars.size()); }
    CommandBar *Bar(int index) const;
    void DeleteAllBars();

    CommandBar *AddContextMenu(int id, const QString &caption);
    CommandBar *FindContextMenu(int id) const;
    // Shows context menu `id` at a point of the form in twips, or at the mouse when both are -1.
    void ShowContextMenu(int id, double xTwips = -1, double yTwips = -1);

    // The first control with this id on any bar, the ribbon's tabs included, searching popups
    // when `recursive`; then the context menus. Null when none has it.
    CommandBarControl *FindControl(int id, bool recursive = true) const;
    std::vector<CommandBarControl *> FindControls(int id) const;

    // The "Actions" table; switched off until EnableActions. Adding an id again redefines it.
    void EnableActions() { m_actionsEnabled = true; }
    bool ActionsEnabled() const { return m_actionsEnabled; }
    CommandBarAction *AddAction(int id, const QString &caption, const QString &toolTip,
                                const QString &description, const QString &category);
    CommandBarAction *FindAction(int id);
    const CommandBarAction *FindAction(int id) const;

    // Binds a key (VB key code) with modifiers to the command with this id.
    void AddKeyBinding(int modifiers, int vbKeyCode, int commandId);
    // Runs the command bound to this key, as pressing it does; false when none is bound.
    bool TriggerKey(int modifiers, int vbKeyCode);

    StatusBar &statusBar() { return m_statusBar; }
    // Sets the idle text of the message pane or, with an empty text, shows the idle text.
    void SetStatusText(const QString &text);

    // The window's image list, whose icons its controls and panes show; none until one is given.
    void setIcons(const ImageSet *icons);
    const ImageSet &icons() const;

    // The widget drawing a control placed directly on a bar or group; null when not drawn.
    QWidget *widgetFor(const CommandBarControl *control) const;

    // The part of the form the bars leave free, in form pixels.
    QRect ClientRect() const;
    // Theme colours by index, 1 to 54 (0 outside).
    static VbColor GetSpecialColor(int index);

    // Rebuilds the drawn bars now (changes are otherwise drawn at the next event loop turn).
    void RecalcLayout();

    // Change notices from the model: a property of one control, or the shape of the bars.
    void controlChanged(CommandBarControl *control);
    void scheduleRefresh();
    void scheduleStatusRefresh();

    // The drawn bars and the model objects report through these.
    void raiseExecute(CommandBarControl *control);
    void raiseNotify(CommandBarControl *control, int code);
    void raiseKeyDown(int keyCode, int shift, CommandBarControl *focused);
    void raisePaneClick(int paneId);
    void raiseBarMenu(CommandBar *bar, const QPoint &globalPos);
    void raiseResize() { emit Resize(); }
    // Shows a popup bar at a point of the form in twips, or at the mouse when both are -1.
    void showPopup(CommandBar *bar, double xTwips, double yTwips);
    CommandBarControl *FocusedControl() const { return m_focused; }
    void setFocusedControl(CommandBarControl *control) { m_focused = control; }
    void forgetControl(CommandBarControl *control);

signals:
    void Execute(ui::CommandBarControl *control);
    // Combo and gallery notifications: 1 selection changed, 3 focus received, 4 focus lost,
    // 5 text edited, 7 drop-down opened, 8 drop-down closed, 10 selection cancelled, 4114 a
    // gallery item was picked.
    void ControlNotify(ui::CommandBarControl *control, int code);
    void KeyDown(int keyCode, int shift, ui::CommandBarControl *focused);
    void PaneClick(int paneId);
    // The menu offered for a bar on a right click; handlers may empty it (then nothing shows).
    void ToolBarContextMenu(ui::CommandBar *bar, ui::CommandBar *menu);
    void Resize();

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Walks every control list of the host; stops when `visit` returns true.
    bool forEachControl(bool recursive,
                        const std::function<bool(CommandBarControl *)> &visit) const;

    QWidget *m_form;
    RibbonBar *m_ribbon = nullptr;
    std::vector<std::unique_ptr<CommandBar>> m_bars;
    std::vector<std::unique_ptr<CommandBar>> m_contextMenus;
    std::vector<std::unique_ptr<CommandBarAction>> m_actions;
    bool m_actionsEnabled = false;
    struct Binding {
        int modifiers;
        int key;
        int commandId;
        QShortcut *shortcut;
    };
    std::vector<Binding> m_bindings;
    // Stand-ins carrying the id of a bound command that no bar shows (owned by the holder).
    CommandBarControls m_bindingHolder;
    std::map<int, CommandBarControl *> m_bindingControls;
    StatusBar m_statusBar;
    const ImageSet *m_icons = nullptr;
    CommandBarControl *m_focused = nullptr;
    std::unique_ptr<CommandBarsView> m_view;
    bool m_refreshPending = false;
    bool m_statusRefreshPending = false;
};

} // namespace ui
