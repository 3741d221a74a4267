/*
 * Reads frequent movements together with their schedule rows. Each call builds one SQL statement
 * and walks the resulting recordset through late-bound calls on the shared connection. Pendientes
 * and Leer only compose the condition, and Pendientes also the ordering, then hand it to leer,
 * which turns each row into a MovimientoAgendado.
 */
#include "agendafrecuentes.h"

#include "latebound.h"

#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/format.h"

namespace vymobjects {

namespace {

// A date literal both engines read the same way (see db/README.md).
QString literal(vb::Date fecha)
{
    // The result is the eight digits of year, month and day between single quotes.
    return QLatin1Char('\'') + vb::Format(vb::Variant(fecha), QStringLiteral("yyyymmdd"))
           + QLatin1Char('\'');
}

} // namespace

AgendaFrecuentes::AgendaFrecuentes(vb::DispatchRef conexion) : m_conexion(std::move(conexion)) {}

std::vector<MovimientoAgendado> AgendaFrecuentes::leer(const QString &condicion) const
{
    // The LEFT JOIN keeps movements that have no schedule row, and their schedule columns come
    // back null. `condicion` follows WHERE directly, so it must be a complete condition,
    // optionally followed by ORDER BY.
    const vb::DispatchRef rs = abrir(
        m_conexion,
        QStringLiteral(
            "SELECT m.MFrID, m.MFrNombre, m.MFrRecurrencia, m.MFrEmpresa, m.MFRTipo, m.MFrEstado, "
            "a.AMFFechaDesde, a.AMFActiva FROM genMovimientosFrecuentes m LEFT JOIN "
            "genAgendaMovFrecuentes a ON a.AMFIDMovimiento = m.MFrID WHERE ")
            + condicion);
    std::vector<MovimientoAgendado> filas;
    // EOF is checked before each row, so an empty result gives an empty vector and the recordset
    // is still closed.
    while (!vb::CBool(miembro(rs, QStringLiteral("EOF"), vb::CallKind::PropertyGet))) {
        MovimientoAgendado m;
        m.id = vb::CLng(columna(rs, QStringLiteral("MFrID")));
        m.nombre = vb::CStr(columna(rs, QStringLiteral("MFrNombre")));
        const vb::Variant regla = columna(rs, QStringLiteral("MFrRecurrencia"));
        // A null rule becomes an empty string; any other value is trimmed of surrounding spaces.
        m.recurrencia = regla.isNull() ? QString() : vb::CStr(regla).trimmed();
        m.empresa = vb::CLng(columna(rs, QStringLiteral("MFrEmpresa")));
        m.tipo = vb::CInt(columna(rs, QStringLiteral("MFRTipo")));
        m.estado = vb::CInt(columna(rs, QStringLiteral("MFrEstado")));
        const vb::Variant activa = columna(rs, QStringLiteral("AMFActiva"));
        // A null switch, as from a movement with no schedule row, reads as inactive.
        m.activa = !activa.isNull() && vb::CBool(activa);
        const vb::Variant fecha = columna(rs, QStringLiteral("AMFFechaDesde"));
        if (!fecha.isNull())
            m.fechaDesde = vb::CDate(fecha);
        filas.push_back(std::move(m));
        miembro(rs, QStringLiteral("MoveNext"), vb::CallKind::Method);
    }
    miembro(rs, QStringLiteral("Close"), vb::CallKind::Method);
    return filas;
}

std::vector<MovimientoAgendado> AgendaFrecuentes::Pendientes(int32_t empresa, int32_t usuario,
                                                             bool ajenos, vb::Date hoy) const
{
    // Comparing with "< hoy + 1 day" takes in every time of day on `hoy`, not only midnight.
    QString condicion = QStringLiteral("m.MFrEmpresa = %1 AND m.MFrEstado = 0 AND a.AMFActiva = 1 "
                                       "AND a.AMFFechaDesde < %2")
                            .arg(empresa)
                            .arg(literal(vb::DateAdd(QStringLiteral("d"), 1, hoy)));
    // Without `ajenos`, only movements of this user or of no user are kept.
    if (!ajenos)
        condicion
            += QStringLiteral(" AND (m.MFrUsuario IS NULL OR m.MFrUsuario = %1)").arg(usuario);
    condicion += QStringLiteral(" ORDER BY a.AMFFechaDesde, m.MFrID");
    return leer(condicion);
}

std::optional<MovimientoAgendado> AgendaFrecuentes::Leer(int32_t empresa, int32_t id) const
{
    std::vector<MovimientoAgendado> filas
        = leer(QStringLiteral("m.MFrEmpresa = %1 AND m.MFrID = %2").arg(empresa).arg(id));
    if (filas.empty())
        return std::nullopt;
    // When the join gives several rows for one movement, only the first is returned.
    return filas.front();
}

} // namespace vymobjects
