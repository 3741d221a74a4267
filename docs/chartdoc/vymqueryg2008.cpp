/*
 * A Qt widget that hosts one chart query from a database. Inicializar takes the parameters, and a
 * one-shot timer then runs start-up: it connects, reads parameters, the company and the query's
 * script, builds the filter controls and their wrapper objects, hands them to a VBScript host and
 * runs the script's start-up procedures. The script returns the chart page that the browser area
 * shows. Shell actions, keys caught by the application-wide event filter and the Tab chain of
 * filter controls all lead back to EvaluarGrafica. Filter state goes to a file in the session
 * folder, keyed by keyInit, when the widget is destroyed, and is read back after a successful
 * start.
 */
#include "vymqueryg2008.h"

#include "areagrafica.h"
#include "arreglosfiltro.h"
#include "articulofiltro.h"
#include "cajabusqueda.h"
#include "clsescalaperiodo.h"
#include "copiasimpresion.h"
#include "estadofiltros.h"
#include "frmprintpreview.h"
#include "panelescala.h"
#include "parametrosgrafica.h"
#include "periodofiltro.h"
#include "textosgrafica.h"

#include "common/busquedasfiltro.h"
#include "common/carpetasesion.h"
#include "common/clsarrayctrl.h"
#include "common/clsgenerico.h"
#include "common/clsvbafuncs.h"
#include "common/controlfiltro.h"
#include "common/entorno.h"
#include "common/languagetext.h"
#include "common/registrodocumentos.h"
#include "common/seguridad.h"
#include "common/sinerrores.h"
#include "common/utilidades.h"
#include "datectl/vymdate.h"
#include "db/connection.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "dialogs/clsdialog.h"
#include "filterctl/ctrfiltros.h"
#include "scriptrun/clscodescript.h"
#include "suite/clscodigocuenta.h"
#include "suite/clsconversionmoneda.h"
#include "suite/clscuentas.h"
#include "suite/clsentorno.h"
#include "suite/clsseguridad.h"
#include "suite/clsseleccionlista.h"
#include "suite/clsutilidades.h"
#include "ui/colors.h"
#include "ui/hourglass.h"
#include "ui/oneshottimer.h"
#include "ui/twips.h"
#include "ui/vymcomboflat.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vbscript/scriptcontrol.h"
#include "web/browserpane.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include <tuple>

namespace chartdoc {

namespace {

// The separator between the parts of an error detail shown in a message box.
const QChar kCR(13);
// The delay given to both one-shot timers, the start-up one and the navigation one.
constexpr int kDemoraArranque = 100;

// Layout figures in this file are in twips; px turns them into pixels for Qt geometry, and tw
// turns pixel sizes back.
int px(double twips)
{
    return ui::twipsToPixels(twips);
}

double tw(int pixels)
{
    return ui::pixelsToTwips(pixels);
}

// A NULL column gives an empty string instead of a conversion, so optional database fields can be
// read straight into text members.
QString textoRecortado(const vb::Variant &valor)
{
    return valor.isNull() ? QString() : vb::CStr(valor).trimmed();
}

// Builds the address of the shell's error page, with the text as its prmErrDesc parameter;
// armarNavegacion sends the pane there.
QString direccionError(const QString &texto)
{
    return QStringLiteral("vymcod:main_Error<prm>[prmErrDesc]:=") + texto
           + QStringLiteral("</prm>");
}

// Doubles each quote, so `Say "Hi"` becomes `Say ""Hi""` and stays one literal inside the page's
// script.
QString comillasDobladas(QString texto)
{
    return texto.replace(QLatin1Char('"'), QLatin1String("\"\""));
}

} // namespace

// Each entry creates a new object on every call. dialogos() caches its dialog service, but
// utilidades() and seguridad() are built again at each use in this file.
vymQueryG2008::Servicios vymQueryG2008::serviciosDelSistema()
{
    Servicios s;
    s.dialogos = [] { return std::make_unique<dialogs::clsDialog>(); };
    s.utilidades = [] { return std::make_unique<clsUtilidades>(); };
    s.entorno = [] { return std::make_unique<clsEntorno>(); };
    s.seguridad = [] { return std::make_unique<clsSeguridad>(); };
    s.hoy = [] { return QDate::currentDate(); };
    s.carpetaTemporal = [] { return common::CarpetaTemporalSesion(); };
    return s;
}

// The widget starts with its title, filter panel and browser hidden. InicializarUD shows the title
// and browser, and the script's SetFilas call shows the filter panel.
vymQueryG2008::vymQueryG2008(QString direccion, Servicios servicios, QWidget *parent)
    : QWidget(parent), m_direccion(std::move(direccion)), m_servicios(std::move(servicios)),
      m_lbTitle(new QLabel(this)), m_ofFiltros(new filterctl::ctrFiltros(this)),
      m_picBrowser(new AreaGrafica(this)), m_tmrStart(new ui::OneShotTimer(this)),
      m_tmrNavigate(new ui::OneShotTimer(this))
{
    setObjectName(QStringLiteral("vymQueryG2008"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, Qt::white);
    setPalette(fondo);
    m_lbTitle->setObjectName(QStringLiteral("lbTitle"));
    m_ofFiltros->setObjectName(QStringLiteral("ofFiltros"));
    m_picBrowser->setObjectName(QStringLiteral("picBrowser"));
    QFont fuente = m_lbTitle->font();
    fuente.setBold(true);
    // The title is bold, at 1.3 times the default point size.
    fuente.setPointSizeF(fuente.pointSizeF() * 1.3);
    m_lbTitle->setFont(fuente);
    m_lbTitle->clear();
    // The filter panel takes no room in AcomodarControles until SetFilas gives it a height.
    m_ofFiltros->setHeight(0);
    m_ofFiltros->hide();
    m_lbTitle->hide();
    m_picBrowser->hide();
    m_picBrowser->Navigate(QStringLiteral("about:blank"));

    PanelEscala::Servicios escala;
    escala.hoy = [this] { return m_servicios.hoy(); };
    escala.ocupado = [this] { return m_ocupado; };
    escala.siguienteControl = [this](int tabIndex) { SiguienteControl(tabIndex); };
    // Every tab index a scale control reports raises m_tabIndexMaximo. SiguienteControl draws the
    // chart when the control holding that highest index is left.
    escala.tabIndex = [this](int indice) { m_tabIndexMaximo = std::max(m_tabIndexMaximo, indice); };
    m_escala = new PanelEscala(m_ofFiltros, std::move(escala));

    // The filter is installed on the whole application, so eventFilter sees every key press and
    // passes on the ones outside this widget.
    qApp->installEventFilter(this);
    connect(m_tmrStart, &ui::OneShotTimer::Timer, this, [this] { arrancar(); });
    connect(m_tmrNavigate, &ui::OneShotTimer::Timer, this, [this] { navegar(); });
    // Expanding or collapsing the filter panel changes its height, so the browser area below is
    // laid out again.
    connect(m_ofFiltros, &filterctl::ctrFiltros::ExpandirContraer, this,
            [this] { AcomodarControles(); });
}

vymQueryG2008::~vymQueryG2008()
{
    // A destructor must not throw: a state that cannot be saved is lost, the document still goes.
    if (!m_keyInit.isEmpty())
        common::sinErrores([this] { GuardarEstadoFiltros(); });
    // Each wrapper handed to the script is told to disconnect before the script host is reset. The
    // references this side keeps are dropped after that.
    m_picBrowser->Navigate(QStringLiteral("about:blank"));
    if (m_query)
        m_query->desconectar();
    if (m_objEscala)
        m_objEscala->desconectar();
    for (Arreglo &a : m_arreglos)
        a.objeto->desconectar();
    if (m_objPeriodo)
        m_objPeriodo->desconectar();
    for (Caja *c : {&m_cuenta, &m_ente})
        if (c->objeto)
            c->objeto->desconectar();
    if (m_objArticulo)
        m_objArticulo->desconectar();
    m_host.reset();
    m_refQuery = {};
    m_refEscala = {};
    m_vba = {};
    m_arreglos.clear();
    m_refPeriodo = {};
    m_cuenta.referencia = {};
    m_ente.referencia = {};
    m_refArticulo = {};
    // The connection exists only once IniciarConsulta has run. A close failure is swallowed for
    // the same reason the state save is.
    if (m_conexion) {
        try {
            m_conexion->close();
        } catch (...) {
        }
    }
    // The preview window is parented to this widget, so it is deleted here, before the base
    // destructor deletes the remaining children.
    delete m_impresion;
}

// Created on first use from the service factory and kept for the widget's lifetime.
common::DialogService &vymQueryG2008::dialogos()
{
    if (!m_dialogos)
        m_dialogos = m_servicios.dialogos();
    return *m_dialogos;
}

// m_idioma stays 0 until showEvent reads the workstation's language; the table treats 0 as 1.
QString vymQueryG2008::texto(int32_t id) const
{
    return CargarTextoRes(id, m_idioma);
}

QString vymQueryG2008::titulo() const
{
    return m_lbTitle->text();
}

void vymQueryG2008::publicar(const QString &propiedad, const QString &valor)
{
    // Walks up the parents to the first browser pane. Without one, the property is dropped without
    // an error.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *pane = qobject_cast<web::BrowserPane *>(w)) {
            pane->putProperty(propiedad, vb::Variant(valor));
            return;
        }
    }
}

