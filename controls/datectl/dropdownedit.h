#pragma once

#include "datectl/drawing.h"
#include "datectl/dropdownbutton.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QLineEdit;

namespace ctldraw {

// What the date and amount boxes share: a frameless text box at the left, a drop-down button
// painted on the box's own surface at the right, the pop-up that button opens, and the events
// the boxes raise to their hosts. Each box keeps its own layout, keys and values; when KeyDown
// is raised relative to a box's own key handling is the box's rule.
class DropDownEdit : public QWidget {
    Q_OBJECT
public:
    // Closes the open pop-up without raising anything.
    ~DropDownEdit() override;

    QSize sizeHint() const override;

signals:
    void Change();
    void Click();
    void DblClick();
    void KeyDown(int &KeyCode, int &Shift);
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    void MouseDown(int &Button, int &Shift, float &X, float &Y);
    void MouseMove(int &Button, int &Shift, float &X, float &Y);
    void MouseUp(int &Button, int &Shift, float &X, float &Y);
    // A persisted property changed: the host saves the form's settings again.
    void PropertyChanged(const QString &name);

protected:
    // Where each box puts its button relative to its text box.
    struct ButtonPlacement {
        int gap = 0;               // pixels between the text box's right edge and the button
        bool hitInnerFace = false; // the press test uses the inner face, not the whole button
    };

    DropDownEdit(QWidget *parent, ButtonPlacement placement);

    QLineEdit *editor() const { return m_text; }
    // The font a box takes when none is stored: its parent's, or the application's.
    QFont fuenteAmbiente() const;

    // The text box's colours; the background is also the surface's behind the button. Setting
    // one applies it to the text box at once; the surface waits for DibujarBoton.
    Color colorFondo() const { return m_backColor; }
    void setColorFondo(Color color);
    Color colorTexto() const { return m_foreColor; }
    void setColorTexto(Color color);

    // A box without a button shows only its text box and ignores the mouse on its surface.
    bool botonVisible() const { return m_buttonShown; }
    void setBotonVisible(bool shown) { m_buttonShown = shown; }
    // Paints the surface again from the current geometry, colours and button state.
    void DibujarBoton();

    void marcarCambio(const QString &name);

    // The open pop-up, or nullptr. Closing it here raises nothing back to the box; a pop-up
    // that closes on its own is forgotten with setDesplegable(nullptr).
    QWidget *desplegable() const { return m_popup; }
    void setDesplegable(QWidget *popup) { m_popup = popup; }
    void cerrarDesplegable();

    // A key went down in the text box (not Tab): true when the text box must not act on it.
    // A vb::Error thrown here ends the key's handling.
    virtual bool teclaPulsada(QKeyEvent *event) = 0;
    // Any other event of the text box the box cares about (focus); true to consume it.
    virtual bool eventoDelTexto(QEvent *event);
    // The button was clicked.
    virtual void AbrirDesplegable() = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void aplicarColores();
    bool botonActivo() const;
    bool reenviarRaton(QEvent *event);

    QLineEdit *m_text;
    QImage m_surface;
    QPointer<QWidget> m_popup;
    Color m_backColor = ui::sys::WindowBackground;
    Color m_foreColor = ui::sys::WindowText;
    ButtonPlacement m_placement;
    bool m_buttonShown = true;
    DropDownButton m_boton;
};

} // namespace ctldraw
