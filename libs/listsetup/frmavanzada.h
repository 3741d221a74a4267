#pragma once

#include "listsetup/edicionavanzados.h"
#include "listsetup/guardadoavanzados.h"

#include <QDialog>
#include <QList>
#include <QString>

namespace grid {
class FlexGrid;
}
namespace ui {
class vymButtonFlat;
}

namespace listsetup {

// The advanced parameters window: one line per parameter that a genParametros row describes,
// its value edited in place with the checks of its type, look-ups searched in the list chooser,
// and the changed lines saved together on OK. Works on the library's session.
class frmAvanzada : public QDialog {
    Q_OBJECT
public:
    explicit frmAvanzada(QWidget *parent = nullptr);
    ~frmAvanzada() override;

    // Loads the lines; errors are shown and leave the lines loaded before them.
    void Cargar();
    // Saves the changed lines; false after an error, which it has shown.
    bool AplicarCambios();

    const QList<FilaAvanzada> &filas() const { return m_filas; }
    // The search of look-up values (the suite's list chooser unless a test puts its own).
    void setBuscador(BuscadorForaneo buscador) { m_buscador = std::move(buscador); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void ajustarColumnas();
    void ajustarAncho();
    void alCambiarCelda();
    void alValidar(int row, int col, bool &cancel);

    grid::FlexGrid *m_grilla = nullptr;
    ui::vymButtonFlat *m_aceptar = nullptr;
    ui::vymButtonFlat *m_cancelar = nullptr;
    QList<FilaAvanzada> m_filas;
    QString m_empPrms;
    FormatosValor m_formatos;
    BuscadorForaneo m_buscador;
};

} // namespace listsetup
