/*
 * Turns the current entry's grid rows into a frequent or scheduled movement and stores it through
 * the host's frequent-movements component. It also deletes stored entries inside a transaction and
 * lists the recent movements for a menu. Every method works on the host and grid given at
 * construction, and the grid's current entry (its head row and id) must already be loaded. A busy
 * database is met by running the whole step again once the user agrees, through ConReintento or
 * ReintentarGuardado, and a failure is shown with the host's texts.
 */
#include "frecuentesasientos.h"

#include "asientoactual.h"
#include "derechosasientos.h"
#include "grillaasientos.h"
#include "hostasientos.h"
#include "reintentoasientos.h"

#include "common/baseocupada.h"
#include "common/languagetext.h"
#include "db/busy.h"
#include "db/connection.h"
#include "db/owntransaction.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QStringList>

namespace journaldoc {

namespace {

// A blank or all-space cell counts as 0; any other text goes through vb::CDbl, so its conversion
// rules apply.
double importeCelda(const QString &texto)
{
    return texto.trimmed().isEmpty() ? 0 : vb::CDbl(vb::Variant(texto));
}

} // namespace

FrecuentesAsientos::FrecuentesAsientos(HostAsientos &host, GrillaAsientos &grilla)
    : m_host(host), m_grilla(grilla)
{
}

MovimientoFrecuente FrecuentesAsientos::MovimientoDelAsiento(bool agendar, bool libroSistema) const
{
    const ConfiguracionAsientos &cfg = m_host.Configuracion();
    const AsientoActual &actual = m_grilla.Actual();
    MovimientoFrecuente mov;
    mov.empresa = cfg.empresa;
    mov.tipo = 1;
    mov.subtipo = 0;
    mov.nombre = actual.leyenda;
    // An entry in a system book is stored as book 0 in the movement.
    mov.libro = libroSistema ? 0 : actual.libro;
    mov.usuario = cfg.usuario;
    mov.usuarioAutoriza = actual.autoriza;
    // Only a scheduled movement carries a date: the entry's own, as text.
    if (agendar)
        mov.fechaAgenda = vb::CStr(vb::Variant(actual.fecha));
    // Walks down from the head row itself while the account column's data still holds the entry's
    // id; the first row of another entry ends the walk, and a head row below 0 or past the grid
    // gives no lines.
    for (int r = actual.filaCabezal; r >= 0 && r < m_grilla.Rows(); ++r) {
        if (NumeroDato(m_grilla.Dato(r, kColCuenta)) != actual.id)
            break;
        const vb::Variant clave = m_grilla.Dato(r, kColHaberCuenta);
        // Rows with no key or with the empty-row marker are placeholders, not lines.
        if (NumeroDato(clave) == 0 || TextoDato(clave) == kClaveRenglonVacio)
            continue;
        ClaveRenglon c;
        m_grilla.LeerClaveLinea(r, c);
        LineaFrecuente linea;
        linea.cuenta = c.cuenta;
        linea.proyecto = c.proyecto;
        linea.departamento = c.departamento;
        // A line is a debit when its account column shows text; its amount is then read from the
        // debit column, else from the credit one.
        linea.debe = !m_grilla.Texto(r, kColCuenta).isEmpty();
        const double importe = importeCelda(m_grilla.Texto(r, linea.debe ? kColDebe : kColHaber));
        // Currency 0 and the accounting currency both count as local; example: with accounting
        // currency 1, a line in currency 2 puts its amount in importeMC with code 7, while one in
        // 1 or 0 puts it in importe with code 0.
        const bool extranjera = c.moneda != 0 && c.moneda != cfg.monedaContable;
        (extranjera ? linea.importeMC : linea.importe) = importe;
        linea.codigoME = extranjera ? 7 : 0;
        mov.lineas.push_back(linea);
    }
    return mov;
}

MovimientoFrecuente FrecuentesAsientos::MovimientoActual(bool agendar)
{
    // The hourglass is hidden here only when the rows are read without error; a thrown error
    // leaves it to the caller's handler.
    m_host.setPunteroEspera(true);
    MovimientoFrecuente mov = MovimientoDelAsiento(
        agendar, EsLibroDelSistema(m_host.Configuracion().libros, m_grilla.Actual().libro, false));
    m_grilla.setRedraw(true);
    m_host.setPunteroEspera(false);
    return mov;
}

bool FrecuentesAsientos::CrearMovimientoFrecuente(bool agendar)
{
    bool ok = false;
    try {
        const MovimientoFrecuente mov = MovimientoActual(agendar);
        // ConReintento runs the lambda, and again while the database is busy and the user agrees;
        // ok is true only when Grabar returns an id above 0.
        ConReintento(m_host,
                     agendar ? QStringLiteral("la agenda del asiento")
                             : QStringLiteral("el movimiento frecuente del asiento"),
                     QString(), [&] {
                         ok = m_host.Frecuentes().Grabar(mov, m_host.Configuracion().usuario) > 0;
                     });
    } catch (const vb::Error &e) {
        m_host.setPunteroEspera(false);
        common::MostrarError(m_host.Dialogos(), m_host.Texto(908), e, QString(), m_host.Texto(0));
        return false;
    }
    m_grilla.Enfocar();
    return ok;
}

void FrecuentesAsientos::EliminarAsiento(int32_t idAsiento)
{
    m_host.setPunteroEspera(true);
    db::Connection &conexion = m_host.Conexion();
    // Shared failure path for the three stages: a busy database offers the whole deletion again,
    // restarting this method from the top; any other error is shown with text 921 followed by the
    // error's own text.
    const auto fallar = [&](const vb::Error &e, const QString &titulo) {
        m_host.setPunteroEspera(false);
        // Another workstation held the database: nothing was deleted, and the entry may go now.
        if (db::isBusy(e)) {
            if (common::ReintentarGuardado(m_host.Dialogos(),
                                           QStringLiteral("la eliminación del asiento"),
                                           m_host.Texto(0), QString()))
                EliminarAsiento(idAsiento);
            return;
        }
        m_host.Dialogos().MsgError(m_host.Texto(921) + common::TextoError(e), titulo,
                                   m_host.Texto(0), common::TextoError(e));
    };
    // A begin that fails has nothing to roll back, so it is reported directly.
    try {
        conexion.beginTrans();
    } catch (const vb::Error &e) {
        fallar(e, QString());
        return;
    }
    try {
        m_host.NuevoAsientos()->EliminarAsiento(idAsiento);
        conexion.commitTrans();
    } catch (const vb::Error &e) {
        // The delete and its commit go back together, so the stored entry stays whole.
        conexion.rollbackTrans();
        fallar(e, QStringLiteral("Error - BT"));
        return;
    }
    try {
        // The rows are taken by the current entry's id only after the database change is
        // committed; an error here is reported even though the deletion is already stored.
        m_grilla.QuitarFilasAsiento(m_grilla.Actual().id);
    } catch (const vb::Error &e) {
        fallar(e, QStringLiteral("Error - BT"));
        return;
    }
    m_host.setPunteroEspera(false);
}

bool FrecuentesAsientos::AgendarYEliminarAsiento(int32_t idAsiento)
{
    bool agendado = false;
    // The step that failed names the error: the schedule's, or the delete's as the entry's
    // delete does.
    int mensaje = 908;
    try {
        const MovimientoFrecuente mov = MovimientoActual(true);
        db::Connection &conexion = m_host.Conexion();
        ConReintento(m_host, QStringLiteral("la agenda del asiento"),
                     QStringLiteral("El asiento sigue en el diario y no quedó agendado."), [&] {
                         db::OwnTransaction unidad(conexion);
                         // Reset on every run of the lambda, since a retry starts again from the
                         // schedule's save.
                         mensaje = 908;
                         // A save that gives no id returns before the commit and before the
                         // delete, leaving agendado false.
                         if (m_host.Frecuentes().Grabar(mov, m_host.Configuracion().usuario) <= 0)
                             return;
                         mensaje = 921;
                         m_host.NuevoAsientos()->EliminarAsiento(idAsiento);
                         unidad.commit();
                         agendado = true;
                     });
        // The grid loses the rows only once both steps are committed.
        if (agendado)
            m_grilla.QuitarFilasAsiento(idAsiento);
    } catch (const vb::Error &e) {
        m_host.setPunteroEspera(false);
        // A failed delete takes the same title as EliminarAsiento's.
        common::MostrarError(m_host.Dialogos(), m_host.Texto(mensaje), e,
                             mensaje == 921 ? QStringLiteral("Error - BT") : QString(),
                             m_host.Texto(0));
    }
    m_grilla.Enfocar();
    return agendado;
}

void FrecuentesAsientos::RegistrarFrecuente(int32_t idMovimiento)
{
    try {
        // A positive id asks first with text 834, and answer 7 puts the focus back and arms
        // nothing; an id of 0 or below hands off without a question.
        if (idMovimiento > 0
            && m_host.Dialogos().MsgInfo(m_host.Texto(834), 36, m_host.Texto(0)) == 7) {
            m_grilla.Enfocar();
            return;
        }
        // The registration itself runs later from the host's deferred action, keyed by this text
        // with the movement id.
        m_host.ArmarAccionDiferida(QStringLiteral("3|%1").arg(idMovimiento));
    } catch (const vb::Error &e) {
        common::MostrarError(m_host.Dialogos(), m_host.Texto(912), e, m_host.Texto(0));
    }
}

QString FrecuentesAsientos::ObtenerFrecuentesRecientes()
{
    try {
        const ConfiguracionAsientos &cfg = m_host.Configuracion();
        return m_host.Frecuentes().Recientes(cfg.usuario, cfg.empresa);
    } catch (const vb::Error &) {
        return {};
    }
}

std::vector<ItemReciente> FrecuentesAsientos::CargarMenuRecientes()
{
    std::vector<ItemReciente> items;
    m_host.setPunteroEspera(true);
    try {
        const QString lista = ObtenerFrecuentesRecientes();
        QList<int32_t> ids;
        // Example: "12, 7,,x" splits to 12, 7 and x; the empty part is skipped and x raises a type
        // mismatch, which ends in message 920 and no items.
        for (const QString &parte : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int32_t id = parte.trimmed().toInt(&ok);
            if (!ok)
                vb::raise(vb::err::TypeMismatch, QStringLiteral("CargarMenuRecientes"));
            ids << id;
        }
        // One placeholder per id, bound as parameters: "12,7" queries IN(?,?) with 12 and 7.
        QStringList marcas;
        std::vector<vb::Variant> params;
        for (int32_t id : ids) {
            marcas << QStringLiteral("?");
            params.emplace_back(id);
        }
        QList<QString> nombres(ids.size());
        if (!ids.isEmpty()) {
            auto rs = m_host.Conexion().openResultset(
                QStringLiteral("Select MFrID, MFrNombre From genMovimientosFrecuentes Where MFrID "
                               "IN(%1) And MFrRecurrencia Is Null")
                    .arg(marcas.join(QLatin1Char(','))),
                db::CursorType::Dynamic, db::LockType::ReadOnly, params);
            for (; !rs->eof(); rs->moveNext()) {
                // Each name goes back to its id's place, so the menu keeps the list's order rather
                // than the query's; with a repeated id only its first place gets a name.
                const qsizetype i = ids.indexOf(vb::CLng(rs->value(0)));
                if (i >= 0)
                    nombres[i] = vb::CStr(rs->value(1)).trimmed();
            }
        }
        // Ids the query did not return (those with a recurrence or not found) and blank names stay
        // empty and are left out.
        for (qsizetype i = 0; i < ids.size(); ++i) {
            if (!nombres[i].isEmpty())
                items.push_back({ids[i], nombres[i]});
        }
    } catch (const vb::Error &e) {
        m_host.setPunteroEspera(false);
        common::MostrarError(m_host.Dialogos(), m_host.Texto(920), e, QString(), m_host.Texto(0));
        return items;
    }
    m_host.setPunteroEspera(false);
    return items;
}

} // namespace journaldoc
