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
    // Tracing PCCI|PCCI:1:2|PCCI:9: the bare PCCI splits into one part and PCCI:1:2 into three, so
    // only the third item, with two parts, matches and gives 9. In LIB:4||LIB:5 the empty item is
    // passed over and the first LIB wins.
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
        // Seeded with text so that the rows with no match prove the out-parameter is overwritten
        // with an empty string, not left as it was.
        QString valor = QStringLiteral("previo");
        EXPECT_TRUE(ObtenerValorParametro(QString::fromUtf8(caso.lista),
                                          QString::fromUtf8(caso.clave), valor));
        EXPECT_EQ(valor, QString::fromUtf8(caso.valor)) << caso.lista << " " << caso.clave;
    }
}

TEST(ObtenerValorParametro, NamesAreNotTrimmedAndAnEmptyValueCounts)
{
    QString valor = QStringLiteral("previo");
    // This item's name is " LIB", blank included, which differs from LIB once upper-cased, so
    // nothing matches and valor is emptied.
    ObtenerValorParametro(QStringLiteral(" LIB:3"), QStringLiteral("LIB"), valor);
    EXPECT_EQ(valor, QString());
    // NAME: splits into NAME and an empty part, which is two parts, so it matches name regardless
    // of case and its value is empty.
    ObtenerValorParametro(QStringLiteral("NAME:"), QStringLiteral("name"), valor);
    EXPECT_EQ(valor, QString());
    // X:1:2 has three parts and is skipped; X:5 is the first well-formed X.
    ObtenerValorParametro(QStringLiteral("X:1:2|X:5"), QStringLiteral("X"), valor);
    EXPECT_EQ(valor, QStringLiteral("5"));
}

TEST(FijarValorParametro, ReplacesTheFirstWellFormedItemOrAppends)
{
    struct Caso {
        const char *lista;
        const char *clave;
        const char *valor;
        const char *resultado;
    };
    // In A:1| the trailing empty item stays, so appending C gives A:1||C:2; in LIB:1|LIB:2 only
    // the first LIB changes; in X:1:2|X:5 the malformed X is left and the well-formed one takes
    // the value.
    const Caso casos[] = {
        {"", "LIB", "3", "LIB:3"},
        // The stored name keeps its case; the order stays.
        {"LIB:3|PCCI:12", "lib", "4", "LIB:4|PCCI:12"},
        {"X:1:2|X:5", "X", "7", "X:1:2|X:7"},
        {"A:1||B:2", "B", "3", "A:1||B:3"},
        {"A:1|", "C", "2", "A:1||C:2"},
        {"A:1", "N", "", "A:1|N:"},
        {"LIB:1|LIB:2", "LIB", "9", "LIB:9|LIB:2"},
        // A malformed item of the same name is never matched: the name is appended.
        {"LIB|LIB:1:2", "LIB", "5", "LIB|LIB:1:2|LIB:5"},
        {" LIB:1", "LIB", "5", " LIB:1|LIB:5"},
    };
    for (const Caso &caso : casos) {
        QString lista = QString::fromUtf8(caso.lista);
        FijarValorParametro(lista, QString::fromUtf8(caso.clave), QString::fromUtf8(caso.valor));
        EXPECT_EQ(lista, QString::fromUtf8(caso.resultado)) << caso.lista << " " << caso.clave;
        // Reading the name back must give the value just written, which ties the writer to the
        // reader's rule.
        QString leido;
        ObtenerValorParametro(lista, QString::fromUtf8(caso.clave), leido);
        EXPECT_EQ(leido, QString::fromUtf8(caso.valor)) << caso.resultado;
    }
    // Commas and blanks are accepted; a bar would split the list and a colon would give the item
    // three parts when read again.
    EXPECT_TRUE(ValorParametroAdmitido(QStringLiteral("texto libre, con comas")));
    EXPECT_FALSE(ValorParametroAdmitido(QStringLiteral("a|b")));
    EXPECT_FALSE(ValorParametroAdmitido(QStringLiteral("10:30")));
}

TEST(ExtraerEntre, FindsMarkersWithoutRegardToCase)
{
    EXPECT_EQ(ExtraerEntre(QStringLiteral("x<IDQuery>38</idquery>y"), QStringLiteral("<idquery>"),
                           QStringLiteral("</IDQUERY>")),
              QStringLiteral("38"));
    // Only the first start and the first end after it count, so the result is b, not b]c[d.
    EXPECT_EQ(ExtraerEntre(QStringLiteral("a[b]c[d]"), QStringLiteral("["), QStringLiteral("]")),
              QStringLiteral("b"));
    EXPECT_EQ(
        ExtraerEntre(QStringLiteral("sin marcas"), QStringLiteral("<a>"), QStringLiteral("</a>")),
        QString());
    // The start is present but the end occurs nowhere in the text, so the result is empty and
    // nothing is raised.
    EXPECT_EQ(
        ExtraerEntre(QStringLiteral("<a>sin fin"), QStringLiteral("<a>"), QStringLiteral("</a>")),
        QString());
    // Both markers occur, but nothing after <a> holds </a>, so the call raises
    // InvalidProcedureCall.
    try {
        ExtraerEntre(QStringLiteral("</a> antes <a>"), QStringLiteral("<a>"),
                     QStringLiteral("</a>"));
        ADD_FAILURE() << "an end marker only before the start is an invalid call";
    } catch (const vb::Error &error) {
        EXPECT_EQ(error.number(), vb::err::InvalidProcedureCall);
    }
    // The first mark found regardless of case is the upper-case <PRM>; the later <prm> stays in
    // the rest.
    EXPECT_EQ(TextoDespues(QStringLiteral("uno<PRM>dos<prm>tres"), QStringLiteral("<prm>")),
              QStringLiteral("dos<prm>tres"));
    EXPECT_EQ(TextoDespues(QStringLiteral("nada"), QStringLiteral("<prm>")),
              QStringLiteral("nada"));
}

