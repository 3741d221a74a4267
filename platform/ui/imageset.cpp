#include "imageset.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <functional>

namespace ui {

namespace {

// The symbols, drawn on a 16 x 16 grid in the tile's ink colour.
enum class Glyph { None, Page, Printer, Preview, Disk, Folder, Find, Filter, SortUp, SortDown,
                   Help, Home, Back, Forward, Close, Plus, Pencil, Cross, Check, Calendar,
                   Chart, Person, Key, Gear, Sheet, Calculator, Mail, Refresh, Sigma, Dot };

struct KnownIcon {
    int id;
    Glyph glyph;
    QRgb color;
};

constexpr QRgb kBlue = 0x2F6DB5, kGreen = 0x3C8D3C, kRed = 0xB53A2F, kOrange = 0xD07A1E,
               kGrey = 0x5F6B78, kTeal = 0x23847F, kPurple = 0x6D4AA8, kGold = 0xC9A227;

constexpr std::array kKnown{
    KnownIcon{3, Glyph::Plus, kGreen},        KnownIcon{4, Glyph::Pencil, kBlue},
    KnownIcon{5, Glyph::Cross, kRed},         KnownIcon{6, Glyph::Disk, kBlue},
    KnownIcon{7, Glyph::Close, kGrey},        KnownIcon{8, Glyph::Help, kTeal},
    KnownIcon{10, Glyph::Filter, kOrange},    KnownIcon{14, Glyph::Sheet, kGreen},
    KnownIcon{15, Glyph::Printer, kGrey},     KnownIcon{17, Glyph::Filter, kRed},
    KnownIcon{18, Glyph::Gear, kBlue},        KnownIcon{101, Glyph::Home, kBlue},
    KnownIcon{106, Glyph::Close, kRed},       KnownIcon{107, Glyph::Forward, kBlue},
    KnownIcon{108, Glyph::Back, kBlue},       KnownIcon{109, Glyph::Home, kGreen},
    KnownIcon{1002, Glyph::Plus, kBlue},      KnownIcon{1004, Glyph::Page, kBlue},
    KnownIcon{1005, Glyph::Page, kGreen},     KnownIcon{1011, Glyph::Folder, kGold},
    KnownIcon{1016, Glyph::Disk, kTeal},      KnownIcon{1034, Glyph::Calendar, kRed},
    KnownIcon{1057, Glyph::Sheet, kBlue},     KnownIcon{1056, Glyph::Sheet, kTeal},
    KnownIcon{1075, Glyph::Gear, kGrey},      KnownIcon{1077, Glyph::Person, kOrange},
    KnownIcon{1137, Glyph::Chart, kPurple},   KnownIcon{1144, Glyph::Calculator, kGrey},
    KnownIcon{1146, Glyph::Key, kGold},       KnownIcon{1165, Glyph::Help, kTeal},
    KnownIcon{1172, Glyph::Mail, kBlue},      KnownIcon{1177, Glyph::Refresh, kGreen},
    KnownIcon{2010, Glyph::Refresh, kGreen},  KnownIcon{2011, Glyph::Preview, kBlue},
    KnownIcon{2012, Glyph::Printer, kGrey},   KnownIcon{2014, Glyph::Gear, kGrey},
    KnownIcon{2015, Glyph::Sheet, kGreen},    KnownIcon{2018, Glyph::Find, kBlue},
    KnownIcon{2020, Glyph::Filter, kOrange},  KnownIcon{2023, Glyph::Cross, kOrange},
    KnownIcon{2024, Glyph::Disk, kBlue},      KnownIcon{2025, Glyph::Folder, kGold},
    KnownIcon{2026, Glyph::Sigma, kPurple},   KnownIcon{2030, Glyph::Dot, kRed},
    KnownIcon{2031, Glyph::Dot, kGold},       KnownIcon{2032, Glyph::Dot, kGreen},
    KnownIcon{2033, Glyph::SortUp, kBlue},    KnownIcon{2034, Glyph::SortDown, kBlue},
    KnownIcon{2040, Glyph::Close, kBlue},     KnownIcon{2041, Glyph::Cross, kGrey},
    KnownIcon{2042, Glyph::Page, kGrey},      KnownIcon{5000, Glyph::Refresh, kOrange},
    KnownIcon{5003, Glyph::Person, kBlue},    KnownIcon{5004, Glyph::Key, kRed},
};

void drawGlyph(QPainter &p, Glyph glyph)
{
    const QPen ink(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(ink);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::None: break;
    case Glyph::Page:
        p.drawPolygon(QPolygonF({QPointF(4, 2.5), QPointF(9.5, 2.5), QPointF(12, 5),
                                 QPointF(12, 13.5), QPointF(4, 13.5)}));
        p.drawLine(QPointF(6, 7), QPointF(10, 7));
        p.drawLine(QPointF(6, 10), QPointF(10, 10));
        break;
    case Glyph::Printer:
        p.drawRect(QRectF(5, 2.5, 6, 3.5));
        p.drawRect(QRectF(2.5, 6, 11, 5));
        p.drawRect(QRectF(5, 9.5, 6, 4));
        break;
    case Glyph::Preview:
        p.drawRect(QRectF(3, 2.5, 8, 11));
        p.drawEllipse(QPointF(9.5, 8.5), 2.6, 2.6);
        p.drawLine(QPointF(11.5, 10.5), QPointF(14, 13.5));
        break;
    case Glyph::Disk:
        p.drawRect(QRectF(3, 3, 10, 10));
        p.drawRect(QRectF(5.5, 3, 5, 3.5));
        p.drawRect(QRectF(5, 9, 6, 4));
        break;
    case Glyph::Folder:
        p.drawPolygon(QPolygonF({QPointF(2.5, 4.5), QPointF(6.5, 4.5), QPointF(8, 6),
                                 QPointF(13.5, 6), QPointF(13.5, 12.5), QPointF(2.5, 12.5)}));
        break;
    case Glyph::Find:
        p.drawEllipse(QPointF(7, 7), 3.8, 3.8);
        p.drawLine(QPointF(9.8, 9.8), QPointF(13.5, 13.5));
        break;
    case Glyph::Filter:
        p.drawPolygon(QPolygonF({QPointF(2.5, 3.5), QPointF(13.5, 3.5), QPointF(9.5, 8),
                                 QPointF(9.5, 13), QPointF(6.5, 11.5), QPointF(6.5, 8)}));
        break;
    case Glyph::SortUp:
    case Glyph::SortDown: {
        const bool up = glyph == Glyph::SortUp;
        p.drawLine(QPointF(5, 3), QPointF(5, 13));
        p.drawLine(QPointF(5, up ? 3 : 13), QPointF(3, up ? 5.5 : 10.5));
        p.drawLine(QPointF(5, up ? 3 : 13), QPointF(7, up ? 5.5 : 10.5));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(9, 4 + i * 4), QPointF(9 + (up ? 2 + i * 1.5 : 5 - i * 1.5), 4 + i * 4));
        break;
    }
    case Glyph::Help: {
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(12);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case Glyph::Home:
        p.drawPolyline(QPolygonF({QPointF(2.5, 8), QPointF(8, 3), QPointF(13.5, 8)}));
        p.drawPolyline(QPolygonF({QPointF(4.5, 7), QPointF(4.5, 13), QPointF(11.5, 13),
                                  QPointF(11.5, 7)}));
        break;
    case Glyph::Back:
    case Glyph::Forward: {
        const double s = glyph == Glyph::Back ? 1 : -1;
        p.drawLine(QPointF(8 - 5 * s, 8), QPointF(8 + 5 * s, 8));
        p.drawPolyline(QPolygonF({QPointF(8 - 1 * s, 4), QPointF(8 - 5 * s, 8),
                                  QPointF(8 - 1 * s, 12)}));
        break;
    }
    case Glyph::Close:
    case Glyph::Cross:
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case Glyph::Plus:
        p.drawLine(QPointF(8, 3), QPointF(8, 13));
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case Glyph::Pencil:
        p.drawPolygon(QPolygonF({QPointF(3, 13), QPointF(3.5, 10.5), QPointF(11, 3),
                                 QPointF(13, 5), QPointF(5.5, 12.5)}));
        break;
    case Glyph::Check:
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
        break;
    case Glyph::Calendar:
        p.drawRect(QRectF(2.5, 3.5, 11, 10));
        p.drawLine(QPointF(2.5, 6.5), QPointF(13.5, 6.5));
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawPoint(QPointF(5 + c * 3, 9 + r * 2.5));
        break;
    case Glyph::Chart:
        p.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 13.5));
        p.drawRect(QRectF(3.5, 8, 2, 5.5));
        p.drawRect(QRectF(7, 4, 2, 9.5));
        p.drawRect(QRectF(10.5, 6, 2, 7.5));
        break;
    case Glyph::Person:
        p.drawEllipse(QPointF(8, 5.5), 2.6, 2.6);
        p.drawArc(QRectF(3, 9.5, 10, 8), 0, 180 * 16);
        break;
    case Glyph::Key:
        p.drawEllipse(QPointF(5, 8), 2.5, 2.5);
        p.drawLine(QPointF(7.5, 8), QPointF(13.5, 8));
        p.drawLine(QPointF(11.5, 8), QPointF(11.5, 11));
        break;
    case Glyph::Gear:
        p.drawEllipse(QPointF(8, 8), 3, 3);
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(8, 8);
            p.rotate(i * 45);
            p.drawLine(QPointF(0, 3.5), QPointF(0, 5.5));
            p.restore();
        }
        break;
    case Glyph::Sheet:
        p.drawRect(QRectF(2.5, 3, 11, 10));
        p.drawLine(QPointF(2.5, 6.5), QPointF(13.5, 6.5));
        p.drawLine(QPointF(2.5, 9.8), QPointF(13.5, 9.8));
        p.drawLine(QPointF(6.5, 3), QPointF(6.5, 13));
        break;
    case Glyph::Calculator:
        p.drawRect(QRectF(3.5, 2.5, 9, 11));
        p.drawRect(QRectF(5.5, 4.5, 5, 2.5));
        p.drawPoint(QPointF(6, 9.5));
        p.drawPoint(QPointF(10, 9.5));
        p.drawPoint(QPointF(6, 11.5));
        p.drawPoint(QPointF(10, 11.5));
        break;
    case Glyph::Mail:
        p.drawRect(QRectF(2.5, 4, 11, 8));
        p.drawPolyline(QPolygonF({QPointF(2.5, 4), QPointF(8, 8.5), QPointF(13.5, 4)}));
        break;
    case Glyph::Refresh:
        p.drawArc(QRectF(3, 3, 10, 10), 30 * 16, 280 * 16);
        p.drawPolyline(QPolygonF({QPointF(12.5, 2.5), QPointF(12.5, 5.5), QPointF(9.5, 5.5)}));
        break;
    case Glyph::Sigma:
        p.drawPolyline(QPolygonF({QPointF(12, 3.5), QPointF(4, 3.5), QPointF(8.5, 8),
                                  QPointF(4, 12.5), QPointF(12, 12.5)}));
        break;
    case Glyph::Dot:
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 3.5, 3.5);
        break;
    }
}

