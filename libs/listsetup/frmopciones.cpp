#include "frmopciones.h"

#include "listsetup/frmavanzada.h"
#include "listsetup/lanzadoresopciones.h"
#include "listsetup/sesionopciones.h"

#include "common/dialogservice.h"
#include "ui/colors.h"
#include "ui/hourglass.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace listsetup {

namespace {

constexpr auto kColorVentana = QColor(206, 207, 222);
constexpr auto kColorBotones = QColor(214, 215, 222);
constexpr int kSistemaCaraBoton = static_cast<int>(0x8000000F);
constexpr int kPregunta = 33;
constexpr int kPreguntaCancelar = 289;
constexpr int kSiNoCancelar = 547;

// The captions of the nine tab items, by item.
struct Solapa {
    const char *nombre;
    int texto;
};
constexpr Solapa kSolapas[] = {
    {"tcpFacturacion", 85},  {"tcpComprobantes", 82}, {"tcpPreciosDescuentos", 86},
    {"tcpStock", 87},        {"tcpContactos", 80},    {"tcpVistaContactos", 81},
    {"tcpCotizaciones", 83}, {"tpcAlertas", 89},      {"TabControlPage1", 84},
};

void colorFondo(QWidget *widget, const QColor &color)
{
    QPalette paleta = widget->palette();
    paleta.setColor(QPalette::Window, color);
    widget->setPalette(paleta);
    widget->setAutoFillBackground(true);
}

// Moves the focus on Enter; a target that cannot take it leaves the focus where it is.
class SaltoConEnter : public QObject {
public:
    SaltoConEnter(QObject *parent, std::function<QWidget *()> destino)
        : QObject(parent), m_destino(std::move(destino))
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(event)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                if (QWidget *destino = m_destino();
                    destino && destino->isVisibleTo(destino->window()) && destino->isEnabled())
                    destino->setFocus();
                return false;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<QWidget *()> m_destino;
};

} // namespace

// A group of a page: a titled box with a picture at the left, descriptions and other controls
// in the middle and its buttons at the right.
struct frmOpciones::Grupo {
    QGroupBox *caja;
    QVBoxLayout *centro;
    QVBoxLayout *derecha;

    QLabel *descripcion(const char *nombre, int texto) const
    {
        auto *etiqueta = new QLabel(TextoRecurso(texto), caja);
        etiqueta->setObjectName(QLatin1String(nombre));
        etiqueta->setWordWrap(true);
        centro->addWidget(etiqueta);
        return etiqueta;
    }
    ui::vymButtonFlat *boton(const char *nombre, int texto) const
    {
        auto *b = new ui::vymButtonFlat(caja);
        b->setObjectName(QLatin1String(nombre));
        b->setCaption(texto >= 0 ? TextoRecurso(texto) : QString());
        b->setMinimumWidth(150);
        derecha->addWidget(b);
        return b;
    }
    template <class T> T *control(const char *nombre) const
    {
        auto *c = new T(caja);
        c->setObjectName(QLatin1String(nombre));
        centro->addWidget(c);
        return c;
    }
    QCheckBox *casilla(const char *nombre, const QString &texto) const
    {
        auto *c = control<QCheckBox>(nombre);
        c->setText(texto);
        return c;
    }
};

frmOpciones::frmOpciones(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOpciones"));
    construir();
}

frmOpciones::~frmOpciones() = default;

QWidget *frmOpciones::nuevaPagina(int indice, const char *nombre)
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QLatin1String(nombre));
    auto *columna = new QVBoxLayout(pagina);
    columna->addStretch(1);
    m_tabs->insertTab(indice, pagina, TextoRecurso(kSolapas[indice].texto));
    return pagina;
}

frmOpciones::Grupo frmOpciones::grupo(QWidget *pagina, const char *nombre, int titulo,
                                      const char *imagen)
{
    auto *caja = new QGroupBox(titulo >= 0 ? TextoRecurso(titulo) : QString(), pagina);
    caja->setObjectName(QLatin1String(nombre));
    auto *fila = new QHBoxLayout(caja);
    if (imagen) {
        auto *dibujo = new QLabel(caja);
        dibujo->setObjectName(QLatin1String(imagen));
        dibujo->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32));
        dibujo->setAlignment(Qt::AlignTop);
        fila->addWidget(dibujo);
    }
    auto *centro = new QVBoxLayout;
    auto *derecha = new QVBoxLayout; // the buttons, stacked from the top
    derecha->setAlignment(Qt::AlignTop);
    fila->addLayout(centro, 1);
    fila->addLayout(derecha);
    auto *columna = static_cast<QVBoxLayout *>(pagina->layout());
    columna->insertWidget(columna->count() - 1, caja); // above the closing stretch
    return Grupo{caja, centro, derecha};
}

