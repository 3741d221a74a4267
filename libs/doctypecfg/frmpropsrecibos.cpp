/*
 * Edits the receipt settings of one document type for a branch in a two-tab dialog, built by
 * construir, whose widgets are bound through VinculosPlanos to the flat fields of a
 * ModeloPropsRecibos. The model holds the state, and refrescar pushes its texts and enabled or
 * visible flags back into the widgets after any direct change. On first show Cargar fills the
 * lists, reads the configuration string (defaults when it is "-1") and loads account names and
 * articles. Enter moves through the controls by the rules in alPulsarEnter and two name tables,
 * and account boxes are looked up on Enter or when the focus leaves them. Aplicar validates,
 * rebuilds the configuration string, saves it and accepts, Eliminar deletes the branch's
 * configuration, and a factory for the dialog is registered during static initialization.
 */
#include "frmpropsrecibos.h"

#include "cuentacfg.h"
#include "eliminarcfg.h"
#include "frmcfgnumeracion.h"
#include "frmconfigurarcta.h"
#include "guardadorecibos.h"
#include "itemfinder/vymtarticulo.h"
#include "recursos.h"
#include "utilidadescfg.h"
#include "valorescfg.h"
#include "vinculosplanos.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "suite/clsselectorarticulo.h"
#include "ui/hourglass.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"
#include "ui/vymhiperlink.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace doctypecfg {

namespace {

// ValidarDatos compares a dialog answer with this value: its question callback returns true for
// any answer other than kNo.
constexpr int kNo = 7;
// An article box's KeyDown compares its key code with this value; with no shift state it opens the
// article picker.
constexpr int kF2 = 113;

// Enter on these goes to a fixed control, when the list has a choice (a check box always).
const std::map<QString, QString> &enterHacia()
{
    // Looked up by the object name of the control that got Enter, after every earlier case in
    // alPulsarEnter has failed to match; built once, on first call.
    static const std::map<QString, QString> destinos{
        {QStringLiteral("cmbTipoCotizacion"), QStringLiteral("cmbTipoFecha")},
        {QStringLiteral("cmbTipoFecha"), QStringLiteral("txtCtaPagaCobra")},
        {QStringLiteral("cmbMoraTipoDoc"), QStringLiteral("txtMoraCuenta")},
        {QStringLiteral("cmbDtoTipoDoc"), QStringLiteral("txtDtoCuenta")},
        {QStringLiteral("cmbIMPReporteREC"), QStringLiteral("txtViasRec")},
        {QStringLiteral("cmbPDFMail"), QStringLiteral("cmbNumeracionRec")},
        {QStringLiteral("cmbRedondearA"), QStringLiteral("chkHacerDescuento")},
        {QStringLiteral("txtPDFGuardarEn"), QStringLiteral("cmbPDFMail")},
        {QStringLiteral("chkCajonDinero"), QStringLiteral("btnFinalizar")}};
    return destinos;
}

// A check box's Enter: ticked, unticked.
const std::map<QString, std::pair<QString, QString>> &enterCasilla()
{
    // alPulsarEnter checks this table before enterHacia, so these three check boxes never reach
    // the fixed destinations.
    static const std::map<QString, std::pair<QString, QString>> destinos{
        {QStringLiteral("chkMoras"), {QStringLiteral("cmbMoraTipoDoc"), QStringLiteral("chkHacerDescuento")}},
        {QStringLiteral("chkImprimirComprobante"),
         {QStringLiteral("cmbIMPReporteREC"), QStringLiteral("chkGuardarPDF")}},
        {QStringLiteral("chkGuardarPDF"),
         {QStringLiteral("cmbPDFReporteRec"), QStringLiteral("cmbNumeracionRec")}}};
    return destinos;
}

} // namespace

// The model gets a callback that reports whether a document type has no main account, and
// VinculosPlanos gets one that captures Enter on each widget it registers. The four buttons are
// added in the order they are listed.
frmPropsRecibos::frmPropsRecibos(DatosPropsRecibos &datos, QWidget *parent)
    : FormaCFG(parent), m_datos(datos),
      m_modelo(std::make_unique<ModeloPropsRecibos>([this](int32_t tipo) {
          // With no connection the callback answers true for every type without querying the
          // database.
          return !m_datos.ConexionRDO
                 || TipoSinCuentaPrincipal(*m_datos.ConexionRDO, m_datos.IDSucursal, tipo);
      })),
      m_vinculos(new VinculosPlanos(this, [this](QWidget *w) { capturarEnter(w); })),
      m_lblTitle(new QLabel(contenido())), m_tabs(new QTabWidget(contenido())),
      m_btnFinalizar(agregarBoton(QStringLiteral("btnFinalizar"))),
      m_btnCancelar(agregarBoton(QStringLiteral("btnCancelar"))),
      m_btnAyuda(agregarBoton(QStringLiteral("btnAyuda"))),
      m_btnEliminar(agregarBoton(QStringLiteral("btnEliminar")))
{
    setObjectName(QStringLiteral("frmPropsRecibos"));
    m_tabs->setObjectName(QStringLiteral("tabConfig"));
    auto *layout = new QVBoxLayout(contenido());
    layout->setContentsMargins(8, 8, 8, 4);
    QFont negrita = m_lblTitle->font();
    negrita.setBold(true);
    m_lblTitle->setFont(negrita);
    layout->addWidget(m_lblTitle);
    layout->addWidget(m_tabs, 1);
    // The tab signal is connected only after construir has added the pages, so adding the first
    // tab does not trigger the focus move below.
    construir();
    resize(560, 640);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        // A tab change focuses the first control of the new page; enfocar blocks this signal when
        // it switches pages itself, so its own target keeps the focus.
        enfocar(tab == 0 ? QStringLiteral("cmbTipoCotizacion")
                         : QStringLiteral("chkImprimirComprobante"));
    });
    connect(m_btnFinalizar, &ui::vymButtonFlat::Click, this, &frmPropsRecibos::Aplicar);
    connect(m_btnCancelar, &ui::vymButtonFlat::Click, this, &QDialog::reject);
    connect(m_btnEliminar, &ui::vymButtonFlat::Click, this, &frmPropsRecibos::Eliminar);
    connect(m_btnAyuda, &ui::vymButtonFlat::Click, this,
            [this] { MostrarAyudaCFG(m_datos.mstrAppKey, 1432); });
    // The arrears article is checked when the focus leaves its box.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *ahora) {
        // focusChanged fires for the whole application, so the test below narrows it to this form.
        itemfinder::vymTArticulo *moras = widgetDe(m_modelo->txtArticuloMoras);
        // The check runs only while the form is visible and the focus moves from inside the
        // arrears box (its inner editor included) to a widget outside it in this same window;
        // focus going to nothing or to another window skips it. It passes false, so a valid
        // article does not move the focus again. The discount box has no such check here.
        if (isVisible() && antes && moras && moras->isAncestorOf(antes)
            && (!ahora || !moras->isAncestorOf(ahora)) && ahora && ahora->window() == this)
            ValidarArticulo(m_modelo->txtArticuloMoras, false);
    });
}