// --- Start-up -------------------------------------------------------------------------------

void vymQueryG2008::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs only on the first show. The placeholders published here are replaced by
    // PublicarAcciones once start-up has run.
    if (m_mostrado)
        return;
    m_mostrado = true;
    try {
        publicar(QStringLiteral("ptyMenu"), QStringLiteral("..."));
        publicar(QStringLiteral("ptyAcciones"), QStringLiteral("..."));
        const auto utilidades = m_servicios.utilidades();
        // The language setting is read as a number and converted to an integer, and that integer
        // is the language id for every later text look-up.
        m_idioma = vb::CInt(vb::Variant(
            vb::Val(vb::CStr(utilidades->LeerConfiguracion(QStringLiteral("Idioma"))))));
    } catch (const vb::Error &error) {
        // The menu is cleared so no placeholder stays behind the error page.
        publicar(QStringLiteral("ptyMenu"), QString());
        armarNavegacion(
            direccionError(QStringLiteral(" (UserDocument_Show): ") + common::TextoError(error)));
    }
}

QVariant vymQueryG2008::Inicializar(const QString &parametros)
{
    // Always returns an empty value. Failures show up as a message box or the error page, not as a
    // result.
    InicializarUD(parametros);
    return {};
}

void vymQueryG2008::InicializarUD(const QString &parametros)
{
    // An empty parameter string goes straight to the error page, without a message box.
    if (parametros.isEmpty()) {
        armarNavegacion(direccionError(QStringLiteral("Parámetros incorrectos")));
        return;
    }
    ui::HourglassCursor relojArena;
    try {
        ParametrosGrafica p;
        try {
            CargarParametrosEntrada(parametros, p);
        } catch (const vb::Error &error) {
            // m_titulo is set only in InicializarObjetos, which has not run yet, so this box has
            // an empty title.
            dialogos().MsgError(texto(texto::ErrorParametros), QString(), m_titulo,
                                common::TextoError(error));
            armarNavegacion(direccionError(QStringLiteral(" (InicializarUD): ")));
            return;
        }
        m_idQuery = p.idQuery;
        m_idEmpresa = p.idEmpresa;
        m_nombreEmpresa = p.nombreEmpresa;
        m_idUsuario = p.idUsuario;
        m_cKey = p.cKey;
        m_iniTempFile = p.iniTempFile;
        // The key is stored only after the check returns. If the check throws, m_keyInit stays
        // empty and the destructor saves no state.
        common::ComprobarClaveInstancia(p.keyInit);
        m_keyInit = p.keyInit;
        m_extras = p.extras;
        // The session's "Interface" folder: the shell removes what is left there at its exit.
        m_carpetaTemp = m_servicios.carpetaTemporal();
    } catch (const vb::Error &error) {
        armarNavegacion(
            direccionError(QStringLiteral(" (InicializarUD): ") + common::TextoError(error)));
        return;
    }
    m_lbTitle->show();
    m_picBrowser->show();
    // The rest of start-up runs later in arrancar, after the widget has returned to the event
    // loop.
    m_tmrStart->start(kDemoraArranque);
}

// The start timer's handler ignores its failures. Where the workstation's language has no texts
// of the document, stage two fails at its first text and the error page cannot be armed, as its
// text is one of them: the chart pane stays empty, with no box.
void vymQueryG2008::arrancar()
{
    // While set, PanelEscala's ocupado callback reports the document as busy, so the scale
    // controls can tell start-up from user changes.
    m_ocupado = true;
    bool ok = false;
    try {
        ok = IniciarConsulta();
    } catch (...) {
        ok = false;
    }
    m_ocupado = false;
    if (ok) {
        // The saved state is restored before the first drawing, so the first chart already uses
        // the restored filters and format.
        m_listo = true;
        // A saved state that cannot be restored still leaves the chart to draw.
        if (!m_keyInit.isEmpty())
            common::sinErrores([&] { RestaurarEstadoFiltros(); });
        common::sinErrores([&] { EvaluarGrafica(QStringLiteral("fnc_SetGrafica")); });
    } else {
        common::sinErrores(
            [&] { armarNavegacion(direccionError(texto(texto::ErrorInicializar))); });
    }
    // Emitted after both outcomes, with the result of IniciarConsulta.
    emit iniciado(ok);
}

