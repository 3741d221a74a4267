#pragma once

#include "clsquery.h"
#include "filtrosimpresion.h"
#include "prologografica.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace common {
class clsArrayCtrl;
class clsGenerico;
class BusquedasFiltro;
class DialogService;
class Entorno;
class Seguridad;
class Utilidades;
} // namespace common
namespace db {
class Connection;
}
namespace filterctl {
class ctrFiltros;
}
namespace ui {
class OneShotTimer;
}
namespace vbscript {
class ScriptControl;
}

namespace chartdoc {

class AreaGrafica;
class ArregloFiltro;
class ArticuloFiltro;
class CajaBusqueda;
class PanelEscala;
class PeriodoFiltro;
class clsEscalaPeriodo;
class frmPrintPreview;

// The chart document "vymQueryG2008": the browser pane hosts it for a chart request, the shell
// calls Inicializar with the parameter string and writes the ribbon's chart commands to the
// property "accion". It loads the chart script from sisQueries, runs it with its objects and
// shows the chart page the script writes in its chart area; it prints that page through the
// stored print page "gr_PreviewCaption".
class vymQueryG2008 : public QWidget, private EventosQuery {
    Q_OBJECT
    Q_PROPERTY(QVariant accion READ accionEscrita WRITE setAccion)

public:
    struct Servicios {
        std::function<std::unique_ptr<common::DialogService>()> dialogos;
        std::function<std::unique_ptr<common::Utilidades>()> utilidades;
        std::function<std::unique_ptr<common::Entorno>()> entorno;
        std::function<std::unique_ptr<common::Seguridad>()> seguridad;
        std::function<QDate()> hoy;
        // The session's temporary folder (pages, data files, the print page).
        std::function<QString()> carpetaTemporal;
    };
    static Servicios serviciosDelSistema();

    explicit vymQueryG2008(QString direccion, Servicios servicios = serviciosDelSistema(),
                           QWidget *parent = nullptr);
    ~vymQueryG2008() override;

    // Start-up stage one; stage two follows on the start timer.
    Q_INVOKABLE QVariant Inicializar(const QString &parametros);
    // A chart command of the shell; codes are compared exactly, others do nothing.
    void setAccion(const QVariant &codigo);

    // Evaluates a chart function of the script and shows the page it returns.
    void EvaluarGrafica(const QString &funcion);
    void ConsultarGrafica();
    // Enter in the filter control at `tabIndex`: on to the next control, or, from the last one,
    // the chart is drawn.
    void SiguienteControl(int tabIndex);
    void VistaPreviaGrafica();

    // State tests read.
    bool listo() const { return m_listo; }
    const clsQuery &query() const { return *m_query; }
    AreaGrafica &areaGrafica() const { return *m_picBrowser; }
    PanelEscala &panelEscala() const { return *m_escala; }
    QString titulo() const;
    const QString &carpetaTemp() const { return m_carpetaTemp; }
    const QString &codigo() const { return m_codigo; }
    const QString &paginaError() const { return m_paginaError; }
    frmPrintPreview *ventanaImpresion() const { return m_impresion; }

signals:
    // Stage two ended (ok: the first chart was drawn).
    void iniciado(bool ok);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QVariant accionEscrita() const { return {}; }
    void InicializarUD(const QString &parametros);
    void arrancar();
    bool IniciarConsulta();
    void InicializarObjetos();
    void LeerParametros();
    bool LoadQueryScheme();
    QString CNFGEmpresa();
    bool InicializarCodigo();
    void PublicarAcciones();
    void AcomodarControles();
    void armarNavegacion(const QString &destino);
    void navegar();
    void AyudaConsulta();
    void ScripRunProcedure(const QString &procedimiento, const QString &argumentos);
    void GuardarEstadoFiltros();
    void RestaurarEstadoFiltros();
    void aplicarFormato(uint8_t clsQuery::*campo, uint8_t valor);
    // A new page runner on the chart's own connection; the shell's runners keep theirs.
    vb::DispatchRef paginas() const;
    QString CrearPaginaImpresion(const QString &copia);
    QList<FiltroImpresion> CargarFiltrosImpresion() const;
    // The account and contact look-ups on the document's connection and through its dialogs.
    common::BusquedasFiltro busquedas();
    void publicar(const QString &propiedad, const QString &valor);
    common::DialogService &dialogos();
    QString texto(int32_t id) const;

