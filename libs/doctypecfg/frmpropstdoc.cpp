/*
 * The properties dialog of one document type in one branch: a five-tab form built over
 * ModeloPropsTDoc, whose plain boxes, lists and check boxes are tied to widgets through
 * VinculosPlanos, so the model holds the state and refrescar pushes it to the screen and runs the
 * callbacks that construir registers. On the first show Cargar fills the model from the caller's
 * DatosPropsTDoc, the database lists and the configuration string. Enter and leaving a control run
 * per-control rules: account look-ups, via counts, the row limit and fixed focus jumps. Aplicar
 * checks the data, folds the model back into the configuration string, saves it (with the serial
 * numbering once confirmed), may copy the contact settings to every type, and leaves the results
 * in the caller's variables.
 */
#include "frmpropstdoc.h"

#include "cuentacfg.h"
#include "eliminarcfg.h"
#include "frmcfgnumeracion.h"
#include "frmconfigurarcta.h"
#include "guardadopropstdoc.h"
#include "recursos.h"
#include "utilidadescfg.h"
#include "valorescfg.h"
#include "vinculosplanos.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "grid/flexgrid.h"
#include "ui/hourglass.h"
#include "ui/twips.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"
#include "ui/vymhiperlink.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace doctypecfg {

namespace {

// The answer of the confirmation in ValidarDatos that counts as a refusal; any other answer lets
// that check pass.
constexpr int kNo = 7;

// Lists that choose their first item when they get the focus with none chosen.
const QSet<QString> &primeroAlEntrar()
{
    // Built once, on the first call, and read by lista while the controls are made, so a list
    // named here gets its first-item-on-entry rule at construction only.
    static const QSet<QString> nombres{QStringLiteral("cmbAccYSust"),
                                       QStringLiteral("cmbBuscarClientesPor"),
                                       QStringLiteral("cmbDescuento"),
                                       QStringLiteral("cmbDocCobrarCtas"),
                                       QStringLiteral("cmbEdoMercaderia"),
                                       QStringLiteral("cmbMoneda"),
                                       QStringLiteral("cmbMostrarInfoRenglones"),
                                       QStringLiteral("cmbMueveStockCon"),
                                       QStringLiteral("cmbNStock"),
                                       QStringLiteral("cmbPDFMail"),
                                       QStringLiteral("cmbPDFReporte"),
                                       QStringLiteral("cmbPrecioUnitario"),
                                       QStringLiteral("cmbRedondearA"),
                                       QStringLiteral("cmbReporte"),
                                       QStringLiteral("cmbSubtotal"),
                                       QStringLiteral("cmbTipoCotizacion"),
                                       QStringLiteral("cmbTipoFecha"),
                                       QStringLiteral("cmbUltCompIngresados"),
                                       QStringLiteral("cmbNumeracionComp")};
    return nombres;
}

// Lists whose Enter moves on whatever is chosen.
const QSet<QString> &enterSiempre()
{
    // Read only at the end of alPulsarEnter: a list that is not here keeps the focus on Enter
    // while nothing is chosen, and a list that is here moves on even with no choice.
    static const QSet<QString> nombres{
        QStringLiteral("cmbContacto"),     QStringLiteral("cmbDocCobrarCtas"),
        QStringLiteral("cmbLstArticulos"), QStringLiteral("cmbNStock"),
        QStringLiteral("cmbNStock2"),      QStringLiteral("cmbOtrosFecha"),
        QStringLiteral("cmbOtrosMoneda"),  QStringLiteral("cmbOtrosTC"),
        QStringLiteral("cmbOtrosTComp"),   QStringLiteral("cmbPDFReporte"),
        QStringLiteral("cmbRedondearA"),   QStringLiteral("cmbVendedor")};
    return nombres;
}

// Enter on these goes to a fixed control when the list has a choice.
const std::map<QString, QString> &enterHacia()
{
    // Checked after the special cases in alPulsarEnter. For a list the jump needs a choice; a
    // check box is no list, so its jump always happens. The four article lists form a chain:
    // price, discount, subtotal, accessories, then stock.
    static const std::map<QString, QString> destinos{
        {QStringLiteral("cmbPrecioUnitario"), QStringLiteral("cmbDescuento")},
        {QStringLiteral("cmbDescuento"), QStringLiteral("cmbSubtotal")},
        {QStringLiteral("cmbSubtotal"), QStringLiteral("cmbAccYSust")},
        {QStringLiteral("cmbAccYSust"), QStringLiteral("cmbNStock")},
        {QStringLiteral("cmbReporte"), QStringLiteral("txtViasReporte")},
        {QStringLiteral("chkAutorizarModificaciones"), QStringLiteral("cmbNStock")},
        {QStringLiteral("chkImprimirConforme"), QStringLiteral("cmbConformeReporte")},
        {QStringLiteral("chkMostrarComentario"), QStringLiteral("cmbPrecioUnitario")},
        {QStringLiteral("chkStockTraslados"), QStringLiteral("cmbEdoMercaderia")},
        {QStringLiteral("chkUnidadesLote"), QStringLiteral("cmbLstArticulos")},
        {QStringLiteral("chkValorPorDefecto1"), QStringLiteral("chkMostrarComentario")}};
    return destinos;
}

// The first control of each tab.
const QStringList kPrimeros{QStringLiteral("txtCtaPpal"), QStringLiteral("chkImprimirComprobante"),
                            QStringLiteral("cmbContacto"), QStringLiteral("chkMostrarCantidad"),
                            QStringLiteral("cmbOtrosFecha")};

} // namespace

// The model is made from the four context values before construir runs, because every control
// construir makes is bound to one of its fields. The bindings' second callback marks the form
// changed as the user types; all widgets are parented to contenido() or added as buttons, so the
// dialog owns them.
frmPropsTDoc::frmPropsTDoc(DatosPropsTDoc &datos, QWidget *parent)
    : FormaCFG(parent), m_datos(datos),
      m_modelo(std::make_unique<ModeloPropsTDoc>(ContextoPropsTDoc{
          datos.mintClasificacion, datos.mblnEmitido, datos.mbytMuevePesos, datos.mbytGrupoStock})),
      // Typing marks the form changed; choices and clicks mark it through the model's rules.
      m_vinculos(new VinculosPlanos(
          this, [this](QWidget *w) { capturarEnter(w); }, [this] { m_modelo->modificado = true; })),
      m_lblTitle(new QLabel(contenido())), m_tabs(new QTabWidget(contenido())),
      m_btnFinalizar(agregarBoton(QStringLiteral("btnFinalizar"))),
      m_btnCancelar(agregarBoton(QStringLiteral("btnCancelar"))),
      m_btnAyuda(agregarBoton(QStringLiteral("btnAyuda"))),
      m_btnEliminar(agregarBoton(QStringLiteral("btnEliminar")))
{
    setObjectName(QStringLiteral("frmPropsTDoc"));
    m_tabs->setObjectName(QStringLiteral("tabConfig"));
    auto *layout = new QVBoxLayout(contenido());
    layout->setContentsMargins(8, 8, 8, 4);
    QFont negrita = m_lblTitle->font();
    negrita.setBold(true);
    m_lblTitle->setFont(negrita);
    layout->addWidget(m_lblTitle);
    layout->addWidget(m_tabs, 1);
    // Account rules exist only with a connection; BuscarCuenta, ConfigurarCuenta and ValidarDatos
    // check m_cuentas for null before they use it.
    if (m_datos.mrdoCBase)
        m_cuentas = std::make_unique<CuentasTDoc>(*m_datos.mrdoCBase, m_datos.mintIDEmpresa,
                                                  m_datos.mintClasificacion, m_datos.mblnEmitido);
    construir();
    resize(640, 520);
    // A tab change focuses that tab's first control by its index in kPrimeros; an index outside
    // the list, or a name with no control, moves nothing.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab >= 0 && tab < kPrimeros.size())
            if (QWidget *w = control(kPrimeros.at(tab)))
                w->setFocus();
    });
    connect(m_btnFinalizar, &ui::vymButtonFlat::Click, this, &frmPropsTDoc::Aplicar);
    connect(m_btnCancelar, &ui::vymButtonFlat::Click, this, &QDialog::reject);
    connect(m_btnEliminar, &ui::vymButtonFlat::Click, this, &frmPropsTDoc::Eliminar);
    // Help is per tab: each of the five tab indexes has its own topic, and any other index shows
    // nothing.
    connect(m_btnAyuda, &ui::vymButtonFlat::Click, this, [this] {
        const int tab = m_tabs->currentIndex();
        const int temas[] = {1420, 1421, 1422, 1423, 1425};
        if (tab >= 0 && tab < 5)
            MostrarAyudaCFG(m_datos.mstrAppKey, temas[tab]);
    });
}

