#pragma once

#include "filtrosimpresion.h"

#include "common/clsarrayctrl.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QWidget;

namespace chartdoc {

// One of the filter panel's six control arrays that chart scripts build (check boxes, combos,
// text, amount, date and label boxes), answering its clsArrayCtrl's events as the chart
// document does: each kind answers its own members and passes over the rest, and lets failures
// (a missing element, a refused value) through to the script only for the members its kind
// lets them through.
class ArregloFiltro : public QObject, public common::EventosArrayCtrl {
    Q_OBJECT

public:
    enum class Clase { Check, Combo, Texto, Importe, Fecha, Etiqueta };

    struct Servicios {
        std::function<QDate()> hoy;
        // The document's highest tab index is raised to this value when it is higher.
        std::function<void(int)> subirTabIndex;
        // Enter in an element: the document's step on from its tab index.
        std::function<void(int tabIndex)> siguienteControl;
        // Runs the script's procedure of that name, when the script has one.
        std::function<void(const QString &procedimiento, const QString &argumentos)> procedimiento;
        // A date box's shown date changed (date boxes only).
        std::function<void(int indice)> fechaCambiada;
    };

    // The elements go into `panel`; element 0 exists from the start, hidden.
    ArregloFiltro(Clase clase, QWidget *panel, Servicios servicios);

    void evento(common::EventoArrayCtrl evento, uint8_t indice, vb::Variant &valor,
                const vb::Variant &dato) override;
    void PropertySET(const QString &, uint8_t, const vb::Variant &) override {}

    Clase clase() const { return m_clase; }
    // Element `indice`, or null when it does not exist.
    QWidget *elemento(int indice) const;
    std::vector<int> indices() const;
    int tabIndex(int indice) const;
    // The filter-state file's section of this array ("" for labels, which keep no state).
    QString seccionEstado() const;
    // An element's value for the filter-state file, and its tag.
    QString valorEstado(int indice) const;
    QString tagEstado(int indice) const;
    // Puts a value and a tag back; raises the VB error of a missing element or of a value that
    // does not convert.
    void restaurar(int indice, const QString &valor, const QString &tag);
    // Appends the visible elements to the print filter list, with what each shows.
    void CargarFiltrosImpresion(QList<FiltroImpresion> &lista) const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *crear(int indice);
    QWidget &existente(int indice) const;
    void manejar(common::EventoArrayCtrl evento, int indice, vb::Variant &valor,
                 const vb::Variant &dato);
    bool dejaPasar(common::EventoArrayCtrl evento) const;
    void enter(int indice);

    Clase m_clase;
    QWidget *m_panel;
    Servicios m_servicios;
    std::map<int, QPointer<QWidget>> m_elementos;
};

} // namespace chartdoc
