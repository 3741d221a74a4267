/*
 * Builds a collapsible panel: a header strip holding a title label, one of two expand and collapse
 * buttons and frame shapes, over a framed body. Sizes are kept in twips and turned into pixels by
 * loc_Layout whenever the panel is resized or its height is set. Clicks on the title and buttons
 * arrive through eventFilter and switch the state through Expandir and Contraer, which change the
 * height and report it. Colour setters store a colour and repaint every part through loc_SetColor.
 * ReadProperties and WriteProperties load and store the design settings from a property bag.
 */
#include "ctrfiltros.h"

#include "figura.h"

#include "ui/propertybag.h"
#include "ui/twips.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace filterctl {

namespace {

// Twips of the parts the layout places.
constexpr double kTituloIzquierda = 120;
constexpr double kTituloArriba = 75;
constexpr double kBotonAncho = 210;
constexpr double kBotonAlto = 195;
constexpr double kBotonMargenDerecho = 150;
constexpr double kBotonArriba = 85;
constexpr double kMarcoBoton = 15;
constexpr double kMarcoSuperiorExtra = 120; // the strip frame's lower edge falls outside, clipped
constexpr double kSolapeCuerpo = 10;

// The edge colour shared by both glyphs.
const QColor kVerdeBorde(0x0A, 0x90, 0x09);

// The close glyph: a short green bar in the seventh row, like a minimise button.
QPixmap glifoContraer()
{
    QImage image(14, 13, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int x = 4; x < 10; ++x)
        image.setPixelColor(x, 6, (x == 4 || x == 9) ? kVerdeBorde : QColor(0x53, 0xB7, 0x5B));
    return QPixmap::fromImage(image);
}

// The open glyph: a small green square shaded from top to bottom, like a restore button.
QPixmap glifoAmpliar()
{
    QImage image(14, 13, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QColor interior[]
        = {QColor(0x0C, 0xAA, 0x0B), QColor(0x0E, 0xB4, 0x0D), QColor(0x0F, 0xC0, 0x0E)};
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool borde = y == 0 || y == 4 || x == 0 || x == 5;
            // Edge rows and columns use the edge colour; rows 1 to 3 each take their own interior
            // shade, and the ternary never evaluates interior for rows 0 and 4.
            image.setPixelColor(4 + x, 4 + y, borde ? kVerdeBorde : interior[y - 1]);
        }
    }
    return QPixmap::fromImage(image);
}

QLabel *boton(const char *name, const QPixmap &glyph, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(glyph);
    label->setAlignment(Qt::AlignCenter);
    // Needed for pintarFondo's Window colour to show behind the glyph.
    label->setAutoFillBackground(true);
    label->resize(ui::twipsToPixels(kBotonAncho), ui::twipsToPixels(kBotonAlto));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

Figura *figura(const char *name, Figura::Forma forma, QWidget *parent)
{
    auto *shape = new Figura(forma, parent);
    shape->setObjectName(QLatin1String(name));
    return shape;
}

void pintarFondo(QWidget *widget, ui::VbColor color)
{
    QPalette palette = widget->palette();
    // Window is painted only on widgets with autoFillBackground, which the constructor turns on
    // for each widget painted here.
    palette.setColor(QPalette::Window, ui::toQColor(color));
    widget->setPalette(palette);
}

} // namespace

