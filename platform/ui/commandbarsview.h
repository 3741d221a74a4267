#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <map>
#include <memory>

class QLabel;
class QMenu;
class QVBoxLayout;
class QToolButton;

namespace ui {

class CommandBar;
class CommandBarControl;
class CommandBars;

// Draws a CommandBars host on its form with widgets: the ribbon (or a menu bar and toolbars)
// along the top, the status bar along the bottom. Structure changes rebuild the widgets;
// property changes update the one widget of a control in place, so a focused box keeps its
// focus while its lists change. Menus are filled when they open, so they always show the model.
class CommandBarsView {
public:
    explicit CommandBarsView(CommandBars *host);
    ~CommandBarsView();

    // Rebuilds the bars and the status bar, or the status bar alone.
    void rebuild();
    void rebuildStatusBar();
    void updateControl(CommandBarControl *control);
    // The form's caption changed: the ribbon's frame draws it.
    void updateCaption();
    void forgetControl(CommandBarControl *control);
    void placeOnForm();
    QRect clientRect() const;
    void showMessage(const QString &text);
    void showMenu(CommandBar *bar, const QPoint &globalPos);
    void offerBarMenu(CommandBar *bar, const QPoint &globalPos);
    // Carries out the entries of the view's own bar menu; false for every other control.
    bool handleOwnMenu(CommandBarControl *control);

    // The drawn widget of a control placed directly on a bar or group (tests, screenshots).
    QWidget *widgetFor(const CommandBarControl *control) const;
    QWidget *topArea() const { return m_top; }
    QWidget *statusArea() const { return m_status; }

    static void fillMenu(CommandBars *host, QMenu *menu, CommandBar *bar);

private:
    // Where a control's button stands: its size, and whether its caption shows.
    enum class ButtonPlace { Small, Large, ToolBar, QuickAccess };

    QWidget *buildRibbon(QWidget *parent);
    void buildMenuAndToolBars(QWidget *area, QVBoxLayout *column);
    QWidget *buildStatusBar();
    QWidget *makeControlWidget(CommandBarControl *control, ButtonPlace place, QWidget *parent);
    void applyToButton(QToolButton *button, CommandBarControl *control, ButtonPlace place);

    CommandBars *m_host;
    QPointer<QWidget> m_top;
    QPointer<QWidget> m_status;
    std::map<const CommandBarControl *, QPointer<QWidget>> m_widgets;
    QPointer<QLabel> m_caption;
    std::unique_ptr<CommandBar> m_barMenu;
};

} // namespace ui
