/*
 * Exposes a company's due scheduled tasks to scripts. Cargar asks AgendaFrecuentes for the
 * movements pending today and keeps them. Cantidad and Tarea read that list by a 1-based index,
 * and Ejecutar hands one task to GeneradorFrecuentes, which makes its entry and moves its schedule
 * on. Conexion must be assigned before Cargar or Ejecutar, and Ejecutar uses the user that the
 * last Cargar stored. Each Tarea call wraps a new TareaAgendada built from the stored row.
 */
#include "clstareasagendadas.h"

#include "generadorfrecuentes.h"

#include "automation/registry.h"
#include "db/rdobinding.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"

namespace vymobjects {

using automation::Args;
using automation::Members;

// A task without a due date gets an empty Fecha text instead of a formatted one.
TareaAgendada::TareaAgendada(const MovimientoAgendado &movimiento)
    : m_id(movimiento.id), m_descripcion(movimiento.nombre),
      m_fecha(movimiento.fechaDesde
                  ? vb::FormatDateTime(vb::Variant(*movimiento.fechaDesde), vb::kShortDate)
                  : QString())
{
}

const Members<TareaAgendada> &TareaAgendada::members()
{
    using T = TareaAgendada;
    // Built once on first use; the three properties have no setter, so scripts can only read them.
    static const auto table
        = Members<T>(QStringLiteral("TareaAgendada"))
              .property(QStringLiteral("IDMovimiento"),
                        [](T &t, Args) { return vb::Variant(t.IDMovimiento()); })
              .property(QStringLiteral("Descripcion"),
                        [](T &t, Args) { return vb::Variant(t.Descripcion()); })
              .property(QStringLiteral("Fecha"), [](T &t, Args) { return vb::Variant(t.Fecha()); });
    return table;
}

AgendaFrecuentes clsTareasAgendadas::agenda() const
{
    // Raises 91 when Conexion was never assigned.
    if (!m_conexion)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("clsTareasAgendadas"));
    return AgendaFrecuentes(m_conexion);
}

void clsTareasAgendadas::Cargar(int32_t empresa, int32_t usuario, int32_t ajenos)
{
    // Kept for Ejecutar, which passes it on as the user who made the entry.
    m_usuario = usuario;
    // The new list replaces the old one; when agenda() raises, the old tasks stay, while m_usuario
    // already holds the new user.
    m_tareas = agenda().Pendientes(empresa, usuario, ajenos != 0, vb::Today());
}

const MovimientoAgendado &clsTareasAgendadas::tarea(int32_t indice) const
{
    // Example: with 3 tasks, indices 1 to 3 map to elements 0 to 2, and 0 or 4 raise 9.
    if (indice < 1 || indice > Cantidad())
        vb::raise(vb::err::SubscriptOutOfRange, QStringLiteral("clsTareasAgendadas"));
    return m_tareas[static_cast<std::size_t>(indice - 1)];
}

vb::DispatchRef clsTareasAgendadas::Tarea(int32_t indice) const
{
    return vb::DispatchRef(new TareaAgendada(tarea(indice)));
}

int32_t clsTareasAgendadas::Ejecutar(int32_t indice, int32_t empresa)
{
    const MovimientoAgendado &t = tarea(indice);
    // Unwraps the script-level connection into the db layer's connection; a null result raises 91.
    const std::shared_ptr<db::Connection> conexion = db::connectionOf(vb::Variant(m_conexion));
    if (!conexion)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("clsTareasAgendadas"));
    // Only kind 1 movements (journal entries) that have a due date are carried out; any other
    // gives 0 without touching the database.
    if (!t.fechaDesde || t.tipo != 1)
        return 0;
    // Passes the stored due date, not today, so the generator can check that the schedule still
    // stands on it.
    return GeneradorFrecuentes(*conexion).EjecutarAgendado(t.id, empresa, *t.fechaDesde, m_usuario);
}

const Members<clsTareasAgendadas> &clsTareasAgendadas::members()
{
    using T = clsTareasAgendadas;
    static const auto table
        = Members<T>(QStringLiteral("clsTareasAgendadas"))
              .property(QStringLiteral("Conexion"), {}, {},
                        [](T &t, Args, const vb::Variant &v) { t.setConexion(v.asObject()); })
              .method(QStringLiteral("Cargar"),
                      [](T &t, Args a) {
                          // Exactly three arguments, each converted with CLng, so a script may
                          // pass numbers or numeric text.
                          a.expect(3, 3);
                          t.Cargar(vb::CLng(a.at(0)), vb::CLng(a.at(1)), vb::CLng(a.at(2)));
                          return vb::Variant();
                      })
              .property(QStringLiteral("Cantidad"),
                        [](T &t, Args) { return vb::Variant(t.Cantidad()); })
              .method(QStringLiteral("Tarea"),
                      [](T &t, Args a) {
                          a.expect(1, 1);
                          return vb::Variant(t.Tarea(vb::CLng(a.at(0))));
                      })
              .method(QStringLiteral("Ejecutar"), [](T &t, Args a) {
                  // Index first, then company; the script receives the entry id or 0.
                  a.expect(2, 2);
                  return vb::Variant(t.Ejecutar(vb::CLng(a.at(0)), vb::CLng(a.at(1))));
              });
    return table;
}

} // namespace vymobjects

// Registers the factory under the identifier that scripts use to create the object.
ACC_REGISTER_CLASS(vymobjects_clsTareasAgendadas, "vymobjects.clsTareasAgendadas",
                   [] { return new vymobjects::clsTareasAgendadas(); });
