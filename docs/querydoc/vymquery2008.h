#pragma once

#include "archivosconsulta.h"
#include "clsgrilla.h"
#include "clsmenu.h"
#include "clsquery.h"
#include "despachoacciones.h"
#include "eventosgrilla.h"
#include "menupublicado.h"
#include "objetosscript.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>

class QLabel;

namespace common {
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
namespace grid {
class FlexGrid;
}
namespace ui {
class CommandBars;
class CommandBarControl;
class OneShotTimer;
class TabControl;
class TabControlItem;
} // namespace ui

namespace querydoc {

class EnlaceConexion;
class frmEnviarMail;
class FiltrosDocumento;
class GrillaDocumento;
class ManejadorGrilla;
class ManejadorMenu;
class HostScript;
class Reconexion;

// The report document "vymQuery2008": the browser pane hosts it for a report request, the
// shell calls Inicializar with the parameter string and writes every ribbon command to the
// property "accion". It loads the report's script from sisQueries, runs it with its objects,
// publishes the report's menu and supported actions to the pane and carries out its commands.
//
// The filter panel's controls, the result grid's script object and menu, and the grid's find,
// filter, sort, painting, totals, state files, exports and printing plug in through
// registrarExtension: each extension is given the document when it connects, fills its slots
// of the script's object table and takes the operations it carries out.
class vymQuery2008 : public QWidget, private EventosQuery {
    Q_OBJECT
    Q_PROPERTY(QVariant accion READ accionEscrita WRITE setAccion)

public:
    // The outside components the document works with; a fresh one per use.
    struct Servicios {
        std::function<std::unique_ptr<common::DialogService>()> dialogos;
        std::function<std::unique_ptr<common::Utilidades>()> utilidades;
        std::function<std::unique_ptr<common::Entorno>()> entorno;
        std::function<std::unique_ptr<common::Seguridad>()> seguridad;
        std::function<QString()> nombreEstacion;
        // The file dialog of exports and report files.
        ArchivosConsulta::Dialogo archivos;
        // Shows the mail form of a report's PDF and returns when it closes.
        std::function<void(frmEnviarMail &)> correo;
    };
    // The suite's components and the system's dialogs.
    static Servicios serviciosDelSistema();

    using Extension = std::function<void(vymQuery2008 &)>;
    static void registrarExtension(Extension extension);

    explicit vymQuery2008(QString direccion, Servicios servicios = serviciosDelSistema(),
                          QWidget *parent = nullptr);
    ~vymQuery2008() override;

    // Starts the document a moment later, so that the shell, which waits for the published menu,
    // is not held inside this call.
    Q_INVOKABLE QVariant Inicializar(const QString &parametros);
    // Runs one command of the shell: a command code, or 10000 + the number of a report entry.
    void setAccion(const QVariant &codigo);

    // What extensions work with.
    using Manejador = std::function<void(const Orden &)>;
    void registrarOperacion(Operacion operacion, Manejador manejador);
    ObjetosScript &objetosScript() { return m_objetos; }
    HostScript &host() { return *m_host; }
    grid::FlexGrid *grillaActual() const;
    int indiceGrillaActual() const { return m_grilla; }
    // The document's connection, shared with the script's "rdoCBase"; null before it connects.
    std::shared_ptr<db::Connection> conexion() const { return m_conexion; }
    // Told when the connection was re-established (the article box takes it again).
    std::function<void()> conexionRestablecida;
    // The file a grid was saved to before its first filter ("" when it was never filtered).
    void setTagGrilla(int indice, const QString &archivo) { m_hojas[indice].tag = archivo; }
    // The command bars with the grid's pop-up menu (99) and the totals menu (80).
    ui::CommandBars *cmdBars() const { return m_cmdBars; }
    // The grid menu's entries (MnuGrid fills them).
    std::vector<ItemMenu> &menuGrilla() { return m_menuGrilla; }
    // The filter-state text of the panel as it stands; none until the panel plugs in one.
    std::function<QString()> estadoFiltros;
    // Saves the grids' state files when the document goes; none until the state files plug it in.
    std::function<void()> grabarEstado;
    // Sets the filter panel to a tab's filter-state text; none until the panel plugs it in.
    std::function<void(const QString &)> aplicarEstadoFiltros;
    // The filter-state texts of the query tabs, by position.
    const QStringList &estadoFiltrosTabs() const { return m_estadoFiltros; }
    // Restores the saved grids of an earlier visit; none until the state files plug it in.
    std::function<bool()> restaurarEstado;
    // Gives the focus to the panel's first filter once the script has built it; none until the
    // panel plugs it in.
    std::function<void()> focoPrimerFiltro;
    // Runs before F5 refreshes the query (the period box applies its month first).
    std::function<void()> antesDeRefrescar;
    // The session and company values the filter panel's look-ups use.
    int32_t idEmpresa() const { return m_idEmpresa; }
    // The language number of the setting "Idioma"; 0 when it holds none.
    int16_t idioma() const { return m_idioma; }
    int16_t idUsuario() const { return m_idUsuario; }
    bool mostrarCodigoCuenta() const { return m_mostrarCodigoCuenta; }
    // The colours of a new panel button: background, border, title.
    std::array<int32_t, 3> coloresBotones() const { return {m_colores[0], m_colores[1], m_colores[2]}; }
    common::DialogService &dialogosDocumento() { return dialogos(); }
    void mostrarCorreo(frmEnviarMail &formulario) { m_servicios.correo(formulario); }
    // A fresh outside utility component.
    std::unique_ptr<common::Utilidades> utilidades() const;
    const QString &tituloErrores() const { return m_titulo; }
    bool HayConexion2();
    // 1 re-established (repeat the step), 0 nothing done, else the user gave up.
    int16_t Reconectar(bool sinValidar);
    // The first result grid (the bound of the Enter walk through the panel).
    grid::FlexGrid *primeraGrilla() const;
    // Schedules an action string of a menu entry or a panel button (delay in milliseconds).
    void ProgramarAccion(int demora, const QString &accion);
    // Carries out a grid pop-up command by its id.
    void EjecutarPopup(int id);
    // Lets the script adjust the grid's pop-up menu ("MnuGrid_PopUp"), then shows it at the
    // pointer when it has any entry.
    void MostrarMenuGrilla();
    // The grid features the grid's events reach (find, totals, sort warning); a field left
    // empty does nothing. The script's "vsData_" procedures and the pop-up menu are always on.
    DestinoEventosGrilla eventosGrilla;

