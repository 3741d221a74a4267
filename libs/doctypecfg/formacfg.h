#pragma once

#include <QDialog>
#include <QString>

class QEvent;
class QLineEdit;

namespace vb {
class Error;
}
namespace ui {
class vymButtonFlat;
}

namespace doctypecfg {

// What the library's small dialogs share: the window colour, the bottom strip with its buttons
// standing right-aligned, the owner handed back at close, the caption as the title of every
// message, and the error box of a failed procedure. Subclasses lay their controls out in
// `contenido()` and add their buttons with `agregarBoton`, in tab order.
class FormaCFG : public QDialog {
    Q_OBJECT
public:
    explicit FormaCFG(QWidget *parent = nullptr);
    ~FormaCFG() override;

    void done(int result) override;

protected:
    QWidget *contenido() const { return m_contenido; }
    QWidget *picButtons() const { return m_picButtons; }
    // A flat button on the strip, placed left of none (the first) or right of the last added.
    ui::vymButtonFlat *agregarBoton(const QString &nombre);
    // The caption; it also titles the dialog's messages.
    void setTitulo(const QString &titulo);
    QString titulo() const { return windowTitle(); }
    // "Error - " and the procedure under the caption, with the error's one-line text.
    void mostrarError(const QString &procedimiento, const vb::Error &error) const;
    // The next control in tab order gets the focus, as the Tab key would.
    void EnviarTab();
    // The box selects its whole text whenever it gets the focus.
    void seleccionarAlEntrar(QLineEdit *caja);
    // Enter pressed in `control` (its key is swallowed); the default does nothing.
    virtual void alPulsarEnter(QWidget *control);
    // The controls whose Enter is handed to alPulsarEnter.
    void capturarEnter(QWidget *control);
    // The event is the focus leaving a control while the dialog shows. Another window taking
    // the activation (a message, the picker) is no leaving of the control.
    bool salidaDelControl(const QEvent *event) const;

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_contenido;
    QWidget *m_picButtons;
    QObject *m_propietario = nullptr;
    bool m_cargado = false;
};

} // namespace doctypecfg
