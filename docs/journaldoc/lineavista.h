#pragma once

#include "edicionasientos.h"

#include <QWidget>

#include <functional>

class QLineEdit;
namespace calcctl {
class calcctl;
}
namespace ui {
class vymComboFlat;
}

namespace journaldoc {

// The line editor's boxes over the line model: debit and credit account, currency, amount, rate
// and the amount in the other currency. Enter resolves an account and walks the boxes; on the
// last box the line is checked and handed over (`editOK`); Escape goes to `tecla`.
class LineaVista : public QWidget {
public:
    // The model and the lookup outlive the editor; `mensaje` shows message n.
    LineaVista(LineaModelo &linea, BuscarCuenta &buscar, std::function<void()> editOK,
               std::function<void(int tecla)> tecla, std::function<void(int mensaje)> mensaje,
               QWidget *parent = nullptr);

    // Shows the model's values.
    void Mostrar();
    // Puts the focus into box `caja` (1 debit, 2 credit, 3 currency, 4 amount, 5 rate, 6 other
    // amount).
    void Enfocar(int caja);

    QLineEdit *Debe() const { return m_debe; }
    QLineEdit *Haber() const { return m_haber; }
    ui::vymComboFlat *Moneda() const { return m_moneda; }
    calcctl::calcctl *Importe() const { return m_importe; }
    calcctl::calcctl *Tasa() const { return m_tasa; }
    calcctl::calcctl *ImporteMC() const { return m_importeMC; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void enterCuenta(bool debe);
    // The currency is settled, the entry's open difference offered and the amount box focused.
    void seleccionarMoneda();
    void enterImporte(ModeloLinea::Caja caja);
    // The line check with its message; true when the line was handed over.
    bool entregar();

    LineaModelo &m_linea;
    BuscarCuenta &m_buscar;
    std::function<void()> m_editOK;
    std::function<void(int)> m_tecla;
    std::function<void(int)> m_mensaje;
    QLineEdit *m_debe;
    QLineEdit *m_haber;
    ui::vymComboFlat *m_moneda;
    calcctl::calcctl *m_importe;
    calcctl::calcctl *m_tasa;
    calcctl::calcctl *m_importeMC;
};

} // namespace journaldoc
