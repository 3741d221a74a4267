#include "recursos.h"

#include "common/languagetext.h"
#include "dialogs/dialogolibreria.h"
#include "suite/clsseguridad.h"
#include "suite/clsutilidades.h"

namespace doctypecfg {

namespace {

dialogs::DialogoLibreria &servicioDialogos()
{
    static dialogs::DialogoLibreria service;
    return service;
}

common::LanguageText &idioma()
{
    static common::LanguageText language(
        [](const QString &appKey, const QString &name) {
            return nuevasUtilidades()->LeerConfiguracionApp(appKey, name);
        },
        servicioDialogos(), QStringLiteral("Configuración de Comprobantes"));
    return language;
}

FabricaSeguridad &fabricaSeguridad()
{
    static FabricaSeguridad fabrica;
    return fabrica;
}

FabricaUtilidades &fabricaUtilidades()
{
    static FabricaUtilidades fabrica;
    return fabrica;
}

} // namespace

bool CargarIdioma()
{
    const QString key = QStringLiteral("VYM04");
    return idioma().CargarIdioma(key, key, QStringLiteral("ConfigurarComprobante")) != 0;
}

QString TextoRecurso(int32_t id)
{
    return idioma().TextoRecurso(id);
}

void LiberarIdioma()
{
    idioma().LiberarIdioma();
}

common::DialogService &dialogo()
{
    return servicioDialogos().actual();
}

void setDialogo(common::DialogService *service)
{
    servicioDialogos().reemplazar(service);
}

std::unique_ptr<common::Seguridad> nuevaSeguridad()
{
    if (fabricaSeguridad())
        return fabricaSeguridad()();
    return std::make_unique<clsSeguridad>();
}

void setFabricaSeguridad(FabricaSeguridad fabrica)
{
    fabricaSeguridad() = std::move(fabrica);
}

std::unique_ptr<common::Utilidades> nuevasUtilidades()
{
    if (fabricaUtilidades())
        return fabricaUtilidades()();
    return std::make_unique<clsUtilidades>(&dialogo());
}

void setFabricaUtilidades(FabricaUtilidades fabrica)
{
    fabricaUtilidades() = std::move(fabrica);
}

} // namespace doctypecfg
