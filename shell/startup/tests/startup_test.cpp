/*
 * Tests the start-up steps through injected callbacks: the status paths of ConectarBaseDatos with
 * scripted open results, the step order and outcomes of ValidarConfiguraciones, the separator and
 * short-date checks of ValidacionRegional, and the exit cleanup of session files and query
 * spreadsheets. FakeDialogs records each message, so the expectations can check prompts and their
 * button values, and texto supplies message texts by number.
 */
#include "fakedialogs.h"

#include "shell/startup/arranque.h"
#include "shell/startup/limpiezasalida.h"
#include "shell/startup/validacionregional.h"

#include "vb/error.h"
#include "vb/regional.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace shell::startup;

namespace {

// Three ids have fixed texts used in the expectations; any other id gives its number. As the
// expectations show, the code replaces "[p]" with a sample number and "[s]" with the title.
QString texto(int32_t id)
{
    switch (id) {
    case 814: return QStringLiteral("Faltan componentes");
    case 833: return QStringLiteral("Separadores distintos [p]");
    case 834: return QStringLiteral("Fecha de [s]");
    default: return QString::number(id);
    }
}

// One scripted run of ConectarBaseDatos and what it must produce.
struct CasoConexion {
    std::vector<uint8_t> aperturas; // what each open answers, in order
    // The answer of the callback that offers another connection.
    bool eligeOtra;
    // The answer of the parameter step.
    bool parametros;
    // The status ConectarBaseDatos must return.
    uint8_t esperado;
    // How many times another connection must be offered.
    int reintentos;
    // Whether the parameter step must run.
    bool leeParametros;
};

TEST(ConectarBaseDatos, StatusPaths)
{
    // Statuses as the case comments name them: 79 open, 65 not configured, 90 no connection, 99
    // the failure result. After 90 another connection is offered once only; a second 90 gives 99.
    // Parameters are read only after 79, and a false read turns 79 into 99.
    const CasoConexion casos[] = {
        {{79}, true, true, 79, 0, true},      // open
        {{65}, true, true, 65, 0, false},     // not configured: nothing else tried
        {{90}, false, true, 99, 1, false},    // no connection, chooser closed
        {{90, 79}, true, true, 79, 1, true},  // retry succeeds
        {{90, 65}, true, true, 65, 1, false}, // retry reaches an unconfigured key
        {{90, 90}, true, true, 99, 1, false}, // still nothing: exactly one retry
        {{79}, true, false, 99, 0, true},     // parameters unreadable
    };
    for (const CasoConexion &caso : casos) {
        size_t abiertas = 0;
        int reintentos = 0;
        bool parametrosLeidos = false;
        // Callbacks in order: open (the next scripted answer; at() throws past the end, so an
        // extra open fails the test), offer another connection, read parameters.
        const PasosConexion pasos{
            [&] { return caso.aperturas.at(abiertas++); },
            [&] { ++reintentos; return caso.eligeOtra; },
            [&] { parametrosLeidos = true; return caso.parametros; }};
        const uint8_t estado = ConectarBaseDatos(pasos);
        EXPECT_EQ(estado, caso.esperado) << "first open " << int(caso.aperturas[0]);
        // Every scripted answer must have been used, no fewer.
        EXPECT_EQ(abiertas, caso.aperturas.size());
        EXPECT_EQ(reintentos, caso.reintentos);
        EXPECT_EQ(parametrosLeidos, caso.leeParametros);
    }
}

class Validacion : public ::testing::Test {
protected:
    FakeDialogs dialogos;
    QStringList pasosDados;
    // The default status is the open one, so start-up goes on.
    uint8_t estado = 79;
    bool globales = true;
    bool programaArranca = true;
    QString ruta, argumentos;
    // Install path, program name, title and text source; the configuration program's path and
    // arguments checked below are built from these.
    const DatosAplicacion app{QStringLiteral("/opt/contabilidad"), QStringLiteral("acctmain"),
                              QStringLiteral("Titulo"), texto};

