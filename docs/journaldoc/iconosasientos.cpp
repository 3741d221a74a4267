/*
 * Paints the 16 x 16 journal icon for each entry-state key and keeps it. A fixed table gives each
 * known key a tone and a badge, `dibujar` paints that pair once onto a transparent image, and
 * every later request for the same key returns the kept image.
 */
#include "iconosasientos.h"

#include "ui/iconpainter.h"

#include <QHash>
#include <QPainter>

namespace journaldoc {

namespace {

struct Dibujo {
    ui::icons::Tone tono;
    ui::icons::Badge marca;
};

QImage dibujar(const Dibujo &d)
{
    // Premultiplied ARGB filled with transparent, so only the painted symbol covers the row behind
    // it.
    QImage imagen(16, 16, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    ui::icons::paintIcon(pintor, ui::icons::Symbol::Journal, d.tono, d.marca);
    return imagen;
}

} // namespace

QImage IconoAsiento(const QString &clave)
{
    using ui::icons::Badge;
    using ui::icons::Tone;
    // Registered entries read at a glance apart from drafts, incomplete ones and the one being
    // edited.
    static const QHash<QString, Dibujo> dibujos = {
        {QStringLiteral("asiento"), {Tone::Green, Badge::Check}},
        {QStringLiteral("borrador"), {Tone::Slate, Badge::Pencil}},
        {QStringLiteral("inconcluso"), {Tone::Amber, Badge::Minus}},
        {QStringLiteral("borradorgrabar"), {Tone::Slate, Badge::Clock}},
        {QStringLiteral("edicion"), {Tone::Blue, Badge::Pencil}},
    };
    // Filled only on first use of a key, and only with keys found in `dibujos`, so it never holds
    // more than five images.
    static QHash<QString, QImage> hechas;
    const auto dibujo = dibujos.constFind(clave);
    // An unknown key returns before anything is painted or cached.
    if (dibujo == dibujos.constEnd())
        return {};
    auto hecha = hechas.find(clave);
    if (hecha == hechas.end())
        hecha = hechas.insert(clave, dibujar(*dibujo));
    return *hecha;
}

} // namespace journaldoc
