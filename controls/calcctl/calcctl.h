#pragma once

#include "calcctl/frmcalculator.h"

#include "datectl/drawing.h"
#include "datectl/dropdownedit.h"

#include "vb/variant.h"

class QLineEdit;

namespace ui {
class PropertyBag;
}

namespace calcctl {


// The amount box: a right-aligned display filtered key by key, with a drop-down button that
// opens the pop-up calculator. Digits and the decimal separator are typed; the four
// operators and "(" open the calculator primed with that key; Enter formats the value; C or
// Escape resets it to zero. The value lives as the display's text, formatted with Formato,
// and reaches the host as a number through Text.
//
// Loading the box reads the regional number separators and aligns the monetary separators of
// the application's regional settings with them (never the operating system's).
//
// KeyDown is raised before the box's own handling: a handler may change the key, or cancel
// it (0).
class calcctl : public ctldraw::DropDownEdit {
    Q_OBJECT
public:
    // A new box; it reads the regional separators at once, since boxes are created in code.
    explicit calcctl(QWidget *parent = nullptr);

    void DrawArrowButton();
    bool Enabled() const;
    void setEnabled(bool enabled);
    QFont Font() const;
    void setFont(const QFont &font);
    void Refresh();
    ctldraw::Color BackColorNumber() const { return m_backColorNumber; }
    void setBackColorNumber(ctldraw::Color color);
    ctldraw::Color BackColorCalculator() const { return m_backColorCalculator; }
    void setBackColorCalculator(ctldraw::Color color);
    ctldraw::Color BackColorOperator() const { return m_backColorOperator; }
    void setBackColorOperator(ctldraw::Color color);
    ctldraw::Color ForeColorNumber() const { return m_foreColorNumber; }
    void setForeColorNumber(ctldraw::Color color);
    ctldraw::Color ForeColorOperator() const { return m_foreColorOperator; }
    void setForeColorOperator(ctldraw::Color color);
    QString Formato() const { return m_formato; }
    void setFormato(const QString &pattern);
    // Always the button face; writing does nothing.
    ctldraw::Color BackColorButton() const;
    void setBackColorButton(ctldraw::Color) {}
    // The value: the display read as a number and rounded as the format shows it; 0 when the
    // display holds no number. Writing shows the value formatted (0 for what is no number; a
    // text is read under the regional settings).
    double Text() const;
    void setText(const vb::Variant &value);
    // Always the hover face; writing does nothing.
    ctldraw::Color BackColorButtonOver() const;
    void setBackColorButtonOver(ctldraw::Color) {}
    ctldraw::Color BackColorDisplay() const { return colorFondo(); }
    void setBackColorDisplay(ctldraw::Color color);
    ctldraw::Color ForeColorDisplay() const { return colorTexto(); }
    void setForeColorDisplay(ctldraw::Color color);
    void Clean();
    bool SelGotFocus() const { return m_selGotFocus; }
    void setSelGotFocus(bool select);
    bool HasValue() const;

    void ReadProperties(const ui::PropertyBag &bag);
    void WriteProperties(ui::PropertyBag &bag) const;

    // Opens the pop-up calculator on the value shown, as F4 does.
    void AbrirCalculadora() { ShowCalculator(QString()); }

    // The separators in use, read from the regional settings.
    QString decimalSeparator() const { return m_decimalSep; }
    QString thousandsSeparator() const { return m_thousandSep; }
    // The open pop-up calculator, or nullptr; the display.
    frmCalculator *calculator() const { return static_cast<frmCalculator *>(desplegable()); }
    QLineEdit *display() const { return editor(); }

protected:
    bool teclaPulsada(QKeyEvent *event) override;
    bool eventoDelTexto(QEvent *event) override;
    void AbrirDesplegable() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool teclaAbajo(QKeyEvent *event);
    bool caracter(QKeyEvent *event);
    void ShowCalculator(const QString &op);
    void calculadoraCerrada();
    void ApplyCalculatorColors();
    void ValidarSeparadoresRegionales();
    bool esNumerico() const;
    void formatearDisplay();
    void caretAlFinal();
    bool todoSeleccionado() const;

    QString m_decimalSep;
    QString m_thousandSep;
    QString m_formato = QStringLiteral("#,##0.00");
    bool m_selGotFocus = true;
    ctldraw::Color m_backColorNumber = ui::sys::ButtonFace;
    ctldraw::Color m_backColorCalculator = ui::sys::WindowBackground;
    ctldraw::Color m_backColorOperator;
    ctldraw::Color m_foreColorNumber = ui::sys::ButtonText;
    ctldraw::Color m_foreColorOperator = ui::sys::ButtonText;
    bool m_keypadDecimal = false;
};

} // namespace calcctl