void frmOpciones::construir()
{
    auto *principal = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabConfiguracion"));
    principal->addWidget(m_tabs, 1);

    QWidget *paginas[9];
    for (int i = 0; i < 9; ++i)
        paginas[i] = nuevaPagina(i, kSolapas[i].nombre);

    // Datos Contactos
    QWidget *p = paginas[4];
    auto g = grupo(p, "lblCategoriaCont", 1, "imgCategorias");
    g.descripcion("lblOrgCategorias", 2);
    g.boton("btnCatContactos", 3);
    g = grupo(p, "lblOcupacionesGiros", 4, "imgOcupaciones");
    g.descripcion("lblOrgOcupaciones", 5);
    g.boton("btnModOcupaciones", 6);
    g.boton("btnModGiros", 7);
    g = grupo(p, "lblTelefonos", 8, "imgTelefonos");
    g.descripcion("lblOrgTipoTel", 9);
    g.boton("btnTiposTel", 10);
    g.boton("btnFormatoTel", 11);
    g = grupo(p, "lblEmailDire", 12, "imgEmail");
    g.descripcion("lblOrgMail", 13);
    g.boton("btnEmail", 14);
    g.boton("btnDireccion", 15);

    // Vista de Contactos
    p = paginas[5];
    g = grupo(p, "lblListaContactos", 20, "imgListaContactos");
    g.descripcion("lblIngresarVisualizar", 21);
    g.boton("btnListaContactos", 22);
    g = grupo(p, "lblNombreContacto", 23, "imgNombreContacto");
    g.descripcion("lblConfContactos", 24);
    g.boton("btnConfContactos", 25);
    g = grupo(p, "lblBusquedaContacto", 26, "imgBusqueda");
    g.descripcion("lblBusqueda", 27);
    g.boton("btnBusqueda", 28);

    // Comprobantes e Impuestos, with the tax panel of the billing key
    p = paginas[1];
    g = grupo(p, "lblOrgComprobantes", 35, "imgComprobantes");
    g.descripcion("lblOrgTipos", 36);
    g.boton("btnModTipos", 37);
    g = grupo(p, "lblimpuestos", 38, "imgImpuestos");
    g.descripcion("lblConfImpuestos", 39);
    g.boton("btnOrgImpuestos", 41);
    g.boton("btnOrgTasaImpuestos", 42);
    g.boton("btnConfImpuesto", 40);
    g = grupo(p, "picRecetas", -1, "Image5");
    {
        g.descripcion("lblTitCFGImpuestos", 339)
            ->setStyleSheet(QStringLiteral("font-weight: bold"));
        g.descripcion("lblDescCFGImpuestos", 340);
        g.descripcion("lblCFGImpContacto", 341);
        g.boton("btnCatImpContactos", 106);
        g.descripcion("lblCFGImpArticulo", 342);
        g.boton("btnCatImpTipoArt", 107);
        auto *recetas = new QGroupBox(TextoRecurso(104), g.caja);
        recetas->setObjectName(QStringLiteral("lblRecetaImpuestos"));
        auto *filaRecetas = new QHBoxLayout(recetas);
        auto *imagen = new QLabel(recetas);
        imagen->setObjectName(QStringLiteral("imgRecetasImpuestos"));
        imagen->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32));
        filaRecetas->addWidget(imagen, 0, Qt::AlignTop);
        auto *textos = new QVBoxLayout;
        filaRecetas->addLayout(textos, 1);
        auto *desc = new QLabel(TextoRecurso(105), recetas);
        desc->setObjectName(QStringLiteral("lblRecetaImpuestos2"));
        desc->setWordWrap(true);
        textos->addWidget(desc);
        auto *linea = new QHBoxLayout;
        auto *etiqueta = new QLabel(TextoRecurso(347), recetas);
        etiqueta->setObjectName(QStringLiteral("lblRecetaDefecto"));
        auto *combo = new ui::vymComboFlat(recetas);
        combo->setObjectName(QStringLiteral("cmbRecetaDefecto"));
        auto *boton = new ui::vymButtonFlat(recetas);
        boton->setObjectName(QStringLiteral("btnRecetasImp"));
        boton->setCaption(TextoRecurso(108));
        linea->addWidget(etiqueta);
        linea->addWidget(combo, 1);
        linea->addWidget(boton);
        textos->addLayout(linea);
        auto *relacionar = new QLabel(TextoRecurso(343), recetas);
        relacionar->setObjectName(QStringLiteral("lblRelacionarRecetas"));
        relacionar->setWordWrap(true);
        textos->addWidget(relacionar);
        auto *cat = new ui::vymButtonFlat(recetas);
        cat->setObjectName(QStringLiteral("btnCatImpReceta"));
        cat->setCaption(TextoRecurso(109));
        textos->addWidget(cat, 0, Qt::AlignRight);
        g.centro->addWidget(recetas);
    }

    // Cotizaciones
    p = paginas[6];
    g = grupo(p, "lblIngCotizaciones", 50, "imgIngCotizaciones");
    g.descripcion("lblIngresarCot", 51);
    g.boton("btnCotizarMon", 52);
    g.boton("btnCotIndices", 53);
    g = grupo(p, "lblOrgCotizaciones", 54, "imgOrgCotizaciones");
    g.descripcion("lblOrgCot", 55);
    g.boton("btnMonedasIndices", 56);
    g.boton("btnTipoCotizaciones", 57);
    g = grupo(p, "lblOrgDescargas", 58, "imgDescargas");
    g.descripcion("lblOrgDescargasTxt", 59);
    g.boton("btnCFGDescargas", 58);

    // Facturación
    p = paginas[0];
    g = grupo(p, "lblTitSucursales", 301, "imgSucursales");
    g.descripcion("lblDescSucursales", 302);
    g.boton("btnSucursales", 303);
    g = grupo(p, "lblTitTerminales", 304, "imgTerminales");
    g.descripcion("lblDescTerminales", 305);
    g.boton("btnTerminales", 306);
    g = grupo(p, "lblValoresPorDefecto", 307, "imgValoresDefecto");
    g.descripcion("lblFactTCompDefecto", 308);
    g.control<ui::vymComboFlat>("cmbFactTipoComprobante");
    g.descripcion("lblCContactosDefecto", 309);
    g.control<ui::vymComboFlat>("cmbFactClasifContacto");
    g = grupo(p, "GroupBox1", -1, nullptr);
    g.descripcion("lblFactNiveles", 310);
    {
        auto *fila = new QHBoxLayout;
        for (const auto &[nombre, texto] :
             {std::pair{"chkFactVariedad", 311}, std::pair{"chkFactEstado", 312},
              std::pair{"chkFactImporte", 313}}) {
            auto *c = new QCheckBox(TextoRecurso(texto), g.caja);
            c->setObjectName(QLatin1String(nombre));
            // Grey only comes from the stored value: a click toggles between clear and checked.
            connect(c, &QCheckBox::clicked, c, [c] { c->setTristate(false); });
            fila->addWidget(c);
        }
        fila->addStretch(1);
        g.centro->addLayout(fila);
    }

    // Precios y Descuentos
    p = paginas[2];
    g = grupo(p, "lblTitDescuentos", 314, "imgDescuentos");
    g.descripcion("lblDescDescuentos", 315);
    g.boton("btnCategDescuento", 316);
    g.descripcion("lblPorcDescuentos", 317);
    g.boton("btnPorcDescuentos", 318);
    g = grupo(p, "lblTitPrecios", 319, "imgPrecios");
    g.descripcion("lblFormatoListas", 322);
    g.boton("btnFormatoListas", 323);

    // Stock
    p = paginas[3];
    g = grupo(p, "lblTitUMedida", 324, "imgUMedida");
    g.descripcion("lblDescUMedida", 325);
    g.descripcion("lblUMedidaDefecto", 347);
    g.control<ui::vymComboFlat>("cmbUMedidaDefecto");
    g.boton("btnUMedida", 326);
    g = grupo(p, "lblTitMarcas", 327, "imgMarcas");
    g.descripcion("lblDescMarcas", 328);
    g.boton("btnMarcas", 329);
    g = grupo(p, "lblTitAtributos", 330, "imgAtributos");
    g.descripcion("lblDescAtributos", 331);
    g.boton("btnAtributos", 332);
    g = grupo(p, "lblTitEdoStock", 333, "imgEdoStock");
    g.descripcion("lblDescEdoStock", 334);
    g.descripcion("lblEdoStockDefecto", 347);
    g.control<ui::vymComboFlat>("cmbEdoStockDefecto");
    g.boton("btnEdoStock", 335);
    g = grupo(p, "lblTitMovStock", 336, nullptr);
    g.casilla("chkMovStock", TextoRecurso(337));
    g.boton("btnBorrarHistorial", -1)->setCaption(QStringLiteral("Borrar Historial"));

    // Tareas
    p = paginas[7];
    g = grupo(p, "lblAlertas", 70, "imgAlertas");
    g.descripcion("lblHabiliteAlertas", 71);
    g.casilla("chkAlertas", TextoRecurso(72));
    g.casilla("chkAlertasMinimizadas",
              QStringLiteral("Dejar las alertas minimizadas en la barra de tareas"));
    g = grupo(p, "lbltareas", 74, "imgTareas");
    g.descripcion("lblTareasPendientes", 75);
    {
        auto *fila = new QHBoxLayout;
        auto agregar = [&](QWidget *w) { fila->addWidget(w); };
        auto *alto = new QLabel(TextoRecurso(76), g.caja);
        alto->setObjectName(QStringLiteral("lblTPAltoVentana"));
        auto *txtAlto = new QLineEdit(g.caja);
        txtAlto->setObjectName(QStringLiteral("txtTPAltoVentana"));
        auto *dias = new QLabel(TextoRecurso(77), g.caja);
        dias->setObjectName(QStringLiteral("lblTPDiasFuturos"));
        auto *txtDias = new QLineEdit(g.caja);
        txtDias->setObjectName(QStringLiteral("txtTPDiasFuturos"));
        for (QWidget *w : {static_cast<QWidget *>(alto), static_cast<QWidget *>(txtAlto),
                           static_cast<QWidget *>(dias), static_cast<QWidget *>(txtDias)})
            agregar(w);
        fila->addStretch(1);
        g.centro->addLayout(fila);
        // The check box takes the place of the label and combo where those are hidden.
        auto *ocultar = new QHBoxLayout;
        auto *lbl = new QLabel(TextoRecurso(78), g.caja);
        lbl->setObjectName(QStringLiteral("lblTPOcultar"));
        auto *cmb = new ui::vymComboFlat(g.caja);
        cmb->setObjectName(QStringLiteral("cmbTPOcultar"));
        auto *chk = new QCheckBox(TextoRecurso(79), g.caja);
        chk->setObjectName(QStringLiteral("chkTPOcultar"));
        ocultar->addWidget(chk);
        ocultar->addWidget(lbl);
        ocultar->addWidget(cmb);
        ocultar->addStretch(1);
        g.centro->addLayout(ocultar);
    }

    // Otros
    p = paginas[8];
    g = grupo(p, "lblClasificaciones", 344, "imgCComentarios");
    g.descripcion("lblIngreseClasificacion", 348);
    g.boton("btnClasificaciones", 346);
    g = grupo(p, "lblLibros", 60, "imgLibros");
    g.descripcion("lblIngreseLibros", 61);
    g.boton("btnOrgLibros", 62);
    g = grupo(p, "lblCentroCostos", 63, "imgCentroCostos");
    g.descripcion("lblIngreseCentroCostos", 64);
    g.boton("btnOrgCentros", 65);
    g.boton("btnOrgProyectos", 66);
    g = grupo(p, "lblRatios", 67, "imgTiposRatios");
    g.descripcion("lblOrgTipoRatios", 68);
    g.boton("btnOrganizarRatios", 69);
    {
        auto *enlace = new QLabel(p);
        enlace->setObjectName(QStringLiteral("lblAvanzados"));
        enlace->setText(
            QStringLiteral("<a href=\"#\">%1</a>").arg(TextoRecurso(399).toHtmlEscaped()));
        enlace->setCursor(Qt::PointingHandCursor);
        connect(enlace, &QLabel::linkActivated, this, [this] { abrirAvanzados(); });
        static_cast<QVBoxLayout *>(p->layout())->addWidget(enlace);
    }

    // The strip of the window's buttons, right-aligned: Apply, OK, Cancel.
    m_botones = new QWidget(this);
    m_botones->setObjectName(QStringLiteral("picButtons"));
    auto *tira = new QHBoxLayout(m_botones);
    tira->addStretch(1);
    m_aplicar = new ui::vymButtonFlat(m_botones);
    m_aplicar->setObjectName(QStringLiteral("btnAplicar"));
    m_aceptar = new ui::vymButtonFlat(m_botones);
    m_aceptar->setObjectName(QStringLiteral("btnAceptar"));
    m_cancelar = new ui::vymButtonFlat(m_botones);
    m_cancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (ui::vymButtonFlat *b : {m_aplicar, m_aceptar, m_cancelar}) {
        b->setMinimumWidth(90);
        tira->addWidget(b);
    }
    principal->addWidget(m_botones);

    connect(m_aceptar, &ui::vymButtonFlat::Click, this, [this] {
        if (m_aplicar->isEnabled() && !AplicarCambios())
            return;
        accept();
    });
    connect(m_aplicar, &ui::vymButtonFlat::Click, this, [this] { AplicarCambios(); });
    connect(m_cancelar, &ui::vymButtonFlat::Click, this, &QDialog::reject);
    conectarValores();
    conectarLanzadores();
    resize(760, 640);
}

