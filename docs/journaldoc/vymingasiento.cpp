#include "vymingasiento.h"

#include "aperturaasientos.h"
#include "derechosasientos.h"
#include "inicioasientos.h"
#include "tasasasientos.h"

#include "common/languagetext.h"
#include "common/registrodocumentos.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "grid/flexgrid.h"
#include "suite/asientos/clsasientos.h"
#include "suite/clsconversionmoneda.h"
#include "suite/clsseguridad.h"
#include "suite/clsutilidades.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace journaldoc {

namespace {

// The frequent-movements component is not part of this build: creating it fails as a missing
// component does.
class FrecuentesAusentes : public MovimientosFrecuentes {
public:
    int32_t Grabar(const MovimientoFrecuente &, int16_t) override { falta(); }
    QString Recientes(int16_t, int32_t) override { falta(); }

private:
    [[noreturn]] static void falta()
    {
        throw vb::Error(429, QStringLiteral("ActiveX component can't create object"),
                        QStringLiteral("vymIngAsiento"));
    }
};

// The find dialog is not part of this build either.
class BusquedaAusente : public DialogoBusqueda {
public:
    bool Mostrar(const QString &) override
    {
        throw vb::Error(429, QStringLiteral("ActiveX component can't create object"),
                        QStringLiteral("vymIngAsiento"));
    }
    const CriteriosBusqueda &Criterios() const override { return m_criterios; }

private:
    CriteriosBusqueda m_criterios;
};

} // namespace

ParametrosIngreso LeerParametrosIngreso(const QString &texto)
{
    ParametrosIngreso p;
    for (const QString &item : texto.split(QLatin1Char('|'))) {
        const int igual = item.indexOf(QLatin1Char('='));
        const QString clave = (igual < 0 ? item : item.left(igual)).trimmed().toLower();
        const QString valor = igual < 0 ? QString() : item.mid(igual + 1);
        if (clave == u"psidusuario")
            p.usuario = static_cast<int16_t>(vb::Val(valor));
        else if (clave == u"psidempresa")
            p.empresa = static_cast<int32_t>(vb::Val(valor));
        else if (clave == u"psnombreempresa")
            p.nombreEmpresa = valor;
        else if (clave == u"psckey")
            p.claveApp = valor;
        else if (clave == u"pskeyinit")
            p.claveInicio = valor;
        else if (clave == u"pstempdir")
            p.carpetaTemporal = QString(valor).replace(QStringLiteral("%20"), QStringLiteral(" "));
        else if (clave == u"pshacerasi")
            p.hacerSaldosIniciales = valor.toLower() == u"si";
        else if (!item.trimmed().isEmpty() && !item.contains(u"[prmprm]", Qt::CaseInsensitive)
                 && !item.contains(u"%5Bprmprm%5D", Qt::CaseInsensitive))
            p.extra = item;
    }
    return p;
}

vymIngAsiento::vymIngAsiento(QString direccion, QWidget *parent)
    : QWidget(parent), m_direccion(std::move(direccion)), m_titulo(new QLabel(this)),
      m_vista(new QLabel(this)), m_grid(new grid::FlexGrid(this))
{
    m_idioma = std::make_unique<common::LanguageText>(
        [](const QString &appKey, const QString &name) {
            return clsUtilidades().LeerConfiguracionApp(appKey, name);
        },
        m_dialogos, QStringLiteral("Ingreso de Asientos"));
    auto *capas = new QVBoxLayout(this);
    capas->addWidget(m_titulo);
    capas->addWidget(m_vista);
    capas->addWidget(m_grid, 1);
    m_grid->installEventFilter(this);
    connect(m_grid, &grid::FlexGrid::RowColChange, this, &vymIngAsiento::cambioFila);
}

vymIngAsiento::~vymIngAsiento()
{
    if (m_modelo)
        m_modelo->setEditor(nullptr);
    if (m_idioma && m_idioma->isLoaded())
        m_idioma->LiberarIdioma();
}

QVariant vymIngAsiento::Inicializar(const QString &)
{
    if (!m_iniciado) {
        m_iniciado = true;
        QTimer::singleShot(0, this, [this] {
            try {
                iniciar();
            } catch (const vb::Error &e) {
                navegarError(e.description());
            }
        });
    }
    return QVariant(true);
}