void vymQueryG2008::InicializarObjetos()
{
    m_titulo = texto(texto::Titulo);
    m_ofFiltros->setCaption(texto(texto::Filtros));
    m_versionExplorador = VersionExplorador();
    clsQuery::Servicios servicios;
    // The permission callback dereferences m_conexion. IniciarConsulta creates the connection only
    // after this method returns, so the callback must not run before then.
    servicios.permiso = [this](const QString &objeto, int32_t empresa) {
        return m_servicios.seguridad()->Permisos(*m_conexion, m_cKey, objeto, empresa);
    };
    servicios.complemento
        = [this](const QString &peticion) { return m_servicios.entorno()->Complemento(peticion); };
    servicios.cKey = m_cKey;
    // The query and scale wrappers are created on every call. The filter controls below are built
    // only while m_arreglos is empty, so a second call reuses them.
    m_query = new clsQuery(this, std::move(servicios));
    m_refQuery = vb::DispatchRef(m_query);
    m_objEscala = new clsEscalaPeriodo(m_escala);
    m_refEscala = vb::DispatchRef(m_objEscala);
    if (m_arreglos.empty()) {
        ArregloFiltro::Servicios servicios;
        servicios.hoy = [this] { return m_servicios.hoy(); };
        servicios.subirTabIndex
            = [this](int tab) { m_tabIndexMaximo = std::max(m_tabIndexMaximo, tab); };
        servicios.siguienteControl = [this](int tab) { SiguienteControl(tab); };
        servicios.procedimiento = [this](const QString &nombre, const QString &argumentos) {
            ScripRunProcedure(nombre, argumentos);
        };
        // A date typed into one of the first two filter dates drops the chosen month.
        servicios.fechaCambiada = [this](int indice) {
            const QWidget *foco = QApplication::focusWidget();
            if (indice > 1 || !m_periodo || !m_periodo->visible() || !foco)
                return;
            for (int i : m_arreglos.front().arreglo->indices())
                if (QWidget *fecha = m_arreglos.front().arreglo->elemento(i);
                    fecha == foco || fecha->isAncestorOf(foco)) {
                    m_periodo->cfPeriodo().setText(QString());
                    return;
                }
        };
        using C = ArregloFiltro::Clase;
        // The order matters. front() must be the date array, because the period box and
        // fechaCambiada use it, and InicializarCodigo adds cfPeriodo to the script just before
        // Check. Only Check is added as a global object.
        for (const auto &[nombre, clase, global] :
             {std::tuple{"odFecha", C::Fecha, false}, std::tuple{"Combo", C::Combo, false},
              std::tuple{"Texto", C::Texto, false}, std::tuple{"Calculadora", C::Importe, false},
              std::tuple{"Check", C::Check, true}, std::tuple{"Label", C::Etiqueta, false}}) {
            Arreglo a;
            a.nombre = QString::fromLatin1(nombre);
            a.arreglo = new ArregloFiltro(clase, m_ofFiltros, servicios);
            a.objeto = new common::clsArrayCtrl(a.arreglo);
            a.referencia = vb::DispatchRef(a.objeto);
            a.global = global;
            m_arreglos.push_back(std::move(a));
        }
        PeriodoFiltro::Servicios periodo;
        periodo.hoy = servicios.hoy;
        periodo.subirTabIndex = servicios.subirTabIndex;
        periodo.siguienteControl = servicios.siguienteControl;
        // The month box works on the same date array the script sees as odFecha.
        m_periodo = new PeriodoFiltro(m_ofFiltros, *m_arreglos.front().arreglo, periodo);
        m_objPeriodo = new common::clsGenerico(m_periodo);
        m_refPeriodo = vb::DispatchRef(m_objPeriodo);
        CajaBusqueda::Servicios cajas;
        cajas.busquedas = [this] { return busquedas(); };
        cajas.subirTabIndex = servicios.subirTabIndex;
        cajas.siguienteControl = servicios.siguienteControl;
        for (auto [caja, clase] : {std::pair{&m_cuenta, CajaBusqueda::Clase::Cuenta},
                                   std::pair{&m_ente, CajaBusqueda::Clase::Ente}}) {
            caja->caja = new CajaBusqueda(clase, m_ofFiltros, cajas);
            caja->objeto = new common::clsGenerico(caja->caja);
            caja->referencia = vb::DispatchRef(caja->objeto);
        }
        ArticuloFiltro::Servicios articulo;
        articulo.subirTabIndex = servicios.subirTabIndex;
        articulo.siguienteControl = servicios.siguienteControl;
        m_articulo = new ArticuloFiltro(m_ofFiltros, articulo);
        m_objArticulo = new common::clsGenerico(m_articulo);
        m_refArticulo = vb::DispatchRef(m_objArticulo);
    }
    // Line chart, first style and first colour at each start; setAccion and the restored state
    // change them afterwards.
    m_query->TipoGrafica = 1;
    m_query->EstiloGrafica = 1;
    m_query->ColorGrafica = 1;
}

bool vymQueryG2008::IniciarConsulta()
{
    // Reset before the controls are built, so the tab indexes reported during this start-up set
    // the new highest value.
    m_tabIndexMaximo = 0;
    InicializarObjetos();
    ui::HourglassCursor relojArena;
    if (m_cKey.isEmpty())
        m_cKey = QStringLiteral("vym01");
    m_conexion = std::make_shared<db::Connection>();
    if (!m_servicios.utilidades()->ConectarBD(*m_conexion, m_cKey, 15)) {
        // The layout still runs so the visible parts are placed, and the false result makes
        // arrancar arm the error page.
        AcomodarControles();
        return false;
    }
    LeerParametros();
    // A box that cannot load its texts still shows; its searches then report their failure.
    if (m_articulo)
        m_articulo->conectar(m_conexion, m_idEmpresa, uint8_t(std::max<int16_t>(m_idioma, 1)));
    QPalette titulo = m_lbTitle->palette();
    // Colour 2 is used for the title and filter text, 1 for the filter border and 0 for the filter
    // header. LeerParametros may have replaced the defaults.
    titulo.setColor(QPalette::WindowText, ui::toQColor(m_colores[2]));
    m_lbTitle->setPalette(titulo);
    m_ofFiltros->setForeColor(m_colores[2]);
    m_ofFiltros->setBorderColor(m_colores[1]);
    m_ofFiltros->setBackColorHeader(m_colores[0]);
    bool ok = false;
    // A script that fails to load skips InicializarCodigo. The actions and layout are still
    // published.
    if (LoadQueryScheme())
        ok = InicializarCodigo();
    PublicarAcciones();
    AcomodarControles();
    return ok;
}

void vymQueryG2008::LeerParametros()
{
    m_tiposProceso.clear();
    m_excluirProcesos = 0;
    // The fourth name in the query is bound to this parameter, so the colour row of the current
    // key, such as sis_Colores_vym01, is read in the same pass.
    const vb::Variant colores[] = {vb::Variant(QStringLiteral("sis_Colores_") + m_cKey.trimmed())};
    auto filas = m_conexion->openResultset(
        QStringLiteral("SELECT * FROM genParametros WHERE ParNombre In ('defBDDateCharSQLs', "
                       "'defBDDateFormat', 'com_EstadosNormales', ?, 'ProcesosExcluirComps')"),
        db::CursorType::Dynamic, db::LockType::Values, colores);
    QString textoColores;
    for (; !filas->eof(); filas->moveNext()) {
        // Names are compared in lower case, so the case stored in the table does not matter.
        const QString nombre = textoRecortado(filas->value(QStringLiteral("ParNombre"))).toLower();
        const vb::Variant &textoFila = filas->value(QStringLiteral("ParTexto"));
        const vb::Variant &valor = filas->value(QStringLiteral("ParValor"));
        if (nombre == u"defbddatecharsqls")
            m_dateChar = textoRecortado(textoFila);
        else if (nombre == u"defbddateformat")
            m_dateFormat = textoRecortado(textoFila);
        else if (nombre == u"com_estadosnormales")
            m_estadosNormales = textoRecortado(textoFila);
        else if (nombre == u"procesosexcluircomps") {
            if (!valor.isNull())
                m_excluirProcesos = vb::Val(vb::CStr(valor)) == 1.0 ? 1 : 0;
        } else {
            const vb::Variant &descripcion = filas->value(QStringLiteral("ParDescripcion"));
            // The colour row counts only when its text equals the key, ignoring case, and it has a
            // description. The description holds the colours that LeerColores reads.
            if (textoRecortado(textoFila).toUpper() == m_cKey.toUpper() && !descripcion.isNull())
                textoColores = textoRecortado(descripcion);
        }
    }
    filas->close();
    if (!textoColores.isEmpty())
        LeerColores(textoColores, m_colores);
}

