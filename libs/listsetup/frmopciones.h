#pragma once

#include "listsetup/ajustesopciones.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QVBoxLayout;
class QWidget;
namespace ui {
class vymButtonFlat;
class vymComboFlat;
} // namespace ui

namespace listsetup {

// The options window: nine pages of groups whose buttons open the maintenance of lists and
// components, the settings of the pending-tasks panel and alerts, and, for the billing key, the
// billing defaults. The entry class sets the three public inputs, calls Cargar and shows it; it
// reads the four public outputs once it has closed. Controls carry the names the rules use.
class frmOpciones : public QDialog {
    Q_OBJECT
public:
    explicit frmOpciones(QWidget *parent = nullptr);
    ~frmOpciones() override;

    uint8_t ActivarTab = 0;
    QString InfoWEB;
    QString PathApp;
    // The settings loaded at opening, or the ones saved last.
    const AjustesOpciones &ajustes() const { return m_ajustes; }

    // The loading sequence: workstation branch, pages for the key, values, rights, first tab
    // and position. Raises when the window cannot be shown (a first page that names no tab).
    void Cargar();

    // Writes the settings; false after an error, which it has shown.
    bool AplicarCambios();
    // Writes one default-value parameter from its combo, asking first when `preguntar`.
    void GuardarValorDefecto(const QString &parametro, bool preguntar);
    // Asks, and deletes the stock-movement history of the company or of the session branch.
    void ConfirmarBorrarHistorial();
    // Opens the tax recipes; true when the component reported a change.
    bool AccionRecetas();

private:
    struct Grupo;
    QWidget *nuevaPagina(int indice, const char *nombre);
    Grupo grupo(QWidget *pagina, const char *nombre, int titulo, const char *imagen);
    void construir();
    void ConfigurarFormulario();
    void InicializarValoresControles();
    void aplicarDerechos(const QString &objeto, const QString &letras);
    void marcarCambio(bool conMarca = true);
    void conectarValores();
    void conectarLanzadores();
    void llenarCombo(ui::vymComboFlat *combo, const QList<EntradaCombo> &entradas);
    void CargarValoresDefecto();
    void lanzarConDefecto(ui::vymComboFlat *combo, const QString &parametro,
                          const std::function<bool()> &abrir,
                          const std::function<QList<EntradaCombo>()> &recargar);
    void lanzarTerminales();
    void repintar();
    void abrirAvanzados();

    AjustesOpciones m_ajustes;
    QString m_derechosTComp;
    QString m_nombreSucursal;

    QTabWidget *m_tabs = nullptr;
    QWidget *m_botones = nullptr;
    ui::vymButtonFlat *m_aceptar = nullptr;
    ui::vymButtonFlat *m_cancelar = nullptr;
    ui::vymButtonFlat *m_aplicar = nullptr;
};

} // namespace listsetup