void vymIngAsiento::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    Inicializar(QString());
}

void vymIngAsiento::navegarError(const QString &mensaje)
{
    m_titulo->setText(mensaje);
    Navegar(QStringLiteral("vymcod:main_Error<prm>[prmErrDesc]:=") + mensaje
            + QStringLiteral("</prm>"));
}

bool vymIngAsiento::iniciar()
{
    if (m_idioma->CargarIdioma(QStringLiteral("VYM01"), QStringLiteral("VYM01"),
                               QStringLiteral("IngresoAsiento"))
        != 1) {
        navegarError(Texto(906));
        return false;
    }
    QString direccion = m_direccion;
    direccion.replace(QStringLiteral("%3F"), QStringLiteral("?"), Qt::CaseInsensitive);
    const int pregunta = direccion.indexOf(QLatin1Char('?'));
    m_parametros = LeerParametrosIngreso(pregunta < 0 ? direccion : direccion.mid(pregunta + 1));
    m_cfg.usuario = m_parametros.usuario;
    m_cfg.empresa = m_parametros.empresa;
    m_cfg.appKey = m_parametros.claveApp;
    m_cfg.nombreEmpresa = m_parametros.nombreEmpresa;

    m_conexion = std::make_shared<db::Connection>();
    if (!clsUtilidades().ConectarBD(*m_conexion, m_cfg.appKey, 15)) {
        navegarError(Texto(906));
        return false;
    }
    CargarParametrosSistema(*m_conexion, m_cfg);
    CargarConfiguracionEmpresa(*m_conexion, m_cfg);
    m_monedas.setMonedaContable(m_cfg.monedaContable);
    m_monedas.CargarMonedas(*m_conexion);
    m_titulo->setText(Texto(1) + QStringLiteral(" - ") + m_cfg.nombreEmpresa);

    AjustesGrilla ajustes;
    ajustes.monedaContable = m_cfg.monedaContable;
    ajustes.datoMoneda = [this](int16_t m) { return m_monedas.Formatos(m); };
    ajustes.anchoTexto = [this](const QString &t) {
        return fontMetrics().horizontalAdvance(t) * 15;
    };
    ajustes.informarError = [this](int mensaje, const vb::Error &e) {
        common::MostrarError(m_dialogos, Texto(mensaje), e, Texto(0));
    };
    m_modelo = std::make_unique<ModeloAsientos>(m_grid->engine(), ajustes);
    m_linea = std::make_unique<LineaModelo>(m_cfg.monedaContable, ajustes.datoMoneda);
    m_linea->Modelo().GetTCME = [this](int16_t m) { return m_modelo->TasaCambioMonedaCuenta(m); };
    m_linea->Modelo().TasaCambio = [this](int16_t de, int16_t a) {
        clsConversionMoneda conversion(*m_conexion, m_cfg.modoFechaCotizacion);
        vb::Date fecha;
        const vb::Currency tasa = conversion.TasaCambio(de, a, m_cfg.tipoCotizacion,
                                                        m_linea->FechaAsiento(), fecha);
        return static_cast<double>(tasa.scaled) / vb::Currency::scale;
    };
    m_editor = std::make_unique<EdicionAsientos>(*m_modelo, host(), documento(), m_cabezal, *m_linea);
    m_buscar = std::make_unique<BuscarCuenta>(host());
    m_grabacion = std::make_unique<GrabacionAsientos>(host(), *m_modelo);
    m_grabacion->libroDefecto = m_cfg.libroDefecto;
    m_busqueda = std::make_unique<BusquedaAusente>();
    m_vistas = std::make_unique<VistasAsientos>(host(), *m_modelo, *m_busqueda);

    m_panel = new PanelEdicion(*m_grid, *m_modelo, m_cabezal, *m_linea, this);
    m_cabezalVista = new CabezalVista(m_cabezal, *m_editor, [this](int n) { return Texto(n); },
                                      m_panel);
    m_lineaVista = new LineaVista(
        *m_linea, *m_buscar,
        [this] { m_eventos->EditOK(); },
        [this](int tecla) {
            m_editor->TeclaEdicion(tecla);
            refrescar();
        },
        [this](int mensaje) { m_dialogos.MsgInfo(Texto(mensaje), 48, Texto(0)); }, m_panel);
    m_panel->setVistas(m_cabezalVista, m_lineaVista);
    m_eventos = new EventosGrilla(
        *m_grid, *m_modelo, *m_editor, m_cabezal, *m_lineaVista, *m_panel,
        [this](int n) { return Texto(n); }, [this] { refrescar(); }, this);
    m_eventos->enfocarAutoriza = [this] { m_cabezalVista->Enfocar(FocoEdicion::Autoriza); };

    m_permisos = Permisos(kObjetoPermisos, m_cfg.empresa);
    DerechosAsientos derechos(*this, *m_modelo);
    AperturaAsientos apertura(*this);
    const Inicio inicio = InicializarIngreso(*this, *m_modelo, derechos, *m_vistas, apertura);
    if (inicio.estado != 0) {
        Navegar(QStringLiteral("vymcod:inf_AccesoDenegado<prm>[NombreApp]:=") + Texto(0)
                + QStringLiteral("</prm>"));
        return false;
    }
    m_vista->setText(Texto(14) + QStringLiteral(": ") + Texto(52));
    refrescar();
    m_grid->setFocus();
    return true;
}

