#pragma once

#include "agendafrecuentes.h"

#include "automation/object.h"

#include <optional>

namespace vymobjects {

// One due task of the list: a frequent movement and the date its occurrence was due.
class TareaAgendada : public automation::Object<TareaAgendada> {
public:
    explicit TareaAgendada(const MovimientoAgendado &movimiento);

    int32_t IDMovimiento() const { return m_id; }
    const QString &Descripcion() const { return m_descripcion; }
    // The due date as a short date text.
    const QString &Fecha() const { return m_fecha; }

    static const automation::Members<TareaAgendada> &members();

private:
    int32_t m_id;
    QString m_descripcion;
    QString m_fecha;
};

// The scheduled tasks due for a company and user: the frequent movements whose next occurrence
// has come (see AgendaFrecuentes). Carrying a task out makes the journal entry its movement
// stands for and moves its schedule on, together (see GeneradorFrecuentes::EjecutarAgendado).
// Created as "vymobjects.clsTareasAgendadas".
class clsTareasAgendadas : public automation::Object<clsTareasAgendadas> {
public:
    void setConexion(vb::DispatchRef conexion) { m_conexion = std::move(conexion); }
    // Loads the tasks due today; `ajenos` not 0 takes other users' movements too.
    void Cargar(int32_t empresa, int32_t usuario, int32_t ajenos);
    int32_t Cantidad() const { return static_cast<int32_t>(m_tareas.size()); }
    // Task `indice`, counted from 1; error 9 outside the list.
    vb::DispatchRef Tarea(int32_t indice) const;
    // Carries out task `indice` (error 9 outside the list): the id of the entry made, or 0 when
    // nothing was carried out (a movement without lines, a document, an occurrence another
    // workstation already worked off).
    int32_t Ejecutar(int32_t indice, int32_t empresa);

    static const automation::Members<clsTareasAgendadas> &members();

private:
    const MovimientoAgendado &tarea(int32_t indice) const;
    AgendaFrecuentes agenda() const;

    vb::DispatchRef m_conexion;
    int32_t m_usuario = 0;
    std::vector<MovimientoAgendado> m_tareas;
};

} // namespace vymobjects
