#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace shell::startup {

// The main window's place across runs: the value "FormPosTLWH" of the shell's key holds top,
// left, width and height in twips, joined by ":".
class PosicionVentana {
public:
    static constexpr int kTwipsPorPixel = 15;

    // The default for a screen of the given size in twips: 95 % wide and centred across it,
    // 90 % high and 2.5 % below its top.
    static QString PosicionPredeterminada(QSize pantallaTwips);
    // The text of a window's rectangle in pixels.
    static QString TextoPosicion(const QRect &pixeles);
    // The leading numeric parts of a stored text, at most four: reading stops at the first part
    // that is missing or not a number.
    static QList<double> ValoresPosicion(const QString &texto);

    // The stored position, or the default (stored too on a first run).
    QString LeerPosicionForm(QSize pantallaTwips) const;
    // Places the window at the stored position; the parts that can be read are applied.
    void RestaurarPosicionForm(QWidget &ventana) const;
    // Stores the window's position, only while it is neither minimised nor maximised.
    void GrabarPosicionForm(const QWidget &ventana) const;

    static QString ClaveShell() { return QStringLiteral("Software\\Pelmo\\Pelmo Zodavide"); }
    static QString NombreValor() { return QStringLiteral("FormPosTLWH"); }
};

} // namespace shell::startup
