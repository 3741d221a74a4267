// The stored report scripts: loaded into sisQueries, compiled by the script engine, and the
// statement each report runs checked on the demo company: the figures agree with each other and
// with the year's lines, and only registered entries count.
#include "common/clsvbafuncs.h"
#include "objetodocumento.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/dispatch.h"
#include "vb/regional.h"
#include "vbscript/scriptcontrol.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

using informes::ObjetoDocumento;

using Fila = std::map<QString, vb::Variant>; // column name in lower case

// What a report put into its grid.
struct Grilla {
    // Each entry is the first argument of an AddItem call.
    QStringList filas; // the rows added, cells joined by tabs
    // The count includes the header row, so it starts at 1 and stays one above filas.size() while
    // rows are only added.
    int rows = 1;
};

// One database is shared by every test in the suite: it is built once in SetUpTestSuite and
// dropped in TearDownTestSuite. A test that changes rows must restore them.
class Informes : public ::testing::Test {
protected:
    // The XDG variables and the Spanish regional settings are set before the database is created,
    // so everything after them uses these settings.
    static void SetUpTestSuite()
    {
        home = new QTemporaryDir;
        qputenv("XDG_CONFIG_HOME", QDir(home->path()).filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", QDir(home->path()).filePath("data").toUtf8());
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        const QString file = QDir(home->path()).filePath("informes.db");
        dbsetup::createDatabase(file, true);
        connection = std::make_shared<db::Connection>(dbsetup::connectString(file));
    }
    // The connection is released before the directory holding its file is deleted.
    static void TearDownTestSuite()
    {
        connection.reset();
        delete home;
    }

    // This is a linear search over the stored scripts. An unknown id records a failure and returns
    // an empty script, and the caller carries on with it.
    static QString Script(int id)
    {
        for (const dbsetup::ReportScript &r : dbsetup::reportScripts())
            if (r.id == id)
                return r.script;
        ADD_FAILURE() << "no report " << id;
        return {};
    }

    // Reads every row of the statement into a map keyed by lower-cased column name. Two columns
    // whose names differ only in case keep the later value.
    static std::vector<Fila> Consultar(const QString &sql)
    {
        std::vector<Fila> filas;
        auto rs = connection->openResultset(sql);
        for (; !rs->eof(); rs->moveNext()) {
            Fila fila;
            for (int c = 0; c < rs->columnCount(); ++c)
                fila[rs->column(c).name.toLower()] = rs->value(c);
            filas.push_back(fila);
        }
        return filas;
    }

    // The rows of the statement that `expresion` of report `id` builds, after the module values
    // `valores` ("mblnBorradores = True") are set.
    static std::vector<Fila> Sentencia(int id, const QString &expresion,
                                       const QStringList &valores = {})
    {
        // Each call builds a new engine, so module values set by one call never reach the next.
        vbscript::ScriptControl control;
        control.addObject(QStringLiteral("rdoCBase"), db::connectionObject(connection), true);
        // What the document's prologue declares in front of every report.
        control.addCode(QStringLiteral("Dim psIDEmpresa, psIDUsuario, psRedondeoMon\r"
                                       "psIDEmpresa = 1: psIDUsuario = 1: psRedondeoMon = "
                                       "\"#,##0.00\"\r"));
        // The report's own code is added after the prologue, so its routines see psIDEmpresa and
        // the other values the prologue sets.
        control.addCode(Script(id));
        // The assignments run in the given order, after the script is loaded, so they overwrite
        // the script's module variables.
        for (const QString &valor : valores)
            control.executeStatement(valor);
        // The statement is saved before it runs, so an assertion that follows can print it even
        // when the query returns nothing.
        ultimaSentencia = vb::CStr(control.eval(expresion));
        // The statement runs on the suite's connection, not through the script.
        return Consultar(ultimaSentencia);
    }
    // The statement report `id` runs for a period (the demo year unless given).
    static std::vector<Fila> Informe(int id, const QStringList &valores = {},
                                     const QString &desde = QStringLiteral("'20260101'"),
                                     const QString &hasta = QStringLiteral("'20261231'"))
    {
        // The dates are passed with their SQL quotes. For example, desde = "'20260101'" evaluates
        // SqlInforme("'20260101'", "'20261231'").
        return Sentencia(id, QStringLiteral("SqlInforme(\"%1\", \"%2\")").arg(desde, hasta),
                         valores);
    }

    // Adds one column over all rows, converting each value with CDbl. A column that is absent from
    // a row makes std::map::at throw.
    static double Suma(const std::vector<Fila> &filas, const QString &columna)
    {
        double total = 0;
        for (const Fila &f : filas)
            total += vb::CDbl(f.at(columna));
        return total;
    }
    static double Valor(const QString &sql)
    {
        // The map is ordered by name, so this is the alphabetically first column of the first row.
        // That is the selected column only when the statement returns one column.
        return vb::CDbl(Consultar(sql).front().begin()->second);
    }

    static QTemporaryDir *home;
    // This is shared by every test and by the rdoCBase object each engine is given.
    static std::shared_ptr<db::Connection> connection;
    // Sentencia sets this on every call, so it holds the last report statement run.
    static inline QString ultimaSentencia; // for the failure messages
};
QTemporaryDir *Informes::home = nullptr;
std::shared_ptr<db::Connection> Informes::connection;

// Half a cent: sums built in different orders may differ by rounding, but not by a cent.
constexpr double kCentavo = 0.005;

// The year's registered lines, straight from the tables.
const QString kDebeDelAnio = QStringLiteral(
    "SELECT SUM(l.ACuImporteMC) FROM cceAsientoCuenta l INNER JOIN cceAsientos a ON a.AsiID = "
    "l.ACuIDAsiento WHERE a.AsiEmpresa = 1 AND a.AsiEstado = 1 AND l.ACuDebe IS NOT NULL "
    "AND a.AsiFechaAsiento BETWEEN '20260101' AND '20261231'");

// For every stored report, sisQueries holds exactly one row with the same title and script, and
// the script compiles with its three entry points.
TEST_F(Informes, EveryReportIsStoredWithItsTitleAndCompiles)
{
    const QList<dbsetup::ReportScript> informes = dbsetup::reportScripts();
    ASSERT_FALSE(informes.isEmpty());
    for (const dbsetup::ReportScript &informe : informes) {
        SCOPED_TRACE(informe.id);
        const std::vector<Fila> guardado = Consultar(
            QStringLiteral("SELECT QueNombre, QueScript FROM sisQueries WHERE QueID = %1")
                .arg(informe.id));
        ASSERT_EQ(guardado.size(), 1u);
        EXPECT_FALSE(informe.title.isEmpty());
        EXPECT_EQ(vb::CStr(guardado[0].at("quenombre")), informe.title);
        EXPECT_EQ(vb::CStr(guardado[0].at("quescript")), informe.script);

        // A bare engine is enough here: compiling needs none of the document's objects.
        vbscript::ScriptControl control;
        EXPECT_NO_THROW(control.addCode(informe.script))
            << control.error().description().toStdString();
        for (const char *entrada : {"fnc_InicializarControles", "fnc_CargarLista", "SqlInforme"})
            EXPECT_TRUE(control.hasProcedure(QLatin1String(entrada))) << entrada;
    }
    // Report 5's stored title is pinned by its exact text.
    EXPECT_EQ(
        Consultar("SELECT QueNombre FROM sisQueries WHERE QueID = 5")[0].at("quenombre").asString(),
        QStringLiteral("Listado de asientos"));
}

// How many times a script defines a routine.
int Definiciones(const QString &script, const QString &rutina)
{
    // Counts the lines that begin with "Sub" or "Function" followed by the routine's name,
    // ignoring case. Because of the word boundary, "Function MarcoX" does not count as Marco, and
    // the start anchor means a line with text before "Function" is not counted.
    return int(script.count(QRegularExpression(
        QStringLiteral("^(Sub|Function) %1\\b").arg(rutina),
        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption)));
}

// A report is stored with the shared routines its code calls, and those they call, each once;
// a routine named only in a comment or a string is not added, a script calling none is stored
// as written, and a script may not define a shared routine of its own.
TEST_F(Informes, ReportsAreStoredWithTheSharedRoutinesTheyCall)
{
    // Marco calls Limpio and nothing calls Sobrante. A script calling Marco therefore needs both
    // routines, through one level of calls, and never Sobrante.
    const QList<dbsetup::SharedRoutine> biblioteca{
        {QStringLiteral("Marco"), QStringLiteral("' Between brackets.\n"
                                                 "Function Marco(s)\n"
                                                 "    Marco = \"[\" & Limpio(s) & \"]\"\n"
                                                 "End Function\n")},
        {QStringLiteral("Limpio"),
         QStringLiteral("Function Limpio(s)\n    Limpio = Trim(s)\nEnd Function")},
        {QStringLiteral("Sobrante"), QStringLiteral("Sub Sobrante()\nEnd Sub\n")}};
    // The call is written as both MARCO and Marco, so the routine must be found regardless of case
    // and added once for two calls.
    const QString propio = QStringLiteral("' Prueba\n"
                                          "Function SqlInforme(sDesde, sHasta)\n"
                                          "    SqlInforme = MARCO(sDesde) & Marco(sHasta)\n"
                                          "End Function\n");
    const QString guardado = dbsetup::withSharedRoutines(propio, biblioteca);
    // The script as written comes first, and the routines follow it.
    EXPECT_TRUE(guardado.startsWith(propio));
    EXPECT_EQ(Definiciones(guardado, QStringLiteral("Marco")), 1);
    EXPECT_EQ(Definiciones(guardado, QStringLiteral("Limpio")), 1);
    EXPECT_EQ(Definiciones(guardado, QStringLiteral("Sobrante")), 0);
    vbscript::ScriptControl control;
    ASSERT_NO_THROW(control.addCode(guardado)) << control.error().description().toStdString();
    // Limpio trims, so " a" and "b " come back as "[a][b]". This shows that the added Marco
    // reaches the added Limpio.
    EXPECT_EQ(vb::CStr(control.eval(QStringLiteral("SqlInforme(\" a\", \"b \")"))),
              QStringLiteral("[a][b]"));

    // Every routine name here is in a comment or inside a string; the doubled quote stays inside
    // the string literal.
    const QString nombrado = QStringLiteral("' Prueba: Marco\n"
                                            "Sub fnc_CargarLista()\n"
                                            "    MsgBox \"Limpio \"\" Marco\" ' Sobrante\n"
                                            "End Sub");
    EXPECT_EQ(dbsetup::withSharedRoutines(nombrado, biblioteca), nombrado);
    // The script defines limpio itself, and in lower case, so the clash is found regardless of
    // case and raises vb::Error.
    EXPECT_THROW(dbsetup::withSharedRoutines(
                     QStringLiteral("Function limpio(s)\n    limpio = s\nEnd Function\n"),
                     biblioteca),
                 vb::Error);

    // The stored reports: each holds a shared routine at most once, only where it calls it,
    // and every shared routine serves some report.
    const QList<dbsetup::SharedRoutine> comunes = dbsetup::sharedRoutines();
    // The shared routines that some stored report holds.
    std::set<QString> usadas;
    for (const dbsetup::ReportScript &informe : dbsetup::reportScripts())
        for (const dbsetup::SharedRoutine &rutina : comunes) {
            // A count of 2 or more would mean a routine was added twice.
            const int veces = Definiciones(informe.script, rutina.name);
            EXPECT_LE(veces, 1) << informe.id << " " << rutina.name.toStdString();
            if (veces > 0)
                usadas.insert(rutina.name);
        }
    // Every shared routine appears in at least one report, so the library holds none that no
    // report uses.
    EXPECT_EQ(usadas.size(), size_t(comunes.size()));
    // Report 37 holds SqlTexto and report 10 does not, so routines are added per report and not to
    // all of them.
    EXPECT_EQ(Definiciones(Script(37), QStringLiteral("SqlTexto")), 1);
    EXPECT_EQ(Definiciones(Script(10), QStringLiteral("SqlTexto")), 0);
}

TEST_F(Informes, TheJournalBalancesAndCountsOnlyRegisteredEntries)
{
    const std::vector<Fila> diario = Informe(5);
    ASSERT_FALSE(diario.empty()) << ultimaSentencia.toStdString();
    // The journal's debits equal its credits, and both equal the year's registered debit lines
    // summed straight from the tables.
    EXPECT_NEAR(Suma(diario, "debe"), Suma(diario, "haber"), kCentavo);
    EXPECT_NEAR(Suma(diario, "debe"), Valor(kDebeDelAnio), kCentavo);
    // The check below needs entries in other states. If the demo had none, it would pass without
    // proving anything, so their presence is asserted.
    const auto otrosEstados
        = Consultar("SELECT AsiID, AsiEstado FROM cceAsientos WHERE AsiEstado <> 1");
    ASSERT_FALSE(otrosEstados.empty());
    // Ids are compared as CLng, so an id read as a double or a string still matches.
    const auto aparece = [](const std::vector<Fila> &filas, const vb::Variant &id) {
        return std::any_of(filas.begin(), filas.end(),
                           [&](const Fila &f) { return vb::CLng(f.at("asiid")) == vb::CLng(id); });
    };
    for (const Fila &otro : otrosEstados)
        EXPECT_FALSE(aparece(diario, otro.at("asiid"))) << vb::CLng(otro.at("asiid"));

    // The check box adds the drafts, never the incomplete or deleted entries.
    const std::vector<Fila> conBorradores = Informe(5, {QStringLiteral("mblnBorradores = True")});
    // With drafts ticked, an entry in another state appears exactly when its state is 0; states
    // other than 0 and 1 stay out.
    for (const Fila &otro : otrosEstados)
        EXPECT_EQ(aparece(conBorradores, otro.at("asiid")), vb::CLng(otro.at("asiestado")) == 0);
    // A narrower period keeps to its dates.
    const std::vector<Fila> enero = Informe(5, {}, "'20260101'", "'20260131'");
    // January has fewer rows than the year, and those rows still balance.
    EXPECT_LT(enero.size(), diario.size());
    EXPECT_NEAR(Suma(enero, "debe"), Suma(enero, "haber"), kCentavo);
}

TEST_F(Informes, TheJournalByAccountHasTheJournalsTotals)
{
    const std::vector<Fila> porCuenta = Informe(4);
    // The by-account journal balances, and its debits match the plain journal's for the same year.
    EXPECT_NEAR(Suma(porCuenta, "debe"), Suma(porCuenta, "haber"), kCentavo);
    EXPECT_NEAR(Suma(porCuenta, "debe"), Suma(Informe(5), "debe"), kCentavo);
}

TEST_F(Informes, TrialBalanceAgreesWithTheLinesAndEachLedgerClosesOnItsRow)
{
    // Report 10 over the whole year, the default period.
    const std::vector<Fila> balancete = Informe(10);
    ASSERT_FALSE(balancete.empty()) << ultimaSentencia.toStdString();
    // The trial balance's debits are the registered lines', and its balances net to zero because
    // every entry balances.
    EXPECT_NEAR(Suma(balancete, "debe"), Valor(kDebeDelAnio), kCentavo);
    EXPECT_NEAR(Suma(balancete, "debe"), Suma(balancete, "haber"), kCentavo);
    EXPECT_NEAR(Suma(balancete, "saldo"), 0, kCentavo);

    // From February on: each ledger's previous balance and lines end on the trial balance's
    // balance, which counts every movement up to the end of the period.
    const std::vector<Fila> desdeFebrero = Informe(10, {}, "'20260201'");
    // The same accounts appear whatever the start date, so every account is compared below.
    ASSERT_EQ(desdeFebrero.size(), balancete.size());
    for (const Fila &cuenta : desdeFebrero) {
        // The account goes to report 11 through its module variable mlngCuenta.
        const QString asignar = QStringLiteral("mlngCuenta = %1").arg(vb::CLng(cuenta.at("cueid")));
        SCOPED_TRACE(asignar.toStdString());
        // The previous balance is the ledger's statement for the lines before 1 February. Its
        // single value is null when the account has no such lines, and that counts as 0.
        const std::vector<Fila> anterior
            = Sentencia(11, QStringLiteral("SqlSaldoAnterior(\"'20260201'\")"), {asignar});
        const double saldoAnterior = anterior.front().begin()->second.isNull()
                                         ? 0
                                         : vb::CDbl(anterior.front().begin()->second);
        const std::vector<Fila> mayor = Informe(11, {asignar}, "'20260201'");
        // For example, a previous balance of 100 with 40 debit and 30 credit from February on
        // closes at 110. That figure must be the trial balance row's balance.
        const double cierre = saldoAnterior + Suma(mayor, "debe") - Suma(mayor, "haber");
        EXPECT_NEAR(cierre, vb::CDbl(cuenta.at("saldo")), kCentavo);
        // The ledger's debits from February equal the trial balance row's debits for the same
        // period.
        EXPECT_NEAR(Suma(mayor, "debe"), vb::CDbl(cuenta.at("debe")), kCentavo);
    }
}

// Each list of frequent movements shows the company's active movements of its kind, the
// scheduled ones only those with a schedule; a typed name narrows it.
TEST_F(Informes, FrequentMovementListsShowTheirKind)
{
    // The report, the movement type it lists, and whether it lists only scheduled movements.
    struct Caso {
        int informe;
        int tipo;
        bool agendados;
    };
    for (const Caso &caso : {Caso{6, 3, true}, Caso{7, 1, true}, Caso{8, 2, true},
                             Caso{13, 1, false}, Caso{17, 5, false}, Caso{22, 2, false}}) {
        SCOPED_TRACE(caso.informe);
        const std::vector<Fila> filas = Informe(caso.informe);
        // Active movements (MFrEstado = 0) of company 1 and the case's type. Scheduled reports
        // also require an active schedule with a start date.
        const std::vector<Fila> esperadas = Consultar(
            QStringLiteral("SELECT m.MFrID FROM genMovimientosFrecuentes m LEFT JOIN "
                           "genAgendaMovFrecuentes g ON g.AMFIDMovimiento = m.MFrID WHERE "
                           "m.MFrEmpresa = 1 AND m.MFrEstado = 0 AND m.MFRTipo = %1%2")
                .arg(caso.tipo)
                .arg(caso.agendados ? " AND g.AMFActiva = 1 AND g.AMFFechaDesde IS NOT NULL" : ""));
        // An empty expected list would make the size check pass trivially, so it is asserted
        // first.
        ASSERT_FALSE(esperadas.empty());
        EXPECT_EQ(filas.size(), esperadas.size());
    }
    // Lower-case text finds the movement whose name begins with a capital, so the filter ignores
    // case.
    const std::vector<Fila> alquiler = Informe(13, {QStringLiteral("mstrTexto = \"alquiler\"")});
    ASSERT_EQ(alquiler.size(), 1u);
    EXPECT_EQ(vb::CStr(alquiler[0].at("mfrnombre")), QStringLiteral("Alquiler de la oficina"));
    // An apostrophe in the text gives an empty list rather than a statement error.
    EXPECT_TRUE(Informe(13, {QStringLiteral("mstrTexto = \"O'Brien\"")}).empty());
}

// Adds the balances of the rows whose root is in `raices`; for example, {4, 5} adds the income and
// expense roots together.
double SumaRaiz(const std::vector<Fila> &filas, std::initializer_list<int> raices)
{
    double total = 0;
    for (const Fila &f : filas)
        for (int raiz : raices)
            if (vb::CLng(f.at("raiz")) == raiz)
                total += vb::CDbl(f.at("saldo"));
    return total;
}

TEST_F(Informes, TheStatementsBalanceAndGiveOneResult)
{
    const std::vector<Fila> situacion = Informe(18);
    // Assets carry debit balances, positive. Roots 2 to 5 carry credit balances and are negated to
    // read as positive figures.
    const double activo = SumaRaiz(situacion, {1});
    const double pasivo = -SumaRaiz(situacion, {2});
    const double patrimonio = -SumaRaiz(situacion, {3});
    const double resultado = -SumaRaiz(situacion, {4, 5});
    EXPECT_GT(activo, 0);
    EXPECT_GT(patrimonio, 0);
    EXPECT_NE(resultado, 0);
    // The balance sheet balances: assets equal liabilities plus equity plus the year's unclosed
    // result.
    EXPECT_NEAR(activo, pasivo + patrimonio + resultado, kCentavo);

    // The income statement, the months and the worksheet give the same result.
    const std::vector<Fila> resultados = Informe(19);
    // The income statement's result matches the result on the balance sheet.
    EXPECT_NEAR(-SumaRaiz(resultados, {4, 5}), resultado, kCentavo);
    const std::vector<Fila> meses = Informe(20);
    // One row per month of 2026.
    EXPECT_EQ(meses.size(), 12u);
    // Income minus expenses over the twelve months gives the same result.
    EXPECT_NEAR(Suma(meses, "ingresos") - Suma(meses, "egresos"), resultado, kCentavo);
    const std::vector<Fila> ocho = Informe(43);
    double ganancias = 0;
    // On report 43, roots 4 and above are results, read as credit minus debit.
    for (const Fila &f : ocho)
        if (vb::CLng(f.at("raiz")) >= 4)
            ganancias += vb::CDbl(f.at("haber")) - vb::CDbl(f.at("debe"));
    EXPECT_NEAR(ganancias, resultado, kCentavo);
    // Report 43 also carries every registered debit line of the year and balances.
    EXPECT_NEAR(Suma(ocho, "debe"), Valor(kDebeDelAnio), kCentavo);
    EXPECT_NEAR(Suma(ocho, "debe"), Suma(ocho, "haber"), kCentavo);

    // A period's income statement counts only that period.
    const std::vector<Fila> enero = Informe(19, {}, "'20260101'", "'20260131'");
    // Report 20 is run twice, once for each sum, over January only; its income minus expenses
    // equals January's income statement result.
    EXPECT_NEAR(-SumaRaiz(enero, {4, 5}),
                Suma(Informe(20, {}, "'20260101'", "'20260131'"), "ingresos")
                    - Suma(Informe(20, {}, "'20260101'", "'20260131'"), "egresos"),
                kCentavo);
}

TEST_F(Informes, OpeningBalancesBalance)
{
    const std::vector<Fila> iniciales = Informe(27);
    ASSERT_FALSE(iniciales.empty());
    // The opening entries must exist and carry amounts, or the balance check would pass on zeros.
    EXPECT_GT(Suma(iniciales, "debe"), 0);
    EXPECT_NEAR(Suma(iniciales, "debe"), Suma(iniciales, "haber"), kCentavo);
}

// The last cell of the first grid row that starts with `inicio`.
// The document's array of date boxes: what a script stores in DateValue(i) it reads back.
vb::DispatchRef FechasDocumento(std::map<int, vb::Variant> &fechas)
{
    // The map is held by reference and must outlive every call the script makes through this
    // object.
    return vb::DispatchRef(new ObjetoDocumento(
        "clsArrayCtrl", [&fechas](const QString &m, vb::CallKind k, std::span<vb::Variant> a) {
            // A PropertyLet stores the last argument, the assigned value, under the index in a[0].
            if (m == "datevalue" && k == vb::CallKind::PropertyLet)
                fechas[vb::CLng(a[0])] = a.back();
            else if (m == "datevalue")
                return fechas[vb::CLng(a[0])];
            // The branch above returns fechas[...] by way of operator[], so reading an index never
            // set adds it and returns an empty Variant.
            return vb::Variant();
        }));
}

// Returns the text after the last tab of the first matching row; for example, a row
// "Totales\tx\ty" gives "y".
QString Celda(const QStringList &filas, const QString &inicio)
{
    for (const QString &fila : filas)
        if (fila.startsWith(inicio))
            return fila.section(QLatin1Char('\t'), -1);
    // When no row matches, a failure is recorded and an empty string returned, so comparing two
    // missing cells still fails the test.
    ADD_FAILURE() << "no row " << inicio.toStdString();
    return {};
}

// Every report runs its set-up and its query through the document's objects without a script
// error, on the demo year, and fills rows; the statements' totals agree in the grids.
TEST_F(Informes, EveryReportRunsOnTheDemoCompany)
{
    // The rows each report's grid kept, by report id, for the comparisons after the loop.
    std::map<int, QStringList> grillas;
    for (const dbsetup::ReportScript &informe : dbsetup::reportScripts()) {
        SCOPED_TRACE(informe.id);
        vbscript::ScriptControl control;
        control.addObject(QStringLiteral("rdoCBase"), db::connectionObject(connection), true);
        clsVBAFuncs::Host vba;
        vba.dateDelimiter = QStringLiteral("'");
        vba.dateFormat = QStringLiteral("yyyymmdd");
        control.addObject(QStringLiteral("VBA"),
                          vb::DispatchRef(new clsVBAFuncs(clsVBAFuncs::Scope::Document, vba)),
                          true);
        // The grid state is shared with the handler, so it stays alive as long as the engine holds
        // the object.
        auto grilla = std::make_shared<Grilla>();
        std::map<int, vb::Variant> fechas;
        const auto ninguno
            = [](const QString &, vb::CallKind, std::span<vb::Variant>) { return vb::Variant(); };
        control.addObject(QStringLiteral("Query"),
                          vb::DispatchRef(new ObjetoDocumento("clsQuery", ninguno)));
        control.addObject(
            QStringLiteral("vsData"),
            vb::DispatchRef(new ObjetoDocumento(
                "clsGrilla", [grilla](const QString &m, vb::CallKind k, std::span<vb::Variant> a) {
                    if (m == "additem") {
                        // AddItem's first argument is the row's cells joined by tabs.
                        grilla->filas << vb::CStr(a[0]);
                        ++grilla->rows;
                    } else if (m == "rows" && k == vb::CallKind::PropertyLet) {
                        // Setting Rows keeps only the recorded rows that fit below the header. For
                        // example, Rows = 1 clears them all, and std::max keeps Rows = 0 from
                        // asking for a negative count.
                        grilla->rows = vb::CLng(a.back());
                        grilla->filas = grilla->filas.mid(0, std::max(0, grilla->rows - 1));
                    } else if (m == "rows") {
                        return vb::Variant(int32_t(grilla->rows));
                    }
                    return vb::Variant();
                })));
        control.addObject(QStringLiteral("odFecha"),
                          FechasDocumento(fechas));
        control.addObject(
            QStringLiteral("tCuenta"),
            vb::DispatchRef(new ObjetoDocumento(
                "clsGenerico", [](const QString &m, vb::CallKind, std::span<vb::Variant>) {
                    return m == "cuenta" ? vb::Variant(int32_t(3)) : vb::Variant();
                })));
        // These controls exist so that scripts touching them compile and run; every call returns
        // an empty Variant.
        for (const char *nombre :
             {"tEnte", "Combo", "Texto", "Calculadora", "Label", "tArticulo", "Boton", "MnuGrid"})
            control.addObject(QLatin1String(nombre),
                              vb::DispatchRef(new ObjetoDocumento(nombre, ninguno)));
        // As in the document: the period box by its name with every member, and its members
        // lent to the script except those named like a function of the language (Left).
        control.addObject(QStringLiteral("cfPeriodo"),
                          vb::DispatchRef(new ObjetoDocumento(
                              "clsGenerico", ninguno,
                              {"Visible", "TabIndex", "Id", "SetFocus", "Left", "Top", "Width"})));
        // The members object is added with the same flag as rdoCBase and VBA, while the named box
        // above is not.
        control.addObject(QStringLiteral("cfPeriodo (miembros)"),
                          vb::DispatchRef(new ObjetoDocumento(
                              "clsGenerico", ninguno, {"Visible", "TabIndex", "Id", "SetFocus"})),
                          true);
        control.addObject(QStringLiteral("Check"),
                          vb::DispatchRef(new ObjetoDocumento(
                              "clsArrayCtrl", ninguno, {"AddControl", "Caption", "Value", "Tag"})),
                          true);
        // The same prologue Sentencia uses, so the reports read the same company and user.
        control.addCode(QStringLiteral("Dim psIDEmpresa, psIDUsuario, psRedondeoMon\r"
                                       "psIDEmpresa = 1: psIDUsuario = 1: psRedondeoMon = "
                                       "\"#,##0.00\"\r"));
        control.addCode(informe.script);
        // The entry points run in this order, filters, then controls, then the list, and a report
        // without one of them skips it.
        for (const char *entrada :
             {"fnc_InicializarFiltros", "fnc_InicializarControles", "fnc_CargarLista"}) {
            if (!control.hasProcedure(QLatin1String(entrada)))
                continue;
            // The description and line are read after the throw, so the message shows where the
            // script stopped.
            EXPECT_NO_THROW(control.run(QLatin1String(entrada), {}))
                << entrada << ": " << control.error().description().toStdString() << " line "
                << control.error().line();
        }
        // Every report must fill at least one row on the demo year.
        EXPECT_FALSE(grilla->filas.isEmpty());
        grillas[informe.id] = grilla->filas;
    }
    // Cells are compared as the grid shows them, as text, so equal figures must also be formatted
    // alike.
    const QString activo = Celda(grillas[18], QStringLiteral("\t\tTotal del Activo\t"));
    EXPECT_FALSE(activo.isEmpty());
    // The balance sheet's assets total equals its liabilities-and-equity total.
    EXPECT_EQ(Celda(grillas[18], QStringLiteral("\t\tTotal del Pasivo y Patrimonio\t")), activo);
    const QString resultado = Celda(grillas[19], QStringLiteral("\t\tResultado del ejercicio\t"));
    EXPECT_EQ(Celda(grillas[18], QStringLiteral("\t\tResultado del ejercicio\t")), resultado);
    // The balance sheet, the income statement and the months report (its "Totales" row) show the
    // same year's result.
    EXPECT_EQ(Celda(grillas[20], QStringLiteral("Totales\t")), resultado);
    // Each trial balance row's balance is its ledger's closing balance (the ledger ran for
    // account 3).
    EXPECT_EQ(Celda(grillas[11], QStringLiteral("\t\tSaldo final\t")),
              Celda(grillas[10], QStringLiteral("3\t")));
}

// A double click opens what the grid's current row holds in the report's key column: the
// document, the entry, the account's ledger for the period or the frequent movement; on the
// header row it opens nothing.
TEST_F(Informes, DoubleClicksOpenWhatTheRowHolds)
{
    // The grid's key cell always answers "7", so every destination names id 7.
    const QString comprobante = QStringLiteral("vymobj:Comprobantes<prm>Show:=EM1|ID7</prm>");
    const QString asiento = QStringLiteral(
        "vymcod:Frame_Comodin<prm>[nombrevbd]:=vymingasiento;;[pshacerasi]:=no;;[prmprm]:=prmidasi=7</prm>");
    // The period comes from the date boxes set below, 1 February and 30 November 2026, written as
    // yyyymmdd.
    const QString mayor = QStringLiteral("vymcod:43<prm>[prmidqy]:=11;;[prmprm]:=prmCuenta=7|"
                                         "prmDesde=20260201|prmHasta=20261130</prm>");
    // %1 is filled per case with the movement type and the schedule flag, matching the kinds the
    // lists test uses.
    const QString movimiento = QStringLiteral("vymobj:WMFrecuentes<prm>ShowWizard:=MF7|%1</prm>");
    struct Caso {
        int informe;
        int columna;
        QString destino;
    };
    // The column is where each report keeps its key; the other cells answer empty, so reading the
    // wrong column yields no id.
    const Caso casos[] = {
        {3, 0, comprobante},  {9, 0, comprobante},  {12, 1, comprobante},
        {15, 0, comprobante}, {24, 0, comprobante}, {29, 0, comprobante},
        {44, 0, comprobante}, {4, 0, asiento},      {5, 0, asiento},
        {11, 0, asiento},     {14, 0, asiento},     {16, 0, asiento},
        {21, 1, asiento},     {10, 0, mayor},       {26, 0, mayor},
        {6, 0, movimiento.arg("Ti3|Ag1")},          {7, 0, movimiento.arg("Ti1|Ag1")},
        {8, 0, movimiento.arg("Ti2|Ag1")},          {13, 0, movimiento.arg("Ti1|Ag0")},
        {17, 0, movimiento.arg("Ti5|Ag0")},         {22, 0, movimiento.arg("Ti2|Ag0")}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.informe);
        vbscript::ScriptControl control;
        clsVBAFuncs::Host vba;
        control.addObject(QStringLiteral("VBA"),
                          vb::DispatchRef(new clsVBAFuncs(clsVBAFuncs::Scope::Document, vba)),
                          true);
        // Records the last NavigateTo target; it stays empty when nothing is opened.
        auto destino = std::make_shared<QString>();
        control.addObject(QStringLiteral("Query"),
                          vb::DispatchRef(new ObjetoDocumento(
                              "clsQuery", [destino](const QString &m, vb::CallKind,
                                                    std::span<vb::Variant> a) {
                                  if (m == "navigateto")
                                      *destino = vb::CStr(a[0]);
                                  return vb::Variant();
                              })));
        // The current row; 1 is the first data row and 0 the header row.
        auto fila = std::make_shared<int32_t>(1);
        const int columna = caso.columna;
        control.addObject(QStringLiteral("vsData"),
                          vb::DispatchRef(new ObjetoDocumento(
                              "clsGrilla", [fila, columna](const QString &m, vb::CallKind,
                                                           std::span<vb::Variant> a) {
                                  if (m == "row")
                                      return vb::Variant(*fila);
                                  // The third argument of Cell is the column.
                                  if (m == "cell" && vb::CLng(a[2]) == columna)
                                      return vb::Variant(QStringLiteral("7"));
                                  if (m == "cell")
                                      return vb::Variant(QString());
                                  return vb::Variant();
                              })));
        std::map<int, vb::Variant> fechas;
        control.addObject(QStringLiteral("odFecha"),
                          FechasDocumento(fechas));
        control.addCode(QStringLiteral("Dim psIDEmpresa, psIDUsuario\rpsIDEmpresa = 1: "
                                       "psIDUsuario = 1\r"));
        control.addCode(Script(caso.informe));
        // The period boxes are set before the double click, which reads them for the ledger link.
        control.executeStatement(QStringLiteral("odFecha.DateValue(0) = DateSerial(2026, 2, 1)"));
        control.executeStatement(QStringLiteral("odFecha.DateValue(1) = DateSerial(2026, 11, 30)"));
        // Report 10 reads its module dates rather than the boxes, so here they are copied from the
        // boxes.
        if (caso.informe == 10)
            control.executeStatement(QStringLiteral(
                "mdtDesde = odFecha.DateValue(0): mdtHasta = odFecha.DateValue(1)"));
        EXPECT_NO_THROW(control.run(QStringLiteral("vsData_DblClick"), {}))
            << control.error().description().toStdString();
        // The exact text is compared, including the parameter order and separators.
        EXPECT_EQ(*destino, caso.destino);

        // Row 0 is the header: the same double click must open nothing.
        destino->clear();
        *fila = 0;
        EXPECT_NO_THROW(control.run(QStringLiteral("vsData_DblClick"), {}));
        EXPECT_TRUE(destino->isEmpty()) << destino->toStdString();
    }
}

