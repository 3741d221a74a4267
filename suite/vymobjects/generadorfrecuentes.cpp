/*
 * Stores frequent movements with their lines and an optional one-time schedule, lists a user's
 * recently applied movements, and turns a movement into a journal entry through clsAsientos.
 * GenerarAsiento reads the header together with the company's accounting currency and builds the
 * lines, converting foreign-currency ones at the entry day's rate. It then saves the entry along
 * with the user's usage record. EjecutarAgendado opens a transaction before calling GenerarAsiento
 * and commits only after its schedule update matched exactly one row. Schedule dates are always
 * stored as whole days.
 */
#include "generadorfrecuentes.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "recurrence/occurrence.h"
#include "suite/asientos/clsasientos.h"
#include "suite/clsconversionmoneda.h"
#include "suite/clsutilidades.h"
#include "db/owntransaction.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <QStringList>

#include <cmath>

namespace vymobjects {

namespace {

// Optional user ids are stored as Null rather than 0.
vb::Variant nuloSiCero(int32_t valor)
{
    return valor == 0 ? vb::Variant::null() : vb::Variant(valor);
}

// Null and Empty columns count as 0 instead of going through CDbl.
double numero(const vb::Variant &v)
{
    return v.isNull() || v.isEmpty() ? 0 : vb::CDbl(v);
}

// Whole days: schedules are kept without a time of day.
vb::Date dia(vb::Date fecha)
{
    // Drops the fractional part of the serial, which holds the time of day; for example, 45000.75
    // becomes 45000.
    return vb::Date{std::floor(fecha.serial)};
}

} // namespace

GeneradorFrecuentes::GeneradorFrecuentes(db::Connection &conexion) : m_conexion(conexion) {}

int32_t GeneradorFrecuentes::Grabar(const MovimientoNuevo &m, int32_t usuario)
{
    // Header, lines and schedule are inserted under one transaction; an early return or a raised
    // error leaves without reaching commit.
    db::OwnTransaction transaccion(m_conexion);
    // The id comes from the shared table counter; a counter of 0 or less gives 0 before anything
    // is inserted.
    const int32_t id
        = clsUtilidades().TableCounter(m_conexion, QStringLiteral("genMovimientosFrecuentes"));
    if (id <= 0)
        return 0;
    // Order follows the placeholders below; MFrEstado is fixed at 0 in the SQL, so there are eight
    // values for nine columns.
    const vb::Variant cabecera[]
        = {vb::Variant(id),      vb::Variant(m.nombre),        vb::Variant(m.empresa),
           nuloSiCero(usuario),  vb::Variant(m.tipo),          vb::Variant(int32_t(m.subtipo)),
           vb::Variant(m.libro), nuloSiCero(m.usuarioAutoriza)};
    m_conexion.execute(
        QStringLiteral("INSERT INTO genMovimientosFrecuentes (MFrID, MFrNombre, MFrEmpresa, "
                       "MFrUsuario, MFrEstado, MFRTipo, MFRModalidad, MFrLibro, "
                       "MFrUsuarioAutoriza) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?)"),
        cabecera);
    // Lines are numbered from 1 in input order; GenerarAsiento reads them back ordered by
    // MFLOrden.
    int16_t orden = 0;
    for (const LineaMovimiento &l : m.lineas) {
        // An in-currency line stores importe and leaves MFLImporteMC null, while a foreign line
        // does the reverse; for example, codigoME 2 with importeMC 150 stores NULL, 150, 2.
        const vb::Variant linea[]
            = {vb::Variant(id),
               vb::Variant(++orden),
               vb::Variant(l.cuenta),
               vb::Variant(l.proyecto),
               vb::Variant(l.departamento),
               vb::Variant(l.debe),
               l.codigoME == 0 ? vb::Variant(l.importe) : vb::Variant::null(),
               l.codigoME == 0 ? vb::Variant::null() : vb::Variant(l.importeMC),
               vb::Variant(l.codigoME)};
        m_conexion.execute(
            QStringLiteral("INSERT INTO genMovFrecuentesLineas (MFLIDMovimiento, MFLOrden, "
                           "MFLCuenta, MFLProyecto, MFLDepartamento, MFLDebe, MFLImporte, "
                           "MFLImporteMC, MFLCodigoME) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            linea);
    }
    // Without a schedule date no agenda row is written, so the movement never becomes a due task.
    if (m.fechaAgenda) {
        // The schedule starts active on the given day, with its time stripped.
        const vb::Variant agenda[] = {vb::Variant(id), vb::Variant(dia(*m.fechaAgenda))};
        m_conexion.execute(
            QStringLiteral("INSERT INTO genAgendaMovFrecuentes (AMFIDMovimiento, AMFFechaDesde, "
                           "AMFActiva) VALUES (?, ?, 1)"),
            agenda);
    }
    transaccion.commit();
    return id;
}

QString GeneradorFrecuentes::Recientes(int32_t usuario, int32_t empresa)
{
    const vb::Variant params[] = {vb::Variant(usuario), vb::Variant(empresa)};
    // The join keeps only the user's usage rows for movements of this company.
    auto rs = m_conexion.openResultset(
        QStringLiteral(
            "SELECT u.MFUIDMovimiento FROM genMovFrecuentesUso u INNER JOIN "
            "genMovimientosFrecuentes m ON m.MFrID = u.MFUIDMovimiento WHERE u.MFUUsuario = ? "
            "AND m.MFrEmpresa = ? ORDER BY u.MFUFecha DESC, u.MFUIDMovimiento DESC"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, params);
    QStringList ids;
    // Ids come newest first, with equal dates ordered by higher id first, e.g. "12,7,3"; no rows
    // give an empty string.
    for (; !rs->eof(); rs->moveNext())
        ids << QString::number(vb::CLng(rs->value(0)));
    return ids.join(QLatin1Char(','));
}

int32_t GeneradorFrecuentes::GenerarAsiento(int32_t id, int32_t empresa, vb::Date fecha,
                                            int32_t usuario)
{
    const vb::Variant clave[] = {vb::Variant(id), vb::Variant(empresa)};
    // The join brings the company's accounting currency and rate-date setting in the same read,
    // and requires the movement to belong to that company.
    auto cab = m_conexion.openResultset(
        QStringLiteral(
            "SELECT m.MFrNombre, m.MFRTipo, m.MFrLibro, m.MFrUsuarioAutoriza, "
            "e.EmpMonedaContabilidad, e.EmpFechaCotizacion FROM genMovimientosFrecuentes m "
            "INNER JOIN cceEmpresas e ON e.EmpID = m.MFrEmpresa WHERE m.MFrID = ? AND "
            "m.MFrEmpresa = ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, clave);
    // A missing movement, or a kind other than 1, gives 0 with nothing written.
    if (cab->eof() || vb::CInt(cab->value(QStringLiteral("MFRTipo"))) != 1)
        return 0;
    const int16_t monedaContable = vb::CInt(cab->value(QStringLiteral("EmpMonedaContabilidad")));
    // The rate-date setting is read through numero and narrowed to a byte for the converter.
    clsConversionMoneda conversion(
        m_conexion, static_cast<uint8_t>(numero(cab->value(QStringLiteral("EmpFechaCotizacion")))));

    clsAsientos asientos(m_conexion);
    common::AsientoCabecera &c = asientos.Asiento().Cabecera;
    c.Empresa = empresa;
    c.FechaAsiento = dia(fecha);
    c.FechaIngreso = vb::Now();
    // The trimmed movement name becomes the entry's legend.
    c.Leyenda = vb::CStr(cab->value(QStringLiteral("MFrNombre"))).trimmed();
    c.Libro = static_cast<int16_t>(numero(cab->value(QStringLiteral("MFrLibro"))));
    c.Usuario = usuario;
    // A null authorizing user becomes 0 through numero.
    c.UsuarioVerificador
        = static_cast<int32_t>(numero(cab->value(QStringLiteral("MFrUsuarioAutoriza"))));
    // The header cursor is closed before the lines are opened on the same connection.
    cab->close();

    const vb::Variant movimiento(id);
    // The inner join with cceCuentas supplies each line's account currency; a line whose account
    // has no row in cceCuentas is left out of the entry.
    auto rs = m_conexion.openResultset(
        QStringLiteral(
            "SELECT l.MFLCuenta, l.MFLProyecto, l.MFLDepartamento, l.MFLDebe, l.MFLImporte, "
            "l.MFLImporteMC, l.MFLCodigoME, c.CueMoneda FROM genMovFrecuentesLineas l INNER "
            "JOIN cceCuentas c ON c.CueID = l.MFLCuenta WHERE l.MFLIDMovimiento = ? ORDER "
            "BY l.MFLOrden"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&movimiento, 1});
    double debe = 0, haber = 0;
    for (; !rs->eof(); rs->moveNext()) {
        common::AsientoLinea l;
        l.Cuenta = vb::CLng(rs->value(0));
        l.Proyecto = static_cast<int16_t>(numero(rs->value(1)));
        l.Departamento = static_cast<int16_t>(numero(rs->value(2)));
        l.Debe = vb::CBool(rs->value(3));
        const int16_t moneda = static_cast<int16_t>(numero(rs->value(7)));
        // A currency of 0, or one equal to the accounting currency, is handled as an in-currency
        // line.
        if (moneda > 0 && moneda != monedaContable) {
            // The accounting-currency amount is kept; the account's follows the day's rate.
            l.Importe = numero(rs->value(5));
            vb::Date fechaCotizacion;
            // Asks for the rate of one unit from the account currency to the accounting currency
            // on the entry date; fechaCotizacion receives a date that is not used afterwards.
            const double tasa = vb::CDbl(vb::Variant(
                conversion.TasaCambio(moneda, monedaContable, 1, c.FechaAsiento, fechaCotizacion)));
            // Example: Importe 150.00 at a rate of 1.5 gives an account amount of 100.00; a rate
            // of 0 gives 0 instead of dividing by zero.
            l.ImporteMonedaCuenta = tasa == 0 ? 0 : std::round(l.Importe / tasa * 100) / 100;
        } else {
            // Falls back to MFLImporteMC when MFLImporte is 0 or null.
            l.Importe = numero(rs->value(4)) != 0 ? numero(rs->value(4)) : numero(rs->value(5));
            l.ImporteMonedaCuenta = l.Importe;
        }
        (l.Debe ? debe : haber) += l.Importe;
        asientos.Asiento().Lineas.push_back(l);
    }
    rs->close();
    // A movement with no readable lines gives 0 before anything is written.
    if (asientos.Asiento().Lineas.empty())
        return 0;
    // Totals are compared in whole cents to absorb floating-point drift, so 100.10 and 100.1000001
    // both become 10010; a zero debit makes the entry incomplete even when both sides match.
    const bool balanceado = std::llround(debe * 100) == std::llround(haber * 100) && debe > 0;
    c.Estado = balanceado ? common::kAsientoNormal : common::kAsientoInconcluso;
    c.FechaEstado = vb::Now();

    // The entry and the usage record are written under one transaction.
    db::OwnTransaction transaccion(m_conexion);
    const int32_t asiento = asientos.GrabarAsiento();
    // With user 0 no usage row is written, so Recientes does not list this application.
    if (usuario != 0) {
        const vb::Variant uso[] = {vb::Variant(usuario), vb::Variant(id)};
        // Delete then insert keeps one usage row per user and movement, dated now.
        m_conexion.execute(
            QStringLiteral("DELETE FROM genMovFrecuentesUso WHERE MFUUsuario = ? AND "
                           "MFUIDMovimiento = ?"),
            uso);
        const vb::Variant nuevo[] = {vb::Variant(usuario), vb::Variant(id), vb::Variant(vb::Now())};
        m_conexion.execute(
            QStringLiteral("INSERT INTO genMovFrecuentesUso (MFUUsuario, MFUIDMovimiento, "
                           "MFUFecha) VALUES (?, ?, ?)"),
            nuevo);
    }
    transaccion.commit();
    return asiento;
}

int32_t GeneradorFrecuentes::EjecutarAgendado(int32_t id, int32_t empresa, vb::Date fechaDebida,
                                              int32_t usuario)
{
    // Opened before the checks, so the entry made by GenerarAsiento and the schedule update commit
    // together; any early return leaves without reaching commit.
    db::OwnTransaction transaccion(m_conexion);
    const vb::Variant clave[] = {vb::Variant(id), vb::Variant(empresa)};
    auto rs = m_conexion.openResultset(
        QStringLiteral(
            "SELECT a.AMFFechaDesde, a.AMFActiva, m.MFrRecurrencia FROM genAgendaMovFrecuentes a "
            "INNER JOIN genMovimientosFrecuentes m ON m.MFrID = a.AMFIDMovimiento WHERE "
            "a.AMFIDMovimiento = ? AND m.MFrEmpresa = ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, clave);
    // Does nothing when the schedule is missing, has no date, is inactive, or stands on a day
    // other than fechaDebida.
    if (rs->eof() || rs->value(0).isNull() || !vb::CBool(rs->value(1))
        || dia(vb::CDate(rs->value(0))).serial != dia(fechaDebida).serial)
        return 0;
    // The rule is copied out before the cursor closes.
    const vb::Variant regla = rs->value(2);
    rs->close();

    const int32_t asiento = GenerarAsiento(id, empresa, fechaDebida, usuario);
    if (asiento <= 0)
        return 0;
    // A null or blank rule makes the schedule a one-off.
    const QString frecuencia = regla.isNull() ? QString() : vb::CStr(regla).trimmed();
    // The update only takes the schedule still standing on the due date, so that two
    // workstations working off the same task make its entry once.
    const vb::Variant siguiente
        = frecuencia.isEmpty()
              ? vb::Variant::null()
              : vb::Variant(dia(recurrence::SiguienteOcurrencia(frecuencia, fechaDebida)));
    // Parameters are the next date or null, the new Activa flag, the id and the due day. Without a
    // rule, COALESCE keeps the date and Activa becomes 0; with a rule, the date moves to
    // SiguienteOcurrencia and Activa stays 1.
    const vb::Variant cambio[] = {siguiente, vb::Variant(frecuencia.isEmpty() ? 0 : 1),
                                  vb::Variant(id), vb::Variant(dia(fechaDebida))};
    // If another workstation already moved the schedule, no row matches and the function returns 0
    // without reaching commit.
    if (m_conexion.execute(
            QStringLiteral("UPDATE genAgendaMovFrecuentes SET AMFFechaDesde = COALESCE(?, "
                           "AMFFechaDesde), AMFActiva = ? WHERE AMFIDMovimiento = ? AND "
                           "AMFFechaDesde = ? AND AMFActiva = 1"),
            cambio)
        != 1)
        return 0;
    transaccion.commit();
    return asiento;
}

} // namespace vymobjects
