#pragma once

#include "clasificaciones.h"

#include "suite/clsutilidades.h"

#include <QDialog>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QFrame;

namespace db {
class Connection;
}
namespace grid {
class FlexGrid;
}
namespace ui {
class CommandBars;
class CommandBarControl;
} // namespace ui

namespace notesbox {

class SelectorColor;

// The list of comment classifications: a grid of names with their colour samples, and a name
// box with two colour pop-ups to add or change one. Browsing and editing alternate: new and
// modify enter editing (the grid is disabled), save and cancel leave it. Set the inputs, show it
// modally, then read IDClasificacion: the classification saved last (or the one being edited
// when the last write was a deletion), 0 when nothing was written.
class frmClasificacionComentario : public QDialog {
    Q_OBJECT
public:
    // Command ids.
    enum Comando { Nuevo = 3, Modificar = 4, Eliminar = 5, Grabar = 6, Cancelar = 7, Ayuda = 8 };
    static constexpr int kMenuContextual = 12;

    explicit frmClasificacionComentario(QWidget *parent = nullptr);
    ~frmClasificacionComentario() override;

    QString ClaveAplicacion; // the key of the help call
    QString Titulo;
    int32_t IDClasificacion = 0;
    QString NombreClasificacion;
    // The connection stays the caller's and must outlive the window.
    void setConneccion(db::Connection *connection) { m_connection = connection; }
    void setAppKey(const QString &appKey) { ClaveAplicacion = appKey; }

    void AccionNuevo();
    void AccionModificar();
    void AccionEliminar();
    void AccionGrabar();
    void AccionCancelar();

    bool editando() const { return m_editando; }
    grid::FlexGrid *grilla() const { return m_grid; }
    QLineEdit *nombre() const { return m_txtNombre; }
    QLabel *fondoMuestra() const { return m_lblFondoMuestra; }
    QLabel *textoMuestra() const { return m_lblTextoMuestra; }
    SelectorColor *selectorFondo() const { return m_selectorFondo; }
    SelectorColor *selectorLetra() const { return m_selectorLetra; }
    ui::CommandBars *barras() const { return m_cmdBars; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Abrir();
    void InicializarForm();
    void CrearAcciones();
    void CrearBarras();
    void InicializarGrilla();
    void CargarGrilla();
    void SeleccionarDatosFormulario();
    bool CargarDatos();
    void SetButtonState(bool navegando);
    void CambiarColorCeldas(bool restaurar);
    void PosicionarseGrilla();
    void Ejecutar(ui::CommandBarControl *control);
    void MostrarMenuContextual();
    void seleccionarPrimeraFila();
    bool filaDeDatos(int row) const;
    void colorMuestra(int32_t fondo, int32_t letra);
    int32_t colorFondoMuestra() const;
    int32_t colorLetraMuestra() const;
    void cmdBars_Resize();

    db::Connection *m_connection = nullptr;
    clsUtilidades m_utilidades;
    std::unique_ptr<Clasificaciones> m_datos;
    std::optional<vb::Date> m_fechaModificado;
    int32_t m_idRetorno = 0;
    bool m_abierto = false;
    bool m_editando = false;

    ui::CommandBars *m_cmdBars;
    QWidget *m_contenido;
    QLabel *m_lblNombre;
    QLineEdit *m_txtNombre;
    QLabel *m_lblColores;
    QFrame *m_lblMarcoPrueba;
    QLabel *m_lblFondoMuestra;
    QLabel *m_lblTextoMuestra;
    SelectorColor *m_selectorFondo;
    SelectorColor *m_selectorLetra;
    grid::FlexGrid *m_grid;
};

} // namespace notesbox
