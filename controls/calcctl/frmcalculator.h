#pragma once

#include "calcctl/calcengine.h"

#include "datectl/drawing.h"

#include <QImage>
#include <QWidget>

#include <array>

namespace calcctl {

// The pop-up calculator the amount box opens beside itself: 21 painted keys, worked by mouse
// and keyboard, every press shown for a moment. It reports the running expression, the result
// or an error through Display and closes on "=", Escape, a click outside or a failure.
class frmCalculator : public QWidget, private CalcEngineView {
    Q_OBJECT
public:
    // A pop-up window; it releases itself (deleteLater) once closed.
    explicit frmCalculator(QWidget *parent = nullptr);

    QString sDecimalSep() const { return m_engine.sDecimalSep(); }
    void setsDecimalSep(const QString &separator) { m_engine.setsDecimalSep(separator); }
    QString sThousandSep() const { return m_engine.sThousandSep(); }
    void setsThousandSep(const QString &separator) { m_engine.setsThousandSep(separator); }
    void setprmLeft(int lLeft) { m_left = lLeft; }             // twips: the box's right edge
    void setprmTop(int lTop) { m_top = lTop; }                 // twips: the box's bottom edge
    void setprmCtrlHeight(int lHeight) { m_ctrlHeight = lHeight; } // twips
    void setprmBackColorFrm(ctldraw::Color lColor);
    void setprmBackColorNumber(ctldraw::Color lColor);
    void setprmForeColorNumber(ctldraw::Color lColor);
    void setprmBackColorOperator(ctldraw::Color lColor);
    void setprmForeColorOperator(ctldraw::Color lColor);
    double prmValor() const { return m_engine.prmValor(); }
    void setprmValor(double dValor) { m_engine.setprmValor(dValor); }
    void setprmOperator(const QString &sOperator) { m_operator = sOperator; }
    bool ReturnPress() const { return m_engine.ReturnPress(); }

    // The window's load, once every member is set: places and paints the window, shows the
    // entry and replays the opening key. The caller shows the window afterwards.
    void Cargar();

    // Key rectangles in client pixels (Windows layout: right and bottom exclusive for the face).
    static ctldraw::Rect rectanguloTecla(int key);
    // The key under a point of the window, edges included; -1 for none.
    static int BotonEnPunto(QPoint point);
    const CalcEngine &engine() const { return m_engine; }
    const QImage &frame() const { return m_surface; }

signals:
    void Display(const QString &sDisplay);
    // The window has closed; ReturnPress tells how.
    void Cerrado();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The engine's view.
    void showKey(int key, bool pressed) override;
    void pause(int milliseconds) override;
    void display(const QString &text) override;
    void closeWindow() override;

    void DibujarBotones();
    void DibujarBoton(int key, bool pressed);

    CalcEngine m_engine{this};
    QImage m_surface;
    int m_left = 0;
    int m_top = 0;
    int m_ctrlHeight = 0;
    QString m_operator;
    ctldraw::Color m_backColorFrm = 0xFFFFFF;
    ctldraw::Color m_backColorNumber = 0xF0F0F0;
    ctldraw::Color m_foreColorNumber = 0;
    ctldraw::Color m_backColorOperator = 0xE2B598;
    ctldraw::Color m_foreColorOperator = 0;
    // The key held by the mouse, -1 for none; whether it is drawn pressed now.
    int m_held = -1;
    bool m_heldShownPressed = false;
    bool m_closing = false;
};

} // namespace calcctl