frmPropsRecibos::~frmPropsRecibos()
{
    // The same release is also done after a successful save in GrabarConfiguracion.
    LiberarUtilidadesCFG();
}

// The finish button comes from agregarBoton and is not registered with the bindings, so it is
// special-cased here; this lets enfocar reach it, e.g. Enter on chkCajonDinero through enterHacia.
QWidget *frmPropsRecibos::control(const QString &nombre) const
{
    if (nombre == QLatin1String("btnFinalizar"))
        return m_btnFinalizar;
    return m_vinculos->control(nombre);
}

// The cast relies on the name having been registered by cajaArticulo with a vymTArticulo.
itemfinder::vymTArticulo *frmPropsRecibos::widgetDe(const ArticuloPlano &a) const
{
    return static_cast<itemfinder::vymTArticulo *>(m_vinculos->control(a.nombre));
}

// Builds an article box bound to one ArticuloPlano; every lambda below holds a reference to that
// model field.
itemfinder::vymTArticulo *frmPropsRecibos::cajaArticulo(ArticuloPlano &a)
{
    auto *w = new itemfinder::vymTArticulo;
    w->setPedirIncluirVariedad(false);
    // The box lays its text out by hand: give it the height of a text box.
    w->setMinimumHeight(QLineEdit().sizeHint().height());
    // On each refresh the box is enabled or disabled from the model's habilitado flag.
    m_vinculos->agregar(a.nombre, w, [w, &a] { w->setEnabled(a.habilitado); });
    connect(w, &itemfinder::vymTArticulo::Change, this, [this, w, &a] {
        // Changes made while the bindings refresh are ignored, so writing model text into the box
        // is not fed back as a user edit.
        if (!m_vinculos->refrescando())
            a.textoCambiado(w->Text());
    });
    connect(w, &itemfinder::vymTArticulo::KeyDown, this, [this, &a](int &tecla, int &shift) {
        // F2 with no modifier opens the picker, seeded from the box's current text or article.
        if (tecla == kF2 && shift == 0)
            SeleccionarArticulo(a);
    });
    connect(w, &itemfinder::vymTArticulo::KeyPress, this, [this, &a](int &tecla) {
        // A key press with code 13 checks the article and lets a valid one move the focus on.
        if (tecla == 13)
            ValidarArticulo(a, true);
    });
    return w;
}

