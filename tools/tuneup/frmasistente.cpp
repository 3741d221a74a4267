/*
 * A step-by-step setup window. Fifteen stacked pages are built once, and every control is
 * registered under a name so that the name-keyed Cambios returned by Cargadores can be applied to
 * it. MostrarPaso is the single way between pages: it sets the title, fills a page's texts and
 * loader results on its first visit (steps 1 and 2 on every visit), may skip ahead, and then
 * estadoNavegacion stores the neighbouring step numbers in the Previous/Next buttons' tags, which
 * later clicks read back. Links open editors through Lanzadores and, when an editor reports a
 * change, rerun the page's loader. The tag of the "do not show again" box decides when that box
 * appears and whether finishing switches the assistant off.
 */
#include "frmasistente.h"

#include "configuracion.h"
#include "lanzadores.h"
#include "modulo.h"
#include "sesionasistente.h"

#include "common/dialogservice.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "grid/flexgrid.h"
#include "grid/gridtypes.h"
#include "ui/colors.h"
#include "ui/goldselection.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"
#include "ui/vymhiperlink.h"
#include "vb/conversion.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tuneup {

using ui::vymButtonFlat;
using ui::vymComboFlat;
using ui::vymHiperLink;

namespace {

constexpr ui::VbColor kFondo = ui::rgb(206, 207, 222);
constexpr ui::VbColor kBarra = ui::rgb(214, 215, 222);
// Red used for loader-flagged labels, grid accounts and balance rows, and for the recipe label;
// kNormal restores the usual text colour.
constexpr ui::VbColor kRojo = 213;
constexpr ui::VbColor kNormal = ui::sys::ButtonText;
// Style passed to MsgInfo in noMostrarCambiado; an answer equal to kNo unchecks the box.
constexpr int kPreguntaSiNo = 68;
constexpr int kNo = 7;

// Steps and their title texts.
constexpr std::array<int, 16> kTitulos{0,  10, 200, 300, 400, 20,  30,  50,
                                       70, 90, 110, 140, 160, 180, 130, 190};

// Links carry their own fore colour. Any other widget gets the colour in three palette roles, so
// labels, buttons and text-bearing controls all change.
void colorear(QWidget *control, ui::VbColor color)
{
    if (auto *enlace = qobject_cast<vymHiperLink *>(control)) {
        enlace->setForeColor(color);
        return;
    }
    QPalette paleta = control->palette();
    paleta.setColor(QPalette::WindowText, ui::toQColor(color));
    paleta.setColor(QPalette::ButtonText, ui::toQColor(color));
    paleta.setColor(QPalette::Text, ui::toQColor(color));
    control->setPalette(paleta);
}

// The texts break lines with a carriage return alone as well; a label breaks only at a line feed.
QString lineas(QString texto)
{
    // CRLF is replaced first so that it becomes one line feed: "a\r\nb" gives "a\nb", not
    // "a\n\nb".
    return texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

void fondo(QWidget *control, ui::VbColor color)
{
    // Without auto-fill the Window colour set in the palette is not painted behind the widget.
    control->setAutoFillBackground(true);
    QPalette paleta = control->palette();
    paleta.setColor(QPalette::Window, ui::toQColor(color));
    control->setPalette(paleta);
}

} // namespace

// The order of the calls matters. construir registers every control that the later calls reach by
// name. CargarParametros reads the company name and the first tag, PrepararFormulario refines that
// tag, and MostrarPaso(1) then sets the Previous/Next tags that navigation relies on.
frmAsistente::frmAsistente(const SesionAsistente &sesion, Lanzadores &lanzadores, QWidget *parent)
    : QWidget(parent), m_sesion(sesion), m_lanzadores(lanzadores), m_cargadores(sesion)
{
    setObjectName(QStringLiteral("frmAsistente"));
    resize(7600 / 15, 5470 / 15);
    // Apps other than VYM04 only walk the four account steps; pages 5 to 15 are still built but
    // can never be reached.
    m_cantPasos = m_sesion.appKey == QStringLiteral("VYM04") ? 15 : 4;
    construir();
    CargarParametros();
    PrepararFormulario();
    MostrarPaso(1);
    // The window is centred horizontally and placed at a third of the free height: with 900
    // available and a 365-high window the top is (900 - 365) / 3 = 178 below the area's top.
    if (const QScreen *pantalla = QGuiApplication::primaryScreen()) {
        const QRect zona = pantalla->availableGeometry();
        move(zona.left() + (zona.width() - width()) / 2,
             zona.top() + (zona.height() - height()) / 3);
    }
}

int frmAsistente::pasoActual() const
{
    // Next's tag always holds the shown step plus one (see estadoNavegacion), so subtracting one
    // gives the current step.
    return int(vb::Val(m_siguiente->Tag())) - 1;
}

void frmAsistente::registrar(const QString &nombre, QWidget *control)
{
    // The object name and the registry key are the same string, so loader changes keyed by control
    // name reach this widget.
    control->setObjectName(nombre);
    m_controles.insert(nombre, control);
}

QWidget *frmAsistente::pagina(int paso)
{
    // A step's content widget. etiqueta, enlace and the grid and option helpers add to its
    // vertical layout, so controls appear in creation order.
    return m_controles.value(QStringLiteral("picOrder(%1)").arg(paso));
}

QLabel *frmAsistente::etiqueta(int paso, const QString &nombre)
{
    auto *label = new QLabel(pagina(paso));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    registrar(nombre, label);
    pagina(paso)->layout()->addWidget(label);
    return label;
}

vymHiperLink *frmAsistente::enlace(int paso, const QString &nombre)
{
    auto *link = new vymHiperLink(pagina(paso));
    link->setBackColor(kFondo);
    registrar(nombre, link);
    pagina(paso)->layout()->addWidget(link);
    // The captured name lets a single handler, enlaceClic, serve every link by dispatching on that
    // name.
    connect(link, &vymHiperLink::Click, this, [this, nombre] { enlaceClic(nombre); });
    return link;
}

void frmAsistente::construir()
{
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);