// Frees the shared configuration utilities; a successful save has already called this once, so it
// may run twice in one dialog's life.
frmPropsTDoc::~frmPropsTDoc()
{
    LiberarUtilidadesCFG();
}

// Controls are found by object name through the bindings. Many callers cast and use the result at
// once, so a name they pass must be one that construir registered.
QWidget *frmPropsTDoc::control(const QString &nombre) const
{
    return m_vinculos->control(nombre);
}

// Each call adds one tab with an empty caption; construir fills the captions at the end. Column 1
// stretches so the controls take the width, and the stretch on row 99 pushes the rows that are
// used to the top of the page.
QWidget *frmPropsTDoc::pagina(const QString &nombre)
{
    auto *p = new QWidget;
    p->setObjectName(nombre);
    p->setAutoFillBackground(true);
    auto *grilla = new QGridLayout(p);
    grilla->setColumnStretch(1, 1);
    grilla->setRowStretch(99, 1);
    m_tabs->addTab(p, QString());
    return p;
}

// With a label, the label goes to column 0 and the control to column 1; without one the control
// spans both columns, which is how check boxes and messages are laid out.
void frmPropsTDoc::agregar(QGridLayout *grilla, int fila, QLabel *etiqueta, QWidget *control)
{
    if (etiqueta) {
        grilla->addWidget(etiqueta, fila, 0);
        grilla->addWidget(control, fila, 1);
    } else {
        grilla->addWidget(control, fila, 0, 1, 2);
    }
}

// Every list of the form is made here so that the ones named in primeroAlEntrar also get that
// behaviour; a list made straight through m_vinculos would miss it.
ui::vymComboFlat *frmPropsTDoc::lista(ListaPlana &l, QLabel *etiqueta)
{
    ui::vymComboFlat *w = m_vinculos->lista(l, etiqueta);
    if (primeroAlEntrar().contains(l.nombre))
        m_vinculos->primeroAlEntrar(l);
    return w;
}

// The only way model changes reach the screen: every handler that edits m_modelo calls this
// afterwards, and it also runs each alRefrescar callback in turn.
void frmPropsTDoc::refrescar()
{
    m_vinculos->refrescar();
}

