#pragma once

#include "catalogotipos.h"
#include "formacfg.h"
#include "formularios.h"

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace grid {
class FlexGrid;
}
namespace ui {
class vymComboFlat;
}

namespace doctypecfg {

// The catalogue of the company's document types with their state in the caller's branch: a
// state cell opens the type's properties, the type-data panel creates or modifies a type, and
// a type no document, frequent movement or automatic issue uses can be deleted.
class frmTiposDeComprobantes : public FormaCFG {
    Q_OBJECT
public:
    // Paso of the panels shown one at a time.
    enum Paso { Catalogo = 0, DatosTipo = 3 };

    explicit frmTiposDeComprobantes(DatosCatalogo &datos, QWidget *parent = nullptr);

    void done(int result) override;

    void MostarPaso(int paso, bool ponerFoco);
    void CargarDatosGrillaABM();
    void SeleccionarTipoEnGrilla(int32_t tipo);
    void AccionNuevo();
    void AccionModificar();
    bool AccionGrabar();
    void AccionEliminar();
    // Opens the properties of the row's type in the branch and shows the new state.
    void ConfigurarFila(int fila);

protected:
    void alPulsarEnter(QWidget *control) override;

private:
    void CargarComboClasificacion(int16_t emitido, int16_t clasificacion);
    bool ValidarTipo();
    bool ValidarEliminar(int32_t tipo, int16_t clasificacion);
    uint8_t ConfigurarTipo(uint8_t clase, int32_t tipo);
    void escribirEstado(int fila, EstadoCatalogo estado);
    void ActualizarPendientesRecibo();
    int filaActual() const;
    void alCancelar();
    void alAceptar();

    DatosCatalogo &m_datos;
    QLabel *m_lblTitle;
    QStackedWidget *m_picOrder;
    grid::FlexGrid *m_grdABM;
    QLineEdit *m_txtP3Nombre;
    QLineEdit *m_txtP3Abreviacion;
    ui::vymComboFlat *m_cmbP3Clasificacion;
    QCheckBox *m_chkP3NumObligatoria;
    QCheckBox *m_chkP3Impuestos;
    QLabel *m_lblP3Nombre;
    QLabel *m_lblP3Abreviacion;
    QLabel *m_lblP3Clasificacion;
    ui::vymButtonFlat *m_btnAnterior;
    ui::vymButtonFlat *m_btnSiguiente;
    ui::vymButtonFlat *m_btnAceptar;
    ui::vymButtonFlat *m_btnCancelar;
    std::vector<FilaCatalogo> m_filas;
    bool m_nuevo = false;
    int m_paso = Catalogo;
};

} // namespace doctypecfg
