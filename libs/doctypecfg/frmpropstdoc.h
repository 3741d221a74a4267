#pragma once

#include "cuentastdoc.h"
#include "formacfg.h"
#include "formularios.h"
#include "modelopropstdoc.h"

#include "vb/variant.h"

#include <map>
#include <memory>

class QGridLayout;
class QLabel;
class QTabWidget;

namespace ui {
class vymButtonFlat;
class vymComboFlat;
class vymHiperLink;
} // namespace ui

namespace grid {
class FlexGrid;
}

namespace doctypecfg {

class VinculosPlanos;

// The properties of one document type in one branch: a thin window over ModeloPropsTDoc, with
// the account look-ups, the numbering and account sub-dialogs, the checks before a save and
// the save itself. The caller's variables are read at show and the results left in them.
class frmPropsTDoc : public FormaCFG {
    Q_OBJECT
public:
    explicit frmPropsTDoc(DatosPropsTDoc &datos, QWidget *parent = nullptr);
    ~frmPropsTDoc() override;

    ModeloPropsTDoc &modelo() { return *m_modelo; }
    QTabWidget *tabConfig() const { return m_tabs; }
    // The widget of a control of the model, by its name; null when there is none.
    QWidget *control(const QString &nombre) const;
    bool modificado() const { return m_modelo->modificado; }

    void Aplicar();
    void Eliminar();
    void ConfigurarNumeracion();
    void ConfigurarCuenta(bool primeraCuota);
    // The look-up of an account box, on Enter (true) or when it is left.
    void BuscarCuenta(TipoCuentaTDoc tipo, bool porEnter);

protected:
    void showEvent(QShowEvent *event) override;
    void alPulsarEnter(QWidget *control) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Cargar();
    void construir();
    QWidget *pagina(const QString &nombre);
    void agregar(QGridLayout *grilla, int fila, QLabel *etiqueta, QWidget *control);
    // A list bound to its plain control; some choose their first item on entering.
    ui::vymComboFlat *lista(ListaPlana &lista, QLabel *etiqueta = nullptr);
    void refrescar();
    bool ValidarDatos();
    bool GrabarConfiguracion();
    // Copies the contact settings into every configured type of the branch; shows its own error.
    void CnfgContactos_AplicarEnTodos(const vb::Date &sello);
    CajaPlana &cajaDe(TipoCuentaTDoc tipo);
    void enfocar(int tab, const QString &nombre);

    DatosPropsTDoc &m_datos;
    std::unique_ptr<ModeloPropsTDoc> m_modelo;
    VinculosPlanos *m_vinculos;
    std::unique_ptr<CuentasTDoc> m_cuentas;
    QString m_titulo;
    bool m_cargado = false;
    bool m_buscando = false;
    // The numbering the user confirmed in the numbering dialog; only that is saved.
    bool m_numeracionConfirmada = false;
    std::map<QWidget *, TipoCuentaTDoc> m_cajasCuenta;
    QLabel *m_lblTitle;
    grid::FlexGrid *m_grdClasificaciones = nullptr;
    QTabWidget *m_tabs;
    ui::vymHiperLink *m_lblLinkCambiar = nullptr;
    ui::vymButtonFlat *m_btnFinalizar;
    ui::vymButtonFlat *m_btnCancelar;
    ui::vymButtonFlat *m_btnAyuda;
    ui::vymButtonFlat *m_btnEliminar;
};

// Registers this window as the library's document-type properties form (done when the
// library loads; tests that replaced it call it again).
void registrarEditorTDoc();

} // namespace doctypecfg
