#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace menuctl {

// Takes the thread's popup menus over while a menu of the host is open, when the platform
// draws no flat menus itself: each popup, as it is shown, keeps an image of the screen behind
// it, from which the control paints the popup's soft shadow band, and gives it up when it is
// hidden. It watches every popup of the thread, as the platform's menu hook did, through an
// event filter on the application; two controls on one thread share the thread's state.
class clsMenuHook : public QObject {
    Q_OBJECT
public:
    clsMenuHook() = default;
    ~clsMenuHook() override;

    void Init(QWidget *hwnd, bool bHacerFlat);
    void UnInit();
    QWidget *Handle() const { return m_handle; }
    void RemoveHook();

    // The host's marker that it is hooked.
    static constexpr const char *kMarcaGancho = "MenuHookID";
    // On a popup that is taken over: the image of the screen behind it.
    static constexpr const char *kFondoPopup = "MenuFondoPopup";

    // Whether the thread leaves popups with their own look (the last Init's bHacerFlat false).
    static bool DejarPopups();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InstallHook();
    static bool Enganchado(const QWidget *ventana);

    QPointer<QWidget> m_handle;
    bool m_instalado = false;
};

} // namespace menuctl