bool vymQueryG2008::LoadQueryScheme()
{
    // The title is cleared first, so a query with no name leaves it empty, and AcomodarControles
    // then gives it no room.
    m_lbTitle->clear();
    try {
        const vb::Variant id[] = {vb::Variant(m_idQuery)};
        auto fila
            = m_conexion->openResultset(QStringLiteral("Select * from sisQueries Where QueID = ?"),
                                        db::CursorType::Dynamic, db::LockType::Values, id);
        // A missing query row still returns true, with an empty script, and start-up goes on. Only
        // a database error returns false.
        if (!fila->eof()) {
            m_script = textoRecortado(fila->value(QStringLiteral("QueScript")));
            const vb::Variant &nombre = fila->value(QStringLiteral("QueNombre"));
            if (!nombre.isNull())
                m_lbTitle->setText(vb::CStr(nombre).trimmed());
        }
        fila->close();
        return true;
    } catch (const vb::Error &error) {
        dialogos().MsgError(texto(texto::ErrorConsulta), QString(), QString(),
                            common::TextoError(error));
        return false;
    }
}

QString vymQueryG2008::CNFGEmpresa()
{
    // The struct keeps its defaults for each NULL column. Only columns that hold a value overwrite
    // them.
    EmpresaGrafica empresa;
    try {
        const vb::Variant id[] = {vb::Variant(m_idEmpresa)};
        auto fila = m_conexion->openResultset(
            QStringLiteral(" SELECT EmpNombre, EmpMostrarCodigoCta, EmpMonedaContabilidad, "
                           "EmpClase, EmpMonedaExtranjera, MonRedondeo, MonFormatoCotizacion, "
                           "MonSimbolo, EmpTipoTCComprobantes, EmpFechaCotizacion, EmpPRMs "
                           " FROM cceEmpresas  LEFT OUTER JOIN genMonedas On "
                           "cceEmpresas.EmpMonedaContabilidad = genMonedas.MonID  WHERE EmpID = ?"),
            db::CursorType::Dynamic, db::LockType::Values, id);
        if (!fila->eof()) {
            auto campo = [&](const char *nombre) -> const vb::Variant & {
                return fila->value(QString::fromLatin1(nombre));
            };
            // The name read here replaces the one from the parameters. A NULL name leaves it
            // empty.
            m_nombreEmpresa = textoRecortado(campo("EmpNombre"));
            if (!campo("EmpMostrarCodigoCta").isNull())
                empresa.mostrarCodigo = vb::CBool(campo("EmpMostrarCodigoCta"));
            m_mostrarCodigo = empresa.mostrarCodigo;
            if (!campo("EmpMonedaContabilidad").isNull())
                empresa.monedaContabilidad = vb::CInt(campo("EmpMonedaContabilidad"));
            if (!campo("EmpMonedaExtranjera").isNull())
                empresa.monedaExtranjera = vb::CInt(campo("EmpMonedaExtranjera"));
            if (!campo("EmpClase").isNull())
                empresa.clase = vb::CInt(campo("EmpClase"));
            empresa.redondeo = textoRecortado(campo("MonRedondeo"));
            empresa.formatoCotiza = textoRecortado(campo("MonFormatoCotizacion"));
            empresa.simbolo = textoRecortado(campo("MonSimbolo"));
            if (!campo("EmpTipoTCComprobantes").isNull())
                m_tipoTC = vb::CInt(campo("EmpTipoTCComprobantes"));
            if (!campo("EmpFechaCotizacion").isNull())
                m_fechaCotizacion = vb::CByte(campo("EmpFechaCotizacion"));
            empresa.tipoTC = m_tipoTC;
            // EmpPRMs goes through the utilities' text conversion and then TiposProceso.
            // InicializarCodigo uses "0" when this leaves nothing.
            m_tiposProceso = TiposProceso(m_servicios.utilidades()->TextoCampo(campo("EmpPRMs")));
        }
        fila->close();
    } catch (const vb::Error &error) {
        dialogos().MsgError(texto(texto::ErrorEmpresa), QString(), m_titulo,
                            common::TextoError(error));
        // After a company error, InicializarCodigo goes on with no company lines in the script.
        return {};
    }
    return LineasEmpresa(empresa);
}

bool vymQueryG2008::InicializarCodigo()
{
    // paso names the stage reached (cnfEmp, InitCont, AddC, IniFilter), and the error message
    // shows it in brackets.
    QString paso = QStringLiteral("cnfEmp");
    try {
        const QString lineasEmpresa = CNFGEmpresa();
        if (m_tiposProceso.isEmpty())
            m_tiposProceso = QStringLiteral("0");
        paso = QStringLiteral("InitCont");
        m_host = std::make_unique<vbscript::ScriptControl>();
        m_host->setSitehWnd(window()->winId());
        m_host->setLanguage(QStringLiteral("VBScript"));
        // The script writes its chart page and data files through the page runner, the one
        // object it may create, on the chart's connection.
        m_host->host().createObject = [this](const QString &identificador) -> vb::DispatchRef {
            // The name is trimmed and compared without case. Any other name gets an empty
            // reference, and each accepted call gets a new runner from paginas().
            if (identificador.trimmed().compare(QLatin1String("scriptrun.clsCodeScript"),
                                                Qt::CaseInsensitive)
                == 0)
                return paginas();
            return {};
        };
        // The VBA functions object is built once and kept for later starts. Its currency
        // conversion holds only a weak pointer, so it returns no converter once the connection is
        // gone.
        if (!m_vba) {
            clsVBAFuncs::Host funciones;
            funciones.utilidades = m_servicios.utilidades;
            std::weak_ptr<db::Connection> conexion = m_conexion;
            funciones.conversion
                = [conexion](uint8_t modo) -> std::unique_ptr<common::ConversionMoneda> {
                const auto viva = conexion.lock();
                return viva ? std::make_unique<clsConversionMoneda>(*viva, modo) : nullptr;
            };
            funciones.dateDelimiter = m_dateChar;
            funciones.dateFormat = m_dateFormat;
            funciones.tipoCotizacion = m_tipoTC;
            funciones.modoFechaCotizacion = m_fechaCotizacion;
            funciones.tasaDoble = true;
            funciones.window = this;
            funciones.folders = QStringList{m_carpetaTemp};
            m_vba = vb::DispatchRef(
                new clsVBAFuncs(clsVBAFuncs::Scope::Document, std::move(funciones)));
        }
        // The third argument marks an object as global to the script; here rdoCBase, VBA,
        // cfPeriodo and Check are global.
        m_host->addObject(QStringLiteral("rdoCBase"), db::connectionObject(m_conexion), true);
        m_host->addObject(QStringLiteral("VBA"), m_vba, true);
        m_host->addObject(QStringLiteral("Query"), m_refQuery);
        for (const Arreglo &a : m_arreglos) {
            if (a.nombre == u"Check")
                m_host->addObject(QStringLiteral("cfPeriodo"), m_refPeriodo, true);
            m_host->addObject(a.nombre, a.referencia, a.global);
        }
        m_host->addObject(QStringLiteral("Escala"), m_refEscala);
        m_host->addObject(QStringLiteral("tCuenta"), m_cuenta.referencia);
        m_host->addObject(QStringLiteral("tEnte"), m_ente.referencia);
        m_host->addObject(QStringLiteral("tArticulo"), m_refArticulo);
        // The host is put in the connected state before any code is added.
        m_host->setState(vbscript::ScriptControl::State::Connected);

        ValoresPrologo valores;
        valores.idEmpresa = m_idEmpresa;
        valores.nombreEmpresa = m_nombreEmpresa;
        valores.idUsuario = m_idUsuario;
        valores.dateChar = m_dateChar;
        valores.dateFormat = m_dateFormat;
        valores.iniTempFile = m_iniTempFile;
        valores.carpetaTemp = m_carpetaTemp;
        valores.cKey = m_cKey;
        valores.colores = m_colores;
        valores.estadosNormales = m_estadosNormales;
        valores.tiposProceso = m_tiposProceso;
        valores.excluirProcesos = m_excluirProcesos;
        // The script runs after the prologue of values, the company lines and the extra lines, so
        // its code can use all of them.
        m_codigo = ComponerCodigo(ComponerPrologo(valores), lineasEmpresa, m_extras, m_script);

        paso = QStringLiteral("AddC");
        m_host->addCode(m_codigo);
        paso = QStringLiteral("IniFilter");
        // Filter set-up is optional, while fnc_InicializarControles must exist. If that procedure
        // is missing, the error goes to the handler below with paso IniFilter.
        if (m_host->hasProcedure(QStringLiteral("fnc_InicializarFiltros")))
            m_host->run(QStringLiteral("fnc_InicializarFiltros"));
        m_host->run(QStringLiteral("fnc_InicializarControles"));
        return true;
    } catch (const vb::Error &error) {
        const int linea = m_host ? m_host->error().line() : 0;
        const QString detalle
            = linea > 0 ? m_host->error().description() + kCR + ExtractoError(m_codigo, linea)
                        : error.description();
        dialogos().MsgError(texto(texto::ErrorCodigo), QString(), m_titulo,
                            common::TextoError(error) + QStringLiteral("(") + paso
                                + QStringLiteral(")") + kCR + detalle);
        return false;
    }
}

