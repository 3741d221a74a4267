/*
 * Reads the journal books from `genLibros`, ordered by name, and hands each one to a callback.
 * `CargarComboLibros` uses that callback to fill a flat combo with each name and its code.
 */
#include "librosasientos.h"

#include "hostasientos.h"

#include "common/languagetext.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "ui/vymcomboflat.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace journaldoc {

void CargarLibros(HostAsientos &host, bool excluir,
                  const std::function<void(const QString &nombre, int32_t codigo)> &agregar)
{
    try {
        const LibrosSistema &l = host.Configuracion().libros;
        // Left empty when nothing is excluded, so the query then runs with no parameters and no
        // Where clause.
        std::vector<vb::Variant> sistema;
        QString sql = QStringLiteral("Select LibCodigo, LibNombre From genLibros ");
        if (excluir) {
            // The five placeholders are bound, in order, to the five system books of
            // `LibrosSistema` in the vector below.
            sql += QStringLiteral("Where LibCodigo Not In (?, ?, ?, ?, ?)");
            sistema = {vb::Variant(l.resumen), vb::Variant(l.apertura), vb::Variant(l.diferenciaCambio),
                       vb::Variant(l.primeraApertura), vb::Variant(l.cierre)};
        }
        sql += QStringLiteral(" Order By LibNombre");
        // A single pass over the rows is all that is needed, so a forward-only, read-only cursor
        // is enough.
        auto rs = host.Conexion().openResultset(sql, db::CursorType::ForwardOnly,
                                                db::LockType::ReadOnly, sistema);
        for (; !rs->eof(); rs->moveNext())
            agregar(vb::CStr(rs->value(1)).trimmed(), vb::CLng(rs->value(0)));
    } catch (const vb::Error &e) {
        // The error is reported to the user here and is not passed on, so the function returns
        // normally either way.
        host.Dialogos().MsgError(host.Texto(910), QString(), host.Texto(0), common::TextoError(e));
    }
}

void CargarComboLibros(HostAsientos &host, ui::vymComboFlat &combo, bool excluir)
{
    // Cleared first, so loading again does not duplicate the books.
    combo.Clear();
    CargarLibros(host, excluir,
                 [&combo](const QString &nombre, int32_t codigo) { combo.AddItemData(nombre, codigo); });
}

} // namespace journaldoc