// Lays out both pages; the small lambdas build labels, rows, pages and links, and every bound
// control is created through VinculosPlanos so that it can be found by name later.
void frmPropsRecibos::construir()
{
    ModeloPropsRecibos &m = *m_modelo;
    VinculosPlanos &v = *m_vinculos;
    // Makes a label from the resource text with that number.
    auto texto = [](int32_t numero) { return new QLabel(TextoRecurso(numero)); };
    auto nombrada = [](QLabel *l, const char *nombre) {
        l->setObjectName(QString::fromLatin1(nombre));
        return l;
    };
    // In each row only the first widget stretches; e.g. in {carpeta, explorar} the folder box
    // grows while the "..." button keeps its size.
    auto fila = [](std::initializer_list<QWidget *> widgets) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        bool primero = true;
        for (QWidget *x : widgets) {
            h->addWidget(x, primero ? 1 : 0);
            primero = false;
        }
        return w;
    };
    // Column 1 takes the spare width and row 99 the spare height, which keeps the rows packed at
    // the top while a page has fewer rows. Tab texts start blank and are set at the end of
    // construir.
    auto pagina = [this](const char *nombre) {
        auto *p = new QWidget;
        p->setObjectName(QString::fromLatin1(nombre));
        auto *g = new QGridLayout(p);
        g->setColumnStretch(1, 1);
        g->setRowStretch(99, 1);
        m_tabs->addTab(p, QString());
        return g;
    };
    // With a label, the label goes in column 0 and the widget in column 1; without one the widget
    // spans both columns. Either way r moves down one row.
    auto poner = [](QGridLayout *g, int &r, QLabel *etiqueta, QWidget *w) {
        if (etiqueta) {
            g->addWidget(etiqueta, r, 0);
            g->addWidget(w, r++, 1);
        } else {
            g->addWidget(w, r++, 0, 1, 2);
        }
    };
    // Account boxes get this form as event filter, so leaving one runs BuscarCuenta from
    // eventFilter, and they select their text on entry.
    auto cuenta = [this, &v](CajaPlana &c, QLabel *etiqueta) {
        QLineEdit *w = v.cuenta(c, etiqueta);
        w->installEventFilter(this);
        seleccionarAlEntrar(w);
        return w;
    };
    // A hyperlink named for lookup whose Click runs the given action.
    auto enlace = [this](const char *nombre, const QString &texto, auto accion) {
        auto *l = new ui::vymHiperLink;
        l->setObjectName(QString::fromLatin1(nombre));
        l->setText(texto);
        connect(l, &ui::vymHiperLink::Click, this, accion);
        return l;
    };
    // Generales
    QGridLayout *g = pagina("tcpComprobante1");
    int r = 0;
    // Quote type and date type share one row under a single label.
    poner(g, r, nombrada(texto(513), "lblTipoCotización"),
          fila({v.lista(m.cmbTipoCotizacion), v.lista(m.cmbTipoFecha)}));
    poner(g, r, nombrada(texto(511), "lblCtaPagaCobra"),
          fila({cuenta(m.txtCtaPagaCobra, nullptr),
                enlace("lblCtaConfigurar", TextoRecurso(512), [this] { ConfigurarCuenta(); })}));
    poner(g, r, nullptr, v.casilla(m.chkMoras));
    auto *lblMoraTipoDoc = nombrada(texto(514), "lblMoraTipoDoc");
    poner(g, r, lblMoraTipoDoc, v.lista(m.cmbMoraTipoDoc, lblMoraTipoDoc));
    auto *lblMoraCuenta = nombrada(texto(515), "lblMoraCuenta");
    poner(g, r, lblMoraCuenta, cuenta(m.txtMoraCuenta, lblMoraCuenta));
    auto *lblMoraReceta = nombrada(texto(516), "lblMoraReceta");
    // cajaArticulo takes no label, so the article labels are registered separately below.
    poner(g, r, lblMoraReceta, cajaArticulo(m.txtArticuloMoras));
    auto *lblRedondearA = nombrada(texto(517), "lblRedondearA");
    poner(g, r, lblRedondearA, v.lista(m.cmbRedondearA, lblRedondearA));
    poner(g, r, nullptr, v.casilla(m.chkHacerDescuento));
    auto *lblDtoTipoDoc = nombrada(texto(519), "lblDtoTipoDoc");
    poner(g, r, lblDtoTipoDoc, v.lista(m.cmbDtoTipoDoc, lblDtoTipoDoc));
    auto *lblDtoCuenta = nombrada(texto(520), "lblDtoCuenta");
    poner(g, r, lblDtoCuenta, cuenta(m.txtDtoCuenta, lblDtoCuenta));
    auto *lblDtoReceta = nombrada(texto(521), "lblDtoReceta");
    poner(g, r, lblDtoReceta, cajaArticulo(m.txtArticuloDtos));
    // The article labels follow their boxes.
    m_vinculos->agregar(QStringLiteral("lblMoraReceta"), lblMoraReceta,
                        [lblMoraReceta, &m] { lblMoraReceta->setEnabled(m.txtArticuloMoras.habilitado); });
    m_vinculos->agregar(QStringLiteral("lblDtoReceta"), lblDtoReceta,
                        [lblDtoReceta, &m] { lblDtoReceta->setEnabled(m.txtArticuloDtos.habilitado); });
    poner(g, r, nullptr, v.casilla(m.chkPedirCobrador));
    poner(g, r, nullptr, v.casilla(m.chkMostrarFrmCambio));

    // Emisión
    QGridLayout *e = pagina("tcpComprobante2");
    r = 0;
    // Second page: printing, PDF saving, mail and numbering.
    poner(e, r, nullptr, v.casilla(m.chkImprimirComprobante));
    // Each report row holds the list, a copies label and a copies box; the copies boxes get the
    // event filter as well, though eventFilter acts only on account boxes.
    auto reporte = [&](int32_t titulo, const char *nombre, ListaPlana &lista, CajaPlana &vias,
                       const char *nombreVias) {
        auto *etiqueta = nombrada(texto(titulo), nombre);
        auto *lblVias = nombrada(texto(524), nombreVias);
        QLineEdit *caja = v.caja(vias, lblVias);
        caja->installEventFilter(this);
        poner(e, r, etiqueta, fila({v.lista(lista, etiqueta), lblVias, caja}));
    };
    reporte(523, "lblIMPReporteREC", m.cmbIMPReporteREC, m.txtViasRec, "lblViasRec");
    reporte(525, "lblIMPReporteNDe", m.cmbIMPReporteNDe, m.txtViasNDe, "lblViasNDe");
    reporte(526, "lblIMPReporteNCr", m.cmbIMPReporteNCr, m.txtViasNCr, "lblViasNCr");
    seleccionarAlEntrar(static_cast<QLineEdit *>(v.control(QStringLiteral("txtViasRec"))));
    poner(e, r, nullptr, v.casilla(m.chkGuardarPDF));
    auto *lblGuardarEn = nombrada(texto(528), "lblGuardarEn");
    auto *explorar = new QPushButton(QStringLiteral("..."));
    QLineEdit *carpeta = v.caja(m.txtPDFGuardarEn, lblGuardarEn);
    seleccionarAlEntrar(carpeta);
    // The browse button is enabled together with the folder box.
    v.agregar(QStringLiteral("btnPDFExplorar"), explorar,
              [explorar, &m] { explorar->setEnabled(m.txtPDFGuardarEn.habilitado); });
    connect(explorar, &QPushButton::clicked, this, [this] {
        // The dialog starts from the folder text, trimmed; a cancelled dialog returns an empty
        // string and leaves the text as it was.
        const QString elegida = QFileDialog::getExistingDirectory(
            this, TextoRecurso(328), m_modelo->txtPDFGuardarEn.texto.trimmed());
        if (!elegida.isEmpty()) {
            // The chosen folder is stored with native separators and a trailing separator, e.g.
            // "/home/x" becomes "/home/x/" on Unix, and refrescar shows it in the box.
            m_modelo->txtPDFGuardarEn.texto = QDir::toNativeSeparators(elegida) + QDir::separator();
            refrescar();
        }
    });
    poner(e, r, lblGuardarEn, fila({carpeta, explorar}));
    auto *lblEnviarMail = nombrada(texto(529), "lblEnviarMail");
    poner(e, r, lblEnviarMail, v.lista(m.cmbPDFMail, lblEnviarMail));
    // The three PDF report lists reuse the titles of the three print rows.
    const std::tuple<int32_t, const char *, ListaPlana *> pdfs[] = {
        {523, "lblPDFReporteRec", &m.cmbPDFReporteRec},
        {525, "lblPDFReporteNDe", &m.cmbPDFReporteNDe},
        {526, "lblPDFReporteNCr", &m.cmbPDFReporteNCr}};
    for (const auto &[titulo, nombre, lista] : pdfs) {
        auto *etiqueta = nombrada(texto(titulo), nombre);
        poner(e, r, etiqueta, v.lista(*lista, etiqueta));
    }
    m_lblCFGNumeracionRec = enlace("lblCFGNumeracionRec", TextoRecurso(41),
                                   [this] { ConfigurarNumeracion(1); });
    m_lblCFGNumeracionNDe = enlace("lblCFGNumeracionNDe", QStringLiteral("Cambiar"),
                                   [this] { ConfigurarNumeracion(2); });
    m_lblCFGNumeracionNCr = enlace("lblCFGNumeracionNCr", QStringLiteral("Cambiar"),
                                   [this] { ConfigurarNumeracion(3); });
    // Each numbering row holds the list and its change link; the link's visibility is bound below.
    const std::tuple<QLabel *, ListaPlana *, ui::vymHiperLink *> numeraciones[] = {
        {nombrada(texto(530), "lblNumeracionRec"), &m.cmbNumeracionRec, m_lblCFGNumeracionRec},
        {nombrada(new QLabel(QStringLiteral("Numeración Moras:")), "lblNumeracionNDe"),
         &m.cmbNumeracionNDe, m_lblCFGNumeracionNDe},
        {nombrada(new QLabel(QStringLiteral("Numeración Descuentos:")), "lblNumeracionNCr"),
         &m.cmbNumeracionNCr, m_lblCFGNumeracionNCr}};
    for (const auto &[etiqueta, lista, link] : numeraciones)
        poner(e, r, etiqueta, fila({v.lista(*lista, etiqueta), link}));
    poner(e, r, nullptr, v.casilla(m.chkCajonDinero));

    // The model decides on each refresh whether each numbering link is shown.
    v.agregar(QStringLiteral("lblCFGNumeracionRec"), m_lblCFGNumeracionRec,
              [this, &m] { m_lblCFGNumeracionRec->setVisible(m.enlaceRecVisible()); });
    v.agregar(QStringLiteral("lblCFGNumeracionNDe"), m_lblCFGNumeracionNDe,
              [this, &m] { m_lblCFGNumeracionNDe->setVisible(m.enlaceNDeVisible()); });
    v.agregar(QStringLiteral("lblCFGNumeracionNCr"), m_lblCFGNumeracionNCr,
              [this, &m] { m_lblCFGNumeracionNCr->setVisible(m.enlaceNCrVisible()); });

    // Lists that choose their first item when they get the focus with none chosen.
    for (ListaPlana *l : {&m.cmbRedondearA, &m.cmbDtoTipoDoc, &m.cmbMoraTipoDoc})
        v.primeroAlEntrar(*l);

    // Check-box captions are set once every box exists; each cast relies on the name having been
    // registered by v.casilla above.
    const std::pair<QCheckBox *, int32_t> casillas[] = {
        {static_cast<QCheckBox *>(v.control(QStringLiteral("chkMoras"))), 535},
        {static_cast<QCheckBox *>(v.control(QStringLiteral("chkHacerDescuento"))), 518},
        {static_cast<QCheckBox *>(v.control(QStringLiteral("chkPedirCobrador"))), 537},
        {static_cast<QCheckBox *>(v.control(QStringLiteral("chkImprimirComprobante"))), 522},
        {static_cast<QCheckBox *>(v.control(QStringLiteral("chkGuardarPDF"))), 527},
        {static_cast<QCheckBox *>(v.control(QStringLiteral("chkCajonDinero"))), 362},
        {static_cast<QCheckBox *>(v.control(QStringLiteral("chkMostrarFrmCambio"))), 343}};
    for (const auto &[casilla, numero] : casillas)
        casilla->setText(TextoRecurso(numero));
    m_tabs->setTabText(0, TextoRecurso(501));
    m_tabs->setTabText(1, TextoRecurso(502));
    m_btnFinalizar->setCaption(TextoRecurso(508));
    m_btnCancelar->setCaption(TextoRecurso(509));
    m_btnAyuda->setCaption(TextoRecurso(510));
    m_btnEliminar->setCaption(TextoRecurso(11));
}