QColor fallbackColor(int id)
{
    // Spread the numbers over the hue circle, with even lightness, so neighbours differ.
    const int hue = static_cast<int>((static_cast<unsigned>(id) * 137u) % 360u);
    return QColor::fromHsl(hue, 120, 95);
}

} // namespace

ImageSet &ImageSet::shared()
{
    static ImageSet set;
    return set;
}

QPixmap ImageSet::pixmap(int id, int size) const
{
    if (const auto it = m_icons.find(id); it != m_icons.end())
        return it->second.pixmap(size, size);

    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);

    Glyph glyph = Glyph::None;
    QColor tile = fallbackColor(id);
    for (const KnownIcon &known : kKnown)
        if (known.id == id) {
            glyph = known.glyph;
            tile = QColor(known.color);
            break;
        }
    QLinearGradient shade(0, 0, 0, 16);
    shade.setColorAt(0, tile.lighter(125));
    shade.setColorAt(1, tile);
    p.setPen(QPen(tile.darker(140), 0.8));
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    if (glyph != Glyph::None) {
        drawGlyph(p, glyph);
    } else {
        QFont f = p.font();
        f.setPixelSize(7);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QString::number(id % 100));
    }
    return pixmap;
}

QIcon ImageSet::icon(int id) const
{
    if (const auto it = m_icons.find(id); it != m_icons.end())
        return it->second;
    QIcon icon;
    for (int size : {16, 24, 32})
        icon.addPixmap(pixmap(id, size));
    return icon;
}

void ImageSet::add(int id, const QIcon &icon)
{
    m_icons[id] = icon;
}

void ImageSet::remove(int id)
{
    m_icons.erase(id);
}

} // namespace ui
