// The language libraries as their callers reach them: created by identifier through the
// component registry and asked by name.
#include "automation/registry.h"
#include "vb/dispatch.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Reaches a library only through the registry and the dispatch interface, as a late-binding caller
// would; each member is resolved by name on every call.
struct Resources {
    explicit Resources(const char *identifier)
        : object(automation::Registry::instance().create(QString::fromLatin1(identifier)))
    {
    }
    void set(const char *property, const vb::Variant &value)
    {
        std::array<vb::Variant, 1> args{value};
        // PropertyLet with one argument is how a caller assigns a property such as IDAppName or
        // IDSLng.
        object->invoke(object->memberId(QString::fromLatin1(property)), vb::CallKind::PropertyLet, args);
    }
    // The member name is a parameter so the tests can call resLoad under other spellings.
    QString load(int32_t id, const char *name = "resLoad")
    {
        std::array<vb::Variant, 1> args{vb::Variant(id)};
        const vb::Variant text =
            object->invoke(object->memberId(QString::fromLatin1(name)), vb::CallKind::Method, args);
        return text.asString();
    }
    vb::DispatchRef object;
};

// One row per section: the library identifier, the section name and how many ids from 0 to 9999
// have a stored text.
struct SectionCount {
    const char *library;
    const char *section;
    int count;
};

class SectionCounts : public testing::TestWithParam<SectionCount> {};

// Every id a caller can pass: a text is an answer that differs from the number the library
// gives back for a missing text.
TEST_P(SectionCounts, HoldsAllTextsOfTheSection)
{
    const SectionCount &c = GetParam();
    Resources r(c.library);
    r.set("IDAppName", vb::Variant(QString::fromLatin1(c.section)));
    // Only the shell's section answers a missing id with the id less 1000: id 1004 missing there
    // gives "4", while elsewhere it gives "1004".
    const bool ownNumbers = QString::fromLatin1(c.section) == QLatin1String("Main");
    int found = 0;
    // A found text is any answer other than the missing-number answer; a stored text that equals
    // that number would go uncounted.
    for (int32_t id = 0; id < 10000; ++id) {
        const QString missing = QString::number(ownNumbers ? id - 1000 : id);
        if (r.load(id) != missing)
            ++found;
    }
    EXPECT_EQ(found, c.count);
}

// The section names serve as test names, so each must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    AllSections, SectionCounts,
    testing::Values(SectionCount{"LNG_KXR_001.clsResources", "Main", 309},
                    SectionCount{"LNG_KXR_001.clsResources", "IngresoAsiento", 170},
                    SectionCount{"LNG_KXR_001.clsResources", "bulkimport11", 80},
                    SectionCount{"LNG_JQW_001.clsResources", "ABMGenerico", 65},
                    SectionCount{"LNG_JQW_001.clsResources", "Comentarios", 101},
                    SectionCount{"LNG_JQW_001.clsResources", "ConfigurarComprobante", 279},
                    SectionCount{"LNG_JQW_001.clsResources", "OrganizarABM", 153},
                    SectionCount{"LNG_JQW_001.clsResources", "tuneup", 132},
                    SectionCount{"LNG_JQW_001.clsResources", "BuscarArticulos", 33}),
    [](const testing::TestParamInfo<SectionCount> &info) { return std::string(info.param.section); });

// One exact answer: the text expected for an id in a section, with the section written as a caller
// would, padded or in any case.
struct Lookup {
    const char *library;
    const char *section; // as the caller sets IDAppName
    int32_t id;
    const char16_t *text;
};

class Lookups : public testing::TestWithParam<Lookup> {};

TEST_P(Lookups, AnswerExactly)
{
    const Lookup &l = GetParam();
    Resources r(l.library);
    r.set("IDAppName", vb::Variant(QString::fromUtf8(l.section)));
    // Compared as UTF-16 so accented letters, guillemets and the \r and \n breaks must match
    // exactly.
    EXPECT_EQ(r.load(l.id).toStdU16String(), std::u16string(l.text));
}

// The registry identifiers of the accounting and billing libraries.
constexpr const char *kxr = "LNG_KXR_001.clsResources";
constexpr const char *jqw = "LNG_JQW_001.clsResources";

