// The chart document's rules without a window: parameters, the code in front of the script,
// the time scale, the data files, the print copies and the script object "Query".
#include "chartdoc/clsquery.h"
#include "chartdoc/copiasimpresion.h"
#include "chartdoc/datosgrafica.h"
#include "chartdoc/escalaperiodo.h"
#include "chartdoc/estadofiltros.h"
#include "chartdoc/filtrosimpresion.h"
#include "chartdoc/frmprintpreview.h"
#include "chartdoc/parametrosgrafica.h"
#include "chartdoc/prologografica.h"

#include "common/carpetasesion.h"
#include "vb/error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace chartdoc;

namespace {

// Runs the chart document's rules as plain functions, with no window. Each test feeds literal
// text, dates or element lists to one group of functions and compares the result exactly. The
// tests that touch files build their pages and data files inside a QTemporaryDir, so nothing
// outlives the test. The helpers leer and escribir do raw UTF-8 reads and writes, so a test can
// prepare or inspect a file without going through the document's own GrabarArchivo and
// LeerArchivo. kCR is the carriage return that separates lines of the composed script.
const QChar kCR(13);

// Returns an empty string when the file cannot be opened, so comparing against QString() also
// covers a missing file; the bytes are decoded as UTF-8, the same encoding GrabarArchivo is
// expected to write.
QString leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// ASSERT_TRUE in a void helper only returns from the helper, so a failed open is reported but the
// calling test goes on without the file. No line end is added, unlike GrabarArchivo, which appends
// "\r\n" as TextFilesAreUtf8 shows.
void escribir(const QString &ruta, const QString &texto)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
}

} // namespace

// The input is a bar-separated list of key=value items, and the known keys match in any letter
// case (PSKEYINIT, psIniTempFile). Known keys fill typed fields and never reach extras; the
// trailing unfilled placeholder adds nothing either.
TEST(ParametrosGrafica, KnownKeysAndThePlaceholder)
{
    ParametrosGrafica p;
    CargarParametrosEntrada(QStringLiteral("psidqy=501|psidempresa=1|psidusuario=3|psckey=vym01|"
                                           "PSKEYINIT=abc_1214|psIniTempFile=csctmp_abc_GRAPH_|"
                                           "[prmprm]"),
                            p);
    EXPECT_EQ(p.idQuery, 501);
    EXPECT_EQ(p.idEmpresa, 1);
    EXPECT_EQ(p.idUsuario, 3);
    EXPECT_EQ(p.cKey, QStringLiteral("vym01"));
    EXPECT_EQ(p.keyInit, QStringLiteral("abc_1214"));
    EXPECT_EQ(p.iniTempFile, QStringLiteral("csctmp_abc_GRAPH_"));
    EXPECT_TRUE(p.extras.isEmpty());
}

// Each case traces one raw parameter string to the script assignments left in extras: a numeric
// value stays bare, any other value becomes a quoted literal with its inner quotes doubled.
TEST(ParametrosGrafica, ExtraItemsBecomeAssignmentsOnly)
{
    struct Caso {
        const char *texto;
        QStringList extras;
    };
    const Caso casos[] = {
        // Two items, a numeric and a text value: the text is quoted.
        {"psidqy=1%7cDesde=20260101%7CHasta=abc", {"Desde = 20260101", "Hasta = \"abc\""}},
        // The bar's escape in any case, blanks and quotes decoded; code stays a literal.
        {"psidqy=1%7cX=1: CreateObject(%22a%22)", {"X = \"1: CreateObject(\"\"a\"\")\""}},
        // A line end cannot end the literal; a name that is not an identifier is dropped.
        {"psidqy=1|A=x\ry|1B=2|a b=3", {"A = \"x\" & Chr(13) & \"y\""}},
        // The unfilled placeholder drops what came before it, not what follows.
        {"A=1|B=2|%5Bprmprm%5D|C=3", {"C = 3"}},
        // A comma's escape is not decoded; only the part up to a second "=" is the value.
        {"A=1%2C2|B=1=2", {"A = \"1%2C2\"", "B = 1"}},
    };
    // A fresh ParametrosGrafica per case, so extras from one case cannot leak into the next.
    for (const Caso &caso : casos) {
        ParametrosGrafica p;
        CargarParametrosEntrada(QString::fromUtf8(caso.texto), p);
        EXPECT_EQ(p.extras, caso.extras) << caso.texto;
    }
}

