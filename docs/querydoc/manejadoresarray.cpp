/*
 * Carries out the events a report script sends to arrays of controls of six kinds: combos, dates,
 * amounts, text boxes, labels and checks. ManejadorArray<T>::manejar loads a control on
 * AddControl; for any other event it gives the kind's own handler (Tipo::propio) the first try,
 * then falls back to the placement, tab order, state, tag and focus that every kind shares. Each
 * tipo* function builds a Tipo: the set of events the kind answers (kComunes with some events
 * added and some removed through con), the events listed in conErrores, a preparar step run on
 * each AddControl and, for labels, an estilo handler for font and frame properties.
 */
#include "manejadoresarray.h"

#include "ui/colors.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QFont>

namespace querydoc {

namespace {

using E = common::EventoArrayCtrl;
using vb::Variant;

// Every kind answers these: placement, tab order, state, tag and (but labels) the focus.
const std::set<E> kComunes{E::AddControl, E::SetLeft,     E::GetLeft,     E::SetTop,
                           E::GetTop,     E::SetWidth,    E::GetWidth,    E::SetHeight,
                           E::GetHeight,  E::SetTabIndex, E::GetTabIndex, E::GetEnabled,
                           E::SetEnabled, E::GetVisible,  E::SetVisible,  E::SetTag,
                           E::GetTag,     E::SetBackColor, E::GetBackColor, E::SetForeColor,
                           E::GetForeColor, E::SetFocus};

// Returns a copy of base with mas added and menos removed; removal comes after insertion, so an
// event named in both lists ends up removed.
std::set<E> con(std::set<E> base, std::initializer_list<E> mas, std::initializer_list<E> menos = {})
{
    base.insert(mas);
    for (E e : menos)
        base.erase(e);
    return base;
}

// Colours of the standard widgets, kept as the script gave them and shown through the palette.
int32_t colorDe(const QWidget &w, const char *nombre, int32_t defecto)
{
    const QVariant valor = w.property(nombre);
    return valor.isValid() ? valor.toInt() : defecto;
}

// The script's value is stored as given, so colorDe returns it unchanged, and it is also converted
// into the palette role.
void setColor(QWidget &w, const char *nombre, QPalette::ColorRole rol, int32_t color)
{
    w.setProperty(nombre, color);
    QPalette p = w.palette();
    p.setColor(rol, ui::toQColor(static_cast<ui::VbColor>(color)));
    w.setPalette(p);
}

// The defaults returned before a script sets a colour: the window pair for text boxes, the button
// pair for labels and checks.
constexpr int32_t kFondoVentana = int32_t(0x80000005);
constexpr int32_t kTextoVentana = int32_t(0x80000008);
constexpr int32_t kFondoBoton = int32_t(0x8000000F);
constexpr int32_t kTextoBoton = int32_t(0x80000012);

// The colour events of a standard widget; `fondo` is its background role.
template <typename T>
bool coloresEstandar(E e, T &w, Variant &v, QPalette::ColorRole fondo, QPalette::ColorRole texto,
                     int32_t fondoDefecto, int32_t textoDefecto)
{
    // Returns false for any event other than the four colour ones, so the caller falls through to
    // the shared handling.
    switch (e) {
    case E::GetBackColor: v = Variant(colorDe(w, "BackColor", fondoDefecto)); return true;
    case E::SetBackColor: setColor(w, "BackColor", fondo, vb::CLng(v)); return true;
    case E::GetForeColor: v = Variant(colorDe(w, "ForeColor", textoDefecto)); return true;
    case E::SetForeColor: setColor(w, "ForeColor", texto, vb::CLng(v)); return true;
    default: return false;
    }
}

} // namespace

template <typename T>
void ManejadorArray<T>::manejar(E evento, uint8_t indice, Variant &valor, const Variant &dato)
{
    // An index past UBound is loaded and handed to m_creado; a control already loaded is reused.
    // Either way it is made visible and enabled and then prepared, so adding the same index again
    // resets it.
    if (evento == E::AddControl) {
        if (indice > m_controles.UBound()) {
            T *creado = m_controles.Load(indice);
            if (m_creado)
                m_creado(*creado);
        }
        T &nuevo = *m_controles(indice);
        nuevo.setVisible(true);
        nuevo.setEnabled(true);
        if (m_tipo.preparar)
            m_tipo.preparar(nuevo);
        return;
    }
    // Every other event expects a control already loaded at this index.
    T &c = *m_controles(indice);
    // The kind's handler runs first; the shared switch applies only when it returns false.
    if (m_tipo.propio && m_tipo.propio(evento, c, valor, dato))
        return;
    switch (evento) {
    case E::GetLeft: valor = Variant(leftDe(c)); break;
    case E::SetLeft: setLeft(c, vb::CSng(valor)); break;
    case E::GetTop: valor = Variant(topDe(c)); break;
    case E::SetTop: setTop(c, vb::CSng(valor)); break;
    case E::GetWidth: valor = Variant(widthDe(c)); break;
    case E::SetWidth: setWidth(c, vb::CSng(valor)); break;
    case E::GetHeight: valor = Variant(heightDe(c)); break;
    case E::SetHeight: setHeight(c, vb::CSng(valor)); break;
    case E::GetTabIndex: valor = Variant(c.tabIndex()); break;
    // After a tab index changes, m_tabulacion, when set, lets the owner react to the new order.
    case E::SetTabIndex:
        c.setTabIndex(vb::CInt(valor));
        if (m_tabulacion)
            m_tabulacion();
        break;
    case E::GetEnabled: valor = Variant(c.isEnabled()); break;
    case E::SetEnabled: c.setEnabled(vb::CBool(valor)); break;
    case E::GetVisible: valor = Variant(c.visible()); break;
    case E::SetVisible: c.setVisible(vb::CBool(valor)); break;
    case E::GetTag: valor = Variant(c.tag()); break;
    case E::SetTag: c.setTag(vb::CStr(valor)); break;
    case E::SetFocus: c.setFocus(); break;
    // Events that neither the kind nor the shared switch handles are ignored without an error.
    default: break;
    }
}

template class ManejadorArray<ComboPanel>;
template class ManejadorArray<FechaPanel>;
template class ManejadorArray<ImportePanel>;
template class ManejadorArray<CajaTexto>;
template class ManejadorArray<EtiquetaPanel>;
template class ManejadorArray<CheckPanel>;

ManejadorArray<ComboPanel>::Tipo tipoCombo()
{
    ManejadorArray<ComboPanel>::Tipo t;
    // A combo's tag is written but never read back, and its text is read but never written.
    t.responde = con(kComunes,
                     {E::GetText, E::AddItem, E::AddItemData, E::FindItem, E::FindData, E::ItemData,
                      E::ListIndex, E::SetListIndex, E::RemoveItem, E::ListCount, E::Clear},
                     {E::GetTag});
    t.conErrores = {E::AddControl};
    t.preparar = [](ComboPanel &c) { c.Clear(); };
    t.propio = [](E e, ComboPanel &c, Variant &v, const Variant &dato) {
        switch (e) {
        case E::GetText: v = Variant(c.Text()); return true;
        // The list control picks the first item added to an empty list; a script's list starts
        // with nothing chosen.
        case E::AddItem:
        case E::AddItemData: {
            // antes is read before the item is added. When the list had nothing chosen and the
            // control then picked the new item, the choice is set back to -1 through
            // vymComboFlat's setListIndex, not through ComboPanel's own.
            const int antes = c.ListIndex();
            if (e == E::AddItem)
                c.AddItem(vb::CStr(v));
            else
                c.AddItemData(vb::CStr(v), vb::CLng(dato));
            if (antes == -1 && c.ListIndex() != -1)
                c.vymComboFlat::setListIndex(-1);
            return true;
        }
        // The found position goes through CInt so that it comes back as an Integer.
        case E::FindItem: v = Variant(vb::CInt(Variant(int32_t(c.FindItem(vb::CStr(dato)))))); return true;
        case E::FindData: v = Variant(vb::CInt(Variant(int32_t(c.FindData(vb::CLng(dato)))))); return true;
        // With nothing selected, ItemData leaves valor as it came in.
        case E::ItemData:
            if (c.ListIndex() >= 0)
                v = Variant(c.ItemData(c.ListIndex()));
            return true;
        // ListIndex and ListCount come back as 16-bit Integers.
        case E::ListIndex: v = Variant(int16_t(c.ListIndex())); return true;
        case E::SetListIndex: c.setListIndex(vb::CInt(v)); return true;
        case E::RemoveItem: c.RemoveItem(vb::CInt(v)); return true;
        case E::ListCount: v = Variant(int16_t(c.ListCount())); return true;
        case E::Clear: c.Clear(); return true;
        // Combos use their own colour properties rather than the palette-backed helpers.
        case E::GetBackColor: v = Variant(int32_t(c.BackColor())); return true;
        case E::SetBackColor: c.setBackColor(static_cast<ui::VbColor>(vb::CLng(v))); return true;
        case E::GetForeColor: v = Variant(int32_t(c.ForeColor())); return true;
        case E::SetForeColor: c.setForeColor(static_cast<ui::VbColor>(vb::CLng(v))); return true;
        default: return false;
        }
    };
    return t;
}

ManejadorArray<FechaPanel>::Tipo tipoFecha(std::function<QDate()> hoy)
{
    ManejadorArray<FechaPanel>::Tipo t;
    t.responde = con(kComunes, {E::Clear, E::GetHasValue, E::GetDate, E::SetDate});
    t.conErrores = {E::AddControl};
    // Today's date is stored and the box emptied: the date the calendar opens on.
    t.preparar = [hoy = std::move(hoy)](FechaPanel &c) {
        c.setValor(hoy());
        c.Clear();
    };
    t.propio = [](E e, FechaPanel &c, Variant &v, const Variant &) {
        switch (e) {
        case E::Clear: c.Clear(); return true;
        case E::GetHasValue: v = Variant(c.HasValue()); return true;
        case E::GetDate:
            // With no date, GetDate leaves valor untouched; GetHasValue tells the script whether a
            // date is there.
            if (c.HasValue())
                v = Variant(c.Value());
            return true;
        case E::SetDate: c.setValue(vb::CDate(v)); return true;
        case E::GetBackColor: v = Variant(int32_t(c.BackColor())); return true;
        case E::SetBackColor: c.setBackColor(static_cast<ui::VbColor>(vb::CLng(v))); return true;
        case E::GetForeColor: v = Variant(int32_t(c.ForeColor())); return true;
        case E::SetForeColor: c.setForeColor(static_cast<ui::VbColor>(vb::CLng(v))); return true;
        default: return false;
        }
    };
    return t;
}

ManejadorArray<ImportePanel>::Tipo tipoImporte()
{
    ManejadorArray<ImportePanel>::Tipo t;
    t.responde = con(kComunes, {E::Clear, E::GetHasValue, E::GetImporte, E::SetImporte, E::GetValue,
                                E::SetValue, E::GetText, E::SetText, E::GetFormato, E::SetFormato});
    t.conErrores = {E::GetTabIndex, E::GetTag};
    t.preparar = [](ImportePanel &c) {
        c.setFormato(QString());
        c.Clean();
    };
    t.propio = [](E e, ImportePanel &c, Variant &v, const Variant &) {
        switch (e) {
        case E::Clear: c.Clean(); return true;
        case E::GetHasValue: v = Variant(c.HasValue()); return true;
        case E::GetImporte: v = Variant(c.Text()); return true;
        // The amount setters all store the value converted with CDbl, so SetImporte, SetValue and
        // SetText behave alike, and GetImporte and GetValue both return the Text.
        case E::SetImporte: c.setText(Variant(vb::CDbl(v))); return true;
        case E::GetValue: v = Variant(c.Text()); return true;
        case E::SetValue: c.setText(Variant(vb::CDbl(v))); return true;
        // The workstation's decimal separator and no grouping, whatever the format says.
        case E::GetText: v = Variant(vb::CStr(Variant(c.Text()))); return true;
        case E::SetText: c.setText(Variant(vb::CDbl(v))); return true;
        case E::GetFormato: v = Variant(c.Formato()); return true;
        case E::SetFormato: c.setFormato(vb::CStr(v)); return true;
        // Colours go through the display colour properties.
        case E::GetBackColor: v = Variant(int32_t(c.BackColorDisplay())); return true;
        case E::SetBackColor: c.setBackColorDisplay(static_cast<ui::VbColor>(vb::CLng(v))); return true;
        case E::GetForeColor: v = Variant(int32_t(c.ForeColorDisplay())); return true;
        case E::SetForeColor: c.setForeColorDisplay(static_cast<ui::VbColor>(vb::CLng(v))); return true;
        default: return false;
        }
    };
    return t;
}

ManejadorArray<CajaTexto>::Tipo tipoTexto()
{
    ManejadorArray<CajaTexto>::Tipo t;
    t.responde = con(kComunes, {E::GetText, E::SetText});
    // A text box is emptied each time it is added.
    t.preparar = [](CajaTexto &c) { c.setText(QString()); };
    t.propio = [](E e, CajaTexto &c, Variant &v, const Variant &) {
        switch (e) {
        case E::GetText: v = Variant(c.text()); return true;
        case E::SetText: c.setText(vb::CStr(v)); return true;
        default:
            // Any other event falls to the palette-backed colours with the window defaults, and
            // from there to the shared switch.
            return coloresEstandar(e, c, v, QPalette::Base, QPalette::Text, kFondoVentana, kTextoVentana);
        }
    };
    return t;
}

ManejadorArray<EtiquetaPanel>::Tipo tipoEtiqueta()
{
    ManejadorArray<EtiquetaPanel>::Tipo t;
    // Labels do not take the focus, and besides their caption they answer PropertySET.
    t.responde = con(kComunes, {E::GetCaption, E::SetCaption, E::PropertySET}, {E::SetFocus});
    t.preparar = [](EtiquetaPanel &c) { c.setText(QString()); };
    t.propio = [](E e, EtiquetaPanel &c, Variant &v, const Variant &) {
        switch (e) {
        case E::GetCaption: v = Variant(c.text()); return true;
        case E::SetCaption: c.setText(vb::CStr(v)); return true;
        default:
            return coloresEstandar(e, c, v, QPalette::Window, QPalette::WindowText, kFondoBoton,
                                   kTextoBoton);
        }
    };
    // Each call copies the current font, changes at most one attribute chosen by name and sets the
    // font back; an unknown name changes nothing. A FontSize of 0 or less is ignored.
    t.estilo = [](const QString &nombre, EtiquetaPanel &c, const Variant &v) {
        QFont fuente = c.font();
        if (nombre == QLatin1String("BackStyle")) {
            c.setAutoFillBackground(vb::CInt(v) != 0); // 0 transparent, 1 opaque
        } else if (nombre == QLatin1String("FontName")) {
            fuente.setFamily(vb::CStr(v));
        } else if (nombre == QLatin1String("FontBold")) {
            fuente.setBold(vb::CBool(v));
        } else if (nombre == QLatin1String("FontUnderline")) {
            fuente.setUnderline(vb::CBool(v));
        } else if (nombre == QLatin1String("FontSize")) {
            const float puntos = vb::CSng(v);
            if (puntos > 0)
                fuente.setPointSizeF(puntos);
        } else if (nombre == QLatin1String("BorderStyle")) {
            // Any nonzero BorderStyle draws a box and 0 draws none; Appearance picks sunken or
            // plain in the same way.
            c.setFrameShape(vb::CInt(v) != 0 ? QFrame::Box : QFrame::NoFrame);
        } else if (nombre == QLatin1String("Appearance")) {
            c.setFrameShadow(vb::CInt(v) != 0 ? QFrame::Sunken : QFrame::Plain);
        }
        c.setFont(fuente);
    };
    return t;
}

ManejadorArray<CheckPanel>::Tipo tipoCheck()
{
    ManejadorArray<CheckPanel>::Tipo t;
    t.responde = con(kComunes, {E::GetCaption, E::SetCaption, E::GetValue, E::SetValue});
    // A check is added with no caption and valor 0.
    t.preparar = [](CheckPanel &c) {
        c.setText(QString());
        c.setValor(0);
    };
    t.propio = [](E e, CheckPanel &c, Variant &v, const Variant &) {
        switch (e) {
        case E::GetCaption: v = Variant(c.text()); return true;
        case E::SetCaption: c.setText(vb::CStr(v)); return true;
        // The value comes back as a 16-bit Integer and is set through CInt.
        case E::GetValue: v = Variant(int16_t(c.valor())); return true;
        case E::SetValue: c.setValor(vb::CInt(v)); return true;
        default:
            return coloresEstandar(e, c, v, QPalette::Window, QPalette::WindowText, kFondoBoton,
                                   kTextoBoton);
        }
    };
    return t;
}

} // namespace querydoc
