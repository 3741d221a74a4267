/*
 * Reads and writes the per-user list texts of genListas, keyed by list number and user. LeerLista
 * selects the one text column, while GuardarLista opens the row for update and adds it when
 * absent. Both turn any database error into an empty text or false.
 */
#include "listasusuario.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "ui/hourglass.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace crudform {

QString LeerLista(db::Connection &conexion, int16_t lista, int32_t usuario)
{
    try {
        ui::HourglassCursor hourglass;
        const vb::Variant clave[] = {vb::Variant(lista), vb::Variant(usuario)};
        auto rs = conexion.openResultset(
            QStringLiteral(
                "Select LisLista From genListas Where LisIdLista = ? And LisIDClave = ?"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, clave);
        // No row and a null text both read as an empty list, the same as a failed read.
        if (rs->eof() || rs->value(0).isNull())
            return {};
        return vb::CStr(rs->value(0));
    } catch (const vb::Error &) {
        return {};
    }
}

bool GuardarLista(db::Connection &conexion, int32_t usuario, int16_t lista, const QString &texto)
{
    try {
        ui::HourglassCursor hourglass;
        const vb::Variant clave[] = {vb::Variant(lista), vb::Variant(usuario)};
        auto rs = conexion.openResultset(
            QStringLiteral("Select * From genListas Where LisIDLista = ? And LisIDClave = ?"),
            db::CursorType::Dynamic, db::LockType::Values, clave);
        // Without a row for this list and user, a new one is added with both key columns set from
        // the parameters the query used; otherwise the row found is edited in place.
        if (rs->eof()) {
            rs->addNew();
            rs->setValue(QStringLiteral("LisIDLista"), clave[0]);
            rs->setValue(QStringLiteral("LisIDClave"), clave[1]);
        } else {
            rs->edit();
        }
        // An empty text is written as it is, so clearing a list keeps its row.
        rs->setValue(QStringLiteral("LisLista"), vb::Variant(texto));
        rs->update();
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

} // namespace crudform
