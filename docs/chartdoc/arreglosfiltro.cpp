/*
 * Emulates a script's control array of one kind of filter control (check box, combo, text box,
 * amount, date or label) on a panel, with elements addressed by index. ArregloFiltro maps each
 * index to its widget, creating element 0 at construction and any other on AddControl. evento
 * passes each property or method request to manejar, which handles first what every kind shares,
 * then what is proper to the kind. Widget events reach the script as procedure calls whose first
 * argument is the index, and Enter moves to the next control. The remaining public methods read an
 * element's value and tag as text, set them back, and list the visible elements for printing.
 */
#include "arreglosfiltro.h"

#include "calcctl/calcctl.h"
#include "datectl/vymdate.h"
#include "ui/checkbox.h"
#include "ui/colors.h"
#include "ui/focusrules.h"
#include "ui/twips.h"
#include "ui/vymcomboflat.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace chartdoc {

namespace {

using E = common::EventoArrayCtrl;
using vb::Variant;

// Character code the script uses for Enter. It is sent in KeyPress arguments and compared with the
// key the combo and the drop-down edits report.
constexpr int kEnter = 13;
// Error numbers raised for a missing element (existente) and for a value a check box rejects.
constexpr int kElementoInexistente = 340;
constexpr int kValorNoValido = 380;

// The script gives places and sizes in twips; widgets use pixels.
int px(double twips)
{
    return ui::twipsToPixels(twips);
}

// Returned as float because the script reads these properties as singles.
float tw(int pixels)
{
    return float(ui::pixelsToTwips(pixels));
}

int32_t colorDe(const QWidget &w, QPalette::ColorRole rol)
{
    return ui::fromQColor(w.palette().color(rol));
}

// The Window and Base roles are painted only with auto-fill on, so a background colour would
// otherwise not show.
void pintar(QWidget &w, QPalette::ColorRole rol, int32_t color)
{
    QPalette paleta = w.palette();
    paleta.setColor(rol, ui::toQColor(color));
    if (rol == QPalette::Window || rol == QPalette::Base)
        w.setAutoFillBackground(true);
    w.setPalette(paleta);
}

QString texto(const Variant &v)
{
    return vb::CStr(v);
}

} // namespace

// Parented to the panel, so it lives as long as the panel. Element 0 exists, hidden, from the
// start.
ArregloFiltro::ArregloFiltro(Clase clase, QWidget *panel, Servicios servicios)
    : QObject(panel), m_clase(clase), m_panel(panel), m_servicios(std::move(servicios))
{
    crear(0);
}

// Gives nullptr both for an index never created and for a null entry.
QWidget *ArregloFiltro::elemento(int indice) const
{
    const auto it = m_elementos.find(indice);
    return it == m_elementos.end() ? nullptr : it->second.data();
}

// Lists only indices whose entry is not null.
std::vector<int> ArregloFiltro::indices() const
{
    std::vector<int> lista;
    for (const auto &[indice, w] : m_elementos)
        if (w)
            lista.push_back(indice);
    return lista;
}

// Gives 0 for a missing element or one whose TabIndex property was never set.
int ArregloFiltro::tabIndex(int indice) const
{
    const QWidget *w = elemento(indice);
    return w ? w->property("TabIndex").toInt() : 0;
}

// Throws kElementoInexistente with a message naming the index.
QWidget &ArregloFiltro::existente(int indice) const
{
    QWidget *w = elemento(indice);
    if (!w)
        throw vb::Error(
            kElementoInexistente,
            QStringLiteral("El elemento %1 de la matriz de controles no existe").arg(indice));
    return *w;
}