// Runs every binding's refresh callback; call it after changing the model directly, as the folder
// browser and ConfigurarCuenta do, so the widgets show the change.
void frmPropsRecibos::refrescar()
{
    m_vinculos->refrescar();
}

void frmPropsRecibos::showEvent(QShowEvent *event)
{
    FormaCFG::showEvent(event);
    // Loading runs on the first show only; later shows of the same dialog keep what the user has
    // edited.
    if (!m_cargado) {
        m_cargado = true;
        Cargar();
    }
}

// Loads in this order: fixed lists, SQL lists, titles, article boxes, account names, the form
// itself, then company defaults, the delete button and the tax recipe. A failure in any single
// step is reported and the rest still runs.
void frmPropsRecibos::Cargar()
{
    ui::HourglassCursor reloj;
    ModeloPropsRecibos &m = *m_modelo;
    // "-1" marks a configuration not yet stored: it gets the default string here and, further
    // down, the company's quote and date types.
    const bool nueva = m_datos.ValoresCFG == QLatin1String("-1");
    if (nueva)
        m_datos.ValoresCFG = ValoresCFGDefecto(true);
    try {
        m.CargarComboFijos();
    } catch (const vb::Error &e) {
        dialogo().MsgError(QStringLiteral("Error - CargarComboFijos"), QString(), QString(),
                           common::TextoError(e));
    }
    // With no connection the SQL lists, account names and company defaults are skipped and delete
    // is disabled.
    db::Connection *conexion = m_datos.ConexionRDO.get();
    if (conexion) {
        try {
            m.CargarCombosSQL(*conexion, m_datos.IDEmpresa);
        } catch (const vb::Error &e) {
            dialogo().MsgError(QStringLiteral("Error - CargarCombosSQL"), QString(), QString(),
                               common::TextoError(e));
        }
    }
    // [p] in the resource text is replaced by the document name; m_titulo is also the caption of
    // later messages.
    m_titulo = TextoRecurso(0).replace(QStringLiteral("[p]"), m_datos.DocNombre);
    setTitulo(m_titulo);
    m_lblTitle->setText(TextoRecurso(500).replace(QStringLiteral("[p]"), m_datos.DocNombre));
    // The boxes need their connection, possibly null, and company before CargarFormulario asks
    // them to find articles.
    for (ArticuloPlano *a : {&m.txtArticuloMoras, &m.txtArticuloDtos}) {
        widgetDe(*a)->setConnect(conexion);
        widgetDe(*a)->setEmpresa(m_datos.IDEmpresa);
    }
    // Names are read only for the accounts referenced in the configuration string; without a
    // connection the map stays empty.
    std::map<int32_t, QString> cuentas;
    if (conexion)
        cuentas = NombresCuentas(*conexion, ModeloPropsRecibos::CuentasDe(m_datos.ValoresCFG),
                                 m_datos.IDEmpresa, m_datos.MostrarCodigoCta);
    try {
        // Called once for each article stored in the configuration, with its ID and variety.
        m.CargarFormulario(m_datos.ValoresCFG, m_datos.NDENumeracion, m_datos.NCRNumeracion,
                           cuentas, [this](ArticuloPlano &a, int32_t id, int16_t variedad) {
                               m_vinculos->refrescar(); // the box enabled before it loads
                               // After the box finds the article, leerArticulo copies its text, ID
                               // and variety back, so the model matches what the box shows.
                               widgetDe(a)->FindArticuloByID(id, variedad);
                               leerArticulo(a);
                           });
    } catch (const vb::Error &e) {
        mostrarError(QStringLiteral("CargarFormulario"), e);
    }
    if (conexion) {
        if (nueva) {
            try {
                const vb::Variant empresa{int32_t(m_datos.IDEmpresa)};
                // Reads the company's default quote type and date type; a null column leaves its
                // list as CargarFormulario set it.
                auto rs = conexion->openResultset(
                    QStringLiteral("Select EmpTipoTCComprobantes, EmpFechaCotizacion From "
                                   "cceEmpresas Where EmpID = ?"),
                    db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&empresa, 1});
                if (!rs->eof()) {
                    if (!rs->value(0).isNull())
                        m.cmbTipoCotizacion.elegirCodigo(vb::CLng(rs->value(0)));
                    if (!rs->value(1).isNull())
                        m.cmbTipoFecha.elegirCodigo(vb::CLng(rs->value(1)));
                }
            } catch (const vb::Error &) {
                // The string's defaults stay.
            }
        }
        // Delete is offered only when PuedeEliminarCFG allows it for this document, branch and
        // call type.
        m_btnEliminar->setEnabled(PuedeEliminarCFG(m_datos.DocCodigo, m_datos.IDSucursal,
                                                   kClaseRecibos, m_datos.mbytTipoLLamado,
                                                   *conexion));
        // The recipe read here is handed to AplicarCambios when the user applies.
        m_receta = LeerRecetaImpuesto(*conexion);
    } else {
        m_btnEliminar->setEnabled(false);
    }
    // Cleared on each load, so the caller sees true only if Eliminar succeeds in this session.
    m_datos.mblnEliminado = false;
    // If this changes the tab, currentChanged focuses cmbTipoCotizacion.
    m_tabs->setCurrentIndex(0);
    refrescar();
}