TEST_F(Informes, AnalyticAndGroupLedgersAddUp)
{
    const std::vector<Fila> movimientos = Informe(14);
    ASSERT_FALSE(movimientos.empty());
    // Every analytic line carries a project or a department.
    for (const Fila &f : movimientos)
        EXPECT_TRUE(vb::CLng(f.at("proyecto")) > 0 || vb::CLng(f.at("departamento")) > 0);
    EXPECT_GT(Suma(movimientos, "debe"), 0);

    // The group of every expense account: the expenses of the income statement.
    const std::vector<Fila> egresos
        = Informe(16, {QStringLiteral("mstrCuentas = CuentasDelGrupo(12)")});
    // The expense group's net debit equals the expenses (root 5) of the income statement, both
    // positive for expenses.
    EXPECT_NEAR(Suma(egresos, "debe") - Suma(egresos, "haber"), SumaRaiz(Informe(19), {5}),
                kCentavo);
    // Report 35's balances add up to the same expenses.
    EXPECT_NEAR(Suma(Informe(35), "saldo"), SumaRaiz(Informe(19), {5}), kCentavo);
}

TEST_F(Informes, EquityFixedAssetsAndFundsAgreeWithTheBalanceSheet)
{
    const std::vector<Fila> situacion = Informe(18);
    // Equity at the end, with the unclosed results, is the balance sheet's.
    double patrimonio = 0;
    // From February: each row's opening balance plus its movements is its end balance; roots 3 and
    // above are equity and the unclosed results.
    for (const Fila &f : Informe(33, {}, "'20260201'"))
        if (vb::CLng(f.at("raiz")) >= 3)
            patrimonio += vb::CDbl(f.at("inicial")) + vb::CDbl(f.at("movimientos"));
    // Equity with the results reads as a credit, so the balance sheet's roots 3 to 5 are negated.
    EXPECT_NEAR(patrimonio, -SumaRaiz(situacion, {3, 4, 5}), kCentavo);

    const std::vector<Fila> amortizaciones = Informe(34);
    // The signed balance of every registered line on accounts of type 16: debits add and credits
    // subtract. No company or date filter is applied.
    const double origen = Valor(QStringLiteral(
        "SELECT SUM(CASE WHEN l.ACuDebe IS NULL THEN -l.ACuImporteMC ELSE l.ACuImporteMC END) "
        "FROM cceAsientoCuenta l INNER JOIN cceAsientos a ON a.AsiID = l.ACuIDAsiento INNER JOIN "
        "cceCuentas c ON c.CueID = l.ACuCuenta WHERE a.AsiEstado = 1 AND c.CueTipo = 16"));
    double bienes = 0;
    // Only type-16 rows are the assets at their original cost.
    for (const Fila &f : amortizaciones)
        if (vb::CLng(f.at("cuetipo")) == 16)
            bienes += vb::CDbl(f.at("saldo"));
    // The report's type-16 rows equal that balance taken straight from the lines.
    EXPECT_NEAR(bienes, origen, kCentavo);
    // The report's total includes the depreciation rows, which are credits, so it falls below the
    // original cost.
    EXPECT_LT(Suma(amortizaciones, "saldo"), origen); // net of the accumulated depreciation

    // Sources less uses are the change in cash and banks.
    const std::vector<Fila> fondos = Informe(36, {}, "'20260201'");
    // Types 8 and 9 are counted as cash and banks; every other row goes to resto.
    double caja = 0;
    double resto = 0;
    // The conditional picks which total each row's change is added to.
    for (const Fila &f : fondos)
        (vb::CLng(f.at("cuetipo")) == 8 || vb::CLng(f.at("cuetipo")) == 9 ? caja : resto)
            += vb::CDbl(f.at("variacion"));
    EXPECT_NE(caja, 0);
    // The change in cash is the sources less uses of every other account, which appears here as
    // cash equal to minus the rest.
    EXPECT_NEAR(caja, -resto, kCentavo);
}

