/*
 * Loads a deliverable's language library through the automation registry and looks its texts up by
 * number. CargarIdioma reads the two language settings, sets the dialog boxes' text set, creates
 * the library object by identifier and hands it its section and secondary language. TextoRecurso
 * calls the object's "resLoad" member, and LiberarIdioma counts loads down and drops the object at
 * the last one. The free helpers turn a setting into a language number and an error into the
 * one-line text and box that error handlers show.
 */
#include "languagetext.h"

#include "automation/registry.h"
#include "vb/conversion.h"
#include "vb/dispatch.h"

#include <array>
#include <limits>

namespace common {

namespace {

const QString kBillingAppKey = QStringLiteral("VYM04");

uint8_t languageSetting(const SettingReader &settings, const QString &appKey, const QString &name)
{
    return NumeroIdioma(settings(appKey, name));
}

void setByName(vb::Dispatch &object, const QString &name, const vb::Variant &value)
{
    std::array<vb::Variant, 1> args{value};
    const int id = object.memberId(name);
    object.invoke(id, vb::CallKind::PropertyLet, args);
}

} // namespace

LanguageText::LanguageText(SettingReader settings, DialogService &dialogs, QString programTitle)
    : m_settings(std::move(settings)), m_dialogs(dialogs), m_programTitle(std::move(programTitle))
{
}

QString LanguageText::libraryIdentifier(const QString &appKey, int language)
{
    const QString family = appKey.toUpper() == kBillingAppKey ? QStringLiteral("LNG_JQW_")
                                                              : QStringLiteral("LNG_KXR_");
    // The key is compared upper-cased, and the language is padded to three digits; for example
    // "vym04" with language 3 gives "LNG_JQW_003.clsResources", and any other key with language 12
    // gives "LNG_KXR_012.clsResources".
    return family + QStringLiteral("%1").arg(language, 3, 10, QLatin1Char('0'))
           + QStringLiteral(".clsResources");
}

uint8_t LanguageText::CargarIdioma(const QString &configKey, const QString &appKey,
                                   const QString &section)
{
    uint8_t language = languageSetting(m_settings, configKey, QStringLiteral("Idioma"));
    const uint8_t secondary = languageSetting(m_settings, configKey, QStringLiteral("Idioma2"));
    // A missing or unreadable "Idioma" reads as 0 and falls back to 1. The secondary language is
    // passed on as read, 0 included.
    if (language == 0)
        language = 1;
    m_dialogs.setMsgIdioma(language);

    // Any object from an earlier load is dropped before the new one is created. If creation fails,
    // no library is left, and TextoRecurso answers "RNF" and the number.
    m_language = vb::DispatchRef();
    const QString identifier = libraryIdentifier(appKey, language);
    try {
        m_language = automation::Registry::instance().create(identifier);
    } catch (const vb::Error &error) {
        // Cuts the ".clsResources" suffix, so the message names the library file, e.g.
        // "LNG_KXR_001.dll".
        const QString library = identifier.left(identifier.size() - int(qstrlen(".clsResources")));
        m_dialogs.MsgError(QStringLiteral("Falta el componente de idioma: ") + library
                               + QStringLiteral(".dll\r\nSe finalizará la ejecución de la aplicación."),
                           QStringLiteral("Configuración de Idioma"), m_programTitle,
                           TextoError(error));
        return 0;
    }
    // A library that cannot take its section still counts as loaded: its look-ups then answer
    // the numbers, as for a section it does not have.
    try {
        setByName(*m_language, QStringLiteral("IDAppName"), vb::Variant(section));
        setByName(*m_language, QStringLiteral("IDSLng"), vb::Variant(secondary));
    } catch (const vb::Error &) {
    }
    // The count stops at 255 instead of wrapping to 0, which would make the next LiberarIdioma
    // drop a library still in use.
    if (m_uses < std::numeric_limits<uint8_t>::max())
        ++m_uses;
    return 1;
}

QString LanguageText::TextoRecurso(int32_t id) const
{
    const QString notFound = QStringLiteral("RNF ") + QString::number(id);
    // The guard keeps id + 1000 from overflowing int32. For example, id 5 asks the library for
    // resLoad(1005).
    if (!m_language || id > std::numeric_limits<int32_t>::max() - 1000)
        return notFound;
    try {
        std::array<vb::Variant, 1> args{vb::Variant(int32_t(id + 1000))};
        const int member = m_language->memberId(QStringLiteral("resLoad"));
        // Any error from the look-up or from the text conversion ends in the "RNF" answer below.
        return vb::CStr(m_language->invoke(member, vb::CallKind::Method, args));
    } catch (const vb::Error &) {
        return notFound;
    }
}

void LanguageText::LiberarIdioma()
{
    if (m_uses > 0)
        --m_uses;
    // A call with no loads left also lands here and simply leaves the object empty.
    if (m_uses == 0)
        m_language = vb::DispatchRef();
}

uint8_t NumeroIdioma(const vb::Variant &setting)
{
    try {
        // Val reads the leading number of the setting's text, so "2" gives 2 and text without a
        // number gives 0. A value that does not fit a byte makes CByte raise an error, which gives
        // 0.
        return vb::CByte(vb::Variant(vb::Val(vb::CStr(setting))));
    } catch (const vb::Error &) {
        return 0;
    }
}

QString TextoError(const vb::Error &error)
{
    // Error number 0 means no error, so the box gets no details line.
    if (error.number() == 0)
        return {};
    return QString::number(error.number()) + QStringLiteral(" - ") + error.description();
}

void MostrarError(DialogService &dialogs, const QString &mensaje, const vb::Error &error,
                  const QString &titulo, const QString &formulario)
{
    const QString texto = TextoError(error);
    // "Error Rutina: " leads into the error text; a message of its own stands alone, and the
    // error text is in the details.
    const bool encabezado = mensaje.isEmpty() || mensaje.back().isSpace();
    dialogs.MsgError(encabezado ? mensaje + texto : mensaje, titulo,
                     formulario.isEmpty() ? titulo : formulario, texto);
}

} // namespace common
