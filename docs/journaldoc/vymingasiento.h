#pragma once

#include "cabezalvista.h"
#include "configuracionasientos.h"
#include "edicionasientos.h"
#include "eventosgrilla.h"
#include "grabacionasientos.h"
#include "lineavista.h"
#include "monedasasientos.h"
#include "paneledicion.h"
#include "vistasasientos.h"

#include "dialogs/clsdialog.h"

#include <QVariant>
#include <QWidget>

#include <memory>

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

namespace journaldoc {

class DerechosAsientos;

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

// Items "key=value" split by "|", keys compared trimmed and in lower case.
ParametrosIngreso LeerParametrosIngreso(const QString &texto);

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

protected:
    // The shell calls no member of this document: it starts when it is first shown.
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    HostAsientos &host() { return *this; }
    DocumentoEdicion &documento() { return *this; }
    bool iniciar();
    void navegarError(const QString &mensaje);
    // Shows the edit panel as the editor left it and syncs the grid's cursor.
    void refrescar();
    void cambioFila();

    // HostAsientos.
    const ConfiguracionAsientos &Configuracion() const override { return m_cfg; }
    db::Connection &Conexion() override { return *m_conexion; }
    common::DialogService &Dialogos() override { return m_dialogos; }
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
    void Navegar(const QString &url) override;

    // DocumentoEdicion.
    bool TieneDerecho(const QString &letra) override;
    void MostrarVistaEdicion() override;
    int32_t GrabarAsientoActual(bool cierra) override;
    bool GrabarCabezalActual() override;
    void UnificarTasasAsiento() override;
    bool AgendarAsiento(bool preguntar) override;
    void EliminarAsientoTransaccion(int32_t id) override;
    void RecargarAsiento(int32_t id, int fila) override;
    void CargarComboLibros(ComboCabezal &libros) override;
    int16_t LibroPorDefecto() const override { return m_cfg.libroDefecto; }
    QString UsuariosAutorizan() override;
    bool AsientoVerificado(int32_t id) override;
    void Enfocar(FocoEdicion foco) override;

    QString m_direccion;
    bool m_iniciado = false;
    bool m_sincronizando = false;
    ParametrosIngreso m_parametros;
    ConfiguracionAsientos m_cfg;
    std::unique_ptr<common::LanguageText> m_idioma;
    dialogs::clsDialog m_dialogos;
    std::shared_ptr<db::Connection> m_conexion;
    MonedasAsientos m_monedas;
    QString m_permisos;

    QLabel *m_titulo;
    QLabel *m_vista;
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
    CabezalVista *m_cabezalVista = nullptr;
    LineaVista *m_lineaVista = nullptr;
};

} // namespace journaldoc
