/*
 * Binds form widgets to plain controls held by reference, so each control must outlive its widget.
 * Each maker builds a widget, registers it by name, runs the preparation callback and adds a
 * closure that copies the control's items, value, enabled and visible state onto the widget and
 * any label. A list choice or check-box click writes to the control, then refrescar runs every
 * closure with m_refrescando set, so signals raised by the refresh are not written back. Typing in
 * a box only stores the text and calls alEscribir.
 */
#include "vinculosplanos.h"

#include "ui/vymcomboflat.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace doctypecfg {

namespace {

void seguir(QLabel *etiqueta, QWidget *w, bool habilitado, bool visible)
{
    w->setEnabled(habilitado);
    w->setVisible(visible);
    if (etiqueta) {
        etiqueta->setEnabled(habilitado);
        etiqueta->setVisible(visible);
    }
}

} // namespace

VinculosPlanos::VinculosPlanos(QObject *parent, std::function<void(QWidget *)> preparar,
                               std::function<void()> alEscribir)
    : QObject(parent), m_preparar(std::move(preparar)), m_alEscribir(std::move(alEscribir))
{
}

// Order matters: the widget is named before preparar sees it, and its refresh closure joins the
// end of the list, so refrescar updates widgets in the order they were made.
void VinculosPlanos::agregar(const QString &nombre, QWidget *widget, std::function<void()> refresco)
{
    registrar(nombre, widget);
    if (m_preparar)
        m_preparar(widget);
    alRefrescar(std::move(refresco));
}

void VinculosPlanos::registrar(const QString &nombre, QWidget *widget)
{
    widget->setObjectName(nombre);
    // A repeated name replaces the earlier widget in the lookup, but the earlier refresh closure
    // stays.
    m_controles[nombre] = widget;
}

void VinculosPlanos::alRefrescar(std::function<void()> refresco)
{
    if (refresco)
        m_refrescos.push_back(std::move(refresco));
}

ui::vymComboFlat *VinculosPlanos::lista(ListaPlana &l, QLabel *etiqueta)
{
    auto *w = new ui::vymComboFlat;
    // The items are rebuilt only when the count, texts or codes differ, so an unchanged list is
    // not cleared on every refresh.
    agregar(l.nombre, w, [w, &l, etiqueta] {
        bool iguales = w->ListCount() == l.ListCount();
        for (int i = 0; iguales && i < l.ListCount(); ++i)
            iguales = w->List(i) == l.List(i) && w->ItemData(i) == l.ItemData(i);
        if (!iguales) {
            w->Clear();
            for (const ItemLista &item : l.items())
                w->AddItemData(item.texto, item.codigo);
        }
        w->setListIndex(l.ListIndex());
        seguir(etiqueta, w, l.habilitado, l.visible);
    });
    connect(w, &ui::vymComboFlat::Click, this, [this, w, &l] {
        if (m_refrescando)
            return;
        l.setListIndex(w->ListIndex());
        refrescar();
    });
    if (etiqueta)
        etiqueta->setBuddy(w);
    return w;
}

void VinculosPlanos::primeroAlEntrar(ListaPlana &l)
{
    // Assumes lista already made the widget for this name; otherwise control returns null.
    auto *w = static_cast<ui::vymComboFlat *>(control(l.nombre));
    connect(w, &ui::vymComboFlat::GotFocus, this, [this, &l] {
        if (!l.haySeleccion() && l.ListCount() > 0) {
            l.setListIndex(0);
            refrescar();
        }
    });
}

QCheckBox *VinculosPlanos::casilla(CasillaPlana &c)
{
    auto *w = new QCheckBox;
    agregar(c.nombre, w, [w, &c] {
        w->setChecked(c.marcada());
        seguir(nullptr, w, c.habilitado, c.visible);
    });
    connect(w, &QCheckBox::clicked, this, [this, &c](bool marcada) {
        if (m_refrescando)
            return;
        // When the widget's new state already equals the model's, pulsar runs instead of
        // setMarcada.
        if (marcada == c.marcada())
            c.pulsar();
        else
            c.setMarcada(marcada);
        refrescar();
    });
    return w;
}

QLineEdit *VinculosPlanos::caja(CajaPlana &c, QLabel *etiqueta)
{
    auto *w = new QLineEdit;
    agregar(c.nombre, w, [w, &c, etiqueta] {
        // Setting the text only when it differs leaves the cursor alone while the user types.
        if (w->text() != c.texto)
            w->setText(c.texto);
        seguir(etiqueta, w, c.habilitado, c.visible);
    });
    // No refresh guard is needed here: Qt emits textEdited only for user edits, not for setText.
    connect(w, &QLineEdit::textEdited, this, [this, &c](const QString &texto) {
        c.texto = texto;
        if (m_alEscribir)
            m_alEscribir();
    });
    if (etiqueta)
        etiqueta->setBuddy(w);
    return w;
}

QLineEdit *VinculosPlanos::cuenta(CajaPlana &c, QLabel *etiqueta)
{
    QLineEdit *w = caja(c, etiqueta);
    // Connected after the box's own handler, so it runs once the text is already stored.
    connect(w, &QLineEdit::textEdited, this, [&c] {
        if (ValorNumerico(c.tag) > 0)
            c.tag = QStringLiteral("0");
    });
    return w;
}

void VinculosPlanos::refrescar()
{
    m_refrescando = true;
    for (const auto &refresco : m_refrescos)
        refresco();
    m_refrescando = false;
}

QWidget *VinculosPlanos::control(const QString &nombre) const
{
    const auto it = m_controles.find(nombre);
    return it == m_controles.end() ? nullptr : it->second;
}

} // namespace doctypecfg
