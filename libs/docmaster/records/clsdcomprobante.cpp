/*
 * Holds a document's header fields and its two line collections, and exposes them to automation
 * callers through a member table built once. The collections are kept as dispatch references. The
 * typed accessors cast them back to collections, and `registros` turns their items into record
 * pointers, raising a type mismatch for an item of another class. Assigning ConexionRDO stores the
 * shared connection and, when it is non-null, loads the library's settings while they are missing.
 */
#include "clsdcomprobante.h"

#include "propiedades.h"

#include "docmaster/common/parametros.h"

#include "automation/registry.h"
#include "db/connection.h"
#include "db/rdobinding.h"
#include "vb/datetime.h"
#include "vb/error.h"

namespace docmaster {

namespace {

// Visits indexes 1 through count(), so the result keeps the collection's order. An item that is
// not an object, or is an object of another class, raises TypeMismatch with `clase` as the source,
// and no partial list is returned. The raw pointers stay valid only while something still holds
// the items.
template <class Registro>
std::vector<Registro *> registros(automation::Collection &lineas, const char *clase)
{
    std::vector<Registro *> salida;
    salida.reserve(static_cast<std::size_t>(lineas.count()));
    for (int i = 1; i <= lineas.count(); ++i) {
        const vb::Variant &item = lineas.item(vb::Variant(int32_t(i)));
        auto *registro = item.isObject() ? dynamic_cast<Registro *>(item.objectPointer()) : nullptr;
        if (registro == nullptr)
            vb::raise(vb::err::TypeMismatch, QString::fromLatin1(clase));
        salida.push_back(registro);
    }
    return salida;
}

} // namespace

// Fecha starts as today's date and both collections start present and empty, so tieneColecciones
// is true on a fresh object.
clsDComprobante::clsDComprobante()
    : Fecha(vb::Today()), m_cuentas(new automation::Collection),
      m_articulos(new automation::Collection)
{
}

// The unchecked cast relies on comoColeccion having let only collections through. The reference
// must not be null (Nothing); lineasCuenta and lineasArticulo check that before calling.
automation::Collection &clsDComprobante::coleccion(const vb::DispatchRef &ref)
{
    return static_cast<automation::Collection &>(*ref);
}

// Nothing is accepted and becomes a null reference, which tieneColecciones then reports as false.
vb::DispatchRef clsDComprobante::comoColeccion(const vb::Variant &objeto)
{
    if (objeto.isNothing())
        return {};
    if (!objeto.isObject()
        || dynamic_cast<automation::Collection *>(objeto.objectPointer()) == nullptr)
        vb::raise(vb::err::TypeMismatch, QStringLiteral("clsDComprobante"));
    return objeto.asObject();
}

automation::Collection &clsDComprobante::Cuentas() const
{
    return coleccion(m_cuentas);
}

automation::Collection &clsDComprobante::Articulos() const
{
    return coleccion(m_articulos);
}

std::vector<clsDCuenta *> clsDComprobante::lineasCuenta() const
{
    // A collection set to Nothing reads as no lines, not as an error.
    return m_cuentas ? registros<clsDCuenta>(Cuentas(), "clsDCuenta") : std::vector<clsDCuenta *>();
}

std::vector<clsDArticulo *> clsDComprobante::lineasArticulo() const
{
    return m_articulos ? registros<clsDArticulo>(Articulos(), "clsDArticulo")
                       : std::vector<clsDArticulo *>();
}

void clsDComprobante::reemplazarLineasCuenta(const std::vector<clsDCuenta *> &lineas)
{
    // The lines stay alive through the references taken before the collection lets them go.
    std::vector<vb::DispatchRef> guardadas(lineas.begin(), lineas.end());
    automation::Collection &cuentas = Cuentas();
    // Removing index 1 until the count reaches 0 empties the collection from the front. The saved
    // references are then added back in the given order, so pointers taken from this same
    // collection can be passed in.
    while (cuentas.count() > 0)
        cuentas.remove(vb::Variant(int32_t(1)));
    for (const vb::DispatchRef &linea : guardadas)
        cuentas.add(vb::Variant(linea));
}

void clsDComprobante::setConexionRDO(std::shared_ptr<db::Connection> conexion)
{
    m_conexion = std::move(conexion);
    // A null connection just clears the stored one; the settings load runs only for a real
    // connection.
    if (m_conexion)
        CargarSiFalta(*m_conexion, true);
}

const automation::Members<clsDComprobante> &clsDComprobante::members()
{
    // Built on the first call and shared by every instance after that.
    static const auto tabla = [] {
        using automation::Args;
        using T = clsDComprobante;
        automation::Members<T> m(QStringLiteral("clsDComprobante"));
        propiedades::campo(m, QStringLiteral("QKEYAPP"), &T::QKEYAPP);
        propiedades::campo(m, QStringLiteral("ID"), &T::ID);
        propiedades::campo(m, QStringLiteral("Empresa"), &T::Empresa);
        propiedades::campo(m, QStringLiteral("Estado"), &T::Estado);
        propiedades::campo(m, QStringLiteral("Sucursal"), &T::Sucursal);
        propiedades::campo(m, QStringLiteral("Tipo"), &T::Tipo);
        propiedades::campo(m, QStringLiteral("Fecha"), &T::Fecha);
        propiedades::campo(m, QStringLiteral("Ente"), &T::Ente);
        propiedades::campo(m, QStringLiteral("Moneda"), &T::Moneda);
        propiedades::campo(m, QStringLiteral("Numero"), &T::Numero);
        propiedades::campo(m, QStringLiteral("ImporteTotal"), &T::ImporteTotal);
        propiedades::campo(m, QStringLiteral("TipoCambio"), &T::TipoCambio);
        propiedades::campo(m, QStringLiteral("Usuario"), &T::Usuario);
        propiedades::campo(m, QStringLiteral("UsuarioAutoriza"), &T::UsuarioAutoriza);
        propiedades::campo(m, QStringLiteral("Memo"), &T::Memo);
        propiedades::campo(m, QStringLiteral("SaldoCero"), &T::SaldoCero);
        propiedades::campo(m, QStringLiteral("IDCompFrecuente"), &T::IDCompFrecuente);
        // Reading gives the current reference, possibly Nothing. Writing goes through
        // comoColeccion, so only a collection or Nothing is accepted.
        m.property(
            QStringLiteral("Cuentas"), [](T &c, Args) { return vb::Variant(c.m_cuentas); }, {},
            [](T &c, Args, const vb::Variant &v) { c.m_cuentas = comoColeccion(v); });
        m.property(
            QStringLiteral("Articulos"), [](T &c, Args) { return vb::Variant(c.m_articulos); }, {},
            [](T &c, Args, const vb::Variant &v) { c.m_articulos = comoColeccion(v); });
        // No getter is passed, so the connection can be set through automation but not read back.
        m.property(QStringLiteral("ConexionRDO"), {},
                   [](T &c, Args, const vb::Variant &v) { c.setConexionRDO(db::connectionOf(v)); });
        m.property(QStringLiteral("Error"), [](T &c, Args) { return vb::Variant(c.m_error); });
        // Takes zero to two arguments; missing ones default to false for error mapping and 0 for
        // moving stock.
        m.method(QStringLiteral("Grabar"), [](T &c, Args a) {
            a.expect(0, 2);
            return vb::Variant(c.Grabar(vb::CBool(a.value(0, vb::Variant(false))),
                                        vb::CByte(a.value(1, vb::Variant(uint8_t(0))))));
        });
        m.method(QStringLiteral("ValidarDatos"), [](T &c, Args a) {
            a.expect(0, 0);
            return vb::Variant(c.ValidarDatos());
        });
        // These two names are bound through propiedades::ajuste to the settings EstadosNormales
        // and HacerLogs, not to fields of the document.
        propiedades::ajuste(m, QStringLiteral("GC_ESTADOS_NORMALES"),
                            QStringLiteral("EstadosNormales"));
        propiedades::ajuste(m, QStringLiteral("GC_HACER_LOGS"), QStringLiteral("HacerLogs"));
        propiedades::campo(m, QStringLiteral("Vendedor"), &T::Vendedor);
        propiedades::campo(m, QStringLiteral("Modificado"), &T::Modificado);
        propiedades::campo(m, QStringLiteral("PasadoEn"), &T::PasadoEn);
        propiedades::campo(m, QStringLiteral("PorcDescGlobal"), &T::PorcDescGlobal);
        return m;
    }();
    return tabla;
}

// Registers a factory so automation callers can create the class by its registered name.
ACC_REGISTER_CLASS(docmaster_clsDComprobante, "ZEZEdevevidovov.clsDComprobante",
                   [] { return new clsDComprobante; });

} // namespace docmaster