void vymQueryG2008::PublicarAcciones()
{
    publicar(QStringLiteral("ptyMenu"), QString());
    // The shell gets Ayuda:=1 only when the query has help text, which makes GEN_AYUDA usable.
    publicar(
        QStringLiteral("ptyAcciones"),
        QStringLiteral("Ayuda:=")
            + (m_query && !m_query->Ayuda.isEmpty() ? QStringLiteral("1") : QStringLiteral("0")));
}

void vymQueryG2008::AcomodarControles()
{
    // All figures here are twips. With a 300-twip title, top is 420 and the filter panel sits at
    // 450. With a 1000-twip panel, the chart starts at 420 + 30 + 1000 + 60 = 1510 and stops 60
    // twips above the bottom. Without a title, the panel starts at 30.
    const double margen = 150;
    double top = 0;
    if (!m_lbTitle->text().isEmpty()) {
        m_lbTitle->adjustSize();
        m_lbTitle->move(px(margen), px(120));
        top = 120 + tw(m_lbTitle->height());
    } else {
        // With no title, the label is collapsed to an empty rectangle instead of hidden.
        m_lbTitle->setGeometry(0, 0, 0, 0);
    }
    // Both the filter panel and the chart get the width inside the two margins, never below 0.
    const int ancho = std::max(0, width() - 2 * px(margen));
    m_ofFiltros->setGeometry(px(margen), px(top + 30), ancho, px(m_ofFiltros->Height()));
    const double topChart = top + 30 + m_ofFiltros->Height() + 60;
    m_picBrowser->setGeometry(px(margen), px(topChart), ancho,
                              std::max(0, height() - px(topChart) - px(60)));
}

void vymQueryG2008::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    AcomodarControles();
}

// --- Drawing and commands -------------------------------------------------------------------

void vymQueryG2008::EvaluarGrafica(const QString &funcion)
{
    // Nothing is drawn before the script host exists, or while a navigation asked for by
    // NavigateTo is pending, so that navigation is not replaced by a chart page.
    if (m_navegacionPedida || !m_host)
        return;
    ui::HourglassCursor relojArena;
    try {
        QString pagina = vb::CStr(m_host->eval(funcion));
        // An empty result from the script blanks the chart area instead of navigating to an empty
        // address.
        if (pagina.isEmpty())
            pagina = QStringLiteral("about:blank");
        m_picBrowser->Navigate(pagina);
    } catch (const vb::Error &error) {
        const int linea = m_host->error().line();
        // With no line number, only the exception's text is shown, with no code extract.
        const QString detalle
            = linea > 0 ? m_host->error().description() + kCR + ExtractoError(m_codigo, linea)
                        : QString();
        dialogos().MsgError(texto(texto::ErrorDatos), m_titulo, m_titulo,
                            common::TextoError(error) + kCR + detalle);
    }
}

void vymQueryG2008::ConsultarGrafica()
{
    // The scale's range is turned into dates only while the scale is shown, so the script reads
    // up-to-date dates.
    if (m_escala->visible())
        m_escala->CalcularFechasPeriodo();
    EvaluarGrafica(QStringLiteral("fnc_SetGrafica"));
}

// A pointer to one of the format members of clsQuery: COL_AZUL, for example, sets ColorGrafica to
// 2 and then asks the script to apply the format. Nothing happens before the query object exists.
void vymQueryG2008::aplicarFormato(uint8_t clsQuery::*campo, uint8_t valor)
{
    if (!m_query)
        return;
    m_query->*campo = valor;
    EvaluarGrafica(QStringLiteral("fnc_AplicarFormato"));
}

void vymQueryG2008::setAccion(const QVariant &valor)
{
    // Codes are matched exactly, case included. A code that matches no entry below is ignored.
    const QString codigo = valor.toString();
    struct Formato {
        const char *codigo;
        uint8_t clsQuery::*campo;
        uint8_t valor;
    };
    static const Formato formatos[] = {
        {"EST_1GRAREF", &clsQuery::EstiloGrafica, 1},
        {"EST_2GRAREF", &clsQuery::EstiloGrafica, 2},
        {"EST_3GRAREF", &clsQuery::EstiloGrafica, 3},
        {"EST_4GRA", &clsQuery::EstiloGrafica, 4},
        {"COL_AMARILLO", &clsQuery::ColorGrafica, 1},
        {"COL_AZUL", &clsQuery::ColorGrafica, 2},
        {"COL_COMBINADOS", &clsQuery::ColorGrafica, 3},
        {"COL_ROJO", &clsQuery::ColorGrafica, 4},
        {"COL_VERDE", &clsQuery::ColorGrafica, 5},
        {"FMT_LINEAS", &clsQuery::TipoGrafica, 1},
        {"FMT_BARRAS2D", &clsQuery::TipoGrafica, 2},
        {"FMT_BARRAS3D", &clsQuery::TipoGrafica, 3},
        {"FMT_PIE2D", &clsQuery::TipoGrafica, 4},
        {"FMT_PIE3D", &clsQuery::TipoGrafica, 5},
        {"FMT_AREA", &clsQuery::TipoGrafica, 6},
    };
    for (const Formato &f : formatos) {
        if (codigo == QLatin1String(f.codigo)) {
            aplicarFormato(f.campo, f.valor);
            return;
        }
    }
    if (codigo == u"GEN_CONSULTAR")
        ConsultarGrafica();
    else if (codigo == u"GEN_AYUDA")
        AyudaConsulta();
    else if (codigo == u"IMP_VPR1HOJA")
        VistaPreviaGrafica();
}