// Copies the box's text, ID and variety into the model; callers do this before every use of an
// article, since the box can change without the model knowing.
void frmPropsRecibos::leerArticulo(ArticuloPlano &a)
{
    itemfinder::vymTArticulo *w = widgetDe(a);
    a.texto = w->Text();
    a.id = w->ID();
    a.variedad = w->Variedad();
}

// The model decides the outcome and gets two callbacks: one reporting whether an article moves
// stock (false with no connection) and one that shows a message. On Avanzar the focus moves to the
// control after the box.
void frmPropsRecibos::ValidarArticulo(ArticuloPlano &a, bool moverFoco)
{
    leerArticulo(a);
    const auto resultado = ModeloPropsRecibos::ValidarArticulo(
        a, moverFoco,
        [this](int32_t id) {
            return m_datos.ConexionRDO && ArticuloMueveStock(*m_datos.ConexionRDO, id);
        },
        [this] { dialogo().MsgInfo(TextoRecurso(531), 48, m_titulo); });
    if (resultado == ChequeoArticulo::Avanzar)
        enfocar(&a == &m_modelo->txtArticuloDtos ? QStringLiteral("chkPedirCobrador")
                                                 : QStringLiteral("cmbRedondearA"));
}

// Opens the article picker. With no ID the typed text, trimmed, is the search; with one, a search
// such as "ID=5|VAR=2" for ID 5 and variety 2. A result above 0 replaces the box's article, found
// by ID alone, and the model is read back from it.
void frmPropsRecibos::SeleccionarArticulo(ArticuloPlano &a)
{
    itemfinder::vymTArticulo *w = widgetDe(a);
    leerArticulo(a);
    const QString busqueda = a.id == 0 ? a.texto.trimmed()
                                       : QStringLiteral("ID=%1|VAR=%2").arg(a.id).arg(a.variedad);
    try {
        clsSelectorArticulo selector;
        selector.setConexion(m_datos.ConexionRDO.get());
        selector.setAppKey(m_datos.mstrAppKey);
        selector.setEmpresa(m_datos.IDEmpresa);
        const int32_t id = selector.Seleccionar(busqueda);
        if (id > 0) {
            w->setText(QString());
            w->FindArticuloByID(id);
            leerArticulo(a);
        }
        // The focus goes back to the box whether or not an article was chosen.
        w->setFocus();
    } catch (const vb::Error &) {
        // A picker that fails leaves the box as it was.
    }
}

