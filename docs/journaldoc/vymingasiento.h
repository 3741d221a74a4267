#pragma once

#include "cabezalvista.h"
#include "comandosasientos.h"
#include "configuracionasientos.h"
#include "edicionasientos.h"
#include "eventosgrilla.h"
#include "grabacionasientos.h"
#include "lineavista.h"
#include "monedasasientos.h"
#include "preferenciasasientos.h"
#include "paneledicion.h"
#include "vistasasientos.h"

#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
namespace common {
class LanguageText;
}
namespace grid {
class FlexGrid;
}
namespace db {
class Connection;
}
namespace menuctl {
class menuctl;
}
namespace ui {
class OneShotTimer;
class vymHiperLink;
}

namespace journaldoc {

class AperturaAsientos;
class DerechosAsientos;
class EliminacionAsientos;
class ExportacionAsientos;
class FrecuentesAsientos;
class FrecuentesComponentes;
class OperacionesAsientos;
class RegistroAsientos;
class ServiciosExportar;
class TasaUnificada;
class vymTooMenu;

// What the address of the document carries after its "?".
struct ParametrosIngreso {
    int16_t usuario = 0;
    int32_t empresa = 0;
    QString nombreEmpresa;
    QString claveApp;
    QString claveInicio;
    QString carpetaTemporal;
    bool hacerSaldosIniciales = false;
    // The last item the document does not know ("prmidasi=<id>" opens on that entry).
    QString extra;
};

// Items "key=value" split by "|" (or "%7C"), keys compared trimmed and in lower case. A known
// key without "=", or a number that does not convert, raises the conversion's error.
ParametrosIngreso LeerParametrosIngreso(const QString &texto);
// What follows the first "?" ("%3F" in any case counts) of the document's address; the whole
// address when it has none.
QString ParametrosDeDireccion(const QString &direccion);
// The entry the extra item "prmidasi=<id>" asks to open on; none for another item or an id that
// is not a number.
std::optional<int32_t> AsientoPedido(const QString &extra);

// The journal-entry document the shell hosts as "vymIngAsiento": the entries grid with the
// edit panel (header strip and line editor) laid over the row being edited, over the company's
// database.
class vymIngAsiento : public QWidget, private HostAsientos, private DocumentoEdicion {
    Q_OBJECT
public:
    explicit vymIngAsiento(QString direccion, QWidget *parent = nullptr);
    ~vymIngAsiento() override;

    // The shell's call; the document starts from its own address.
    Q_INVOKABLE QVariant Inicializar(const QString &parametros);

    // The table every menu item runs through. Items whose routine lives elsewhere are
    // registered here by name (for example "MnuEdiDel", "MnuExpHtml"); until then they stay
    // disabled.
    ComandosAsientos &Comandos() { return m_comandos; }
    // The pop-up menus; null until the document has started.
    MenusAsientos *Menus() const { return m_menus; }
    // The export services (save dialog, export folder, application title); null until started.
    ServiciosExportar *Exportar() const { return m_exportar.get(); }
    grid::FlexGrid &Grilla() const { return *m_grid; }
    // The edit menu as the grid's context menu at `global`: the state of the entry under the
    // cursor as its default item, without the print and book items while it is open.
    void MostrarMenuEdicion(const QPoint &global);
    // The deferred action's text and whether it is waiting to run.
    QString AccionPendiente() const;
    bool HayAccionPendiente() const;
    // Where the instance keeps its grid between two showings ("" when it keeps none).
    QString ArchivoEstado() const;