// Three failing shapes: a numeric key holding text, a key with no "=" at all, and a user id too
// large to be accepted. Each must throw vb::Error rather than leave a default value.
TEST(ParametrosGrafica, BadNumbersAndMissingValuesFail)
{
    for (const char *texto : {"psidqy=abc", "psidempresa", "psidusuario=99999"}) {
        ParametrosGrafica p;
        EXPECT_THROW(CargarParametrosEntrada(QString::fromUtf8(texto), p), vb::Error) << texto;
    }
}

// The prologue is CR-joined and ends with a CR, so splitting yields a final empty string. cKey is
// upper-cased ("vym01" becomes "VYM01"), and the psTempDir line has no blank after "=", so the
// comparison is exact down to spacing.
TEST(PrologoGrafica, LinesInOrderWithEveryTextEscaped)
{
    ValoresPrologo v;
    v.idEmpresa = 7;
    v.nombreEmpresa = QStringLiteral("La \"Casa\"\rSA");
    v.idUsuario = 2;
    v.dateChar = QStringLiteral("'");
    v.dateFormat = QStringLiteral("yyyymmdd");
    v.iniTempFile = QStringLiteral("csctmp_k_GRAPH_");
    v.carpetaTemp = QStringLiteral("/tmp/a\"b");
    v.cKey = QStringLiteral("vym01");
    v.estadosNormales = QStringLiteral("0,1");
    v.tiposProceso = QStringLiteral("3,4");
    v.excluirProcesos = 1;
    const QStringList lineas = ComponerPrologo(v).split(kCR);
    const QStringList esperadas{
        "Dim psIDEmpresa, psNombreEmpresa, psIDUsuario, psMonedaContabilidad, psMostrarCodigo, "
        "psDocEstadosNormales",
        "Dim prmBDDateCharSQLs, prmBDDateFormat, psRedondeoMon, psFormatoCotizaMon, pscl_TFondo, "
        "pscl_TBorde, pscl_TTitulo, pscl_BFondo",
        "psIDEmpresa = 7",
        "psNombreEmpresa = \"La \"\"Casa\"\"\" & Chr(13) & \"SA\"",
        "psIDUsuario = 2",
        "prmBDDateCharSQLs = \"'\"",
        "prmBDDateFormat = \"yyyymmdd\"",
        "psIniTempFile = \"csctmp_k_GRAPH_\"",
        "psTempDir =\"/tmp/a\"\"b\"",
        "prmQKey = \"VYM01\"",
        "pscl_BFondo= 11046267: pscl_TTitulo = 10250840: pscl_TBorde = 13548211: pscl_TFondo = "
        "16445675",
        "psDocEstadosNormales = \"0,1\"",
        "Dim gstrTDocProc, gbytExcluirTDocProc ",
        "gstrTDocProc = \"3,4\": gbytExcluirTDocProc = 1",
        "",
    };
    EXPECT_EQ(lineas, esperadas);

    // ComponerCodigo appends in order: the prologue as given, the company lines, the extras, and
    // the script. Each company and extra line ends in CR, the script does not. mostrarCodigo true
    // prints as True; fields left unset print as 0 or as an empty literal.
    EmpresaGrafica e;
    e.monedaContabilidad = 1;
    e.mostrarCodigo = true;
    e.simbolo = QStringLiteral("$");
    const QString codigo = ComponerCodigo(QStringLiteral("P\r"), LineasEmpresa(e),
                                          {QStringLiteral("A = 1")}, QStringLiteral("Script"));
    EXPECT_EQ(codigo, QStringLiteral("P\rpsMonedaContabilidad = 1\rpsMonedaExtranjera = 0\r"
                                     "psMostrarCodigo = True\rpsRedondeoMon = \"\"\r"
                                     "psFormatoCotizaMon = \"\"\rpsSimboloMonedaConta = \"$\"\r"
                                     "psClaseEmpresa = 0\rpsTipoTC = 0\rA = 1\rScript"));
}

