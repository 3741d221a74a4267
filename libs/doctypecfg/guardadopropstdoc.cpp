/*
 * Saves document-type configuration rows in TipoComprobanteValores, keyed by type and branch, and
 * finds which numbers of a series are already used in cceComprobantes. GrabarFilaConfiguracion
 * does the write without a transaction of its own. GrabarConfiguracion wraps it in one, and other
 * savers can group several rows inside theirs. AplicarContactos edits the '|'-separated
 * configuration string in memory. AplicarContactosEnTodos reads every row of the branch first,
 * then rewrites each one with that string inside a single transaction. Each statement here passes
 * its values as bound parameters.
 */
#include "guardadopropstdoc.h"

#include "columnas.h"
#include "valorescfg.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "db/owntransaction.h"
#include "vb/conversion.h"

#include <QStringList>

#include <array>
#include <vector>

namespace doctypecfg {

int32_t NumeroOcupado(db::Connection &conexion, QString &serie, int32_t numero, int16_t tipo,
                      int16_t empresa)
{
    serie.remove(u'\'');
    // The number part is the text after the first "-", 0 when it is not numeric.
    const QString parte = QStringLiteral(
        "CONVERT(float, CASE ISNUMERIC(SUBSTRING(ComNumero, CHARINDEX('-', ComNumero) + 1, "
        "LEN(ComNumero))) WHEN 1 THEN SUBSTRING(ComNumero, CHARINDEX('-', ComNumero) + 1, "
        "LEN(ComNumero)) Else '0' END)");
    // The series is compared literally, not as a LIKE pattern: one holding "%" or "_" matches
    // only itself. Letter case does not count, as in the document save's own check.
    const QString prefijo = serie.toUpper() + QLatin1Char('-');
    // Example: serie "a" gives prefijo "A-" of length 2. With stored numbers "A-0015" and "a-0003"
    // and numero 10, only 15 is at or above 10, so the result is 15.
    const QString sql = QStringLiteral("Select max(") + parte
                        + QStringLiteral(") As NOrden FROM cceComprobantes Where "
                                         "UPPER(LEFT(ComNumero, %1)) = ? And ? <= ")
                              .arg(prefijo.size())
                        + parte + QStringLiteral(" And ComTipo = ? And ComIDEmpresa = ?");
    const std::array<vb::Variant, 4> params{vb::Variant(prefijo), vb::Variant(numero),
                                            vb::Variant(int32_t(tipo)),
                                            vb::Variant(int32_t(empresa))};
    auto rs
        = conexion.openResultset(sql, db::CursorType::ForwardOnly, db::LockType::ReadOnly, params);
    // The maximum over no matching rows comes back as NULL rather than as no row, so both cases
    // give -1.
    if (rs->eof() || rs->value(0).isNull())
        return -1;
    return vb::CLng(rs->value(0));
}

QString AplicarContactos(const QString &valores, const ContactosTDoc &c, int16_t clasificacion)
{
    // An empty string splits into one empty field. Padding with empty fields up to 69 gives short
    // strings the positions written below, and fields not written keep their text.
    QStringList campos = valores.split(u'|');
    while (campos.size() < 69)
        campos << QString();
    // Classifications 7 and 9 keep their stored Ent_MostrarInformacion, and also keep their
    // Ent_BuscarPor when buscarPor is 0.
    const bool credito = clasificacion == 7 || clasificacion == 9;
    auto poner
        = [&campos](int32_t indice, int32_t valor) { campos[indice] = QString::number(valor); };
    if (!credito)
        poner(Ent_MostrarInformacion, c.contacto);
    // With contacto 0, only Ent_MostrarInformacion can change, and the detail fields keep their
    // stored values.
    if (c.contacto != 0) {
        if (c.buscarPor > 0 || !credito)
            poner(Ent_BuscarPor, c.buscarPor);
        poner(Ent_ModificarNombre, c.modificarNombre);
        poner(Ent_MostrarDireccion, c.mostrarDireccion);
        poner(Ent_ModificarDireccion, c.modificarDireccion);
        poner(Ent_MostrarRUC, c.mostrarRUC);
        poner(Ent_ModificarRUC, c.modificarRUC);
        poner(Ent_MostrarInfoQReng, c.infoRenglones);
        poner(Ent_ValidarContacto, c.validarContacto);
        poner(Ent_ValidarAlGrabar, c.validarAlGrabar);
        // When ultimosIngresados is unset, the stored field stays as it is.
        if (c.ultimosIngresados)
            poner(Ent_UltimosCompIngresados, *c.ultimosIngresados);
    }
    return campos.join(u'|');
}

void GrabarFilaConfiguracion(db::Connection &conexion, const GuardadoPropsTDoc &g, const vb::Date &modificado)
{
    const std::array<vb::Variant, 2> clave{vb::Variant(g.tipo), vb::Variant(g.sucursal)};
    auto rs = conexion.openResultset(
        QStringLiteral("Select TCVTipoComprobante From TipoComprobanteValores "
                       "Where TCVTipoComprobante = ? And TCVSucursal = ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, clave);
    // A missing row gets only its key first, so the one UPDATE below writes the values whether the
    // row was new or already there.
    if (rs->eof()) {
        conexion.execute(QStringLiteral("INSERT INTO TipoComprobanteValores "
                                        "(TCVTipoComprobante, TCVSucursal) VALUES (?, ?)"),
                         clave);
    }
    // Releases the existence check's result set before the writes run on the same connection.
    rs.reset();
    const std::array<vb::Variant, 4> valores{vb::Variant(g.valores), vb::Variant(modificado),
                                             vb::Variant(g.tipo), vb::Variant(g.sucursal)};
    conexion.execute(
        QStringLiteral("UPDATE TipoComprobanteValores SET TCVValoresCFG = ?, "
                       "Modificado = ? Where TCVTipoComprobante = ? And TCVSucursal = ?"),
        valores);
    // Without a confirmed series, TCVSerie, TCVNumero and TCVNumeroTope keep their stored values.
    if (g.serie) {
        const std::array<vb::Variant, 5> numeracion{vb::Variant(*g.serie), vb::Variant(g.numero),
                                                    vb::Variant(g.tope), vb::Variant(g.tipo),
                                                    vb::Variant(g.sucursal)};
        conexion.execute(QStringLiteral("UPDATE TipoComprobanteValores SET TCVSerie = ?, "
                                        "TCVNumero = ?, TCVNumeroTope = ? "
                                        "Where TCVTipoComprobante = ? And TCVSucursal = ?"),
                         numeracion);
    }
}

namespace {

// Receipts keep other settings at the positions of the contact fields.
constexpr int32_t kClasificacionRecibo = 8;

} // namespace

void GrabarConfiguracion(db::Connection &conexion, const GuardadoPropsTDoc &guardado,
                         const vb::Date &modificado)
{
    // If GrabarFilaConfiguracion throws, commit is never reached and the transaction leaves scope
    // uncommitted.
    db::OwnTransaction transaccion(conexion);
    GrabarFilaConfiguracion(conexion, guardado, modificado);
    transaccion.commit();
}

void AplicarContactosEnTodos(db::Connection &conexion, int32_t sucursal, int16_t empresa,
                             const ContactosTDoc &c, const vb::Date &modificado)
{
    struct Fila {
        int32_t tipo;
        int16_t clasificacion;
        QString valores;
    };
    // One transaction covers every row's update, so an exception on any row leaves commit
    // unreached.
    db::OwnTransaction transaccion(conexion);
    std::vector<Fila> filas;
    {
        const std::array<vb::Variant, 3> params{vb::Variant(sucursal),
                                                vb::Variant(int32_t(empresa)),
                                                vb::Variant(kClasificacionRecibo)};
        // Receipts are left out by classification. The join supplies each type's classification
        // and limits the rows to the company's types.
        auto rs = conexion.openResultset(
            QStringLiteral(
                "Select TCVTipoComprobante, TCVValoresCFG, TCoClasificacion "
                "From (TipoComprobanteValores Inner Join cceTipoComprobante On "
                "TipoComprobanteValores.TCVTipoComprobante = cceTipoComprobante.TCoCodigo) "
                "Where TCVSucursal = ? And TCoIDEmpresa = ? And TCoClasificacion <> ?"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, params);
        // Every row is read into filas, and the result set closes at the end of this block before
        // any UPDATE runs. A NULL string becomes empty, which AplicarContactos then pads.
        for (; !rs->eof(); rs->moveNext())
            filas.push_back(
                {enteroColumna(*rs, QStringLiteral("TCVTipoComprobante")),
                 static_cast<int16_t>(enteroColumna(*rs, QStringLiteral("TCoClasificacion"))),
                 rs->value(1).isNull() ? QString() : vb::CStr(rs->value(1))});
    }
    // Each row passes its own classification, so rows of classification 7 and 9 keep the fields
    // AplicarContactos spares them.
    for (const Fila &f : filas) {
        const std::array<vb::Variant, 4> params{
            vb::Variant(AplicarContactos(f.valores, c, f.clasificacion)), vb::Variant(modificado),
            vb::Variant(f.tipo), vb::Variant(sucursal)};
        conexion.execute(
            QStringLiteral("UPDATE TipoComprobanteValores SET TCVValoresCFG = ?, "
                           "Modificado = ? Where TCVTipoComprobante = ? And TCVSucursal = ?"),
            params);
    }
    transaccion.commit();
}

} // namespace doctypecfg