// Typed text is matched with its quotes doubled: an apostrophe finds the contact and breaks
// nothing; deleted contacts and other users' stay out.
TEST_F(Informes, TextFiltersTakeApostrophes)
{
    // Lower-case text with an apostrophe finds exactly one contact.
    const std::vector<Fila> obrien = Informe(37, {QStringLiteral("mstrTexto = \"o'brien\"")});
    ASSERT_EQ(obrien.size(), 1u) << ultimaSentencia.toStdString();
    EXPECT_EQ(vb::CStr(obrien[0].at("entguardarcomo")), QStringLiteral("O'Brien Importaciones"));
    const std::vector<Fila> todos = Informe(37);
    // The contacts visible to user 1: not deleted, and owned by nobody or by user 1.
    const auto visibles = Consultar(QStringLiteral(
        "SELECT EntID FROM genEntes WHERE EntFechaEliminado IS NULL AND (EntOwner IS NULL OR "
        "EntOwner = '1')"));
    EXPECT_EQ(todos.size(), visibles.size());
    // The table also holds hidden contacts, so the report must have dropped some of them.
    EXPECT_LT(todos.size(), Consultar(QStringLiteral("SELECT EntID FROM genEntes")).size());
    // Report 201 matches no comment for "l'x" and raises no error on the apostrophe.
    EXPECT_TRUE(Informe(201, {QStringLiteral("mstrTexto = \"l'x\"")}).empty());
    // Filtering by type gives exactly the comments of type 2.
    EXPECT_EQ(Informe(201, {QStringLiteral("mintTipo = 2")}).size(),
              Consultar(QStringLiteral("SELECT ComID FROM Comentarios WHERE ComTipo = 2")).size());
    // Report 38 runs and returns rows.
    EXPECT_FALSE(Informe(38).empty());
}

