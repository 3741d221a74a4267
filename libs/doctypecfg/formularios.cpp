/*
 * Keeps one factory per form interface and builds forms from it on demand. Each registrar stores
 * its function in a static slot for that interface. Each nuevo call runs the stored function and
 * raises vb::Error 429 with the form's name when the slot is empty or the factory returns no form.
 */
#include "formularios.h"

#include "vb/error.h"

namespace doctypecfg {

namespace {

template <class Formulario> std::function<std::unique_ptr<Formulario>()> &fabrica()
{
    // One slot per Formulario type, empty until something is registered; a later registration
    // replaces the earlier one.
    static std::function<std::unique_ptr<Formulario>()> registrada;
    return registrada;
}

template <class Formulario> std::unique_ptr<Formulario> crear(const QString &nombre)
{
    std::unique_ptr<Formulario> formulario
        = fabrica<Formulario>() ? fabrica<Formulario>()() : nullptr;
    if (!formulario)
        throw vb::Error(429, QStringLiteral("No se encuentra el formulario ") + nombre + u'.',
                        QStringLiteral("CFGComprobantes"));
    return formulario;
}

} // namespace

void registrarCatalogo(FabricaCatalogo f)
{
    fabrica<FormularioCatalogo>() = std::move(f);
}

void registrarPropsTDoc(FabricaPropsTDoc f)
{
    fabrica<FormularioPropsTDoc>() = std::move(f);
}

void registrarPropsRecibos(FabricaPropsRecibos f)
{
    fabrica<FormularioPropsRecibos>() = std::move(f);
}

void registrarImpresoras(FabricaImpresoras f)
{
    fabrica<FormularioImpresoras>() = std::move(f);
}

void registrarCambiarRollo(FabricaCambiarRollo f)
{
    fabrica<FormularioCambiarRollo>() = std::move(f);
}

std::unique_ptr<FormularioCatalogo> nuevoCatalogo()
{
    return crear<FormularioCatalogo>(QStringLiteral("frmTiposDeComprobantes"));
}

std::unique_ptr<FormularioPropsTDoc> nuevoPropsTDoc()
{
    return crear<FormularioPropsTDoc>(QStringLiteral("frmPropsTDoc"));
}

std::unique_ptr<FormularioPropsRecibos> nuevoPropsRecibos()
{
    return crear<FormularioPropsRecibos>(QStringLiteral("frmPropsRecibos"));
}

std::unique_ptr<FormularioImpresoras> nuevoImpresoras()
{
    return crear<FormularioImpresoras>(QStringLiteral("frmImpresoras"));
}

std::unique_ptr<FormularioCambiarRollo> nuevoCambiarRollo()
{
    return crear<FormularioCambiarRollo>(QStringLiteral("frmCambiarRollo"));
}

} // namespace doctypecfg