// Builds the widget for the array's kind, wires its events and stores it at the index, replacing
// any earlier entry there. Script procedures get the index as their first argument; with no
// procedimiento service they are dropped.
QWidget *ArregloFiltro::crear(int indice)
{
    QWidget *w = nullptr;
    const QString argumento = QString::number(indice);
    auto procedimiento = [this](const QString &nombre, const QString &argumentos) {
        if (m_servicios.procedimiento)
            m_servicios.procedimiento(nombre, argumentos);
    };
    switch (m_clase) {
    case Clase::Check:
        w = new ui::CheckBox(m_panel);
        break;
    case Clase::Combo: {
        auto *combo = new ui::vymComboFlat(m_panel);
        connect(combo, &ui::vymComboFlat::Change, this, [procedimiento, argumento] {
            procedimiento(QStringLiteral("cfCombo_Change"), argumento);
        });
        connect(combo, &ui::vymComboFlat::Click, this, [procedimiento, argumento] {
            procedimiento(QStringLiteral("cfCombo_Click"), argumento);
        });
        // KeyPress sends "index, key", such as "2, 13" for Enter on element 2. Enter then moves
        // on, and the key is zeroed so the combo does nothing more with it.
        connect(combo, &ui::vymComboFlat::KeyPress, this,
                [this, procedimiento, argumento, indice](int &tecla) {
                    procedimiento(QStringLiteral("cfCombo_KeyPress"),
                                  argumento + QStringLiteral(", ") + QString::number(tecla));
                    if (tecla == kEnter) {
                        enter(indice);
                        tecla = 0;
                    }
                });
        // Validate sends the current cancel flag as "True" or "False" after the index.
        connect(
            combo, &ui::vymComboFlat::Validate, this, [procedimiento, argumento](bool &cancelar) {
                procedimiento(
                    QStringLiteral("cfCombo_Validate"),
                    argumento + (cancelar ? QStringLiteral(", True") : QStringLiteral(", False")));
            });
        w = combo;
        break;
    }
    case Clase::Texto: {
        auto *caja = new QLineEdit(m_panel);
        // textChanged also fires when text is set from code, so restaurar and SetText raise
        // Texto_Change too.
        connect(caja, &QLineEdit::textChanged, this, [procedimiento, argumento] {
            procedimiento(QStringLiteral("Texto_Change"), argumento);
        });
        w = caja;
        break;
    }
    case Clase::Importe: {
        auto *importe = new calcctl::calcctl(m_panel);
        // Amount and date elements move on with Enter but call no script procedure.
        connect(importe, &ctldraw::DropDownEdit::KeyPress, this, [this, indice](int &tecla) {
            if (tecla == kEnter) {
                enter(indice);
                tecla = 0;
            }
        });
        w = importe;
        break;
    }
    case Clase::Fecha: {
        auto *fecha = new datectl::vymDate(m_panel);
        // A date change goes to the fechaCambiada service with the index, not to the script.
        connect(fecha, &datectl::vymDate::Change, this, [this, indice] {
            if (m_servicios.fechaCambiada)
                m_servicios.fechaCambiada(indice);
        });
        connect(fecha, &ctldraw::DropDownEdit::KeyPress, this, [this, indice](int &tecla) {
            if (tecla == kEnter) {
                enter(indice);
                tecla = 0;
            }
        });
        w = fecha;
        break;
    }
    case Clase::Etiqueta:
        w = new QLabel(m_panel);
        break;
    }
    // Indexed by the value of m_clase, so the order of these names must follow the order of
    // Clase's enumerators.
    static const char *nombres[]
        = {"chCheck", "cfCombo", "tTexto", "ocImporte", "odFecha", "lbLabel"};
    w->setObjectName(QString::fromLatin1(nombres[int(m_clase)]) + QString::number(indice));
    // Created hidden; AddControl shows it.
    w->hide();
    // Only check and text boxes need the filter; the other kinds report keys through their own
    // signals.
    if (m_clase == Clase::Check || m_clase == Clase::Texto)
        w->installEventFilter(this);
    m_elementos[indice] = w;
    return w;
}

// Enter in a check box or a text box: the text box's script hears it first.
bool ArregloFiltro::eventFilter(QObject *objeto, QEvent *evento)
{
    // Finds which element sent the event by searching the map. Enter is consumed, so the widget
    // never sees it: a text box first sends "index, 13" to Texto_KeyPress, then focus moves on.
    // Other keys with text send their first character's code ("a" on element 0 gives "0, 97") and
    // still reach the widget.
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        for (const auto &[indice, w] : m_elementos) {
            if (w != objeto)
                continue;
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                if (m_clase == Clase::Texto && m_servicios.procedimiento)
                    m_servicios.procedimiento(QStringLiteral("Texto_KeyPress"),
                                              QString::number(indice) + QStringLiteral(", 13"));
                enter(indice);
                return true;
            }
            const QString letra = static_cast<QKeyEvent *>(evento)->text();
            if (m_clase == Clase::Texto && !letra.isEmpty() && m_servicios.procedimiento)
                m_servicios.procedimiento(QStringLiteral("Texto_KeyPress"),
                                          QString::number(indice) + QStringLiteral(", ")
                                              + QString::number(letra.at(0).unicode()));
        }
    } else if (evento->type() == QEvent::FocusOut && m_clase == Clase::Texto) {
        // The script validates the box when the user leaves it for another control, not on
        // switching windows or closing the document.
        for (const auto &[indice, w] : m_elementos)
            if (w == objeto && m_servicios.procedimiento && ui::leavesForAnotherControl(*w, *evento))
                m_servicios.procedimiento(QStringLiteral("Texto_Validate"),
                                          QString::number(indice));
    }
    // Every event not consumed above is passed on.
    return QObject::eventFilter(objeto, evento);
}

