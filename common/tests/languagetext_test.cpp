/*
 * Tests LanguageText, whose settings come through a callback that records each read as
 * "appKey/name" and answers from a hash, and whose errors go to a recording dialog service. The
 * loader picks a language from the settings, loads a library named by key and language, and
 * answers TextoRecurso per section; the free helpers NumeroIdioma, TextoError and MostrarError are
 * tested on their own.
 */
#include "common/languagetext.h"
#include "vb/conversion.h"

#include <gtest/gtest.h>

#include <QHash>

#include <limits>

namespace {

// Records what the loader shows instead of showing it.
class RecordingDialogs : public common::DialogService {
public:
    struct Error {
        QString prompt, title, appForm, errDesc;
    };

    int MsgInfo(const QString &, int, const QString &) override { return 1; }
    QString MsgInPut(const QString &, const QString &, QString *, int, int) override { return {}; }
    void MsgError(const QString &prompt, const QString &title, const QString &appForm,
                  const QString &errDesc) override
    {
        errors.push_back({prompt, title, appForm, errDesc});
    }
    // Kept so the tests can check which language the loader handed to the dialogs, even when
    // loading fails.
    void setMsgIdioma(uint8_t language) override { idioma = language; }
    uint8_t msgIdioma() const override { return idioma; }

