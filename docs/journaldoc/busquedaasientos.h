#pragma once

#include "buscarcuenta.h"
#include "vistasasientos.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
namespace calcctl {
class calcctl;
}
namespace datectl {
class vymDate;
}
namespace ui {
class vymButtonFlat;
class vymComboFlat;
}

namespace journaldoc {

class HostAsientos;

// What the find dialog hands back, kept for the life of the library: every document's find
// and its repeat (F3) read the same criteria.
struct CamposBusqueda {
    QString claveAplicacion;
    bool aceptado = false;
    CriteriosBusqueda criterios;
};

// The find-entries dialog ("Búsqueda de Asientos"): checks what is typed and hands the criteria
// back; it builds no query. OK, Cancel and Escape only hide it, so the next find shows the last
// criteria again.
class frmFind : public QDialog {
    Q_OBJECT
public:
    using Ayuda = std::function<void(const QString &claveAplicacion)>;

    // Loads the window: captions, combos, empty boxes, the kept state selected and no account
    // chosen. `host` and `campos` outlive it; `elegir` is the account search (the suite's
    // picker when empty), `ayuda` the help request (the suite's help when empty).
    frmFind(HostAsientos &host, CamposBusqueda &campos, BuscarCuenta::Elegir elegir = {},
            Ayuda ayuda = {}, QWidget *parent = nullptr);

    // Rebinds the window to the document that shows it.
    void setHost(HostAsientos &host) { m_host = &host; }

    // False, after message 849, when both dates are given and the first is the later one.
    bool ValidarFechas();
    // True when a book is selected or the book's text is empty.
    bool ValidarLibro();
    // True when the text is blank or an account was chosen in the search and found.
    bool ValidarCuenta(const QString &texto);

    void Aceptar();
    void Cancelar();
    void MostrarAyuda();

    ui::vymComboFlat &cfCriterio() const { return *m_cfCriterio; }
    datectl::vymDate &odInicio() const { return *m_odInicio; }
    datectl::vymDate &odFin() const { return *m_odFin; }
    ui::vymComboFlat &cfLibro() const { return *m_cfLibro; }
    ui::vymComboFlat &cfEstado() const { return *m_cfEstado; }
    QLineEdit &tLeyenda() const { return *m_tLeyenda; }
    QLineEdit &tCuenta() const { return *m_tCuenta; }
    calcctl::calcctl &ocImporte() const { return *m_ocImporte; }
    calcctl::calcctl &ocImporte2() const { return *m_ocImporte2; }
    ui::vymButtonFlat &bfOK() const { return *m_bfOK; }
    ui::vymButtonFlat &bfCancel() const { return *m_bfCancel; }
    ui::vymButtonFlat &bfHelp() const { return *m_bfHelp; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void reject() override { Cancelar(); }

private:
    void cargar();
    // The field `w` belongs to, null for none.
    QWidget *campoDe(QObject *w) const;
    // Enter in a field: where the focus goes next.
    void avanzar(QWidget *campo);
    // Leaving a field: false when the focus must stay.
    bool validarSalida(QWidget *campo);
    int libroElegido() const;
    void enfocarLabel(QLabel *label, QWidget *campo);

    HostAsientos *m_host;
    CamposBusqueda &m_campos;
    BuscarCuenta::Elegir m_elegir;
    Ayuda m_ayuda;
    bool m_validando = false;

    ui::vymComboFlat *m_cfCriterio;
    datectl::vymDate *m_odInicio;
    datectl::vymDate *m_odFin;
    ui::vymComboFlat *m_cfLibro;
    ui::vymComboFlat *m_cfEstado;
    QLineEdit *m_tLeyenda;
    QLineEdit *m_tCuenta;
    calcctl::calcctl *m_ocImporte;
    calcctl::calcctl *m_ocImporte2;
    ui::vymButtonFlat *m_bfOK;
    ui::vymButtonFlat *m_bfCancel;
    ui::vymButtonFlat *m_bfHelp;
    QString m_tagCuenta;
};

// A document's side of the library's one find dialog: the window is loaded at the first show
// (and again after it was unloaded) and shown modally; the criteria outlive it.
class BusquedaAsientos : public DialogoBusqueda {
public:
    // `host` outlives this object.
    explicit BusquedaAsientos(HostAsientos &host, BuscarCuenta::Elegir elegir = {},
                              frmFind::Ayuda ayuda = {});

    bool Mostrar(const QString &claveApp) override;
    const CriteriosBusqueda &Criterios() const override { return Campos().criterios; }

    // The document's shut-down unloads the window; the criteria stay for the next find.
    static void Descargar();
    // The loaded window, null when unloaded.
    static frmFind *Ventana();
    static CamposBusqueda &Campos();

private:
    HostAsientos &m_host;
    BuscarCuenta::Elegir m_elegir;
    frmFind::Ayuda m_ayuda;
};

// The document's find keys, `habilitado` while its find link is enabled: Control+B (the letter
// of message 2) opens the find dialog; F3 without Control alone repeats the last find when the
// grid shows its result, and opens the dialog when the grid shows a view. True when the key is
// taken, whether or not anything ran.
bool TeclaBusqueda(HostAsientos &host, VistasAsientos &vistas, int tecla,
                   Qt::KeyboardModifiers modificadores, bool habilitado);

} // namespace journaldoc