TEST(PrologoGrafica, CompanyProcessesColoursAndErrorExcerpts)
{
    // Numbers follow the PCCI:, PCCP: and PCMP: keys, and an empty value is skipped. The output is
    // not in input order: PCMP:5 given before PCCP:4 still comes last. A text with none of these
    // keys gives "0".
    EXPECT_EQ(TiposProceso(QStringLiteral("PCCI:|PCCP:12")), QStringLiteral("12"));
    EXPECT_EQ(TiposProceso(QStringLiteral("PCCI:3|PCMP:5|PCCP:4")), QStringLiteral("3,4,5"));
    EXPECT_EQ(TiposProceso(QStringLiteral("OTRO:1")), QStringLiteral("0"));

    struct CasoColores {
        const char *texto;
        Colores esperados;
    };
    // A list is taken only with at least four numeric parts, and parts past the fourth are
    // ignored. Because c starts as kColoresPorDefecto, these cases cannot tell whether a rejected
    // text resets c or leaves it alone.
    const CasoColores colores[] = {
        {"1|2|3|4", {1, 2, 3, 4}},       {"1|2|3|4|5", {1, 2, 3, 4}}, {"255", kColoresPorDefecto},
        {"1|2", kColoresPorDefecto},     // short lists no longer fail the start
        {"1|x|3|4", kColoresPorDefecto}, // neither does a part that is no colour
    };
    for (const CasoColores &caso : colores) {
        Colores c = kColoresPorDefecto;
        LeerColores(QString::fromUtf8(caso.texto), c);
        EXPECT_EQ(c, caso.esperados) << caso.texto;
    }

    // The excerpt is not a fixed window over the four lines a, b, c, d: index 2 gives only "c",
    // index 3 gives three lines, index 1 gives "b", and an index past the end gives an empty
    // string.
    const QString codigo = QStringLiteral("a\rb\rc\rd");
    EXPECT_EQ(ExtractoError(codigo, 2), QStringLiteral("c"));
    EXPECT_EQ(ExtractoError(codigo, 3), QStringLiteral("b\rc\rd"));
    EXPECT_EQ(ExtractoError(codigo, 4), QString());
    EXPECT_EQ(ExtractoError(codigo, 1), QStringLiteral("b"));
}

// Each range ends on the last day of the unit holding hoy and starts unidades-1 units earlier.
// Weeks run Monday to Sunday: Wednesday 6 March 2024 with two weeks gives Monday 26 February to
// Sunday 10 March.
TEST(EscalaPeriodo, RangesEndWithTheCurrentUnit)
{
    struct Caso {
        uint8_t escala;
        int unidades;
        QDate hoy, desde, hasta;
    };
    const Caso casos[] = {
        {Diario, 7, {2024, 3, 10}, {2024, 3, 4}, {2024, 3, 10}},
        {Semanal, 2, {2024, 3, 6}, {2024, 2, 26}, {2024, 3, 10}},
        {Semanal, 1, {2024, 3, 10}, {2024, 3, 4}, {2024, 3, 10}}, // on a Sunday
        {Mensual, 1, {2024, 1, 31}, {2024, 1, 1}, {2024, 1, 31}},
        {Mensual, 2, {2024, 3, 15}, {2024, 2, 1}, {2024, 3, 31}},
        {Anual, 2, {2024, 7, 1}, {2023, 1, 1}, {2024, 12, 31}},
    };
    for (const Caso &c : casos) {
        // Structured binding over the returned pair: first the start date, then the end date.
        const auto [desde, hasta] = RangoEscala(c.escala, c.unidades, c.hoy);
        EXPECT_EQ(desde, c.desde) << int(c.escala) << " " << c.unidades;
        EXPECT_EQ(hasta, c.hasta) << int(c.escala) << " " << c.unidades;
    }
    // UnidadesEntre counts every unit touched, both ends included: 1 to 10 March is 10 days, and
    // 15 January to 3 March touches three months. Here Saturday 9 and Sunday 10 March count as two
    // weeks, although RangoEscala puts both in the week of Monday 4 March.
    EXPECT_EQ(UnidadesEntre(Diario, {2024, 3, 1}, {2024, 3, 10}), 10);
    EXPECT_EQ(UnidadesEntre(Mensual, {2024, 1, 15}, {2024, 3, 3}), 3);
    EXPECT_EQ(UnidadesEntre(Semanal, {2024, 3, 9}, {2024, 3, 10}), 2); // Saturday, Sunday
    EXPECT_EQ(UnidadesEntre(Anual, {2023, 12, 31}, {2024, 1, 1}), 2);

    // The scale values 1 to 4 give menus of 6, 7, 9 and 5 entries. Each menu ends with the
    // user-defined entry carrying kPeriodoDefinido, and scale 0 gives no menu at all.
    const int largos[] = {6, 7, 9, 5};
    for (uint8_t escala = 1; escala <= 4; ++escala) {
        const QList<ItemEscala> periodos = PeriodosDeEscala(escala);
        ASSERT_EQ(periodos.size(), largos[escala - 1]);
        EXPECT_EQ(periodos.last().texto, QStringLiteral("(Definido ... )"));
        EXPECT_EQ(periodos.last().dato, kPeriodoDefinido);
    }
    EXPECT_EQ(PeriodosDeEscala(Mensual).first().texto, QStringLiteral("Mes Corriente"));
    EXPECT_TRUE(PeriodosDeEscala(0).isEmpty());
}