// Authorising needs the right "T" and writes every ticked entry or none: an entry changed since
// it was read undoes the others.
TEST_F(Informes, AuthorisingNeedsTheRightAndCurrentEntries)
{
    // One engine serves every call below, so module state persists from one AutorizarLista call to
    // the next.
    vbscript::ScriptControl control;
    control.addObject(QStringLiteral("rdoCBase"), db::connectionObject(connection), true);
    clsVBAFuncs::Host vba;
    control.addObject(QStringLiteral("VBA"),
                      vb::DispatchRef(new clsVBAFuncs(clsVBAFuncs::Scope::Document, vba)), true);
    auto derechos = std::make_shared<QString>();
    control.addObject(
        QStringLiteral("Query"),
        vb::DispatchRef(new ObjetoDocumento(
            "clsQuery", [derechos](const QString &m, vb::CallKind, std::span<vb::Variant>) {
                // Answers the rights string set by the test at the moment of each call.
                return m == "permiso" ? vb::Variant(*derechos) : vb::Variant();
            })));
    control.addCode(
        QStringLiteral("Dim psIDEmpresa, psIDUsuario\rpsIDEmpresa = 1: psIDUsuario = 1\r"));
    control.addCode(Script(21));

    // Two registered, unverified entries of company 1, with their modification stamps as read.
    const std::vector<Fila> pendientes = Consultar(QStringLiteral(
        "SELECT TOP 2 AsiID, AsiFechaModificado FROM cceAsientos WHERE AsiEmpresa = 1 AND "
        "AsiEstado = 1 AND AsiVerificado = 0 ORDER BY AsiID"));
    ASSERT_EQ(pendientes.size(), 2u);
    // Builds a script expression for an "id|stamp" item, with the stamp passed through CDate and
    // CStr. For example, id 12 gives "12|" followed by the stamp as the engine prints dates.
    const auto item = [](const Fila &f, const QString &sello) {
        return QStringLiteral("\"%1|\" & CStr(CDate(\"%2\"))")
            .arg(vb::CLng(f.at("asiid")))
            .arg(sello);
    };
    const QString ambos
        = QStringLiteral("AutorizarLista(Array(%1, %2))")
              .arg(item(pendientes[0], vb::CStr(pendientes[0].at("asifechamodificado"))),
                   item(pendientes[1], vb::CStr(pendientes[1].at("asifechamodificado"))));
    const QString idList = QStringLiteral("%1, %2")
                               .arg(vb::CLng(pendientes[0].at("asiid")))
                               .arg(vb::CLng(pendientes[1].at("asiid")));
    const QString verificados
        = QStringLiteral(
              "SELECT COUNT(*) FROM cceAsientos WHERE AsiVerificado = 1 AND AsiID IN (%1)")
              .arg(idList);

    *derechos = QStringLiteral("AM");
    // Without "T" in the rights, the call returns -1 and writes nothing.
    EXPECT_EQ(vb::CLng(control.eval(ambos)), -1);
    EXPECT_EQ(Valor(verificados), 0);

    *derechos = QStringLiteral("amt");
    // With "amt" the right check passes for entries. The second item's stamp is old, so the call
    // returns -2 and the first entry is not left verified.
    const QString viejo
        = QStringLiteral("AutorizarLista(Array(%1, %2))")
              .arg(item(pendientes[0], vb::CStr(pendientes[0].at("asifechamodificado"))),
                   item(pendientes[1], QStringLiteral("2020-01-01")));
    EXPECT_EQ(vb::CLng(control.eval(viejo)), -2);
    EXPECT_EQ(Valor(verificados), 0);

    // A statement that fails after a row was written undoes that row and reports its error.
    const QString roto
        = QStringLiteral("AutorizarLista(Array(%1, \"x|\"))")
              .arg(item(pendientes[0], vb::CStr(pendientes[0].at("asifechamodificado"))));
    // "x|" carries no usable id, so the statement fails after the first entry was written. The
    // first write is undone and the error is raised as vb::Error.
    EXPECT_THROW(control.eval(roto), vb::Error);
    EXPECT_EQ(Valor(verificados), 0);

    // With current stamps and the right, both entries are verified, the call returns the count 2,
    // and user 1 is recorded as the verifier.
    EXPECT_EQ(vb::CLng(control.eval(ambos)), 2);
    EXPECT_EQ(Valor(verificados), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM cceAsientos WHERE AsiUsuarioVerificador = "
                                   "1 AND AsiID IN (%1)")
                        .arg(idList)),
              2);
    // A second run finds them authorised already: nothing is written twice.
    EXPECT_EQ(vb::CLng(control.eval(ambos)), -2);
}

