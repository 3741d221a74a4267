/*
 * Draws the journal document's top strip and places its help image. The constructor paints the
 * three tinted help icons once and shows the first; SetPictureHelp switches among them by
 * application key. paintEvent fills the band, then draws an inner margin frame and an outer border
 * frame from the three colour properties, and each colour setter schedules a repaint. On each
 * resize the image's place is worked out in twips by UbicarImagenAyuda and converted to pixels.
 * The event filter on the image turns a left-button release into HelpClick. ReadProperties and
 * WriteProperties carry the colours and help visibility through a property bag against the class
 * defaults.
 */
#include "barramenu.h"

#include "ui/iconpainter.h"
#include "ui/propertybag.h"
#include "ui/twips.h"
#include "vb/conversion.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace journaldoc {

namespace {

constexpr int kLadoAyuda = 240; // twips: a 16 x 16 picture

// The help symbol in the edition's colour.
QPixmap iconoAyuda(ui::icons::Tone tono)
{
    // The pixmap starts transparent, so only the painted symbol shows over the strip's back
    // colour.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    ui::icons::paintIcon(p, ui::icons::Symbol::Help, tono, ui::icons::Badge::None);
    return pixmap;
}

} // namespace

QPoint UbicarImagenAyuda(int ancho, int alto, int anchoImagen, int altoImagen, int32_t maxLeft)
{
    // Worked example on a 3000 x 400 twip strip with the 240 twip image: left = 3000 - 240 - 100 =
    // 2660 and top = (400 - 240 - 20) / 2 = 70.
    int left = ancho - anchoImagen - 100;
    const int top = (alto - altoImagen - 20) / 2;
    // maxLeft wins on a narrow strip. With ancho 500, left would be 160, and a maxLeft of 1200
    // moves it to 1200, even though the image then reaches past the right edge.
    if (left < maxLeft)
        left = maxLeft;
    return {left, top};
}

// All three tones are painted up front, so switching edition only swaps the label's pixmap.
vymTooMenu::vymTooMenu(QWidget *parent)
    : QWidget(parent), m_iconos{iconoAyuda(ui::icons::Tone::Blue), iconoAyuda(ui::icons::Tone::Green),
                                iconoAyuda(ui::icons::Tone::Amber)},
      m_imgHelp(new QLabel(this))
{
    m_imgHelp->setObjectName(QStringLiteral("imgHelp"));
    m_imgHelp->setCursor(Qt::PointingHandCursor);
    m_imgHelp->setFixedSize(ui::twipsToPixels(kLadoAyuda), ui::twipsToPixels(kLadoAyuda));
    // The strip filters the label's events itself, because a QLabel has no clicked signal.
    m_imgHelp->installEventFilter(this);
    mostrarPicture(1);
}

void vymTooMenu::setBackColor(ui::VbColor color)
{
    m_backColor = color;
    update();
}

void vymTooMenu::setBorderColor(ui::VbColor color)
{
    m_borderColor = color;
    update();
}

void vymTooMenu::setMargenColor(ui::VbColor color)
{
    m_margenColor = color;
    update();
}

bool vymTooMenu::HelpVisible() const
{
    // isHidden reports the state that was set, even while the strip itself is not shown, where
    // isVisible would report false.
    return !m_imgHelp->isHidden();
}

void vymTooMenu::setHelpVisible(bool visible)
{
    m_imgHelp->setHidden(!visible);
}

void vymTooMenu::SetPictureHelp(const QString &claveApp)
{
    const QString clave = claveApp.toLower();
    // The key is compared in lower case, so "VYM02" also matches. Any other key leaves m_picture
    // and the pixmap unchanged.
    if (clave == u"vym01")
        mostrarPicture(1);
    else if (clave == u"vym02")
        mostrarPicture(2);
    else if (clave == u"vym03")
        mostrarPicture(3);
}

void vymTooMenu::mostrarPicture(int indice)
{
    m_picture = indice;
    // indice 1 to 3 maps to array slots 0 to 2. The only callers pass 1, 2 or 3.
    m_imgHelp->setPixmap(m_iconos[static_cast<std::size_t>(indice - 1)]);
}

QPoint vymTooMenu::PosicionAyuda() const
{
    return {static_cast<int>(ui::pixelsToTwips(m_imgHelp->x())),
            static_cast<int>(ui::pixelsToTwips(m_imgHelp->y()))};
}

void vymTooMenu::ReadProperties(const ui::PropertyBag &bag)
{
    // Each colour is read as a long, and the class default is handed to the bag as the fallback
    // value.
    const auto color = [&bag](const char *clave, ui::VbColor defecto) {
        return static_cast<ui::VbColor>(
            vb::CLng(bag.ReadProperty(QString::fromLatin1(clave), vb::Variant(int32_t(defecto)))));
    };
    setBackColor(color("BackColor", kBackColor));
    setBorderColor(color("BorderColor", kBorderColor));
    setMargenColor(color("MargenColor", kMargenColor));
    setHelpVisible(vb::CBool(bag.ReadProperty(QStringLiteral("HelpVisible"), vb::Variant(false))));
}

void vymTooMenu::WriteProperties(ui::PropertyBag &bag) const
{
    // Each value is written next to the same default that ReadProperties falls back to.
    bag.WriteProperty(QStringLiteral("BackColor"), vb::Variant(int32_t(m_backColor)),
                      vb::Variant(int32_t(kBackColor)));
    bag.WriteProperty(QStringLiteral("BorderColor"), vb::Variant(int32_t(m_borderColor)),
                      vb::Variant(int32_t(kBorderColor)));
    bag.WriteProperty(QStringLiteral("MargenColor"), vb::Variant(int32_t(m_margenColor)),
                      vb::Variant(int32_t(kMargenColor)));
    bag.WriteProperty(QStringLiteral("HelpVisible"), vb::Variant(HelpVisible()),
                      vb::Variant(false));
}

void vymTooMenu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Paint order matters: fill first, then the margin frame one pixel in, then the border on the
    // outermost pixel. The -1 adjustments keep a one-pixel pen's rectangle inside the widget.
    p.fillRect(rect(), ui::toQColor(m_backColor));
    p.setPen(ui::toQColor(m_margenColor));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
    p.setPen(ui::toQColor(m_borderColor));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void vymTooMenu::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    // The widget's pixel size is turned into twips for the placement, and the result is turned
    // back into pixels for move.
    const QPoint lugar = UbicarImagenAyuda(static_cast<int>(ui::pixelsToTwips(width())),
                                           static_cast<int>(ui::pixelsToTwips(height())),
                                           kLadoAyuda, kLadoAyuda, m_maxLeftImg);
    m_imgHelp->move(ui::twipsToPixels(lugar.x(), lugar.y()));
}

bool vymTooMenu::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only a left-button release raises HelpClick, and the event is still passed on to the base
    // filter.
    if (objeto == m_imgHelp && evento->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton)
        emit HelpClick();
    return QWidget::eventFilter(objeto, evento);
}

} // namespace journaldoc