// Rows are named by index since sections repeat; the last rows cover missing texts, including the
// smallest id, whose number less 1000 needs more than 32 bits, an unknown section, an empty name
// and a section of the other library.
INSTANTIATE_TEST_SUITE_P(
    Texts, Lookups,
    testing::Values(
        Lookup{kxr, "Main", 1000, u"Pelmo Zodavide"},
        Lookup{kxr, "Main", 1823,
               u"¿Confirma desactivar las  alertas de sus tareas pendientes?\r\rSí las desactiva sólo "
               u"podrá visualizarlas en la ventana de tareas pendientes."},
        // The set-up assistant's command shows the program's own name.
        Lookup{kxr, "Main", 1244, u"tuneup"},
        Lookup{kxr, "Main", 1841,
               u"El sistema perdió la conexión con la base de datos, seleccione cambiar de base de "
               u"datos en el menú Archivo\\Base de datos."},
        Lookup{kxr, " main ", 1000, u"Pelmo Zodavide"},
        Lookup{kxr, "IngresoAsiento", 1001, u"Ingreso de Asientos"},
        Lookup{kxr, "IngresoAsiento", 1060, u"<Cuenta|<|>Debe|>Haber|>T. Cambio|>Importe M/E"},
        Lookup{kxr, "INGRESOASIENTO", 1832,
               u"La tasa de cambio ingresada afectará la existente en el asiento para la moneda de "
               u"la cuenta.\r\n\r\nPresione:\r\n   «Si» para modificar todas las tasas de cambio al "
               u"valor ingresado: [p]\r\n   «No» para promediar la tasa de cambio a: [p1]\r\n   "
               u"«Cancelar» para dejar el valor anterior: [p2]"},
        Lookup{jqw, "ABMGenerico", 1102, u"¿Confirma eliminar el dato seleccionado?"},
        Lookup{jqw, "ABMGenerico", 1239, u"Exportar los datos de la tabla  "},
        Lookup{jqw, "ABMGenerico", 1105, u"El valor «[p1]» ya existe.\r\nVerifique en la lista de datos."},
        Lookup{jqw, "Comentarios", 1102, u"¿Confirma eliminar este registro?"},
        Lookup{jqw, "Comentarios", 1912,
               u"Tarea no permitida para su usuario.\rUsted no tiene autorización para agregar nuevos "
               u"comentarios ."},
        Lookup{jqw, "ConfigurarComprobante", 1000, u"Configuración de Comprobantes - [p]"},
        Lookup{jqw, "ConfigurarComprobante", 1093, u"(Perzonalizado)"},
        Lookup{jqw, "ConfigurarComprobante", 1912,
               u"Ud. no tiene acceso a la aplicación Configuración de Comprobantes”."},
        Lookup{jqw, "OrganizarABM", 1411, u"1"},
        Lookup{jqw, "OrganizarABM", 1020, u"Lista de Contactos "},
        Lookup{jqw, "tuneup", 1042, u"Casa Central"},
        Lookup{jqw, "tuneup", 1201,
               u"Complete los datos necesarios para conciliar sus cuentas bancarias (nombre del "
               u"banco, saldo y manejo de referencias).\r\rHaga doble clic sobre la cuenta para "
               u"modificar los datos."},
        Lookup{jqw, "BuscarArticulos", 1858, u"Descricpción detallada"},
        // Missing texts come back as the number: the caller's own number in the shell's section.
        Lookup{kxr, "Main", 1905, u"905"},
        Lookup{kxr, "Main", 1004, u"4"},
        Lookup{kxr, "Main", -2147483647 - 1, u"-2147484648"},
        Lookup{kxr, "Mainx", 1000, u"1000"},
        Lookup{kxr, "", 1005, u"1005"},
        Lookup{kxr, "bulkimport11", 1111, u"1111"},
        Lookup{kxr, "bulkimport11", 1208, u"1208"},
        Lookup{jqw, "ABMGenerico", 1104, u"1104"},
        Lookup{jqw, "BuscarArticulos", 1000, u"1000"},
        Lookup{jqw, "Main", 1000, u"1000"}),
    [](const testing::TestParamInfo<Lookup> &info) { return "row" + std::to_string(info.index); });

TEST(Resources, MissingTextRightAfterAFoundOneIsTheNumber)
{
    // A found text must not carry over: 1004 has no text in this section and, with no own-number
    // rule here, answers its full number.
    Resources r(kxr);
    r.set("IDAppName", vb::Variant("IngresoAsiento"));
    EXPECT_EQ(r.load(1000), QStringLiteral("Ingreso de Asientos"));
    EXPECT_EQ(r.load(1004), QStringLiteral("1004"));
}

TEST(Resources, SecondaryLanguageChangesNoTextAndBothSpellingsAnswer)
{
    Resources r(jqw);
    r.set("IDAppName", vb::Variant("tuneup"));
    // Each secondary language gives the same texts, and lower- and upper-case spellings of the
    // method reach the same member.
    for (int16_t language : {0, 1, 2}) {
        r.set("IDSLng", vb::Variant(language));
        EXPECT_EQ(r.load(1074, "resload"), QStringLiteral("Contado"));
        EXPECT_EQ(r.load(1075, "RESLOAD"), QStringLiteral("Ctdo"));
    }
}

TEST(Resources, SwitchingTheSectionSwitchesTheTexts)
{
    Resources r(jqw);
    r.set("IDAppName", vb::Variant("ABMGenerico"));
    // Id 1102 has a text in both sections, so the answer must come from the section now set.
    const QString abm = r.load(1102);
    r.set("IDAppName", vb::Variant("Comentarios"));
    EXPECT_NE(r.load(1102), abm);
}

} // namespace