// Builds the five pages in the order kPrimeros and the help topics expect. Tab 0 holds the
// accounts and stock, tab 1 printing, PDF and numbering, tab 2 contacts, tab 3 articles and tab 4
// the other settings with the classification grid.
void frmPropsTDoc::construir()
{
    ModeloPropsTDoc &m = *m_modelo;
    auto texto = [](int32_t numero) { return new QLabel(TextoRecurso(numero)); };
    auto fijo = [](const char *caption) { return new QLabel(QString::fromUtf8(caption)); };
    // Records which account each box holds in m_cajasCuenta; alPulsarEnter and eventFilter read
    // this map to send Enter and leaving to BuscarCuenta with the right type, and the filter
    // installed here is what lets leaving be seen.
    auto cuenta = [this](CajaPlana &c, QLabel *etiqueta, TipoCuentaTDoc tipo) {
        QLineEdit *w = m_vinculos->cuenta(c, etiqueta);
        m_cajasCuenta[w] = tipo;
        w->installEventFilter(this);
        seleccionarAlEntrar(w);
        return w;
    };
    // primeraCuota picks which account ConfigurarCuenta edits: false the pay/collect account, true
    // the first instalment.
    auto enlace = [this](bool primeraCuota) {
        auto *l = new ui::vymHiperLink;
        l->setText(TextoRecurso(80));
        connect(l, &ui::vymHiperLink::Click, this,
                [this, primeraCuota] { ConfigurarCuenta(primeraCuota); });
        return l;
    };
    // The first widget stretches and the second keeps its own size, so links and buttons stay at
    // the right edge of the row.
    auto fila = [](QWidget *a, QWidget *b) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(a, 1);
        h->addWidget(b);
        return w;
    };

    // Generales
    auto *g = static_cast<QGridLayout *>(pagina(QStringLiteral("tcpComprobante1"))->layout());
    int r = 0;
    agregar(g, r++, texto(20), cuenta(m.txtCtaPpal, nullptr, TipoCuentaTDoc::Principal));
    auto *lblRedondeo = texto(21);
    auto *lblRedondearA = texto(64);
    agregar(g, r++, lblRedondeo, cuenta(m.txtCtaRedondeo, nullptr, TipoCuentaTDoc::Redondeo));
    agregar(g, r++, lblRedondearA, lista(m.cmbRedondearA, lblRedondearA));
    QLineEdit *pagaCobra = cuenta(m.txtCtaPagaCobra, nullptr, TipoCuentaTDoc::PagaCobra);
    agregar(g, r++, texto(22), fila(pagaCobra, enlace(false)));
    agregar(g, r++, nullptr, m_vinculos->casilla(m.chkDctoMercaderia));
    auto *lblDescuento = texto(25);
    agregar(g, r++, lblDescuento,
            cuenta(m.txtCtaDescuento, lblDescuento, TipoCuentaTDoc::Descuento));
    agregar(g, r++, texto(26), lista(m.cmbMoneda));
    agregar(g, r++, texto(27), fila(lista(m.cmbTipoCotizacion), lista(m.cmbTipoFecha)));
    auto *lblDocCobrar = texto(28);
    agregar(g, r++, lblDocCobrar, lista(m.cmbDocCobrarCtas, lblDocCobrar));
    auto *lblCuota = texto(83);
    auto *enlaceCuota = enlace(true);
    QLineEdit *cuota = cuenta(m.txtCtaPagaCobraCta1, lblCuota, TipoCuentaTDoc::PrimeraCuota);
    agregar(g, r++, lblCuota, fila(cuota, enlaceCuota));
    // The first-instalment link follows the visibility of its box in the model, checked again on
    // every refresh.
    m_vinculos->alRefrescar(
        [enlaceCuota, &m] { enlaceCuota->setVisible(m.txtCtaPagaCobraCta1.visible); });
    agregar(g, r++, nullptr, m_vinculos->casilla(m.chkStockTraslados));
    agregar(g, r++, nullptr, m_vinculos->casilla(m.chkMueveStock));
    auto *lblMueve = texto(31);
    agregar(g, r++, lblMueve, lista(m.cmbMueveStockCon, lblMueve));
    agregar(g, r++, texto(32), lista(m.cmbEdoMercaderia));
    agregar(g, r++, nullptr, m_vinculos->casilla(m.chkCambiarEdoMercaderia));
    // The vendor caption has one text for stock group 4 and another for every other group.
    auto *lblVendedor = texto(m_datos.mbytGrupoStock == 4 ? 68 : 67);
    agregar(g, r++, lblVendedor, lista(m.cmbVendedor, lblVendedor));
    // The vendor list is shown only for emitted types; setting it before the first refresh means
    // the widget shows the right state as soon as Cargar ends.
    m.cmbVendedor.visible = m_datos.mblnEmitido;
    agregar(g, r++, nullptr, m_vinculos->casilla(m.chkPedirAutoriza));
    // The cast relies on casilla having made this control as a QCheckBox; the captions set here
    // are fixed and do not come from the language texts.
    static_cast<QCheckBox *>(control(QStringLiteral("chkPedirAutoriza")))
        ->setText(QStringLiteral("Pedir Usuario Autoriza"));

    // Emisión
    auto *e = static_cast<QGridLayout *>(pagina(QStringLiteral("tcpComprobante2"))->layout());
    r = 0;
    agregar(e, r++, nullptr, m_vinculos->casilla(m.chkImprimirComprobante));
    auto *lblVias = texto(36);
    auto *reporte = new QWidget;
    auto *hr = new QHBoxLayout(reporte);
    hr->setContentsMargins(0, 0, 0, 0);
    hr->addWidget(lista(m.cmbReporte), 1);
    hr->addWidget(lblVias);
    hr->addWidget(m_vinculos->caja(m.txtViasReporte, lblVias));
    agregar(e, r++, texto(35), reporte);
    // The vias box selects its whole text when entered, so typing replaces the old number.
    seleccionarAlEntrar(static_cast<QLineEdit *>(control(QStringLiteral("txtViasReporte"))));
    agregar(e, r++, nullptr, m_vinculos->casilla(m.chkGuardarPDF));
    agregar(e, r++, texto(35), lista(m.cmbPDFReporte));
    auto *explorar = new QPushButton(QStringLiteral("..."));
    explorar->setObjectName(QStringLiteral("btnPDFExplorar"));
    // The picker opens at the current folder, trimmed. A chosen folder is stored with native
    // separators and one separator at the end, so "/tmp/pdf" becomes "/tmp/pdf/" on Unix;
    // cancelling gives an empty string and changes nothing.
    connect(explorar, &QPushButton::clicked, this, [this] {
        const QString carpeta = QFileDialog::getExistingDirectory(
            this, TextoRecurso(328), m_modelo->txtPDFGuardarEn.texto.trimmed());
        if (!carpeta.isEmpty()) {
            m_modelo->txtPDFGuardarEn.texto = QDir::toNativeSeparators(carpeta) + QDir::separator();
            m_modelo->modificado = true;
            refrescar();
        }
    });
    // The browse button follows the folder box's enabled flag, so both turn on and off together.
    m_vinculos->alRefrescar([explorar, &m] { explorar->setEnabled(m.txtPDFGuardarEn.habilitado); });
    agregar(e, r++, texto(323), fila(m_vinculos->caja(m.txtPDFGuardarEn), explorar));
    seleccionarAlEntrar(static_cast<QLineEdit *>(control(QStringLiteral("txtPDFGuardarEn"))));
    agregar(e, r++, texto(324), lista(m.cmbPDFMail));
    // The numbering link is kept in a member so the refresh callback below can show or hide it by
    // the model's lblLinkCambiarVisible flag.
    m_lblLinkCambiar = new ui::vymHiperLink;
    m_lblLinkCambiar->setObjectName(QStringLiteral("lblLinkCambiar"));
    m_lblLinkCambiar->setText(TextoRecurso(41));
    connect(m_lblLinkCambiar, &ui::vymHiperLink::Click, this, &frmPropsTDoc::ConfigurarNumeracion);
    m_vinculos->alRefrescar(
        [this] { m_lblLinkCambiar->setVisible(m_modelo->lblLinkCambiarVisible); });
    agregar(e, r++, texto(37), fila(lista(m.cmbNumeracionComp), m_lblLinkCambiar));
    agregar(e, r++, nullptr, m_vinculos->casilla(m.chkImprimirConforme));
    // The conformity caption has one text for classification 6 and another for every other
    // classification.
    static_cast<QCheckBox *>(control(QStringLiteral("chkImprimirConforme")))
        ->setText(TextoRecurso(m_datos.mintClasificacion == 6 ? 366 : 69));
    auto *lblConforme = texto(70);
    agregar(e, r++, lblConforme, lista(m.cmbConformeReporte, lblConforme));
    auto *lblVauchers = texto(36);
    agregar(e, r++, lblVauchers, m_vinculos->caja(m.txtViasVauchers, lblVauchers));
    seleccionarAlEntrar(static_cast<QLineEdit *>(control(QStringLiteral("txtViasVauchers"))));
    agregar(e, r++, nullptr, m_vinculos->casilla(m.chkImpReporteAuxiliar));
    agregar(e, r++, texto(70), lista(m.cmbReporteAuxiliar));
    auto *lblRenglones = fijo("Cantidad máxima de renglones:");
    agregar(e, r++, lblRenglones, m_vinculos->caja(m.txtQRenglones, lblRenglones));
    // Filtered so that leaving these boxes normalises their numbers in eventFilter, the same as
    // Enter does.
    for (const char *nombre : {"txtQRenglones", "txtViasReporte", "txtViasVauchers"})
        control(QString::fromLatin1(nombre))->installEventFilter(this);
    agregar(e, r++, nullptr, m_vinculos->casilla(m.chkCajonDinero));
    agregar(e, r++, nullptr, m_vinculos->casilla(m.chkEjecutarCodigo));

    // Contactos
    auto *c = static_cast<QGridLayout *>(pagina(QStringLiteral("tcpContactos"))->layout());
    r = 0;
    auto *msjContactos = texto(42);
    msjContactos->setWordWrap(true);
    agregar(c, r++, nullptr, msjContactos);
    agregar(c, r++, texto(43), lista(m.cmbContacto));
    auto *lblBuscar = texto(44);
    ui::vymComboFlat *buscar = lista(m.cmbBuscarClientesPor, lblBuscar);
    agregar(c, r++, lblBuscar, buscar);
    // Leaving the search list runs its rule again.
    connect(buscar, &ui::vymComboFlat::LostFocus, this, [this] {
        m_modelo->cmbBuscarClientesPor.setListIndex(m_modelo->cmbBuscarClientesPor.ListIndex());
        refrescar();
    });
    // The contact check boxes are laid out in this fixed order, one per row.
    for (CasillaPlana *k : {&m.chkModificarNombre, &m.chkMostrarDireccion, &m.chkModificarDireccion,
                            &m.chkMostrarRUC, &m.chkModificarRUC})
        agregar(c, r++, nullptr, m_vinculos->casilla(*k));
    auto *lblInfo = texto(50);
    agregar(c, r++, lblInfo, lista(m.cmbMostrarInfoRenglones, lblInfo));
    auto *lblUlt = texto(51);
    agregar(c, r++, lblUlt, lista(m.cmbUltCompIngresados, lblUlt));
    agregar(c, r++, nullptr, m_vinculos->casilla(m.chkValidarEnContacto));
    agregar(c, r++, nullptr, m_vinculos->casilla(m.chkValidarAlGrabar));
    agregar(c, r++, nullptr, m_vinculos->casilla(m.chkAplicarEnTodos));
    static_cast<QCheckBox *>(control(QStringLiteral("chkValidarEnContacto")))
        ->setText(QStringLiteral("Validar si el contacto es moroso"));
    static_cast<QCheckBox *>(control(QStringLiteral("chkValidarAlGrabar")))
        ->setText(QStringLiteral("Realizar validaciones especiales"));

    // Artículos
    auto *a = static_cast<QGridLayout *>(pagina(QStringLiteral("tcpArticulos"))->layout());
    r = 0;
    auto *msjArticulos = texto(52);
    msjArticulos->setWordWrap(true);
    agregar(a, r++, nullptr, msjArticulos);
    for (CasillaPlana *k : {&m.chkMostrarCantidad, &m.chkSaltearCampoQ, &m.chkValorPorDefecto1,
                            &m.chkMostrarComentario})
        agregar(a, r++, nullptr, m_vinculos->casilla(*k));
    // The numbers go up by one per list, so the four lists get four consecutive captions in the
    // order of the loop.
    int numero = 57;
    for (ListaPlana *l : {&m.cmbPrecioUnitario, &m.cmbDescuento, &m.cmbSubtotal, &m.cmbAccYSust}) {
        auto *etiqueta = texto(numero++);
        agregar(a, r++, etiqueta, lista(*l, etiqueta));
    }
    agregar(a, r++, nullptr, m_vinculos->casilla(m.chkAutorizarModificaciones));
    agregar(a, r++, texto(333), fila(lista(m.cmbNStock), lista(m.cmbNStock2)));
    agregar(a, r++, nullptr, m_vinculos->casilla(m.chkUnidadesLote));
    agregar(a, r++, texto(335), lista(m.cmbLstArticulos));
    agregar(a, r++, nullptr, m_vinculos->casilla(m.chkMostrarImagen));

    // Otros
    auto *o = static_cast<QGridLayout *>(pagina(QStringLiteral("tcpGlobal"))->layout());
    r = 0;
    agregar(o, r++, nullptr, fijo("Configuración del comportamiento de los controles de datos:"));
    agregar(o, r++, fijo("Fecha:"), lista(m.cmbOtrosFecha));
    agregar(o, r++, fijo("Moneda:"), lista(m.cmbOtrosMoneda));
    agregar(o, r++, fijo("Tipo de Cambio:"), lista(m.cmbOtrosTC));
    agregar(o, r++, fijo("Tipo Comp.:"), lista(m.cmbOtrosTComp));
    for (CasillaPlana *k :
         {&m.chkPedirComentarioComp, &m.chkMostrarFrmCambio, &m.chkAutorizarModArticulos})
        agregar(o, r++, nullptr, m_vinculos->casilla(*k));
    static_cast<QCheckBox *>(control(QStringLiteral("chkAutorizarModArticulos")))
        ->setText(QStringLiteral(
            "Autorizar modificaciones de artículos luego de agregados al comprobante"));
    // The swatch only shows the colour held in colorMuestra; its palette is set on every refresh
    // below.
    auto *muestra = new QLabel;
    muestra->setObjectName(QStringLiteral("lblMuestra"));
    muestra->setFixedSize(40, 20);
    muestra->setAutoFillBackground(true);
    auto *personalizado = new QPushButton(QStringLiteral("..."));
    personalizado->setObjectName(QStringLiteral("PushButton1"));
    // The colour is kept as one number, red + 256 × green + 65536 × blue, and unpacked with masks
    // and shifts: red 10, green 20, blue 30 give 10 + 5120 + 1966080 = 1971210, and 1971210 & 0xFF
    // = 10, (1971210 >> 8) & 0xFF = 20, 1971210 >> 16 = 30.
    connect(personalizado, &QPushButton::clicked, this, [this] {
        const QColor elegido = QColorDialog::getColor(QColor(m_modelo->colorMuestra & 0xFF,
                                                             (m_modelo->colorMuestra >> 8) & 0xFF,
                                                             (m_modelo->colorMuestra >> 16) & 0xFF),
                                                      this);
        // A cancelled dialog gives an invalid colour, and the model is left as it was.
        if (elegido.isValid()) {
            m_modelo->ElegirColorPersonalizado(elegido.red() + 256 * elegido.green()
                                               + 65536 * elegido.blue());
            refrescar();
        }
    });
    m_vinculos->alRefrescar([muestra, &m] {
        QPalette p = muestra->palette();
        p.setColor(QPalette::Window, QColor(m.colorMuestra & 0xFF, (m.colorMuestra >> 8) & 0xFF,
                                            (m.colorMuestra >> 16) & 0xFF));
        muestra->setPalette(p);
    });
    auto *colores = new QWidget;
    auto *hc = new QHBoxLayout(colores);
    hc->setContentsMargins(0, 0, 0, 0);
    hc->addWidget(lista(m.cmbColores), 1);
    hc->addWidget(muestra);
    hc->addWidget(personalizado);
    agregar(o, r++, texto(91), colores);
    auto *msjComentarios = texto(62);
    msjComentarios->setWordWrap(true);
    agregar(o, r++, nullptr, msjComentarios);
    // Row 0 is the fixed header, with its columns taken from the format text; each classification
    // takes one row below it, and columns 1 and 2 hold its two check marks.
    auto *grilla = new grid::FlexGrid;
    grilla->setObjectName(QStringLiteral("grdClasifComentario"));
    // Registering the grid by its name lets control() find it like any bound widget.
    m_vinculos->registrar(grilla->objectName(), grilla);
    grilla->setFixedRows(1);
    grilla->setFormatString(TextoRecurso(63));
    grilla->setExtendLastCol(true);
    grilla->setRowHeight(0, 320);
    // The names take what the two check columns leave, whatever the dialog's width.
    grilla->installEventFilter(this);
    m_grdClasificaciones = grilla;
    grilla->setMinimumHeight(120);
    o->addWidget(grilla, r++, 0, 1, 2);
    // The grid's row takes the height left over, so the grid grows with the dialog.
    o->setRowStretch(r - 1, 1);
    // Only data rows (row 1 and down) and the check columns react. The grid row minus one is the
    // index in clasificaciones, and column 1 means articles, any other column contacts: row 3,
    // column 2 toggles the contacts mark of clasificaciones[2].
    auto alternar = [this, grilla] {
        if (grilla->Row() >= 1 && grilla->Col() > 0) {
            m_modelo->AlternarClasificacion(grilla->Row() - 1, grilla->Col() == 1);
            refrescar();
        }
    };
    connect(grilla, &grid::FlexGrid::Click, this, alternar);
    // Space (32) with no modifier toggles the current cell, the same as a click.
    connect(grilla, &grid::FlexGrid::KeyDown, this, [alternar](int &tecla, int shift) {
        if (tecla == 32 && shift == 0)
            alternar();
    });
    // Only Enter (13) moves. With four rows (last row 3): row 2 column 0 goes to row 3 column 1;
    // row 3 column 1 goes back to row 1 column 2; row 3 column 2 goes back to row 1 column 1.
    connect(grilla, &grid::FlexGrid::KeyPress, this, [grilla](int &tecla) {
        if (tecla != 13)
            return;
        // Down "Artículos", then down "Contactos", then back to "Artículos".
        const int ultima = grilla->Rows() - 1;
        // With no data rows there is nowhere to move.
        if (ultima < 1)
            return;
        if (grilla->Row() < ultima) {
            const int col = grilla->Col() == 0 ? 1 : grilla->Col();
            grilla->setRow(grilla->Row() + 1);
            grilla->setCol(col);
        } else {
            const int col = grilla->Col() == 1 ? 2 : 1;
            grilla->setRow(1);
            grilla->setCol(col);
        }
    });
    // Entering the grid on the header row moves the cursor to the first data row, when there is
    // one, so Space and Enter act on a classification.
    connect(grilla, &grid::FlexGrid::GotFocus, this, [grilla] {
        if (grilla->Row() < 1 && grilla->Rows() > 1) {
            grilla->setRow(1);
            grilla->setCol(0);
        }
    });
    // Rebuilt from the model on every refresh: the row count is reset to the classifications plus
    // the header, and each row gets its name, its code as cell data and its two check marks.
    m_vinculos->alRefrescar([grilla, &m] {
        const int filas = static_cast<int>(m.clasificaciones.size());
        grilla->setRows(filas + 1);
        for (int i = 0; i < filas; ++i) {
            const FilaClasificacion &c = m.clasificaciones.at(i);
            const vb::Variant fila(i + 1);
            grilla->setTextMatrix(i + 1, 0, c.nombre);
            // The header centres its caption; the names read from the left.
            grilla->setCell(grid::cpAlignment, fila, vb::Variant(0), fila, vb::Variant(0),
                            vb::Variant(int16_t(grid::alignLeftCenter)));
            grilla->setCell(grid::cpData, fila, vb::Variant(0), fila, vb::Variant(0),
                            vb::Variant(c.codigo));
            // Column 1 shows the articles mark and column 2 the contacts mark, matching the
            // columns that alternar reads.
            for (const auto &[col, marcada] : {std::pair{1, c.articulos}, {2, c.contactos}})
                grilla->setCell(
                    grid::cpChecked, fila, vb::Variant(col), fila, vb::Variant(col),
                    vb::Variant(int16_t(marcada ? grid::checkChecked : grid::checkUnchecked)));
        }
    });

    // Captions of the boxes, as the language gives them.
    const std::pair<const char *, int32_t> titulos[] = {{"chkDctoMercaderia", 24},
                                                        {"chkStockTraslados", 29},
                                                        {"chkMueveStock", 30},
                                                        {"chkCambiarEdoMercaderia", 33},
                                                        {"chkImprimirComprobante", 34},
                                                        {"chkGuardarPDF", 322},
                                                        {"chkModificarNombre", 45},
                                                        {"chkMostrarDireccion", 46},
                                                        {"chkModificarDireccion", 47},
                                                        {"chkMostrarRUC", 48},
                                                        {"chkModificarRUC", 49},
                                                        {"chkAplicarEnTodos", 84},
                                                        {"chkMostrarCantidad", 53},
                                                        {"chkSaltearCampoQ", 54},
                                                        {"chkValorPorDefecto1", 55},
                                                        {"chkMostrarComentario", 56},
                                                        {"chkAutorizarModificaciones", 61},
                                                        {"chkUnidadesLote", 334},
                                                        {"chkImpReporteAuxiliar", 71},
                                                        {"chkCajonDinero", 362},
                                                        {"chkEjecutarCodigo", 363},
                                                        {"chkMostrarImagen", 342},
                                                        {"chkMostrarFrmCambio", 343},
                                                        {"chkPedirComentarioComp", 344}};
    // Every name in the table must have been made by casilla above, or the cast would not find a
    // check box.
    for (const auto &[nombre, numeroTexto] : titulos)
        static_cast<QCheckBox *>(control(QString::fromLatin1(nombre)))
            ->setText(TextoRecurso(numeroTexto));
    // The five tabs take five consecutive caption texts, in the order the pages were added.
    for (int tab = 0; tab < 5; ++tab)
        m_tabs->setTabText(tab, TextoRecurso(2 + tab));
    m_btnFinalizar->setCaption(TextoRecurso(8));
    m_btnCancelar->setCaption(TextoRecurso(9));
    m_btnAyuda->setCaption(TextoRecurso(10));
    m_btnEliminar->setCaption(TextoRecurso(11));
}

