#pragma once

#include "registrolista.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace db {
class Connection;
}
namespace grid {
class FlexGrid;
}
namespace ui {
class CommandBars;
class PrintDocument;
class vymComboFlat;
} // namespace ui

namespace crudform {

// The maintenance window of one list view: a grid of the list's records and, above it, the
// fields of one record, built from the view's definition rows. The record rules live in
// RegistroLista; this window maps them onto its controls, commands, keys and the grid.
class frmABMGenerico : public QDialog {
    Q_OBJECT
public:
    struct Entrada {
        std::shared_ptr<db::Connection> conexion;
        int16_t empresa = 0;
        QString appKey;
        int16_t idioma = 0;
        int32_t usuario = -1;
        int16_t vista = 0;
        int32_t idValor = 0; // 1 or more: open on that record; -1: a new one starting as `valor`
        QString valor;
    };
    explicit frmABMGenerico(const Entrada &entrada, QWidget *parent = nullptr);
    ~frmABMGenerico() override;

    int32_t idModificado() const { return m_registro.idModificado(); }
    RegistroLista &registro() { return m_registro; }

    // The commands, as the bars, the keys and the grid run them.
    void ejecutarComando(int id);
    void AccionNuevo();
    void AccionModificar();
    void AccionEliminar();
    void AccionGrabar();
    void AccionCancelar();
    void AccionFiltrar();
    void AccionExportarDatosGrilla();
    void AccionImprimirDatosGrilla();
    void CargarGrilla();
    // Hides the data rows none of whose cells match "*text*" (VB's Like, upper case).
    void FiltrarGrilla(QString texto);
    // A press on the header of column `col`: ascending first, then descending, by turns.
    void ordenarPorEncabezado(int col);
    // The printed list: the title above, the grid, and on every page a footer with the date,
    // the maker and "n de N".
    std::unique_ptr<ui::PrintDocument> documentoImpresion();

    // The controls, for whoever drives the window without a user.
    grid::FlexGrid &grilla() { return *m_grilla; }
    QLineEdit &txtTexto(int n) { return *m_txtTexto[n - 1]; }
    QLineEdit &txtValor(int n) { return *m_txtValor[n - 1]; }
    ui::vymComboFlat &cmbValor(int n) { return *m_cmbValor[n - 1]; }
    QCheckBox &chkValor(int n) { return *m_chkValor[n - 1]; }
    QCheckBox &chkValorSiNo() { return *m_chkSiNo; }
    ui::CommandBars &barras() { return *m_barras; }
    // The filter box (command 11).
    void setTextoFiltro(const QString &texto);

    // The save dialog of the export: folder, proposed name, filter; the chosen file and the
    // filter's number (1 spreadsheet, 2 comma-separated), or "" when cancelled. Tests replace it.
    using ElegirArchivo
        = std::function<QString(const QString &carpeta, const QString &nombre, int &filtro)>;
    static void setElegirArchivo(ElegirArchivo elegir);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int resultado) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void crearControles();
    void crearBarras();
    void InicializarForm();
    void InicializarGrilla();
    void MostrarControles();
    void UbicoControles();
    void llenarCombo(int n);
    void AjustarAnchoFormulario();
    void SetButtonState(bool navegando);
    void LimpiarControles();
    void mostrarValores(const ValoresCampos &v);
    ValoresCampos valoresCampos() const;
    std::vector<FilaGrilla> filasGrilla() const;
    void PosicionarseGrilla();
    void SimularFiltrar();
    void PasarSiguienteCampo(int paso);
    void AccionF2(int16_t vista, int combo, int32_t codigo);
    bool teclaEnCampo(QObject *campo, QKeyEvent *evento);
    void GuardarAnchoColumnas();
    void GuardarListaVisible();
    QString ObtenerDirInicial();
    void colocarPanel();
    void enfocar(int campo);
    int32_t codigoFila(int fila) const;
    // The first data row the filter leaves shown; -1 when none is.
    int primeraFilaVisible() const;
    // Moves the current row onto the first shown one when a filter or a sort hid it.
    void MantenerFilaActualVisible();
    // Browsing, not adding or modifying a record.
    bool navegando() const;

    Entrada m_entrada;
    RegistroLista m_registro;
    ui::CommandBars *m_barras = nullptr;
    QWidget *m_panel = nullptr;
    grid::FlexGrid *m_grilla = nullptr;
    std::array<QLabel *, 2> m_lblTexto{};
    std::array<QLineEdit *, 2> m_txtTexto{};
    std::array<QLabel *, 3> m_lblValor{};
    std::array<QLineEdit *, 3> m_txtValor{};
    std::array<ui::vymComboFlat *, 3> m_cmbValor{};
    std::array<QCheckBox *, 3> m_chkValor{};
    QCheckBox *m_chkSiNo = nullptr;
    // Per grid column: its alignment from the definition, and the header's sort toggle, kept
    // apart so that a sort does not change how the next load aligns the column.
    std::vector<int> m_alineaciones;
    std::vector<int> m_ordenEncabezado;
    // The column and order of the user's last header sort, which every reload applies again.
    int m_colOrden = 0;
    int m_sentidoOrden = 0;
    QString m_anchoColumnas;
    bool m_anchoModificado = false;
    bool m_sinFiltro = true;
    QString m_sepDecimal;
    QString m_sepOtro;
};

} // namespace crudform