void vymQueryG2008::AyudaConsulta()
{
    // The help text follows "Main|" in the shell's help address. A query without help does
    // nothing.
    if (m_query && !m_query->Ayuda.isEmpty())
        armarNavegacion(QStringLiteral("vymNav:navhelp?Main|") + m_query->Ayuda);
}

// The document sees the keys of all its controls first.
bool vymQueryG2008::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only key presses aimed at this widget or one of its descendants are handled. Every other
    // event in the application goes on unchanged.
    if (evento->type() != QEvent::KeyPress || !objeto->isWidgetType()
        || (objeto != this && !isAncestorOf(static_cast<QWidget *>(objeto))))
        return QWidget::eventFilter(objeto, evento);
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    // The keypad flag is masked out, so F5, Ctrl+P and Alt+A match whether or not they come from
    // the keypad.
    const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
    if (tecla->key() == Qt::Key_F5 && mods == Qt::NoModifier) {
        // From the month box its month goes into the dates first.
        if (m_periodo && objeto == &m_periodo->cfPeriodo())
            m_periodo->AplicarMesPeriodo();
        setAccion(QStringLiteral("GEN_CONSULTAR"));
        // Handled keys return true and never reach the focused control.
        return true;
    }
    if ((tecla->key() == Qt::Key_P && mods == Qt::ControlModifier)
        || (tecla->key() == Qt::Key_A && mods == Qt::AltModifier)) {
        VistaPreviaGrafica();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void vymQueryG2008::ScripRunProcedure(const QString &procedimiento, const QString &argumentos)
{
    // The name is trimmed for the check, but the untrimmed name is sent. ("fnc_Cambio", "1, 2")
    // runs the statement "fnc_Cambio 1, 2". A procedure the script lacks is skipped without a
    // message.
    if (!m_host || !m_host->hasProcedure(procedimiento.trimmed()))
        return;
    try {
        m_host->executeStatement(procedimiento + u' ' + argumentos);
    } catch (const vb::Error &error) {
        dialogos().MsgError(texto(texto::ErrorAccion), QString(), m_titulo,
                            common::TextoError(error) + kCR + m_host->error().description());
    }
}

namespace {

// The tab index the script gave a filter control, -1 for the parts inside a control.
int tabIndexDe(const QWidget &w)
{
    // Combos and filter text boxes keep their index in their own members; any other widget keeps
    // it in the TabIndex property.
    if (const auto *combo = qobject_cast<const ui::vymComboFlat *>(&w))
        return combo->TabIndex();
    if (const auto *texto = dynamic_cast<const common::TextoFiltro *>(&w))
        return texto->tabIndex();
    const QVariant tab = w.property("TabIndex");
    return tab.isValid() ? tab.toInt() : -1;
}

} // namespace

void vymQueryG2008::SiguienteControl(int tabIndex)
{
    // Leaving the control with the highest index draws the chart instead of moving the focus.
    if (tabIndex == m_tabIndexMaximo) {
        EvaluarGrafica(QStringLiteral("fnc_SetGrafica"));
        return;
    }
    // The Tab key's step: to the shown control with the next tab index the script gave.
    QWidget *siguiente = nullptr;
    int menor = 0;
    for (QWidget *w : m_ofFiltros->findChildren<QWidget *>()) {
        const int tab = tabIndexDe(*w);
        // Picks the smallest index above the current one among shown, enabled, tab-focusable
        // controls. From 3, with candidates 5, 4 and 7, the focus goes to 4. With none, Qt's own
        // focus chain moves on.
        if (tab > tabIndex && (!siguiente || tab < menor) && w->isVisibleTo(m_ofFiltros)
            && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            siguiente = w;
            menor = tab;
        }
    }
    if (siguiente)
        siguiente->setFocus(Qt::TabFocusReason);
    else
        focusNextChild();
}

void vymQueryG2008::armarNavegacion(const QString &destino)
{
    // The destination is kept in m_paginaError and also given to the timer as its tag, which
    // navegar reads when the timer fires.
    m_paginaError = destino;
    m_tmrNavigate->start(kDemoraArranque, destino);
}

void vymQueryG2008::navegar()
{
    const QString destino = m_tmrNavigate->Tag().trimmed();
    try {
        for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            if (auto *pane = qobject_cast<web::BrowserPane *>(w)) {
                // Only the nearest browser pane ancestor navigates. Without one, the error is
                // raised on purpose so the message box below reports it.
                pane->navigate(destino);
                return;
            }
        }
        // Outside a browser pane there is no page to go to.
        vb::raise(vb::err::ObjectRequired);
    } catch (const vb::Error &error) {
        dialogos().MsgError(texto(texto::ErrorNavegar), QString(), texto(texto::Titulo),
                            common::TextoError(error));
    }
}

// --- Filter state ---------------------------------------------------------------------------

void vymQueryG2008::GuardarEstadoFiltros()
{
    // With no query object, start-up never built the filters, and nothing is written.
    if (!m_query)
        return;
    EstadoFiltros e;
    e.pagina = m_picBrowser->LocationURL();
    if (m_cuenta.caja)
        e.cuenta = EstadoFiltros::Caja{m_cuenta.caja->caja().text(), m_cuenta.caja->caja().tag()};
    if (m_ente.caja)
        e.ente = EstadoFiltros::Caja{m_ente.caja->caja().text(), m_ente.caja->caja().tag()};
    if (m_articulo)
        e.articulo = m_articulo->estado();
    e.escala = m_escala->cfpeEscala().ListIndex();
    e.tagEscala = m_escala->cfpeEscala().Tag();
    e.periodo = m_escala->cfpePeriodo().ListIndex();
    e.tagPeriodo = m_escala->cfpePeriodo().Tag();
    for (int i = 0; i < 2; ++i) {
        const datectl::vymDate &fecha = m_escala->odpeFecha(i);
        // A date with no value is saved as an empty string, which RestaurarEstadoFiltros skips.
        e.fechas[i] = fecha.HasValue() ? vb::CStr(vb::Variant(fecha.Value())) : QString();
        e.tagFechas[i] = m_escala->tagFecha(i);
    }
    e.tipo = m_query->TipoGrafica;
    e.estilo = m_query->EstiloGrafica;
    e.color = m_query->ColorGrafica;
    if (m_periodo) {
        e.mes = m_periodo->cfPeriodo().ListIndex();
        e.tagMes = m_periodo->cfPeriodo().Tag();
    }
    for (const Arreglo &a : m_arreglos) {
        const QString seccion = a.arreglo->seccionEstado();
        // Arrays without a state section are not saved.
        if (seccion.isEmpty())
            continue;
        for (int indice : a.arreglo->indices())
            e.arreglos[seccion].append(
                {indice, a.arreglo->valorEstado(indice), a.arreglo->tagEstado(indice)});
    }
    // The file name comes from the session folder and the instance key, so each instance reads
    // back only its own state.
    GrabarArchivo(ArchivoEstado(m_carpetaTemp, m_keyInit), EscribirEstado(e));
}