namespace {

template <class T> T *hijo(const QObject *ventana, const char *nombre)
{
    T *control = ventana->findChild<T *>(QLatin1String(nombre));
    if (!control)
        vb::raise(vb::err::ObjectRequired, QLatin1String(nombre));
    return control;
}

bool esClave(const char *clave)
{
    return contexto().clave() == QLatin1String(clave);
}

// A check box's state from a stored number: 0 clear, 1 checked, 2 grey; another raises 380.
void fijarCasilla(QCheckBox *casilla, int valor)
{
    static constexpr Qt::CheckState estados[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    if (valor < 0 || valor > 2)
        vb::raise(380, QStringLiteral("CheckBox.Value"));
    casilla->setTristate(valor == 2);
    casilla->setCheckState(estados[valor]);
}

int valorCasilla(const QCheckBox *casilla)
{
    switch (casilla->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

// Chooses the entry of `id`, or the first one when none has it.
void elegir(ui::vymComboFlat *combo, int32_t id)
{
    combo->setListIndex(combo->FindData(id));
    if (combo->ListIndex() < 0 && combo->ListCount() > 0)
        combo->setListIndex(0);
}

} // namespace

void frmOpciones::ConfigurarFormulario()
{
    colorFondo(this, kColorVentana);
    colorFondo(m_botones, kColorBotones);
    m_aplicar->setEnabled(false);
    setWindowTitle(TextoRecurso(0));

    const bool otros = esClave("VYM03");
    m_tabs->setTabText(1, TextoRecurso(otros ? 88 : 82));
    m_tabs->setTabText(7, TextoRecurso(otros ? 84 : 89));
    m_aceptar->setCaption(TextoRecurso(90));
    m_cancelar->setCaption(TextoRecurso(91));
    m_aplicar->setCaption(TextoRecurso(92));

    auto *ocultar = hijo<ui::vymComboFlat>(this, "cmbTPOcultar");
    ocultar->Clear();
    for (int i = 0; i < 4; ++i)
        ocultar->AddItemData(TextoRecurso(93 + i), i);
    ocultar->setListIndex(0);

    const auto caraBoton = utilidades().ColorVariante(utilidades().ColorRGB(kSistemaCaraBoton), 13);
    for (ui::vymButtonFlat *boton : findChildren<ui::vymButtonFlat *>())
        if (boton->parent() != m_botones)
            boton->setBackColor(ui::VbColor(caraBoton));

    const bool facturacion = esClave("VYM04");
    hijo<QWidget>(this, "lblimpuestos")->setVisible(!otros);
    hijo<QWidget>(this, "picRecetas")->setVisible(facturacion);
    for (int item : {0, 2, 3})
        m_tabs->setTabVisible(item, facturacion);
    m_tabs->setTabVisible(8, !otros);
    hijo<QWidget>(this, "lblAvanzados")->setVisible(esClave("VYM01") || facturacion);
    hijo<QLabel>(this, "lblIngreseClasificacion")->setText(TextoRecurso(facturacion ? 345 : 348));
    // The groups below a hidden one move up into its place.
    if (esClave("VYM02") || facturacion) {
        hijo<QWidget>(this, "lblLibros")->hide();
        if (esClave("VYM02"))
            hijo<QWidget>(this, "lblClasificaciones")->hide();
    }
}

void frmOpciones::aplicarDerechos(const QString &objeto, const QString &letras)
{
    struct Regla {
        const char *objeto;
        QChar letra;
        std::initializer_list<const char *> controles;
    };
    static const Regla reglas[] = {
        {"ConfigurarComprobantes", u'T', {"cmbFactTipoComprobante", "lblFactTCompDefecto"}},
        {"Impuestos",
         u'T',
         {"cmbFactClasifContacto", "lblCContactosDefecto", "cmbRecetaDefecto", "lblRecetaDefecto"}},
        {"Articulos", u'T', {"cmbUMedidaDefecto", "lblUMedidaDefecto"}},
        {"MovimientosStock", u'T', {"chkMovStock"}},
        {"MovimientosStock", u'E', {"btnBorrarHistorial"}},
        {"Empresa", u'T', {"lblFactNiveles", "chkFactVariedad", "chkFactEstado", "chkFactImporte"}},
    };
    for (const Regla &regla : reglas)
        if (objeto == QLatin1String(regla.objeto))
            for (const char *nombre : regla.controles)
                hijo<QWidget>(this, nombre)->setEnabled(letras.contains(regla.letra));
}

void frmOpciones::Cargar()
{
    m_nombreSucursal.clear();
    if (contexto().sucursal == 0)
        SucursalEstacion(contexto().sucursal);
    ConfigurarFormulario();
    InicializarValoresControles();

    db::Connection &conexion = *contexto().conexion;
    for (const char *objeto :
         {"ConfigurarComprobantes", "Impuestos", "Articulos", "MovimientosStock", "Empresa"}) {
        QString letras;
        ConsultarDerechosUsuario(conexion, QLatin1String(objeto), contexto().empresa,
                                 contexto().appKey, letras, contexto().usuario);
        if (qstrcmp(objeto, "ConfigurarComprobantes") == 0)
            m_derechosTComp = letras;
        aplicarDerechos(QLatin1String(objeto), letras);
    }

    const uint8_t posicion = PosicionSolapa(ActivarTab);
    if (posicion >= m_tabs->count())
        vb::raise(vb::err::SubscriptOutOfRange, QStringLiteral("tabConfiguracion"));
    m_tabs->setCurrentIndex(posicion);

    // Centred across the screen, one third of the free height above it.
    if (const QScreen *pantalla = QGuiApplication::primaryScreen()) {
        const QRect area = pantalla->availableGeometry();
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height()) / 3);
    }
}

void frmOpciones::InicializarValoresControles()
{
    try {
        db::Connection &conexion = *contexto().conexion;
        try {
            ui::HourglassCursor reloj;
            CargarParametros(conexion, m_ajustes);
        } catch (const vb::Error &error) {
            MostrarError(QStringLiteral("Error - CargarParametros"), error);
        }
        try {
            ui::HourglassCursor reloj;
            LeerPreferencias(m_ajustes);
        } catch (const vb::Error &error) {
            MostrarError(QStringLiteral("Error - UserPrms"), error);
        }
        if (m_ajustes.alertasMinimizadas)
            hijo<QCheckBox>(this, "chkAlertasMinimizadas")
                ->setChecked(*m_ajustes.alertasMinimizadas);
        hijo<QCheckBox>(this, "chkAlertas")
            ->setChecked(AlertasActivas(m_ajustes.empresasAlertasOff, contexto().empresa));

        auto *cmbOcultar = hijo<ui::vymComboFlat>(this, "cmbTPOcultar");
        auto *lblOcultar = hijo<QLabel>(this, "lblTPOcultar");
        auto *chkOcultar = hijo<QCheckBox>(this, "chkTPOcultar");
        for (QWidget *w : {static_cast<QWidget *>(cmbOcultar), static_cast<QWidget *>(lblOcultar),
                           static_cast<QWidget *>(chkOcultar)})
            w->hide();
        if (m_ajustes.multiUsuario) {
            cmbOcultar->setVisible(esClave("VYM01"));
            lblOcultar->setVisible(esClave("VYM01"));
            chkOcultar->setVisible(esClave("VYM02"));
        }

        auto *dias = hijo<QLineEdit>(this, "txtTPDiasFuturos");
        auto *alto = hijo<QLineEdit>(this, "txtTPAltoVentana");
        dias->setText(QStringLiteral("2"));
        alto->setText(QStringLiteral("320"));
        const PanelTareas panel = LeerPanelTareas(m_ajustes.panelTareas);
        dias->setText(panel.dias);
        alto->setText(panel.alto);
        if (m_ajustes.multiUsuario) {
            if (esClave("VYM01"))
                cmbOcultar->setListIndex(cmbOcultar->FindData(panel.ocultar));
            else if (esClave("VYM02"))
                chkOcultar->setChecked(panel.ocultar != 0);
        }
        m_ajustes.tpDiasFuturos = ValorCaja(dias->text());
        m_ajustes.tpAltoVentana = ValorCaja(alto->text());
        m_ajustes.tpMovFrecAjenos = panel.ocultar;

        if (esClave("VYM04")) {
            auto *tipos = hijo<ui::vymComboFlat>(this, "cmbFactTipoComprobante");
            const int16_t tipoDefecto = m_ajustes.tCompDefecto;
            llenarCombo(tipos, CargarTiposComprobante(conexion));
            elegir(tipos, tipoDefecto);
            fijarCasilla(hijo<QCheckBox>(this, "chkMovStock"), m_ajustes.hacerLogs);
            const char *niveles[] = {"chkFactVariedad", "chkFactEstado", "chkFactImporte"};
            for (int i = 0; i < 3; ++i)
                fijarCasilla(hijo<QCheckBox>(this, niveles[i]),
                             int(vb::Val(m_ajustes.nivelAsociacion.mid(i, 1))));
            auto *clasif = hijo<ui::vymComboFlat>(this, "cmbFactClasifContacto");
            const int16_t clasifDefecto = m_ajustes.clasifContacto;
            llenarCombo(clasif, CargarClasificaciones(conexion));
            elegir(clasif, clasifDefecto);
            auto *unidades = hijo<ui::vymComboFlat>(this, "cmbUMedidaDefecto");
            llenarCombo(unidades, CargarUnidadesMedida(conexion));
            unidades->setEnabled(unidades->ListCount() > 0);
            llenarCombo(hijo<ui::vymComboFlat>(this, "cmbRecetaDefecto"),
                        CargarRecetasImpuestos(conexion));
            auto *estados = hijo<ui::vymComboFlat>(this, "cmbEdoStockDefecto");
            llenarCombo(estados, CargarEstadosStock(conexion));
            estados->setEnabled(estados->ListCount() > 0);
            CargarValoresDefecto();
        }
        m_aplicar->setEnabled(false);
    } catch (const vb::Error &error) {
        MostrarError(QStringLiteral("Error - InicializarValoresControles"), error);
    }
}

void frmOpciones::llenarCombo(ui::vymComboFlat *combo, const QList<EntradaCombo> &entradas)
{
    ui::HourglassCursor reloj;
    combo->Clear();
    for (const EntradaCombo &entrada : entradas)
        combo->AddItemData(entrada.texto, entrada.id);
}

void frmOpciones::CargarValoresDefecto()
{
    ui::HourglassCursor reloj;
    for (const ValorDefecto &valor : LeerValoresDefecto(*contexto().conexion)) {
        const char *nombre = valor.parametro == QLatin1String("defumedida") ? "cmbUMedidaDefecto"
                             : valor.parametro == QLatin1String("defrecetaimpuesto")
                                 ? "cmbRecetaDefecto"
                                 : "cmbEdoStockDefecto";
        auto *combo = hijo<ui::vymComboFlat>(this, nombre);
        elegir(combo, valor.id);
        combo->setTag(combo->ListIndex() >= 0 ? QString::number(combo->ItemData(combo->ListIndex()))
                                              : QString());
    }
}

void frmOpciones::marcarCambio(bool conMarca)
{
    m_aplicar->setEnabled(true);
    if (conMarca)
        m_aplicar->setTag(QStringLiteral("1"));
}

void frmOpciones::conectarValores()
{
    for (const char *nombre : {"chkAlertas", "chkAlertasMinimizadas", "chkTPOcultar", "chkMovStock",
                               "chkFactVariedad", "chkFactEstado", "chkFactImporte"})
        connect(hijo<QCheckBox>(this, nombre), &QCheckBox::stateChanged, this,
                [this] { marcarCambio(); });
    for (const char *nombre : {"txtTPAltoVentana", "txtTPDiasFuturos"}) {
        auto *caja = hijo<QLineEdit>(this, nombre);
        connect(caja, &QLineEdit::textChanged, this, [this] { marcarCambio(); });
    }
    for (const char *nombre : {"cmbUMedidaDefecto", "cmbEdoStockDefecto", "cmbRecetaDefecto"})
        connect(hijo<ui::vymComboFlat>(this, nombre), &ui::vymComboFlat::Click, this,
                [this] { marcarCambio(false); });
    connect(hijo<ui::vymComboFlat>(this, "cmbTPOcultar"), &ui::vymComboFlat::Click, this,
            [this] { marcarCambio(); });
    auto *tipos = hijo<ui::vymComboFlat>(this, "cmbFactTipoComprobante");
    connect(tipos, &ui::vymComboFlat::Click, this, [this, tipos] {
        if (tipos->ListIndex() >= 0)
            m_ajustes.tCompDefecto = static_cast<int16_t>(tipos->ItemData(tipos->ListIndex()));
        marcarCambio();
    });
    auto *clasif = hijo<ui::vymComboFlat>(this, "cmbFactClasifContacto");
    connect(clasif, &ui::vymComboFlat::Click, this, [this, clasif] {
        if (clasif->ListIndex() >= 0)
            m_ajustes.clasifContacto = static_cast<int16_t>(clasif->ItemData(clasif->ListIndex()));
        marcarCambio();
    });

    // Enter moves on to the next field.
    auto salto = [this](const char *desde, std::function<QWidget *()> destino) {
        hijo<QWidget>(this, desde)->installEventFilter(new SaltoConEnter(this, std::move(destino)));
    };
    auto a = [this](const char *nombre) {
        return [this, nombre] { return hijo<QWidget>(this, nombre); };
    };
    salto("chkMovStock", a("chkFactVariedad"));
    salto("chkFactVariedad", a("chkFactEstado"));
    salto("chkFactEstado", a("chkFactImporte"));
    salto("chkFactImporte", a("cmbFactClasifContacto"));
    salto("cmbFactTipoComprobante", [this, tipos]() -> QWidget * {
        return tipos->ListIndex() >= 0 ? hijo<QWidget>(this, "chkMovStock") : nullptr;
    });
    salto("cmbFactClasifContacto",
          [clasif, tipos]() -> QWidget * { return clasif->ListIndex() >= 0 ? tipos : nullptr; });
    salto("txtTPAltoVentana", a("txtTPDiasFuturos"));
    salto("txtTPDiasFuturos", [this]() -> QWidget * {
        if (auto *combo = hijo<QWidget>(this, "cmbTPOcultar"); !combo->isHidden())
            return combo;
        if (auto *casilla = hijo<QWidget>(this, "chkTPOcultar"); !casilla->isHidden())
            return casilla;
        return nullptr;
    });
    class SeleccionarTodo : public QObject {
    public:
        using QObject::QObject;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::FocusIn)
                if (auto *caja = qobject_cast<QLineEdit *>(watched))
                    QMetaObject::invokeMethod(caja, &QLineEdit::selectAll, Qt::QueuedConnection);
            return false;
        }
    };
    auto *seleccion = new SeleccionarTodo(this);
    for (const char *nombre : {"txtTPAltoVentana", "txtTPDiasFuturos"})
        hijo<QWidget>(this, nombre)->installEventFilter(seleccion);
}

