/*
 * Tests the conversions of window positions to and from text, the position kept in the per-user
 * store, the help type's round trip, and registering hosted documents as safe. The store-backed
 * fixture points XDG_CONFIG_HOME and XDG_DATA_HOME at a temporary home, so each of its tests
 * starts with an empty store of its own.
 */
#include "shell/startup/documentosseguros.h"
#include "shell/startup/posicionventana.h"
#include "shell/startup/tipoayuda.h"

#include "suite/clsregistrykeys.h"
#include "vb/regional.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using shell::startup::PosicionVentana;

namespace {

TEST(PosicionVentana, TextRoundTrip)
{
    // Spanish regional defaults fix the number format the text is written and parsed in.
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
    const QRect r(40, 30, 1000, 700);
    const QString texto = PosicionVentana::TextoPosicion(r);
    // The pixels times 15: top 450, left 600, width 15000, height 10500.
    EXPECT_EQ(texto, QStringLiteral("450:600:15000:10500"));
    EXPECT_EQ(PosicionVentana::ValoresPosicion(texto), (QList<double>{450, 600, 15000, 10500}));
    // 28800 x 16200 twips is a 1920 x 1080 pixel screen.
    EXPECT_EQ(PosicionVentana::PosicionPredeterminada(QSize(28800, 16200)),
              QStringLiteral("405:720:27360:14580"));
}

TEST(PosicionVentana, BadValuesStopAtTheFirstUnreadablePart)
{
    // An empty or non-numeric part, such as "abc", ends the values, and a fifth part is dropped.
    const struct {
        const char *texto;
        QList<double> valores;
    } casos[] = {
        {"", {}},
        {"450", {450}},
        {"450:600", {450, 600}},
        {"450:abc:15000:10500", {450}},
        {"x:600:15000:10500", {}},
        {"450:600:15000:10500:99", {450, 600, 15000, 10500}},
        {"450::15000:10500", {450}},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(PosicionVentana::ValoresPosicion(QString::fromLatin1(caso.texto)), caso.valores)
            << caso.texto;
}

class PosicionGuardada : public ::testing::Test {
protected:
    QTemporaryDir home;
    void SetUp() override
    {
        // Redirects the store to this test's temporary home before any store object is made.
        qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toUtf8());
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
    }
    static PosicionVentana posicion() { return {}; }
    static void guardar(const QString &nombre, const QString &valor)
    {
        clsRegistryKeys registro;
        QString clave;
        // Opens without creating, so the shell's key must already exist, as LeerPosicionForm makes
        // sure.
        ASSERT_TRUE(registro.AbrirClave(clsRegistryKeys::HKEY_CURRENT_USER, PosicionVentana::ClaveShell(), clave));
        registro.GrabarValor(clave, nombre, valor);
    }
    static QString guardada()
    {
        clsRegistryKeys registro;
        QString clave, valor;
        if (registro.AbrirClave(clsRegistryKeys::HKEY_CURRENT_USER, PosicionVentana::ClaveShell(), clave))
            registro.LeerValor(clave, PosicionVentana::NombreValor(), valor);
        return valor;
    }
};

TEST_F(PosicionGuardada, FirstRunStoresTheDefaultAndSavingKeepsOnlyTheNormalState)
{
    int argc = 1;
    char nombre[] = "posicion_test";
    char *argv[] = {nombre};
    // Widgets need a QApplication alive; this test makes its own.
    QApplication app(argc, argv);
    const PosicionVentana posicion;

    // Fresh store: no position saved yet.
    EXPECT_EQ(guardada(), QString());
    const QString predeterminada = posicion.LeerPosicionForm(QSize(28800, 16200));
    EXPECT_EQ(predeterminada, QStringLiteral("405:720:27360:14580"));
    // The first read seeds the store with the default it returns.
    EXPECT_EQ(guardada(), predeterminada);

    QWidget ventana;
    ventana.setGeometry(50, 60, 640, 480);
    posicion.GrabarPosicionForm(ventana);
    // (50, 60, 640, 480) pixels is stored as top 900, left 750, width 9600, height 7200.
    EXPECT_EQ(guardada(), QStringLiteral("900:750:9600:7200"));

    QWidget otra;
    posicion.RestaurarPosicionForm(otra);
    // A new widget restored from the store takes the saved rectangle exactly, since each stored
    // value divides evenly by 15.
    EXPECT_EQ(otra.geometry(), QRect(50, 60, 640, 480));

    ventana.showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(ventana.isMaximized());
    // Saving while maximised is skipped, so the normal rectangle stays stored.
    posicion.GrabarPosicionForm(ventana);
    EXPECT_EQ(guardada(), QStringLiteral("900:750:9600:7200"));
}

} // namespace