// The load runs on the first show only; m_cargado keeps a second show from reloading the model
// over the user's changes.
void frmPropsTDoc::showEvent(QShowEvent *event)
{
    FormaCFG::showEvent(event);
    if (!m_cargado) {
        m_cargado = true;
        Cargar();
    }
}

// The lists are loaded before CargarFormulario, which selects items in them from the configuration
// string. Each step that throws is reported and the load goes on with the next one, so a failed
// database list leaves its control empty, not the whole dialog unusable.
void frmPropsTDoc::Cargar()
{
    ui::HourglassCursor reloj;
    // The string "-1" marks a type with no configuration yet: it is replaced by the defaults, and
    // the form starts as changed so that Aplicar saves it even if nothing is touched.
    const bool nueva = m_datos.mstrValoresCFG == QLatin1String("-1");
    if (nueva)
        m_datos.mstrValoresCFG = ValoresCFGDefecto(false);
    // "[p]" in the title texts is replaced by the document's name.
    m_titulo = TextoRecurso(0).replace(QStringLiteral("[p]"), m_datos.mstrNomComprobante);
    setTitulo(m_titulo);
    m_lblTitle->setText(TextoRecurso(1).replace(QStringLiteral("[p]"), m_datos.mstrNomComprobante));
    ModeloPropsTDoc &m = *m_modelo;
    try {
        m.CargarComboFijos();
    } catch (const vb::Error &e) {
        mostrarError(QStringLiteral("CargarComboFijos"), e);
    }
    // Maps account ids to the names shown in the account boxes; without a connection it stays
    // empty.
    std::map<int32_t, QString> cuentas;
    if (m_datos.mrdoCBase) {
        db::Connection &conexion = *m_datos.mrdoCBase;
        try {
            m.CargarCombosSQL(conexion, m_datos.mintIDEmpresa, m_datos.mlngIDSucursal);
        } catch (const vb::Error &e) {
            mostrarError(QStringLiteral("CargarCombosSQL"), e);
        }
        cuentas = NombresCuentas(conexion, ModeloPropsTDoc::CuentasDe(m_datos.mstrValoresCFG),
                                 m_datos.mintIDEmpresa, m_datos.mblnMostrarCodigoCta);
    }
    m.CargarComboColores();
    if (m_datos.mrdoCBase) {
        try {
            m.CargarClasificaciones(*m_datos.mrdoCBase, nueva);
        } catch (const vb::Error &e) {
            mostrarError(QStringLiteral("CargarClasificaciones"), e);
        }
    }
    try {
        m.CargarFormulario(m_datos.mstrValoresCFG, cuentas);
    } catch (const vb::Error &e) {
        mostrarError(QStringLiteral("CargarFormulario"), e);
    }
    // Set after CargarFormulario so that the changes the load itself makes to the model do not
    // count as the user's.
    m.modificado = nueva;
    if (m_datos.mrdoCBase) {
        try {
            // For emitted types the captions of the two validation check boxes come from
            // genParametros: names are compared trimmed and lower-cased, and a null description
            // gives an empty caption.
            if (m_datos.mblnEmitido) {
                auto rs = m_datos.mrdoCBase->openResultset(
                    QStringLiteral("Select ParNombre, ParDescripcion From genParametros "
                                   "Where ParNombre In ('com_Validacion1','com_Validacion2')"));
                for (; !rs->eof(); rs->moveNext()) {
                    const QString nombre = vb::CStr(rs->value(0)).trimmed().toLower();
                    const QString texto
                        = rs->value(1).isNull() ? QString() : vb::CStr(rs->value(1));
                    if (nombre == QLatin1String("com_validacion1"))
                        static_cast<QCheckBox *>(control(QStringLiteral("chkValidarEnContacto")))
                            ->setText(texto);
                    else if (nombre == QLatin1String("com_validacion2"))
                        static_cast<QCheckBox *>(control(QStringLiteral("chkValidarAlGrabar")))
                            ->setText(texto);
                }
            }
            m.CompletarAlAbrir(*m_datos.mrdoCBase, m_datos.mintIDEmpresa, nueva);
        } catch (const vb::Error &) {
            // A step of the load that fails leaves its controls as they are.
        }
        // Delete is offered only when PuedeEliminarCFG allows it for this type, branch and kind of
        // call; without a connection it is always off.
        m_btnEliminar->setEnabled(PuedeEliminarCFG(m_datos.mintCodigo, m_datos.mlngIDSucursal,
                                                   kClaseTipos, m_datos.mbytTipoLLamado,
                                                   *m_datos.mrdoCBase));
    } else {
        m_btnEliminar->setEnabled(false);
    }
    // Both flags start false on each load, so a deletion or a numbering change from an earlier
    // show does not carry over.
    m_datos.mblnEliminado = false;
    m.numeracionCambiada = false;
    m_tabs->setCurrentIndex(0);
    refrescar();
}

