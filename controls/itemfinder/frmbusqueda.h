#pragma once

#include "itemfinder/consulta.h"

#include <QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;

namespace db {
class Connection;
}

namespace ui {
class vymButtonFlat;
class vymComboFlat;
} // namespace ui

namespace itemfinder {

// The advanced article search: a field, a kind of comparison, a text and the in-use, on-sale and
// barcode filters become one condition over the article columns. The window accepts only a
// condition that some article of the box's company meets, and hands it back in
// prm_OutCondicion (empty when it closes without one).
class frmBusqueda : public QDialog {
    Q_OBJECT
public:
    explicit frmBusqueda(QWidget *parent = nullptr);

    // The head of the existence probe: a one-row query on Articulo ending in the box's filters.
    QString prm_InConsulta;
    Consulta prm_OutCondicion;
    db::Connection *prm_InConexion = nullptr; // the box's
    // Presets of the in-use and on-sale lists: 0 none, 1 "Si" (and the list locked), 2 "No",
    // 3 "Indistinto".
    uint8_t prm_InEnUso = 0;
    uint8_t prm_InEnVenta = 0;

    ui::vymComboFlat *cmbCampo() const { return m_cmbCampo; }
    ui::vymComboFlat *cmbTipo() const { return m_cmbTipo; }
    ui::vymComboFlat *cmbEnUso() const { return m_cmbEnUso; }
    ui::vymComboFlat *cmbEnVenta() const { return m_cmbEnVenta; }
    ui::vymComboFlat *cmbCB() const { return m_cmbCB; }
    QLineEdit *txtTexto() const { return m_txtTexto; }
    ui::vymButtonFlat *btnOk() const { return m_btnOk; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CargarListas();
    void Aceptar();
    bool HayCoincidencias();
    void EnUsoElegido();

    QLabel *m_lblCampo, *m_lblTipoB, *m_lblTexto, *m_lblEnUso, *m_lblEnVenta, *m_lblCB;
    ui::vymComboFlat *m_cmbCampo, *m_cmbTipo, *m_cmbEnUso, *m_cmbEnVenta, *m_cmbCB;
    QLineEdit *m_txtTexto;
    ui::vymButtonFlat *m_btnOk, *m_btnCancelar;
    bool m_cargado = false;
};

} // namespace itemfinder