void frmOpciones::repintar()
{
    update();
    QCoreApplication::processEvents();
}

void frmOpciones::lanzarConDefecto(ui::vymComboFlat *combo, const QString &parametro,
                                   const std::function<bool()> &abrir,
                                   const std::function<QList<EntradaCombo>()> &recargar)
{
    const int32_t guardado = static_cast<int32_t>(vb::Val(combo->Tag()));
    if (combo->ListIndex() >= 0 && guardado != combo->ItemData(combo->ListIndex()))
        GuardarValorDefecto(parametro, guardado > 0);
    if (!abrir())
        return;
    const int32_t elegido = combo->ListIndex() >= 0 ? combo->ItemData(combo->ListIndex()) : 0;
    llenarCombo(combo, recargar());
    combo->setListIndex(combo->FindData(elegido));
    if (combo->ListIndex() < 0 && combo->ListCount() > 0)
        combo->setListIndex(0);
}

void frmOpciones::lanzarTerminales()
{
    if (!ActivarListaGenerica(86))
        return;
    if (!SucursalEstacion(contexto().sucursal))
        return;
    m_nombreSucursal.clear();
    const bool derecho = m_derechosTComp.contains(u'T');
    auto *tipos = hijo<ui::vymComboFlat>(this, "cmbFactTipoComprobante");
    tipos->setEnabled(derecho && contexto().sucursal >= 1);
    hijo<QWidget>(this, "lblFactTCompDefecto")->setEnabled(derecho);
    if (contexto().sucursal < 1) {
        tipos->Clear();
    } else {
        llenarCombo(tipos, CargarTiposComprobante(*contexto().conexion));
        tipos->setListIndex(-1);
    }
}

