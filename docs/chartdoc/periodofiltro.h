#pragma once

#include "filtrosimpresion.h"

#include "common/clsgenerico.h"

#include <QDate>
#include <QObject>

#include <functional>

class QWidget;

namespace ui {
class vymComboFlat;
}

namespace chartdoc {

class ArregloFiltro;

// The filter panel's month box `cfPeriodo`: the last twelve months, and the chosen month put
// into the first two filter dates. The script reaches it as "cfPeriodo" (clsGenerico).
class PeriodoFiltro : public QObject, public common::EventosGenerico {
    Q_OBJECT

public:
    struct Servicios {
        std::function<QDate()> hoy;
        std::function<void(int)> subirTabIndex;
        std::function<void(int tabIndex)> siguienteControl;
    };

    // The box goes into `panel`, hidden; `fechas` are the filter dates it fills.
    PeriodoFiltro(QWidget *panel, const ArregloFiltro &fechas, Servicios servicios);

    ui::vymComboFlat &cfPeriodo() const { return *m_cfPeriodo; }
    bool visible() const;
    // A month is chosen and shown.
    bool mesElegido() const;
    void CargarMesesPeriodo();
    void AplicarMesPeriodo();
    void CargarFiltrosImpresion(QList<FiltroImpresion> &lista) const;

    // common::EventosGenerico
    void PropertyGET(const QString &nombre, vb::Variant &valor) override;
    void PropertySET(const QString &nombre, vb::Variant &valor) override;
    void SetFocus() override;

private:
    ui::vymComboFlat *m_cfPeriodo;
    QWidget *m_panel;
    const ArregloFiltro &m_fechas;
    Servicios m_servicios;
};

} // namespace chartdoc