void vymIngAsiento::refrescar()
{
    if (!m_modelo)
        return;
    m_panel->UbicarEdicion();
    m_cabezalVista->Mostrar();
    m_lineaVista->setVisible(m_linea->Visible());
    if (m_linea->Visible())
        m_lineaVista->Mostrar();
    m_sincronizando = true;
    const int fila = std::clamp(m_modelo->Row(), m_modelo->FixedRows(), m_modelo->Rows() - 1);
    if (m_grid->Row() != fila)
        m_grid->Select(fila, 0);
    m_sincronizando = false;
    m_grid->viewport()->update();
}

void vymIngAsiento::cambioFila()
{
    if (m_sincronizando || !m_modelo)
        return;
    m_modelo->setRow(m_grid->Row());
    m_editor->CambioFila();
    refrescar();
}

bool vymIngAsiento::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_grid && m_editor && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        m_modelo->setRow(m_grid->Row());
        if (tecla->key() == Qt::Key_N && (tecla->modifiers() & Qt::ControlModifier)) {
            if (TieneDerecho(QStringLiteral("A"))) {
                m_editor->NuevoAsiento();
                refrescar();
            }
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

QString vymIngAsiento::Texto(int numero) const
{
    return m_idioma->TextoRecurso(numero);
}

std::unique_ptr<common::Asientos> vymIngAsiento::NuevoAsientos()
{
    return std::make_unique<clsAsientos>(*m_conexion);
}

MovimientosFrecuentes &vymIngAsiento::Frecuentes()
{
    static FrecuentesAusentes ausentes;
    return ausentes;
}

QString vymIngAsiento::TextoCuenta(const QString &codigo, const QString &nombre,
                                   const QString &proyecto, const QString &departamento)
{
    QString texto = m_cfg.mostrarCodigoCuenta ? codigo + QStringLiteral(" - ") + nombre : nombre;
    if (!proyecto.isEmpty())
        texto += QStringLiteral(" / ") + proyecto;
    if (!departamento.isEmpty())
        texto += QStringLiteral(" / ") + departamento;
    return texto;
}

QString vymIngAsiento::FormatoImporte(int16_t moneda)
{
    return m_monedas.Formatos(moneda).importe;
}

QString vymIngAsiento::Permisos(const QString &objeto, int32_t empresa)
{
    return clsSeguridad().Permisos(*m_conexion, m_cfg.appKey, objeto, empresa);
}

void vymIngAsiento::setPunteroEspera(bool espera)
{
    if (espera)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void vymIngAsiento::ProcesarMensajes()
{
    QCoreApplication::processEvents();
}

void vymIngAsiento::ArmarAccionDiferida(const QString &accion)
{
    // The deferred actions (scheduling, frequent movements) run once their components exist.
    m_dialogos.MsgInfo(Texto(0) + QStringLiteral(": ") + accion, 48, Texto(0));
}

void vymIngAsiento::MostrarAvisoApertura(bool) {}

void vymIngAsiento::Navegar(const QString &url)
{
    setProperty("navegar", url);
}

bool vymIngAsiento::TieneDerecho(const QString &letra)
{
    return m_permisos.contains(letra, Qt::CaseInsensitive);
}

void vymIngAsiento::MostrarVistaEdicion()
{
    m_vista->setText(Texto(14) + QStringLiteral(": ") + Texto(52));
}

int32_t vymIngAsiento::GrabarAsientoActual(bool cierra)
{
    const int32_t id = m_grabacion->GrabarAsientoActual(cierra);
    m_grid->viewport()->update();
    return id;
}

bool vymIngAsiento::GrabarCabezalActual()
{
    return m_grabacion->GrabarCabezalActual();
}

void vymIngAsiento::UnificarTasasAsiento()
{
    try {
        journaldoc::UnificarTasasAsiento(*m_modelo, m_monedas, m_cfg.monedaContable);
    } catch (const vb::Error &e) {
        common::MostrarError(m_dialogos, Texto(925), e, Texto(0));
    }
}

bool vymIngAsiento::AgendarAsiento(bool)
{
    // The agenda is not part of this build: the entry stays in the journal.
    return false;
}

void vymIngAsiento::EliminarAsientoTransaccion(int32_t id)
{
    m_conexion->beginTrans();
    try {
        NuevoAsientos()->EliminarAsiento(id);
        m_conexion->commitTrans();
    } catch (...) {
        m_conexion->rollbackTrans();
        throw;
    }
    m_modelo->QuitarFilasAsiento(id);
}

void vymIngAsiento::RecargarAsiento(int32_t id, int fila)
{
    m_vistas->CargarAsientoPorID(id, fila);
}

void vymIngAsiento::CargarComboLibros(ComboCabezal &libros)
{
    libros.items.clear();
    const LibrosSistema &l = m_cfg.libros;
    const vb::Variant sistema[] = {vb::Variant(l.cierre), vb::Variant(l.apertura),
                                   vb::Variant(l.diferenciaCambio), vb::Variant(l.resumen),
                                   vb::Variant(l.primeraApertura)};
    auto rs = m_conexion->openResultset(
        QStringLiteral("Select LibCodigo, LibNombre From genLibros Where LibCodigo Not In "
                       "(?, ?, ?, ?, ?) Order By LibNombre"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, sistema);
    for (; !rs->eof(); rs->moveNext())
        libros.items.emplace_back(vb::CStr(rs->value(1)).trimmed(), vb::CLng(rs->value(0)));
    if (m_grabacion)
        m_grabacion->nombreLibro = [items = libros.items](int16_t libro) {
            for (const auto &[nombre, codigo] : items)
                if (codigo == libro)
                    return nombre;
            return QString();
        };
}

QString vymIngAsiento::UsuariosAutorizan()
{
    QString lista;
    auto rs = m_conexion->openResultset(
        QStringLiteral("Select UsuID, UsuNombre From sisUsuarios Order By UsuNombre"));
    for (; !rs->eof(); rs->moveNext())
        lista += vb::CStr(rs->value(0)) + QLatin1Char('|') + vb::CStr(rs->value(1)).trimmed()
                 + QLatin1Char('\r');
    return lista;
}

bool vymIngAsiento::AsientoVerificado(int32_t id)
{
    auto asientos = NuevoAsientos();
    asientos->Cargar(id);
    return asientos->Asiento().Cabecera.Verificado != 0;
}

void vymIngAsiento::Enfocar(FocoEdicion foco)
{
    refrescar();
    if (foco == FocoEdicion::Grilla) {
        m_grid->setFocus();
    } else if (foco == FocoEdicion::Linea) {
        m_lineaVista->Mostrar();
        m_lineaVista->SetFocusCtrl(m_linea->CajaEnfocada() > 0 ? m_linea->CajaEnfocada() : 1,
                                   m_linea->CaracterRecibido());
    } else {
        m_cabezalVista->Enfocar(foco);
    }
}

ACC_REGISTER_DOCUMENT(ingresoAsiento, "vymIngAsiento",
                      [](const QString &direccion) { return new vymIngAsiento(direccion); });

} // namespace journaldoc
