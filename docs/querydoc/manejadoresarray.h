#pragma once

#include "controlespanel.h"

#include "common/clsarrayctrl.h"
#include "ui/controlarray.h"

#include <functional>
#include <set>

namespace querydoc {

// The document's answers to one control set's clsArrayCtrl events ("Combo", "odFecha",
// "Calculadora", "Texto", "Label", "Check"). Each kind answers exactly the events of its row of
// the members-by-kind table and passes over the rest, so reading those gives the facade's empty
// value. Errors are swallowed except for the events a kind lets through to the script.
template <typename T>
class ManejadorArray : public common::EventosArrayCtrl {
public:
    using E = common::EventoArrayCtrl;
    // The kind's own events (values, lists, colours, captions); false for one it leaves to the
    // placement, tag, state and focus handling all kinds share.
    using Propio = std::function<bool(E, T &, vb::Variant &, const vb::Variant &)>;

    struct Tipo {
        std::set<E> responde;
        std::set<E> conErrores; // errors reach the script
        std::function<void(T &)> preparar; // what AddControl does to the element it shows
        Propio propio;
        std::function<void(const QString &, T &, const vb::Variant &)> estilo; // PropertySET
    };

    ManejadorArray(ui::ControlArray<T> &controles, Tipo tipo, std::function<void()> tabulacion)
        : m_controles(controles), m_tipo(std::move(tipo)), m_tabulacion(std::move(tabulacion))
    {
    }

    void evento(E evento, uint8_t indice, vb::Variant &valor, const vb::Variant &dato) override
    {
        if (!m_tipo.responde.count(evento))
            return;
        try {
            manejar(evento, indice, valor, dato);
        } catch (const std::exception &) {
            if (m_tipo.conErrores.count(evento))
                throw;
        }
    }

    // Told of every element AddControl creates, so the document hears its events.
    void alCrear(std::function<void(T &)> creado) { m_creado = std::move(creado); }

    void PropertySET(const QString &nombre, uint8_t indice, const vb::Variant &valor) override
    {
        if (!m_tipo.responde.count(E::PropertySET) || !m_tipo.estilo)
            return;
        try {
            m_tipo.estilo(nombre, *m_controles(indice), valor);
        } catch (const std::exception &) {
        }
    }

private:
    void manejar(E evento, uint8_t indice, vb::Variant &valor, const vb::Variant &dato);

    ui::ControlArray<T> &m_controles;
    Tipo m_tipo;
    std::function<void()> m_tabulacion;
    std::function<void(T &)> m_creado;
};

// The six kinds, over the panel's sets.
ManejadorArray<ComboPanel>::Tipo tipoCombo();
ManejadorArray<FechaPanel>::Tipo tipoFecha(std::function<QDate()> hoy);
ManejadorArray<ImportePanel>::Tipo tipoImporte();
ManejadorArray<CajaTexto>::Tipo tipoTexto();
ManejadorArray<EtiquetaPanel>::Tipo tipoEtiqueta();
ManejadorArray<CheckPanel>::Tipo tipoCheck();

} // namespace querydoc
