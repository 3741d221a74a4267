#pragma once

#include "formacfg.h"
#include "formularios.h"
#include "modelorecibos.h"

#include <memory>

class QTabWidget;
class QLabel;

namespace itemfinder {
class vymTArticulo;
}

namespace ui {
class vymButtonFlat;
class vymHiperLink;
} // namespace ui

namespace doctypecfg {

class VinculosPlanos;

// The properties of one receipt type in one branch, with the debit note that charges arrears
// and the credit note that grants prompt-payment discounts: a thin window over
// ModeloPropsRecibos, with the account and article look-ups, the numbering and account
// sub-dialogs, the checks before a save and the save of the three rows. Every "Aplicar" that
// passes the checks saves; the caller's variables are read at show and the results left there.
class frmPropsRecibos : public FormaCFG {
    Q_OBJECT
public:
    explicit frmPropsRecibos(DatosPropsRecibos &datos, QWidget *parent = nullptr);
    ~frmPropsRecibos() override;

    ModeloPropsRecibos &modelo() { return *m_modelo; }
    QTabWidget *tabConfig() const { return m_tabs; }
    QWidget *control(const QString &nombre) const;

    void Aplicar();
    void Eliminar();
    // Tipo 1 the receipt, 2 the debit note, 3 the credit note.
    void ConfigurarNumeracion(uint8_t tipo);
    void ConfigurarCuenta();
    // The look-up of an account box, on Enter (true) or when it is left.
    void BuscarCuenta(CajaPlana &caja, bool porEnter);

protected:
    void showEvent(QShowEvent *event) override;
    void alPulsarEnter(QWidget *control) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void construir();
    void Cargar();
    bool ValidarDatos();
    bool GrabarConfiguracion();
    void refrescar();
    void enfocar(const QString &nombre);
    itemfinder::vymTArticulo *cajaArticulo(ArticuloPlano &articulo);
    itemfinder::vymTArticulo *widgetDe(const ArticuloPlano &articulo) const;
    // The widget's article and text into the plain box.
    void leerArticulo(ArticuloPlano &articulo);
    void ValidarArticulo(ArticuloPlano &articulo, bool moverFoco);
    void SeleccionarArticulo(ArticuloPlano &articulo);

    DatosPropsRecibos &m_datos;
    std::unique_ptr<ModeloPropsRecibos> m_modelo;
    VinculosPlanos *m_vinculos;
    QString m_titulo;
    int32_t m_receta = 0;
    bool m_cargado = false;
    bool m_buscando = false;
    QLabel *m_lblTitle;
    QTabWidget *m_tabs;
    ui::vymHiperLink *m_lblCFGNumeracionRec = nullptr;
    ui::vymHiperLink *m_lblCFGNumeracionNDe = nullptr;
    ui::vymHiperLink *m_lblCFGNumeracionNCr = nullptr;
    ui::vymButtonFlat *m_btnFinalizar;
    ui::vymButtonFlat *m_btnCancelar;
    ui::vymButtonFlat *m_btnAyuda;
    ui::vymButtonFlat *m_btnEliminar;
};

// Registers this window as the library's receipt properties form (done when the library
// loads; tests that replaced it call it again).
void registrarEditorRecibos();

} // namespace doctypecfg