// Members are built in their declaration order, not the order written, and the header widget must
// exist before the parts parented to it.
ctrFiltros::ctrFiltros(QWidget *parent)
    : QWidget(parent), m_picHeaderFiltros(new QWidget(this)),
      m_shWhite(figura("shWhite", Figura::Forma::Rectangulo, m_picHeaderFiltros)),
      m_lbTitFiltros(new QLabel(m_picHeaderFiltros)),
      m_picContraer(boton("picContraer", glifoContraer(), m_picHeaderFiltros)),
      m_picAmpliar(boton("picAmpliar", glifoAmpliar(), m_picHeaderFiltros)),
      m_shBordeImagen(figura("shBordeImagen", Figura::Forma::Rectangulo, m_picHeaderFiltros)),
      m_shFiltroTop(figura("shFiltroTop", Figura::Forma::Rectangulo, m_picHeaderFiltros)),
      m_lnBottonHeaderFiltros(
          figura("lnBottonHeaderFiltros", Figura::Forma::Linea, m_picHeaderFiltros)),
      m_shCtrlFiltros(figura("shCtrlFiltros", Figura::Forma::Rectangulo, this))
{
    setAutoFillBackground(true);
    m_picHeaderFiltros->setObjectName(QStringLiteral("picHeaderFiltros"));
    m_picHeaderFiltros->setAutoFillBackground(true);
    m_lbTitFiltros->setObjectName(QStringLiteral("lbTitFiltros"));
    m_lbTitFiltros->setAutoFillBackground(true);
    m_lbTitFiltros->setText(m_caption);
    m_lbTitFiltros->setFont(fuenteAmbiente());
    m_lbTitFiltros->adjustSize();
    // The title and both buttons send their events to eventFilter, which turns left clicks into
    // actions.
    m_lbTitFiltros->installEventFilter(this);
    m_picContraer->installEventFilter(this);
    m_picAmpliar->installEventFilter(this);
    m_lbTitFiltros->setCursor(Qt::PointingHandCursor);
    // The body frame lies under whatever the host puts on the panel.
    m_shCtrlFiltros->lower();
    // Colours are applied and the parts placed once at build time; later changes repeat these
    // steps.
    loc_SetColor();
    loc_Layout();
}

void ctrFiltros::setCaption(const QString &caption)
{
    m_caption = caption;
    marcarCambio(QStringLiteral("Caption"));
    m_lbTitFiltros->setText(caption);
    // adjustSize lets the label grow or shrink to fit the new caption.
    m_lbTitFiltros->adjustSize();
}

void ctrFiltros::setHeightMax(double twips)
{
    m_heightMax = twips;
    // The height is not changed here; the new maximum takes effect at the next Expandir.
    marcarCambio(QStringLiteral("HeightMax"));
}

void ctrFiltros::setShowExpand(bool show)
{
    m_showExpand = show;
    marcarCambio(QStringLiteral("ShowExpand"));
    loc_SetShowExpand();
}

QFont ctrFiltros::Font() const
{
    return m_lbTitFiltros->font();
}

void ctrFiltros::setFont(const QFont &font)
{
    m_lbTitFiltros->setFont(font);
    m_lbTitFiltros->adjustSize();
    marcarCambio(QStringLiteral("Font"));
}

void ctrFiltros::setBackColor(ui::VbColor color)
{
    m_backColor = color;
    marcarCambio(QStringLiteral("BackColor"));
    loc_SetColor();
}

void ctrFiltros::setBackColorHeader(ui::VbColor color)
{
    m_backColorHeader = color;
    marcarCambio(QStringLiteral("BackColorHeader"));
    loc_SetColor();
}

void ctrFiltros::setBorderColor(ui::VbColor color)
{
    m_borderColor = color;
    marcarCambio(QStringLiteral("BorderColor"));
    loc_SetColor();
}

void ctrFiltros::setForeColor(ui::VbColor color)
{
    m_foreColor = color;
    marcarCambio(QStringLiteral("ForeColor"));
    QPalette palette = m_lbTitFiltros->palette();
    palette.setColor(QPalette::WindowText, ui::toQColor(color));
    // Only the title label takes the text colour.
    m_lbTitFiltros->setPalette(palette);
}

double ctrFiltros::Height() const
{
    // A stored twips height is returned while the pixel height it produced still holds, so a set
    // value reads back without rounding loss; a negative stored value, or a resize from elsewhere,
    // falls back to converting the pixel height.
    if (m_alturaTwips >= 0 && ui::twipsToPixels(m_alturaTwips) == height())
        return m_alturaTwips;
    return ui::pixelsToTwips(height());
}

void ctrFiltros::setHeight(double twips)
{
    m_alturaTwips = twips;
    // A negative height is clamped to zero pixels, while the twips value is kept as given.
    resize(width(), std::max(0, ui::twipsToPixels(twips)));
    // A hidden panel gets its resize event only when shown; the parts must follow now.
    loc_Layout();
}

