#pragma once

#include "automation/object.h"
#include "vb/variant.h"

#include <QString>
#include <QStringList>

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
    // Every value back to Empty.
    void vaciar();

private:
    QString m_nombre;
    QStringList m_campos;
    std::vector<vb::Variant> m_valores;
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
};

} // namespace vymobjects