// The first-instalment type leaves the switch and reaches the return below, which is also the
// result for any other value.
CajaPlana &frmPropsTDoc::cajaDe(TipoCuentaTDoc tipo)
{
    ModeloPropsTDoc &m = *m_modelo;
    switch (tipo) {
    case TipoCuentaTDoc::PagaCobra:
        return m.txtCtaPagaCobra;
    case TipoCuentaTDoc::Principal:
        return m.txtCtaPpal;
    case TipoCuentaTDoc::Redondeo:
        return m.txtCtaRedondeo;
    case TipoCuentaTDoc::Descuento:
        return m.txtCtaDescuento;
    case TipoCuentaTDoc::PrimeraCuota:
        break;
    }
    return m.txtCtaPagaCobraCta1;
}

// Runs on Enter and on leaving an account box. A tag above zero means the box already holds a
// chosen account; typed text without one opens the look-up; an empty box does nothing, except that
// the rounding box then turns its rounding list off.
void frmPropsTDoc::BuscarCuenta(TipoCuentaTDoc tipo, bool porEnter)
{
    CajaPlana &c = cajaDe(tipo);
    QWidget *w = control(c.nombre);
    const bool redondeo = tipo == TipoCuentaTDoc::Redondeo;
    // The rounding list is made usable and, on Enter, takes the focus; any other resolved box just
    // moves on when Enter was pressed.
    if (ValorNumerico(c.tag) > 0) {
        if (redondeo) {
            m_modelo->cmbRedondearA.habilitado = true;
            refrescar();
            if (porEnter)
                control(QStringLiteral("cmbRedondearA"))->setFocus();
        } else if (porEnter) {
            EnviarTab();
        }
        return;
    }
    // Typed text with no account behind it starts a search using the filter of this box's account
    // type.
    if (!c.texto.trimmed().isEmpty()) {
        // The picker takes the focus from the box: that is no second look-up.
        if (m_buscando)
            return;
        // Cleared after the try block, so it is false again whether the search ended, failed or
        // threw.
        m_buscando = true;
        int16_t resultado = 0;
        try {
            if (!m_datos.mrdoCBase || !m_cuentas)
                throw vb::Error(91, QStringLiteral("No hay conexión con la base de datos."));
            resultado = BuscarCuentaDeCaja(*m_datos.mrdoCBase, m_datos.mintIDEmpresa,
                                           m_datos.mblnMostrarCodigoCta,
                                           m_cuentas->FiltroCuentas(tipo), c);
            // A result of 1 means an account was chosen; -1 means nothing matched, and the message
            // then adds the hint text for this account type when there is one.
            if (resultado == 1 && ValorNumerico(c.tag) > 0) {
                // The rounding list is usable whenever the rounding box holds an account.
                if (redondeo)
                    m_modelo->cmbRedondearA.habilitado = true;
            } else if (resultado == -1) {
                QString mensaje = TextoRecurso(359);
                if (const int32_t consejo = m_cuentas->ConsejoSinCoincidencias(tipo))
                    mensaje += QStringLiteral("\r\n\r\n") + TextoRecurso(consejo);
                dialogo().MsgInfo(mensaje, 48, m_titulo);
            }
        } catch (const vb::Error &e) {
            mostrarError(QStringLiteral("MostrarAyudaCtas"), e);
        }
        m_buscando = false;
        // Any result other than 1 empties the box, so text without an account is never left
        // behind; the form counts as changed either way.
        if (resultado != 1)
            c.texto.clear();
        m_modelo->modificado = true;
        refrescar();
        if (auto *caja = qobject_cast<QLineEdit *>(w))
            caja->selectAll();
        return;
    }
    // An empty rounding box sets the rounding list back to its first item and disables it, and the
    // focus goes on to the pay/collect box.
    if (redondeo) {
        m_modelo->cmbRedondearA.setListIndex(0);
        m_modelo->cmbRedondearA.habilitado = false;
        refrescar();
        control(QStringLiteral("txtCtaPagaCobra"))->setFocus();
    }
}

