/*
 * Turns an account box's text into one account of the company's chart. Buscar gets the chosen id
 * either from the injected picker or, when none was given, from the suite's clsCuentas dialog. It
 * then reads that account by id, leaving folders out, and refuses it when its closing date falls
 * on or after the entry's date. The wait cursor is on only around the query, and it is cleared
 * again on the error path.
 */
#include "buscarcuenta.h"

#include "hostasientos.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "suite/clscuentas.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <cmath>

namespace journaldoc {

BuscarCuenta::BuscarCuenta(HostAsientos &host, Elegir elegir)
    : m_host(host), m_elegir(std::move(elegir))
{
}

EleccionCuenta BuscarCuenta::elegirConSelector(const QString &texto)
{
    EleccionCuenta e;
    clsCuentas cuentas(&m_host.Dialogos());
    QString busqueda = texto;
    // Only a result of 1 takes the picker's id. Otherwise e keeps id 0, which Buscar treats as
    // nothing chosen. Project and cost centre are filled through the reference arguments.
    if (cuentas.ElegirCuenta(m_host.Conexion(), m_host.Configuracion().empresa, busqueda,
                             e.proyecto, e.nombreProyecto, e.departamento, e.nombreDepartamento,
                             true, true)
        == 1)
        e.id = cuentas.IDCuenta();
    return e;
}

std::optional<CuentaLinea> BuscarCuenta::Buscar(const QString &texto, vb::Date fechaAsiento)
{
    try {
        const EleccionCuenta e = m_elegir ? m_elegir(texto) : elegirConSelector(texto);
        if (e.id <= 0)
            return std::nullopt;
        m_host.setPunteroEspera(true);
        const vb::Variant id[] = {vb::Variant(e.id)};
        auto rs = m_host.Conexion().openResultset(
            QStringLiteral("Select CueID, CueCodigo, CueNombre, CueMoneda, CueFechaCerrada From "
                           "cceCuentas Where CueID = ? And CueEsCarpeta = 0"),
            db::CursorType::Dynamic, db::LockType::ReadOnly, id);
        m_host.setPunteroEspera(false);
        if (rs->eof())
            return std::nullopt;
        const vb::Variant cierre = rs->value(4);
        const bool conCierre = !cierre.isNull() && !cierre.isEmpty();
        // Only whole days are compared. An entry at 10:00 on the closing day itself is refused,
        // and the next day passes.
        if (conCierre && std::floor(fechaAsiento.serial) <= std::floor(vb::CDate(cierre).serial)) {
            m_host.Dialogos().MsgInfo(m_host.Texto(854), 48, m_host.Texto(0));
            return std::nullopt;
        }
        CuentaLinea c;
        c.id = static_cast<int32_t>(vb::CDbl(rs->value(0)));
        c.proyecto = e.proyecto;
        c.departamento = e.departamento;
        const vb::Variant moneda = rs->value(3);
        // A null or non-positive account currency falls back to the company's accounting currency.
        c.moneda = !moneda.isNull() && vb::CDbl(moneda) > 0 ? static_cast<int16_t>(vb::CDbl(moneda))
                                                            : m_host.Configuracion().monedaContable;
        c.texto = m_host.TextoCuenta(vb::CStr(rs->value(1)), vb::CStr(rs->value(2)),
                                     e.nombreProyecto, e.nombreDepartamento);
        // An open account still gets a date text: that of 1 January 1901.
        c.fechaCerrada
            = vb::CStr(vb::Variant(conCierre ? vb::CDate(cierre) : vb::DateSerial(1901, 1, 1)));
        return c;
    } catch (const vb::Error &error) {
        m_host.setPunteroEspera(false);
        m_host.Dialogos().MsgError(
            m_host.Texto(853), QString(), m_host.Texto(0),
            QStringLiteral("%1 %2").arg(error.number()).arg(error.description()));
        return std::nullopt;
    }
}

} // namespace journaldoc