// Adds one entry per element that is visible within the panel, carrying a numeric code for the
// kind, a text, a number and the element's TabIndex. Labels, dates and amounts put their index in
// the number field; combos, check boxes and text boxes put 0. An empty text stands for a date or
// amount without a value, or a combo with nothing selected.
void ArregloFiltro::CargarFiltrosImpresion(QList<FiltroImpresion> &lista) const
{
    for (const auto &[indice, w] : m_elementos) {
        if (!w || !w->isVisibleTo(m_panel))
            continue;
        FiltroImpresion f;
        f.TabIndex = w->property("TabIndex").toInt();
        switch (m_clase) {
        case Clase::Etiqueta:
            f = {1, static_cast<QLabel *>(w.data())->text(), indice, f.TabIndex};
            break;
        case Clase::Fecha: {
            const auto *fecha = static_cast<datectl::vymDate *>(w.data());
            f = {3, fecha->HasValue() ? vb::CStr(Variant(fecha->Value())) : QString(), indice,
                 f.TabIndex};
            break;
        }
        case Clase::Combo: {
            const auto *combo = static_cast<ui::vymComboFlat *>(w.data());
            f = {4, combo->ListIndex() >= 0 ? combo->Text() : QString(), 0, f.TabIndex};
            break;
        }
        case Clase::Check: {
            const auto *check = static_cast<ui::CheckBox *>(w.data());
            // A check box gives its trimmed caption, ":@|@", then "Si" for any state but
            // unchecked: "Incluir:@|@Si".
            f = {5,
                 check->text().trimmed() + QStringLiteral(":@|@")
                     + (check->checkState() != Qt::Unchecked ? QStringLiteral("Si")
                                                             : QStringLiteral("No")),
                 0, f.TabIndex};
            break;
        }
        case Clase::Importe: {
            const auto *importe = static_cast<calcctl::calcctl *>(w.data());
            f = {5, importe->HasValue() ? vb::CStr(Variant(importe->Text())) : QString(), indice,
                 f.TabIndex};
            break;
        }
        case Clase::Texto:
            f = {6, static_cast<QLineEdit *>(w.data())->text(), 0, f.TabIndex};
            break;
        }
        lista << f;
    }
}

// Section name for each kind's saved state; labels give an empty name.
QString ArregloFiltro::seccionEstado() const
{
    switch (m_clase) {
    case Clase::Texto:
        return QStringLiteral("TextBox");
    case Clase::Combo:
        return QStringLiteral("ComboBox");
    case Clase::Fecha:
        return QStringLiteral("Date");
    case Clase::Check:
        return QStringLiteral("CheckBox");
    case Clase::Importe:
        return QStringLiteral("Calculadora");
    case Clase::Etiqueta:
        return {};
    }
    return {};
}

// Gives the text that restaurar reads back for the same kind: a combo gives its ListIndex as a
// number, a check box its Value as a number. Throws for a missing element.
QString ArregloFiltro::valorEstado(int indice) const
{
    QWidget &w = existente(indice);
    switch (m_clase) {
    case Clase::Texto:
        return static_cast<QLineEdit &>(w).text();
    case Clase::Combo:
        return QString::number(static_cast<ui::vymComboFlat &>(w).ListIndex());
    case Clase::Fecha:
        return vb::CStr(Variant(static_cast<datectl::vymDate &>(w).Value()));
    case Clase::Check: {
        return QString::number(static_cast<ui::CheckBox &>(w).Value());
    }
    case Clase::Importe:
        return vb::CStr(Variant(static_cast<calcctl::calcctl &>(w).Text()));
    case Clase::Etiqueta:
        return {};
    }
    return {};
}

// A combo keeps its tag in its own property; every other kind keeps it in the dynamic "Tag"
// property.
QString ArregloFiltro::tagEstado(int indice) const
{
    QWidget &w = existente(indice);
    if (auto *combo = qobject_cast<ui::vymComboFlat *>(&w))
        return combo->Tag();
    return w.property("Tag").toString();
}