// The scale goes back before the dates and the period after them: a restored date switches the
// period to the user's range, and the restored period then takes its place.
void vymQueryG2008::RestaurarEstadoFiltros()
{
    const QString texto = LeerArchivo(ArchivoEstado(m_carpetaTemp, m_keyInit));
    EstadoFiltros e;
    // The format values are set to the current ones before parsing.
    e.tipo = m_query->TipoGrafica;
    e.estilo = m_query->EstiloGrafica;
    e.color = m_query->ColorGrafica;
    // A missing or empty file, or text that LeerEstado rejects, leaves every filter as start-up
    // set it.
    if (texto.isEmpty() || !LeerEstado(texto, e))
        return;
    m_query->TipoGrafica = e.tipo;
    m_query->EstiloGrafica = e.estilo;
    m_query->ColorGrafica = e.color;
    // The text goes first: writing it empties the tag.
    for (auto [caja, estado] : {std::pair{&m_cuenta, &e.cuenta}, std::pair{&m_ente, &e.ente}}) {
        if (caja->caja && *estado) {
            caja->caja->caja().setText((*estado)->texto);
            caja->caja->caja().setTag((*estado)->tag);
        }
    }
    // An array line that names a missing element or holds a value that does not convert ends
    // the restore there: what follows stays as the start-up left it.
    auto arreglo = [&](const char *seccion) {
        const QString nombre = QString::fromLatin1(seccion);
        const auto lineas = e.arreglos.find(nombre);
        if (lineas == e.arreglos.end())
            return;
        for (const Arreglo &a : m_arreglos) {
            if (a.arreglo->seccionEstado() != nombre)
                continue;
            for (const EstadoFiltros::Elemento &el : lineas->second)
                a.arreglo->restaurar(el.indice, el.valor, el.tag);
        }
    };
    try {
        // A failure in the text boxes stops the whole restore, before the scale and dates are
        // touched.
        arreglo("TextBox");
    } catch (const vb::Error &) {
        return;
    }
    // An index outside the list is ignored, so a saved entry that no longer exists keeps the
    // start-up choice.
    if (e.escala >= 0 && e.escala < m_escala->cfpeEscala().ListCount()) {
        m_escala->cfpeEscala().setListIndex(e.escala);
        m_escala->cfpeEscala().setTag(e.tagEscala);
    }
    for (int i = 0; i < 2; ++i) {
        if (e.fechas[i].isEmpty())
            continue;
        try {
            m_escala->setTagFecha(i, e.tagFechas[i]);
            m_escala->odpeFecha(i).setValue(vb::CDate(vb::Variant(e.fechas[i])));
        } catch (const vb::Error &) {
            // A date the regional settings no longer read stays as the start-up left it.
        }
    }
    if (e.periodo >= 0 && e.periodo < m_escala->cfpePeriodo().ListCount()) {
        m_escala->cfpePeriodo().setListIndex(e.periodo);
        m_escala->cfpePeriodo().setTag(e.tagPeriodo);
    }
    try {
        arreglo("Calculadora");
        if (m_periodo && e.mes < m_periodo->cfPeriodo().ListCount()) {
            m_periodo->cfPeriodo().setListIndex(e.mes);
            m_periodo->cfPeriodo().setTag(e.tagMes);
        }
        // These arrays come after the month, in this order. A failure in any of them also skips
        // the article box.
        for (const char *seccion : {"CheckBox", "Date", "ComboBox"})
            arreglo(seccion);
    } catch (const vb::Error &) {
        return;
    }
    if (m_articulo)
        m_articulo->restaurar(e.articulo.value_or(QStringList{}));
}

// --- Printing -------------------------------------------------------------------------------

// The visible filter controls.
QList<FiltroImpresion> vymQueryG2008::CargarFiltrosImpresion() const
{
    // The list starts with one empty entry, and the controls add theirs after it in this order:
    // arrays, month, scale, the two search boxes, article.
    QList<FiltroImpresion> lista{FiltroImpresion{}};
    for (const Arreglo &a : m_arreglos)
        a.arreglo->CargarFiltrosImpresion(lista);
    if (m_periodo)
        m_periodo->CargarFiltrosImpresion(lista);
    m_escala->CargarFiltrosImpresion(lista);
    for (const Caja *c : {&m_cuenta, &m_ente})
        if (c->caja)
            c->caja->CargarFiltrosImpresion(lista);
    if (m_articulo)
        m_articulo->CargarFiltrosImpresion(lista);
    return lista;
}

