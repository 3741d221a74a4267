/*
 * Keeps the library's process-wide services as function-local statics: the dialog service, the
 * language-text object, and factories for security, utilities and account searchers. Each nuevo*
 * function uses its factory when one is set and otherwise builds the suite's default class, so a
 * set* call changes only what later calls create. TextoRecurso needs the language loaded first,
 * through CargarIdioma or an IdiomaRetenido, which ties loading and release to a scope. The
 * language object reads the app configuration through nuevasUtilidades at each read, so it follows
 * whichever utilities factory is set at that moment.
 */
#include "recursos.h"

#include "common/languagetext.h"
#include "dialogs/dialogolibreria.h"
#include "suite/clscuentas.h"
#include "suite/clsseguridad.h"
#include "suite/clsutilidades.h"
#include "vb/error.h"

namespace doctypecfg {

namespace {

dialogs::DialogoLibreria &servicioDialogos()
{
    static dialogs::DialogoLibreria service;
    return service;
}

common::LanguageText &idioma()
{
    // Built on first use; the lambda asks for fresh utilities at every read instead of keeping
    // one.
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

FabricaBuscadorCuentas &fabricaBuscadorCuentas()
{
    static FabricaBuscadorCuentas fabrica;
    return fabrica;
}

// The filter the forms build is the system's own condition: it goes to the picker as its
// trusted condition, apart from the typed text.
class BuscadorSuite : public BuscadorCuentas {
public:
    int16_t Buscar(db::Connection &conexion, int32_t empresa, const QString &texto,
                   const QString &filtro, int32_t &idCuenta) override
    {
        clsCuentas cuentas(&dialogo());
        QString condicion = filtro;
        // The tags are stripped in any case; a filter that is blank without them sets no condition
        // at all.
        condicion.remove(QStringLiteral("<filtro>"), Qt::CaseInsensitive);
        condicion.remove(QStringLiteral("</filtro>"), Qt::CaseInsensitive);
        if (!condicion.trimmed().isEmpty())
            cuentas.setCondicion(QStringLiteral("1 = 1 ") + condicion);
        QString buscado = texto;
        int16_t proyecto = 0;
        int16_t departamento = 0;
        QString nombreProyecto;
        QString nombreDepartamento;
        const int16_t resultado
            = cuentas.ElegirCuenta(conexion, empresa, buscado, proyecto, nombreProyecto,
                                   departamento, nombreDepartamento, false, filtro.isEmpty());
        // Only result 1 writes idCuenta; any other result leaves the caller's value as it was.
        if (resultado == 1)
            idCuenta = cuentas.IDCuenta();
        return resultado;
    }
};

} // namespace

bool CargarIdioma()
{
    const QString key = QStringLiteral("VYM04");
    // The same key goes in as both the first and second argument; any nonzero result counts as
    // loaded.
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

IdiomaRetenido::IdiomaRetenido()
{
    // Loading failure raises error 9000, so no object exists whose destructor would release a
    // language that was never loaded.
    if (!CargarIdioma())
        throw vb::Error(9000, QStringLiteral("No se pudo instanciar el objeto de lenguaje."),
                        QStringLiteral("Objeto Lenguaje"));
}

IdiomaRetenido::~IdiomaRetenido()
{
    LiberarIdioma();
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
    // An empty std::function tests false, so the default class is built until a factory is set.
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
    // The default utilities take the dialog service current at creation; a later setDialogo does
    // not reach them.
    return std::make_unique<clsUtilidades>(&dialogo());
}

void setFabricaUtilidades(FabricaUtilidades fabrica)
{
    fabricaUtilidades() = std::move(fabrica);
}

std::unique_ptr<BuscadorCuentas> nuevoBuscadorCuentas()
{
    if (fabricaBuscadorCuentas())
        return fabricaBuscadorCuentas()();
    return std::make_unique<BuscadorSuite>();
}

void setFabricaBuscadorCuentas(FabricaBuscadorCuentas fabrica)
{
    fabricaBuscadorCuentas() = std::move(fabrica);
}

} // namespace doctypecfg