    bool validar()
    {
        // Callbacks in the order they must run: documents, regional, date, globals, connect, and
        // last the launch of a program with a path and arguments, each recording its name.
        const PasosValidacion pasos{
            [&] { pasosDados << "documentos"; },
            [&] { pasosDados << "regional"; return true; },
            [&] { pasosDados << "fecha"; return true; },
            [&] { pasosDados << "globales"; return globales; },
            [&] { pasosDados << "conectar"; return estado; },
            [&](const QString &r, const QString &a) {
                ruta = r;
                argumentos = a;
                return programaArranca;
            }};
        return ValidarConfiguraciones(pasos, app, dialogos);
    }
};

TEST_F(Validacion, OpenConnectionLetsStartUpGoOn)
{
    EXPECT_TRUE(validar());
    // With the open status every step ran, in this order, and no message appeared.
    EXPECT_EQ(pasosDados, QStringList({"documentos", "regional", "fecha", "globales", "conectar"}));
    EXPECT_TRUE(dialogos.infos.isEmpty());
    EXPECT_TRUE(dialogos.errors.isEmpty());
}

TEST_F(Validacion, NotConfiguredStartsTheConfigurationProgram)
{
    // Not configured: start-up stops and launches the configuration program under Aplicaciones
    // with the main path, key, program and name joined by "|".
    estado = 65;
    EXPECT_FALSE(validar());
    EXPECT_EQ(ruta, QStringLiteral("/opt/contabilidad/Aplicaciones/setupmgr"));
    EXPECT_EQ(argumentos, QStringLiteral("pathMain:=/opt/contabilidad|KeyApp:=Software\\Pelmo\\|"
                                         "RunApp:=acctmain|NameApp:=Pelmo Zodavide"));
    EXPECT_TRUE(dialogos.errors.isEmpty());

    // A launch that fails is reported with one error box.
    programaArranca = false;
    EXPECT_FALSE(validar());
    ASSERT_EQ(dialogos.errors.size(), 1);
    EXPECT_TRUE(dialogos.errors[0].contains(QStringLiteral("no está configurada")));
}

TEST_F(Validacion, NoConnectionEndsWithoutFurtherMessage)
{
    // Status 99 ends start-up silently and launches nothing.
    estado = 99;
    EXPECT_FALSE(validar());
    EXPECT_TRUE(ruta.isEmpty());
    EXPECT_TRUE(dialogos.infos.isEmpty());
}

TEST_F(Validacion, MissingTemporaryFolderShowsMessage814AndNeverConnects)
{
    // A false globals step ends start-up with text 814 and button value 16, before any connection
    // is tried.
    globales = false;
    EXPECT_FALSE(validar());
    EXPECT_EQ(dialogos.infos, QStringList{QStringLiteral("Faltan componentes")});
    EXPECT_EQ(dialogos.styles, QList<int>{16});
    EXPECT_FALSE(pasosDados.contains(QStringLiteral("conectar")));
}

TEST_F(Validacion, ErrorIsReportedAndEndsStartUp)
{
    // The connect step throws a vb::Error, which must be caught, reported once with the function's
    // prefix, and turned into false.
    const PasosValidacion pasos{[] {}, [] { return true; }, [] { return true; }, [] { return true; },
                                []() -> uint8_t { throw vb::Error(5, QStringLiteral("fallo"), QString()); },
                                [](const QString &, const QString &) { return true; }};
    EXPECT_FALSE(ValidarConfiguraciones(pasos, app, dialogos));
    ASSERT_EQ(dialogos.errors.size(), 1);
    EXPECT_TRUE(dialogos.errors[0].startsWith(QStringLiteral("Error ValidarConfiguraciones: ")));
}

TEST(ValidacionRegional, SeparatorsAreUnifiedOnlyWithConsent)
{
    // Per case: the four separators before, the reply to the question, the expected result, the
    // sample shown, and the currency separators afterwards.
    struct Caso {
        QChar miles, decimal, monedaMiles, monedaDecimal;
        int respuesta;
        bool resultado;
        QString muestra; // "" when no question is asked
        QChar milesFinal, decimalFinal;
    };
    const QChar punto(u'.'), coma(u','), nada;
    const Caso casos[] = {
        {punto, coma, punto, coma, 6, true, "", punto, coma},         // equal: no question
        {punto, coma, coma, punto, 6, true, "#.###,##", punto, coma},  // numbers win
        {nada, coma, punto, coma, 6, true, "#.###,##", punto, coma},   // empty thousands: currency wins
        {punto, coma, coma, punto, 2, true, "#.###,##", punto, coma},  // any answer but No is Yes
        {punto, coma, coma, punto, 7, false, "#.###,##", coma, punto}, // No: nothing changes
    };
    for (const Caso &caso : casos) {
        FakeDialogs dialogos;
        dialogos.answer = caso.respuesta;
        vb::RegionalSettings r = vb::RegionalSettings::spanishDefaults();
        r.thousandsSeparator = caso.miles;
        r.decimalSeparator = caso.decimal;
        r.currencyThousandsSeparator = caso.monedaMiles;
        r.currencyDecimalSeparator = caso.monedaDecimal;
        const ValidacionRegional validacion(dialogos, texto, QStringLiteral("Titulo"));
        EXPECT_EQ(validacion.ValidarConfiguracionRegional(r), caso.resultado);
        if (caso.muestra.isEmpty()) {
            EXPECT_TRUE(dialogos.infos.isEmpty());
        } else {
            // The question shows text 833 with its marker replaced by a sample built from the
            // separators that are kept, with button value 52.
            EXPECT_EQ(dialogos.infos, QStringList{"Separadores distintos " + caso.muestra});
            EXPECT_EQ(dialogos.styles, QList<int>{52});
        }
        // With the answer 7, which the cases treat as No, the currency separators stay as they
        // were.
        EXPECT_EQ(r.currencyThousandsSeparator, caso.milesFinal) << caso.muestra.toStdString();
        EXPECT_EQ(r.currencyDecimalSeparator, caso.decimalFinal);
        // On success numbers and currency end up with the same separators.
        if (caso.resultado) {
            EXPECT_EQ(r.thousandsSeparator, r.currencyThousandsSeparator);
            EXPECT_EQ(r.decimalSeparator, r.currencyDecimalSeparator);
        }
    }
}

TEST(ValidacionRegional, ShortDateMustReadBack)
{
    FakeDialogs dialogos;
    const ValidacionRegional validacion(dialogos, texto, QStringLiteral("Titulo"));
    vb::RegionalSettings r = vb::RegionalSettings::spanishDefaults();
    vb::setRegional(r);
    EXPECT_TRUE(validacion.ValidarFormatoFecha());
    EXPECT_TRUE(dialogos.infos.isEmpty());

    // A pattern whose text does not read back as the same date fails with text 834, the title in
    // place of its marker, and button value 48.
    r.shortDatePattern = QStringLiteral("yyyyMMdd");
    vb::setRegional(r);
    EXPECT_FALSE(validacion.ValidarFormatoFecha());
    EXPECT_EQ(dialogos.infos, QStringList{QStringLiteral("Fecha de Titulo")});
    EXPECT_EQ(dialogos.styles, QList<int>{48});
    // Restores the default regional settings so later tests see them.
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
}

TEST(LimpiezaSalida, DeletesExactlyThisSessionsFiles)
{
    struct Caso {
        const char *nombre;
        bool borrado;
    };
    // Only the exact key followed by "_" matches, so "12345" and "123" do not; pages need .htm or
    // .xml after "csctmp_", document states .qgr after "lg", compared without regard to case.
    const Caso casos[] = {
        {"csctmp_1234_home.htm", true},
        {"CSCTMP_1234_Menu.HTM", true},
        {"csctmp_1234_datos.xml", true},
        {"lg1234_asiento.qgr", true},
        {"csctmp_12345_home.htm", false}, // another session whose key starts alike
        {"csctmp_123_home.htm", false},
        {"lg12345_asiento.qgr", false},
        {"csctmp_1234_home.html", false},
        {"csctmp_1234_imagen.png", false},
        {"csctmp_1234.htm", false},
        {"lg1234_asiento.xml", false},
        {"error.htm", false},
        {"xcsctmp_1234_home.htm", false},
    };
    QTemporaryDir carpeta;
    for (const Caso &caso : casos) {
        QFile archivo(QDir(carpeta.path()).filePath(QString::fromLatin1(caso.nombre)));
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    }
    // A directory named like a session page must survive, since only files are listed.
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("csctmp_1234_carpeta.htm")));

    int esperados = 0;
    for (const Caso &caso : casos)
        esperados += caso.borrado ? 1 : 0;
    // The return must count exactly the deleted files.
    EXPECT_EQ(BorrarArchivosSesion(carpeta.path(), QStringLiteral("1234")), esperados);
    for (const Caso &caso : casos)
        EXPECT_EQ(QFile::exists(QDir(carpeta.path()).filePath(QString::fromLatin1(caso.nombre))),
                  !caso.borrado)
            << caso.nombre;
    EXPECT_TRUE(QDir(carpeta.path()).exists(QStringLiteral("csctmp_1234_carpeta.htm")));

    // Without a key nothing of a session can be told apart, so nothing goes.
    EXPECT_EQ(BorrarArchivosSesion(carpeta.path(), QString()), 0);
    // An empty folder path deletes nothing, even with a key.
    EXPECT_EQ(BorrarArchivosSesion(QString(), QStringLiteral("12345")), 0);
}

