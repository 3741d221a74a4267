/*
 * Decides on its first call whether the start-up quote download runs, reading the switch and the
 * last download date from genParametros; m_revisadas marks the question as settled and also
 * records that the switch was found on.
 */
#include "cotizacionesinicio.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <optional>

namespace shell {

bool CotizacionesInicio::DebeDescargar(db::Connection &conexion, QDate hoy)
{
    if (m_revisadas)
        return false;
    std::optional<QDate> ultima;
    try {
        auto rs = conexion.openResultset(
            QStringLiteral("SELECT * FROM genParametros WHERE (ParNombre = 'defDownAuto' And "
                           "ParValor Is Not Null) OR (ParNombre = 'defDateDownAuto')"));
        for (; !rs->eof(); rs->moveNext()) {
            const QString nombre = vb::CStr(rs->value(QStringLiteral("ParNombre"))).trimmed();
            if (nombre.toLower() == QLatin1String("defdownauto")) {
                if (vb::CDbl(rs->value(QStringLiteral("ParValor"))) != 0)
                    m_revisadas = true;
            } else {
                const vb::Variant texto = rs->value(QStringLiteral("ParTexto"));
                if (vb::IsDate(texto))
                    ultima = vb::toQDate(vb::CDate(texto));
            }
        }
    } catch (const vb::Error &) {
        // An error before the switch row was read leaves m_revisadas false, so a later call
        // queries again.
        return false;
    }
    // Switched off: this run does not ask again.
    if (!m_revisadas) {
        m_revisadas = true;
        return false;
    }
    // With no readable date `ultima` is empty and differs from `hoy`, so the download runs.
    return ultima != hoy;
}

} // namespace shell
