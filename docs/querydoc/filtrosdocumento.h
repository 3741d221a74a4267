#pragma once

#include "cajaarticulo.h"
#include "clsbotones.h"
#include "controlespanel.h"
#include "descripcionfiltros.h"
#include "manejadoresarray.h"
#include "objetosscript.h"

#include "common/busquedasfiltro.h"
#include "common/clsgenerico.h"
#include "ui/controlarray.h"
#include "ui/vymbuttonflat.h"

#include <QObject>

#include <functional>
#include <memory>

namespace common {
class clsArrayCtrl;
class clsGenerico;
} // namespace common

namespace querydoc {

class vymQuery2008;

// The query document's filter panel: the controls a report script builds through "Combo",
// "odFecha", "Calculadora", "Texto", "Label", "Check", "tCuenta", "tEnte", "cfPeriodo",
// "tArticulo" and "Boton", their events (passed on to the script, Enter moving through the panel
// in tab order and running the query from its last box), the filter-state text of each query
// tab, the printed description, the month periods and the account and contact look-ups.
class FiltrosDocumento : public QObject {
public:
    // `articulo` is the article box; the panel takes its widget.
    FiltrosDocumento(vymQuery2008 &documento, std::unique_ptr<CajaArticulo> articulo);
    ~FiltrosDocumento() override;

    // Puts the panel's script objects into the document's table.
    void asignarObjetos(ObjetosScript &objetos) const;

    // The panel's controls for the filter rules.
    ControlesFiltro controles() const;
    QString ObtenerEstadoFiltros() const;
    void RestaurarEstadoFiltros(const QString &texto);
    std::vector<ItemDescripcionFiltro> DescribirFiltros(const QString &estado) const;
    void FocoPrimerFiltro();
    void SiguienteFiltro();
    void CargarPeriodos();
    void AplicarPeriodo();

    // Today, for the periods and new date boxes; tests pin it.
    std::function<QDate()> hoy = [] { return QDate::currentDate(); };
    // The grid-filter state the text starts with (0 until the grid's filters say otherwise).
    std::function<uint8_t()> estadoFiltroGrilla = [] { return uint8_t(0); };
    // The look-ups' pickers; the suite's dialogs unless tests put fakes in.
    common::BusquedasFiltro::Servicios &servicioBusquedas() { return m_serviciosBusquedas; }

    // The controls, by their design names.
    ui::ControlArray<CajaTexto> &tTexto() { return m_tTexto; }
    ui::ControlArray<ComboPanel> &cfCombo() { return m_cfCombo; }
    ui::ControlArray<FechaPanel> &odFecha() { return m_odFecha; }
    ui::ControlArray<ImportePanel> &ocImporte() { return m_ocImporte; }
    ui::ControlArray<CheckPanel> &chCheck() { return m_chCheck; }
    ui::ControlArray<EtiquetaPanel> &lbLabel() { return m_lbLabel; }
    ui::ControlArray<ui::vymButtonFlat> &bMenu() { return m_bMenu; }
    CajaTexto &tCuenta() { return *m_tCuenta; }
    CajaTexto &tEnte() { return *m_tEnte; }
    ComboPanel &cfPeriodo() { return *m_cfPeriodo; }
    CajaArticulo &ctrArticulo() { return *m_articulo; }

    // The project-and-cost-centre switch of the account picker ("ApplyProyectoCCosto").
    bool pedirProyecto() const { return m_pedirProyecto; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Cuenta;
    class Ente;
    class Periodo;
    class Articulo;

    void conectarCombo(ComboPanel &combo);
    void conectarTexto(CajaTexto &caja);
    void conectarFecha(FechaPanel &fecha);
    void conectarImporte(ImportePanel &importe);
    void conectarCheck(CheckPanel &check);
    void conectarBoton(ui::vymButtonFlat &boton);
    void conectarArticulo();
    // Runs a script procedure with its argument text, when the script defines it.
    void script(const QString &procedimiento, const QString &argumentos);
    // Orders the panel's tab chain by the controls' tab positions.
    void ordenarTabulacion();
    std::vector<QWidget *> controlesDelPanel() const;
    common::BusquedasFiltro busquedas();

    vymQuery2008 &m_documento;
    QWidget &m_area;
    ui::ControlArray<CajaTexto> m_tTexto;
    ui::ControlArray<ComboPanel> m_cfCombo;
    ui::ControlArray<FechaPanel> m_odFecha;
    ui::ControlArray<ImportePanel> m_ocImporte;
    ui::ControlArray<CheckPanel> m_chCheck;
    ui::ControlArray<EtiquetaPanel> m_lbLabel;
    ui::ControlArray<ui::vymButtonFlat> m_bMenu;
    CajaTexto *m_tCuenta;
    CajaTexto *m_tEnte;
    ComboPanel *m_cfPeriodo;
    CajaArticulo *m_articulo; // its widget belongs to the panel
    bool m_pedirProyecto = false;
    bool m_articuloConCambio = false;
    common::BusquedasFiltro::Servicios m_serviciosBusquedas;

    ManejadorArray<ComboPanel> m_objCombo;
    ManejadorArray<FechaPanel> m_objFecha;
    ManejadorArray<ImportePanel> m_objImporte;
    ManejadorArray<CajaTexto> m_objTextBox;
    ManejadorArray<EtiquetaPanel> m_objLabel;
    ManejadorArray<CheckPanel> m_objCheck;
    std::unique_ptr<Cuenta> m_objCuenta;
    std::unique_ptr<Ente> m_objEnte;
    std::unique_ptr<Periodo> m_objPeriodo;
    std::unique_ptr<Articulo> m_objArticulo;
    // The facades stay alive while the document holds them; they are cut off when the panel goes.
    std::vector<common::clsArrayCtrl *> m_facadesArray;
    std::vector<common::clsGenerico *> m_facadesGenerico;
    std::unique_ptr<EventosBotones> m_eventosBotones;
    clsBotones *m_boton = nullptr;
    std::vector<std::pair<QString, vb::DispatchRef>> m_referencias;
};

} // namespace querydoc
