/*
 * Tests automatic numbering. SerieSiguiente advances a letter series like an odometer.
 * ObtenerNumeroAutomatico takes the next number from the counter of a type and branch, and rolls
 * the series over when the number is exactly at its limit. The late-bound GrabarNumerosSerie
 * rewrites a document's serial-number rows on each call and either keeps all of them or none.
 */
#include "fixture.h"
#include "latebound.h"

#include "docmaster/records/lineas.h"
#include "docmaster/relations/clsfunciones.h"
#include "docmaster/save/numeracion.h"

#include "automation/collection.h"
#include "automation/registry.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "vb/conversion.h"

namespace docmaster::prueba {
namespace {

// A series of letters moves on up to the column's ten letters; the last series of ten letters has
// no next.
TEST(Numeracion, TheSeriesMovesOnLikeAnOdometerOfLetters)
{
    // Each last letter that is Z wraps to A and carries one to the left: "AZ" gives "BA", and "ZZ"
    // grows to "AAA". "c " gives "D", so the case expects surrounding spaces dropped and lower
    // case raised. Empty text, digits, inner spaces, Ñ, and ten Zs that cannot grow further give
    // no value.
    const std::pair<const char *, const char *> casos[]
        = {{"A", "B"},           {"AA", "AB"},          {"Z", "AA"},
           {"AZ", "BA"},         {"ZZ", "AAA"},         {"ABZ", "ACA"},
           {"c ", "D"},          {"ZZZZZZZZZ", "AAAAAAAAAA"}, {"AZZZZZZZZZ", "BAAAAAAAAA"},
           {"", nullptr},        {"A1", nullptr},       {"1", nullptr},
           {"Ñ", nullptr},       {"A B", nullptr},      {"ZZZZZZZZZZ", nullptr}};
    for (const auto &[serie, siguiente] : casos) {
        const std::optional<QString> obtenida = SerieSiguiente(QString::fromUtf8(serie));
        // A null expectation marks a case that must give no value. value_or shows a value that is
        // wrongly missing as "?" instead of failing on access.
        if (siguiente == nullptr)
            EXPECT_FALSE(obtenida.has_value()) << serie;
        else
            EXPECT_EQ(obtenida.value_or(QStringLiteral("?")), QString::fromLatin1(siguiente))
                << serie;
    }
}

class Contador : public BaseDemo {
protected:
    // The arguments go into the SQL as raw literals, so callers pass quoted text or NULL.
    void contador(const char *serie, const char *numero, const char *tope)
    {
        ejecutar(QStringLiteral("UPDATE TipoComprobanteValores SET TCVSerie = %1, TCVNumero = %2, "
                                "TCVNumeroTope = %3 "
                                "WHERE TCVTipoComprobante = 1 AND TCVSucursal = 1")
                     .arg(QString::fromLatin1(serie), QString::fromLatin1(numero),
                          QString::fromLatin1(tope)));
    }
    // The out-parameters start with values that no counter would produce. A failed call turns into
    // the same error text for every cause.
    QString siguiente(int32_t tipo = 1)
    {
        QString serie = QStringLiteral("sin");
        int32_t numero = -1;
        if (!ObtenerNumeroAutomatico(*conexion, tipo, 1, serie, numero))
            return QStringLiteral("Error - Autonumérico");
        return serie + QLatin1Char('-') + QString::number(numero);
    }
};

TEST_F(Contador, NumbersGrowAndRollTheSeriesOnlyAtTheLimit)
{
    // 41 under a limit of 50 gives 42 in the same series. At 50 with a limit of 50, series "c "
    // moves on to D and the count restarts at 1, and the next call continues with 2 from the
    // stored counter.
    contador("'A'", "41", "50");
    EXPECT_EQ(siguiente(), "A-42");
    contador("'c '", "50", "50");
    EXPECT_EQ(siguiente(), "D-1");
    EXPECT_EQ(siguiente(), "D-2");
    // With no limit the series never rolls, so 50 gives 51. A number already past the limit also
    // keeps its series: 60 gives 61, which is written back.
    contador("'A'", "50", "NULL");
    EXPECT_EQ(siguiente(), "A-51");
    contador("'A'", "60", "50");
    EXPECT_EQ(siguiente(), "A-61");
    EXPECT_EQ(vb::CLng(valor(QStringLiteral("SELECT TCVNumero FROM TipoComprobanteValores WHERE "
                                            "TCVTipoComprobante = 1 AND TCVSucursal = 1"))),
              61);
}

TEST_F(Contador, NoCounterOrASeriesThatCannotMoveOnGivesNoNumber)
{
    // An empty series at the limit has nowhere to go. A NULL series fails even below the limit.
    // Type 6 gives no number either.
    contador("''", "50", "50");
    EXPECT_EQ(siguiente(), "Error - Autonumérico");
    contador("NULL", "5", "50");
    EXPECT_EQ(siguiente(), "Error - Autonumérico");
    EXPECT_EQ(siguiente(6), "Error - Autonumérico");
}

class Series : public BaseDemo {
protected:
    // Lists the serial rows of document 900 in CNSFila order as "id:serial", separated by spaces.
    QString filas()
    {
        auto f = conexion->openResultset(
            QStringLiteral("SELECT CNSId, CNSNumeroSerie FROM ComprobanteNumeroSerie WHERE "
                           "CNSComprobante = 900 ORDER BY CNSFila"));
        QStringList salida;
        for (; !f->eof(); f->moveNext())
            salida << QStringLiteral("%1:%2").arg(vb::CLng(f->value(0))).arg(vb::CStr(f->value(1)));
        return salida.join(QLatin1Char(' '));
    }
    // Builds an automation collection of clsDKeySeries items, each holding an IDKey and its serial
    // text.
    vb::DispatchRef lista(std::initializer_list<std::pair<int16_t, const char *>> items)
    {
        vb::DispatchRef coleccion(new automation::Collection);
        for (const auto &[key, texto] : items) {
            vb::DispatchRef item(new clsDKeySeries);
            static_cast<clsDKeySeries &>(*item).IDKey = key;
            static_cast<clsDKeySeries &>(*item).NSeries = QString::fromUtf8(texto);
            static_cast<automation::Collection &>(*coleccion).add(vb::Variant(item));
        }
        return coleccion;
    }
};

TEST_F(Series, EveryCallRewritesTheDocumentsSerialNumbers)
{
    const auto funciones
        = automation::Registry::instance().create(QStringLiteral("ZEZEdevevidovov.clsFunciones"));
    // The connection is an object, so this write goes through PropertySet.
    escribir(funciones, "ConexionRDO", db::connectionObject(conexion));
    const auto grabar = [&](const vb::DispatchRef &numeros, uint8_t mapear = 0) {
        return llamar(funciones, "GrabarNumerosSerie",
                      {vb::Variant(int32_t(900)), vb::Variant(numeros), vb::Variant(mapear)})
            .asByte();
    };
    // The expected rows keep the quote in S'2 and trim the spaces around it. A second identical
    // call gives the same four rows, so each call replaces the document's rows instead of adding
    // to them.
    const auto entrada = lista({{1, "S-1| S'2 |"}, {2, ""}, {1, "S-3"}});
    EXPECT_EQ(grabar(entrada), 1);
    EXPECT_EQ(filas(), "1:S-1 1:S'2 1: 1:S-3");
    EXPECT_EQ(grabar(entrada), 1);
    EXPECT_EQ(filas(), "1:S-1 1:S'2 1: 1:S-3");

    // A failing insert undoes the whole call.
    ejecutar(
        QStringLiteral("CREATE TRIGGER SeriesMalas BEFORE INSERT ON ComprobanteNumeroSerie "
                       "WHEN NEW.CNSNumeroSerie = 'MALA' BEGIN SELECT RAISE(ABORT, 'mala'); END"));
    // With the flag at 1, the aborted insert makes the call return 9 and set the Error text. BUENA
    // is not kept, so the earlier rows stay untouched.
    EXPECT_EQ(grabar(lista({{3, "BUENA|MALA"}}), 1), 9);
    EXPECT_TRUE(leer(funciones, "Error")
                    .asString()
                    .startsWith(QStringLiteral("Error IT - GrabarNumerosSerie: ")));
    EXPECT_EQ(filas(), "1:S-1 1:S'2 1: 1:S-3");
    // With the flag left at 0, the same failure reaches the test as a thrown vb::Error instead of
    // the result 9.
    EXPECT_THROW(grabar(lista({{3, "MALA"}})), vb::Error);
    EXPECT_EQ(filas(), "1:S-1 1:S'2 1: 1:S-3");

    // An empty collection succeeds and leaves the document with no serial rows.
    EXPECT_EQ(grabar(lista({})), 1);
    EXPECT_EQ(filas(), "");
}

} // namespace
} // namespace docmaster::prueba
