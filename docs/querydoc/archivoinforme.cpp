/*
 * Writes and reads report files. GrabarInforme saves the grid to a temporary file beside the
 * target, reads those bytes back, appends the filter trailer and writes the whole through
 * QSaveFile. LeerTrailerInforme finds the trailer's tags without regard to case and checks its
 * report id.
 */
#include "archivoinforme.h"

#include "grid/flexgrid.h"
#include "grid/gridfile.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace querydoc {

namespace {

constexpr int kErrorAcceso = 75; // path or file access error

// The text between the first `inicio` and the first `fin` after it, markers found without
// regard to case; "" when either is missing.
QByteArray entre(const QByteArray &bytes, const QByteArray &minusculas, const char *inicio,
                 const char *fin)
{
    // Offsets found in the lowercased copy apply to the original because QByteArray::toLower maps
    // byte for byte and keeps the length.
    const int desde = minusculas.indexOf(inicio);
    if (desde < 0)
        return {};
    const int comienzo = desde + static_cast<int>(qstrlen(inicio));
    const int hasta = minusculas.indexOf(fin, comienzo);
    return hasta < 0 ? QByteArray() : bytes.mid(comienzo, hasta - comienzo);
}

} // namespace

void GrabarInforme(const grid::FlexGrid &grilla, const QString &ruta, const QString &filtros,
                   int32_t idQuery)
{
    const QFileInfo destino(ruta);
    QTemporaryFile grilla0(destino.absolutePath() + QStringLiteral("/.qin-XXXXXX"));
    if (!grilla0.open())
        vb::raise(kErrorAcceso, ruta);
    // Opening only reserves a unique name in the target's folder. Closing it lets saveGrid write
    // by name, and the object removes the file when it goes out of scope.
    grilla0.close();
    grid::saveGrid(grilla, grilla0.fileName(), 0, vb::Variant());
    QFile guardada(grilla0.fileName());
    if (!guardada.open(QIODevice::ReadOnly))
        vb::raise(kErrorAcceso, ruta);
    QByteArray bytes = guardada.readAll();
    guardada.close();
    if (!filtros.isEmpty()) {
        bytes += (QStringLiteral("<filterdata>") + filtros + QStringLiteral("</filterdata><idquery>")
                  + QString::number(idQuery) + QStringLiteral("</idquery>\r\n"))
                     .toUtf8();
    }
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(bytes) != bytes.size()
        || !archivo.commit())
        vb::raise(kErrorAcceso, ruta);
}

TrailerInforme LeerTrailerInforme(const QString &ruta, int32_t idQuery)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        vb::raise(vb::err::FileNotFound, ruta);
    const QByteArray bytes = archivo.readAll();
    const QByteArray minusculas = bytes.toLower();
    TrailerInforme t;
    const QString id = QString::fromUtf8(entre(bytes, minusculas, "<idquery>", "</idquery>"));
    // Val reads a leading number, so "<IDQUERY>7</IDQUERY>" matches report 7; a missing id accepts
    // any report.
    t.aceptado = id.isEmpty() || static_cast<int32_t>(vb::Val(id)) == idQuery;
    if (t.aceptado)
        t.filtros = QString::fromUtf8(entre(bytes, minusculas, "<filterdata>", "</filterdata>"));
    return t;
}

} // namespace querydoc