void frmOpciones::conectarLanzadores()
{
    auto boton = [this](const char *nombre, std::function<void()> accion) {
        connect(hijo<ui::vymButtonFlat>(this, nombre), &ui::vymButtonFlat::Click, this,
                [accion = std::move(accion)] { accion(); });
    };
    const std::pair<const char *, int16_t> listas[] = {
        {"btnCatContactos", 10},  {"btnModOcupaciones", 8},    {"btnModGiros", 9},
        {"btnOrgImpuestos", 16},  {"btnOrgTasaImpuestos", 17}, {"btnCatImpContactos", 78},
        {"btnCatImpTipoArt", 79}, {"btnSucursales", 77},       {"btnCategDescuento", 84},
        {"btnMarcas", 71},        {"btnOrgLibros", 108},       {"btnOrgCentros", 15},
        {"btnOrgProyectos", 14},  {"btnOrganizarRatios", 21},
    };
    for (const auto &[nombre, vista] : listas)
        boton(nombre, [vista = vista] { ActivarListaGenerica(vista); });
    const std::pair<const char *, int16_t> contactos[]
        = {{"btnTiposTel", 6}, {"btnFormatoTel", 11}, {"btnEmail", 7}, {"btnDireccion", 5}};
    for (const auto &[nombre, lista] : contactos)
        boton(nombre, [this, lista = lista] {
            ActivarListasContacto(lista);
            repintar();
        });
    auto asistente = [this](QString paginas) {
        ActivarAsistenteCFG(QStringLiteral("AddWizard"), paginas);
        repintar();
    };
    boton("btnListaContactos", [this, asistente] {
        asistente(m_ajustes.multiUsuario ? QStringLiteral("7,6,8") : QStringLiteral("7"));
    });
    boton("btnConfContactos", [asistente] { asistente(QStringLiteral("1,2")); });
    boton("btnBusqueda", [asistente] { asistente(QStringLiteral("4")); });
    boton("btnConfImpuesto", [asistente] { asistente(QStringLiteral("5")); });
    boton("btnModTipos", [] { ActivarTiposComprobante(); });
    boton("btnCatImpReceta", [] { ActivarCatImpReceta(); });
    for (const auto &[nombre, tipo] :
         {std::pair{"btnCotizarMon", 1}, std::pair{"btnCotIndices", 2}})
        boton(nombre, [this, tipo = tipo] {
            ActivarABMCotizaciones(uint8_t(tipo), PathApp, InfoWEB);
            repintar();
        });
    for (const auto &[nombre, tipo] :
         {std::pair{"btnMonedasIndices", 1}, std::pair{"btnTipoCotizaciones", 2}})
        boton(nombre, [this, tipo = tipo] {
            ActivarABMMonedas(uint8_t(tipo));
            repintar();
        });
    boton("btnCFGDescargas", [this] { ActivarDescargas(PathApp, InfoWEB); });
    boton("btnPorcDescuentos", [] { ActivarPorcentajesDescuento(); });
    boton("btnAtributos", [] { ActivarAtributos(); });
    boton("btnClasificaciones", [] { ActivarClasificaciones(); });
    boton("btnFormatoListas", [] { ActivarFormatoListas(); });
    boton("btnTerminales", [this] { lanzarTerminales(); });
    boton("btnBorrarHistorial", [this] { ConfirmarBorrarHistorial(); });
    boton("btnUMedida", [this] {
        lanzarConDefecto(
            hijo<ui::vymComboFlat>(this, "cmbUMedidaDefecto"), QStringLiteral("defUMedida"),
            [] { return ActivarListaGenerica(72); },
            [] { return CargarUnidadesMedida(*contexto().conexion); });
    });
    boton("btnEdoStock", [this] {
        lanzarConDefecto(
            hijo<ui::vymComboFlat>(this, "cmbEdoStockDefecto"), QStringLiteral("defEstadoStock"),
            [] { return ActivarListaGenerica(70); },
            [] { return CargarEstadosStock(*contexto().conexion); });
    });
    boton("btnRecetasImp", [this] {
        lanzarConDefecto(
            hijo<ui::vymComboFlat>(this, "cmbRecetaDefecto"), QStringLiteral("defRecetaImpuesto"),
            [this] { return AccionRecetas(); },
            [] { return CargarRecetasImpuestos(*contexto().conexion); });
    });
}