    auto *cabezal = new QWidget(this);
    registrar(QStringLiteral("picCabezal"), cabezal);
    cabezal->setFixedHeight(495 / 15);
    fondo(cabezal, kBarra);
    auto *cabezalLayout = new QHBoxLayout(cabezal);
    m_titulo = new QLabel(cabezal);
    registrar(QStringLiteral("lblTitulo"), m_titulo);
    QFont negrita = m_titulo->font();
    negrita.setBold(true);
    negrita.setPointSizeF(negrita.pointSizeF() * 1.2);
    m_titulo->setFont(negrita);
    cabezalLayout->addWidget(m_titulo);
    principal->addWidget(cabezal);

    m_paginas = new QStackedWidget(this);
    principal->addWidget(m_paginas, 1);
    // Stack index is step minus one; estadoNavegacion relies on this when it switches pages.
    for (int paso = 1; paso <= 15; ++paso) {
        auto *marco = new QWidget(m_paginas);
        fondo(marco, kFondo);
        auto *marcoLayout = new QHBoxLayout(marco);
        auto *imagen = new QLabel(marco);
        registrar(QStringLiteral("Image1(%1)").arg(paso), imagen);
        imagen->setFixedWidth(1720 / 15);
        fondo(imagen, kBarra);
        marcoLayout->addWidget(imagen);
        auto *contenido = new QWidget(marco);
        registrar(QStringLiteral("picOrder(%1)").arg(paso), contenido);
        auto *contenidoLayout = new QVBoxLayout(contenido);
        contenidoLayout->setAlignment(Qt::AlignTop);
        marcoLayout->addWidget(contenido, 1);
        m_paginas->addWidget(marco);
    }

    // Builds a radio array named "arreglo(i)", grouped so that only one of its options is checked
    // at a time.
    auto opciones = [this](int paso, const QString &arreglo, int cantidad) {
        auto *grupo = new QButtonGroup(this);
        for (int i = 0; i < cantidad; ++i) {
            auto *opcion = new QRadioButton(pagina(paso));
            registrar(Elemento(arreglo, i), opcion);
            grupo->addButton(opcion, i);
            pagina(paso)->layout()->addWidget(opcion);
            // Toggling fires for both the option losing its check and the one gaining it; only the
            // gaining one reports, so opcionElegida runs once per change.
            connect(opcion, &QRadioButton::toggled, this, [this, arreglo, i](bool marcado) {
                if (marcado)
                    opcionElegida(arreglo, i);
            });
        }
    };
    auto grilla = [this](int paso, const QString &nombre) {
        auto *g = new grid::FlexGrid(pagina(paso));
        registrar(nombre, g);
        g->setMinimumHeight(120);
        pagina(paso)->layout()->addWidget(g);
        return g;
    };

    etiqueta(1, Elemento(QStringLiteral("lblPaPIntroduccion"), 0));
    etiqueta(1, Elemento(QStringLiteral("lblPaPIntroduccion"), 1));

    etiqueta(2, QStringLiteral("lblCFGBancos"));
    grid::FlexGrid *bancos = grilla(2, QStringLiteral("grdCtasBancos"));
    enlace(2, Elemento(QStringLiteral("lblABMCtasBancos"), 1));
    enlace(2, Elemento(QStringLiteral("lblABMCtasBancos"), 0));
    etiqueta(3, QStringLiteral("lblCFGTarjetas"));
    grid::FlexGrid *tarjetas = grilla(3, QStringLiteral("grdCtasTarjetas"));
    enlace(3, Elemento(QStringLiteral("lblABMCtasTarjetas"), 1));
    enlace(3, Elemento(QStringLiteral("lblABMCtasTarjetas"), 0));
    enlace(3, Elemento(QStringLiteral("lblABMCtasTarjetas"), 2));
    etiqueta(4, Elemento(QStringLiteral("lblSaldosCtas"), 0));
    grid::FlexGrid *saldos = grilla(4, QStringLiteral("grdSaldosCtas"));
    etiqueta(4, Elemento(QStringLiteral("lblSaldosCtas"), 1));
    // Bank and card grids share these handlers and differ only in the loader mode used to refresh
    // them.
    for (auto [g, modo] : {std::pair{bancos, uint8_t(1)}, std::pair{tarjetas, uint8_t(2)}}) {
        // Only the tick column (0) and the reference column (2) can be edited; the account name
        // column is read-only.
        connect(g, &grid::FlexGrid::BeforeEdit, this,
                [](int, int col, bool &cancel) { cancel = col != 0 && col != 2; });
        // The cell button of the reference column opens the account's editor for that row. The
        // account id is read from column 1.
        connect(g, &grid::FlexGrid::CellButtonClick, this,
                [this, g, modo](int fila, int) { editarCuenta(g, fila, modo, 1); });
        connect(g, &grid::FlexGrid::DblClick, this,
                [this, g, modo] { editarCuenta(g, -1, modo, 1); });
    }
    // The balance grid keeps its account in column 0 and refreshes with mode 3.
    connect(saldos, &grid::FlexGrid::DblClick, this,
            [this, saldos] { editarCuenta(saldos, -1, 3, 0); });

    etiqueta(5, QStringLiteral("lblTSucursales"));
    opciones(5, QStringLiteral("optSucursales"), 2);
    enlace(5, QStringLiteral("lblABMSucursales"));
    etiqueta(5, QStringLiteral("lblTPuestosTrabajo"));
    etiqueta(5, Elemento(QStringLiteral("lblPuestosTrabajo"), 0));
    etiqueta(5, Elemento(QStringLiteral("lblPuestosTrabajo"), 1));
    enlace(5, QStringLiteral("lblABMPuestosTrabajo"));

    etiqueta(6, QStringLiteral("lblTImpuestos"));
    etiqueta(6, QStringLiteral("lblImpuestos"));
    enlace(6, QStringLiteral("lblABMImpuestos"));
    etiqueta(6, QStringLiteral("lblTTasas"));
    etiqueta(6, Elemento(QStringLiteral("lblTasas"), 0));
    etiqueta(6, Elemento(QStringLiteral("lblTasas"), 1));
    enlace(6, QStringLiteral("lblABMTasas"));
    etiqueta(6, QStringLiteral("lblTasasCFG"));
    enlace(6, QStringLiteral("lblABMCFGTasas"));