// The first instalment and the pay/collect account use separate configuration fields for the
// account, for whether it can be changed and for its kind of control; the sub-dialog starts from
// the values now in the string and writes them back only when it reports changes.
void frmPropsTDoc::ConfigurarCuenta(bool primeraCuota)
{
    try {
        CajaPlana &c = primeraCuota ? m_modelo->txtCtaPagaCobraCta1 : m_modelo->txtCtaPagaCobra;
        const int32_t campoCambiar
            = primeraCuota ? Com_CuentaCuota1Cambiar : Com_CambiarCtaPagaCobra;
        const int32_t campoControl
            = primeraCuota ? Com_CuentaCuota1TipoControl : Com_CtaPagaCobraTipoControl;
        const int32_t campoCuenta = primeraCuota ? Com_CuentaCuota1 : Com_CtaPagaCobra;
        frmConfigurarCta f;
        f.setConexionRDO(m_datos.mrdoCBase);
        f.mstrAppKey = m_datos.mstrAppKey;
        f.setIDEmpresa(m_datos.mintIDEmpresa);
        f.setMostrarCodigoCta(m_datos.mblnMostrarCodigoCta);
        f.setFiltroCuentas(primeraCuota || !m_cuentas
                               ? QString()
                               : m_cuentas->FiltroCuentas(TipoCuentaTDoc::PagaCobra));
        // The box's tag is the account id; the name is passed only with a non-zero id, so a box
        // with text and no account opens empty.
        const int32_t id = vb::CLng(vb::Variant(ValorNumerico(c.tag)));
        f.setIDCuenta(id);
        f.setNombreCuenta(id != 0 ? c.texto.trimmed() : QString());
        // A stored value of -1 becomes kCambioNoPermitido for the change setting and 0 for the
        // control type.
        const int32_t cambiar = vb::CLng(vb::Variant(
            ValorNumerico(vb::CStr(LeerValorCFG(m_datos.mstrValoresCFG, campoCambiar)))));
        f.setCambiarCuentaA(cambiar == -1 ? kCambioNoPermitido : cambiar);
        const int32_t tipoControl = vb::CLng(vb::Variant(
            ValorNumerico(vb::CStr(LeerValorCFG(m_datos.mstrValoresCFG, campoControl)))));
        f.setTipoControl(static_cast<uint8_t>(tipoControl == -1 ? 0 : tipoControl));
        // Only the pay/collect account of classifications 7 and 9 is treated as a credit; the
        // first instalment never is.
        f.setEsUnCredito(!primeraCuota
                         && (m_datos.mintClasificacion == 7 || m_datos.mintClasificacion == 9));
        f.setClasificacion(m_datos.mintClasificacion);
        f.setCuenta(primeraCuota ? QStringLiteral("01") : QStringLiteral("00"));
        f.exec();
        if (f.HayCambios()) {
            // The three values go straight into the caller's configuration string, not through
            // AplicarCambios, while the box gets the new name and id for display and later checks.
            QString &v = m_datos.mstrValoresCFG;
            v = ValorCFG2SET(v, campoCuenta, vb::Variant(f.IDCuenta()));
            c.texto = f.NombreCuenta().trimmed();
            c.tag = QString::number(f.IDCuenta());
            v = ValorCFG2SET(v, campoCambiar, vb::Variant(f.CambiarCuentaA()));
            v = ValorCFG2SET(v, campoControl, vb::Variant(int32_t(f.TipoControl())));
            m_modelo->modificado = true;
            refrescar();
        }
        if (QWidget *w = control(c.nombre))
            w->setFocus();
    } catch (const vb::Error &e) {
        dialogo().MsgError(QStringLiteral("Error - ConfigurarCuenta"), QString(), m_titulo,
                           common::TextoError(e));
    }
}

// Serial, number and top go back to the caller's variables as soon as the sub-dialog reports
// changes. numeracionCambiada makes ValidarDatos check that the next number is free, and
// m_numeracionConfirmada makes GrabarConfiguracion save the numbering.
void frmPropsTDoc::ConfigurarNumeracion()
{
    frmCFGNumeracion f;
    f.setConexionRDO(m_datos.mrdoCBase);
    f.setNombreDocumento(m_datos.mstrNomComprobante);
    f.setSerie(m_datos.mstrSerie);
    f.setNumero(m_datos.mlngNumero);
    f.setTope(m_datos.mlngNumeroTope);
    f.exec();
    if (f.HayCambios()) {
        m_datos.mstrSerie = f.Serie();
        m_datos.mlngNumero = f.Numero();
        m_datos.mlngNumeroTope = f.Tope();
        m_modelo->numeracionCambiada = true;
        m_numeracionConfirmada = true;
        m_modelo->modificado = true;
    }
    if (QWidget *w = control(QStringLiteral("cmbNumeracionComp")))
        w->setFocus();
}

// Switches to the tab first, so the control is on the visible page when it takes the focus.
void frmPropsTDoc::enfocar(int tab, const QString &nombre)
{
    m_tabs->setCurrentIndex(tab);
    if (QWidget *w = control(nombre))
        w->setFocus();
}

