/*
 * Builds and reads the article card's data. SentenciaDetalle makes the one-row query, and
 * LeerDetalle runs it on the given connection and fills a DetalleArticulo, formatting the price
 * through LineaPrecio. RutaFoto and RutaFotoAlternativa give the two paths the card tries, in
 * turn, for the photo file.
 */
#include "detallearticulo.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "ui/hourglass.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/format.h"

#include <QDir>

namespace itemfinder {

namespace {

QString textOf(const vb::Variant &value)
{
    // Null and empty variants both become an empty QString, so a column the left joins left empty
    // never reaches vb::CStr.
    return value.isNull() || value.isEmpty() ? QString() : vb::CStr(value);
}

} // namespace

QString SentenciaDetalle(int32_t articulo, int16_t variedad)
{
    // The variety number goes into both joins as text; QString::number of an integer yields only
    // digits and a possible minus sign.
    const QString var = QString::number(variedad);
    return QStringLiteral(
               "SELECT ArtCodigo, RTRIM(ArtNombre + ' ' + IsNull(AVaNombre, '')) AS ArtNombre, "
               "IsNull(ArtDescripcionLarga, ArtDescripcionCorta) as ArtDescripcion, ArtFoto, ")
           + QStringLiteral(" EmpPathImg, MonSimbolo, MonRedondeo, PViPrecio, TPrAbreviacion ")
           + QStringLiteral(" FROM Articulo")
           + QStringLiteral(" INNER JOIN cceEmpresas ON ArtEmpresa = EmpID ")
           + QStringLiteral(" LEFT OUTER JOIN ArticuloVariedad ON AVaArticulo = ArtID AND AVaID = ")
           + var
           + QStringLiteral(
               " LEFT OUTER JOIN PrecioVigente On PViArticulo = ArtID And PViVariedad = ")
           + var
           + QStringLiteral(" And PViHabilitado = 1 And PViCantidad = 1 "
                            "And PViTipoPrecio In (Select TPrID From TipoDePrecio Where TPrTipo = "
                            "1 And TPrListaPrecio = 0)")
           + QStringLiteral(" LEFT OUTER JOIN TipoDePrecio ON PViTipoPrecio = TPrID")
           + QStringLiteral(" LEFT OUTER JOIN genMonedas ON PViMoneda = MonID")
           + QStringLiteral(" WHERE ArtID = ") + QString::number(articulo);
}

QString LineaPrecio(const QString &abreviacion, const QString &simbolo, const vb::Variant &precio,
                    const QString &formato)
{
    return abreviacion + QStringLiteral(": ") + simbolo + QLatin1Char(' ')
           + vb::Format(precio, formato);
}

DetalleArticulo LeerDetalle(db::Connection &conexion, int32_t articulo, int16_t variedad)
{
    DetalleArticulo detalle;
    // The hourglass cursor lasts until the function returns, including when an exception is
    // caught.
    ui::HourglassCursor espera;
    try {
        // Only the first row is read; with no row every field of the card stays empty.
        auto rs = conexion.openResultset(SentenciaDetalle(articulo, variedad));
        if (!rs->eof()) {
            detalle.titulo = QStringLiteral("(") + textOf(rs->value(QStringLiteral("ArtCodigo")))
                             + QStringLiteral(") ")
                             + textOf(rs->value(QStringLiteral("ArtNombre")));
            const vb::Variant &precio = rs->value(QStringLiteral("PViPrecio"));
            // A null price means no PrecioVigente row met the join's conditions, so detalle.precio
            // stays empty and the card shows no price line.
            if (!precio.isNull()) {
                detalle.precio
                    = LineaPrecio(textOf(rs->value(QStringLiteral("TPrAbreviacion"))),
                                  textOf(rs->value(QStringLiteral("MonSimbolo"))), precio,
                                  textOf(rs->value(QStringLiteral("MonRedondeo"))));
            }
            detalle.descripcion = textOf(rs->value(QStringLiteral("ArtDescripcion")));
            detalle.carpeta = textOf(rs->value(QStringLiteral("EmpPathImg")));
            detalle.archivo = textOf(rs->value(QStringLiteral("ArtFoto")));
        }
        // close runs only when nothing threw; a vb::Error before it leaves detalle with whatever
        // fields were set before the throw.
        rs->close();
    } catch (const vb::Error &) {
        // The card opens with what it has.
    }
    return detalle;
}

QString RutaFoto(const QString &carpeta, const QString &archivo)
{
    // Either part missing returns archivo unchanged, so an empty file name gives "" and an empty
    // folder gives the bare name; with folder "C:/img" and file "a.jpg" the result is
    // "C:/img/TPV/a.jpg".
    if (carpeta.isEmpty() || archivo.isEmpty())
        return archivo;
    return QDir(QDir(carpeta).filePath(QStringLiteral("TPV"))).filePath(archivo);
}

QString RutaFotoAlternativa(const QString &carpeta, const QString &archivo)
{
    if (carpeta.isEmpty() || archivo.isEmpty())
        return archivo;
    // The same inputs here give "C:/img/a.jpg".
    return QDir(carpeta).filePath(archivo);
}

} // namespace itemfinder
