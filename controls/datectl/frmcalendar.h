#pragma once

#include "datectl/clsmemdc.h"
#include "datectl/drawing.h"

#include "vb/variant.h"

#include <QWidget>

#include <optional>

namespace datectl {

// The month calendar the date box drops down: month name and year between two arrows, a band
// of weekday names from a chosen first day, and six weeks of days. It paints everything on an
// off-screen surface and shows it in one copy. Every move of the selection is reported at
// once (DateSelectChange); a pick, Enter or Escape reports the final date (DateClick) and
// closes the window; a click outside closes it without a pick.
class frmCalendar : public QWidget {
    Q_OBJECT
public:
    // A pop-up window; with WA_DeleteOnClose it releases itself when it closes.
    explicit frmCalendar(QWidget *parent = nullptr);

    // Inputs, set by the date box before loc_Show.
    vb::Date prm_Value;
    ctldraw::Color prm_MonthBackColor = ui::sys::ButtonFace;
    ctldraw::Color prm_MonthForeColor = ui::sys::MenuText;
    ctldraw::Color prm_WeekBackColor = ui::sys::ApplicationWorkspace;
    ctldraw::Color prm_WeekForeColor = ui::sys::WindowBackground;
    ctldraw::Color prm_PrePostMonthForeColor = ui::sys::GrayText;
    int prm_StartOfWeek = 2;
    int prmCtrlHeight = 0; // twips: the date box's height
    int prmLeft = 0;       // screen twips: the date box's right edge
    int prmTop = 0;        // screen twips: the date box's bottom edge

    ctldraw::Color BackColor() const { return m_backColor; }
    void setBackColor(ctldraw::Color color) { m_backColor = color; }
    ctldraw::Color ForeColor() const { return m_foreColor; }
    void setForeColor(ctldraw::Color color) { m_foreColor = color; }

    // Sizes and places the window from the inputs and paints it; the date box then shows it.
    void loc_Show();

    // The date whose cell lies under a point of the window, or the selected date.
    vb::Date FechaEnPunto(int x, int y) const;
    // The first date the grid shows.
    vb::Date PrimerDiaGrilla() const;
    // The off-screen frame last painted.
    const QImage *frame() const;

signals:
    void DateSelectChange(vb::Date &dtSelect);
    void DateClick(vb::Date &dtClick);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void teclaCalendario(QKeyEvent *event);
    void soltarBoton(QMouseEvent *event);
    void medir();
    void DibujarCalendario();
    void DibujarMes(QPainter &painter);
    void DibujarFlechas(QPainter &painter);
    void RedibujarFlechas();
    void DibujarDiasSemana(QPainter &painter);
    void DibujarDias(QPainter &painter);
    void DibujarSeleccion(QPainter &painter, const ctldraw::Rect &cell);
    void DibujarNumero(QPainter &painter, vb::Date date, const ctldraw::Rect &cell,
                       ctldraw::Color color);
    void DibujarFlecha(QPainter &painter, const ctldraw::Rect &area, bool left,
                       ctldraw::Color color);
    void CambiarFecha(vb::Date nueva);
    void MarcarCelda(vb::Date date);
    void elegir(vb::Date date);
    ctldraw::Rect RectanguloCelda(int column, int row) const;
    ctldraw::Rect CeldaDeFecha(vb::Date date) const;
    bool enMesMostrado(vb::Date date) const;
    bool enGrilla(int x, int y) const;
    ctldraw::Color colorSeleccion() const;
    void mostrarSuperficie();

    ctldraw::Color m_backColor = ui::sys::WindowBackground;
    ctldraw::Color m_foreColor = ui::sys::MenuText;
    ctldraw::clsMemDC m_surface;
    int m_lineHeight = 0;
    int m_cellWidth = 0;
    ctldraw::Rect m_monthBand;
    ctldraw::Rect m_weekBand;
    ctldraw::Rect m_leftArrow;
    ctldraw::Rect m_rightArrow;
    vb::Date m_gridStart;
    std::optional<vb::Date> m_marked;
    bool m_drag = false;
    bool m_leftPressed = false;
    bool m_rightPressed = false;
    bool m_leftHot = false;
    bool m_rightHot = false;
};

} // namespace datectl