    // State the document's tests and extensions read.
    uint8_t estado() const { return m_estado; }
    bool saliendo() const { return m_saliendo; }
    const AccionesEstandar &acciones() const { return m_acciones; }
    QString titulo() const;
    ui::TabControl &tabs() const { return *m_tabQuery; }
    filterctl::ctrFiltros &panelFiltros() const { return *m_ofFiltros; }
    // The strip of the script's buttons at the bottom of the document; hidden until the script
    // adds its first button.
    QWidget &picBotones() const { return *m_picBotones; }
    void MostrarBotones();
    // The filter panel's controls; null before the document has connected.
    FiltrosDocumento *filtros() const { return m_filtros; }
    // The result grids' features; null before the document has connected.
    GrillaDocumento *grillas() const { return m_grillas; }

    void Consultar();
    void RunQuery();
    void Accion_FiltrosBorrar();

    // What the result grid's features work with.
    grid::FlexGrid *grillaDeIndice(int indice) const;
    QString tagGrilla(int indice) const;
    // Adds a query tab as a restored visit does (its filter text already in place); the new
    // tab's grid, or null when the report allows no tabs.
    grid::FlexGrid *agregarTabRestaurada(const QString &caption, const QString &toolTip);
    QStringList &datosTabs() { return m_estadoFiltros; }
    // The filter mark of the current tab: 0 none, 1 rows removed, 2 a filter removed nothing.
    uint8_t &filtrado() { return m_filtrado; }
    const QString &claveEstado() const { return m_keyInit; }
    const QString &carpetaTemporal() const { return m_carpetaTemp; }
    bool navegable() const { return m_navigate; }
    int16_t idQuery() const { return m_idQuery; }
    const QString &claveAplicacion() const { return m_cKey; }
    const QString &nombreEmpresa() const { return m_nombreEmpresa; }
    // The script asked for each printed tab's filters.
    bool imprimirFiltro() const { return m_imprimirFiltro; }
    // Places every area of the document, the print preview included, for its present size.
    void AcomodarControles();
    // Runs before a tab's query fills its grid again, and after a tab has been selected.
    std::function<void()> antesDeConsulta;
    std::function<void()> tabCambiado;
    // A query tab was closed; its grid index is given.
    std::function<void(int)> tabCerrado;
    // The script's page orientation for the print preview, passed on unchanged.
    std::function<void(uint8_t)> orientacionImpresion;
    // The strip under the grids (totals and painting); laid out when set.
    QWidget *pieGrilla = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QVariant accionEscrita() const { return {}; }
    void InicializarUD();
    bool Conectar();
    void InicializarDocumento();
    bool CargarConsulta();
    bool LoadQueryScheme();
    bool InicializarScript();
    void PublicarMenu();
    void InicializarMenus();
    void AplicarEstilo();
    void AjustarAlturaFiltros();
    void MostrarAvance(const QString &mensaje);
    void MostrarEspera(bool visible, bool completo);
    void MostrarError(const QString &mensaje);
    void ejecutar(const Orden &orden);
    void AccionMenu(const QString &accion);
    void navegar();
    void AgregarTabConsulta(const QString &caption, const QString &toolTip, bool conservarDatos);
    void cerrarTab(bool &cancelar);
    void tabSeleccionado(ui::TabControlItem *item);
    void mostrarTabAgregar(bool mostrar);
    int16_t reconectar();
    common::DialogService &dialogos();
    // A new grid as the document shows it before the script shapes it.
    void prepararGrilla(grid::FlexGrid &grilla) const;
    void aplicarColoresGrilla(grid::FlexGrid &grilla) const;
    // Hands a new grid's events to the script and to eventosGrilla.
    void conectarGrilla(grid::FlexGrid &grilla);

