/*
 * Exposes the line records to late-bound callers: each members() table maps names to fields
 * through propiedades::campo, and ACC_REGISTER_CLASS makes each class creatable by name.
 * clsDCuenta holds its reference as a dispatch object, starting with a fresh clsDReferencia;
 * callers can read that object, fill it in, or replace it with another reference record. The
 * fields filled by the validation (NombreCuenta, TipoReferencia, VtosDiferidos, MueveStock) get no
 * property here.
 */
#include "lineas.h"

#include "propiedades.h"

#include "automation/registry.h"
#include "vb/error.h"

namespace docmaster {

// A line starts with its own empty reference, whose ID is -1, so referencia() has an object behind
// it from construction on.
clsDCuenta::clsDCuenta() : m_referencia(new clsDReferencia) {}

clsDReferencia &clsDCuenta::referencia() const
{
    // The static_cast relies on setReferencia accepting only clsDReferencia objects.
    return static_cast<clsDReferencia &>(*m_referencia);
}

void clsDCuenta::setReferencia(const vb::Variant &objeto)
{
    // The check runs before the replacement, so a rejected value leaves the old reference in
    // place; a number, nothing, or another record class raises TypeMismatch.
    if (!objeto.isObject() || dynamic_cast<clsDReferencia *>(objeto.objectPointer()) == nullptr)
        vb::raise(vb::err::TypeMismatch, QStringLiteral("clsDCuenta"));
    m_referencia = objeto.asObject();
}

const automation::Members<clsDCuenta> &clsDCuenta::members()
{
    static const auto tabla = [] {
        using T = clsDCuenta;
        automation::Members<T> m(QStringLiteral("clsDCuenta"));
        propiedades::campo(m, QStringLiteral("Cuenta"), &T::Cuenta);
        propiedades::campo(m, QStringLiteral("Proyecto"), &T::Proyecto);
        propiedades::campo(m, QStringLiteral("Departamento"), &T::Departamento);
        propiedades::campo(m, QStringLiteral("MonedaCta"), &T::MonedaCta);
        propiedades::campo(m, QStringLiteral("ImporteCta"), &T::ImporteCta);
        propiedades::campo(m, QStringLiteral("ImporteComp"), &T::ImporteComp);
        propiedades::campo(m, QStringLiteral("VaAlDebe"), &T::VaAlDebe);
        // Reading Referencia answers the held reference, and assigning it goes through
        // setReferencia and its type check.
        m.property(
            QStringLiteral("Referencia"),
            [](T &c, automation::Args) { return vb::Variant(c.m_referencia); }, {},
            [](T &c, automation::Args, const vb::Variant &v) { c.setReferencia(v); });
        return m;
    }();
    return tabla;
}

const automation::Members<clsDArticulo> &clsDArticulo::members()
{
    static const auto tabla = [] {
        using T = clsDArticulo;
        automation::Members<T> m(QStringLiteral("clsDArticulo"));
        propiedades::campo(m, QStringLiteral("IDKey"), &T::IDKey);
        propiedades::campo(m, QStringLiteral("Articulo"), &T::Articulo);
        propiedades::campo(m, QStringLiteral("Variedad"), &T::Variedad);
        propiedades::campo(m, QStringLiteral("Estado"), &T::Estado);
        propiedades::campo(m, QStringLiteral("Cantidad"), &T::Cantidad);
        propiedades::campo(m, QStringLiteral("Falta1"), &T::Falta1);
        propiedades::campo(m, QStringLiteral("Falta2"), &T::Falta2);
        propiedades::campo(m, QStringLiteral("ImporteNeto"), &T::ImporteNeto);
        propiedades::campo(m, QStringLiteral("RecetaImpuesto"), &T::RecetaImpuesto);
        propiedades::campo(m, QStringLiteral("Descuento"), &T::Descuento);
        propiedades::campo(m, QStringLiteral("Memo"), &T::Memo);
        propiedades::campo(m, QStringLiteral("DescuentoContable"), &T::DescuentoContable);
        propiedades::campo(m, QStringLiteral("NSeries"), &T::NSeries);
        return m;
    }();
    return tabla;
}

const automation::Members<clsDKeySeries> &clsDKeySeries::members()
{
    static const auto tabla = [] {
        using T = clsDKeySeries;
        automation::Members<T> m(QStringLiteral("clsDKeySeries"));
        propiedades::campo(m, QStringLiteral("IDKey"), &T::IDKey);
        propiedades::campo(m, QStringLiteral("NSeries"), &T::NSeries);
        // SEPSERIE can only be read and answers kSeparador, the separator that joins the serial
        // numbers in NSeries.
        m.property(QStringLiteral("SEPSERIE"),
                   [](T &, automation::Args) { return vb::Variant(kSeparador); });
        return m;
    }();
    return tabla;
}

// Makes the three line classes creatable by their late-bound names.
ACC_REGISTER_CLASS(docmaster_clsDCuenta, "ZEZEdevevidovov.clsDCuenta",
                   [] { return new clsDCuenta; });
ACC_REGISTER_CLASS(docmaster_clsDArticulo, "ZEZEdevevidovov.clsDArticulo",
                   [] { return new clsDArticulo; });
ACC_REGISTER_CLASS(docmaster_clsDKeySeries, "ZEZEdevevidovov.clsDKeySeries",
                   [] { return new clsDKeySeries; });

} // namespace docmaster
