#pragma once

#include "datectl/drawing.h"
#include "datectl/dropdownedit.h"
#include "datectl/frmcalendar.h"

#include "vb/variant.h"

class QLineEdit;

namespace ui {
class PropertyBag;
}

namespace datectl {


// First day of the calendar week, as the date functions number the weekdays.
enum enCalendarStartWeek : int16_t {
    ecswDomingo = 1,
    ecswLunes = 2,
    ecswMartes = 3,
    ecswMiercoles = 4,
    ecswJueves = 5,
    ecswViernes = 6,
    ecswSabado = 7,
};

// The date box every form takes a date through: a text box that shows and reads dates in the
// regional order, steps the date from the keyboard (Up/Down a day, PageUp/PageDown a month,
// Ctrl+PageUp/PageDown a year, Ctrl+Home/End the month's ends, T or H today) and drops down a
// month calendar from its button (or Alt+Down, F4).
//
// The committed date (Value) and the text are kept apart: HasValue tells whether the text
// still shows the committed date; hosts read Value only then. KeyDown is raised after the
// box's own handling, with the key code as it left it.
class vymDate : public ctldraw::DropDownEdit {
    Q_OBJECT
public:
    // A new box: regional format, today as the committed date, an empty text.
    explicit vymDate(QWidget *parent = nullptr);

    ctldraw::Color BackColor() const { return colorFondo(); }
    void setBackColor(ctldraw::Color color);
    ctldraw::Color ForeColor() const { return colorTexto(); }
    void setForeColor(ctldraw::Color color);
    bool Enabled() const;
    void setEnabled(bool enabled);
    QFont Font() const;
    void setFont(const QFont &font);
    void Refresh();
    QString DateFormat() const { return m_dateFormat; }
    void setDateFormat(const QString &format);
    bool ShowCalendar() const { return botonVisible(); }
    void setShowCalendar(bool show);
    QString Text() const;
    vb::Date Value() const { return m_value; }
    void setValue(vb::Date value);

    ctldraw::Color CalendarBackColor() const { return m_calBackColor; }
    void setCalendarBackColor(ctldraw::Color color);
    ctldraw::Color CalendarForeColor() const { return m_calForeColor; }
    void setCalendarForeColor(ctldraw::Color color);
    ctldraw::Color CalendarMonthBackColor() const { return m_calMonthBackColor; }
    void setCalendarMonthBackColor(ctldraw::Color color);
    ctldraw::Color CalendarMonthForeColor() const { return m_calMonthForeColor; }
    void setCalendarMonthForeColor(ctldraw::Color color);
    ctldraw::Color CalendarPrePostMonthForeColor() const { return m_calPrePostColor; }
    void setCalendarPrePostMonthForeColor(ctldraw::Color color);
    enCalendarStartWeek CalendarStartOfWeek() const { return m_calStartOfWeek; }
    void setCalendarStartOfWeek(enCalendarStartWeek day);
    ctldraw::Color CalendarWeekBackColor() const { return m_calWeekBackColor; }
    void setCalendarWeekBackColor(ctldraw::Color color);
    ctldraw::Color CalendarWeekForeColor() const { return m_calWeekForeColor; }
    void setCalendarWeekForeColor(ctldraw::Color color);

    bool HasValue() const;
    // Empties the text and the commit marker; the committed date stays.
    void Clear();

    // The stored design settings of a form. A value equal to its default is not stored.
    void ReadProperties(const ui::PropertyBag &bag);
    void WriteProperties(ui::PropertyBag &bag);

    // The open drop-down calendar, or nullptr.
    frmCalendar *calendar() const { return static_cast<frmCalendar *>(desplegable()); }
    // The inner text box.
    QLineEdit *textBox() const { return editor(); }

protected:
    bool teclaPulsada(QKeyEvent *event) override;
    bool eventoDelTexto(QEvent *event) override;
    void AbrirDesplegable() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool teclaAbajo(QKeyEvent *event);
    bool caracter(QKeyEvent *event);
    void ConfirmarTexto();
    void MostrarCalendario();
    void fechaDelCalendario(vb::Date &date);
    void mostrarFecha(vb::Date date);
    void escribirTexto(vb::Date date);
    void Layout();

    QString m_tag; // the commit marker: "1" while the text shows the committed date
    vb::Date m_value;
    QString m_regionalFormat;
    QString m_dateFormat;
    ctldraw::Color m_calBackColor = ui::sys::WindowBackground;
    ctldraw::Color m_calForeColor = ui::sys::MenuText;
    ctldraw::Color m_calMonthBackColor = ui::sys::ButtonFace;
    ctldraw::Color m_calMonthForeColor = ui::sys::MenuText;
    ctldraw::Color m_calPrePostColor = ui::sys::GrayText;
    enCalendarStartWeek m_calStartOfWeek = ecswLunes;
    ctldraw::Color m_calWeekBackColor = ui::sys::ApplicationWorkspace;
    ctldraw::Color m_calWeekForeColor = ui::sys::WindowBackground;
    bool m_suppress = false;
};

} // namespace datectl
