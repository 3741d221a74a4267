// The parameter string the shell hands the document, and the document's own texts.
#include "common/literalscript.h"
#include "querydoc/parametrosdocumento.h"
#include "querydoc/textosconsulta.h"

#include "vb/error.h"

#include <gtest/gtest.h>

using namespace querydoc;

namespace {

// Parses into a default ParametrosDocumento, and any vb::Error thrown by the parser reaches the
// caller.
ParametrosDocumento leer(const QString &texto)
{
    ParametrosDocumento valores;
    LeerParametrosEntrada(texto, valores);
    return valores;
}

} // namespace

TEST(LeerParametrosEntrada, TheShellsStringSetsTheSixValuesAndNoRequestLines)
{
    // Items are key=value pairs split on "|". The trailing "[prmprm]" marker adds no request line.
    const ParametrosDocumento p = leer(QStringLiteral(
        "psidqy=38|psidempresa=70000|psidusuario=3|psckey=vym01|psKeyInit=4711_1214101112|"
        "psnombreempresa=Demo \"S.A.\"|[prmprm]"));
    EXPECT_EQ(p.idQuery, 38);
    EXPECT_EQ(p.idEmpresa, 70000) << "company ids are 32-bit";
    EXPECT_EQ(p.idUsuario, 3);
    EXPECT_EQ(p.cKey, QStringLiteral("vym01"));
    EXPECT_EQ(p.keyInit, QStringLiteral("4711_1214101112"));
    EXPECT_EQ(p.nombreEmpresa, QStringLiteral("Demo \"S.A.\""));
    EXPECT_TRUE(p.lineasPedido.isEmpty());
}

TEST(LeerParametrosEntrada, RequestItemsBecomeStatementsThatCarryOnlyValues)
{
    struct Caso {
        const char *item;
        const char *linea; // "" when the item is dropped
    };
    // Each item follows "psidqy=1|", so it is the only request item in its string. Numbers, True,
    // month-first #date# literals and quoted strings with no inner quote are kept as written. Any
    // other value becomes one string literal with its quotes doubled, so "prmY=\"a\" & Evil()"
    // stays a single string and never becomes an expression.
    const Caso casos[] = {
        {"prmDesde=#01/02/2026#", "prmDesde = #01/02/2026#"},
        {"prmHasta=20261231", "prmHasta = 20261231"},
        {"prmImporte=-12.5", "prmImporte = -12.5"},
        {"prmSi=True", "prmSi = True"},
        {"prmTexto=\"hola\"", "prmTexto = \"hola\""},
        {"prmNombre=Pérez", "prmNombre = \"Pérez\""},
        {"prmVacio=", "prmVacio = \"\""},
        // Hostile values stay data.
        {"prmX=1: CreateObject(\"x\")", "prmX = \"1: CreateObject(\"\"x\"\")\""},
        {"prmY=\"a\" & Evil()", "prmY = \"\"\"a\"\" & Evil()\""},
        {"prmZ=#1/1/2026# : Evil", "prmZ = \"#1/1/2026# : Evil\""},
        {"prmFecha=#no es fecha#", "prmFecha = \"#no es fecha#\""},
        // Date literals as the script engine reads them (month first), not as the regional
        // settings would.
        {"prmDia=#31/12/2026#", "prmDia = \"#31/12/2026#\""},
        {"prmDia=#12/31/2026#", "prmDia = #12/31/2026#"},
        // Names that are no plain identifiers are dropped.
        {"prm X=1", ""},
        {"Evil():a=1", ""},
        {"1abc=2", ""},
        {"=5", ""},
    };
    for (const Caso &caso : casos) {
        const ParametrosDocumento p = leer(QStringLiteral("psidqy=1|") + QString::fromUtf8(caso.item));
        const QString esperada = QString::fromUtf8(caso.linea);
        // An empty expected line means the item must add no line at all.
        if (esperada.isEmpty())
            EXPECT_TRUE(p.lineasPedido.isEmpty()) << caso.item;
        else
            EXPECT_EQ(p.lineasPedido, QStringList{esperada}) << caso.item;
    }
}

TEST(LeerParametrosEntrada, SeparatorsKeysAndFailures)
{
    // "%7C" separates like "|" (only as written, capital C); "%22" is a double quote.
    ParametrosDocumento p = leer(QStringLiteral("psidqy=5%7Ca=1|b=%22x%22|c=1%7c2|%5BPRMPRM%5D"));
    EXPECT_EQ(p.idQuery, 5);
    // The "%7C" split psidqy from a=1, but "%7c" stayed inside c's value and so was quoted as
    // text.
    EXPECT_EQ(p.lineasPedido,
              (QStringList{QStringLiteral("a = 1"), QStringLiteral("b = \"x\""),
                           QStringLiteral("c = \"1%7c2\"")}));
    // Later items of a key win; a non-numeric id reads 0; the leading number counts.
    p = leer(QStringLiteral("psidqy=7|psidqy=abc|psidusuario=12xyz|psidempresa= 44"));
    EXPECT_EQ(p.idQuery, 0);
    EXPECT_EQ(p.idUsuario, 12);
    EXPECT_EQ(p.idEmpresa, 44);

    // An item without "=", and an id beyond 16 bits, fail; what came before stays read.
    ParametrosDocumento parcial;
    EXPECT_THROW(LeerParametrosEntrada(QStringLiteral("psidqy=9|sin-igual|psidusuario=2"), parcial),
                 vb::Error);
    // Reading stopped at "sin-igual", so psidusuario=2 after it was never reached and stays 0.
    EXPECT_EQ(parcial.idQuery, 9);
    EXPECT_EQ(parcial.idUsuario, 0);
    try {
        // 40000 is above 32767, the largest 16-bit value, so reading it raises Overflow.
        leer(QStringLiteral("psidqy=40000"));
        ADD_FAILURE() << "a report id beyond 16 bits";
    } catch (const vb::Error &error) {
        EXPECT_EQ(error.number(), vb::err::Overflow);
    }
}

TEST(LiteralScript, NothingEndsTheLiteral)
{
    // Empty text gives the two-quote literal, quotes are doubled, and CR and LF become Chr(13) and
    // Chr(10) joined with &. This way no character in the text can end the literal early.
    EXPECT_EQ(common::LiteralScript(QString()), QStringLiteral("\"\""));
    EXPECT_EQ(common::LiteralScript(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    EXPECT_EQ(common::LiteralScript(QStringLiteral("a\rb\n")),
              QStringLiteral("\"a\" & Chr(13) & \"b\" & Chr(10)"));
    EXPECT_EQ(common::NumeroScript(1500), QStringLiteral("1500"));
    // Numbers are written with a '.' decimal point.
    EXPECT_EQ(common::NumeroScript(-0.25), QStringLiteral("-0.25"));
}

TEST(CargarTextoRes, LanguageOneAndMissingTexts)
{
    // The optional second argument is the language. Id 0 in language 2, and id 7, are absent and
    // raise vb::Error.
    EXPECT_EQ(CargarTextoRes(texto::Titulo), QStringLiteral("Query"));
    EXPECT_EQ(CargarTextoRes(905, 1), QStringLiteral("Error al inicializar la consulta."));
    EXPECT_EQ(CargarTextoRes(125), QStringLiteral("Buscar                     Ctrl+B"));
    EXPECT_EQ(CargarTextoRes(915), QStringLiteral("Error al ejecutar la acción de ejecución. "));
    EXPECT_THROW(CargarTextoRes(0, 2), vb::Error) << "only language 1 is present";
    EXPECT_THROW(CargarTextoRes(7), vb::Error);
}