// Query spreadsheets in "temp" go whichever session wrote them; nothing else there does.
TEST(LimpiezaSalida, DeletesQuerySpreadsheetsOfAnySession)
{
    QTemporaryDir carpeta;
    const QDir temp(QDir(carpeta.path()).filePath(QStringLiteral("temp")));
    ASSERT_TRUE(temp.mkpath(QStringLiteral(".")));
    // Names need the qvqy prefix and an .xls or .xlsx ending; "qvqy.xls", with nothing between
    // them, still matches.
    const struct {
        const char *nombre;
        bool borrado;
    } casos[] = {{"qvqy1.xls", true},   {"QVQY_otra.XLSX", true}, {"qvqy.xls", true},
                 {"qvqy1.xlsm", false}, {"informe.xls", false},   {"qvqy1.csv", false}};
    for (const auto &caso : casos) {
        QFile archivo(temp.filePath(QString::fromLatin1(caso.nombre)));
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    }
    // The same name in the top folder is not a session file and must stay.
    QFile fuera(QDir(carpeta.path()).filePath(QStringLiteral("qvqy1.xls")));
    ASSERT_TRUE(fuera.open(QIODevice::WriteOnly));
    fuera.close();

    // Three of the six files in "temp" match.
    EXPECT_EQ(BorrarArchivosSesion(carpeta.path(), QStringLiteral("1234")), 3);
    for (const auto &caso : casos)
        EXPECT_EQ(temp.exists(QString::fromLatin1(caso.nombre)), !caso.borrado) << caso.nombre;
    EXPECT_TRUE(fuera.exists()) << "only the folder temp holds them";
}

} // namespace