namespace {

TEST_F(PosicionGuardada, HelpTypeStoredAsTextAndReadBackAsAByte)
{
    using namespace shell::startup;
    // With no stored value the help type reads 0.
    EXPECT_EQ(GetHelpType(), 0);
    SetHelpType(1);
    EXPECT_EQ(GetHelpType(), 0) << "stored before the shell's key exists";

    // Creates the shell's key, which the later writes and guardar need.
    posicion().LeerPosicionForm(QSize(28800, 16200));
    // Stored texts and the byte read back: empty gives 0, a number within a byte gives itself, and
    // text out of range or not numeric gives 1.
    const struct {
        const char *guardado;
        uint8_t leido;
    } casos[] = {{"", 0}, {"1", 1}, {"2", 2}, {"255", 255}, {"300", 1}, {"-1", 1}, {"abc", 1}};
    for (const auto &caso : casos) {
        guardar(QStringLiteral("HelpType"), QString::fromLatin1(caso.guardado));
        EXPECT_EQ(GetHelpType(), caso.leido) << caso.guardado;
    }
    // SetHelpType does not store its argument as given: after storing 0 the value reads back as 2.
    SetHelpType(0);
    EXPECT_EQ(GetHelpType(), 2);
    SetHelpType(1);
    EXPECT_EQ(GetHelpType(), 1);
}

// Only the prompting form of "EditFlags" is rewritten; every hosted document is listed as safe.
TEST_F(PosicionGuardada, HostedDocumentsAreRegisteredAsSafe)
{
    using namespace shell::startup;
    // Creates the key of the path when needed, then writes one value.
    const auto escribir = [](const QString &ruta, const QString &nombre, const QString &valor) {
        clsRegistryKeys registro;
        QString clave;
        ASSERT_TRUE(registro.CrearClave(clsRegistryKeys::HKEY_CURRENT_USER, ruta, clave));
        registro.GrabarValor(clave, nombre, valor);
    };
    const auto leer = [](const QString &ruta, const QString &nombre) {
        clsRegistryKeys registro;
        QString clave, valor;
        if (registro.AbrirClave(clsRegistryKeys::HKEY_CURRENT_USER, ruta, clave))
            registro.LeerValor(clave, nombre, valor);
        return valor;
    };
    // The per-user classes root under which each progId keeps its EditFlags.
    const QString clases = QStringLiteral("Software\\classes\\");
    // Only the prompting form, here with blanks around it, is rewritten; another value and an
    // empty one stay as they were.
    const struct {
        const char *progId, *antes, *despues;
    } casos[] = {{"querydoc.vymQuery2008", " 0 1 0 0 ", "0 0 1 0"},
                 {"chartdoc.vymQueryG2008", "0 1 0 1", "0 1 0 1"},
                 {"ledgerdoc.vymLedger", "", ""}};
    for (const auto &caso : casos)
        escribir(clases + QLatin1String(caso.progId), QStringLiteral("EditFlags"),
                 QLatin1String(caso.antes));

    RegistrarDocumentosSeguros();
    for (const auto &caso : casos)
        EXPECT_EQ(leer(clases + QLatin1String(caso.progId), QStringLiteral("EditFlags")),
                  QLatin1String(caso.despues))
            << caso.progId;
    // Every hosted document must end up listed with "0" under this key.
    const QString adjuntos
        = QStringLiteral("Software\\Microsoft\\Windows\\Shell\\AttachmentExecute\\"
                         "{0002DF01-0000-0000-C000-000000000046}");
    // Twelve hosted documents, each checked below.
    ASSERT_EQ(DocumentosAlojados().size(), 12);
    for (const QString &documento : DocumentosAlojados())
        EXPECT_EQ(leer(adjuntos, documento), QStringLiteral("0")) << documento.toStdString();
}

// A store that can be neither read nor written registers nothing and says so.
TEST_F(PosicionGuardada, UnwritableStoreRegistersNothing)
{
    // A directory created at config/contabilidad/suite.ini under the test home blocks the store,
    // so RegistrarEditFlags must answer false and RegistrarDocumentosSeguros must still return.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("config/contabilidad/suite.ini")));
    EXPECT_FALSE(shell::startup::RegistrarEditFlags(QStringLiteral("rightsdoc.vymRights")));
    shell::startup::RegistrarDocumentosSeguros();
}

} // namespace
