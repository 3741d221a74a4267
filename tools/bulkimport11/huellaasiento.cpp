/*
 * Builds a fingerprint for an imported entry. The lines are taken by value and sorted on account,
 * side and scaled amounts, so their order cannot change the result. Company, ISO date, the
 * length-prefixed legend and one text line per entry line are then hashed with SHA-256 and
 * returned as hex.
 */
#include "huellaasiento.h"

#include "vb/datetime.h"

#include <QCryptographicHash>
#include <QDate>

#include <algorithm>
#include <tuple>

namespace bulkimport {

QString HuellaAsiento(int32_t empresa, vb::Date fecha, const QString &leyenda,
                      std::vector<LineaImportada> lineas)
{
    const auto clave = [](const LineaImportada &l) {
        return std::tuple(l.cuenta, l.debe, l.importe.scaled, l.importeME.scaled);
    };
    // Sorting on the whole key makes the same lines in any order give the same text, while a
    // repeated line stays repeated and so still changes the hash.
    std::sort(lineas.begin(), lineas.end(), [&](const LineaImportada &a, const LineaImportada &b) {
        return clave(a) < clave(b);
    });
    // The text goes with its length, so that no text can pass for another one and lines.
    QString forma = QString::number(empresa) + u'\n' + vb::toQDate(fecha).toString(Qt::ISODate)
                    + u'\n' + QString::number(leyenda.size()) + u':' + leyenda + u'\n';
    for (const LineaImportada &l : lineas)
        forma += QString::number(l.cuenta)
                 + (l.debe ? QStringLiteral(" D ") : QStringLiteral(" H "))
                 + QString::number(l.importe.scaled) + u' ' + QString::number(l.importeME.scaled)
                 + u'\n';
    return QString::fromLatin1(
        QCryptographicHash::hash(forma.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace bulkimport