// The authorising button asks for ticked rows first, and without the right says so and
// writes nothing.
TEST_F(Informes, TheAuthorisingButtonTellsWhatStopsIt)
{
    struct Caso {
        int informe;
        QString filas;
        QString titulo;
    };
    for (const Caso &caso : {Caso{12, "comprobantes", "Autorizar Comprobantes"},
                             Caso{21, "asientos", "Autorizar Asientos"}}) {
        SCOPED_TRACE(caso.informe);
        vbscript::ScriptControl control;
        QStringList mensajes;
        // Records each message as "title|text" and answers 1, so no dialog is shown.
        control.host().messageBox = [&mensajes](const QString &texto, int, const QString &titulo) {
            mensajes << titulo + QLatin1Char('|') + texto;
            return 1;
        };
        control.addObject(QStringLiteral("rdoCBase"), db::connectionObject(connection), true);
        clsVBAFuncs::Host vba;
        control.addObject(QStringLiteral("VBA"),
                          vb::DispatchRef(new clsVBAFuncs(clsVBAFuncs::Scope::Document, vba)),
                          true);
        // An empty rights string, so any authorisation is refused.
        const auto sinDerechos = [](const QString &m, vb::CallKind, std::span<vb::Variant>) {
            return m == "permiso" ? vb::Variant(QString()) : vb::Variant();
        };
        control.addObject(QStringLiteral("Query"),
                          vb::DispatchRef(new ObjetoDocumento("clsQuery", sinDerechos)));
        auto marcada = std::make_shared<int>(0); // the ticked row, 0 for none
        control.addObject(
            QStringLiteral("vsData"),
            vb::DispatchRef(new ObjetoDocumento(
                "clsGrilla", [marcada](const QString &m, vb::CallKind, std::span<vb::Variant> a) {
                    // The grid has 3 rows. Column 5 (the first argument of Cell) is the tick,
                    // which is 1 only on the row equal to marcada; every other cell answers "7".
                    if (m == "rows")
                        return vb::Variant(int32_t(3));
                    if (m == "cell" && vb::CLng(a[0]) == 5)
                        return vb::Variant(int32_t(vb::CLng(a[1]) == *marcada ? 1 : 0));
                    if (m == "cell")
                        return vb::Variant(QStringLiteral("7"));
                    return vb::Variant();
                })));
        control.addCode(QStringLiteral("Dim psIDEmpresa, psIDUsuario\rpsIDEmpresa = 1: "
                                       "psIDUsuario = 1\r"));
        control.addCode(Script(caso.informe));

        // The first run has no row ticked, so it asks for ticked rows.
        EXPECT_NO_THROW(control.run(QStringLiteral("Autorizar"), {}))
            << control.error().description().toStdString();
        *marcada = 2;
        // Row 2 is now ticked, so the run gets as far as the right and refuses it.
        EXPECT_NO_THROW(control.run(QStringLiteral("Autorizar"), {}))
            << control.error().description().toStdString();
        // Exactly two messages: nothing else was shown and nothing was authorised.
        EXPECT_EQ(mensajes,
                  QStringList({caso.titulo + "|Marque los " + caso.filas + " a autorizar.",
                               caso.titulo + "|No tiene permiso para autorizar " + caso.filas
                                   + "."}));
    }
}

