/*
 * Implements the filter-panel controls' value accessors on top of their base widgets, and free
 * helpers that read and set a widget's position and size in twips while the widget itself works in
 * pixels. Every rejected value raises the same run-time error 380 with one message, so scripts see
 * one kind of failure for invalid property values.
 */
#include "controlespanel.h"

#include "ui/twips.h"
#include "vb/datetime.h"
#include "vb/error.h"

namespace querydoc {

namespace {

constexpr int kValorNoValido = 380;

} // namespace

void ComboPanel::setListIndex(int16_t posicion)
{
    // Accepts -1 (no selection) through ListCount() - 1: with three items, 2 is valid and 3
    // raises.
    if (posicion < -1 || posicion >= ListCount())
        throw vb::Error(kValorNoValido, QStringLiteral("El valor de la propiedad no es válido"));
    vymComboFlat::setListIndex(posicion);
}

QDate FechaPanel::valor() const
{
    return vb::toQDate(Value());
}

void FechaPanel::setValor(QDate fecha)
{
    setValue(vb::fromQDate(fecha));
}

void FechaPanel::copyPropertiesFrom(const FechaPanel &otro)
{
    // Base properties are copied first, then the date box's own format and colours.
    copiarDe(otro);
    setDateFormat(otro.DateFormat());
    setBackColor(otro.BackColor());
    setForeColor(otro.ForeColor());
}

void ImportePanel::setImporte(double importe)
{
    setText(vb::Variant(importe));
}

void ImportePanel::copyPropertiesFrom(const ImportePanel &otro)
{
    // Same order as for the date box: base properties, then the amount's format and display
    // colours.
    copiarDe(otro);
    setFormato(otro.Formato());
    setBackColorDisplay(otro.BackColorDisplay());
    setForeColorDisplay(otro.ForeColorDisplay());
}

int CheckPanel::valor() const
{
    return Value();
}

void CheckPanel::setValor(int valor)
{
    // setValue reports a refused value by returning false, which is turned into error 380.
    if (!setValue(valor))
        throw vb::Error(kValorNoValido, QStringLiteral("El valor de la propiedad no es válido"));
}

void EtiquetaPanel::copyPropertiesFrom(const EtiquetaPanel &otro)
{
    copiarDe(otro);
    setFrameShape(otro.frameShape());
    setAutoFillBackground(otro.autoFillBackground());
}

// Each reader converts the widget's pixel geometry to twips, so scripts read every measure in one
// unit.
float leftDe(const QWidget &w) { return float(ui::pixelsToTwips(w.x())); }
float topDe(const QWidget &w) { return float(ui::pixelsToTwips(w.y())); }
float widthDe(const QWidget &w) { return float(ui::pixelsToTwips(w.width())); }
float heightDe(const QWidget &w) { return float(ui::pixelsToTwips(w.height())); }

void setLeft(QWidget &w, float twips)
{
    // Only the horizontal position changes; the vertical one is kept in pixels as it is.
    w.move(ui::twipsToPixels(twips), w.y());
}

void setTop(QWidget &w, float twips)
{
    w.move(w.x(), ui::twipsToPixels(twips));
}

void setWidth(QWidget &w, float twips)
{
    // Negative sizes raise before any resize; the position setters accept negatives, so a control
    // may be moved past the panel's left or top edge.
    if (twips < 0)
        throw vb::Error(kValorNoValido, QStringLiteral("El valor de la propiedad no es válido"));
    w.resize(ui::twipsToPixels(twips), w.height());
}

void setHeight(QWidget &w, float twips)
{
    if (twips < 0)
        throw vb::Error(kValorNoValido, QStringLiteral("El valor de la propiedad no es válido"));
    w.resize(w.width(), ui::twipsToPixels(twips));
}

} // namespace querydoc