    opciones(7, QStringLiteral("optImpuestosArt"), 2);
    enlace(7, QStringLiteral("lblABMCatImpTipoArticulo"));
    etiqueta(7, QStringLiteral("lblTRecetas"));
    etiqueta(7, QStringLiteral("lblRecetas"));
    enlace(7, QStringLiteral("lblABMRecetas"));
    // The label is kept so that its colour can flag a missing default recipe in recetaElegida.
    QLabel *lblReceta = etiqueta(7, QStringLiteral("lblPRMReceta"));
    auto *recetas = new vymComboFlat(pagina(7));
    registrar(QStringLiteral("cmbPRMReceta"), recetas);
    lblReceta->setBuddy(recetas); // its "&" marks the combo's access key
    pagina(7)->layout()->addWidget(recetas);
    connect(recetas, &vymComboFlat::Click, this, &frmAsistente::recetaElegida);
    etiqueta(7, QStringLiteral("lblRelacionesCIR"));
    enlace(7, QStringLiteral("lblABMRelacionesCIR"));

    opciones(8, QStringLiteral("optTiposdePrecios"), 2);
    enlace(8, QStringLiteral("lblABMTiposdePrecios"));

    etiqueta(9, QStringLiteral("lblDescuentosIntro"));
    auto *descuentos = new QCheckBox(pagina(9));
    registrar(QStringLiteral("chkAplicarDescuentos"), descuentos);
    pagina(9)->layout()->addWidget(descuentos);
    connect(descuentos, &QCheckBox::clicked, this, &frmAsistente::aplicarDescuentos);
    enlace(9, QStringLiteral("lblABMCatContactos"));
    etiqueta(9, QStringLiteral("lblDescuentosNota"));
    etiqueta(9, QStringLiteral("lblTCatDtoArticulo"));
    etiqueta(9, QStringLiteral("lblCatDtoArticulo"));
    enlace(9, QStringLiteral("lblABMCatDtoArticulo"));
    etiqueta(9, QStringLiteral("lblTPorcentajesDtos"));
    etiqueta(9, QStringLiteral("lblPorcentajesDtos"));
    enlace(9, QStringLiteral("lblABMPorcentajesDtos"));

    etiqueta(10, Elemento(QStringLiteral("lblMarcas"), 0));
    etiqueta(10, Elemento(QStringLiteral("lblMarcas"), 1));
    etiqueta(10, Elemento(QStringLiteral("lblMarcas"), 2));
    enlace(10, QStringLiteral("lblMarcasABM"));
    etiqueta(10, Elemento(QStringLiteral("lblUMedida"), 0));
    etiqueta(10, Elemento(QStringLiteral("lblUMedida"), 1));
    enlace(10, QStringLiteral("lblUMedidaABM"));
    etiqueta(10, Elemento(QStringLiteral("lblAtributos"), 0));
    etiqueta(10, Elemento(QStringLiteral("lblAtributos"), 1));
    enlace(10, QStringLiteral("lblAtributosABM"));

    for (int i = 0; i < 4; ++i)
        etiqueta(11, Elemento(QStringLiteral("lblTipoArticulo"), i));

    etiqueta(12, QStringLiteral("lblTArticulo"));
    auto *articulos = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto *opcion = new QRadioButton(pagina(12));
        registrar(Elemento(QStringLiteral("optIngresarArticulos"), i), opcion);
        articulos->addButton(opcion, i);
        pagina(12)->layout()->addWidget(opcion);
        connect(opcion, &QRadioButton::toggled, this, [this, i](bool marcado) {
            if (marcado)
                opcionElegida(QStringLiteral("optIngresarArticulos"), i);
        });
        etiqueta(12, Elemento(QStringLiteral("lblArticulo"), i));
        enlace(12, Elemento(QStringLiteral("lblArticuloABM"), i));
    }

    for (int i = 0; i < 3; ++i)
        etiqueta(13, Elemento(QStringLiteral("lblPrecios"), i));
    enlace(13, QStringLiteral("lblIngresarArticulos"));

    etiqueta(14, Elemento(QStringLiteral("lblReportes"), 0));
    etiqueta(14, Elemento(QStringLiteral("lblReportes"), 1));
    enlace(14, QStringLiteral("lblABMReportes"));

    etiqueta(15, Elemento(QStringLiteral("lblCFGComprobantes"), 0));
    // Branch label, combo and configure button share one row so the button sits beside the chosen
    // branch.
    auto *fila = new QWidget(pagina(15));
    auto *filaLayout = new QHBoxLayout(fila);
    filaLayout->setContentsMargins(0, 0, 0, 0);
    auto *lblSucursales = new QLabel(fila);
    registrar(QStringLiteral("lblSucursales"), lblSucursales);
    auto *sucursales = new vymComboFlat(fila);
    registrar(QStringLiteral("cmbSucursales"), sucursales);
    auto *configurar = new vymButtonFlat(fila);
    registrar(QStringLiteral("btnCFGComprobante"), configurar);
    configurar->setBackColor(kBarra);
    connect(configurar, &vymButtonFlat::Click, this, &frmAsistente::configurarComprobantes);
    filaLayout->addWidget(lblSucursales);
    filaLayout->addWidget(sucursales, 1);
    filaLayout->addWidget(configurar);
    pagina(15)->layout()->addWidget(fila);
    // The single-branch link takes the chooser's place.
    enlace(15, QStringLiteral("lblCFGComprobante"));
    etiqueta(15, Elemento(QStringLiteral("lblCFGComprobantes"), 1));

    auto *barra = new QWidget(this);
    registrar(QStringLiteral("picToolbar"), barra);
    barra->setFixedHeight(495 / 15);
    fondo(barra, kBarra);
    auto *barraLayout = new QHBoxLayout(barra);
    barraLayout->setContentsMargins(80 / 15, 0, 60 / 15, 0);
    barraLayout->setSpacing(100 / 15);
    // Every toolbar button shares one size and the page background colour.
    auto boton = [&](const QString &nombre) {
        auto *b = new vymButtonFlat(barra);
        registrar(nombre, b);
        b->setFixedSize(1095 / 15, 315 / 15);
        b->setBackColor(kFondo);
        barraLayout->addWidget(b);
        return b;
    };
    m_anterior = boton(QStringLiteral("bAnterior"));
    m_siguiente = boton(QStringLiteral("bSiguiente"));
    m_ok = boton(QStringLiteral("bOK"));
    barraLayout->addStretch(1);
    m_noMostrar = new QCheckBox(barra);
    registrar(QStringLiteral("chkNoMostrar"), m_noMostrar);
    barraLayout->addWidget(m_noMostrar);
    vymButtonFlat *salir = boton(QStringLiteral("bExit"));
    vymButtonFlat *ayuda = boton(QStringLiteral("bHelp"));
    principal->addWidget(barra);

    // Previous and Next read their target step from their own tags, which estadoNavegacion sets on
    // each move.
    connect(m_siguiente, &vymButtonFlat::Click, this, &frmAsistente::siguiente);
    connect(m_anterior, &vymButtonFlat::Click, this, &frmAsistente::anterior);
    connect(m_ok, &vymButtonFlat::Click, this, &frmAsistente::finalizar);
    connect(salir, &vymButtonFlat::Click, this, &QWidget::close);
    connect(ayuda, &vymButtonFlat::Click, this, [this] { MostrarAyuda(m_sesion, QString()); });
    connect(m_noMostrar, &QCheckBox::clicked, this, &frmAsistente::noMostrarCambiado);
    // Escape closes the window from wherever the focus is.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void frmAsistente::CargarParametros()
{
    try {
        auto rs = m_sesion.conexion().openResultset(
            QStringLiteral("Select EmpNombre, EmpAdvertencia from cceEmpresas Where EmpID = ")
            + QString::number(m_sesion.empresa));
        // A missing company row leaves aviso at 0, so the tag becomes "1" and the completion check
        // is skipped.
        int aviso = 0;
        if (!rs->eof()) {
            m_nombreEmpresa = vb::CStr(rs->value(0)).trimmed();
            // A Null EmpAdvertencia counts as 1, meaning the assistant is still offered.
            aviso = rs->value(1).isNull() ? 1 : vb::CByte(rs->value(1));
        }
        // "0" asks PrepararFormulario to run the completion check; "1" means the assistant is
        // already switched off, which the check answers as complete without reading.
        m_tagNoMostrar = aviso == 1 ? QStringLiteral("0") : QStringLiteral("1");
    } catch (const vb::Error &error) {
        m_sesion.reportar(QStringLiteral("CargarParametros"), error);
    }
}