// The running-account summary is the balance of the receivable and payable accounts.
TEST_F(Informes, RunningAccountsSummaryIsTheReceivablesAndPayables)
{
    // From February, so the previous balance column carries January's lines.
    const std::vector<Fila> resumen = Informe(26, {}, "'20260201'");
    ASSERT_FALSE(resumen.empty());
    // Previous balance plus debits minus credits is each account's end balance.
    const double saldo = Suma(resumen, "anterior") + Suma(resumen, "debe") - Suma(resumen, "haber");
    // Compared with the signed balance of all registered lines on accounts whose type refers to 1
    // or 2, with no date filter.
    EXPECT_NEAR(saldo,
                Valor(QStringLiteral(
                    "SELECT SUM(CASE WHEN l.ACuDebe IS NULL THEN -l.ACuImporteMC ELSE "
                    "l.ACuImporteMC END) FROM cceAsientoCuenta l INNER JOIN cceAsientos a ON "
                    "a.AsiID = l.ACuIDAsiento INNER JOIN cceCuentas c ON c.CueID = l.ACuCuenta "
                    "INNER JOIN sisTipoCuenta t ON t.TCuID = c.CueTipo WHERE a.AsiEstado = 1 AND "
                    "t.TCuTipoReferencia IN (1, 2)")),
                kCentavo);
}

// The documents' keys a report's rows carry.
std::set<int> Comprobantes(const std::vector<Fila> &filas, const QString &columna = "comid")
{
    // Duplicate keys collapse, so a document with several rows counts once.
    std::set<int> ids;
    for (const Fila &f : filas)
        ids.insert(vb::CLng(f.at(columna)));
    return ids;
}

// The demo's drafts, annulled and deleted documents (states other than 0 and 1).
const QString kFueraDeVigencia = QStringLiteral(
    "SELECT ComID FROM cceComprobantes WHERE ComEstado NOT IN (0, 1) AND ComEstado IS NOT NULL");