bool frmOpciones::AccionRecetas()
{
    return ActivarRecetas() == 1;
}

bool frmOpciones::AplicarCambios()
{
    try {
        AjustesOpciones nuevos = m_ajustes;
        nuevos.empresasAlertasOff = ListaAlertas(m_ajustes.empresasAlertasOff, contexto().empresa,
                                                 hijo<QCheckBox>(this, "chkAlertas")->isChecked());
        auto *dias = hijo<QLineEdit>(this, "txtTPDiasFuturos");
        auto *alto = hijo<QLineEdit>(this, "txtTPAltoVentana");
        PanelTareas panel{dias->text(), alto->text(), 0};
        if (auto *combo = hijo<ui::vymComboFlat>(this, "cmbTPOcultar"); !combo->isHidden())
            panel.ocultar = combo->ListIndex() >= 0
                                ? vb::CByte(vb::Variant(combo->ItemData(combo->ListIndex())))
                                : 0;
        if (auto *casilla = hijo<QCheckBox>(this, "chkTPOcultar"); !casilla->isHidden())
            panel.ocultar = casilla->isChecked() ? 1 : 0;
        GuardarPanelTareas(panel, nuevos);
        dias->setText(panel.dias);
        alto->setText(panel.alto);

        if (esClave("VYM04")) {
            auto seleccion = [this](const char *nombre) -> std::optional<int32_t> {
                auto *combo = hijo<ui::vymComboFlat>(this, nombre);
                if (combo->ListIndex() < 0)
                    return std::nullopt;
                return combo->ItemData(combo->ListIndex());
            };
            ParametrosFacturacion p;
            p.movStock = valorCasilla(hijo<QCheckBox>(this, "chkMovStock")) == 1;
            for (const char *nombre : {"chkFactVariedad", "chkFactEstado", "chkFactImporte"})
                p.nivelAsociacion += valorCasilla(hijo<QCheckBox>(this, nombre)) == 1
                                         ? QLatin1Char('1')
                                         : QLatin1Char('0');
            p.clasifContacto = m_ajustes.clasifContacto;
            p.uMedida = seleccion("cmbUMedidaDefecto");
            p.receta = seleccion("cmbRecetaDefecto");
            p.edoStock = seleccion("cmbEdoStockDefecto");
            ui::HourglassCursor reloj;
            GuardarParametrosFacturacion(*contexto().conexion, p);
        }
        m_ajustes = nuevos;
        try {
            ui::HourglassCursor reloj;
            EscribirPreferencias(m_ajustes,
                                 hijo<QCheckBox>(this, "chkAlertasMinimizadas")->isChecked());
        } catch (const vb::Error &error) {
            MostrarError(QStringLiteral("Error - UserPrms"), error);
        }
        m_aplicar->setEnabled(false);
        m_aplicar->setTag(QStringLiteral("0"));
        return true;
    } catch (const vb::Error &error) {
        MostrarError(QStringLiteral("Error - AplicarCambios"), error);
        return false;
    }
}

