/*
 * Decides whether the current user may open a list view's maintenance window. ValidarAcceso reads
 * the view's title and access rule from ABMGenerico and, when a rule exists, calls
 * ConsultarDerechosUsuario. That function asks a freshly made rights component for the user's
 * letters and id. Database and component errors end as a denial or false, with no message.
 */
#include "modlocal.h"

#include "recursos.h"

#include "common/dialogservice.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "ui/hourglass.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QStringList>

namespace crudform {

bool ConsultarDerechosUsuario(db::Connection &conexion, const QString &objeto, int32_t empresa,
                              const QString &appKey, QString &letras, int32_t &usuario)
{
    try {
        const std::unique_ptr<common::Seguridad> seguridad = nuevaSeguridad();
        // Both values go into locals first and are assigned only after both calls return, so a
        // throw leaves letras and usuario as they were.
        const QString obtenidas = seguridad->Permisos(conexion, appKey, objeto, empresa).trimmed();
        const int32_t id = seguridad->UsuarioActual(conexion, appKey).id;
        letras = obtenidas;
        usuario = id;
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

bool ValidarAcceso(db::Connection &conexion, int16_t vista, int16_t empresa, const QString &appKey,
                   int32_t &usuario)
{
    try {
        QString titulo;
        QString regla;
        {
            // The inner block ends the hourglass and the result set before any rights query runs.
            ui::HourglassCursor hourglass;
            const vb::Variant id(vista);
            auto rs = conexion.openResultset(
                QStringLiteral("Select ABMTitulo, ABMValidarAcceso From ABMGenerico Where "
                               "ABMIDFormVista = ?"),
                db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&id, 1});
            if (!rs->eof()) {
                titulo = vb::CStr(rs->value(0));
                regla = rs->value(1).isNull() ? QString() : vb::CStr(rs->value(1));
            }
        }
        QString letras;
        // Without a rule access is granted; the rights component is asked only while the user id
        // is unknown (negative) or there is no app key, and only the id it fills is used.
        if (regla.isEmpty()) {
            // Only to learn who the user is, for the lists kept per user.
            if (usuario < 0 || appKey.isEmpty())
                ConsultarDerechosUsuario(conexion, QStringLiteral("Contactos"), 0, appKey, letras,
                                         usuario);
            return true;
        }
        const QStringList partes = regla.split(u'|');
        if (partes.size() < 3)
            return false;
        // The third part is a company flag: with "Contactos|C|0" CDbl gives 0 and the rights are
        // asked for company 0, while any other number passes the window's company.
        const int32_t empresaRegla = vb::CDbl(vb::Variant(partes[2])) == 0 ? 0 : empresa;
        ConsultarDerechosUsuario(conexion, partes[0], empresaRegla, appKey, letras, usuario);
        if (letras.contains(partes[1], Qt::CaseInsensitive))
            return true;
        // "[p]" in text 117 takes the view's title read above.
        dialogo().MsgInfo(TextoRecurso(117).replace(QStringLiteral("[p]"), titulo), 48,
                          QStringLiteral("ATENCIÓN"));
        return false;
    } catch (const vb::Error &) {
        return false;
    }
}

} // namespace crudform