void frmAsistente::texto(const QString &nombre, int numero)
{
    QWidget *c = control(nombre);
    // The text comes from the session's resources by number, with its line breaks normalised.
    const QString t = lineas(m_sesion.textoRecurso(numero));
    // The custom link and button types are tried before QAbstractButton so that their caption
    // property receives the text. A name with no registered control casts to null and sets
    // nothing.
    if (auto *label = qobject_cast<QLabel *>(c))
        label->setText(t);
    else if (auto *link = qobject_cast<vymHiperLink *>(c))
        link->setCaption(t);
    else if (auto *button = qobject_cast<vymButtonFlat *>(c))
        button->setCaption(t);
    else if (auto *opcion = qobject_cast<QAbstractButton *>(c))
        opcion->setText(t);
}

void frmAsistente::CargarTextos()
{
    texto(QStringLiteral("bExit"), 3);
    texto(QStringLiteral("bHelp"), 4);
    texto(QStringLiteral("bAnterior"), 5);
    texto(QStringLiteral("bSiguiente"), 7);
    texto(QStringLiteral("bOK"), 6);
    texto(QStringLiteral("chkNoMostrar"), 15);
    // Exit and Help get their texts but stay hidden; Escape and the window's close still close it.
    control(QStringLiteral("bExit"))->hide();
    control(QStringLiteral("bHelp"))->hide();
    // "[p]" in the resource title is replaced by the company name read in CargarParametros.
    setWindowTitle(Reemplazar(m_sesion.textoRecurso(1), QStringLiteral("[p]"), m_nombreEmpresa));
}

void frmAsistente::PrepararFormulario()
{
    CargarTextos();
    fondo(this, kFondo);
    fondo(m_noMostrar, kBarra);
    // The verdict's tag replaces the one from CargarParametros: "0" complete, "2" incomplete, or
    // "1" unchanged.
    const Verificacion v = ValidarConfiguracionInicial(m_sesion, m_tagNoMostrar);
    m_tagNoMostrar = v.tag;
    // Only a complete setup shows the box, already checked. An incomplete one ("2") is hidden here
    // and shown on the last step by estadoNavegacion, and "1" keeps it hidden.
    if (vb::Val(m_tagNoMostrar) == 0) {
        m_noMostrar->setVisible(true);
        m_noMostrar->setChecked(true);
    } else {
        m_noMostrar->setVisible(false);
    }
}

void frmAsistente::MostrarPaso(int paso)
{
    // Error 9 is raised for a step outside 1..m_cantPasos; siguiente and anterior catch it and
    // report it.
    if (paso < 1 || paso > m_cantPasos)
        vb::raise(9, QStringLiteral("MostrarPaso"));
    m_titulo->setText(m_sesion.textoRecurso(kTitulos.at(paso)));
    // Steps 11 and 12 rerun the article loaders on every visit, before any fill, so the article
    // count used below is current.
    if (paso == 11)
        aplicar(m_cargadores.CargarValoresTiposdeArticulos());
    if (paso == 12)
        aplicar(m_cargadores.CargarValoresArticulos());
    // Steps 1 and 2 refill on every visit, and step 2 is never marked filled, so its bank grid
    // reloads each time. Other steps fill only once.
    if (paso == 1 || paso == 2 || !m_llena.at(paso)) {
        llenarPagina(paso);
        if (paso != 2)
            m_llena.at(paso) = true;
        if (paso == 4) {
            // The opening-entry check runs only when step 4 is first filled and there are more
            // steps than 4. When an entry exists the balance grid is never loaded and the user
            // goes straight to step 5.
            m_asientoApertura = m_cantPasos > 4 && ValidarAsientoSI(m_sesion);
            if (m_asientoApertura) {
                // The nested call finishes with estadoNavegacion(5), so returning here skips a
                // second navigation update for step 4.
                MostrarPaso(5);
                return;
            }
            aplicar(m_cargadores.CargoValoresCuentas(3));
        }
        // Companies that already have articles skip the entry choice and land on prices. The skip
        // lives inside the first-fill branch, so later visits to step 12 (for example through
        // lblIngresarArticulos) show the page.
        if (paso == 12 && m_cargadores.cantidadArticulos() >= 1) {
            MostrarPaso(13);
            return;
        }
    }
    // Step 13 always reloads articles and then prices, so the price page reflects articles added
    // meanwhile.
    if (paso == 13) {
        aplicar(m_cargadores.CargarValoresArticulos());
        aplicar(m_cargadores.CargarValoresPrecios());
    }
    if (paso == 15) {
        auto *sucursales = static_cast<vymComboFlat *>(control(QStringLiteral("cmbSucursales")));
        // The combo's current item count is passed in mode 0, so on a first visit it is the count
        // from before this load.
        aplicar(m_cargadores.CargoValoresCFGComprobantes(0, sucursales->ListCount()));
    }
    estadoNavegacion(paso);
}