    std::vector<Error> errors;
    uint8_t idioma = 0;
};

struct Fixture : testing::Test {
    // A name absent from settings reads as an empty Variant, the default of QHash::value, which is
    // how "no setting" is tested.
    common::LanguageText loaderWith(QHash<QString, vb::Variant> values)
    {
        // Assigned before the loader is built; the callback reads it through this at each call.
        settings = std::move(values);
        return common::LanguageText(
            [this](const QString &appKey, const QString &name) {
                reads.push_back(appKey + QLatin1Char('/') + name);
                return settings.value(name);
            },
            dialogs, QStringLiteral("Pelmo Zodavide"));
    }
    QHash<QString, vb::Variant> settings;
    QStringList reads;
    RecordingDialogs dialogs;
};

TEST_F(Fixture, LoadsTheShellSectionAndLooksUpByOwnNumbers)
{
    auto language = loaderWith({});
    ASSERT_EQ(language.CargarIdioma("VYM01", "VYM01", "Main"), 1);
    // Both settings are read under the app key passed first, not the library key.
    EXPECT_EQ(reads, QStringList({"VYM01/Idioma", "VYM01/Idioma2"}));
    EXPECT_EQ(dialogs.idioma, 1);
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(language.uses(), 1);
    EXPECT_EQ(language.TextoRecurso(0), "Pelmo Zodavide");
    // The Main section answers the number as given, while other sections shift it by 1000 (999
    // answers "1999" below).
    EXPECT_EQ(language.TextoRecurso(905), "905"); // the shell's section answers its own number
    // INT32_MAX - 999 plus 1000 would be one past INT32_MAX; the lookup still answers "RNF" with
    // the number.
    const int32_t huge = std::numeric_limits<int32_t>::max() - 999;
    EXPECT_EQ(language.TextoRecurso(huge), "RNF " + QString::number(huge));
}

TEST_F(Fixture, OtherSectionsAnswerTheNumberAsPassed)
{
    auto language = loaderWith({{"Idioma", vb::Variant("1")}, {"Idioma2", vb::Variant("2")}});
    ASSERT_EQ(language.CargarIdioma("VYM01", "VYM01", "IngresoAsiento"), 1);
    EXPECT_EQ(language.TextoRecurso(0), "Ingreso de Asientos");
    EXPECT_EQ(language.TextoRecurso(999), "1999");
}

TEST_F(Fixture, BillingKeySelectsTheBillingLibraryWhateverItsCase)
{
    // The language is zero-padded to three digits (1 to "001", 12 to "012"), and the billing key
    // selects its library whether upper or lower case.
    EXPECT_EQ(common::LanguageText::libraryIdentifier("vym04", 1), "LNG_JQW_001.clsResources");
    EXPECT_EQ(common::LanguageText::libraryIdentifier("VYM01", 12), "LNG_KXR_012.clsResources");
    auto language = loaderWith({});
    ASSERT_EQ(language.CargarIdioma("VYM01", "vym04", "tuneup"), 1);
    EXPECT_EQ(language.TextoRecurso(42), "Casa Central");
}

TEST_F(Fixture, MissingLibraryIsReportedAndNothingIsLoaded)
{
    auto language = loaderWith({{"Idioma", vb::Variant("2")}});
    // Language 2 is set on the dialogs before the missing library is found, and the failure leaves
    // the use count at 0.
    EXPECT_EQ(language.CargarIdioma("VYM01", "VYM01", "Main"), 0);
    EXPECT_EQ(dialogs.idioma, 2);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    const auto &e = dialogs.errors.front();
    EXPECT_EQ(e.prompt, "Falta el componente de idioma: LNG_KXR_002.dll\r\n"
                        "Se finalizará la ejecución de la aplicación.");
    EXPECT_EQ(e.title, "Configuración de Idioma");
    EXPECT_EQ(e.appForm, "Pelmo Zodavide");
    EXPECT_TRUE(e.errDesc.startsWith("429 - ")) << e.errDesc.toStdString();
    EXPECT_EQ(language.uses(), 0);
    EXPECT_FALSE(language.isLoaded());
    EXPECT_EQ(language.TextoRecurso(5), "RNF 5");
}

TEST_F(Fixture, UnusableLanguageSettingsMeanLanguageOne)
{
    // An empty value, 0, text and 300 (too big for a byte) all end in language 1.
    for (const vb::Variant &value : {vb::Variant(), vb::Variant("0"), vb::Variant("abc"), vb::Variant("300")}) {
        auto language = loaderWith({{"Idioma", value}});
        EXPECT_EQ(language.CargarIdioma("VYM01", "VYM01", "Main"), 1);
        EXPECT_EQ(language.TextoRecurso(0), "Pelmo Zodavide");
    }
}

TEST_F(Fixture, ReleasingTwiceAfterOneLoadStopsAtZero)
{
    auto language = loaderWith({});
    ASSERT_EQ(language.CargarIdioma("VYM01", "VYM01", "Main"), 1);
    language.LiberarIdioma();
    EXPECT_EQ(language.uses(), 0);
    EXPECT_FALSE(language.isLoaded());
    // A second release after one load leaves the count at 0 rather than going below it.
    language.LiberarIdioma();
    EXPECT_EQ(language.uses(), 0);
    EXPECT_EQ(language.TextoRecurso(0), "RNF 0");
}

// The language number the globals keep: what the loader would pick before defaulting to 1.
TEST(NumeroIdioma, ByteValueOrZero)
{
    const struct {
        vb::Variant setting;
        uint8_t numero;
    } casos[] = {{vb::Variant(), 0},      {vb::Variant("2"), 2},   {vb::Variant(" 2 "), 2},
                 {vb::Variant("abc"), 0}, {vb::Variant("300"), 0}, {vb::Variant("-1"), 0}};
    for (const auto &caso : casos)
        EXPECT_EQ(common::NumeroIdioma(caso.setting), caso.numero)
            << vb::CStr(caso.setting).toStdString();
}

TEST(TextoError, NumberAndDescriptionOrNothing)
{
    EXPECT_EQ(common::TextoError(vb::Error(91, "Variable de objeto no establecida")),
              "91 - Variable de objeto no establecida");
    // Error number 0 yields no text, whatever the description.
    EXPECT_EQ(common::TextoError(vb::Error(0, "nada")), "");
}

TEST(MostrarError, MessageThenErrorTextWithTheTitleTwice)
{
    RecordingDialogs dialogs;
    // The one title fills both the box title and the form name, and the details carry the error
    // text alone.
    common::MostrarError(dialogs, "Error Guardar: ", vb::Error(53, "Archivo no encontrado"),
                         "Pelmo Zodavide");
    ASSERT_EQ(dialogs.errors.size(), 1u);
    const auto &e = dialogs.errors.front();
    EXPECT_EQ(e.prompt, "Error Guardar: 53 - Archivo no encontrado");
    EXPECT_EQ(e.title, "Pelmo Zodavide");
    EXPECT_EQ(e.appForm, "Pelmo Zodavide");
    EXPECT_EQ(e.errDesc, "53 - Archivo no encontrado");
}

// A message of its own is not glued to the error text: that is in the details, and an empty
// title leaves the box its own while the form is still named.
TEST(MostrarError, AMessageOfItsOwnStandsApartFromTheErrorText)
{
    RecordingDialogs dialogs;
    common::MostrarError(dialogs, "Error al acceder a libros.", vb::Error(5, "Llamada no válida"),
                         QString(), "Asientos");
    // With no message the prompt is the error text itself.
    common::MostrarError(dialogs, QString(), vb::Error(91, "Sin objeto"), "Pelmo Zodavide");
    ASSERT_EQ(dialogs.errors.size(), 2u);
    const auto &libros = dialogs.errors.front();
    EXPECT_EQ(libros.prompt, "Error al acceder a libros.");
    EXPECT_EQ(libros.title, "");
    EXPECT_EQ(libros.appForm, "Asientos");
    EXPECT_EQ(libros.errDesc, "5 - Llamada no válida");
    EXPECT_EQ(dialogs.errors.back().prompt, "91 - Sin objeto");
}

} // namespace