    // EventosQuery
    void NavigateTo(const QString &url) override;
    void BackColor(int32_t opcIndex, int32_t color) override;
    void ForeColor(int32_t opcIndex, int32_t color) override;
    void Caption(int32_t opcIndex, const QString &caption) override;
    void BackColorHeader(int32_t color) override;
    void BorderColor(int32_t color) override;
    void SetFilas(int16_t alto) override;
    void OpenContenedor(bool abrir) override;

    QString m_direccion;
    Servicios m_servicios;
    std::unique_ptr<common::DialogService> m_dialogos;
    QString m_titulo;
    int16_t m_idioma = 0;

    int32_t m_idQuery = 0;
    int32_t m_idEmpresa = 0;
    QString m_nombreEmpresa;
    int16_t m_idUsuario = 0;
    QString m_cKey;
    QString m_iniTempFile;
    QString m_keyInit;
    QStringList m_extras;
    QString m_carpetaTemp;
    QString m_dateChar;
    QString m_dateFormat;
    QString m_estadosNormales;
    uint8_t m_excluirProcesos = 0;
    QString m_tiposProceso;
    int16_t m_tipoTC = 0;
    uint8_t m_fechaCotizacion = 0;
    Colores m_colores = kColoresPorDefecto;
    QString m_script;
    QString m_codigo;
    int m_versionExplorador = 0;
    bool m_ocupado = false;
    bool m_navegacionPedida = false;
    bool m_listo = false;
    bool m_mostrado = false;
    int m_tabIndexMaximo = 0;
    QString m_paginaError;

    std::shared_ptr<db::Connection> m_conexion;
    std::unique_ptr<vbscript::ScriptControl> m_host;
    clsQuery *m_query = nullptr;             // shared with the script
    clsEscalaPeriodo *m_objEscala = nullptr; // shared with the script
    vb::DispatchRef m_refQuery;
    vb::DispatchRef m_refEscala;
    vb::DispatchRef m_vba;
    // The filter arrays with their script objects, in the order they are published.
    struct Arreglo {
        QString nombre;
        ArregloFiltro *arreglo = nullptr;       // a child of the filter panel
        common::clsArrayCtrl *objeto = nullptr; // shared with the script
        vb::DispatchRef referencia;
        bool global = false;
    };
    std::vector<Arreglo> m_arreglos;
    PeriodoFiltro *m_periodo = nullptr;          // a child of the filter panel
    common::clsGenerico *m_objPeriodo = nullptr; // shared with the script
    vb::DispatchRef m_refPeriodo;
    // The account and contact boxes with their script objects.
    struct Caja {
        CajaBusqueda *caja = nullptr;          // a child of the filter panel
        common::clsGenerico *objeto = nullptr; // shared with the script
        vb::DispatchRef referencia;
    };
    Caja m_cuenta;
    Caja m_ente;
    ArticuloFiltro *m_articulo = nullptr;         // a child of the filter panel
    common::clsGenerico *m_objArticulo = nullptr; // shared with the script
    vb::DispatchRef m_refArticulo;
    bool m_mostrarCodigo = false;

    QLabel *m_lbTitle;
    filterctl::ctrFiltros *m_ofFiltros;
    AreaGrafica *m_picBrowser;
    PanelEscala *m_escala;
    ui::OneShotTimer *m_tmrStart;
    ui::OneShotTimer *m_tmrNavigate;
    QPointer<frmPrintPreview> m_impresion;
};

} // namespace chartdoc