void frmAsistente::llenarPagina(int paso)
{
    // Applies (control name, resource number) pairs in the order listed.
    auto textos = [this](std::initializer_list<std::pair<const char *, int>> lista) {
        for (const auto &[nombre, numero] : lista)
            texto(QString::fromLatin1(nombre), numero);
    };
    switch (paso) {
    case 1:
        // The intro text is set directly rather than through texto because its "[p]" must first
        // become the company name.
        static_cast<QLabel *>(control(QStringLiteral("lblPaPIntroduccion(0)")))
            ->setText(lineas(
                Reemplazar(m_sesion.textoRecurso(11), QStringLiteral("[p]"), m_nombreEmpresa)));
        texto(QStringLiteral("lblPaPIntroduccion(1)"), 12);
        break;
    case 2:
        textos({{"lblCFGBancos", 201}, {"lblABMCtasBancos(1)", 202}, {"lblABMCtasBancos(0)", 203}});
        // Three columns: tick box, account name and reference. Titles come from resource 204.
        prepararGrilla(static_cast<grid::FlexGrid *>(control(QStringLiteral("grdCtasBancos"))), 3,
                       204);
        aplicar(m_cargadores.CargoValoresCuentas(1));
        break;
    case 3:
        textos({{"lblCFGTarjetas", 301},
                {"lblABMCtasTarjetas(1)", 302},
                {"lblABMCtasTarjetas(0)", 303},
                {"lblABMCtasTarjetas(2)", 305}});
        prepararGrilla(static_cast<grid::FlexGrid *>(control(QStringLiteral("grdCtasTarjetas"))), 3,
                       304);
        aplicar(m_cargadores.CargoValoresCuentas(2));
        break;
    case 4:
        textos({{"lblSaldosCtas(0)", 401}, {"lblSaldosCtas(1)", 402}});
        prepararGrilla(static_cast<grid::FlexGrid *>(control(QStringLiteral("grdSaldosCtas"))), 2,
                       403);
        break;
    case 5:
        textos({{"lblTSucursales", 27},
                {"optSucursales(0)", 21},
                {"optSucursales(1)", 22},
                {"lblTPuestosTrabajo", 28},
                {"lblPuestosTrabajo(0)", 23},
                {"lblPuestosTrabajo(1)", 24},
                {"lblABMSucursales", 25},
                {"lblABMPuestosTrabajo", 26}});
        aplicar(m_cargadores.CargarValoresSucursales(0));
        break;
    case 6:
        textos({{"lblTImpuestos", 43},
                {"lblABMImpuestos", 34},
                {"lblTTasas", 44},
                {"lblABMTasas", 37},
                {"lblABMCFGTasas", 41}});
        aplicar(m_cargadores.CargarValoresImpuestos(0));
        break;
    case 7: {
        textos({{"optImpuestosArt(0)", 51},
                {"optImpuestosArt(1)", 52},
                {"lblTRecetas", 61},
                {"lblABMCatImpTipoArticulo", 53},
                {"lblABMRecetas", 57},
                {"lblABMRelacionesCIR", 59},
                {"lblPRMReceta", 62}});
        vb::Variant receta;
        // A missing parameter leaves receta at -1 and a Null value maps to -1, so -1 marks "no
        // default recipe" for the loader.
        ValorParametro(m_sesion, 1, QStringLiteral("defRecetaImpuesto"), receta);
        m_cargadores.setRecetaDefecto(receta.isNull() ? -1 : vb::CLng(receta));
        aplicar(m_cargadores.CargarValoresImpuestosArticulos(0, std::nullopt));
        break;
    }
    case 8:
        textos({{"optTiposdePrecios(0)", 71},
                {"optTiposdePrecios(1)", 72},
                {"lblABMTiposdePrecios", 73}});
        aplicar(m_cargadores.CargarValoresTiposdePrecios(0));
        break;
    case 9:
        textos({{"lblDescuentosIntro", 91},
                {"lblDescuentosNota", 92},
                {"chkAplicarDescuentos", 93},
                {"lblABMCatContactos", 94},
                {"lblTCatDtoArticulo", 95},
                {"lblABMCatDtoArticulo", 98},
                {"lblTPorcentajesDtos", 99},
                {"lblABMPorcentajesDtos", 102}});
        aplicar(m_cargadores.CargarValoresDescuentosFacturacion(0));
        break;
    case 10:
        textos({{"lblMarcas(0)", 111},
                {"lblMarcasABM", 114},
                {"lblMarcas(2)", 115},
                {"lblUMedida(0)", 116},
                {"lblUMedidaABM", 118}});
        aplicar(m_cargadores.CargarValoresAtributosArticulos(0));
        // These texts run after the loader, so the resource texts win over any text the loader
        // gave these three controls.
        textos({{"lblAtributos(0)", 119}, {"lblAtributos(1)", 120}, {"lblAtributosABM", 121}});
        break;
    case 11:
        textos({{"lblTipoArticulo(0)", 141},
                {"lblTipoArticulo(2)", 144},
                {"lblTipoArticulo(3)", 145}});
        break;
    case 12:
        textos({{"lblTArticulo", 161},
                {"optIngresarArticulos(0)", 162},
                {"lblArticulo(0)", 163},
                {"lblArticuloABM(0)", 164},
                {"optIngresarArticulos(1)", 165},
                {"lblArticulo(1)", 166},
                {"lblArticuloABM(1)", 167},
                {"optIngresarArticulos(2)", 168},
                {"lblArticulo(2)", 169},
                {"lblArticuloABM(2)", 170}});
        // An index of -1 matches no option, so all three label/link pairs start disabled until an
        // option is chosen.
        opcionElegida(QStringLiteral("optIngresarArticulos"), -1);
        break;
    case 13:
        texto(QStringLiteral("lblIngresarArticulos"), 186);
        break;
    case 14:
        textos({{"lblReportes(0)", 131}, {"lblReportes(1)", 132}, {"lblABMReportes", 133}});
        break;
    case 15:
        textos({{"lblCFGComprobantes(0)", 191},
                {"lblCFGComprobante", 192},
                {"lblSucursales", 193},
                {"btnCFGComprobante", 194}});
        break;
    default:
        break;
    }
}