// A positive tag means the box already holds a resolved account: Enter then just moves on (paying
// account to chkMoras, arrears account to its article box, otherwise the discount article box),
// and leaving the box does nothing.
void frmPropsRecibos::BuscarCuenta(CajaPlana &c, bool porEnter)
{
    ModeloPropsRecibos &m = *m_modelo;
    if (ValorNumerico(c.tag) > 0) {
        if (porEnter)
            enfocar(&c == &m.txtCtaPagaCobra ? QStringLiteral("chkMoras")
                    : &c == &m.txtMoraCuenta ? QStringLiteral("txtArticuloMoras")
                                             : QStringLiteral("txtArticuloDtos"));
        return;
    }
    // An empty box needs no look-up, and a look-up already under way is not started again.
    if (c.texto.trimmed().isEmpty() || m_buscando)
        return;
    // The picker takes the focus from the box: that is no second look-up.
    m_buscando = true;
    // The arrears and discount accounts are searched with filters 1 and 2; the paying account has
    // no filter.
    const QString filtro = &c == &m.txtMoraCuenta  ? FiltroCuentasRecibo(1)
                           : &c == &m.txtDtoCuenta ? FiltroCuentasRecibo(2)
                                                   : QString();
    int16_t resultado = 0;
    try {
        if (!m_datos.ConexionRDO)
            throw vb::Error(91, QStringLiteral("No hay conexión con la base de datos."));
        // A result of 1 keeps the account; any other result, including 0 left by an error, clears
        // the box's text. -1 with no filter also shows message 359.
        resultado = BuscarCuentaDeCaja(*m_datos.ConexionRDO, m_datos.IDEmpresa,
                                       m_datos.MostrarCodigoCta, filtro, c);
        if (resultado == -1 && filtro.isEmpty()) {
            dialogo().MsgInfo(TextoRecurso(359), 48, m_titulo);
        }
    } catch (const vb::Error &e) {
        dialogo().MsgError(QStringLiteral("Error - MostrarAyudaCtas"), m_titulo, m_titulo,
                           common::TextoError(e));
    }
    // The guard is cleared on every path, error included, before the box is refreshed.
    m_buscando = false;
    if (resultado != 1)
        c.texto.clear();
    refrescar();
    // All text is selected so the user can retype at once.
    if (auto *caja = qobject_cast<QLineEdit *>(control(c.nombre)))
        caja->selectAll();
}

// Opens the account dialog seeded from the paying account box and two numbers from the
// configuration string; a stored control type of -1 is passed as 0. On changes the account, change
// target and control type go back into the string, and the box gets the new name and ID as text
// and tag. The focus returns to the box either way.
void frmPropsRecibos::ConfigurarCuenta()
{
    CajaPlana &c = m_modelo->txtCtaPagaCobra;
    try {
        frmConfigurarCta f;
        f.setConexionRDO(m_datos.ConexionRDO);
        f.mstrAppKey = m_datos.mstrAppKey;
        f.setIDEmpresa(m_datos.IDEmpresa);
        f.setMostrarCodigoCta(m_datos.MostrarCodigoCta);
        const int32_t id = vb::CLng(vb::Variant(ValorNumerico(c.tag)));
        f.setIDCuenta(id);
        f.setNombreCuenta(id != 0 ? c.texto.trimmed() : QString());
        // Reads one configuration field as a number: string value, then ValorNumerico, then a
        // long.
        auto numero = [this](VALORCFGREC_ENUM indice) {
            return vb::CLng(vb::Variant(ValorNumerico(
                vb::CStr(LeerValorCFGRecibo(m_datos.ValoresCFG, campo(indice))))));
        };
        f.setCambiarCuentaA(numero(VALORCFGREC_ENUM::COM_CtaCobraCambiar));
        const int32_t tipoControl = numero(VALORCFGREC_ENUM::COM_CtaCobraTipoControl);
        f.setTipoControl(static_cast<uint8_t>(tipoControl == -1 ? 0 : tipoControl));
        f.setEsUnCredito(false);
        f.setCuenta(QStringLiteral("00"));
        f.exec();
        if (f.HayCambios()) {
            QString &v = m_datos.ValoresCFG;
            v = ValorCFG2SET(v, campo(VALORCFGREC_ENUM::COM_CtaCobra), vb::Variant(f.IDCuenta()));
            c.texto = f.NombreCuenta().trimmed();
            c.tag = QString::number(f.IDCuenta());
            v = ValorCFG2SET(v, campo(VALORCFGREC_ENUM::COM_CtaCobraCambiar),
                             vb::Variant(f.CambiarCuentaA()));
            v = ValorCFG2SET(v, campo(VALORCFGREC_ENUM::COM_CtaCobraTipoControl),
                             vb::Variant(int32_t(f.TipoControl())));
            refrescar();
        }
        enfocar(c.nombre);
    } catch (const vb::Error &e) {
        dialogo().MsgError(QStringLiteral("Error - ConfigurarCuenta"), QString(), m_titulo,
                           common::TextoError(e));
    }
}