    // EventosQuery: the members of the script's "Query".
    void NavigateTo(const QString &url) override;
    void Progress(const QString &caption) override;
    void AddFilterPrint(bool aplicar) override { m_imprimirFiltro = aplicar; }
    void Calculator(bool valor) override { m_acciones.calculadora = valor; }
    void BackColor(int32_t opcIndex, int32_t color) override;
    void ForeColor(int32_t opcIndex, int32_t color) override;
    void Caption(int32_t opcIndex, const QString &caption) override;
    void BackColorHeader(int32_t color) override;
    void BorderColor(int32_t color) override;
    void SetFilas(uint8_t filas) override;
    void OpenContenedor(bool abrir) override;
    void SetGridTabIndex(uint8_t valor) override;
    void Navigate(bool navegar) override { m_navigate = navegar; }
    void PrintOrientacion(uint8_t orientacion) override;
    void AddAccion(uint8_t index, uint8_t estado) override;
    void AddMenuItem(const ItemMenu &item) override;
    void AddQueryTab() override;

    struct Hoja {
        QWidget *pagina = nullptr;
        grid::FlexGrid *grilla = nullptr;
        QString tag; // the file of the grid as it was before its first filter
    };

    QString m_direccion;
    Servicios m_servicios;
    std::unique_ptr<common::DialogService> m_dialogos;
    QString m_titulo;
    QString m_parametros;
    int16_t m_idioma = 0;

    // The session values of the parameter string and what the connection gave.
    int16_t m_idQuery = 0;
    int32_t m_idEmpresa = 0;
    QString m_nombreEmpresa;
    int16_t m_idUsuario = 0;
    QString m_cKey;
    QString m_keyInit;
    QStringList m_lineasPedido;
    QString m_carpetaUsuario;
    QString m_carpetaTemp;
    QString m_dateChar;
    QString m_dateFormat;
    QString m_estadosNormales;
    uint8_t m_excluirProcesos = 0;
    int16_t m_tipoTC = 0;
    bool m_mostrarCodigoCuenta = false;
    uint8_t m_fechaCotizacion = 0;
    QString m_script;
    std::array<int32_t, 4> m_colores{0xFAF0EB, 0xCEBAB3, 0x9C6A58, 0xA88D7B};

    uint8_t m_estado = 0;
    bool m_saliendo = false;
    bool m_navigate = true;
    uint8_t m_filtrado = 0;
    bool m_imprimirFiltro = false;
    bool m_verFiltros = false;
    AccionesEstandar m_acciones;
    std::vector<ItemMenu> m_menu{ItemMenu{}};
    std::vector<ItemMenu> m_menuGrilla{ItemMenu{}};
    QStringList m_estadoFiltros{QString()};
    int m_grilla = 0;
    std::map<int, Hoja> m_hojas;
    std::map<Operacion, Manejador> m_operaciones;

    std::shared_ptr<db::Connection> m_conexion;
    std::unique_ptr<EnlaceConexion> m_enlace;
    std::unique_ptr<Reconexion> m_reconexion;
    std::unique_ptr<HostScript> m_host;
    ObjetosScript m_objetos;
    clsQuery *m_query = nullptr; // owned by m_objetos
    std::unique_ptr<ManejadorGrilla> m_manejadorGrilla;
    clsGrilla *m_grillaScript = nullptr; // owned by m_objetos
    std::unique_ptr<ManejadorMenu> m_manejadorMenu;
    clsMenu *m_menuScript = nullptr; // owned by m_objetos
    FiltrosDocumento *m_filtros = nullptr; // a child object
    GrillaDocumento *m_grillas = nullptr;  // a child object

    QLabel *m_lbTitle;
    filterctl::ctrFiltros *m_ofFiltros;
    ui::TabControl *m_tabQuery;
    QWidget *m_picBotones;
    QWidget *m_picShow;
    QLabel *m_picProgress;
    QLabel *m_lMSGTitulo1;
    QLabel *m_lMsgAvance;
    ui::OneShotTimer *m_tmMnu;
    ui::OneShotTimer *m_tmTempo;
    ui::CommandBars *m_cmdBars = nullptr;
    bool m_mostrado = false;
    int m_relojesNavegacion = 0; // hourglasses the script's navigations show until they happen
    bool m_listo = false; // the start-up marker
};

} // namespace querydoc