// A new search object is built on each call, with callbacks that read the members when they run.
// This way the connection and the code display flag are the current ones.
common::BusquedasFiltro vymQueryG2008::busquedas()
{
    common::BusquedasFiltro::Servicios s;
    s.conexion = [this]() -> db::Connection & {
        if (!m_conexion)
            vb::raise(3146);
        return *m_conexion;
    };
    s.empresa = m_idEmpresa;
    s.usuario = m_idUsuario;
    s.mostrarCodigos = [this] { return m_mostrarCodigo; };
    s.pedirProyecto = [this] { return m_cuenta.caja && m_cuenta.caja->pedirProyecto(); };
    s.elegirCuenta = [this](const QString &texto, bool pedir,
                            common::BusquedasFiltro::CuentaElegida &e) {
        clsCuentas cuentas(&dialogos());
        QString buscado = texto;
        // Only a result of 1 counts as a chosen account. Any other result returns false and leaves
        // e.id unset.
        if (cuentas.ElegirCuenta(*m_conexion, m_idEmpresa, buscado, e.proyecto, e.proyectoNombre,
                                 e.departamento, e.departamentoNombre, pedir, true)
            != 1)
            return false;
        e.id = cuentas.IDCuenta();
        return true;
    };
    // The chart's own contact list: the typed words begin the name to show or either of the
    // two names, and the list shows the name to show.
    s.elegirEnte = [this](const QString &texto) {
        clsSeleccionLista lista;
        lista.MostrarFiltro = true;
        lista.SeleccionUnica = true;
        lista.Titulo = this->texto(350);
        lista.Encabezados = QStringLiteral("|<") + this->texto(351) + QStringLiteral("|<|<");
        const QString patron = clsSeleccionLista::patronBusqueda(texto);
        // The same pattern is bound to all three name columns. The fourth value limits the list to
        // contacts without an owner or owned by this user.
        const vb::Variant valores[] = {vb::Variant(patron), vb::Variant(patron), vb::Variant(patron),
                                       vb::Variant(m_idUsuario)};
        common::BusquedasFiltro::EnteElegido e;
        e.respuesta = lista.Mostrar(
            *m_conexion,
            QStringLiteral("SELECT EntID, EntGuardarComo, EntNombre1, EntNombre2 FROM genEntes "
                           "WHERE (EntGuardarComo LIKE ? OR EntNombre1 LIKE ? OR EntNombre2 LIKE ?) "
                           "AND (EntOwner IS NULL OR EntOwner = ?) AND EntFechaEliminado IS NULL "
                           "ORDER BY EntGuardarComo"),
            valores);
        // Columns 0 and 1 of the chosen row are the id and the name to show.
        if (e.respuesta == 1) {
            e.id = vb::CLng(lista.Valor(0));
            e.nombre = vb::CStr(lista.Valor(1)).trimmed();
        }
        return e;
    };
    // These look-ups do not reconnect: a failure is reported, or reaches the script.
    s.asegurarConexion = [] {};
    s.informarError = [this](const QString &prompt, const vb::Error &error) {
        dialogos().MsgError(prompt, QString(), m_titulo, common::TextoError(error));
    };
    s.cursorEspera = [](bool espera) {
        if (espera)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    // Shown as an information box, with 64 as its style argument.
    s.reintentarEnte = [this] { dialogos().MsgInfo(texto(texto::SinEntes), 64, m_titulo); };
    s.textoCuenta = [](const QString &codigo, const QString &nombre, bool mostrar,
                       const QString &proyecto, const QString &departamento) {
        return clsCodigoCuenta().TextoCuenta(codigo, nombre, mostrar, proyecto, departamento);
    };
    s.avisos.helpCuentas = texto(texto::ErrorCargarCuenta);
    s.avisos.buscarCuenta = texto(texto::ErrorBuscarCuenta);
    s.avisos.buscarContacto = texto(texto::ErrorEnte);
    s.avisos.validateEnte = texto(texto::ErrorEnte);
    return common::BusquedasFiltro(std::move(s));
}

vb::DispatchRef vymQueryG2008::paginas() const
{
    // A new page runner on every call, wrapped in a reference before it gets the chart's
    // connection.
    auto *runner = new clsCodeScript;
    vb::DispatchRef referencia(runner);
    runner->UseConnection(m_conexion);
    return referencia;
}

QString vymQueryG2008::CrearPaginaImpresion(const QString &copia)
{
    // The page puts these texts into script literals: every double quote is doubled.
    const vb::DispatchRef referencia(paginas());
    clsCodeScript &runner = static_cast<clsCodeScript &>(*referencia);
    // Each text below replaces its bracketed marker in the page. SrcPagina is a file URL, so it is
    // not quote-doubled.
    runner.AddParameter(QStringLiteral("[psTituloGrafica]"), comillasDobladas(m_lbTitle->text()));
    runner.AddParameter(QStringLiteral("[psNombreEmpresa]"), comillasDobladas(m_nombreEmpresa));
    runner.AddParameter(QStringLiteral("[SrcPagina]"), QUrl::fromLocalFile(copia).toString());
    runner.AddParameter(
        QStringLiteral("[FiltrosIngresado]"),
        comillasDobladas(TextoFiltrosImpresion(CargarFiltrosImpresion(), m_periodo && m_periodo->visible(),
                                               m_periodo && m_periodo->mesElegido())));
    runner.setPrmInAction(1);
    runner.setPrmInFilePath(m_carpetaTemp);
    // The preview page is csctmp_<key>aa.htm in the session folder. The method returns its full
    // path, or an empty string when the runner reports an error.
    runner.setPrmInFileName(QStringLiteral("csctmp_") + m_keyInit + QStringLiteral("aa.htm"));
    runner.Execute(vb::Variant(QStringLiteral("gr_PreviewCaption")));
    if (!runner.LastError().isEmpty())
        return {};
    return QDir(runner.prmInFilePath()).filePath(runner.prmInFileName());
}

void vymQueryG2008::VistaPreviaGrafica()
{
    try {
        const QString copia = CrearCopiasImpresion(m_picBrowser->LocationURL());
        // A copy or page that could not be made ends the preview without a message. Only raised
        // errors reach the box below.
        if (copia.isEmpty())
            return;
        const QString pagina = CrearPaginaImpresion(copia);
        if (pagina.isEmpty())
            return;
        // The preview window is created once and reused. It is resized to 9060 by 7890 twips and
        // centred on the screen's free area at each preview.
        if (!m_impresion)
            m_impresion = new frmPrintPreview(m_carpetaTemp, this);
        m_impresion->resize(px(9060), px(7890));
        if (const QScreen *pantalla = screen()) {
            const QRect area = pantalla->availableGeometry();
            m_impresion->move(area.center() - m_impresion->rect().center());
        }
        m_impresion->show();
        // Direct printing is turned on only when the browser version read at start-up is below 6.
        m_impresion->ImprimirDirecto = m_versionExplorador < 6 ? 1 : 0;
        m_impresion->Nav(pagina);
    } catch (const vb::Error &error) {
        dialogos().MsgError(texto(texto::ErrorVistaPrevia), QString(), m_titulo,
                            common::TextoError(error));
    }
}

// --- Query events ---------------------------------------------------------------------------

void vymQueryG2008::NavigateTo(const QString &url)
{
    // The flag stops EvaluarGrafica from drawing a chart over the page the script asked for.
    m_navegacionPedida = true;
    armarNavegacion(url);
}

void vymQueryG2008::BackColor(int32_t opcIndex, int32_t color)
{
    // 0 colours the document and 1 the title. 3 goes to the filter panel's background, and any
    // other index changes nothing.
    QWidget *destino = opcIndex == 0   ? static_cast<QWidget *>(this)
                       : opcIndex == 1 ? static_cast<QWidget *>(m_lbTitle)
                                       : nullptr;
    if (opcIndex == 3)
        m_ofFiltros->setBackColor(color);
    if (!destino)
        return;
    QPalette paleta = destino->palette();
    paleta.setColor(QPalette::Window, ui::toQColor(color));
    destino->setAutoFillBackground(true);
    destino->setPalette(paleta);
}

void vymQueryG2008::ForeColor(int32_t opcIndex, int32_t color)
{
    // 0 is the title text and 2 the filter panel's text; other indexes are ignored.
    if (opcIndex == 0) {
        QPalette paleta = m_lbTitle->palette();
        paleta.setColor(QPalette::WindowText, ui::toQColor(color));
        m_lbTitle->setPalette(paleta);
    } else if (opcIndex == 2) {
        m_ofFiltros->setForeColor(color);
    }
}

void vymQueryG2008::Caption(int32_t opcIndex, const QString &caption)
{
    // A new title can change its height, so the controls below are placed again.
    if (opcIndex == 1) {
        m_lbTitle->setText(caption);
        AcomodarControles();
    } else if (opcIndex == 2) {
        m_ofFiltros->setCaption(caption);
    }
}

void vymQueryG2008::BackColorHeader(int32_t color)
{
    m_ofFiltros->setBackColorHeader(color);
}

void vymQueryG2008::BorderColor(int32_t color)
{
    m_ofFiltros->setBorderColor(color);
}

void vymQueryG2008::SetFilas(int16_t alto)
{
    m_ofFiltros->show();
    // The maximum height is set to the height just given, so the panel expands back to that size.
    m_ofFiltros->setHeight(alto);
    m_ofFiltros->setHeightMax(m_ofFiltros->Height());
    AcomodarControles();
}

void vymQueryG2008::OpenContenedor(bool abrir)
{
    // The relayout follows through the ExpandirContraer signal connected in the constructor.
    if (abrir)
        m_ofFiltros->Expandir();
    else
        m_ofFiltros->Contraer();
}

} // namespace chartdoc

// Registers the document under the name vymQueryG2008, built from its address alone.
ACC_REGISTER_DOCUMENT(grafica, "vymQueryG2008", [](const QString &direccion) {
    return new chartdoc::vymQueryG2008(direccion);
});
