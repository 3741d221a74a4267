/*
 * Keeps the options library's shared state in one function-local Estado and hands its parts out:
 * the session context, the dialog service holder, the language texts, the utility object and the
 * factories of rights, preference and workstation components. The language and utility objects are
 * created on first use; each factory falls back to the suite's own component while no replacement
 * is set. The language object's loader reads its configuration through utilidades(), so a utility
 * object put in place before the first text is requested serves that load too.
 */
#include "sesionopciones.h"

#include "common/languagetext.h"
#include "dialogs/dialogolibreria.h"
#include "suite/clsestacion.h"
#include "suite/clspreferencias.h"
#include "suite/clsseguridad.h"
#include "suite/clsutilidades.h"
#include "vb/error.h"

namespace listsetup {

namespace {

struct Estado {
    ContextoOpciones contexto;
    dialogs::DialogoLibreria dialogos;
    std::unique_ptr<common::LanguageText> idioma;
    std::unique_ptr<clsUtilidades> utilidades;
    // Not owned; while set it hides the owned utility object without releasing it.
    common::Utilidades *utilidadesSustitutas = nullptr;
    FabricaSeguridad seguridad;
    FabricaPreferencias preferencias;
    NombreEstacion estacion;
};

Estado &estado()
{
    // Built on the first call, so the state never depends on the order in which statics of other
    // files are initialised.
    static Estado state;
    return state;
}

common::LanguageText &idioma()
{
    Estado &s = estado();
    // The language object is built once; later loads and releases reuse it.
    if (!s.idioma) {
        s.idioma = std::make_unique<common::LanguageText>(
            [](const QString &key, const QString &name) {
                return utilidades().LeerConfiguracionApp(key, name);
            },
            s.dialogos, QStringLiteral("Organizar Datos"));
    }
    return *s.idioma;
}

} // namespace

ContextoOpciones &contexto()
{
    return estado().contexto;
}

void CargarIdiomaLibreria()
{
    const QString key = QStringLiteral("VYM04");
    // The loader answers 1 on success; any other answer ends in error 9000.
    if (idioma().CargarIdioma(key, key, QStringLiteral("OrganizarABM")) != 1)
        throw vb::Error(9000, QStringLiteral("No se pudo instanciar el objeto de lenguaje."),
                        QStringLiteral("Objeto Lenguaje"));
}

void LiberarIdiomaLibreria()
{
    // Releasing before any text was requested does nothing, since no language object exists yet.
    if (estado().idioma)
        estado().idioma->LiberarIdioma();
}

QString TextoRecurso(int32_t id)
{
    return idioma().TextoRecurso(id);
}

common::DialogService &dialogo()
{
    return estado().dialogos.actual();
}

void setDialogo(common::DialogService *service)
{
    estado().dialogos.reemplazar(service);
}

void MostrarError(const QString &prompt, const vb::Error &error)
{
    const QString &titulo = contexto().titulo;
    dialogo().MsgError(prompt, titulo, titulo, common::TextoError(error));
}

common::Utilidades &utilidades()
{
    Estado &s = estado();
    // A fake takes precedence; the library's own object is built only when first needed, bound to
    // the dialog holder.
    if (s.utilidadesSustitutas)
        return *s.utilidadesSustitutas;
    if (!s.utilidades)
        s.utilidades = std::make_unique<clsUtilidades>(&s.dialogos);
    return *s.utilidades;
}

void setUtilidades(common::Utilidades *utilidades)
{
    estado().utilidadesSustitutas = utilidades;
}

std::unique_ptr<common::Seguridad> nuevaSeguridad()
{
    // An empty factory falls back to the suite's rights component.
    if (estado().seguridad)
        return estado().seguridad();
    return std::make_unique<clsSeguridad>();
}

void setFabricaSeguridad(FabricaSeguridad fabrica)
{
    estado().seguridad = std::move(fabrica);
}

std::unique_ptr<common::Preferencias> nuevasPreferencias()
{
    if (estado().preferencias)
        return estado().preferencias();
    return std::make_unique<clsPreferencias>();
}

void setFabricaPreferencias(FabricaPreferencias fabrica)
{
    estado().preferencias = std::move(fabrica);
}

QString nombreEstacion()
{
    if (estado().estacion)
        return estado().estacion();
    return clsEstacion().Nombre();
}

void setNombreEstacion(NombreEstacion nombre)
{
    estado().estacion = std::move(nombre);
}

bool ConsultarDerechosUsuario(db::Connection &connection, const QString &objeto, int32_t empresa,
                              const QString &appKey, QString &letras, int32_t /*usuario*/)
{
    try {
        // `letras` is assigned only after Permisos returns, so a std::exception from creating the
        // component or from its query leaves it untouched and gives false.
        letras = nuevaSeguridad()->Permisos(connection, appKey, objeto, empresa).trimmed();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace listsetup
