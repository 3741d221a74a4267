#include "clsmenuhook.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QScreen>

namespace menuctl {

namespace {

// Each thread that hosts controls has its own state, as the platform's per-thread hooks had.
struct EstadoHilo {
    clsMenuHook *ganchoActual = nullptr;
    bool dejarPopups = false;
};

EstadoHilo &Estado()
{
    thread_local EstadoHilo estado;
    return estado;
}

// What the screen shows where the popup is about to appear; a null image where the platform
// cannot grab the screen, and the control then paints a plain band.
QImage PantallaDetras(const QWidget *popup)
{
    QScreen *pantalla = popup->screen();
    if (!pantalla)
        return {};
    const QRect g = popup->geometry();
    return pantalla->grabWindow(0, g.x(), g.y(), g.width(), g.height()).toImage();
}

// Giving a popup back drops the image; taking it over undoes an earlier take-over first.
void DevolverPopup(QWidget *popup)
{
    popup->setProperty(clsMenuHook::kFondoPopup, QVariant());
}

void TomarPopup(QWidget *popup)
{
    DevolverPopup(popup);
    popup->setProperty(clsMenuHook::kFondoPopup, PantallaDetras(popup));
}

} // namespace

clsMenuHook::~clsMenuHook()
{
    UnInit();
}

bool clsMenuHook::DejarPopups()
{
    return Estado().dejarPopups;
}

bool clsMenuHook::Enganchado(const QWidget *ventana)
{
    return ventana && ventana->property(kMarcaGancho).toULongLong() != 0;
}

void clsMenuHook::Init(QWidget *hwnd, bool bHacerFlat)
{
    m_handle = hwnd;
    Estado().dejarPopups = !bHacerFlat;
    InstallHook();
}

void clsMenuHook::UnInit()
{
    if (m_handle && Enganchado(m_handle))
        RemoveHook();
}

void clsMenuHook::InstallHook()
{
    if (!m_handle || Enganchado(m_handle))
        return;
    qApp->installEventFilter(this);
    m_instalado = true;
    Estado().ganchoActual = this;
    m_handle->setProperty(kMarcaGancho, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
}

void clsMenuHook::RemoveHook()
{
    if (!m_handle || !Enganchado(m_handle))
        return;
    if (m_instalado)
        qApp->removeEventFilter(this);
    m_instalado = false;
    if (Estado().ganchoActual == this)
        Estado().ganchoActual = nullptr;
    m_handle->setProperty(kMarcaGancho, QVariant());
}

bool clsMenuHook::eventFilter(QObject *watched, QEvent *event)
{
    auto *popup = qobject_cast<QMenu *>(watched);
    if (!popup || !popup->isWindow())
        return false;
    switch (event->type()) {
    case QEvent::Show:
        if (!Estado().dejarPopups)
            TomarPopup(popup);
        break;
    case QEvent::Hide:
        DevolverPopup(popup);
        break;
    default:
        break;
    }
    return false;
}

} // namespace menuctl
