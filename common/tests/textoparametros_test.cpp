// The text helpers the documents share, and the session folder they share with the shell.
#include "common/carpetasesion.h"
#include "common/textoparametros.h"

#include "vb/error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace common;

TEST(ObtenerValorParametro, OnlyItemsWithExactlyOneColonCount)
{
    struct Caso {
        const char *lista;
        const char *clave;
        const char *valor;
    };
    const Caso casos[] = {
        {"PCCI:3|PCMP:7", "PCCI", "3"},
        {"PCCI:3|PCMP:7", "pcmp", "7"},
        {"pccp:5", "PCCP", "5"},
        {"PCCI:3", "PCCP", ""},
        {"", "PCCI", ""},
        // Malformed items are never matched; a later well-formed one is.
        {"PCCI|PCCI:1:2|PCCI:9", "PCCI", "9"},
        {"LIB:4||LIB:5", "LIB", "4"},
    };
    for (const Caso &caso : casos) {
        QString valor = QStringLiteral("previo");
        EXPECT_TRUE(ObtenerValorParametro(QString::fromUtf8(caso.lista),
                                          QString::fromUtf8(caso.clave), valor));
        EXPECT_EQ(valor, QString::fromUtf8(caso.valor)) << caso.lista << " " << caso.clave;
    }
}

TEST(ExtraerEntre, FindsMarkersWithoutRegardToCase)
{
    EXPECT_EQ(ExtraerEntre(QStringLiteral("x<IDQuery>38</idquery>y"), QStringLiteral("<idquery>"),
                           QStringLiteral("</IDQUERY>")),
              QStringLiteral("38"));
    EXPECT_EQ(ExtraerEntre(QStringLiteral("a[b]c[d]"), QStringLiteral("["), QStringLiteral("]")),
              QStringLiteral("b"));
    EXPECT_EQ(ExtraerEntre(QStringLiteral("sin marcas"), QStringLiteral("<a>"),
                           QStringLiteral("</a>")),
              QString());
    EXPECT_EQ(ExtraerEntre(QStringLiteral("<a>sin fin"), QStringLiteral("<a>"),
                           QStringLiteral("</a>")),
              QString());
    try {
        ExtraerEntre(QStringLiteral("</a> antes <a>"), QStringLiteral("<a>"), QStringLiteral("</a>"));
        ADD_FAILURE() << "an end marker only before the start is an invalid call";
    } catch (const vb::Error &error) {
        EXPECT_EQ(error.number(), vb::err::InvalidProcedureCall);
    }
    EXPECT_EQ(TextoDespues(QStringLiteral("uno<PRM>dos<prm>tres"), QStringLiteral("<prm>")),
              QStringLiteral("dos<prm>tres"));
    EXPECT_EQ(TextoDespues(QStringLiteral("nada"), QStringLiteral("<prm>")), QStringLiteral("nada"));
}

TEST(CarpetaTemporal, CreatedWhenMissingEmptyWhenImpossible)
{
    QTemporaryDir base;
    const QString carpeta = PrepararCarpetaTemporal(base.path());
    EXPECT_EQ(carpeta, QDir(base.path()).filePath(QStringLiteral("Interface")));
    EXPECT_TRUE(QDir(carpeta).exists());

    QFile archivo(QDir(base.path()).filePath(QStringLiteral("no-es-carpeta")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    EXPECT_TRUE(PrepararCarpetaTemporal(archivo.fileName()).isEmpty());
}