void frmOpciones::GuardarValorDefecto(const QString &parametro, bool preguntar)
{
    const QString nombre = parametro.toLower();
    const char *control = nullptr;
    int texto = 0;
    if (nombre == QLatin1String("defumedida")) {
        control = "cmbUMedidaDefecto";
        texto = 114;
    } else if (nombre == QLatin1String("defrecetaimpuesto")) {
        control = "cmbRecetaDefecto";
        texto = 115;
    } else if (nombre == QLatin1String("defestadostock")) {
        control = "cmbEdoStockDefecto";
        texto = 116;
    } else {
        return;
    }
    auto *combo = hijo<ui::vymComboFlat>(this, control);
    auto aplicarSegunMarca = [this] { m_aplicar->setEnabled(vb::Val(m_aplicar->Tag()) != 0); };
    if (preguntar) {
        const QString pregunta
            = TextoRecurso(texto).replace(QStringLiteral("[p]"), combo->Text().trimmed());
        if (dialogo().MsgInfo(pregunta, kPregunta, QStringLiteral("ATENCIÓN")) == 2) {
            combo->setListIndex(combo->FindData(static_cast<int32_t>(vb::Val(combo->Tag()))));
            aplicarSegunMarca();
            return;
        }
    }
    if (combo->ListIndex() < 0)
        return;
    try {
        ui::HourglassCursor reloj;
        const int32_t id = combo->ItemData(combo->ListIndex());
        listsetup::GuardarValorDefecto(*contexto().conexion, parametro, id);
        combo->setTag(QString::number(id));
        aplicarSegunMarca();
    } catch (const vb::Error &) {
        // Ends quietly: the combo's Tag and the Apply button keep their state.
    }
}

