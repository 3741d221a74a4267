#pragma once

#include "dialogservice.h"

#include "vb/error.h"
#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace common {

// Reads one setting of an application key: the utility component's LeerConfiguracionApp, e.g.
// [&utilities](const QString &key, const QString &name) { return utilities.LeerConfiguracionApp(key, name); }
using SettingReader = std::function<vb::Variant(const QString &appKey, const QString &name)>;

// A deliverable's hold on its language library: loads it once, looks its texts up by the
// deliverable's own numbers and lets it go at exit. Each deliverable keeps one instance.
class LanguageText {
public:
    // `programTitle` names the program in the message about a missing library; `dialogs`
    // outlives this object.
    LanguageText(SettingReader settings, DialogService &dialogs, QString programTitle);

    // Creates the library of `appKey` ("VYM04" selects the billing texts) for the language set
    // under `configKey`, and selects `section`. 1 on success; 0 when the library could not be
    // created, after telling the user.
    uint8_t CargarIdioma(const QString &configKey, const QString &appKey, const QString &section);
    // Text `id` of the loaded section; "RNF " and the number when there is no library to ask.
    QString TextoRecurso(int32_t id) const;
    // Gives back one load; the library goes with the last one.
    void LiberarIdioma();

    int uses() const { return m_uses; }
    bool isLoaded() const { return static_cast<bool>(m_language); }

    // "LNG_KXR_001.clsResources" and the like.
    static QString libraryIdentifier(const QString &appKey, int language);

private:
    SettingReader m_settings;
    DialogService &m_dialogs;
    QString m_programTitle;
    vb::DispatchRef m_language;
    uint8_t m_uses = 0;
};

// A language setting ("Idioma", "Idioma2") as a language number: 0 when it is missing, not
// numeric or no byte.
uint8_t NumeroIdioma(const vb::Variant &setting);

// The one-line text of an error as every error handler shows it: number, " - ", description;
// "" for error 0.
QString TextoError(const vb::Error &error);

// Shows an error as every error handler does, the one-line text always in the details. A
// message that leads into the error text ("Error Guardar: ", ending in a blank) is followed by
// it; any other message ("Error al acceder a libros.") is the box's text on its own. `titulo` is
// on the box (empty: the box's own "Atención"); `formulario` is the form its details name,
// `titulo` when empty.
void MostrarError(DialogService &dialogs, const QString &mensaje, const vb::Error &error,
                  const QString &titulo, const QString &formulario = {});

} // namespace common