// The document reports list the documents in force of the period, never drafts, annulled or
// deleted ones; the type, contact and number filters narrow them, a typed apostrophe included.
TEST_F(Informes, DocumentReportsListOnlyTheDocumentsInForce)
{
    // The documents out of force must exist, or the checks against them would pass trivially.
    const std::set<int> fuera = Comprobantes(Consultar(kFueraDeVigencia), "comid");
    ASSERT_FALSE(fuera.empty());
    // Company 1's documents in states 0 and 1 dated in 2026.
    const std::set<int> vigentes = Comprobantes(Consultar(QStringLiteral(
        "SELECT ComID FROM cceComprobantes WHERE ComIDEmpresa = 1 AND ComEstado IN (0, 1) "
        "AND ComFecha BETWEEN '20260101' AND '20261231'")));
    ASSERT_FALSE(vigentes.empty());
    const auto sinFuera = [&](const std::set<int> &ids) {
        for (int id : fuera)
            EXPECT_EQ(ids.count(id), 0u) << id;
    };

    // Report 3 lists exactly those documents.
    EXPECT_EQ(Comprobantes(Informe(3)), vigentes) << ultimaSentencia.toStdString();
    const std::vector<Fila> ultimos = Informe(44);
    // Report 44 lists the same documents.
    EXPECT_EQ(Comprobantes(ultimos), vigentes);
    // The latest change first.
    for (size_t i = 1; i < ultimos.size(); ++i)
        EXPECT_GE(vb::CDate(ultimos[i - 1].at("comfechamodificacion")).serial,
                  vb::CDate(ultimos[i].at("comfechamodificacion")).serial);
    // mlngCantidad limits the list to that many documents.
    EXPECT_EQ(Informe(44, {QStringLiteral("mlngCantidad = 2")}).size(), 2u);

    // The lines of every document in force with article lines, and their amounts.
    const std::vector<Fila> detalle = Informe(9);
    sinFuera(Comprobantes(detalle));
    // The detail holds exactly the documents in force that have article lines, with no date
    // filter.
    EXPECT_EQ(Comprobantes(detalle),
              Comprobantes(Consultar(QStringLiteral(
                  "SELECT DISTINCT CArComprobante AS ComID FROM ComprobanteArticulo a INNER JOIN "
                  "cceComprobantes c ON c.ComID = a.CArComprobante WHERE c.ComEstado IN (0, 1)"))));
    // Each line's amount is quantity times net price.
    EXPECT_NEAR(Suma(detalle, "importe"),
                Valor(QStringLiteral(
                    "SELECT SUM(a.CArCantidad * a.CArImporteNeto) FROM ComprobanteArticulo a "
                    "INNER JOIN cceComprobantes c ON c.ComID = a.CArComprobante WHERE "
                    "c.ComEstado IN (0, 1)")),
                kCentavo);
    // Article 1 narrows the detail, but not to nothing.
    const std::vector<Fila> yerba = Informe(9, {QStringLiteral("mlngArticulo = 1")});
    ASSERT_FALSE(yerba.empty());
    EXPECT_LT(yerba.size(), detalle.size());

    struct Filtro {
        QString valores;
        QString condicion;
    };
    // Each filter must give the same documents as its SQL condition. The number matches as a
    // prefix regardless of case ("c-100" against 'C-100%'), and an apostrophe in the number is
    // doubled in the SQL.
    for (const Filtro &filtro :
         {Filtro{"mlngTipo = 2", "ComTipo = 2"}, Filtro{"mlngEnte = 301", "ComProveedor = 301"},
          Filtro{"mstrNumero = \"c-100\"", "ComNumero LIKE 'C-100%'"},
          Filtro{"mstrNumero = \"O'Brien\"", "ComNumero = 'O''Brien'"}}) {
        SCOPED_TRACE(filtro.valores.toStdString());
        EXPECT_EQ(Comprobantes(Informe(3, {filtro.valores})),
                  Comprobantes(Consultar(QStringLiteral("SELECT ComID FROM cceComprobantes WHERE "
                                                        "ComEstado IN (0, 1) AND %1")
                                             .arg(filtro.condicion))))
            << ultimaSentencia.toStdString();
    }
}

// The references of the documents in force, pending or processed; the check box keeps the
// pending ones. The sales and purchase books hold the taxed documents that move money, each
// with its net amount, and credit notes subtract.
TEST_F(Informes, ReferencesAndAuxiliaryBooks)
{
    // The references used by lines of documents in force, keyed by refid.
    const std::vector<Fila> referencias = Informe(24);
    const std::set<int> usadas = Comprobantes(referencias, "refid");
    EXPECT_EQ(usadas, Comprobantes(Consultar(QStringLiteral(
                                       "SELECT DISTINCT l.CCuIDReferencia AS RefID FROM "
                                       "cceComprobanteCuenta l INNER JOIN cceComprobantes c ON "
                                       "c.ComID = l.CCuIDComprobante WHERE c.ComEstado IN (0, 1) "
                                       "AND l.CCuIDReferencia > 0")),
                                   "refid"))
        << ultimaSentencia.toStdString();
    // Only the pending references: none with RefEstado above 10, and fewer than in the full list.
    const std::set<int> pendientes
        = Comprobantes(Informe(24, {QStringLiteral("mblnPendientes = True")}), "refid");
    EXPECT_LT(pendientes.size(), usadas.size());
    for (const Fila &f :
         Consultar(QStringLiteral("SELECT RefID FROM cceReferencias WHERE RefEstado > 10")))
        EXPECT_EQ(pendientes.count(vb::CLng(f.at("refid"))), 0u);
    // Account 3 gives one row key per reference of that account used by some document in force.
    EXPECT_EQ(
        Comprobantes(Informe(24, {QStringLiteral("mlngCuenta = 3")}), "refid").size(),
        size_t(Valor(QStringLiteral("SELECT COUNT(*) FROM cceReferencias r WHERE "
                                    "RefIDCuenta = 3 AND EXISTS (SELECT 1 FROM "
                                    "cceComprobanteCuenta l INNER JOIN cceComprobantes c "
                                    "ON c.ComID = l.CCuIDComprobante WHERE "
                                    "l.CCuIDReferencia = r.RefID AND c.ComEstado IN (0, 1))"))));

    // The taxed, money-moving documents in force; emitido = 1 selects the sales book and -1 the
    // purchases book.
    const auto libro = [&](int emitido) {
        return Consultar(
            QStringLiteral("SELECT c.ComID, c.ComTotal FROM cceComprobantes c INNER JOIN "
                           "cceTipoComprobante t ON t.TCoCodigo = c.ComTipo INNER JOIN "
                           "sisClasificacionComprobante k ON k.CCoCodigo = t.TCoClasificacion "
                           "WHERE c.ComEstado IN (0, 1) AND t.TCoLlevaImpuestos = 1 AND "
                           "k.CCoMuevePesos = 1 AND k.CCoEmitido = %1")
                .arg(emitido));
    };
    const std::vector<Fila> ventas = Informe(29);
    ASSERT_FALSE(ventas.empty()) << ultimaSentencia.toStdString();
    EXPECT_EQ(Comprobantes(ventas), Comprobantes(libro(1)));
    EXPECT_NEAR(Suma(ventas, "total"), Suma(libro(1), "comtotal"), kCentavo);
    // Each row's net amount lies between zero and its total, so tax is counted on every document.
    for (const Fila &f : ventas) {
        EXPECT_GT(vb::CDbl(f.at("neto")), 0);
        EXPECT_LT(vb::CDbl(f.at("neto")), vb::CDbl(f.at("total")));
    }
    // mintLibro = -1 switches the report to the purchases book.
    const std::vector<Fila> compras = Informe(29, {QStringLiteral("mintLibro = -1")});
    ASSERT_FALSE(compras.empty());
    EXPECT_EQ(Comprobantes(compras), Comprobantes(libro(-1)));

    // A credit note in force subtracts from the sales book (the demo's is annulled).
    const Fila nota = Consultar(QStringLiteral(
        "SELECT c.ComID, c.ComEstado, c.ComTotal FROM cceComprobantes c INNER JOIN "
        "cceTipoComprobante t ON t.TCoCodigo = c.ComTipo WHERE t.TCoClasificacion = 9"))[0];
    const QString estado
        = QStringLiteral("UPDATE cceComprobantes SET ComEstado = %1 WHERE ComID = %2");
    // The credit note is put in force, the report is run, and the note's saved state is restored,
    // so the shared database is left as it was.
    connection->execute(estado.arg(0).arg(vb::CLng(nota.at("comid"))));
    const std::vector<Fila> conNota = Informe(29);
    connection->execute(estado.arg(vb::CLng(nota.at("comestado"))).arg(vb::CLng(nota.at("comid"))));
    // In force, the note lowers the sales book's total by its own total.
    EXPECT_NEAR(Suma(conNota, "total"), Suma(ventas, "total") - vb::CDbl(nota.at("comtotal")),
                kCentavo);
}