void frmAsistente::estadoNavegacion(int paso)
{
    // The neighbours are stored even at the ends (0 and m_cantPasos + 1); the matching button is
    // disabled there.
    m_anterior->setTag(QString::number(paso - 1));
    m_siguiente->setTag(QString::number(paso + 1));
    m_anterior->setEnabled(paso > 1);
    m_siguiente->setEnabled(paso < m_cantPasos);
    m_ok->setEnabled(true);
    control(QStringLiteral("bExit"))->setEnabled(true);
    m_paginas->setCurrentIndex(paso - 1);
    // Only the shown page is enabled, so hidden pages cannot take focus or shortcuts.
    for (int i = 1; i <= 15; ++i)
        pagina(i)->setEnabled(i == paso);
    // An incomplete setup offers "do not show again" only on the last step; other tag values keep
    // the visibility PrepararFormulario gave.
    if (vb::Val(m_tagNoMostrar) == 2)
        m_noMostrar->setVisible(paso == m_cantPasos);
}

void frmAsistente::aplicar(const Cambios &cambios)
{
    // Changes are keyed by registered name; a name with no control is skipped. Each field is
    // applied only when the loader set it, so unset fields leave the control as it was.
    for (const auto &[nombre, estado] : cambios.controles) {
        QWidget *c = control(nombre);
        if (!c)
            continue;
        if (estado.texto) {
            if (auto *label = qobject_cast<QLabel *>(c))
                label->setText(lineas(*estado.texto));
            else if (auto *link = qobject_cast<vymHiperLink *>(c))
                link->setCaption(lineas(*estado.texto));
        }
        if (estado.rojo)
            colorear(c, *estado.rojo ? kRojo : kNormal);
        if (estado.visible)
            c->setVisible(*estado.visible);
        if (estado.habilitado)
            c->setEnabled(*estado.habilitado);
        if (estado.marcado) {
            if (auto *opcion = qobject_cast<QAbstractButton *>(c)) {
                // The box is wired to clicked, which setChecked does not emit, so the handler is
                // called here explicitly.
                opcion->setChecked(*estado.marcado);
                // A check set by a loader runs its handler as a click would.
                if (nombre == QStringLiteral("chkAplicarDescuentos"))
                    aplicarDescuentos();
            }
        }
    }
    if (cambios.lista) {
        // The list is rebuilt from scratch and the selection found by item data, not by position.
        auto *combo = static_cast<vymComboFlat *>(control(cambios.combo));
        combo->Clear();
        for (const ItemCombo &item : cambios.lista->items)
            combo->AddItemData(item.texto, item.dato);
        combo->setListIndex(cambios.lista->seleccion ? combo->FindData(*cambios.lista->seleccion)
                                                     : -1);
    }
    if (cambios.cuentas) {
        auto *grilla = static_cast<grid::FlexGrid *>(control(cambios.grilla));
        const bool saldos = cambios.grilla == QStringLiteral("grdSaldosCtas");
        const int columnaCuenta = saldos ? 0 : 1;
        // Data rows are dropped down to the header, then appended one at a time, each at the index
        // Rows() returned before growing.
        grilla->setRows(grilla->FixedRows());
        for (const FilaCuenta &fila : *cambios.cuentas) {
            const int r = grilla->Rows();
            grilla->setRows(r + 1);
            if (!saldos) {
                // Every bank or card row starts unticked, so marcarSinReferencias sees only ticks
                // the user made after this load.
                grilla->setCell(grid::cpChecked, r, 0, r, 0,
                                vb::Variant(int32_t(grid::checkUnchecked)));
                if (fila.cuentaRoja)
                    grilla->setCell(grid::cpForeColor, r, 1, r, 1, vb::Variant(int32_t(kRojo)));
                grilla->setTextMatrix(r, 2, fila.referencia);
            }
            grilla->setTextMatrix(r, columnaCuenta, fila.cuenta);
            // The account id is stored as cell data in the account column; editarCuenta and
            // marcarSinReferencias read it back from that column.
            grilla->setCell(grid::cpData, r, columnaCuenta, r, columnaCuenta, vb::Variant(fila.id));
            if (saldos) {
                grilla->setTextMatrix(r, 1, fila.saldo);
                if (fila.filaRoja)
                    grilla->setCell(grid::cpForeColor, r, 0, r, grilla->Cols() - 1,
                                    vb::Variant(int32_t(kRojo)));
            }
        }
    }
}

// One header row and no fixed columns, so data rows start at 1. Missing "|"-separated title pieces
// leave their header cells blank.
void frmAsistente::prepararGrilla(grid::FlexGrid *grilla, int columnas, int textoTitulos)
{
    grilla->setCols(columnas);
    grilla->setFixedRows(1);
    grilla->setFixedCols(0);
    grilla->setRows(1);
    grilla->setRowHeight(0, 320);
    ui::setGoldSelection(*grilla);
    const QStringList titulos = m_sesion.textoRecurso(textoTitulos).split(u'|');
    for (int c = 0; c < columnas; ++c)
        grilla->setTextMatrix(0, c, c < titulos.size() ? titulos.at(c) : QString());
    if (columnas == 3) {
        grilla->setColWidth(0, 300);
        grilla->setColWidth(1, 3200);
        // The "..." list gives the reference column a cell button, whose click opens the account
        // editor through CellButtonClick.
        grilla->setColComboList(2, QStringLiteral("..."));
        grilla->setEditable(2);
    } else {
        grilla->setColWidth(0, 3600);
        grilla->setEditable(0);
    }
    grilla->setExtendLastCol(true);
}

