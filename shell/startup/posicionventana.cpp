/*
 * Keeps the main window's rectangle in the per-user store between runs, as the text of four twip
 * values. Restoring converts the screen size to twips, fetches or seeds the stored text, parses
 * its leading numbers and divides them back to pixels at 15 twips per pixel. Saving writes the
 * current geometry, and only while the window is in its normal state.
 */
#include "posicionventana.h"

#include "suite/clsregistrykeys.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <cmath>

namespace shell::startup {

namespace {

QString numero(double valor)
{
    // Formats through a float Variant with vb::CStr, the conversion that ValoresPosicion reverses
    // with CSng.
    return vb::CStr(vb::Variant(static_cast<float>(valor)));
}

} // namespace

QString PosicionVentana::PosicionPredeterminada(QSize pantalla)
{
    const double alto = pantalla.height();
    const double ancho = pantalla.width();
    // Worked numbers for 28800 x 16200 twips: top round(16200*5/100/2) = 405, left 720, width
    // 27360, height 14580.
    return QStringList{numero(std::round(alto * 5 / 100 / 2)), numero(std::round(ancho * 5 / 100 / 2)),
                       numero(std::round(ancho * 95 / 100)), numero(std::round(alto * 90 / 100))}
        .join(u':');
}

QString PosicionVentana::TextoPosicion(const QRect &r)
{
    // The order is top, left, width, height: (40, 30, 1000, 700) pixels gives
    // "450:600:15000:10500".
    return QStringList{numero(r.y() * kTwipsPorPixel), numero(r.x() * kTwipsPorPixel),
                       numero(r.width() * kTwipsPorPixel), numero(r.height() * kTwipsPorPixel)}
        .join(u':');
}

QList<double> PosicionVentana::ValoresPosicion(const QString &texto)
{
    QList<double> valores;
    const QStringList partes = texto.split(u':');
    // Parts after the fourth are ignored.
    for (qsizetype i = 0; i < partes.size() && i < 4; ++i) {
        try {
            valores.append(vb::CSng(vb::Variant(partes[i])));
        } catch (const vb::Error &) {
            // A part CSng cannot convert, an empty one included, ends the list there; the earlier
            // values are kept.
            break;
        }
    }
    return valores;
}

QString PosicionVentana::LeerPosicionForm(QSize pantallaTwips) const
{
    const QString predeterminada = PosicionPredeterminada(pantallaTwips);
    clsRegistryKeys registro;
    QString clave;
    // The key is created, and seeded with the default, only when it cannot be opened.
    bool abierta = registro.AbrirClave(clsRegistryKeys::HKEY_CURRENT_USER, ClaveShell(), clave);
    if (!abierta) {
        abierta = registro.CrearClave(clsRegistryKeys::HKEY_CURRENT_USER, ClaveShell(), clave);
        if (abierta)
            registro.GrabarValor(clave, NombreValor(), predeterminada);
    }
    QString valor;
    if (abierta) {
        // A value missing from an existing key is seeded too; valor then stays empty and the
        // default is returned.
        if (!registro.LeerValor(clave, NombreValor(), valor))
            registro.GrabarValor(clave, NombreValor(), predeterminada);
        registro.CerrarClave(clave);
    }
    return valor.isEmpty() ? predeterminada : valor;
}

void PosicionVentana::RestaurarPosicionForm(QWidget &ventana) const
{
    const QScreen *pantalla = ventana.screen();
    // Without a screen, a 1024 x 768 screen is assumed for the default.
    const QSize pixeles = pantalla ? pantalla->size() : QSize(1024, 768);
    const QList<double> valores = ValoresPosicion(LeerPosicionForm(pixeles * kTwipsPorPixel));
    // Rounds back from twips to pixels, e.g. 900 / 15 = 60.
    const auto pixel = [&](qsizetype i) { return static_cast<int>(std::lround(valores[i] / kTwipsPorPixel)); };
    QRect r = ventana.geometry();
    // moveTop and moveLeft keep the size; each part missing from the text leaves that part of the
    // current geometry unchanged.
    if (valores.size() > 0)
        r.moveTop(pixel(0));
    if (valores.size() > 1)
        r.moveLeft(pixel(1));
    if (valores.size() > 2)
        r.setWidth(pixel(2));
    if (valores.size() > 3)
        r.setHeight(pixel(3));
    ventana.setGeometry(r);
}

void PosicionVentana::GrabarPosicionForm(const QWidget &ventana) const
{
    // A minimised, maximised or full-screen geometry is not stored, so the last normal rectangle
    // stays.
    if (ventana.isMinimized() || ventana.isMaximized() || ventana.isFullScreen())
        return;
    clsRegistryKeys registro;
    QString clave;
    // Unlike reading, saving never creates the key; with no key nothing is written.
    if (!registro.AbrirClave(clsRegistryKeys::HKEY_CURRENT_USER, ClaveShell(), clave))
        return;
    registro.GrabarValor(clave, NombreValor(), TextoPosicion(ventana.geometry()));
    registro.CerrarClave(clave);
}

} // namespace shell::startup