TEST(DatosGrafica, ReadsTheContractAndToleratesBrokenFiles)
{
    // The XML fixture covers an XML entity in a category name, a dataset colour in hex without
    // "#", one numeric set value and one non-numeric set value that also carries its own colour.
    const QByteArray xml
        = "<graph animation='1' type='pie3d' caption='Gastos' subcaption='2026' xAxisName='Mes' "
          "yAxisName='$'><categories><category name='Luz'/><category name='Agua &amp; gas'/>"
          "</categories><dataset seriesName='Importe' color='1F5FA6'><set value='10.5'/>"
          "<set value='x' color='FF0000'/></dataset></graph>";
    const DatosGrafica d = LeerDatosGrafica(xml);
    ASSERT_TRUE(d.valido);
    EXPECT_TRUE(d.animacion);
    EXPECT_EQ(d.tipo, TipoDibujo::Torta3D);
    EXPECT_EQ(d.titulo, QStringLiteral("Gastos"));
    EXPECT_EQ(d.categorias, (QStringList{"Luz", "Agua & gas"}));
    ASSERT_EQ(d.series.size(), 1);
    // A value that is not a number reads as 0.0 rather than failing the file.
    EXPECT_EQ(d.series[0].valores, (QList<double>{10.5, 0.0}));
    EXPECT_EQ(d.series[0].color, QColor(0x1F, 0x5F, 0xA6));
    // A set without its own colour gets an invalid QColor, so a caller can fall back to the series
    // colour.
    EXPECT_FALSE(d.series[0].colores[0].isValid());
    EXPECT_EQ(d.series[0].colores[1], QColor(Qt::red));

    // Truncated XML, a root other than graph and a missing file all give valido false instead of
    // throwing. An absent animation attribute means animation off.
    EXPECT_FALSE(LeerDatosGrafica("<graph animation='1'><categories>").valido);
    EXPECT_FALSE(LeerDatosGrafica("<chart/>").valido);
    EXPECT_FALSE(LeerArchivoDatos(QStringLiteral("/no/existe.xml")).valido);
    EXPECT_FALSE(LeerDatosGrafica("<graph type='bars'/>").animacion);
}

TEST(DatosGrafica, ChartsOfAPage)
{
    // Only img sources starting with "vymchart:" count, whether quoted with double or single
    // quotes and whatever the case of SRC. w, h and dataURL are &-separated. The dataURL keeps its
    // spaces and case, and a chart with no dataURL is dropped.
    const QString pagina = QStringLiteral("<img src=\"vymchart:w=600&h=300&dataURL=/t/a "
                                          "1.xml\"><img SRC='vymchart:w=10&dataURL=/t/b.XML'>"
                                          "<img src=\"x.png\"><img src=\"vymchart:w=5\">");
    const QList<ChartPagina> charts = ChartsDePagina(pagina);
    ASSERT_EQ(charts.size(), 2);
    EXPECT_EQ(charts[0].ancho, 600);
    EXPECT_EQ(charts[0].alto, 300);
    EXPECT_EQ(charts[0].datos, QStringLiteral("/t/a 1.xml"));
    EXPECT_EQ(charts[1].datos, QStringLiteral("/t/b.XML"));
}

