/*
 * Keeps the library's process-wide state in one static object built on first use: the dialog
 * service, the window title, the language texts and the security object. Texts come from the
 * "Comentarios" section and are loaded by CargarIdiomaLibreria. Rights checks go through a
 * substitute security object when one is set, or otherwise through the library's own object, built
 * on demand.
 */
#include "notesboxlibrary.h"

#include "common/languagetext.h"
#include "dialogs/dialogolibreria.h"
#include "suite/clsseguridad.h"
#include "suite/clsutilidades.h"
#include "vb/error.h"

#include <memory>

namespace notesbox {

namespace {

struct Estado {
    dialogs::DialogoLibreria dialogos;
    QString titulo;
    std::unique_ptr<common::LanguageText> idioma;
    // Set from outside and not owned here; when present it takes precedence over the library's own
    // object.
    common::Seguridad *seguridadSustituta = nullptr;
    std::unique_ptr<clsSeguridad> seguridad;
};

Estado &estado()
{
    // A function-local static, built on the first call and shared by every caller.
    static Estado state;
    return state;
}

common::LanguageText &idioma()
{
    Estado &s = estado();
    if (!s.idioma) {
        s.idioma = std::make_unique<common::LanguageText>(
            [](const QString &key, const QString &name) {
                // Each configuration read goes through a fresh clsUtilidades.
                return clsUtilidades().LeerConfiguracionApp(key, name);
            },
            s.dialogos, QStringLiteral("Comentarios"));
    }
    return *s.idioma;
}

common::Seguridad &seguridad()
{
    Estado &s = estado();
    if (s.seguridadSustituta)
        return *s.seguridadSustituta;
    // Built on first need. liberarSeguridadLibreria drops it, and the next request builds a new
    // one.
    if (!s.seguridad)
        s.seguridad = std::make_unique<clsSeguridad>();
    return *s.seguridad;
}

} // namespace

common::DialogService &dialogoLibreria()
{
    return estado().dialogos.actual();
}

void setDialogoLibreria(common::DialogService *service)
{
    estado().dialogos.reemplazar(service);
}

QString tituloLibreria()
{
    return estado().titulo;
}

void setTituloLibreria(const QString &title)
{
    estado().titulo = title;
}

void CargarIdiomaLibreria()
{
    const QString key = QStringLiteral("VYM04");
    // Any result other than 1 raises error 9000.
    if (idioma().CargarIdioma(key, key, QStringLiteral("Comentarios")) != 1)
        throw vb::Error(9000, QStringLiteral("No se pudo instanciar el objeto de lenguaje."),
                        QStringLiteral("Objeto Lenguaje"));
}

void LiberarIdioma()
{
    // Checks the pointer directly, so texts that were never built are not built just to be
    // released.
    if (estado().idioma)
        estado().idioma->LiberarIdioma();
}

QString TextoRecurso(int32_t id)
{
    return idioma().TextoRecurso(id);
}

void MostrarErrorProcedimiento(const QString &procedimiento, const QString &titulo,
                               const std::exception &error, const QString &formulario)
{
    // Text 300 with "[p]" replaced by the procedure's name heads the box. A vb::Error is detailed
    // through TextoError; any other exception by what(), read as UTF-8.
    const auto *vbError = dynamic_cast<const vb::Error *>(&error);
    dialogoLibreria().MsgError(
        TextoRecurso(300).replace(QStringLiteral("[p]"), procedimiento), titulo, formulario,
        vbError ? common::TextoError(*vbError) : QString::fromUtf8(error.what()));
}

void setSeguridadLibreria(common::Seguridad *seguridad)
{
    estado().seguridadSustituta = seguridad;
}

void liberarSeguridadLibreria()
{
    estado().seguridad.reset();
}

bool ConsultarDerechosUsuario(db::Connection &connection, const QString &objeto, int32_t empresa,
                              const QString &appKey, QString &letras, int32_t /*extra*/)
{
    // Any exception yields false and leaves letras as it was.
    try {
        letras = seguridad().Permisos(connection, appKey, objeto, empresa).trimmed();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool PermiteClasificaciones(db::Connection &connection, const QString &appKey, int32_t empresa,
                            int32_t usuario, const QString &titulo)
{
    // The result is not checked: after a failure letras stays empty, has no "T", and the user is
    // shown text 911.
    QString letras;
    ConsultarDerechosUsuario(connection, QStringLiteral("Comentarios"), empresa, appKey, letras,
                             usuario);
    if (letras.contains(QLatin1Char('T')))
        return true;
    dialogoLibreria().MsgInfo(TextoRecurso(911), 48, titulo);
    return false;
}

ObjetoDerechos objetoDerechosComentario(int16_t tipo, int32_t empresa)
{
    // Type 1 with company 0 is checked under "Contactos" with company 0; every other case is
    // checked under "Comentarios" with the given company.
    if (tipo == 1 && empresa == 0)
        return {QStringLiteral("Contactos"), 0};
    return {QStringLiteral("Comentarios"), empresa};
}

} // namespace notesbox
