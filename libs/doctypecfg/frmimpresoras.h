#pragma once

#include "formacfg.h"
#include "formularios.h"
#include "impresorascfg.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace grid {
class FlexGrid;
}
namespace ui {
class vymButtonFlat;
class vymComboFlat;
} // namespace ui

namespace doctypecfg {

// The printers of this workstation: for one type (`mlngIDDocumento` above 0) a printer, a
// tray, the ticket box with its roll and "the same for every type"; for every type (0) a grid
// edited in place. Aplicar writes the workstation's printer file and closes when it was saved.
class frmImpresoras : public FormaCFG {
    Q_OBJECT
public:
    explicit frmImpresoras(DatosImpresoras &datos, QWidget *parent = nullptr);
    ~frmImpresoras() override;

    grid::FlexGrid *grdDocumentos() const { return m_grid; }
    ui::vymComboFlat *cmbImpresoras() const { return m_cmbImpresoras; }
    ui::vymComboFlat *cmbBandejas() const { return m_cmbBandejas; }
    QCheckBox *chkTicketera() const { return m_chkTicketera; }
    QLineEdit *txtSerie() const { return m_txtSerie; }
    QLineEdit *txtNro() const { return m_txtNro; }
    QCheckBox *chkMismaImpresora() const { return m_chkMisma; }
    QString Titulo() const;
    const GrillaImpresoras &grilla() const { return m_grilla; }

    void Aplicar();
    // Fills the tray list of the chosen printer when it is empty.
    void val_cmbImpresoras();

protected:
    void showEvent(QShowEvent *event) override;
    void alPulsarEnter(QWidget *control) override;

private:
    void InicializarFormulario();
    void InicializarGrillaValores();
    void mostrarFila(int fila);
    void mostrarRollo();
    bool ValidarCFGImpresora();
    bool GrabarCFGImpresora();
    bool ValidarCFGTotal();
    bool GrabarCFGTotal();

    DatosImpresoras &m_datos;
    GrillaImpresoras m_grilla;
    bool m_inicializado = false;
    QLabel *m_lblTitulo;
    QLabel *m_lblImpresora;
    ui::vymComboFlat *m_cmbImpresoras;
    QLabel *m_lblBandeja;
    ui::vymComboFlat *m_cmbBandejas;
    QCheckBox *m_chkTicketera;
    QLabel *m_lblRollo;
    QLineEdit *m_txtSerie;
    QLabel *m_lblGuion;
    QLineEdit *m_txtNro;
    QCheckBox *m_chkMisma;
    grid::FlexGrid *m_grid;
    ui::vymButtonFlat *m_btnFinalizar;
    ui::vymButtonFlat *m_btnCancelar;
};

} // namespace doctypecfg
