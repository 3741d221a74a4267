/*
 * Builds the about dialog at a fixed size given in twips. It has a command-bar frame whose ribbon
 * caption is the window title, a painted band with the product picture, the read-only system text,
 * three links and an OK button. The links and the button call the Servicios callbacks. The command
 * bars' Resize signal drives cmdBars_Resize, which places every child from the client rect down to
 * the fixed height.
 */
#include "frmabout.h"

#include "shell/navigation/shellcontext.h"

#include "ui/colors.h"
#include "ui/commandbar.h"
#include "ui/commandbars.h"
#include "ui/twips.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymhiperlink.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>

#include <algorithm>

namespace shell {

namespace {

constexpr double kAnchoTwips = 7500;
constexpr double kAltoTwips = 5250;
constexpr double kMargenImagenTwips = 60;
constexpr double kSeparacionBarrasTwips = 20;
constexpr ui::VbColor kFondo = ui::rgb(206, 207, 222);
constexpr ui::VbColor kFondoTexto = ui::rgb(255, 255, 255);
constexpr int kAltoBanda = 72;
constexpr int kMargen = 12;

// The product picture of this application, drawn to the band's height.
QPixmap imagenProducto(int ancho, int alto)
{
    QPixmap imagen(ancho, alto);
    QPainter pintor(&imagen);
    QLinearGradient degradado(0, 0, ancho, 0);
    degradado.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    degradado.setColorAt(1, QColor(0x5b, 0x86, 0xb4));
    // The gradient fills the whole pixmap, so none of its initial contents show.
    pintor.fillRect(imagen.rect(), degradado);
    pintor.setPen(Qt::white);
    QFont letra = pintor.font();
    letra.setPointSize(18);
    letra.setBold(true);
    pintor.setFont(letra);
    // The caption starts 12 px from the left edge and is centred vertically in the band.
    pintor.drawText(imagen.rect().adjusted(12, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Pelmo Zodavide"));
    return imagen;
}

ui::vymHiperLink *enlace(QWidget *padre, const QString &texto)
{
    auto *link = new ui::vymHiperLink(padre);
    link->setCaption(texto);
    // Links take the window's background colour so they blend into it.
    link->setBackColor(kFondo);
    return link;
}

} // namespace

frmAbout::frmAbout(Servicios servicios, QWidget *parent)
    : QDialog(parent), m_s(std::move(servicios)), m_cmdBars(std::make_unique<ui::CommandBars>(this))
{
    // The title is text 11 followed by the application title, and the ribbon caption repeats it.
    setWindowTitle(m_s.texto(11) + kTituloApp);
    // The size is fixed, so the layout in cmdBars_Resize can measure everything from height().
    setFixedSize(ui::twipsToPixels(kAnchoTwips), ui::twipsToPixels(kAltoTwips));
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, ui::toQColor(kFondo));
    setPalette(fondo);

    m_picTop = new QWidget(this);
    m_image1 = new QLabel(m_picTop);
    // The image is offset from the band's left edge; cmdBars_Resize draws it narrower by that
    // offset so it ends at the band's right edge.
    m_image1->move(ui::twipsToPixels(kMargenImagenTwips), 0);

    m_tbDatos = new QPlainTextEdit(this);
    m_tbDatos->setReadOnly(true);
    QPalette blanco = m_tbDatos->palette();
    blanco.setColor(QPalette::Base, ui::toQColor(kFondoTexto));
    m_tbDatos->setPalette(blanco);
    // The text comes with Windows line breaks; the box shows one break per line.
    m_tbDatos->setPlainText(
        QString(m_s.datosSistema).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    m_hlInfo = enlace(this, m_s.texto(606));
    m_hlThank = enlace(this, m_s.texto(605));
    m_hlWeb = enlace(this, m_s.sitioWeb);
    m_bfOK = new ui::vymButtonFlat(this);
    m_bfOK->setCaption(m_s.texto(607));
    m_bfOK->setBackColor(kFondo);

    connect(m_bfOK, &ui::vymButtonFlat::Click, this, &QDialog::accept);
    connect(m_hlInfo, &ui::vymHiperLink::Click, this, [this] { m_s.informacionSistema(); });
    connect(m_hlThank, &ui::vymHiperLink::Click, this,
            [this] { m_s.navegar2Web(kPaginaAgradecimientos); });
    connect(m_hlWeb, &ui::vymHiperLink::Click, this, [this] { m_s.navegar2Web(kPaginaWeb); });
    // OpcionesRibbon also calls cmdBars_Resize directly, so the children are placed even before
    // any Resize signal arrives.
    connect(m_cmdBars.get(), &ui::CommandBars::Resize, this, &frmAbout::cmdBars_Resize);

    OpcionesRibbon();
}

frmAbout::~frmAbout() = default;

// The main window's ribbon look without its tabs or application button: a frame whose band
// shows the window's caption, as the main window's shows its own.
void frmAbout::OpcionesRibbon()
{
    m_cmdBars->AddRibbonBar(windowTitle())->EnableFrameTheme(true);
    // The status bar is hidden and the layout recalculated before the first placement, which reads
    // ClientRect.
    m_cmdBars->statusBar().setVisible(false);
    m_cmdBars->RecalcLayout();
    cmdBars_Resize();
}

void frmAbout::cmdBars_Resize()
{
    if (isMinimized())
        return;
    const QRect cliente = m_cmdBars->ClientRect();
    // The width runs from x 0 to the client rect's right edge.
    const int ancho = cliente.x() + cliente.width();
    m_picTop->setGeometry(cliente.left(), cliente.top() + ui::twipsToPixels(kSeparacionBarrasTwips),
                          ancho, kAltoBanda);
    // The picture is redrawn on every resize. Example: a 500 px band with the image at x 4 gives a
    // 496 by 72 picture.
    m_image1->setPixmap(imagenProducto(ancho - m_image1->x(), kAltoBanda));
    m_image1->resize(m_image1->pixmap().size());

    // The rest follows the band down the window's fixed height.
    const int arriba = m_picTop->geometry().bottom() + kMargen;
    const int abajo = height() - kMargen;
    const int altoEnlace = m_hlInfo->sizeHint().height();
    const int altoBoton = 26;
    // Example: height 350 gives abajo 338. With 20 px links, enlaces is 338 - 60 - 8 = 270, and
    // the links sit at 270, 294 and 318, so the last one ends at 338.
    const int enlaces = abajo - 3 * altoEnlace - 8;
    m_tbDatos->setGeometry(kMargen, arriba, width() - 2 * kMargen,
                           std::max(0, enlaces - kMargen - arriba));
    int y = enlaces;
    for (ui::vymHiperLink *link : {m_hlInfo, m_hlThank, m_hlWeb}) {
        link->move(kMargen, y);
        link->adjustSize();
        y += altoEnlace + 4;
    }
    // The 96 by 26 OK button sits at the bottom right inside the margin, its bottom level with the
    // last link's.
    m_bfOK->setGeometry(width() - kMargen - 96, abajo - altoBoton, 96, altoBoton);
}

} // namespace shell