TEST(CopiasImpresion, AnimationSwitchedOff)
{
    // An existing animation attribute is set to '0'. When it is absent, "animation='0' " goes
    // right after "<graph " and leaves two blanks before the next attribute. A root other than
    // graph is returned unchanged.
    EXPECT_EQ(SinAnimacion(QStringLiteral("<graph animation='1' a='1'>")),
              QStringLiteral("<graph animation='0' a='1'>"));
    EXPECT_EQ(SinAnimacion(QStringLiteral("<graph animation='0'>")),
              QStringLiteral("<graph animation='0'>"));
    EXPECT_EQ(SinAnimacion(QStringLiteral("<graph caption='x'>")),
              QStringLiteral("<graph animation='0'  caption='x'>"));
    EXPECT_EQ(SinAnimacion(QStringLiteral("<otro/>")), QStringLiteral("<otro/>"));
}

TEST(CopiasImpresion, EveryDataFileIsCopiedOnceAndThePageRedirected)
{
    QTemporaryDir dir;
    const QString uno = dir.filePath(QStringLiteral("g_1.xml"));
    const QString dos = dir.filePath(QStringLiteral("g_2.xml"));
    escribir(uno, QStringLiteral("<graph animation='1'/>"));
    escribir(dos, QStringLiteral("<graph type='bars'/>"));
    const QString pagina = dir.filePath(QStringLiteral("g.htm"));
    // The first data file is referenced twice, to check that a shared file gets a single copy.
    escribir(pagina, QStringLiteral("<img src=\"vymchart:w=1&dataURL=%1\"><img src=\"vymchart:"
                                    "w=1&dataURL=%2\"><img src=\"vymchart:w=2&dataURL=%1\">")
                         .arg(uno, dos));

    // The page copy takes the page's base name plus "a" (g.htm becomes ga.htm), and each data copy
    // does the same (g_1.xml becomes g_1a.xml). Every reference in the page copy points at a copy.
    // The copies have animation off and end in "\r\n", written through GrabarArchivo.
    const QString copia = CrearCopiasImpresion(pagina);
    EXPECT_EQ(copia, dir.filePath(QStringLiteral("ga.htm")));
    const QString textoCopia = leer(copia);
    EXPECT_EQ(textoCopia.count(dir.filePath(QStringLiteral("g_1a.xml"))), 2);
    EXPECT_EQ(textoCopia.count(dir.filePath(QStringLiteral("g_2a.xml"))), 1);
    EXPECT_FALSE(textoCopia.contains(uno));
    EXPECT_EQ(leer(dir.filePath(QStringLiteral("g_1a.xml"))),
              QStringLiteral("<graph animation='0'/>\r\n"));
    EXPECT_EQ(leer(dir.filePath(QStringLiteral("g_2a.xml"))),
              QStringLiteral("<graph animation='0'  type='bars'/>\r\n"));

    // A second print reuses the data copies as they are and writes the page copy again.
    escribir(dir.filePath(QStringLiteral("g_1a.xml")), QStringLiteral("anterior"));
    QFile::remove(copia);
    EXPECT_EQ(CrearCopiasImpresion(pagina), copia);
    EXPECT_EQ(leer(dir.filePath(QStringLiteral("g_1a.xml"))), QStringLiteral("anterior"));
    EXPECT_TRUE(QFile::exists(copia));
}

TEST(CopiasImpresion, NothingWithoutADataFile)
{
    QTemporaryDir dir;
    const QString pagina = dir.filePath(QStringLiteral("g.htm"));
    // An empty result covers three cases: no page file, a page with no chart, and a chart whose
    // data file is missing. In none of them is ga.htm left behind.
    EXPECT_EQ(CrearCopiasImpresion(pagina), QString());
    escribir(pagina, QStringLiteral("<p>sin datos</p>"));
    EXPECT_EQ(CrearCopiasImpresion(pagina), QString());
    escribir(pagina, QStringLiteral("<img src=\"vymchart:&dataURL=/no/existe.xml\">"));
    EXPECT_EQ(CrearCopiasImpresion(pagina), QString());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("ga.htm"))));
}

TEST(CopiasImpresion, TextFilesAreUtf8)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("t.txt"));
    // GrabarArchivo writes UTF-8 and appends "\r\n", and LeerArchivo returns that line end too. A
    // missing directory makes writing return false, and a missing file reads as an empty string.
    ASSERT_TRUE(GrabarArchivo(ruta, QStringLiteral("Año ¬·")));
    EXPECT_EQ(LeerArchivo(ruta), QStringLiteral("Año ¬·\r\n"));
    EXPECT_FALSE(GrabarArchivo(dir.filePath(QStringLiteral("no/hay/t.txt")), QStringLiteral("x")));
    EXPECT_EQ(LeerArchivo(dir.filePath(QStringLiteral("nada.txt"))), QString());
}

