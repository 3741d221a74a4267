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
    enum Paso { Catalogo = 0, ComprobanteACrear = 1, Coincidencias = 2, DatosTipo = 3 };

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
    bool ValidarPaso1();
    void CargarCoincidencias(const QString &texto, bool entero, int16_t emitido);
    void ElegirCoincidencia();
    void alCambiarCoincidencia();
    void alSiguiente();
    void alAnterior();
    // Creating a type while a caller configures one in its branch: texts speak of both.
    bool creaYConfigura() const;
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
    ui::vymComboFlat *m_cmbP1Tipo;
    QLineEdit *m_txtP1NombreConocido;
    grid::FlexGrid *m_grdCoincidencias;
    QLabel *m_lblP2MsjNoCoincidencias;
    std::vector<Coincidencia> m_coincidencias;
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
    ui::vymButtonFlat *m_btnAyuda;
    std::vector<FilaCatalogo> m_filas;
    bool m_nuevo = false;
    int m_paso = Catalogo;
};

} // namespace doctypecfg
