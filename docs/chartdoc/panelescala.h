#pragma once

#include "clsescalaperiodo.h"
#include "filtrosimpresion.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QLabel;
class QWidget;

namespace datectl {
class vymDate;
}
namespace ui {
class vymComboFlat;
}

namespace chartdoc {

// The time-scale panel: scale and period boxes and the two dates of the range, one row of
// controls on the document, hidden until the script places them. It answers the script object
// "Escala" and never draws the chart itself.
class PanelEscala : public QObject, public EventosEscala {
    Q_OBJECT

public:
    struct Servicios {
        std::function<QDate()> hoy;
        // Whether the document is starting (date changes are then not the user's).
        std::function<bool()> ocupado;
        // The Enter key in one of the panel's boxes (with its tab index): the document's step
        // to the next control.
        std::function<void(int tabIndex)> siguienteControl;
        // A control moved to a tab index (the document keeps the highest).
        std::function<void(int)> tabIndex;
    };

    // The controls go into `contenedor` (the filter panel); positions are in its twips.
    PanelEscala(QWidget *contenedor, Servicios servicios);

    // The scale box is visible: the panel is in use.
    bool visible() const;
    void CargarEscalas(uint8_t escala);
    void CargarPeriodos();
    void CalcularFechasPeriodo();
    // Appends the panel's visible controls to the print filter list: the three labels, the two
    // combos and the range (both dates on the record of the first).
    void CargarFiltrosImpresion(QList<FiltroImpresion> &lista) const;

    ui::vymComboFlat &cfpeEscala() const { return *m_cfpeEscala; }
    ui::vymComboFlat &cfpePeriodo() const { return *m_cfpePeriodo; }
    datectl::vymDate &odpeFecha(int indice) const { return *m_odpeFecha.at(indice); }
    const QString &tagFecha(int indice) const { return m_tagFecha.at(indice); }
    void setTagFecha(int indice, const QString &tag) { m_tagFecha.at(indice) = tag; }

    // EventosEscala
    void SetPosition(float top, float izquierdaEtiqueta, float izquierdaCombo,
                     uint8_t tabIndex) override;
    void SetEscala(uint8_t escala) override;
    void GetEscala(uint8_t &valor) override;
    void SetPeriodo(int16_t periodo) override;
    void GetPeriodo(int16_t &valor) override;
    void SetFecha(int indice, vb::Date fecha) override;
    void GetFecha(int indice, vb::Date &valor) override;

protected:
    // Leaving a date box validates it.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    uint8_t escalaElegida() const;
    void fechaCambiada(int indice);
    void fechaValidada();

    Servicios m_servicios;
    QLabel *m_lbpeEtiq1;
    ui::vymComboFlat *m_cfpeEscala;
    QLabel *m_lbpeEtiq2;
    ui::vymComboFlat *m_cfpePeriodo;
    QLabel *m_lbpeEtiq3;
    std::array<datectl::vymDate *, 2> m_odpeFecha;
    std::array<QString, 2> m_tagFecha;
    int m_tabIndex = 0; // the first tab index the script gave the panel
};

} // namespace chartdoc
