/*
 * Builds a colour pop-up tool button whose menu holds an automatic entry, a separator and a widget
 * action containing a grid of swatch buttons, one per palette colour. A swatch click, the
 * automatic entry and a direct call all go through setColor, which stores the value, repaints the
 * icon and emits colorChanged. The icon is always drawn from m_color, so m_color has to be set
 * before pintarIcono runs.
 */
#include "selectorcolor.h"

#include "color/vbcolor.h"

#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QWidgetAction>

namespace notesbox {

namespace {

// Swatches per grid row; the 40 palette colours fill 5 rows.
constexpr int kColumnas = 8;
// Side in pixels of each swatch and of the button's icon; the icon's bottom 4 pixels are the
// colour strip.
constexpr int kIcono = 16;

} // namespace

// m_color starts at the automatic colour, so the first icon shows it before any pick.
SelectorColor::SelectorColor(const QString &autoCaption, int32_t autoColor, QWidget *parent)
    : QToolButton(parent), m_menu(new QMenu(this)), m_color(autoColor), m_autoColor(autoColor)
{
    // InstantPopup opens the menu on any press, so the button has no click action of its own.
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    QAction *automatico = m_menu->addAction(autoCaption);
    connect(automatico, &QAction::triggered, this, &SelectorColor::elegirAuto);
    m_menu->addSeparator();

    auto *swatches = new QWidget(m_menu);
    auto *grid = new QGridLayout(swatches);
    grid->setSpacing(2);
    grid->setContentsMargins(4, 4, 4, 4);
    const QList<int32_t> &colors = paleta();
    for (int i = 0; i < colors.size(); ++i) {
        auto *swatch = new QToolButton(swatches);
        // The name carries the palette index ("muestra34" for index 34), so code can find a swatch
        // by its colour's position.
        swatch->setObjectName(QStringLiteral("muestra%1").arg(i));
        swatch->setFixedSize(kIcono, kIcono);
        swatch->setAutoRaise(true);
        swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;")
                                  .arg(vbcolor::toQColor(colors[i]).name()));
        // Copied into the lambda so each swatch keeps its own colour after the loop moves on.
        const int32_t rgb = colors[i];
        connect(swatch, &QToolButton::clicked, this, [this, rgb] {
            setColor(rgb);
            // The menu closes only after setColor has run, so colorChanged fires while the pop-up
            // is still open.
            m_menu->close();
        });
        // Index i goes to row i / 8 and column i % 8; swatch 34 lands in row 4, column 2.
        grid->addWidget(swatch, i / kColumnas, i % kColumnas);
    }
    auto *action = new QWidgetAction(m_menu);
    action->setDefaultWidget(swatches);
    m_menu->addAction(action);
    setMenu(m_menu);
    // Paints the automatic colour's strip before the button first shows.
    pintarIcono();
}

const QList<int32_t> &SelectorColor::paleta()
{
    using vbcolor::rgb;
    // Function-local static, built once on first call and shared by every selector, so the
    // returned reference stays valid.
    static const QList<int32_t> colors{
        rgb(0, 0, 0),       rgb(153, 51, 0),    rgb(51, 51, 0),     rgb(0, 51, 0),
        rgb(0, 51, 102),    rgb(0, 0, 128),     rgb(51, 51, 153),   rgb(51, 51, 51),
        rgb(128, 0, 0),     rgb(255, 102, 0),   rgb(128, 128, 0),   rgb(0, 128, 0),
        rgb(0, 128, 128),   rgb(0, 0, 255),     rgb(102, 102, 153), rgb(128, 128, 128),
        rgb(255, 0, 0),     rgb(255, 153, 0),   rgb(153, 204, 0),   rgb(51, 153, 102),
        rgb(51, 204, 204),  rgb(51, 102, 255),  rgb(128, 0, 128),   rgb(153, 153, 153),
        rgb(255, 0, 255),   rgb(255, 204, 0),   rgb(255, 255, 0),   rgb(0, 255, 0),
        rgb(0, 255, 255),   rgb(0, 204, 255),   rgb(153, 51, 102),  rgb(192, 192, 192),
        rgb(255, 153, 204), rgb(255, 204, 153), rgb(255, 255, 153), rgb(204, 255, 204),
        rgb(204, 255, 255), rgb(153, 204, 255), rgb(204, 153, 255), rgb(255, 255, 255),
    };
    return colors;
}

void SelectorColor::setColor(int32_t rgb)
{
    m_color = rgb;
    pintarIcono();
    // Emitted even when rgb equals the old colour, so listeners hear about every pick.
    emit colorChanged(rgb);
}

void SelectorColor::pintarIcono()
{
    QPixmap pixmap(kIcono, kIcono);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The "A" uses the widget's button-text colour, not the chosen one; only the strip below shows
    // the choice.
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(QRect(0, 0, kIcono, kIcono - 4), Qt::AlignCenter, QStringLiteral("A"));
    // The text box ends 4 pixels above the bottom, so the letter and the strip do not overlap.
    painter.fillRect(QRect(0, kIcono - 4, kIcono, 4), vbcolor::toQColor(m_color));
    setIcon(QIcon(pixmap));
}

} // namespace notesbox