// Reverses valorEstado through the vb conversions for each kind, then sets the tag the same way
// tagEstado reads it. Labels get only the tag.
void ArregloFiltro::restaurar(int indice, const QString &valor, const QString &tag)
{
    QWidget &w = existente(indice);
    switch (m_clase) {
    case Clase::Texto:
        static_cast<QLineEdit &>(w).setText(valor);
        break;
    case Clase::Combo:
        static_cast<ui::vymComboFlat &>(w).setListIndex(vb::CInt(Variant(valor)));
        break;
    case Clase::Fecha:
        static_cast<datectl::vymDate &>(w).setValue(vb::CDate(Variant(valor)));
        break;
    case Clase::Check: {
        static_cast<ui::CheckBox &>(w).setValue(vb::CByte(Variant(valor)));
        break;
    }
    case Clase::Importe:
        static_cast<calcctl::calcctl &>(w).setText(Variant(valor));
        break;
    case Clase::Etiqueta:
        break;
    }
    if (auto *combo = qobject_cast<ui::vymComboFlat *>(&w))
        combo->setTag(tag);
    else
        w.setProperty("Tag", tag);
}

// Passes the element's tab index (0 when unset) to siguienteControl; without that service nothing
// happens.
void ArregloFiltro::enter(int indice)
{
    if (m_servicios.siguienteControl)
        m_servicios.siguienteControl(tabIndex(indice));
}

// Decides which errors from manejar reach the script; every other error is swallowed. Check boxes
// pass on errors only for the listed events, combos for every event except RemoveItem, SetFocus
// and SetListIndex, text boxes only for AddControl, and the other kinds for none.
bool ArregloFiltro::dejaPasar(E evento) const
{
    switch (m_clase) {
    case Clase::Check:
        switch (evento) {
        case E::AddControl:
        case E::SetBackColor:
        case E::GetBackColor:
        case E::SetCaption:
        case E::GetCaption:
        case E::SetEnabled:
        case E::GetEnabled:
        case E::SetForeColor:
        case E::GetForeColor:
        case E::SetTag:
        case E::GetTag:
        case E::SetVisible:
        case E::GetVisible:
        case E::SetFocus:
            return true;
        default:
            return false;
        }
    case Clase::Combo:
        return evento != E::RemoveItem && evento != E::SetFocus && evento != E::SetListIndex;
    case Clase::Texto:
        return evento == E::AddControl;
    default:
        return false;
    }
}

// The index arrives as a byte, so only elements 0 to 255 can be addressed from here.
void ArregloFiltro::evento(E evento, uint8_t indice, Variant &valor, const Variant &dato)
{
    // A new tab index raises the document's highest one even when the element failed.
    if (evento == E::SetTabIndex && m_servicios.subirTabIndex) {
        // A value that fails to convert is ignored here; manejar meets it again and raises it.
        try {
            m_servicios.subirTabIndex(vb::CInt(valor));
        } catch (const vb::Error &) {
        }
    }
    try {
        manejar(evento, indice, valor, dato);
    } catch (const vb::Error &) {
        if (dejaPasar(evento))
            throw;
    }
}

