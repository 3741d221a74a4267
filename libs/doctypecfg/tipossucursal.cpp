/*
 * Loads a branch's types through a statement the caller supplies. The printer file is read once,
 * and the statement runs with the branch bound. The first row supplies the company and the
 * account-code flag. Every row whose type is not hidden at this workstation goes to porTipo,
 * together with its printer settings.
 */
#include "tipossucursal.h"

#include "archivocfg.h"
#include "recursos.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <array>

namespace doctypecfg {

bool CargarTiposSucursal(
    db::Connection &conexion, const QString &sql, int32_t sucursal, const QString &titulo,
    int16_t &empresa, bool &mostrarCodigoCta,
    const std::function<void(const db::Resultset &rs, int32_t codigo, const ImpresoraPuesto &puesto,
                             const QString &xml)> &porTipo)
{
    try {
        const QString xml = LeerArchivoCFG();
        const std::array<vb::Variant, 1> valores{vb::Variant(sucursal)};
        auto rs = conexion.openResultset(sql, db::CursorType::ForwardOnly, db::LockType::ReadOnly,
                                         valores);
        // An empty result leaves empresa and mostrarCodigoCta as the caller passed them.
        if (!rs->eof()) {
            empresa = vb::CInt(rs->value(QStringLiteral("EmpID")));
            mostrarCodigoCta = vb::CBool(rs->value(QStringLiteral("EmpMostrarCodigoCta")));
        }
        for (; !rs->eof(); rs->moveNext()) {
            const int32_t codigo = vb::CLng(rs->value(QStringLiteral("TCVTipoComprobante")));
            const ImpresoraPuesto puesto = LeerImpresoraPuesto(xml, codigo);
            if (!OcultoEnPuesto(puesto.impresora))
                porTipo(*rs, codigo, puesto, xml);
        }
        return true;
    } catch (const vb::Error &e) {
        dialogo().MsgError(QStringLiteral("Error - InicializarEstructuraDatos"), titulo, titulo,
                           common::TextoError(e));
        return false;
    }
}

} // namespace doctypecfg
