#pragma once

#include "edicionasientos.h"
#include "ubicacionedicion.h"

#include "ui/colors.h"

#include <QWidget>

#include <functional>

class QLineEdit;
namespace calcctl {
class calcctl;
}
namespace ui {
class PropertyBag;
class vymComboFlat;
} // namespace ui

namespace journaldoc {

// The line editor's boxes over the line model: debit and credit account, currency, amount, rate
// and the amount in the other currency. Enter resolves an account and walks the boxes; on the
// last box the line is checked and handed over (`editOK`); Escape goes to `tecla`.
class LineaVista : public QWidget {
    Q_OBJECT
public:
    // The model and the lookup outlive the editor; `mensaje` shows message n.
    LineaVista(LineaModelo &linea, BuscarCuenta &buscar, std::function<void()> editOK,
               std::function<void(int tecla)> tecla, std::function<void(int mensaje)> mensaje,
               QWidget *parent = nullptr);
    ~LineaVista() override;

    // Shows the model's values.
    void Mostrar();
    // Puts the focus into box `caja` (1 debit, 2 credit, 3 currency, 4 amount, 5 rate, 6 other
    // amount).
    void Enfocar(int caja);
    // The editor's focus request: into box `caja`, seeded with the character `caracter` that
    // opened the line (0 none); an account box gives way to the side that holds the account,
    // a rate box that is off to the amount.
    void SetFocusCtrl(int caja, int caracter = 0);

    // Where each box lies (twips), all of one height; the boxes follow at once.
    const CajasLinea &Cajas() const { return m_cajas; }
    void setCajas(const CajasLinea &cajas);
    int HeightAllCtrl() const { return m_alto; }
    // The twips the currency box needs to show every symbol the line offers.
    int AnchoMoneda() const;
    void setHeightAllCtrl(int twips);
    // The editor's own back colour, seen between the boxes; the boxes keep theirs.
    ui::VbColor BackColor() const { return m_backColor; }
    void setBackColor(ui::VbColor color);
    // The editor's text colour, given to the six boxes too.
    ui::VbColor ForeColor() const { return m_foreColor; }
    void setForeColor(ui::VbColor color);
    // The editor's font, given to the six boxes too.
    void setFuente(const QFont &fuente);
    // The saved layout, colours, font and the two-accounts switch; a missing key takes its
    // default. The saved colours and font are the editor's own: the boxes keep theirs until a
    // colour or font is given to the editor.
    void ReadProperties(const ui::PropertyBag &bag);
    void WriteProperties(ui::PropertyBag &bag) const;
    // The box in front of the two overlapping account boxes: 1 debit, 2 credit.
    int CuentaAlFrente() const { return m_alFrente; }

    LineaModelo &Linea() const { return m_linea; }
    QLineEdit *Debe() const { return m_debe; }
    QLineEdit *Haber() const { return m_haber; }
    ui::vymComboFlat *Moneda() const { return m_moneda; }
    calcctl::calcctl *Importe() const { return m_importe; }
    calcctl::calcctl *Tasa() const { return m_tasa; }
    calcctl::calcctl *ImporteMC() const { return m_importeMC; }

signals:
    // The currency box is narrower than the symbols it now offers need.
    void MonedaAngosta();
    // Box `caja` (1 to 6) took or lost the focus, had a key go down (the host may change the
    // key) or a mouse button pressed.
    void GotFocusCtrl(int caja);
    void LotFocusCtrl(int caja);
    void KeyDownCtrl(int caja, int &codigo, int &shift);
    void MouseDownCtrl(int caja, int boton, int shift, double x, double y);
    // False just before the account search may open its dialog, true after.
    void EnabledContenedor(bool habilitar);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;

private:
    // The box number of a watched widget; 0 for none.
    int caja(QObject *objeto) const;
    void ubicar();
    void aplicarColores();
    // The font a new editor takes: its container's.
    QFont fuenteContenedor() const;
    // The resolved account box in front, the other behind in grey; a credit account behind
    // the debit box is shown right-aligned in the part left uncovered.
    void ordenarCajasCuenta();
    void enterCuenta(bool debe);
    // The account the box's text names, through the picker when it must; false when none.
    bool resolverCuenta(bool debe);
    // The label of a found account edited: the account, its currency and the amounts go.
    void cambioCuenta(bool debe, const QString &texto);
    // Leaving an account box with a text not yet resolved resolves it; the box keeps the focus
    // when nothing is found.
    void dejarCuenta(bool debe);
    // The currency is settled, the entry's open difference offered and the amount box focused.
    void seleccionarMoneda();
    // The currency box took the focus; so did an amount box (`combo` false).
    void prepararMoneda(bool combo);
    // Enter in the currency box and leaving it: a currency chosen there becomes the line's.
    void confirmarMoneda();
    calcctl::calcctl *cajaImporte(ModeloLinea::Caja caja) const;
    static CajaImporte &valorImporte(ModeloLinea &m, ModeloLinea::Caja caja);
    // What the amount box shows goes into the line; false, with message 937, when the journal
    // cannot hold it.
    bool leerImporte(ModeloLinea::Caja caja);
    void enterImporte(ModeloLinea::Caja caja);
    // Leaving an amount box keeps what it shows and derives the other values from it; a value
    // out of range keeps the focus in the box.
    void dejarImporte(ModeloLinea::Caja caja);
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
    CajasLinea m_cajas;
    int m_alto;
    int m_alFrente = 1;
    // While the boxes are redrawn from the line, their changes are not the user's.
    bool m_mostrando = false;
    // While the account picker is open the boxes it takes the focus from are not being left.
    bool m_resolviendo = false;
    ui::VbColor m_backColor = ui::sys::ButtonFace;
    ui::VbColor m_foreColor = ui::sys::ButtonText;
};

} // namespace journaldoc