void ArregloFiltro::manejar(E evento, int indice, Variant &valor, const Variant &dato)
{
    // AddControl reuses an element already at that index or creates one, then shows it, enables it
    // and resets its contents, so a reused element loses what it held.
    if (evento == E::AddControl) {
        QWidget *w = elemento(indice) ? elemento(indice) : crear(indice);
        w->show();
        w->setEnabled(true);
        switch (m_clase) {
        case Clase::Check: {
            auto *c = static_cast<ui::CheckBox *>(w);
            c->setText(QString());
            c->setCheckState(Qt::Unchecked);
            // A new check box raises the document's highest tab index with its array index, not
            // with a TabIndex property.
            if (m_servicios.subirTabIndex)
                m_servicios.subirTabIndex(indice);
            break;
        }
        case Clase::Combo:
            static_cast<ui::vymComboFlat *>(w)->Clear();
            break;
        case Clase::Texto:
            static_cast<QLineEdit *>(w)->clear();
            break;
        case Clase::Importe: {
            auto *c = static_cast<calcctl::calcctl *>(w);
            c->setFormato(QString());
            c->Clean();
            break;
        }
        case Clase::Fecha: {
            auto *f = static_cast<datectl::vymDate *>(w);
            // Today, from the hoy service when given, is set before Clear empties the value.
            f->setValue(vb::fromQDate(m_servicios.hoy ? m_servicios.hoy() : QDate::currentDate()));
            f->Clear();
            break;
        }
        case Clase::Etiqueta:
            static_cast<QLabel *>(w)->clear();
            break;
        }
        return;
    }

    // Every other event needs an existing element; a missing one throws kElementoInexistente,
    // which evento passes on or swallows following dejaPasar.
    QWidget &w = existente(indice);
    // What every kind answers: place, size, tab index, visibility, tag and (but labels) focus.
    switch (evento) {
    case E::SetLeft:
        // Only the coordinate being set changes; the other keeps its current pixel value.
        w.move(px(vb::CSng(valor)), w.y());
        return;
    case E::GetLeft:
        valor = Variant(tw(w.x()));
        return;
    case E::SetTop:
        w.move(w.x(), px(vb::CSng(valor)));
        return;
    case E::GetTop:
        valor = Variant(tw(w.y()));
        return;
    case E::SetWidth:
        w.resize(px(vb::CSng(valor)), w.height());
        return;
    case E::GetWidth:
        valor = Variant(tw(w.width()));
        return;
    case E::SetHeight:
        w.resize(w.width(), px(vb::CSng(valor)));
        return;
    case E::GetHeight:
        valor = Variant(tw(w.height()));
        return;
    case E::SetTabIndex: {
        // Converted to a 16-bit value, then stored as the TabIndex property that tabIndex, enter
        // and printing read. A combo also gets it as its own tab index.
        const int16_t tab = vb::CInt(valor);
        w.setProperty("TabIndex", int(tab));
        if (auto *combo = qobject_cast<ui::vymComboFlat *>(&w))
            combo->setTabIndex(tab);
        return;
    }
    case E::GetTabIndex: {
        const int tab = w.property("TabIndex").toInt();
        valor = Variant(int16_t(tab));
        // Reading a combo's tab index also raises the document's highest tab index.
        if (m_clase == Clase::Combo && m_servicios.subirTabIndex)
            m_servicios.subirTabIndex(tab);
        return;
    }
    case E::SetVisible:
        w.setVisible(vb::CBool(valor));
        return;
    case E::GetVisible:
        valor = Variant(w.isVisibleTo(m_panel));
        return;
    case E::SetEnabled:
        w.setEnabled(vb::CBool(valor));
        return;
    case E::GetEnabled:
        valor = Variant(w.isEnabled());
        return;
    case E::SetTag:
        if (auto *combo = qobject_cast<ui::vymComboFlat *>(&w))
            combo->setTag(texto(valor));
        else
            w.setProperty("Tag", texto(valor));
        return;
    case E::GetTag:
        if (m_clase != Clase::Combo)
            valor = Variant(w.property("Tag").toString());
        return;
    case E::SetFocus:
        // Labels take no focus, so SetFocus does nothing for them.
        if (m_clase != Clase::Etiqueta)
            w.setFocus();
        return;
    default:
        break;
    }

    // Properties proper to each kind. An event the kind does not handle leaves valor as it came
    // and raises nothing.
    switch (m_clase) {
    case Clase::Check: {
        auto &c = static_cast<ui::CheckBox &>(w);
        switch (evento) {
        case E::SetCaption:
            c.setText(texto(valor));
            break;
        case E::GetCaption:
            valor = Variant(c.text());
            break;
        case E::SetValue: {
            // A value the check box rejects raises kValorNoValido.
            if (!c.setValue(vb::CByte(valor)))
                throw vb::Error(kValorNoValido, QStringLiteral("El valor de la propiedad no es válido"));
            break;
        }
        case E::GetValue:
            valor = Variant(uint8_t(c.Value()));
            break;
        case E::SetBackColor:
            pintar(c, QPalette::Window, vb::CLng(valor));
            break;
        case E::GetBackColor:
            valor = Variant(colorDe(c, QPalette::Window));
            break;
        case E::SetForeColor:
            pintar(c, QPalette::WindowText, vb::CLng(valor));
            break;
        case E::GetForeColor:
            valor = Variant(colorDe(c, QPalette::WindowText));
            break;
        default:
            break;
        }
        return;
    }
    case Clase::Combo: {
        auto &c = static_cast<ui::vymComboFlat &>(w);
        switch (evento) {
        case E::GetText:
            valor = Variant(c.Text());
            break;
        case E::SetBackColor:
            c.setBackColor(vb::CLng(valor));
            break;
        case E::GetBackColor:
            valor = Variant(int32_t(c.BackColor()));
            break;
        case E::SetForeColor:
            c.setForeColor(vb::CLng(valor));
            break;
        case E::GetForeColor:
            valor = Variant(int32_t(c.ForeColor()));
            break;
        case E::AddItem:
            c.AddItem(texto(valor));
            break;
        case E::AddItemData:
            c.AddItemData(texto(valor), vb::CLng(dato));
            break;
        case E::FindItem:
            valor = Variant(int16_t(c.FindItem(texto(dato))));
            break;
        case E::FindData:
            valor = Variant(int16_t(c.FindData(vb::CLng(dato))));
            break;
        case E::ItemData:
            // Gives 0 when nothing is selected.
            valor = Variant(int32_t(c.ListIndex() < 0 ? 0 : c.ItemData(c.ListIndex())));
            break;
        case E::ListIndex:
            valor = Variant(int16_t(c.ListIndex()));
            break;
        case E::SetListIndex:
            c.setListIndex(vb::CInt(valor));
            break;
        case E::RemoveItem:
            c.RemoveItem(vb::CInt(valor));
            break;
        case E::Clear:
            c.Clear();
            break;
        case E::ListCount:
            valor = Variant(int16_t(c.ListCount()));
            break;
        default:
            break;
        }
        return;
    }
    case Clase::Texto: {
        auto &c = static_cast<QLineEdit &>(w);
        switch (evento) {
        case E::SetText:
            c.setText(texto(valor));
            break;
        case E::GetText:
            valor = Variant(c.text());
            break;
        case E::SetBackColor:
            pintar(c, QPalette::Base, vb::CLng(valor));
            break;
        case E::GetBackColor:
            valor = Variant(colorDe(c, QPalette::Base));
            break;
        case E::SetForeColor:
            pintar(c, QPalette::Text, vb::CLng(valor));
            break;
        case E::GetForeColor:
            valor = Variant(colorDe(c, QPalette::Text));
            break;
        default:
            break;
        }
        return;
    }
    case Clase::Importe: {
        auto &c = static_cast<calcctl::calcctl &>(w);
        switch (evento) {
        case E::SetFormato:
            c.setFormato(texto(valor));
            break;
        case E::GetFormato:
            valor = Variant(c.Formato());
            break;
        case E::SetBackColor:
            c.setBackColorDisplay(vb::CLng(valor));
            break;
        case E::GetBackColor:
            valor = Variant(int32_t(c.BackColorDisplay()));
            break;
        case E::SetForeColor:
            c.setForeColorDisplay(vb::CLng(valor));
            break;
        case E::GetForeColor:
            valor = Variant(int32_t(c.ForeColorDisplay()));
            break;
        case E::GetHasValue:
            valor = Variant(c.HasValue());
            break;
        case E::SetImporte:
            // The script's value is passed to the amount without conversion.
            c.setText(valor);
            break;
        case E::GetImporte:
            valor = Variant(c.Text());
            break;
        case E::Clear:
            c.Clean();
            break;
        default:
            break;
        }
        return;
    }
    case Clase::Fecha: {
        auto &c = static_cast<datectl::vymDate &>(w);
        switch (evento) {
        case E::SetBackColor:
            c.setBackColor(vb::CLng(valor));
            break;
        case E::GetBackColor:
            valor = Variant(int32_t(c.BackColor()));
            break;
        case E::SetForeColor:
            c.setForeColor(vb::CLng(valor));
            break;
        case E::GetForeColor:
            valor = Variant(int32_t(c.ForeColor()));
            break;
        case E::GetHasValue:
            valor = Variant(c.HasValue());
            break;
        case E::SetDate:
            c.setValue(vb::CDate(valor));
            break;
        case E::GetDate:
            // With no date set, valor stays as the script passed it.
            if (c.HasValue())
                valor = Variant(c.Value());
            break;
        case E::Clear:
            c.Clear();
            break;
        default:
            break;
        }
        return;
    }
    case Clase::Etiqueta: {
        auto &c = static_cast<QLabel &>(w);
        switch (evento) {
        case E::SetCaption:
            c.setText(texto(valor));
            break;
        case E::GetCaption:
            valor = Variant(c.text());
            break;
        case E::SetBackColor:
            pintar(c, QPalette::Window, vb::CLng(valor));
            break;
        case E::GetBackColor:
            valor = Variant(colorDe(c, QPalette::Window));
            break;
        case E::SetForeColor:
            pintar(c, QPalette::WindowText, vb::CLng(valor));
            break;
        case E::GetForeColor:
            valor = Variant(colorDe(c, QPalette::WindowText));
            break;
        default:
            break;
        }
        return;
    }
    }
}

} // namespace chartdoc