TEST(CarpetaTemporal, CreatedWhenMissingEmptyWhenImpossible)
{
    QTemporaryDir base;
    const QString carpeta = PrepararCarpetaTemporal(base.path());
    EXPECT_EQ(carpeta, QDir(base.path()).filePath(QStringLiteral("Interface")));
    EXPECT_TRUE(QDir(carpeta).exists());

    // A plain file in the base's place cannot hold a subfolder, so the call returns an empty path
    // rather than raising.
    QFile archivo(QDir(base.path()).filePath(QStringLiteral("no-es-carpeta")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    EXPECT_TRUE(PrepararCarpetaTemporal(archivo.fileName()).isEmpty());
}

// The session's pages and exports hold the books' figures: the folder is its owner's alone, when
// it is made and when an earlier run left it open to others.
TEST(CarpetaTemporal, OnlyItsOwnerMayEnterIt)
{
    const auto privada = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const auto abierta = privada | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                         | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QTemporaryDir base;
    const QString nueva = PrepararCarpetaTemporal(base.path());
    // Masking with abierta keeps the owner bits and the group and other read and execute bits;
    // equality with privada means none of the latter are set.
    EXPECT_EQ(QFile::permissions(nueva) & abierta, privada);
    // Opening the folder to group and others stands for an earlier run; the next preparation must
    // narrow it again.
    ASSERT_TRUE(QFile::setPermissions(nueva, abierta));
    EXPECT_EQ(QFile::permissions(PrepararCarpetaTemporal(base.path())) & abierta, privada);
    EXPECT_EQ(QFile::permissions(CarpetaTemporalSesion()) & abierta, privada);
}

// An instance key names files in the session's folder: only the shell's form is taken, so that
// no page address can lead them elsewhere or onto another instance's files.
TEST(ClaveInstancia, OnlyTheShellsFormNamesFilesAndOnlyInTheSessionsFolder)
{
    // Keys that are accepted: the empty key, or two runs of ASCII digits joined by one underscore.
    for (const char *clave : {"", "4711_1214101112", "2_261214090507", "0_0"})
        EXPECT_NO_THROW(ComprobarClaveInstancia(QString::fromUtf8(clave))) << clave;
    // Rejected: path parts and separators, a missing side, letters, a second underscore, a
    // trailing newline or blank, and digits outside ASCII.
    for (const char *clave : {"1_1/../../fuera", "../fuera", "/tmp/x_1", "4711", "_1214", "4711_",
                              "a_1214", "4711_12_14", "4711_1214\n", "4711_1214 ", "٤٧_١٢"}) {
        try {
            ComprobarClaveInstancia(QString::fromUtf8(clave));
            ADD_FAILURE() << "accepted " << clave;
        } catch (const vb::Error &e) {
            EXPECT_EQ(e.number(), vb::err::InvalidProcedureCall);
            // The message quotes the rejected key between guillemets, so the test finds the key in
            // the description.
            EXPECT_TRUE(e.description().contains(QStringLiteral("«%1» no es válida")
                                                     .arg(QString::fromUtf8(clave))))
                << e.description().toStdString();
        }
    }

    const QString sesion = CarpetaTemporalSesion();
    QTemporaryDir dentro(QDir(sesion).filePath(QStringLiteral("XXXXXX")));
    // The file name joins the prefix, the key and the suffix with nothing between: lg, 4711_1214
    // and a.qgr.
    EXPECT_EQ(ArchivoInstancia(sesion, QStringLiteral("lg"), QStringLiteral("4711_1214"),
                               QStringLiteral("a.qgr")),
              QDir(sesion).filePath(QStringLiteral("lg4711_1214a.qgr")));
    EXPECT_EQ(ArchivoInstancia(dentro.path(), QStringLiteral("lg"), QString(),
                               QStringLiteral("_1.qgr")),
              QDir(dentro.path()).filePath(QStringLiteral("lg_1.qgr")));
    EXPECT_THROW(ArchivoInstancia(sesion, QStringLiteral("lg"), QStringLiteral("1_1/../../x"),
                                  QStringLiteral("a.qgr")),
                 vb::Error);
    // A folder elsewhere, one that only names the session's, and a link inside it that leads out.
    QTemporaryDir fuera;
    const QString enlace = QDir(dentro.path()).filePath(QStringLiteral("enlace"));
    // The link's path lies inside the session folder but it leads to fuera, so the folder must be
    // judged by where it leads.
    ASSERT_TRUE(QFile::link(fuera.path(), enlace));
    // Rejected folders: one outside, the session's parent reached through .., a sibling whose name
    // only starts with the session's, the link, and the empty path.
    for (const QString &carpeta : {fuera.path(), QDir(sesion).filePath(QStringLiteral("..")),
                                   sesion + QStringLiteral("-otra"), enlace, QString()})
        EXPECT_THROW(ArchivoInstancia(carpeta, QStringLiteral("lg"), QStringLiteral("4711_1214"),
                                      QStringLiteral("a.qgr")),
                     vb::Error)
            << carpeta.toStdString();
}