TEST(QueryGrafica, FilterPanelHeightInSixteenBits)
{
    // 86 filter rows give 32670, which still fits a signed 16-bit value (at most 32767). 87 rows
    // are the first count that throws vb::Error.
    EXPECT_EQ(clsQuery::AltoFiltros(0), 420);
    EXPECT_EQ(clsQuery::AltoFiltros(86), 32670);
    EXPECT_THROW(clsQuery::AltoFiltros(87), vb::Error);
}

TEST(VersionExplorador, MajorVersion)
{
    // VersionPrincipal reads the number before the first dot, and text there that is not a number
    // gives 0. VersionExplorador is checked only as at least 6 on the machine running the tests.
    EXPECT_EQ(VersionPrincipal(QStringLiteral("5.50.4807.2300")), 5);
    EXPECT_EQ(VersionPrincipal(QStringLiteral("11.0")), 11);
    EXPECT_EQ(VersionPrincipal(QStringLiteral("x.1")), 0);
    EXPECT_GE(VersionExplorador(), 6);
}

TEST(EstadoFiltros, RoundTripKeepsValuesWithSeparatorsAndLineEnds)
{
    EstadoFiltros e;
    e.pagina = QStringLiteral("/t/g.htm");
    // The values embed the "@·¬" field separator, section close tags and CRLF, to prove that
    // writing escapes them so they survive reading back.
    e.cuenta = EstadoFiltros::Caja{QStringLiteral("1.1 - Caja @·¬ [/Cuenta]"),
                                   QStringLiteral("120:3:0")};
    e.escala = 2;
    e.tagEscala = QStringLiteral("a@·¬b[/Escala]");
    e.periodo = 8;
    e.tagPeriodo = QStringLiteral("linea\r\notra 100%");
    e.fechas = {QStringLiteral("01/01/2026"), QStringLiteral("31/12/2026")};
    e.tagFechas = {QStringLiteral("0"), QStringLiteral("0")};
    e.tipo = 4;
    e.estilo = 3;
    e.color = 5;
    // Each array element holds an index, a value and a tag. Index 2 with an empty value checks
    // that gaps and empty strings survive the round trip.
    e.arreglos[QStringLiteral("TextBox")] = {{0, QStringLiteral("a@·¬b\r\nc"), QStringLiteral("t")},
                                             {2, QString(), QStringLiteral("[/TextBox]")}};
    e.arreglos[QStringLiteral("CheckBox")] = {{0, QStringLiteral("1"), QString()}};
    const QString texto = EscribirEstado(e);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("[Navigate]\r\n/t/g.htm\r\n[/Navigate]\r\n")));
    // A box without a value still writes its section, with both fields empty.
    EXPECT_TRUE(
        texto.contains(QStringLiteral("[/Cuenta]\r\n[Ente]\r\n@·¬\r\n[/Ente]\r\n[Escala]")));
    // The ValoresEscala section holds tipo, estilo and color in that order, joined by "@·¬".
    EXPECT_TRUE(texto.contains(QStringLiteral("[ValoresEscala]\r\n4@·¬3@·¬5\r\n[/ValoresEscala]")));

    EstadoFiltros leido;
    // LeerEstado returns true once it finds usable sections, filling only the fields those
    // sections cover.
    ASSERT_TRUE(LeerEstado(texto, leido));
    EXPECT_EQ(leido.escala, 2);
    EXPECT_EQ(leido.tagEscala, e.tagEscala);
    EXPECT_EQ(leido.periodo, 8);
    EXPECT_EQ(leido.tagPeriodo, e.tagPeriodo);
    EXPECT_EQ(leido.fechas, e.fechas);
    EXPECT_EQ(leido.tipo, 4);
    EXPECT_EQ(leido.estilo, 3);
    EXPECT_EQ(leido.color, 5);
    EXPECT_TRUE(leido.pagina.isEmpty()); // the page is written, never read back
    EXPECT_EQ(leido.arreglos, e.arreglos);
    EXPECT_EQ(leido.cuenta, e.cuenta);
    EXPECT_EQ(leido.ente, EstadoFiltros::Caja{});
    EXPECT_FALSE(texto.contains(QStringLiteral("[ComboBox]"))); // no elements, no section
}

