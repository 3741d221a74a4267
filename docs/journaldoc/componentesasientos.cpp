/*
 * Wraps outside automation components, created by identifier from the registry and reached by
 * member name through late binding, and drives the suite's frequent-movement components with them.
 * Each FrecuentesComponentes method creates a fresh component and passes it the connection, as an
 * object property or as a call argument. Where the component exposes nested objects, the method
 * fills them, then calls one method and converts its result to the return type. No component
 * created here is kept past the call that created it.
 */
#include "componentesasientos.h"

#include "automation/registry.h"
#include "db/rdobinding.h"
#include "suite/vymobjects/latebound.h"
#include "vb/conversion.h"

namespace journaldoc {

// The object is created in the initializer, so a component that cannot be created fails at
// construction, before any member is reached.
ComponenteExterno::ComponenteExterno(const QString &identificador)
    : m_objeto(automation::Registry::instance().create(identificador))
{
}

// The arguments are moved into the late-bound method call, and its result is passed back unchanged
// as a Variant.
vb::Variant ComponenteExterno::Llamar(const QString &miembro, std::vector<vb::Variant> args)
{
    return vymobjects::miembro(m_objeto, miembro, vb::CallKind::Method, std::move(args));
}

// PropertyLet assigns a plain value; an object such as the connection has to go through Asignar,
// which uses PropertySet.
void ComponenteExterno::Escribir(const QString &propiedad, const vb::Variant &valor)
{
    vymobjects::miembro(m_objeto, propiedad, vb::CallKind::PropertyLet, {valor});
}

void ComponenteExterno::Asignar(const QString &propiedad, const vb::Variant &objeto)
{
    vymobjects::miembro(m_objeto, propiedad, vb::CallKind::PropertySet, {objeto});
}

vb::Variant ComponenteExterno::Leer(const QString &propiedad)
{
    return vymobjects::miembro(m_objeto, propiedad, vb::CallKind::PropertyGet);
}

namespace {

// Sets a value property on the object held in `objeto`, whose Variant is read as an object; used
// to fill the parts the component exposes.
void fijar(const vb::Variant &objeto, const char *campo, const vb::Variant &valor)
{
    vymobjects::miembro(objeto.asObject(), QString::fromLatin1(campo), vb::CallKind::PropertyLet,
                        {valor});
}

// Reads a property of the object held in `objeto`, which is how the nested Cabecera, Programacion
// and Lineas parts are reached.
vb::Variant parte(const vb::Variant &objeto, const char *nombre)
{
    return vymobjects::miembro(objeto.asObject(), QString::fromLatin1(nombre),
                               vb::CallKind::PropertyGet);
}

} // namespace

FrecuentesComponentes::FrecuentesComponentes(std::shared_ptr<db::Connection> conexion)
    : m_conexion(std::move(conexion))
{
}

// Each call wraps the shared connection afresh through db::connectionObject, so the components
// receive an object Variant while this class keeps the shared pointer.
vb::Variant FrecuentesComponentes::conexion() const
{
    return vb::Variant(db::connectionObject(m_conexion));
}

int32_t FrecuentesComponentes::Grabar(const MovimientoFrecuente &m, int16_t usuario)
{
    ComponenteExterno frecuentes(QStringLiteral("vymobjects.clsMovFrecuentes"));
    // The connection is assigned before any part is read or the movement is stored.
    frecuentes.Asignar(QStringLiteral("Conexion"), conexion());
    const vb::Variant movimiento = frecuentes.Leer(QStringLiteral("Movimiento"));
    const vb::Variant cabecera = parte(movimiento, "Cabecera");
    fijar(cabecera, "Empresa", vb::Variant(m.empresa));
    fijar(cabecera, "Tipo", vb::Variant(m.tipo));
    fijar(cabecera, "Subtipo", vb::Variant(m.subtipo));
    fijar(cabecera, "Nombre", vb::Variant(m.nombre));
    fijar(cabecera, "Libro", vb::Variant(m.libro));
    fijar(cabecera, "Usuario", vb::Variant(m.usuario));
    fijar(cabecera, "UsuarioAutoriza", vb::Variant(m.usuarioAutoriza));
    fijar(parte(movimiento, "Programacion"), "Fecha", vb::Variant(m.fechaAgenda));
    const vb::Variant lineas = parte(movimiento, "Lineas");
    for (const LineaFrecuente &l : m.lineas) {
        ComponenteExterno linea(QStringLiteral("vymobjects.clsLineaMovFrecuente"));
        // The line component's own dispatch object is what is filled and handed to Lineas.Add; the
        // ComponenteExterno wrapper itself ends with each iteration.
        const vb::Variant objeto(linea.Objeto());
        fijar(objeto, "Cuenta", vb::Variant(l.cuenta));
        fijar(objeto, "Proyecto", vb::Variant(l.proyecto));
        fijar(objeto, "Departamento", vb::Variant(l.departamento));
        fijar(objeto, "AlDebe", vb::Variant(l.debe));
        fijar(objeto, "Importe", vb::Variant(l.importe));
        fijar(objeto, "ImporteMC", vb::Variant(l.importeMC));
        fijar(objeto, "CodigoME", vb::Variant(l.codigoME));
        vymobjects::miembro(lineas.asObject(), QStringLiteral("Add"), vb::CallKind::Method,
                            {objeto});
    }
    return vb::CLng(frecuentes.Llamar(QStringLiteral("Grabar"), {vb::Variant(usuario)}));
}

// Unlike the other components, this one gets the connection as the first call argument rather than
// as a property; the result goes through CStr.
QString FrecuentesComponentes::Recientes(int16_t usuario, int32_t empresa)
{
    ComponenteExterno nombres(QStringLiteral("vymobjects.clsNombreFrecuente"));
    return vb::CStr(nombres.Llamar(QStringLiteral("Recientes"),
                                   {conexion(), vb::Variant(usuario), vb::Variant(empresa)}));
}

// Only the company, type 1 and subtype 0 are set on the header before the wizard is shown; the
// company is passed as a 16-bit value.
void FrecuentesComponentes::MostrarAsistente(int32_t empresa, int16_t usuario)
{
    ComponenteExterno frecuentes(QStringLiteral("vymobjects.clsMovFrecuentes"));
    frecuentes.Asignar(QStringLiteral("Conexion"), conexion());
    const vb::Variant movimiento = frecuentes.Leer(QStringLiteral("Movimiento"));
    const vb::Variant cabecera = parte(movimiento, "Cabecera");
    fijar(cabecera, "Empresa", vb::Variant(static_cast<int16_t>(empresa)));
    fijar(cabecera, "Tipo", vb::Variant(int16_t(1)));
    fijar(cabecera, "Subtipo", vb::Variant(int16_t(0)));
    frecuentes.Llamar(QStringLiteral("MostrarAsistente"), {vb::Variant(usuario)});
}

// The movement id goes as a 32-bit value and the company as a 16-bit one; the returned value goes
// through CStr.
QString FrecuentesComponentes::GenerarAsientos(int32_t id, int32_t empresa)
{
    ComponenteExterno alta(QStringLiteral("vymobjects.clsAltaFrecuente"));
    alta.Asignar(QStringLiteral("Conexion"), conexion());
    return vb::CStr(alta.Llamar(QStringLiteral("GenerarAsientos"),
                                {vb::Variant(id), vb::Variant(static_cast<int16_t>(empresa))}));
}

} // namespace journaldoc
