/*
 * Draws a demo product picture from plain pixel fills and writes it as Imagenes/TPV/yerba.png
 * beside the database. It then stores the Imagenes folder, not TPV, as company 1's image path; the
 * update runs only after the picture has been saved.
 */
#include "demophoto.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "vb/error.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace {

// A yerba packet drawn pixel by pixel: no fonts, so it needs no display.
QImage demoPicture()
{
    QImage picture(240, 180, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // The packet covers x 70 to 169 and y 20 to 164, with a red band at y 70 to 99; its
            // green rises with y, from 135 at its top to 171 at its bottom.
            const bool packet = x >= 70 && x < 170 && y >= 20 && y < 165;
            const bool band = packet && y >= 70 && y < 100;
            QRgb color = qRgb(235, 240, 225);
            if (band)
                color = qRgb(200, 40, 40);
            else if (packet)
                color = qRgb(60, 130 + y / 4, 60);
            picture.setPixel(x, y, color);
        }
    }
    return picture;
}

} // namespace

void writeDemoPhoto(const QString &databaseFile)
{
    const QString folder
        = QDir(QFileInfo(databaseFile).absolutePath()).filePath(QStringLiteral("Imagenes"));
    const QString tpv = QDir(folder).filePath(QStringLiteral("TPV"));
    if (!QDir().mkpath(tpv)
        || !demoPicture().save(QDir(tpv).filePath(QStringLiteral("yerba.png")), "PNG"))
        throw vb::Error(
            75, QStringLiteral("No se pudo escribir la foto de demostración en %1").arg(tpv));
    db::Connection connection(dbsetup::connectString(databaseFile));
    const vb::Variant params[] = {vb::Variant(folder)};
    connection.execute(QStringLiteral("UPDATE cceEmpresas SET EmpPathImg = ? WHERE EmpID = 1"),
                       params);
}