TEST(EstadoFiltros, BrokenSectionsLeaveTheirValues)
{
    EstadoFiltros e;
    e.tipo = 2;
    // A text with no section, or a close tag before its open tag, makes LeerEstado return false. A
    // section that parses but holds a value out of range leaves that field unchanged while the
    // other sections still apply.
    EXPECT_FALSE(LeerEstado(QStringLiteral("nada"), e));
    EXPECT_FALSE(LeerEstado(QStringLiteral("[/ValoresEscala]x[ValoresEscala]1@·¬2@·¬3"), e));
    EXPECT_TRUE(LeerEstado(QStringLiteral("[ValoresEscala]\r\n300@·¬1@·¬1\r\n[/ValoresEscala]"
                                          "[Escala]\r\n3@·¬\r\n[/Escala]"),
                           e));
    EXPECT_EQ(e.tipo, 2); // 300 does not fit a byte
    EXPECT_EQ(e.escala, 3);
    const QString sesion = common::CarpetaTemporalSesion();
    // The state file name is "lg", then the key, then "a.qgr", inside the given session folder.
    EXPECT_EQ(ArchivoEstado(sesion, QStringLiteral("4711_1214")),
              QDir(sesion).filePath(QStringLiteral("lg4711_1214a.qgr")));
}

TEST(FiltrosImpresion, CaptionsByTabOrderAndTheDatePair)
{
    // Items are ordered by their last field, the tab position, not by list position. A caption
    // (kind 1) pairs with the value that follows it and loses its "&". Entries are joined by
    // "··#··", caption and value by "@|@". A value with no caption gets a leading "@|@", except
    // the month box. A kind 5 text already holds caption and value, and the default element at the
    // front adds nothing.
    const QList<FiltroImpresion> lista{
        {},
        {1, QStringLiteral("&Hasta:"), 0, 6},
        {3, QStringLiteral("29/02/2024"), 1, 7},
        {1, QStringLiteral("Desde:"), 0, 4},
        {3, QStringLiteral("01/02/2024"), 0, 5},
        {4, QStringLiteral("Todas"), 0, 1},        // a combo without caption: printed
        {2, QStringLiteral("Febrero 2024"), 0, 3}, // the month box without caption: not
        {5, QStringLiteral("&Incluir anulados:@|@Si"), 0, 8},
        {6, QString(), 0, 9},              // an empty text adds nothing
        {6, QStringLiteral("Caja"), 0, 0}, // a value at tab position 0
    };
    // With the second argument true and the third false, the two dates merge into one entry:
    // "Desde:@|@01/02/2024 Hasta: 29/02/2024".
    EXPECT_EQ(TextoFiltrosImpresion(lista, true, false),
              QStringLiteral("@|@Caja··#··@|@Todas··#··Desde:@|@01/02/2024 Hasta: 29/02/2024"
                             "··#··Incluir anulados:@|@Si"));
    // With a month chosen the dates add nothing; with the month box hidden each date prints.
    EXPECT_EQ(TextoFiltrosImpresion(lista, true, true),
              QStringLiteral("@|@Caja··#··@|@Todas··#··Incluir anulados:@|@Si"));
    EXPECT_EQ(TextoFiltrosImpresion(lista, false, false),
              QStringLiteral("@|@Caja··#··@|@Todas··#··Desde:@|@01/02/2024··#··Hasta:@|@29/02/2024"
                             "··#··Incluir anulados:@|@Si"));
}

TEST(FiltrosImpresion, LongListsAreDescribedInFull)
{
    // 150 caption/value pairs must give exactly 150 entries, proving no length limit cuts the
    // description. The leading default element adds none.
    QList<FiltroImpresion> lista{FiltroImpresion{}};
    for (int i = 0; i < 150; ++i) {
        lista << FiltroImpresion{1, QStringLiteral("T%1").arg(i), 0, 2 * i + 1};
        lista << FiltroImpresion{6, QStringLiteral("v%1").arg(i), 0, 2 * i + 2};
    }
    const QStringList entradas
        = TextoFiltrosImpresion(lista, false, false).split(QStringLiteral("··#··"));
    ASSERT_EQ(entradas.size(), 150);
    EXPECT_EQ(entradas.last(), QStringLiteral("T149@|@v149"));
}
