/*
 * Shows one article's card. On the first show CargarDetalle reads the data through LeerDetalle,
 * fills the labels, tries the two photo paths in turn, and Ubicar lays everything out on a panel
 * inside a grey frame. prm_InConexion, prm_InArticulo and prm_InVariedad must be set before that
 * first show. Sizes are given in twips and converted to pixels, and Ubicar runs again on every
 * resize. A click on the close caption accepts the dialog.
 */
#include "frmfoto.h"

#include "detallearticulo.h"

#include "ui/colors.h"
#include "ui/twips.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>

namespace itemfinder {

namespace {

// The card's size in twips; the first placement centres it as if it were the full width.
constexpr int kAncho = 8800;
constexpr int kAnchoCentrado = 9460;
constexpr int kAlto = 7600;

QLabel *etiqueta(QWidget *panel, const QString &nombre, const QFont &fuente,
                 const QColor &color = {})
{
    auto *l = new QLabel(panel);
    l->setObjectName(nombre);
    l->setFont(fuente);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setWordWrap(true);
    // A default QColor is invalid, so a label given no colour keeps its palette's text colour.
    if (color.isValid()) {
        QPalette paleta = l->palette();
        paleta.setColor(QPalette::WindowText, color);
        l->setPalette(paleta);
    }
    return l;
}

} // namespace

frmFoto::frmFoto(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_picFoto(new QWidget(this))
{
    QPalette gris = palette();
    gris.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(gris);
    // The grey shows only in the margin Ubicar leaves around m_picFoto.
    setAutoFillBackground(true);

    m_picFoto->setObjectName(QStringLiteral("picFoto"));
    QPalette panel = m_picFoto->palette();
    panel.setColor(QPalette::Window, ui::toQColor(ui::sys::WindowBackground));
    m_picFoto->setPalette(panel);
    m_picFoto->setAutoFillBackground(true);

    m_imgArticulo = new QLabel(m_picFoto);
    m_imgArticulo->setObjectName(QStringLiteral("imgArticulo"));
    m_lblTitulo = etiqueta(m_picFoto, QStringLiteral("lblTitulo"),
                           QFont(QStringLiteral("Tahoma"), 20), Qt::red);
    m_lblPrecio
        = etiqueta(m_picFoto, QStringLiteral("lblPrecio"), QFont(QStringLiteral("Tahoma"), 14));
    m_lblCaracteristicas = etiqueta(m_picFoto, QStringLiteral("lblCaracteristicas"),
                                    QFont(QStringLiteral("Tahoma"), 8), QColor(64, 64, 64));
    m_lblCerrar
        = etiqueta(m_picFoto, QStringLiteral("lblCerrar"), QFont(QStringLiteral("Calibri"), 10));
    m_lblCerrar->setText(QStringLiteral("[ESC] - Cerrar Pantalla"));
    m_lblCerrar->setCursor(Qt::PointingHandCursor);
    m_lblCerrar->installEventFilter(this);
    resize(ui::twipsToPixels(kAncho), ui::twipsToPixels(kAlto));
}

void frmFoto::showEvent(QShowEvent *event)
{
    if (!m_cargado) {
        m_cargado = true;
        CargarDetalle();
        if (const QScreen *pantalla = screen()) {
            const QRect area = pantalla->geometry();
            // Centring by kAnchoCentrado instead of kAncho shifts the card left by (9460 − 8800) /
            // 2 = 330 twips.
            move(area.left() + (area.width() - ui::twipsToPixels(kAnchoCentrado)) / 2,
                 area.top() + (area.height() - ui::twipsToPixels(kAlto)) / 3);
        }
    }
    QDialog::showEvent(event);
}

void frmFoto::CargarDetalle()
{
    m_lblTitulo->clear();
    m_lblPrecio->clear();
    m_lblCaracteristicas->clear();
    m_imgArticulo->clear();
    // Without a connection the card stays blank; the labels were cleared first, so nothing from
    // before remains.
    if (!prm_InConexion)
        return;
    const DetalleArticulo detalle = LeerDetalle(*prm_InConexion, prm_InArticulo, prm_InVariedad);
    m_lblTitulo->setText(detalle.titulo);
    m_lblPrecio->setText(detalle.precio);
    m_lblCaracteristicas->setText(detalle.descripcion);
    // A photo that cannot be read leaves the card without one, silently.
    QPixmap foto(RutaFoto(detalle.carpeta, detalle.archivo));
    if (foto.isNull())
        foto = QPixmap(RutaFotoAlternativa(detalle.carpeta, detalle.archivo));
    if (!foto.isNull()) {
        m_imgArticulo->setPixmap(foto);
        // The label takes the picture's own size, unscaled, so Ubicar can centre it by that size.
        m_imgArticulo->resize(foto.size());
    }
    Ubicar();
}

void frmFoto::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Ubicar();
}

void frmFoto::Ubicar()
{
    // A 100-twip margin on every side leaves the grey frame showing around the panel.
    const int margen = ui::twipsToPixels(100);
    m_picFoto->setGeometry(margen, margen, width() - 2 * margen, height() - 2 * margen);
    const int ancho = m_picFoto->width();
    const int alto = m_picFoto->height();
    m_lblTitulo->setGeometry(0, ui::twipsToPixels(60), ancho, ui::twipsToPixels(915));
    m_lblPrecio->setGeometry(0, ui::twipsToPixels(960), ancho, ui::twipsToPixels(315));
    const int anchoCerrar = ui::twipsToPixels(2235);
    const int altoCerrar = ui::twipsToPixels(255);
    // The close caption is centred across the panel, with its bottom 60 twips above the panel's
    // bottom edge.
    m_lblCerrar->setGeometry((ancho - anchoCerrar) / 2, alto - altoCerrar - ui::twipsToPixels(60),
                             anchoCerrar, altoCerrar);
    const QSize foto = m_imgArticulo->pixmap().isNull() ? QSize() : m_imgArticulo->pixmap().size();
    m_imgArticulo->setGeometry((ancho - foto.width()) / 2, (alto - foto.height()) / 2, foto.width(),
                               foto.height());
    const int altoCaracteristicas = ui::twipsToPixels(1035);
    // The description block ends 80 twips above the close caption and spans the panel's width less
    // 60 twips on each side.
    m_lblCaracteristicas->setGeometry(
        ui::twipsToPixels(60), m_lblCerrar->y() - altoCaracteristicas - ui::twipsToPixels(80),
        ancho - ui::twipsToPixels(120), altoCaracteristicas);
    // The photo lies under the labels where it is larger than the free space.
    m_imgArticulo->lower();
}

bool frmFoto::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lblCerrar && event->type() == QEvent::MouseButtonRelease) {
        prm_InConexion = nullptr;
        accept();
        // Returning true keeps the release from reaching the label itself.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace itemfinder
