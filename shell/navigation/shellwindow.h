#pragma once

#include <QSize>
#include <QString>

namespace shell {

// What navigation asks of the main window and its browser pane. The window implements it;
// tests use a fake.
class ShellWindow {
public:
    virtual ~ShellWindow() = default;

    // True when the pane's current document is the shell's frame set (it has frames).
    virtual bool DocumentoTieneFrames() = 0;
    // The pane's named property mailbox ("ptyMenu", "ptyAcciones").
    virtual void PutProperty(const QString &name, const QString &value) = 0;
    virtual QString GetProperty(const QString &name) = 0;
    // Calls Inicializar of the document the pane hosts with its parameter string.
    virtual void InicializarDocumento(const QString &parametros) = 0;
    // Lets pending user-interface events run once.
    virtual void ProcesarEventos() = 0;
    // The screen size in pixels.
    virtual QSize PantallaPixeles() = 0;
    // The short invisible pause of an empty page message (about 180 ms).
    virtual void PausaBreve() = 0;
    // Default mouse pointer and a repaint of the main window.
    virtual void RestaurarPunteroYRepintar() = 0;
    // The open-file dialog of the upgrade ("Zip (*.zip)"); "" when cancelled.
    virtual QString SeleccionarArchivoZip() = 0;
    // Opens an address in the desktop's web browser; false when no browser took it.
    virtual bool AbrirNavegadorExterno(const QString &url) = 0;
};

} // namespace shell