void ctrFiltros::loc_SetColor()
{
    pintarFondo(this, m_backColor);
    m_shWhite->setBorderColor(m_backColor);
    pintarFondo(m_picHeaderFiltros, m_backColorHeader);
    pintarFondo(m_lbTitFiltros, m_backColorHeader);
    pintarFondo(m_picContraer, m_backColorHeader);
    pintarFondo(m_picAmpliar, m_backColorHeader);
    for (Figura *borde : {m_shFiltroTop, m_lnBottonHeaderFiltros, m_shBordeImagen, m_shCtrlFiltros})
        borde->setBorderColor(m_borderColor);
    QPalette palette = m_lbTitFiltros->palette();
    palette.setColor(QPalette::WindowText, ui::toQColor(m_foreColor));
    m_lbTitFiltros->setPalette(palette);
}

void ctrFiltros::Expandir()
{
    m_state = sOpen;
    setHeight(m_heightMax);
    // The collapse button shows only while ShowExpand is on; the expand button is hidden either
    // way.
    m_picContraer->setVisible(m_showExpand);
    m_picAmpliar->hide();
    // Reports the height after the change, read back through Height.
    emit ExpandirContraer(Height());
}

void ctrFiltros::Contraer()
{
    m_state = sClose;
    // Collapsing leaves only the header strip, kAlturaTitulo high.
    setHeight(kAlturaTitulo);
    m_picContraer->hide();
    m_picAmpliar->setVisible(m_showExpand);
    emit ExpandirContraer(Height());
}

void ctrFiltros::ReadProperties(const ui::PropertyBag &bag)
{
    // The default is an integer, so a HeightMax left out of the bag loads as 850 through CSng.
    m_heightMax = vb::CSng(bag.ReadProperty(QStringLiteral("HeightMax"), int32_t(850)));
    m_caption = vb::CStr(bag.ReadProperty(QStringLiteral("Caption"), QStringLiteral("Filtros")));
    QFont font = fuenteAmbiente();
    const vb::Variant stored = bag.ReadProperty(QStringLiteral("Font"));
    if (stored.isString())
        font.fromString(stored.asString());
    m_lbTitFiltros->setFont(font);
    m_backColor = vb::CLng(bag.ReadProperty(QStringLiteral("BackColor"), kBackColor));
    m_backColorHeader
        = vb::CLng(bag.ReadProperty(QStringLiteral("BackColorHeader"), kBackColorHeader));
    m_borderColor = vb::CLng(bag.ReadProperty(QStringLiteral("BorderColor"), kBorderColor));
    m_foreColor = vb::CLng(bag.ReadProperty(QStringLiteral("ForeColor"), kForeColor));
    m_showExpand = vb::CBool(bag.ReadProperty(QStringLiteral("ShowExpand"), true));
    m_lbTitFiltros->setText(m_caption);
    m_lbTitFiltros->adjustSize();
    // Buttons and colours are applied here; the new caption is in the label.
    loc_SetShowExpand();
    loc_SetColor();
}

void ctrFiltros::WriteProperties(ui::PropertyBag &bag) const
{
    // The bag compares strictly by type; VB's comparison finds the single 850 equal to the integer.
    bag.WriteProperty(QStringLiteral("HeightMax"), static_cast<float>(m_heightMax), 850.0f);
    bag.WriteProperty(QStringLiteral("Caption"), m_caption, QStringLiteral("Filtros"));
    bag.WriteProperty(QStringLiteral("Font"), Font().toString(), fuenteAmbiente().toString());
    bag.WriteProperty(QStringLiteral("BackColor"), m_backColor, kBackColor);
    bag.WriteProperty(QStringLiteral("BackColorHeader"), m_backColorHeader, kBackColorHeader);
    bag.WriteProperty(QStringLiteral("BorderColor"), m_borderColor, kBorderColor);
    bag.WriteProperty(QStringLiteral("ForeColor"), m_foreColor, kForeColor);
    bag.WriteProperty(QStringLiteral("ShowExpand"), m_showExpand, true);
}