// Type 1 is the receipt itself (titled with the document name), 2 the arrears note and any other
// value the discount note, each titled from its document-type list. The pointers pick the matching
// series, number and cap in m_datos plus the model's change flag; on changes all four are written
// through them.
void frmPropsRecibos::ConfigurarNumeracion(uint8_t tipo)
{
    ModeloPropsRecibos &m = *m_modelo;
    QString nombre;
    QString *serie;
    int32_t *numero;
    int32_t *tope;
    bool *cambio;
    QString lista;
    if (tipo == 1) {
        nombre = m_datos.DocNombre;
        serie = &m_datos.DOCSerie;
        numero = &m_datos.DOCNumero;
        tope = &m_datos.DOCNumeroTope;
        cambio = &m.cambioNumeracionRec;
        lista = m.cmbNumeracionRec.nombre;
    } else if (tipo == 2) {
        nombre = m.cmbMoraTipoDoc.Text().trimmed();
        serie = &m_datos.NDESerie;
        numero = &m_datos.NDENumero;
        tope = &m_datos.NDENumeroTope;
        cambio = &m.cambioNumeracionNDe;
        lista = m.cmbNumeracionNDe.nombre;
    } else {
        nombre = m.cmbDtoTipoDoc.Text().trimmed();
        serie = &m_datos.NCRSerie;
        numero = &m_datos.NCRNumero;
        tope = &m_datos.NCRNumeroTope;
        cambio = &m.cambioNumeracionNCr;
        lista = m.cmbNumeracionNCr.nombre;
    }
    frmCFGNumeracion f;
    f.setConexionRDO(m_datos.ConexionRDO);
    f.setNombreDocumento(nombre);
    f.setSerie(*serie);
    f.setNumero(*numero);
    f.setTope(*tope);
    f.exec();
    if (f.HayCambios()) {
        *serie = f.Serie();
        *numero = f.Numero();
        *tope = f.Tope();
        *cambio = true;
    }
    // The focus goes back to the numbering list that was edited.
    enfocar(lista);
}

// An unknown name does nothing. The page holding the control is shown with the tab signal blocked,
// so the tab's default focus does not override this target.
void frmPropsRecibos::enfocar(const QString &nombre)
{
    if (QWidget *w = control(nombre)) {
        for (int tab = 0; tab < m_tabs->count(); ++tab)
            if (m_tabs->widget(tab)->isAncestorOf(w) && m_tabs->currentIndex() != tab) {
                QSignalBlocker bloqueo(m_tabs);
                m_tabs->setCurrentIndex(tab);
            }
        w->setFocus();
    }
}

// Articles are read first so the model checks what the boxes hold. The model gets the three
// series, a folder-existence test and a question callback, and the form is refreshed because the
// check may change the model. On failure the control named by the result is focused and, when the
// result asks for it, message 350 is shown.
bool frmPropsRecibos::ValidarDatos()
{
    ModeloPropsRecibos &m = *m_modelo;
    leerArticulo(m.txtArticuloMoras);
    leerArticulo(m.txtArticuloDtos);
    const auto fallo = m.ValidarObligatorios(
        {m_datos.DOCSerie, m_datos.NDESerie, m_datos.NCRSerie},
        [](const QString &carpeta) { return QDir(carpeta).exists(); },
        [this] { return dialogo().MsgInfo(TextoRecurso(357), 292, m_titulo) != kNo; });
    refrescar();
    if (!fallo)
        return true;
    enfocar(fallo->control);
    if (fallo->mensaje)
        dialogo().MsgInfo(TextoRecurso(350), 48, m_titulo);
    return false;
}

bool frmPropsRecibos::GrabarConfiguracion()
{
    // With no connection or no branch above 0 this returns false without a message, and Aplicar
    // keeps the dialog open.
    if (!m_datos.ConexionRDO || m_datos.IDSucursal <= 0)
        return false;
    try {
        ui::HourglassCursor reloj;
        // ArmarGuardado works on a copy, so a failed save leaves m_datos as it was; the save is
        // stamped with the server's date.
        DatosPropsRecibos datos = m_datos;
        const GuardadoRecibo g = m_modelo->ArmarGuardado(datos);
        GrabarConfiguracionRecibo(*m_datos.ConexionRDO, g,
                                  FechaServidorCFG(*m_datos.ConexionRDO));
        LiberarUtilidadesCFG();
        // The note modes saved go back to the caller only once the rows are written.
        m_datos.NDENumeracion = datos.NDENumeracion;
        m_datos.NCRNumeracion = datos.NCRNumeracion;
        return true;
    } catch (const vb::Error &e) {
        dialogo().MsgError(QStringLiteral("GrabarConfiguracion"), QString(), m_titulo,
                           common::TextoError(e));
        return false;
    }
}

// Order: validate, rebuild the configuration string, save, flag the change, close. When the save
// fails, ValoresCFG already holds the rebuilt string and the dialog stays open.
void frmPropsRecibos::Aplicar()
{
    if (!ValidarDatos())
        return;
    try {
        m_datos.ValoresCFG = m_modelo->AplicarCambios(m_datos.ValoresCFG, m_receta);
    } catch (const vb::Error &e) {
        // Nothing is saved and the dialog stays open for the user to correct.
        dialogo().MsgError(QStringLiteral("Error - AplicarCambios"), m_titulo, m_titulo,
                           common::TextoError(e));
        return;
    }
    if (!GrabarConfiguracion())
        return;
    m_datos.HayCambios = true;
    accept();
}

