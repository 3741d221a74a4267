#include "formularios.h"

#include "vb/error.h"

namespace doctypecfg {

namespace {

FabricaPropsTDoc &fabricaPropsTDoc()
{
    static FabricaPropsTDoc fabrica;
    return fabrica;
}

FabricaPropsRecibos &fabricaPropsRecibos()
{
    static FabricaPropsRecibos fabrica;
    return fabrica;
}

template <class Formulario, class Fabrica>
std::unique_ptr<Formulario> crear(const Fabrica &fabrica, const QString &nombre)
{
    std::unique_ptr<Formulario> formulario = fabrica ? fabrica() : nullptr;
    if (!formulario)
        throw vb::Error(429, QStringLiteral("No se encuentra el formulario ") + nombre + u'.',
                        QStringLiteral("CFGComprobantes"));
    return formulario;
}

} // namespace

void registrarPropsTDoc(FabricaPropsTDoc fabrica)
{
    fabricaPropsTDoc() = std::move(fabrica);
}

void registrarPropsRecibos(FabricaPropsRecibos fabrica)
{
    fabricaPropsRecibos() = std::move(fabrica);
}

std::unique_ptr<FormularioPropsTDoc> nuevoPropsTDoc()
{
    return crear<FormularioPropsTDoc>(fabricaPropsTDoc(), QStringLiteral("frmPropsTDoc"));
}

std::unique_ptr<FormularioPropsRecibos> nuevoPropsRecibos()
{
    return crear<FormularioPropsRecibos>(fabricaPropsRecibos(), QStringLiteral("frmPropsRecibos"));
}

} // namespace doctypecfg