void ctrFiltros::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    loc_Layout();
}

bool ctrFiltros::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *widget = static_cast<QWidget *>(watched);
        if (mouse->button() == Qt::LeftButton
            && widget->rect().contains(mouse->position().toPoint())) {
            // The title reports its click whether or not ShowExpand is on.
            if (watched == m_lbTitFiltros)
                emit ClickTitle();
            else if (watched == m_picContraer)
                Contraer();
            else if (watched == m_picAmpliar)
                Expandir();
        }
    }
    // Events go on to their targets; this filter only watches.
    return QWidget::eventFilter(watched, event);
}

void ctrFiltros::loc_Layout()
{
    const double W = ui::pixelsToTwips(width());
    // Height in twips, kept exact when set through setHeight.
    const double H = Height();
    m_picHeaderFiltros->setGeometry(0, 0, width(), ui::twipsToPixels(kAlturaTitulo));
    m_lbTitFiltros->move(ui::twipsToPixels(kTituloIzquierda, kTituloArriba));

    const int w = m_picHeaderFiltros->width();
    const int h = m_picHeaderFiltros->height();
    m_shWhite->setGeometry(0, 0, w, h);
    // The frame runs past the header's bottom edge, where the header clips it, and is raised above
    // the other header parts.
    m_shFiltroTop->setGeometry(0, 0, w, h + ui::twipsToPixels(kMarcoSuperiorExtra));
    m_shFiltroTop->raise();
    // The bottom line is 1 pixel high, placed 15 twips above the header's lower edge.
    m_lnBottonHeaderFiltros->setGeometry(0, h - ui::twipsToPixels(15), w, 1);
    m_lnBottonHeaderFiltros->raise();

    // Only the button matching the state shows: collapse while open, expand while closed, neither
    // when ShowExpand is off.
    m_picContraer->setVisible(m_state == sOpen && m_showExpand);
    m_picAmpliar->setVisible(m_state == sClose && m_showExpand);
    if (m_showExpand) {
        // Both buttons share one place at the right. Example: a 3000-twip width puts them at 3000
        // - 150 - 210 = 2640 twips from the left, 85 twips down.
        const QPoint lugar = ui::twipsToPixels(W - kBotonMargenDerecho - kBotonAncho, kBotonArriba);
        m_picContraer->move(lugar);
        m_picAmpliar->move(lugar);
        const int margen = ui::twipsToPixels(kMarcoBoton);
        // The image border frames the collapse button's rectangle grown by 15 twips on every side;
        // both buttons have the same size.
        m_shBordeImagen->setGeometry(
            m_picContraer->geometry().adjusted(-margen, -margen, margen, margen));
        m_shBordeImagen->show();
        m_shBordeImagen->update();
    } else {
        m_shBordeImagen->hide();
    }

    // The body frame starts 10 twips above the header's lower edge so the two frames overlap; its
    // height is what lies below the header, never negative.
    const double cuerpoArriba = kAlturaTitulo - kSolapeCuerpo;
    m_shCtrlFiltros->setGeometry(
        ui::twipsToPixels(0, cuerpoArriba, W, std::max(0.0, H - kAlturaTitulo)));
}

void ctrFiltros::loc_SetShowExpand()
{
    // Shows or hides both buttons together; loc_Layout later keeps only the one matching the
    // state.
    m_picContraer->setVisible(m_showExpand);
    m_picAmpliar->setVisible(m_showExpand);
    m_shBordeImagen->setVisible(m_showExpand);
    if (m_showExpand)
        m_lbTitFiltros->setCursor(Qt::PointingHandCursor);
    else
        m_lbTitFiltros->unsetCursor();
}

void ctrFiltros::marcarCambio(const QString &name)
{
    // Each property setter reports its name through this signal.
    emit PropertyChanged(name);
}

QFont ctrFiltros::fuenteAmbiente() const
{
    // The parent's font when there is a parent, otherwise the application's.
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

} // namespace filterctl