void frmPropsRecibos::Eliminar()
{
    if (!m_datos.ConexionRDO)
        return;
    // The result is kept in m_datos for the caller; the dialog closes only when the deletion
    // happened.
    m_datos.mblnEliminado = EliminarCFGSucursal(m_datos.DocCodigo, m_datos.DocNombre,
                                                m_datos.IDSucursal, *m_datos.ConexionRDO,
                                                m_titulo, 0);
    if (m_datos.mblnEliminado)
        accept();
}

// Checks run in this order and the first match wins: account boxes, copies boxes, the check-box
// table, the discount check box, the last control of page one, the numbering lists, the
// fixed-destination table and the remaining Tab cases.
void frmPropsRecibos::alPulsarEnter(QWidget *w)
{
    ModeloPropsRecibos &m = *m_modelo;
    const QString nombre = w->objectName();
    auto *lista = qobject_cast<ui::vymComboFlat *>(w);
    for (CajaPlana *c : {&m.txtCtaPagaCobra, &m.txtMoraCuenta, &m.txtDtoCuenta})
        if (nombre == c->nombre) {
            BuscarCuenta(*c, true);
            return;
        }
    for (CajaPlana *c : {&m.txtViasRec, &m.txtViasNDe, &m.txtViasNCr})
        if (nombre == c->nombre) {
            // A copies box moves on only when its text is numeric; otherwise the focus stays.
            if (ModeloPropsRecibos::ViasNumericas(*c))
                EnviarTab();
            return;
        }
    if (const auto casilla = enterCasilla().find(nombre); casilla != enterCasilla().end()) {
        // The cast relies on every name in enterCasilla being a check box.
        const bool marcada = static_cast<QCheckBox *>(w)->isChecked();
        enfocar(marcada ? casilla->second.first : casilla->second.second);
        return;
    }
    if (nombre == QLatin1String("chkHacerDescuento")) {
        // Goes to the discount document-type list when it is enabled, otherwise skips to
        // chkPedirCobrador.
        enfocar(m.cmbDtoTipoDoc.habilitado ? m.cmbDtoTipoDoc.nombre
                                           : QStringLiteral("chkPedirCobrador"));
        return;
    }
    if (nombre == QLatin1String("chkMostrarFrmCambio")) {
        // Leaving the first page this way lets the tab handler focus chkImprimirComprobante.
        m_tabs->setCurrentIndex(1);
        return;
    }
    // Enter on a numbering list opens its editor for an automatic numbering without a series,
    // else moves on; a disabled note list passes the key on to the next one.
    const std::tuple<ListaPlana *, const QString *, uint8_t> numeraciones[] = {
        {&m.cmbNumeracionRec, &m_datos.DOCSerie, 1},
        {&m.cmbNumeracionNDe, &m_datos.NDESerie, 2},
        {&m.cmbNumeracionNCr, &m_datos.NCRSerie, 3}};
    // E.g. Enter on cmbNumeracionRec with code 3 and no receipt series opens editor 1; with
    // another code it focuses cmbNumeracionNDe if that list is enabled, and otherwise goes on to
    // apply the same checks to the notes' lists. At the last list a missing choice ends with no
    // move, code 3 with no series opens editor 3, and anything else sends Tab.
    for (size_t i = 0; i < 3; ++i) {
        if (nombre != std::get<0>(numeraciones[i])->nombre)
            continue;
        for (size_t j = i; j < 3; ++j) {
            const auto &[l, serie, tipo] = numeraciones[j];
            if (j == 2 && !l->haySeleccion())
                return;
            if (l->codigo() == 3 && serie->isEmpty()) {
                ConfigurarNumeracion(tipo);
                return;
            }
            if (j == 2) {
                EnviarTab();
                return;
            }
            ListaPlana *siguiente = std::get<0>(numeraciones[j + 1]);
            if (siguiente->habilitado) {
                enfocar(siguiente->nombre);
                return;
            }
        }
        return;
    }
    if (const auto destino = enterHacia().find(nombre); destino != enterHacia().end()) {
        // cmbRedondearA moves on even with nothing chosen, other lists only once an item is
        // chosen, and non-list controls always.
        const bool siempre = nombre == QLatin1String("cmbRedondearA");
        if (!lista || siempre || lista->ListIndex() >= 0)
            enfocar(destino->second);
        return;
    }
    if (nombre == QLatin1String("chkPedirCobrador")
        || nombre == QLatin1String("cmbPDFReporteRec")
        || nombre == QLatin1String("cmbPDFReporteNDe")) {
        EnviarTab();
        return;
    }
    // The notes' print lists move on only once an item is chosen; any name that matches no case
    // leaves Enter with no effect here.
    if ((nombre == QLatin1String("cmbIMPReporteNDe") || nombre == QLatin1String("cmbIMPReporteNCr"))
        && lista->ListIndex() >= 0)
        EnviarTab();
}

bool frmPropsRecibos::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving an account box looks the account up without moving the focus; every event is then
    // passed on to FormaCFG.
    if (salidaDelControl(event)) {
        ModeloPropsRecibos &m = *m_modelo;
        const QString nombre = watched->objectName();
        for (CajaPlana *c : {&m.txtCtaPagaCobra, &m.txtMoraCuenta, &m.txtDtoCuenta})
            if (nombre == c->nombre)
                BuscarCuenta(*c, false);
    }
    return FormaCFG::eventFilter(watched, event);
}

namespace {

using FormaPropsRecibos = FormaModal<FormularioPropsRecibos, frmPropsRecibos, DatosPropsRecibos>;

// Runs during static initialization of this file, so the editor is registered before any code asks
// for it.
[[maybe_unused]] const bool registrado = [] {
    registrarEditorRecibos();
    return true;
}();

} // namespace

void registrarEditorRecibos()
{
    // The factory makes a new dialog wrapper on each call.
    registrarPropsRecibos([] { return std::make_unique<FormaPropsRecibos>(); });
}

} // namespace doctypecfg