bool frmAsistente::sav_ValidarPaso(int paso)
{
    // Only the tax-recipe step keeps something when it is left: the default recipe. A save that
    // fails keeps the user on the page.
    if (paso != 7)
        return true;
    try {
        auto *recetas = static_cast<vymComboFlat *>(control(QStringLiteral("cmbPRMReceta")));
        // With no recipe chosen nothing is written and the move still goes ahead.
        if (recetas->ListIndex() >= 0)
            GuardarParametro(m_sesion.conexion(), QStringLiteral("defRecetaImpuesto"),
                             vb::Variant(recetas->ItemData(recetas->ListIndex())));
        return true;
    } catch (const std::exception &error) {
        m_sesion.reportar(QStringLiteral("sav_ValidarPaso"), error);
        return false;
    }
}

void frmAsistente::siguiente()
{
    // The current step is saved before leaving it; a failed save cancels the move.
    if (!sav_ValidarPaso(pasoActual()))
        return;
    try {
        MostrarPaso(int(vb::Val(m_siguiente->Tag())));
    } catch (const vb::Error &error) {
        m_sesion.reportar(QStringLiteral("MostrarPaso"), error);
    }
}

void frmAsistente::anterior()
{
    try {
        MostrarPaso(int(vb::Val(m_anterior->Tag())));
    } catch (const vb::Error &error) {
        m_sesion.reportar(QStringLiteral("MostrarPaso"), error);
    }
}

void frmAsistente::finalizar()
{
    // The box is hidden whenever it is not offered, so checking visibility keeps a stale check
    // from switching the assistant off.
    if (m_noMostrar->isVisible() && m_noMostrar->isChecked())
        NoMostrarAsistente(m_sesion);
    close();
}

void frmAsistente::noMostrarCambiado(bool marcado)
{
    // Only checking the box triggers the check; unchecking needs no confirmation.
    if (!marcado)
        return;
    const Verificacion v = ValidarConfiguracionInicial(m_sesion, m_tagNoMostrar);
    m_tagNoMostrar = v.tag;
    // A complete setup accepts the check silently. An incomplete one asks the user, and answering
    // No unchecks the box. With no dialog service the box stays checked.
    if (v.completa)
        return;
    if (m_sesion.dialogs
        && m_sesion.dialogs->MsgInfo(m_sesion.textoRecurso(16), kPreguntaSiNo, m_sesion.titulo)
               == kNo)
        m_noMostrar->setChecked(false);
}

void frmAsistente::opcionElegida(const QString &arreglo, int indice)
{
    // Each two-option array enables its edit link only for option 1. The article array enables
    // only the label and link pair of the chosen option.
    if (arreglo == QStringLiteral("optSucursales"))
        control(QStringLiteral("lblABMSucursales"))->setEnabled(indice == 1);
    else if (arreglo == QStringLiteral("optImpuestosArt"))
        control(QStringLiteral("lblABMCatImpTipoArticulo"))->setEnabled(indice == 1);
    else if (arreglo == QStringLiteral("optTiposdePrecios"))
        control(QStringLiteral("lblABMTiposdePrecios"))->setEnabled(indice == 1);
    else if (arreglo == QStringLiteral("optIngresarArticulos"))
        for (int i = 0; i < 3; ++i) {
            control(Elemento(QStringLiteral("lblArticulo"), i))->setEnabled(i == indice);
            control(Elemento(QStringLiteral("lblArticuloABM"), i))->setEnabled(i == indice);
        }
}

void frmAsistente::aplicarDescuentos()
{
    // The box's own state drives the page, so this works for a user click and for a loader-set
    // check alike.
    const bool activo
        = static_cast<QCheckBox *>(control(QStringLiteral("chkAplicarDescuentos")))->isChecked();
    control(QStringLiteral("lblABMCatContactos"))->setEnabled(activo);
    control(QStringLiteral("lblDescuentosNota"))->setVisible(!activo);
    for (const char *nombre : {"lblTCatDtoArticulo", "lblCatDtoArticulo", "lblABMCatDtoArticulo"})
        control(QString::fromLatin1(nombre))->setVisible(activo);
    // Percentages are shown only when discounts apply and the loader found discount categories.
    const bool porcentajes = activo && m_cargadores.hayCategoriasDescuento();
    for (const char *nombre :
         {"lblTPorcentajesDtos", "lblPorcentajesDtos", "lblABMPorcentajesDtos"})
        control(QString::fromLatin1(nombre))->setVisible(porcentajes);
}

void frmAsistente::recetaElegida()
{
    auto *recetas = static_cast<vymComboFlat *>(control(QStringLiteral("cmbPRMReceta")));
    // The label turns red while no recipe is chosen or the list is empty, and returns to the
    // normal colour once one is.
    colorear(control(QStringLiteral("lblPRMReceta")),
             recetas->ListIndex() < 0 || recetas->ListCount() == 0 ? kRojo : kNormal);
}

void frmAsistente::configurarComprobantes()
{
    auto *sucursales = static_cast<vymComboFlat *>(control(QStringLiteral("cmbSucursales")));
    // Without a chosen branch the focus moves to the combo and nothing opens.
    if (sucursales->ListIndex() < 0) {
        sucursales->setFocus();
        return;
    }
    m_lanzadores.ABMTipoComprobante(sucursales->ItemData(sucursales->ListIndex()));
    // Mode 1 reloads after the editor closes, whatever the editor did.
    aplicar(m_cargadores.CargoValoresCFGComprobantes(1, sucursales->ListCount()));
}

void frmAsistente::editarCuenta(grid::FlexGrid *grilla, int fila, uint8_t modo, int columnaCuenta)
{
    // An empty grid or a header row has no account to open.
    if (grilla->Rows() <= grilla->FixedRows())
        return;
    if (fila == -1)
        fila = grilla->Row();
    if (fila < grilla->FixedRows())
        return;
    const int32_t cuenta = vb::CLng(grilla->Cell(grid::cpData, fila, columnaCuenta));
    // The grid reloads only when the editor reports a change.
    if (m_lanzadores.ABMCuentas(QStringLiteral("ID=") + QString::number(cuenta)))
        aplicar(m_cargadores.CargoValoresCuentas(modo));
}

