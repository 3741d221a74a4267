#pragma once

#include "automation/object.h"
#include "vb/variant.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vymobjects {

// One part of a frequent movement's data ("Movimiento", "Agenda"): named values that callers
// read and write; a name outside the part raises 438.
class ParteDatos : public vb::Dispatch {
public:
    ParteDatos(QString nombre, QStringList campos);

    int memberId(const QString &name) const override;
    vb::Variant invoke(int memberId, vb::CallKind kind, std::span<vb::Variant> args) override;
    QString className() const override { return m_nombre; }

    void fijar(const QString &campo, const vb::Variant &valor);
    // The value of a field; raises 438 for a name outside the part.
    vb::Variant valor(const QString &campo) const;
    // Every value back to Empty.
    void vaciar();

private:
    QString m_nombre;
    QStringList m_campos;
    std::vector<vb::Variant> m_valores;
};

// The movement a caller builds (`Movimiento`): its `Cabecera` (Empresa, Tipo, Subtipo, Nombre,
// Libro, Usuario, UsuarioAutoriza), its `Programacion` (Fecha: the short date on which it runs
// once) and its `Lineas`, each a "vymobjects.clsLineaMovFrecuente" (Cuenta, Proyecto,
// Departamento, AlDebe, Importe, ImporteMC, CodigoME); `Grabar` stores it.
class MovimientoEnConstruccion : public automation::Object<MovimientoEnConstruccion> {
public:
    MovimientoEnConstruccion();

    ParteDatos &Cabecera() const { return static_cast<ParteDatos &>(*m_cabecera); }
    ParteDatos &Programacion() const { return static_cast<ParteDatos &>(*m_programacion); }
    const std::vector<vb::DispatchRef> &Lineas() const { return m_lineas; }
    void Add(const vb::Variant &linea);

    static const automation::Members<MovimientoEnConstruccion> &members();

private:
    vb::DispatchRef m_cabecera;
    vb::DispatchRef m_programacion;
    vb::DispatchRef m_coleccion;
    std::vector<vb::DispatchRef> m_lineas;
};

// The frequent-movements component: the data of one movement (`Datos`: `Movimiento` with
// IDMovimiento, Empresa, Tipo, Estado, Nombre, Usuario; `Agenda` with FechaDesde as a short date
// text, Activa, Recurrencia), loaded from the tables by `CargarMovimiento`. Its windows (the
// wizard, a movement's form) belong to the suite and are not installed with this system: asking
// for them tells the user so, as the other stand-ins do, and gives 0. Created as
// "vymobjects.clsMovFrecuentes".
class clsMovFrecuentes : public automation::Object<clsMovFrecuentes> {
public:
    clsMovFrecuentes();

    void setConexion(vb::DispatchRef conexion) { m_conexion = std::move(conexion); }
    int32_t Empresa() const { return m_empresa; }
    void setEmpresa(int32_t empresa) { m_empresa = empresa; }
    // Loads the company's movement `id` into Datos; false, with Datos emptied, when the company
    // has no such movement.
    bool CargarMovimiento(int32_t id);
    vb::DispatchRef Datos() const { return m_datos; }
    MovimientoEnConstruccion &Construido() const
    {
        return static_cast<MovimientoEnConstruccion &>(*m_nuevo);
    }
    // Stores the movement built; its new id.
    int32_t Grabar(int32_t usuario);
    ParteDatos &Movimiento() const;
    ParteDatos &Agenda() const;

    static const automation::Members<clsMovFrecuentes> &members();

private:
    // The wizard and the movement form, as the stand-in for the suite's windows shows them.
    vb::Variant ventana(const QString &operacion, automation::Args args);

    vb::DispatchRef m_conexion;
    int32_t m_empresa = 0;
    vb::DispatchRef m_movimiento;
    vb::DispatchRef m_agenda;
    vb::DispatchRef m_datos;
    vb::DispatchRef m_ventanas;
    vb::DispatchRef m_nuevo;
};

} // namespace vymobjects