// Checks, in order: the model's required fields, then the account rules from the database, then
// that discount and rounding use different accounts, then the serial numbering. The first failure
// shows its message, may move the focus to the control at fault, and stops the save.
bool frmPropsTDoc::ValidarDatos()
{
    ModeloPropsTDoc &m = *m_modelo;
    // The model gets a test for whether a folder exists and a question it can ask; the result
    // names the tab and control of the first field that fails.
    const auto fallo = m.ValidarObligatorios(
        [](const QString &carpeta) { return QDir(carpeta).exists(); },
        [this] { return dialogo().MsgInfo(TextoRecurso(357), 292, m_titulo) != kNo; });
    refrescar();
    if (fallo) {
        enfocar(fallo->tab, fallo->control);
        dialogo().MsgInfo(TextoRecurso(350), 48, m_titulo);
        return false;
    }
    // Without a connection or account rules the data never passes, and no message is shown.
    if (!m_datos.mrdoCBase || !m_cuentas)
        return false;
    // The account id of a box is its tag read as a number, with zero when it holds no account.
    auto id = [](const CajaPlana &c) { return vb::CLng(vb::Variant(ValorNumerico(c.tag))); };
    try {
        // A non-zero result is the number of the text that explains which account rule failed.
        const int32_t regla = m_cuentas->ValidarCuentas(
            id(m.txtCtaPpal), id(m.txtCtaRedondeo), id(m.txtCtaDescuento), id(m.txtCtaPagaCobra));
        if (regla != 0) {
            m_tabs->setCurrentIndex(0);
            dialogo().MsgInfo(TextoRecurso(regla), 48, m_titulo);
            return false;
        }
    } catch (const vb::Error &e) {
        // Accounts that could not be checked are not saved.
        mostrarError(QStringLiteral("ValidarCuentas"), e);
        return false;
    }
    // Discount and rounding cannot share an account, but both may be empty (zero).
    if (id(m.txtCtaDescuento) == id(m.txtCtaRedondeo) && id(m.txtCtaRedondeo) != 0) {
        dialogo().MsgInfo(TextoRecurso(354), 48, m_titulo);
        return false;
    }
    // Numbering with code 3 needs a serial; when the numbering was changed in this dialog, the
    // next number (the stored number plus one) must not be in use for this type.
    if (m.cmbNumeracionComp.codigo() == 3) {
        if (m_datos.mstrSerie.isEmpty()) {
            dialogo().MsgInfo(TextoRecurso(358), 48, m_titulo);
            enfocar(1, QStringLiteral("cmbNumeracionComp"));
            return false;
        }
        if (m.numeracionCambiada) {
            int32_t ocupado = -1;
            try {
                ocupado
                    = NumeroOcupado(*m_datos.mrdoCBase, m_datos.mstrSerie, m_datos.mlngNumero + 1,
                                    m_datos.mintCodigo, m_datos.mintIDEmpresa);
            } catch (const vb::Error &) {
                return false;
            }
            // A taken number is shown as serial, dash and number, e.g. "A-120", and the numbering
            // dialog opens again so it can be changed.
            if (ocupado >= 0) {
                dialogo().MsgInfo(
                    TextoRecurso(88).replace(QStringLiteral("[p]"),
                                             m_datos.mstrSerie + u'-' + QString::number(ocupado)),
                    64, m_titulo);
                enfocar(1, QStringLiteral("cmbNumeracionComp"));
                ConfigurarNumeracion();
                return false;
            }
        }
    }
    return true;
}

// Needs a connection and a branch id of at least 1; otherwise nothing is saved and the result is
// false.
bool frmPropsTDoc::GrabarConfiguracion()
{
    if (!m_datos.mrdoCBase || m_datos.mlngIDSucursal < 1)
        return false;
    ModeloPropsTDoc &m = *m_modelo;
    vb::Date sello;
    try {
        ui::HourglassCursor reloj;
        GuardadoPropsTDoc g;
        g.tipo = m_datos.mintCodigo;
        g.sucursal = m_datos.mlngIDSucursal;
        g.empresa = m_datos.mintIDEmpresa;
        g.valores = m_datos.mstrValoresCFG;
        // Serial, number and top are saved only when they were confirmed in this dialog and the
        // numbering code is 3.
        if (m_numeracionConfirmada && m.cmbNumeracionComp.codigo() == 3) {
            g.serie = m_datos.mstrSerie;
            g.numero = m_datos.mlngNumero;
            g.tope = m_datos.mlngNumeroTope;
        }
        // One server date is taken and shared by this save and by the copy to the other types.
        sello = FechaServidorCFG(*m_datos.mrdoCBase);
        doctypecfg::GrabarConfiguracion(*m_datos.mrdoCBase, g, sello);
        LiberarUtilidadesCFG();
    } catch (const vb::Error &e) {
        dialogo().MsgError(QStringLiteral("FNC - GrabarConfiguracion"), m_titulo, m_titulo,
                           common::TextoError(e));
        return false;
    }
    // The type's own configuration is saved whatever becomes of the copy to the others.
    if (m.chkAplicarEnTodos.marcada())
        CnfgContactos_AplicarEnTodos(sello);
    // The caller learns whether the contact settings were meant for every type, even when that
    // copy failed.
    m_datos.mblnCFGContactos_Todos = m.chkAplicarEnTodos.marcada();
    return true;
}

// Copies the contact tab's settings to every type of the branch and company, stamped with the same
// date as the main save; a failure is shown and does not undo that save.
void frmPropsTDoc::CnfgContactos_AplicarEnTodos(const vb::Date &sello)
{
    const ModeloPropsTDoc &m = *m_modelo;
    ContactosTDoc c;
    try {
        ui::HourglassCursor reloj;
        c.contacto = m.cmbContacto.codigo();
        c.buscarPor = m.cmbBuscarClientesPor.codigo();
        c.modificarNombre = m.chkModificarNombre.valor();
        c.mostrarDireccion = m.chkMostrarDireccion.valor();
        c.modificarDireccion = m.chkModificarDireccion.valor();
        c.mostrarRUC = m.chkMostrarRUC.valor();
        c.modificarRUC = m.chkModificarRUC.valor();
        // The info list is stored one above its index: the first item (index 0) is saved as 1.
        c.infoRenglones = m.cmbMostrarInfoRenglones.ListIndex() + 1;
        // The last-entered setting is sent only when a choice exists; otherwise the value in c is
        // left as ContactosTDoc gives it.
        if (m.cmbUltCompIngresados.haySeleccion())
            c.ultimosIngresados = m.cmbUltCompIngresados.codigo();
        c.validarContacto = m.chkValidarEnContacto.valor();
        c.validarAlGrabar = m.chkValidarAlGrabar.valor();
        AplicarContactosEnTodos(*m_datos.mrdoCBase, m_datos.mlngIDSucursal, m_datos.mintIDEmpresa,
                                c, sello);
    } catch (const vb::Error &e) {
        dialogo().MsgError(QStringLiteral("Error - CnfgContactos_AplicarEnTodos"), m_titulo,
                           m_titulo, common::TextoError(e));
    }
}

// An unchanged form closes without saving. A failed check or a failure in AplicarCambios keeps the
// dialog open; a failed save still closes it, with mblnModificado false.
void frmPropsTDoc::Aplicar()
{
    if (!m_modelo->modificado) {
        accept();
        return;
    }
    if (!ValidarDatos())
        return;
    try {
        m_datos.mstrValoresCFG = m_modelo->AplicarCambios(m_datos.mstrValoresCFG);
    } catch (const vb::Error &e) {
        mostrarError(QStringLiteral("AplicarCambios"), e);
        return;
    }
    m_datos.mblnModificado = GrabarConfiguracion();
    accept();
}

// Closes the dialog only when the branch's configuration was really deleted; the caller reads
// mblnEliminado.
void frmPropsTDoc::Eliminar()
{
    if (!m_datos.mrdoCBase)
        return;
    m_datos.mblnEliminado = EliminarCFGSucursal(m_datos.mintCodigo, m_datos.mstrNomComprobante,
                                                m_datos.mlngIDSucursal, *m_datos.mrdoCBase,
                                                m_titulo, m_datos.mintClasificacion);
    if (m_datos.mblnEliminado)
        accept();
}

