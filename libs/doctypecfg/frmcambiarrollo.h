#pragma once

#include "formacfg.h"
#include "formularios.h"

#include <memory>

class QLabel;
class QLineEdit;

namespace ui {
class vymButtonFlat;
}

namespace doctypecfg {

class CambioRollo;

// A new paper roll in a ticket printer of this workstation: its series and number, written
// for the type and every other type of the branch on the same printer and tray. The caller's
// variables are read at show and `mblnModificado` is set when the file was saved.
class frmCambiarRollo : public FormaCFG {
    Q_OBJECT
public:
    explicit frmCambiarRollo(DatosCambiarRollo &datos, QWidget *parent = nullptr);
    ~frmCambiarRollo() override;

    QLineEdit *txtSerie() const { return m_txtSerie; }
    QLineEdit *txtNumero() const { return m_txtNumero; }
    QString Titulo() const;

    void Aplicar();

protected:
    void showEvent(QShowEvent *event) override;
    void alPulsarEnter(QWidget *control) override;

private:
    bool ValidarRollo();
    bool ActualizarCFGImpresora();

    DatosCambiarRollo &m_datos;
    std::unique_ptr<CambioRollo> m_rollo;
    QLabel *m_lblTitulo;
    QLabel *m_lblSerie;
    QLabel *m_lblNumero;
    QLineEdit *m_txtSerie;
    QLineEdit *m_txtNumero;
    ui::vymButtonFlat *m_btnFinalizar;
    ui::vymButtonFlat *m_btnCancelar;
};

} // namespace doctypecfg
