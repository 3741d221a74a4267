/*
 * Keeps the library's language object and dialog service as one instance each per thread, each
 * built on first use, and passes the load, lookup, release and count calls on to the language
 * object.
 */
#include "modlenguaje.h"

#include "common/languagetext.h"
#include "dialogs/clsdialog.h"
#include "suite/clsutilidades.h"

namespace itemfinder {

namespace {

const QString kTituloLibreria = QStringLiteral("itemfinder");

common::LanguageText &idioma()
{
    // The language object reads settings through a clsUtilidades built on each call around the
    // dialog service of the same thread.
    thread_local common::LanguageText texto(
        [](const QString &key, const QString &name) {
            return clsUtilidades(&Dialogos()).LeerConfiguracionApp(key, name);
        },
        Dialogos(), kTituloLibreria);
    return texto;
}

} // namespace

common::DialogService &Dialogos()
{
    thread_local dialogs::clsDialog dialogos;
    return dialogos;
}

uint8_t CargarIdioma(const QString &appKey, const QString &section)
{
    return idioma().CargarIdioma(appKey, appKey, section);
}

QString TextoRecurso(int32_t id)
{
    return idioma().TextoRecurso(id);
}

void LiberarIdioma()
{
    idioma().LiberarIdioma();
}

int UsosIdioma()
{
    return idioma().uses();
}

} // namespace itemfinder