// Each contact's running account moves the receivable and payable accounts as the entries that
// summarise its documents do; documents out of force move nothing.
TEST_F(Informes, RunningAccountsByContactAgreeWithTheReceivablesAndPayables)
{
    const std::vector<Fila> cuentas = Informe(15);
    ASSERT_FALSE(cuentas.empty()) << ultimaSentencia.toStdString();
    // No row of the report may carry a document out of force.
    const std::set<int> fuera = Comprobantes(Consultar(kFueraDeVigencia));
    for (const Fila &f : cuentas)
        EXPECT_EQ(fuera.count(vb::CLng(f.at("comid"))), 0u) << vb::CLng(f.at("comid"));

    // The registered entries, keyed by asiid.
    const std::set<int> asentados = Comprobantes(
        Consultar(QStringLiteral("SELECT AsiID FROM cceAsientos WHERE AsiEstado = 1")), "asiid");
    double documentos = 0;
    QStringList asientos;
    for (const Fila &f : cuentas) {
        // Only documents whose summary entry exists and is registered are compared with the
        // ledger.
        if (f.at("comasiento").isNull() || !asentados.count(vb::CLng(f.at("comasiento"))))
            continue;
        documentos += vb::CDbl(f.at("debe")) - vb::CDbl(f.at("haber"));
        asientos << QString::number(vb::CLng(f.at("comasiento")));
    }
    ASSERT_FALSE(asientos.isEmpty());
    // The signed balance of those entries' lines on receivable and payable accounts; an entry
    // listed twice in IN still counts once.
    const double libroMayor = Valor(
        QStringLiteral("SELECT SUM(CASE WHEN l.ACuDebe IS NULL THEN -l.ACuImporteMC ELSE "
                       "l.ACuImporteMC END) FROM cceAsientoCuenta l INNER JOIN cceCuentas c ON "
                       "c.CueID = l.ACuCuenta INNER JOIN sisTipoCuenta t ON t.TCuID = c.CueTipo "
                       "WHERE t.TCuTipoReferencia IN (1, 2) AND l.ACuIDAsiento IN (%1)")
            .arg(asientos.join(QLatin1Char(','))));
    EXPECT_NEAR(documentos, libroMayor, kCentavo);
    // A zero total would make the agreement above trivial.
    EXPECT_NE(documentos, 0);

    // One contact's account: what its documents in force left on its account by the end.
    const std::vector<Fila> obrien = Informe(15, {QStringLiteral("mlngEnte = 301")});
    ASSERT_FALSE(obrien.empty());
    EXPECT_NEAR(Suma(obrien, "debe") - Suma(obrien, "haber"),
                Valor(QStringLiteral(
                    "SELECT SUM(ComTotal) FROM cceComprobantes WHERE ComProveedor = 301 AND "
                    "ComEstado IN (0, 1) AND ComTipo = 2")),
                kCentavo);
    // Lines before the period only make the previous balance.
    const std::vector<Fila> diciembre = Informe(15, {}, "'20261201'");
    double anterior = 0;
    // Rows flagged with anterior = 1 are the lines before December that make up the previous
    // balance.
    for (const Fila &f : diciembre)
        if (vb::CLng(f.at("anterior")) == 1)
            anterior += vb::CDbl(f.at("debe")) - vb::CDbl(f.at("haber"));
    // The demo has lines before December, so the previous balance is not zero.
    EXPECT_NE(anterior, 0);
}

// Authorising documents needs the capital right "T" on the documents and writes every ticked
// document or none: one changed since it was read, or one out of force, undoes the others.
TEST_F(Informes, AuthorisingDocumentsNeedsTheRightAndCurrentDocuments)
{
    vbscript::ScriptControl control;
    control.addObject(QStringLiteral("rdoCBase"), db::connectionObject(connection), true);
    clsVBAFuncs::Host vba;
    control.addObject(QStringLiteral("VBA"),
                      vb::DispatchRef(new clsVBAFuncs(clsVBAFuncs::Scope::Document, vba)), true);
    auto derechos = std::make_shared<QString>();
    auto objeto = std::make_shared<QString>();
    control.addObject(QStringLiteral("Query"),
                      vb::DispatchRef(new ObjetoDocumento(
                          "clsQuery", [derechos, objeto](const QString &m, vb::CallKind,
                                                         std::span<vb::Variant> a) {
                              // Records which object the rights are asked for, and answers the
                              // rights set by the test.
                              if (m != "permiso")
                                  return vb::Variant();
                              *objeto = vb::CStr(a[0]);
                              return vb::Variant(*derechos);
                          })));
    // User 2 is the one authorising, so the written user can be told apart from the user 1 that
    // Informe runs as.
    control.addCode(
        QStringLiteral("Dim psIDEmpresa, psIDUsuario\rpsIDEmpresa = 1: psIDUsuario = 2\r"));
    control.addCode(Script(12));

    // Report 12 lists exactly the documents in force that nobody has authorised yet.
    const std::vector<Fila> pendientes = Informe(12);
    ASSERT_EQ(Comprobantes(pendientes),
              Comprobantes(Consultar(
                  QStringLiteral("SELECT ComID FROM cceComprobantes WHERE ComEstado IN (0, 1) AND "
                                 "ComUsuarioAutoriza IS NULL"))));
    ASSERT_GE(pendientes.size(), 2u);
    const auto item = [](int id, const QString &sello) {
        return QStringLiteral("\"%1|\" & CStr(CDate(\"%2\"))").arg(id).arg(sello);
    };
    const auto itemDe = [&](const Fila &f) {
        return item(vb::CLng(f.at("comid")), vb::CStr(f.at("comfechamodificacion")));
    };
    const QString ambos = QStringLiteral("AutorizarLista(Array(%1, %2))")
                              .arg(itemDe(pendientes[0]), itemDe(pendientes[1]));
    const QString ids = QStringLiteral("%1, %2")
                            .arg(vb::CLng(pendientes[0].at("comid")))
                            .arg(vb::CLng(pendientes[1].at("comid")));
    const QString autorizados = QStringLiteral("SELECT COUNT(*) FROM cceComprobantes WHERE "
                                               "ComUsuarioAutoriza IS NOT NULL AND ComID IN (%1)")
                                    .arg(ids);

    // No rights, rights without "T", and a lower-case "t" all refuse with -1 and write nothing.
    for (const char *sinDerecho : {"", "AM", "amt"}) {
        *derechos = QLatin1String(sinDerecho);
        EXPECT_EQ(vb::CLng(control.eval(ambos)), -1) << sinDerecho;
        EXPECT_EQ(Valor(autorizados), 0);
    }
    // The rights asked for are those on the documents object.
    EXPECT_EQ(*objeto, QStringLiteral("Comprobantes"));

    *derechos = QStringLiteral("AMT");
    const QString viejo
        = QStringLiteral("AutorizarLista(Array(%1, %2))")
              .arg(itemDe(pendientes[0]), item(vb::CLng(pendientes[1].at("comid")), "2020-01-01"));
    // A stale stamp on the second document returns -2, and the first one is not left authorised.
    EXPECT_EQ(vb::CLng(control.eval(viejo)), -2);
    EXPECT_EQ(Valor(autorizados), 0);
    // A draft is no document to authorise, whatever its stamp.
    const Fila borrador = Consultar(QStringLiteral(
        "SELECT ComID, ComFechaModificacion FROM cceComprobantes WHERE ComEstado = 3"))[0];
    // A draft (state 3) in the list returns -2 even with its current stamp, and undoes the other
    // document.
    EXPECT_EQ(vb::CLng(control.eval(QStringLiteral("AutorizarLista(Array(%1, %2))")
                                        .arg(itemDe(pendientes[0]), itemDe(borrador)))),
              -2);
    EXPECT_EQ(Valor(autorizados), 0);

    // With the capital right and current stamps, both documents are authorised by user 2, and a
    // second run returns -2 without writing again.
    EXPECT_EQ(vb::CLng(control.eval(ambos)), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM cceComprobantes WHERE "
                                   "ComUsuarioAutoriza = 2 AND ComID IN (%1)")
                        .arg(ids)),
              2);
    // A second run finds them authorised already: nothing is written twice.
    EXPECT_EQ(vb::CLng(control.eval(ambos)), -2);
}

} // namespace