// The tests run in a fixed order: account boxes first, then the controls with their own rules,
// then the fixed jumps of enterHacia, and last the general rule for lists. Moving a name to an
// earlier test changes what its Enter does.
void frmPropsTDoc::alPulsarEnter(QWidget *w)
{
    ModeloPropsTDoc &m = *m_modelo;
    const QString nombre = w->objectName();
    if (const auto cuenta = m_cajasCuenta.find(w); cuenta != m_cajasCuenta.end()) {
        BuscarCuenta(cuenta->second, true);
        return;
    }
    // Goes to the next tab, and from the last tab back to the first.
    auto siguienteTab
        = [this] { m_tabs->setCurrentIndex((m_tabs->currentIndex() + 1) % m_tabs->count()); };
    auto *lista = qobject_cast<ui::vymComboFlat *>(w);
    if (nombre == QLatin1String("cmbNumeracionComp")) {
        // Items 0 and 1, or item 2 once a serial exists, move on; item 2 without a serial opens
        // the numbering dialog; any other item keeps the focus.
        const int indice = m.cmbNumeracionComp.ListIndex();
        if (indice == 0 || indice == 1 || (indice == 2 && !m_datos.mstrSerie.isEmpty()))
            EnviarTab();
        else if (indice == 2)
            ConfigurarNumeracion();
        return;
    }
    // On the last contact list Enter goes to the next tab, but only when something is chosen.
    if (nombre == QLatin1String("cmbUltCompIngresados")) {
        if (m.cmbUltCompIngresados.haySeleccion())
            siguienteTab();
        return;
    }
    // The last controls of their pages move on to the next tab.
    if (nombre == QLatin1String("chkCambiarEdoMercaderia")
        || nombre == QLatin1String("chkEjecutarCodigo")
        || nombre == QLatin1String("chkMostrarImagen")) {
        siguienteTab();
        return;
    }
    // The via count is checked first; only a valid count moves on, to the PDF box from the report
    // vias and by Tab from the voucher vias.
    if (nombre == QLatin1String("txtViasReporte") || nombre == QLatin1String("txtViasVauchers")) {
        const bool reporte = nombre == QLatin1String("txtViasReporte");
        const bool valida
            = ModeloPropsTDoc::ValidarVias(reporte ? m.txtViasReporte : m.txtViasVauchers);
        refrescar();
        if (valida && reporte)
            control(QStringLiteral("chkGuardarPDF"))->setFocus();
        else if (valida)
            EnviarTab();
        return;
    }
    // Only a row limit that passes the model's normalisation moves on; the refresh shows the
    // normalised value either way.
    if (nombre == QLatin1String("txtQRenglones")) {
        const bool valida = m.NormalizarRenglones();
        refrescar();
        if (valida)
            EnviarTab();
        return;
    }
    // A list needs a choice before it jumps; a check box always jumps.
    if (const auto destino = enterHacia().find(nombre); destino != enterHacia().end()) {
        if (!lista || lista->ListIndex() >= 0)
            control(destino->second)->setFocus();
        return;
    }
    // Each of these check boxes jumps past the controls that only matter when it is marked, or to
    // them when it is.
    if (nombre == QLatin1String("chkImprimirComprobante")) {
        control(m.chkImprimirComprobante.marcada() ? QStringLiteral("cmbReporte")
                                                   : QStringLiteral("chkGuardarPDF"))
            ->setFocus();
        return;
    }
    if (nombre == QLatin1String("chkGuardarPDF")) {
        control(m.chkGuardarPDF.marcada() ? QStringLiteral("cmbPDFReporte")
                                          : QStringLiteral("cmbNumeracionComp"))
            ->setFocus();
        return;
    }
    if (nombre == QLatin1String("chkMostrarCantidad")) {
        control(m.chkMostrarCantidad.marcada() ? QStringLiteral("chkSaltearCampoQ")
                                               : QStringLiteral("chkMostrarComentario"))
            ->setFocus();
        return;
    }
    if (nombre == QLatin1String("chkSaltearCampoQ")) {
        control(m.chkSaltearCampoQ.marcada() ? QStringLiteral("chkMostrarComentario")
                                             : QStringLiteral("chkValorPorDefecto1"))
            ->setFocus();
        return;
    }
    // With a search mode chosen, the focus goes to the name check box when it is enabled, and to
    // the address box when not.
    if (nombre == QLatin1String("cmbBuscarClientesPor")) {
        if (m.cmbBuscarClientesPor.haySeleccion())
            control(m.chkModificarNombre.habilitado ? QStringLiteral("chkModificarNombre")
                                                    : QStringLiteral("chkMostrarDireccion"))
                ->setFocus();
        return;
    }
    // When conformity printing is on, Enter waits for a report to be chosen.
    if (nombre == QLatin1String("cmbConformeReporte")) {
        if (!(m.chkImprimirConforme.marcada() && lista->ListIndex() < 0))
            EnviarTab();
        return;
    }
    // Enter sends one Tab from an empty folder box and two from a filled one.
    if (nombre == QLatin1String("txtPDFGuardarEn")) {
        EnviarTab();
        if (!m.txtPDFGuardarEn.texto.trimmed().isEmpty())
            EnviarTab();
        return;
    }
    // Enter does nothing on these three check boxes.
    if (nombre == QLatin1String("chkValidarEnContacto")
        || nombre == QLatin1String("chkValidarAlGrabar")
        || nombre == QLatin1String("chkAplicarEnTodos"))
        return;
    // Any other list without a choice keeps the focus unless it is in enterSiempre; everything
    // else moves on.
    if (lista && !enterSiempre().contains(nombre) && lista->ListIndex() < 0)
        return;
    EnviarTab();
}

// Two jobs: when the grid is resized, column 0 gets the width left in twips by the two check
// columns and a margin of 200. A grid of 2400 twips with check columns of 1000 each leaves 2400 −
// 2200 = 200; a narrower grid gives 0, not less.
bool frmPropsTDoc::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grdClasificaciones && event->type() == QEvent::Resize) {
        const int resto
            = static_cast<int>(std::lround(ui::pixelsToTwips(m_grdClasificaciones->width())))
              - (m_grdClasificaciones->ColWidth(1) + m_grdClasificaciones->ColWidth(2) + 200);
        m_grdClasificaciones->setColWidth(0, std::max(resto, 0));
    }
    // Leaving an account box runs its look-up without Enter's focus moves; leaving the row-limit
    // or vias boxes normalises or checks them without moving on.
    if (salidaDelControl(event)) {
        auto *w = qobject_cast<QWidget *>(watched);
        const QString nombre = w ? w->objectName() : QString();
        if (const auto cuenta = m_cajasCuenta.find(w); cuenta != m_cajasCuenta.end()) {
            BuscarCuenta(cuenta->second, false);
        } else if (nombre == QLatin1String("txtQRenglones")) {
            m_modelo->NormalizarRenglones();
            refrescar();
        } else if (nombre == QLatin1String("txtViasReporte")
                   || nombre == QLatin1String("txtViasVauchers")) {
            ModeloPropsTDoc::ValidarVias(nombre == QLatin1String("txtViasReporte")
                                             ? m_modelo->txtViasReporte
                                             : m_modelo->txtViasVauchers);
            refrescar();
        }
    }
    // Every event still goes on to the base filter, whichever case above ran.
    return FormaCFG::eventFilter(watched, event);
}

namespace {

using FormaPropsTDoc = FormaModal<FormularioPropsTDoc, frmPropsTDoc, DatosPropsTDoc>;

// Runs when the library loads, so the form is registered before any caller asks for a
// document-type editor.
[[maybe_unused]] const bool registrado = [] {
    registrarEditorTDoc();
    return true;
}();

} // namespace

// Registers a factory that makes a fresh modal form for each request; calling it again replaces
// any editor registered before.
void registrarEditorTDoc()
{
    registrarPropsTDoc([] { return std::make_unique<FormaPropsTDoc>(); });
}

} // namespace doctypecfg