void frmOpciones::ConfirmarBorrarHistorial()
{
    const QString &titulo = contexto().titulo;
    const int32_t sucursal = contexto().sucursal;
    auto borrar = [](int32_t cual) {
        try {
            ui::HourglassCursor reloj;
            BorrarHistorial(*contexto().conexion, cual);
        } catch (const vb::Error &) {
            dialogo().MsgInfo(
                TextoRecurso(500).replace(QStringLiteral("[p]"), QStringLiteral("BorrarHistorial")),
                0, QStringLiteral("ATENCIÓN"));
        }
    };
    if (sucursal <= 0) {
        if (dialogo().MsgInfo(TextoRecurso(110), kPreguntaCancelar, titulo) == 1
            && dialogo().MsgInfo(TextoRecurso(112), kPreguntaCancelar, titulo) == 1)
            borrar(0);
        return;
    }
    if (m_nombreSucursal.isEmpty())
        m_nombreSucursal = NombreSucursal(*contexto().conexion, sucursal);
    const int respuesta = dialogo().MsgInfo(
        TextoRecurso(111).replace(QStringLiteral("[p]"), m_nombreSucursal), kSiNoCancelar, titulo);
    if (respuesta == 6)
        borrar(0);
    else if (respuesta == 7)
        borrar(sucursal);
}

void frmOpciones::abrirAvanzados()
{
    // Nothing of the options window is reloaded afterwards: the two windows keep apart settings.
    frmAvanzada avanzada;
    avanzada.Cargar();
    avanzada.exec();
}

} // namespace listsetup