void frmAsistente::marcarSinReferencias(grid::FlexGrid *grilla, uint8_t modo)
{
    QStringList cuentas;
    // Collects the ids of ticked rows from column 1. For example, ticked rows holding ids 12 and
    // 40 give "12,40". With no ticks nothing is written or reloaded.
    for (int r = grilla->FixedRows(); r < grilla->Rows(); ++r)
        if (vb::CLng(grilla->Cell(grid::cpChecked, r, 0)) == grid::checkChecked)
            cuentas << QString::number(vb::CLng(grilla->Cell(grid::cpData, r, 1)));
    if (cuentas.isEmpty())
        return;
    GrabarCtasNoManejanReferencia(m_sesion, cuentas.join(u','));
    aplicar(m_cargadores.CargoValoresCuentas(modo));
}

void frmAsistente::enlaceClic(const QString &nombre)
{
    // Generic editors report through their result whether to reload the page.
    auto generico = [this](int16_t vista) { return m_lanzadores.ABMGenerico(vista, 0); };
    auto grilla = [this](const char *nombreGrilla) {
        return static_cast<grid::FlexGrid *>(control(QString::fromLatin1(nombreGrilla)));
    };
    // For example, company 5 under VYM04 gives "EMP=5|KEY=VYM04", passed to itemloader.exe.
    const QString clave = QStringLiteral("EMP=") + QString::number(m_sesion.empresa)
                          + QStringLiteral("|KEY=") + m_sesion.appKey;
    if (nombre == QStringLiteral("lblABMSucursales"))
        generico(77);
    else if (nombre == QStringLiteral("lblABMPuestosTrabajo")) {
        if (generico(86))
            aplicar(m_cargadores.CargarValoresSucursales(1));
    } else if (nombre == QStringLiteral("lblABMImpuestos")) {
        if (generico(16))
            aplicar(m_cargadores.CargarValoresImpuestos(0));
    } else if (nombre == QStringLiteral("lblABMTasas")) {
        if (generico(17))
            aplicar(m_cargadores.CargarValoresImpuestos(1));
    } else if (nombre == QStringLiteral("lblABMCFGTasas"))
        m_lanzadores.ConfigurarImpuestos();
    else if (nombre == QStringLiteral("lblABMCatImpTipoArticulo"))
        generico(79);
    else if (nombre == QStringLiteral("lblABMRecetas")
             || nombre == QStringLiteral("lblABMRelacionesCIR")) {
        const bool recetas = nombre == QStringLiteral("lblABMRecetas");
        if (recetas ? m_lanzadores.ABMRecetas() : m_lanzadores.ABMCatImpuestoReceta()) {
            auto *combo = static_cast<vymComboFlat *>(control(QStringLiteral("cmbPRMReceta")));
            // The current recipe choice is carried into the reload so it survives the rebuilt
            // list; mode 1 follows the recipe editor and mode 2 the relations editor.
            std::optional<int32_t> actual;
            if (combo->ListIndex() >= 0)
                actual = combo->ItemData(combo->ListIndex());
            aplicar(m_cargadores.CargarValoresImpuestosArticulos(recetas ? 1 : 2, actual));
        }
    } else if (nombre == QStringLiteral("lblABMTiposdePrecios"))
        m_lanzadores.ABMTiposdePrecios();
    else if (nombre == QStringLiteral("lblABMCatContactos"))
        generico(10);
    else if (nombre == QStringLiteral("lblABMCatDtoArticulo")) {
        if (generico(84))
            aplicar(m_cargadores.CargarValoresDescuentosFacturacion(1));
    } else if (nombre == QStringLiteral("lblABMPorcentajesDtos")) {
        if (m_lanzadores.ABMPorcentajeDescuentos())
            aplicar(m_cargadores.CargarValoresDescuentosFacturacion(1));
    } else if (nombre == QStringLiteral("lblUMedidaABM")) {
        if (generico(72))
            aplicar(m_cargadores.CargarValoresAtributosArticulos(1));
    } else if (nombre == QStringLiteral("lblMarcasABM")) {
        if (generico(71))
            aplicar(m_cargadores.CargarValoresAtributosArticulos(2));
    } else if (nombre == QStringLiteral("lblAtributosABM"))
        m_lanzadores.ABMAtributosArticulos();
    else if (nombre == QStringLiteral("lblArticuloABM(0)"))
        m_lanzadores.ABMArticulos(0);
    else if (nombre == QStringLiteral("lblArticuloABM(1)"))
        m_lanzadores.ABMArticulos(1);
    else if (nombre == QStringLiteral("lblArticuloABM(2)"))
        m_lanzadores.ActivarEXE(QStringLiteral("itemloader.exe"), clave);
    else if (nombre == QStringLiteral("lblIngresarArticulos"))
        MostrarPaso(12);
    else if (nombre == QStringLiteral("lblABMReportes"))
        m_lanzadores.ActivarEXE(QStringLiteral("layoutstudio.exe"), QString());
    else if (nombre == QStringLiteral("lblCFGComprobante"))
        configurarComprobantes();
    else if (nombre == QStringLiteral("lblABMCtasBancos(0)")) {
        if (m_lanzadores.ABMCuentas(QStringLiteral("TC=9|CR=R")))
            aplicar(m_cargadores.CargoValoresCuentas(1));
    } else if (nombre == QStringLiteral("lblABMCtasBancos(1)"))
        marcarSinReferencias(grilla("grdCtasBancos"), 1);
    else if (nombre == QStringLiteral("lblABMCtasTarjetas(0)")) {
        if (m_lanzadores.ABMCuentas(QStringLiteral("TC=21|CR=R")))
            aplicar(m_cargadores.CargoValoresCuentas(2));
    } else if (nombre == QStringLiteral("lblABMCtasTarjetas(1)"))
        marcarSinReferencias(grilla("grdCtasTarjetas"), 2);
    else if (nombre == QStringLiteral("lblABMCtasTarjetas(2)"))
        MostrarAyuda(m_sesion, QStringLiteral("PrimerEstadoCuenta"));
}

void frmAsistente::closeEvent(QCloseEvent *event)
{
    event->accept();
    // The flag makes Descargado fire once even if the window receives more than one close.
    if (!m_descargado) {
        m_descargado = true;
        emit Descargado();
    }
}

} // namespace tuneup