    // For a host that embeds the document directly; the shell's address gives both.
    int16_t IDUsuario() const { return m_cfg.usuario; }
    void setIDUsuario(int16_t usuario) { m_cfg.usuario = usuario; }
    // Fails with the overflow error when the company id does not fit in 16 bits.
    int16_t IDEmpresa() const;
    void setIDEmpresa(int16_t empresa) { m_cfg.empresa = empresa; }
    // Runs the initialisation again (rights, links, the recent entries' view); the value is
    // not used.
    void setLoadDocument(bool);
    // Computes the company's opening date again.
    void GetFechaAsientoApertura();

protected:
    // The shell calls no member of this document: it starts when it is first shown.
    void showEvent(QShowEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    HostAsientos &host() { return *this; }
    DocumentoEdicion &documento() { return *this; }
    bool iniciar();
    // Rights, links and the first view; false when the user may not use the document.
    bool inicializarIngreso();
    // The notice's texts one after the other; then the areas in the document's size.
    void ubicarTextosAviso();
    void ubicarAreas();
    void navegarError(const QString &mensaje);
    // Shows the edit panel as the editor left it and syncs the grid's cursor.
    void refrescar();
    void cambioFila();
    void terminar();

    // The strip, the notice and the commands.
    void crearBarra();
    void crearAviso();
    void prepararGrilla();
    void registrarComandos();
    void prepararMenus();
    // Pops `menu` up under `enlace`, in its colours; at `global` in the plain colours without one.
    void mostrarMenu(ui::vymHiperLink *enlace, QMenu *menu, QPoint global = {});
    void ajustarGrilla();
    void menuEdicion();
    void menuFrecuentes();
    void menuVista();
    void menuGrabar();
    void cargarVista(int vista);
    void mostrarCaptionVista();
    // Keys the document takes wherever the focus is; true when the key was used.
    bool teclaDocumento(QKeyEvent *tecla);
    void buscar(bool mostrar);
    void ejecutarAccionDiferida();
    void preferenciasUsuario(bool grabar);
    void grabarNuevosEnBorrador();
    void ordenCuentas(uint8_t orden);
    void organizarLibros();
    // After Enter in the header strip: the line editor takes the focus the edit mode gave it.
    void seguirCabezal(QWidget *antes);
    // Mouse clicks on a header label put the focus into its box.
    void etiquetaCabezal(QLabel *etiqueta);

    // HostAsientos.
    const ConfiguracionAsientos &Configuracion() const override { return m_cfg; }
    db::Connection &Conexion() override { return *m_conexion; }
    common::DialogService &Dialogos() override;
    QString Texto(int numero) const override;
    std::unique_ptr<common::Asientos> NuevoAsientos() override;
    MovimientosFrecuentes &Frecuentes() override;
    QString TextoCuenta(const QString &codigo, const QString &nombre, const QString &proyecto,
                        const QString &departamento) override;
    QString FormatoImporte(int16_t moneda) override;
    QString Permisos(const QString &objeto, int32_t empresa) override;
    void setPunteroEspera(bool espera) override;
    void ProcesarMensajes() override;
    void ArmarAccionDiferida(const QString &accion) override;
    void MostrarAvisoApertura(bool visible) override;
    void Navegar(const QString &url, const QString &marco = {}) override;

    // DocumentoEdicion.
    bool TieneDerecho(const QString &letra) override;
    void MostrarVistaEdicion() override;
    int32_t GrabarAsientoActual(bool cierra) override;
    bool GrabarCabezalActual() override;
    void UnificarTasasAsiento() override;
    bool AgendarAsiento(bool preguntar) override;
    bool AgendarYEliminarAsiento(int32_t id) override;
    void RecargarAsiento(int32_t id, int fila) override;
    void CargarComboLibros(ComboCabezal &libros) override;
    int16_t LibroPorDefecto() const override { return m_cfg.libroDefecto; }
    QString UsuariosAutorizan() override;
    bool AsientoVerificado(int32_t id) override;
    void Enfocar(FocoEdicion foco) override;

    QString m_direccion;
    bool m_iniciado = false;
    bool m_preparado = false;
    bool m_sincronizando = false;
    ParametrosIngreso m_parametros;
    ConfiguracionAsientos m_cfg;
    std::unique_ptr<common::LanguageText> m_idioma;
    PreferenciasAsientos m_preferencias;
    std::shared_ptr<db::Connection> m_conexion;
    MonedasAsientos m_monedas;
    QString m_permisos;

    QLabel *m_titulo;
    QLabel *m_vista;
    vymTooMenu *m_barra = nullptr;
    ui::vymHiperLink *m_hlRegistro = nullptr;
    ui::vymHiperLink *m_hlFrecuentes = nullptr;
    ui::vymHiperLink *m_hlGrabar = nullptr;
    ui::vymHiperLink *m_hlBuscar = nullptr;
    ui::vymHiperLink *m_hlCargar = nullptr;
    QWidget *m_aviso = nullptr;
    QLabel *m_avisoTexto[2] = {};
    ui::vymHiperLink *m_avisoEnlace[2] = {};
    // Until the company's books say otherwise, no notice.
    bool m_hayApertura = true;
    ui::OneShotTimer *m_accion = nullptr;
    ComandosAsientos m_comandos;
    MenusAsientos *m_menus = nullptr;
    menuctl::menuctl *m_menuctl = nullptr;
    grid::FlexGrid *m_grid;
    PanelEdicion *m_panel = nullptr;
    EventosGrilla *m_eventos = nullptr;
    std::unique_ptr<ModeloAsientos> m_modelo;
    CabezalAsiento m_cabezal;
    std::unique_ptr<LineaModelo> m_linea;
    std::unique_ptr<EdicionAsientos> m_editor;
    std::unique_ptr<BuscarCuenta> m_buscar;
    std::unique_ptr<GrabacionAsientos> m_grabacion;
    std::unique_ptr<DialogoBusqueda> m_busqueda;
    std::unique_ptr<VistasAsientos> m_vistas;
    std::unique_ptr<DerechosAsientos> m_derechos;
    std::unique_ptr<AperturaAsientos> m_apertura;
    std::unique_ptr<RegistroAsientos> m_registro;
    std::unique_ptr<FrecuentesAsientos> m_frecuentes;
    std::unique_ptr<OperacionesAsientos> m_operaciones;
    std::unique_ptr<FrecuentesComponentes> m_componentesFrecuentes;
    std::unique_ptr<ServiciosExportar> m_exportar;
    std::unique_ptr<ExportacionAsientos> m_exportacion;
    std::unique_ptr<EliminacionAsientos> m_eliminacion;
    std::unique_ptr<TasaUnificada> m_tasaUnificada;
    CabezalVista *m_cabezalVista = nullptr;
    LineaVista *m_lineaVista = nullptr;
};

} // namespace journaldoc
