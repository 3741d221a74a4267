// The report document on its own (no browser pane): start sequence, the script's "Query",
// query tabs, commands and menu actions, on a database built from the schema and seeds that the
// document opens through the suite's settings of a temporary home.
#include "fakes.h"

#include "querydoc/articulopanel.h"
#include "querydoc/filtrosdocumento.h"
#include "querydoc/frmenviarmail.h"
#include "querydoc/hostscript.h"
#include "querydoc/listaimagenes.h"
#include "querydoc/vymquery2008.h"

#include "common/carpetasesion.h"
#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "filterctl/ctrfiltros.h"
#include "grid/flexgrid.h"
#include "grid/sheetreader.h"
#include "mailctl/vymsmail.h"
#include "suite/clsentorno.h"
#include "suite/suitesettings.h"
#include "ui/commandbar.h"
#include "ui/commandbarcontrol.h"
#include "ui/commandbars.h"
#include "ui/oneshottimer.h"
#include "ui/printers.h"
#include "ui/tabcontrol.h"
#include "ui/twips.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/regional.h"
#include "vbscript/scriptcontrol.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace querydoc;

namespace {

// The document's boxes go to the test's log.
class DialogosDelTest : public querydoctest::FakeDialogos {
public:
    // Holds a reference to the fixture's `cajas`, so that list must outlive every dialog object
    // the document asks for.
    explicit DialogosDelTest(QStringList &destino) : m_destino(destino) {}
    // The log reaches the test only here, when the document drops its dialog object. That is why
    // the tests reset `documento` before they count `cajas`, and why a count taken while the
    // document lives is still 0, as the grid-menu test checks.
    ~DialogosDelTest() override { m_destino << log; }

private:
    QStringList &m_destino;
};

// Every wait ends on the state it waits for; the limit only keeps a hang from lasting, and is
// long because a loaded machine may take many seconds to start a report or activate a window.
constexpr int kGuardia = 120000;

// Polls `hecho` while pumping events in slices of at most 20 ms. It checks once more after the
// loop, so a state reached on the last pass still counts. False means the limit ran out; callers
// wrap it in ASSERT_TRUE where the state matters and ignore it where a later check decides.
bool esperar(const std::function<bool()> &hecho)
{
    QElapsedTimer reloj;
    reloj.start();
    while (!hecho() && reloj.elapsed() < kGuardia)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return hecho();
}

// Each test gets a fresh temporary home with its own database and settings, opens one report
// through `abrir`, and reads what the document did through the script engine (`eval`), its named
// timers and the boxes it logged.
class DocumentoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected texts assume these settings: "Verdadero" and "Falso" for booleans, the
        // comma as decimal separator (as in "1500,25" or "60,00"), the point for thousands, and
        // day-first dates such as "31/12/2026".
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        // Pointing the three XDG folders into the temporary home keeps whatever a test writes to
        // settings, such as the workstation language in the F5 tests, out of the next test and out
        // of the user's own files.
        qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toUtf8());
        qputenv("XDG_CACHE_HOME", QDir(home.path()).filePath("cache").toUtf8());
        const QString archivo = QDir(home.path()).filePath(QStringLiteral("datos.db"));
        // The database file sits in the temporary home, so it goes away with `home` when the
        // fixture is destroyed.
        dbsetup::createDatabase(archivo, true);
        // The key "vym01" is the same `psckey` that `abrir` puts in the start line; the document
        // finds this file through it.
        clsEntorno::configureSqlite(QStringLiteral("vym01"), archivo);
        // This is a connection of the test's own. It stores the report script and counts rows
        // independently of whatever connection the document opens.
        conexion = std::make_unique<db::Connection>(dbsetup::connectString(archivo));
    }

    // Opens report 60 with `script` and waits until it has started (or given up).
    vymQuery2008 &abrir(const QString &script, const QString &extra = {})
    {
        // These values are bound in order to the two `?` of the INSERT: the report's name, then
        // its script.
        const vb::Variant valores[] = {vb::Variant(QStringLiteral("Prueba")), vb::Variant(script)};
        // Deleting first lets `abrir` run twice in one test with the same id 60, as the state-file
        // test does, without hitting a duplicate key.
        conexion->execute(QStringLiteral("DELETE FROM sisQueries WHERE QueID = 60"));
        conexion->execute(QStringLiteral("INSERT INTO sisQueries (QueID, QueNombre, QueScript) "
                                         "VALUES (60, ?, ?)"),
                          valores);
        // The system's services are the starting point, and only boxes and mail are replaced, so
        // every other service the document uses stays as in production.
        vymQuery2008::Servicios servicios = vymQuery2008::serviciosDelSistema();
        // Each request gets a new logging object, which appends its log to `cajas` when the
        // document destroys it.
        servicios.dialogos = [this] { return std::make_unique<DialogosDelTest>(cajas); };
        // The document always gets a mail handler. The lambda reads `correo` only when called, so
        // a test may set `correo` after `abrir`, as the mail test does.
        servicios.correo = [this](frmEnviarMail &f) {
            if (correo)
                correo(f);
        };
        // Assigning over a previous document destroys it first, which also flushes its boxes into
        // `cajas`.
        documento = std::make_unique<vymQuery2008>(QString(), servicios);
        documento->resize(900, 600);
        documento->show();
        // The start line is a list of `key=value` pairs separated by "|". `extra` follows the last
        // "|"; its own pairs are separated the same way, and its last pair needs no terminator, as
        // "prmExtra=hola" becomes a script variable in the first test.
        documento->Inicializar(QStringLiteral("psidqy=60|psidempresa=1|psidusuario=1|psckey=vym01|"
                                              "pskeyinit=|")
                               + extra);
        // A refused start asks for the error page and keeps the wait panel.
        esperar([&] {
            // Any of three states ends the wait: the wait panel hidden (the report started), the
            // document leaving, or a target queued in `tmTempo`'s tag. The outcome is not checked
            // here, so each test asserts `estado()` itself.
            return documento->findChild<QWidget *>(QStringLiteral("picShow"))->isHidden()
                   || documento->saliendo() || !timer("tmTempo")->Tag().isEmpty();
        });
        // The reference stays valid only until `documento` is reset or assigned again.
        return *documento;
    }
    QString titulo() const
    {
        // Reads the label that the scripts fill through `Query.Tit_Caption`.
        return documento->findChild<QLabel *>(QStringLiteral("lbTitle"))->text();
    }
    QString eval(const QString &expresion)
    {
        // Evaluates in the document's live script engine, so module-level variables such as
        // `corridas` are visible. Under the Spanish settings `CStr` yields texts such as
        // "Verdadero" or "1500,25", and an Empty variable yields an empty text.
        return vb::CStr(documento->host().control()->eval(expresion));
    }
    ui::OneShotTimer *timer(const char *nombre) const
    {
        // The lookup is by object name among the document's descendants, so a misspelt name gives
        // null.
        return documento->findChild<ui::OneShotTimer *>(QString::fromLatin1(nombre));
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order of declaration, so `cajas` would die before
        // `documento`. Resetting here first lets the last dialog object write into a living list,
        // and closes the document before its database connection and home folder go.
        documento.reset();
    }

    // Deleted together with its contents when the fixture goes, after the document and the
    // connection.
    QTemporaryDir home;
    std::unique_ptr<db::Connection> conexion;
    std::unique_ptr<vymQuery2008> documento;
    // One entry per box the document showed, in the form the fake dialogs log, for example
    // "MsgError(text||Query|13 - ...)", as the tests' prefixes show.
    QStringList cajas;
    // What the test does with the mail form the document shows.
    std::function<void(frmEnviarMail &)> correo;
};

// This is the smallest report the tests build on. `fnc_InicializarControles` counts in
// `controles`, `fnc_CargarLista` counts runs in `corridas` and titles the report "Corrida n", and
// `Recibir` keeps what an action passes. Statements are separated by "\r" here, as in every script
// of this file.
const QString kBase = QStringLiteral(
    "Dim corridas, controles, recibido\r"
    "Sub fnc_InicializarControles\r controles = controles + 1\rEnd Sub\r"
    "Sub fnc_CargarLista\r corridas = corridas + 1\r Query.Tab_Caption = \"no en la primera\"\r"
    " Query.Tit_Caption = \"Corrida \" & corridas\rEnd Sub\r"
    "Sub Recibir(v)\r recibido = v\rEnd Sub\r");

} // namespace

TEST_F(DocumentoTest, StartsRunsAndTakesTheShellsCommands)
{
    // Two menu entries with ids 5 and 6 are added during the filter start; their actions call
    // `Recibir` with 1 and 2, so `recibido` later tells which entry ran.
    vymQuery2008 &doc = abrir(kBase + QStringLiteral("Sub fnc_InicializarFiltros\r"
                                                     " Query.AddMenuItem 5, 0, \"Uno\", \"vymqfs:Recibir 1\", 1, 0\r"
                                                     " Query.AddMenuItem 6, 0, \"Dos\", \"vymqfs:Recibir 2\", 1, 0\r"
                                                     "End Sub\r"),
                              QStringLiteral("prmExtra=hola"));
    // State 2 is the one every test requires before it uses the document.
    ASSERT_EQ(doc.estado(), 2) << cajas.join('\n').toStdString();
    EXPECT_EQ(titulo(), QStringLiteral("Corrida 1"));
    EXPECT_EQ(doc.tabs().Item(0)->Caption(), QString()) << "no tab caption while the report starts";
    // The start line's extra pair became a script variable. Its own keys are visible as well:
    // `psIDEmpresa` reads the `psidempresa` value, under a different casing.
    EXPECT_EQ(eval(QStringLiteral("prmExtra")), QStringLiteral("hola"));
    EXPECT_EQ(eval(QStringLiteral("psIDEmpresa")), QStringLiteral("1"));
    // The report's own tab and the add-tab item, a pseudo tab captioned "Nueva" and drawn with an
    // icon.
    EXPECT_EQ(doc.tabs().ItemCount(), 2);
    EXPECT_TRUE(doc.tabs().Item(1)->Pseudo());
    EXPECT_EQ(doc.tabs().Item(1)->Caption(), QStringLiteral("Nueva"));
    EXPECT_EQ(doc.tabs().findChild<QTabBar *>()->tabText(1), QStringLiteral("Nueva"))
        << "the add-tab item shows its caption";
    EXPECT_FALSE(doc.tabs().findChild<QTabBar *>()->tabIcon(1).isNull())
        << "the add-tab item shows its icon";

    // Setting the dynamic property "accion" hands the document a command as the shell would.
    // "GEN_CONSULTAR" runs the report again, so `corridas` goes to 2, and after this second run
    // the tab shows the title "Corrida 2".
    doc.setProperty("accion", QStringLiteral("GEN_CONSULTAR"));
    EXPECT_EQ(eval(QStringLiteral("corridas")), QStringLiteral("2"));
    EXPECT_EQ(doc.tabs().Item(0)->Caption(), QStringLiteral("Corrida 2"));
    // Command names match only as written in upper case. The lower-case form is ignored and
    // `corridas` stays at 2.
    doc.setProperty("accion", QStringLiteral("gen_consultar"));
    EXPECT_EQ(eval(QStringLiteral("corridas")), QStringLiteral("2"));

    // Two entries in quick succession: only the second runs, from the timer.
    doc.setProperty("accion", 10005);
    doc.setProperty("accion", QStringLiteral("10006"));
    EXPECT_EQ(timer("tmMnu")->Interval(), 400);
    // Right after the two commands nothing has run, because the action waits on `tmMnu`.
    EXPECT_EQ(eval(QStringLiteral("IsEmpty(recibido)")), QStringLiteral("Verdadero"));
    ASSERT_TRUE(esperar([&] { return eval(QStringLiteral("recibido")) == QStringLiteral("2"); }));
    // One more pass of the event loop gives a late run of the first entry a chance to overwrite
    // `recibido`; the next check shows none came.
    QApplication::processEvents();
    EXPECT_EQ(eval(QStringLiteral("recibido")), QStringLiteral("2"));
    EXPECT_TRUE(cajas.isEmpty()) << cajas.join('\n').toStdString();
}

TEST_F(DocumentoTest, GridMenuEntriesAndActionStrings)
{
    vymQuery2008 &doc = abrir(kBase);
    ASSERT_EQ(doc.estado(), 2);
    // Entries are set straight into the grid menu after the start. `accion` holds the script text
    // the entry runs, and a placeholder such as "[C0]" is filled from column 0 of the current row.
    ItemMenu entrada;
    entrada.id = 83;
    entrada.accion = QStringLiteral("vymqfs:Recibir 83");
    ItemMenu otra;
    otra.id = 90;
    otra.accion = QStringLiteral("vymqfs:Recibir [C0]");
    doc.menuGrilla() = {entrada, otra};

    // 83 is the built-in average; 90 needs a data row, and the grid has none.
    doc.EjecutarPopup(83);
    EXPECT_FALSE(timer("tmMnu")->Enabled());
    // Entry 90 is scheduled on `tmMnu` with 200 ms, half the delay that commands from the shell
    // get.
    doc.EjecutarPopup(90);
    EXPECT_EQ(timer("tmMnu")->Interval(), 200);
    // The timer stops without calling the script: with only the header row there is no row to fill
    // "[C0]" from, so `recibido` stays Empty.
    esperar([&] { return !timer("tmMnu")->Enabled(); });
    EXPECT_EQ(eval(QStringLiteral("IsEmpty(recibido)")), QStringLiteral("Verdadero"));

    // The grid gets two columns and one data row, and row 1 becomes current, so "[C0]" reads
    // "1.500,25".
    grid::FlexGrid &grilla = *doc.grillaActual();
    grilla.setCols(2);
    grilla.setRows(2);
    grilla.setTextMatrix(1, 0, QStringLiteral("1.500,25"));
    grilla.setRow(1);
    doc.EjecutarPopup(90);
    ASSERT_TRUE(esperar([&] { return !timer("tmMnu")->Enabled(); }));
    // The placeholder reaches the script as a number: the thousands point is gone, and `CStr`
    // shows the decimal comma.
    EXPECT_EQ(eval(QStringLiteral("recibido")), QStringLiteral("1500,25"));

    // A placeholder that is no column: the document's text 914.
    doc.ProgramarAccion(5, QStringLiteral("vymqfs:Recibir [Cx]"));
    ASSERT_TRUE(esperar([&] { return !timer("tmMnu")->Enabled(); }));
    ASSERT_EQ(cajas.size(), 0) << "boxes are logged when the dialog object goes";
    documento.reset();
    // The single box carries error 13 from interpreting "[Cx]" under the document's heading for a
    // failed action.
    ASSERT_EQ(cajas.size(), 1);
    EXPECT_TRUE(cajas[0].startsWith(
        QStringLiteral("MsgError(Error al interpretar la acción a ejecutar..||Query|13 - ")))
        << cajas[0].toStdString();
}

TEST_F(DocumentoTest, QueryTabsKeepTheirGridIndexes)
{
    // `Agregar` lets the test add a query tab the way a script does, through
    // `Query.Tab_AddQueryTab`.
    vymQuery2008 &doc = abrir(kBase + QStringLiteral(
                                          "Sub Agregar\r Query.Tab_AddQueryTab\rEnd Sub\r"));
    ASSERT_EQ(doc.estado(), 2);
    doc.host().ScripRunProcedure(QStringLiteral("Agregar"), vb::Variant(QString()));
    doc.host().ScripRunProcedure(QStringLiteral("Agregar"), vb::Variant(QString()));
    ui::TabControl &tabs = doc.tabs();
    // The report tab, two query tabs and the add-tab item, which stays last.
    ASSERT_EQ(tabs.ItemCount(), 4);
    // A query tab's tag is its grid index as text: the first added tab gets "1", the second "2".
    EXPECT_EQ(tabs.Item(1)->Tag(), QStringLiteral("1"));
    EXPECT_EQ(tabs.Item(2)->Tag(), QStringLiteral("2"));
    EXPECT_TRUE(tabs.Item(3)->Pseudo());
    // The tab just added becomes current, so the current grid index is 2.
    EXPECT_EQ(doc.indiceGrillaActual(), 2);
    // `fnc_InicializarControles` ran once for the report's grid and once for each added tab: 1 + 2
    // = 3.
    EXPECT_EQ(eval(QStringLiteral("controles")), QStringLiteral("3"));
    // One saved filter state per real tab; the add-tab item has none.
    EXPECT_EQ(doc.estadoFiltrosTabs().size(), 3);

    // Closing the tab at position 1: the one behind keeps its grid; the first tab stays.
    tabs.setSelectedItem(1);
    EXPECT_EQ(doc.indiceGrillaActual(), 1);
    // The first tool button found among the tab control's children is the one that closes the
    // selected tab.
    QToolButton *cerrar = tabs.findChild<QToolButton *>();
    ASSERT_NE(cerrar, nullptr);
    cerrar->click();
    ASSERT_EQ(tabs.ItemCount(), 3);
    // The tab that held index 2 moves to position 1 and keeps tag "2"; indexes are not renumbered.
    EXPECT_EQ(tabs.Item(1)->Tag(), QStringLiteral("2"));
    // The closed tab's filter state goes with it, leaving 2.
    EXPECT_EQ(doc.estadoFiltrosTabs().size(), 2);
    tabs.setSelectedItem(0);
    // The same button does nothing on the report's tab at position 0.
    cerrar->click();
    EXPECT_EQ(tabs.ItemCount(), 3) << "the report's own tab cannot be closed";

    // A third tab takes the next index, never a freed one.
    doc.host().ScripRunProcedure(QStringLiteral("Agregar"), vb::Variant(QString()));
    // Grid index 1 was freed by the close, yet the new tab gets "3", the next number after the
    // highest ever given.
    EXPECT_EQ(tabs.Item(2)->Tag(), QStringLiteral("3"));
    // Closing the last query tab leaves its neighbour current, never the add-tab item.
    cerrar->click();
    // Position 1 becomes current, and its tag is "2", so the current grid index is 2.
    EXPECT_EQ(doc.indiceGrillaActual(), 2);
}

TEST_F(DocumentoTest, QueryEventsEdges)
{
    // `Fil_Filas = 0` keeps the filter panel closed at start. The two `AddAccion` lines switch off
    // the add-tab item and the filter action, as the checks after `estado()` show. `Filas` and
    // `Ir` let the test drive the panel's rows and navigation afterwards.
    vymQuery2008 &doc = abrir(kBase + QStringLiteral(
                                          "Sub fnc_InicializarFiltros\r Query.Fil_Filas = 0\r"
                                          " Query.AddAccion(6) = 0\r Query.AddAccion(3) = 2\rEnd Sub\r"
                                          "Sub Filas(n)\r Query.Fil_Filas = n\rEnd Sub\r"
                                          "Sub Ir(u)\r Query.NavigateTo u\rEnd Sub\r"));
    ASSERT_EQ(doc.estado(), 2) << cajas.join('\n').toStdString();
    EXPECT_TRUE(doc.panelFiltros().isHidden());
    // The panel reports a height of 420 even while hidden with zero rows.
    EXPECT_EQ(doc.panelFiltros().Height(), 420);
    EXPECT_EQ(doc.tabs().ItemCount(), 1) << "no add-tab item without the print mode";
    EXPECT_FALSE(doc.acciones().filtrar);

    // Arguments go as `vb::Variant`s. A 16-bit integer here opens the panel with two rows and
    // brings its height, and its maximum, to 1170.
    doc.host().ScripRunProcedure(QStringLiteral("Filas"), vb::Variant(int16_t(2)));
    EXPECT_FALSE(doc.panelFiltros().isHidden());
    EXPECT_EQ(doc.panelFiltros().Height(), 1170);
    EXPECT_EQ(doc.panelFiltros().HeightMax(), 1170);
    // 87 rows make the height computation overflow. The height keeps 1170 and the script error,
    // number 6, is reported in a box, which is the one box checked at the end.
    doc.host().ScripRunProcedure(QStringLiteral("Filas"), vb::Variant(int16_t(87)));
    EXPECT_EQ(doc.panelFiltros().Height(), 1170) << "the height overflows and stays";
    doc.host().ScripRunProcedure(QStringLiteral("Filas"), vb::Variant(int16_t(0)));
    EXPECT_FALSE(doc.panelFiltros().isHidden()) << "a shown panel stays shown";

    // Text arguments carry their quotes because they reach the script as a literal. A "VYMOBJ:"
    // target does not make the document leave.
    doc.host().ScripRunProcedure(QStringLiteral("Ir"), vb::Variant(QStringLiteral("\"VYMOBJ:WCuentas\"")));
    EXPECT_FALSE(doc.saliendo());
    // A "vymcod:" target does, and from then on `saliendo()` is true.
    doc.host().ScripRunProcedure(QStringLiteral("Ir"), vb::Variant(QStringLiteral("\"vymcod:otra\"")));
    EXPECT_TRUE(doc.saliendo());
    // While the document is leaving, commands are ignored and no new run starts.
    doc.setProperty("accion", QStringLiteral("GEN_CONSULTAR"));
    EXPECT_EQ(eval(QStringLiteral("corridas")), QStringLiteral("1")) << "no run while leaving";

    documento.reset();
    ASSERT_EQ(cajas.size(), 1);
    EXPECT_TRUE(cajas[0].startsWith(QStringLiteral("MsgError(Error ScripRunProcedure: 6 - ")))
        << cajas[0].toStdString();
}

TEST_F(DocumentoTest, AFailedRunShowsTheLinesAndTheDocumentStaysUsable)
{
    // Without `kBase`, this script's run divides by zero, which fails the report's load with error
    // 11.
    vymQuery2008 &doc = abrir(QStringLiteral("Sub fnc_InicializarControles\rEnd Sub\r"
                                             "Sub fnc_CargarLista\r Dim x\r x = 1 / 0\rEnd Sub"));
    ASSERT_EQ(doc.estado(), 2);
    // After the failure the grid repaints again and the script engine may show UI again, so the
    // document can be used after the error box.
    EXPECT_TRUE(doc.grillaActual()->Redraw());
    EXPECT_TRUE(doc.host().control()->allowUI());
    documento.reset();
    ASSERT_EQ(cajas.size(), 1);
    // The box names the failing step and the error number, and, as the next check shows, ends with
    // the script's lines.
    EXPECT_TRUE(cajas[0].startsWith(QStringLiteral("MsgError(Error - RunQuery: 11 - ")))
        << cajas[0].toStdString();
    EXPECT_TRUE(cajas[0].endsWith(QStringLiteral(" Dim x\r x = 1 / 0\rEnd Sub)")))
        << cajas[0].toStdString();
}

TEST_F(DocumentoTest, HelpGoesThroughTheNavigationTimer)
{
    // `Ayudar` sets the help topic from the script.
    vymQuery2008 &doc = abrir(kBase + QStringLiteral("Sub Ayudar(t)\r Query.Ayuda = t\rEnd Sub\r"));
    ASSERT_EQ(doc.estado(), 2);
    doc.setProperty("accion", QStringLiteral("GEN_AYUDA"));
    // With no topic set, "GEN_AYUDA" queues nothing.
    EXPECT_FALSE(timer("tmTempo")->Enabled()) << "no help topic, no help";
    doc.host().ScripRunProcedure(QStringLiteral("Ayudar"), vb::Variant(QStringLiteral("\"mayor.htm\"")));
    // Setting a topic also switches the help action on.
    EXPECT_TRUE(doc.acciones().ayuda);
    doc.setProperty("accion", QStringLiteral("GEN_AYUDA"));
    EXPECT_TRUE(timer("tmTempo")->Enabled());
    // The help page goes out as a navigation target in `tmTempo`'s tag, made of a fixed prefix and
    // the topic "mayor.htm".
    EXPECT_EQ(timer("tmTempo")->Tag(), QStringLiteral("vymNav:navhelp?Main|mayor.htm"));
}

TEST_F(DocumentoTest, LayoutFollowsTheTitleAndTheFilterPanel)
{
    // `Abrir` opens the filter panel with n rows, and `SinTitulo` empties the title.
    vymQuery2008 &doc = abrir(kBase + QStringLiteral("Sub Abrir(n)\r Query.Fil_Filas = n\rEnd Sub\r"
                                                     "Sub SinTitulo\r Query.Tit_Caption = \"\"\rEnd Sub\r"));
    ASSERT_EQ(doc.estado(), 2);
    const QWidget &tabs = doc.tabs();
    auto *titulo = doc.findChild<QLabel *>(QStringLiteral("lbTitle"));
    // The tab control and the filter panel are placed below this line, the title's bottom edge in
    // pixels.
    const int pieTitulo = titulo->y() + titulo->height();
    // The title sits 80 twips from the left and 40 from the top, converted to pixels.
    EXPECT_EQ(titulo->pos(), QPoint(ui::twipsToPixels(80), ui::twipsToPixels(40)));
    // With the panel closed, the tabs begin 30 twips below the title.
    EXPECT_EQ(tabs.y(), pieTitulo + ui::twipsToPixels(30));
    // The tabs end above the totals and painting strip, 360 twips high, 90 above the bottom.
    EXPECT_NEAR(tabs.y() + tabs.height(), doc.height() - ui::twipsToPixels(90 + 360), 1);

    // Opening the panel with two rows pushes the tabs below it, while their bottom edge stays
    // where it was.
    doc.host().ScripRunProcedure(QStringLiteral("Abrir"), vb::Variant(int16_t(2)));
    const filterctl::ctrFiltros &panel = doc.panelFiltros();
    // The panel takes the place the tabs had: 30 twips below the title.
    EXPECT_EQ(panel.y(), pieTitulo + ui::twipsToPixels(30));
    // The tabs follow the panel with the same 30-twip gap; rounding the twips may leave a pixel
    // either way, hence the tolerance.
    EXPECT_NEAR(tabs.y(), panel.y() + panel.height() + ui::twipsToPixels(30), 1);
    EXPECT_NEAR(tabs.y() + tabs.height(), doc.height() - ui::twipsToPixels(90 + 360), 1);

    doc.host().ScripRunProcedure(QStringLiteral("SinTitulo"), vb::Variant(QString()));
    // The label shrinks to an empty rectangle at the origin, so nothing is reserved for it.
    EXPECT_EQ(titulo->geometry(), QRect(0, 0, 0, 0)) << "an empty title collapses";
    // With no title the panel starts 30 twips from the top.
    EXPECT_EQ(panel.y(), ui::twipsToPixels(30));
}

TEST_F(DocumentoTest, GridPopUpMenuFollowsTheActions)
{
    // The grid menu's entries as the script's MnuGrid leaves them, before the menus are built.
    static bool conEntradas = false;
    // The registration happens once per test process, through the static's initialiser. The hook
    // stays registered for every later document, so `conEntradas` limits it to the document this
    // test opens.
    static const bool registrada = [] {
        vymQuery2008::registrarExtension([](vymQuery2008 &doc) {
            // Other tests' documents pass through the hook too, and leave the grid menu alone.
            if (!conEntradas)
                return;
            ItemMenu a, separador, b;
            a.id = 90;
            a.caption = QStringLiteral("A");
            separador.id = 91;
            separador.caption = QStringLiteral("-");
            b.id = 92;
            b.caption = QStringLiteral("B");
            // This is a plain entry, a separator captioned "-", and a second plain entry, standing
            // as the script's `MnuGrid` leaves them before the menus are built.
            doc.menuGrilla() = {a, separador, b};
        });
        return true;
    }();
    ASSERT_TRUE(registrada);
    // Entries are on only while `abrir` builds this document's menus, and off again right after.
    conEntradas = true;
    vymQuery2008 &doc = abrir(kBase + QStringLiteral("Sub fnc_InicializarFiltros\r"
                                                     " Query.AddAccion(3) = 0\rEnd Sub\r"));
    conEntradas = false;
    ASSERT_EQ(doc.estado(), 2);
    // The grid's context menu is found under id 99; the other menu checked below is under id 80.
    ui::CommandBar *menu = doc.cmdBars()->FindContextMenu(99);
    ASSERT_NE(menu, nullptr);
    QList<int> ids;
    QList<bool> grupos;
    for (int i = 0; i < menu->Controls().Count(); ++i) {
        ids << menu->Controls().Item(i)->Id();
        grupos << menu->Controls().Item(i)->BeginGroup();
    }
    // The two built-in entries (104 and 105) come first, then 90 and 92. The separator entry
    // itself is gone.
    EXPECT_EQ(ids, (QList<int>{104, 105, 90, 92})) << "no filter items, no separator entry";
    // 90 starts a group after the built-ins, and 92 starts one where the separator stood.
    EXPECT_EQ(grupos, (QList<bool>{false, false, true, true}));
    // The caption pads the shortcut text into a column after the name.
    EXPECT_EQ(menu->Controls().Item(0)->Caption(), QStringLiteral("Buscar                     Ctrl+B"));
    ASSERT_NE(doc.cmdBars()->FindContextMenu(80), nullptr);
    // The menu under id 80 carries "Promedio" at position 2.
    EXPECT_EQ(doc.cmdBars()->FindContextMenu(80)->Controls().Item(2)->Caption(),
              QStringLiteral("Promedio"));
}

TEST_F(DocumentoTest, ShortcutsReachTheRegisteredOperations)
{
    // `SinBuscar` switches the find action off during the test.
    vymQuery2008 &doc = abrir(kBase + QStringLiteral("Sub SinBuscar\r Query.AddAccion(4) = 0\rEnd Sub\r"));
    ASSERT_EQ(doc.estado(), 2);
    // `registrarOperacion` replaces what each of these operations does with a recorder, so the
    // keys can be checked without opening dialogs or printing.
    QList<Operacion> hechas;
    for (Operacion op : {Operacion::BuscarSiguiente, Operacion::MostrarBuscar, Operacion::Imprimir})
        doc.registrarOperacion(op, [&hechas](const Orden &orden) { hechas << orden.operacion; });
    // The key event is sent to the document itself and delivered at once, without the event loop.
    auto tecla = [&](int key, Qt::KeyboardModifiers mods) {
        QKeyEvent evento(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(&doc, &evento);
    };
    // F3, Ctrl+B and Ctrl+P map to find next, show find and print, in that order.
    tecla(Qt::Key_F3, Qt::NoModifier);
    tecla(Qt::Key_B, Qt::ControlModifier);
    tecla(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(hechas, (QList<Operacion>{Operacion::BuscarSiguiente, Operacion::MostrarBuscar,
                                        Operacion::Imprimir}));
    hechas.clear();
    // With find off, F3 and Ctrl+B reach nothing, as the next check shows.
    doc.host().ScripRunProcedure(QStringLiteral("SinBuscar"), vb::Variant(QString()));
    tecla(Qt::Key_F3, Qt::NoModifier);
    tecla(Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(hechas.isEmpty()) << "the find keys follow the find action";
    // F5 runs the report again; it does not go through the registered operations.
    tecla(Qt::Key_F5, Qt::NoModifier);
    EXPECT_EQ(eval(QStringLiteral("corridas")), QStringLiteral("2"));
}

int main(int argc, char **argv)
{
    // The application object must exist before any widget. Google Test is initialised after it, on
    // the arguments Qt left in place.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// --- The filter panel -----------------------------------------------------------------------

namespace {

// A report that builds one control of every kind, in tab order: label 1, text 2, combo 3,
// dates 4 and 5, amount 6, check 7, period 8, account 9, article 10, the grid at 20.
const QString kPanel = kBase + QStringLiteral(
    "Dim eventos\r"
    "Sub fnc_InicializarFiltros\r"
    " Query.Fil_Filas = 3\r Query.GridTabIndex = 20\r"
    " Label.AddControl 0, 100, 100, 900, 1\r Label.Caption(0) = \"Desde\"\r"
    " Texto.AddControl 0, 1100, 100, 1200, 2\r"
    " Combo.AddControl 0, 2400, 100, 1200, 3\r Combo.AddItem 0, \"Uno\"\r Combo.AddItemData 0, \"Dos\", 7\r"
    " odFecha.AddControl 0, 3700, 100, 1200, 4\r odFecha.AddControl 1, 5000, 100, 1200, 5\r"
    " Calculadora.AddControl 0, 6300, 100, 1200, 6\r"
    " Check.AddControl 0, 100, 500, 1200, 7\r Check.Caption(0) = \"Con saldo\"\r"
    " cfPeriodo.Visible = True\r cfPeriodo.TabIndex = 8\r"
    " tCuenta.Visible = True\r tCuenta.TabIndex = 9\r"
    " tArticulo.Visible = True\r tArticulo.TabIndex = 10\r"
    " Boton.AddControl 0, 100, 900, 1200, 11\r Boton.Accion(0) = \"ACCION:vymqfs:Recibir 5\"\r"
    "End Sub\r"
    "Sub cfCombo_Change(i)\r eventos = eventos & \"|Change \" & i\rEnd Sub\r"
    "Sub cfCombo_Click(i)\r eventos = eventos & \"|Click \" & i\rEnd Sub\r"
    "Sub cfCombo_KeyPress(i, k)\r eventos = eventos & \"|Key \" & i & \" \" & k\rEnd Sub\r"
    "Sub cfCombo_Validate(i, c)\r eventos = eventos & \"|Validate \" & i & \" \" & TypeName(c)\rEnd Sub\r"
    "Sub Texto_Change(i)\r eventos = eventos & \"|TChange \" & i\rEnd Sub\r"
    "Sub Texto_KeyPress(i, k)\r eventos = eventos & \"|TKey \" & i & \" \" & k\rEnd Sub\r"
    "Sub Articulo_Change(a, v)\r eventos = eventos & \"|Art \" & a & \" \" & v\rEnd Sub\r");

// Sends a press and then a release, both delivered at once through `sendEvent`. `texto` is what
// the key types, for example "\r" for Return.
void pulsar(QWidget *w, int tecla, const QString &texto = {})
{
    QKeyEvent abajo(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &abajo);
    QKeyEvent arriba(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &arriba);
}

// Sends a left button press and release at the widget's centre, also delivered at once.
void clic(QWidget *w)
{
    const QPointF centro = QRectF(w->rect()).center();
    // The global position is computed from the same centre, so handlers that read either position
    // agree.
    QMouseEvent abajo(QEvent::MouseButtonPress, centro, w->mapToGlobal(centro), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &abajo);
    // On release no button is held any more, hence `Qt::NoButton` as the buttons state.
    QMouseEvent arriba(QEvent::MouseButtonRelease, centro, w->mapToGlobal(centro), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &arriba);
}

} // namespace

TEST_F(DocumentoTest, EveryKindAnswersItsRowOfTheMemberTable)
{
    abrir(kPanel);
    ASSERT_EQ(documento->estado(), 2) << cajas.join('\n').toStdString();
    // Each row names a member, a value to write as script text, and the letters of the kinds that
    // give the value back when read.
    struct Miembro {
        const char *nombre;
        const char *valor;
        const char *responden; // kinds whose read gives the value back
    } miembros[] = {
        {"Text", "12", "IT"},     {"Tag", "\"t\"", "FITLK"}, {"Caption", "\"c\"", "LK"},
        {"Formato", "\"0.0\"", "I"}, {"BackColor", "255", "CFITLK"}, {"ForeColor", "65280", "CFITLK"},
        {"Left", "300", "CFITLK"}, {"Top", "450", "CFITLK"},      {"Width", "1500", "CFITLK"},
        {"Height", "330", "CFITLK"}, {"TabIndex", "12", "CFITLK"}, {"Value", "1", "IK"},
    };
    // The kind letters used in `responden`, each mapped to the script name of the control array it
    // stands for.
    const std::pair<char, const char *> tipos[] = {{'C', "Combo"}, {'F', "odFecha"}, {'I', "Calculadora"},
                                                   {'T', "Texto"}, {'L', "Label"},   {'K', "Check"}};
    for (const auto &[letra, objeto] : tipos) {
        for (const Miembro &m : miembros) {
            // Builds the member on the first control of the array, for example "Texto.Text(0)".
            const QString miembro = QStringLiteral("%1.%2(0)").arg(QLatin1String(objeto), QLatin1String(m.nombre));
            // Every member is written on every kind, even where the kind ignores it, so the test
            // also proves such writes raise no error.
            documento->host().control()->executeStatement(miembro + QStringLiteral(" = ") + QLatin1String(m.valor));
            // Example: for Combo ('C') and "Text", "IT" has no 'C', so the read must come back
            // empty.
            const bool responde = QByteArray(m.responden).contains(letra);
            // String values such as "\"t\"" are written quoted but read back without the quotes.
            QString esperado = responde ? QString::fromLatin1(m.valor).remove(QLatin1Char('"')) : QString();
            // Position, size, colours and tab order read "0" on a kind that keeps none of them,
            // instead of an empty text. The check is a substring match on the member's name.
            if (!responde && QByteArray("BackColor ForeColor Left Top Width Height TabIndex").contains(m.nombre))
                esperado = QStringLiteral("0");
            EXPECT_EQ(eval(miembro), esperado) << objeto << "." << m.nombre;
        }
        // Only the combo takes list items. It already holds "Uno" and "Dos" from the script, so
        // adding "x" makes 3; every other kind reports 0.
        documento->host().control()->executeStatement(QStringLiteral("%1.AddItem 0, \"x\"").arg(QLatin1String(objeto)));
        EXPECT_EQ(eval(QStringLiteral("%1.ListCount(0)").arg(QLatin1String(objeto))),
                  letra == 'C' ? QStringLiteral("3") : QStringLiteral("0"))
            << objeto;
    }
    // The date box at index 1 was created by the script but never given a value.
    EXPECT_EQ(eval(QStringLiteral("odFecha.HasValue(1)")), QStringLiteral("Falso")) << "a new date box is empty";
    EXPECT_EQ(eval(QStringLiteral("CDbl(odFecha.DateValue(1))")), QStringLiteral("0"));
    // The value is written as a day-first text and read back in the same form.
    documento->host().control()->executeStatement(QStringLiteral("odFecha.DateValue(1) = \"01/03/2026\""));
    EXPECT_EQ(eval(QStringLiteral("odFecha.DateValue(1)")), QStringLiteral("01/03/2026"));
    // True because the loop above wrote 12 into `Calculadora.Text(0)`.
    EXPECT_EQ(eval(QStringLiteral("Calculadora.HasValue(0)")), QStringLiteral("Verdadero"));
    // 1234.5 is written with the script's point and shown with the Spanish decimal comma.
    documento->host().control()->executeStatement(QStringLiteral("Calculadora.ImporteValue(0) = 1234.5"));
    EXPECT_EQ(eval(QStringLiteral("Calculadora.Text(0)")), QStringLiteral("1234,5"));
    // Index 1 is "Dos", the item added with data 7.
    documento->host().control()->executeStatement(QStringLiteral("Combo.ListIndex(0) = 1"));
    EXPECT_EQ(eval(QStringLiteral("Combo.ItemData(0)")), QStringLiteral("7"));
    // `FindItem` returns the item's position, 1.
    EXPECT_EQ(eval(QStringLiteral("Combo.FindItem(0, \"Dos\")")), QStringLiteral("1"));
    // Index 9 was never created, and reading it gives an empty text rather than an error.
    EXPECT_EQ(eval(QStringLiteral("Texto.Text(9)")), QString()) << "a missing box reads empty";

    FiltrosDocumento &f = *documento->filtros();
    // `FontBold` reaches the label but leaves the text box's font as it was.
    documento->host().control()->executeStatement(QStringLiteral("Label.FontBold(0) = True"));
    documento->host().control()->executeStatement(QStringLiteral("Texto.FontBold(0) = True"));
    EXPECT_TRUE(f.lbLabel()(0)->font().bold());
    EXPECT_FALSE(f.tTexto()(0)->font().bold());
}

TEST_F(DocumentoTest, TheSpecialBoxesAnswerByPropertyName)
{
    abrir(kPanel);
    ASSERT_EQ(documento->estado(), 2) << cajas.join('\n').toStdString();
    FiltrosDocumento &f = *documento->filtros();
    const auto valores = [this](const char *expresion) { return eval(QString::fromLatin1(expresion)); };
    // The account box reads 0 for account, project and department before anything is chosen.
    EXPECT_EQ(valores("tCuenta.Cuenta & \":\" & tCuenta.Proyecto & \":\" & tCuenta.Departamento"),
              QStringLiteral("0:0:0"));
    // The tag holds the chosen ids separated by ":". With "15:3" the account reads 15 and the
    // project 3, and the department, absent, reads 0.
    f.tCuenta().setTag(QStringLiteral("15:3"));
    EXPECT_EQ(valores("tCuenta.Cuenta & \":\" & tCuenta.Proyecto & \":\" & tCuenta.Departamento"),
              QStringLiteral("15:3:0"));
    // Writing new text through the script drops the chosen account.
    documento->host().control()->executeStatement(QStringLiteral("tCuenta.Text = \"otra\""));
    EXPECT_EQ(valores("tCuenta.Cuenta"), QStringLiteral("0")) << "a new text drops the account";
    // The contact box keeps its id in the tag as well.
    f.tEnte().setTag(QStringLiteral("44"));
    EXPECT_EQ(valores("tEnte.Ente"), QStringLiteral("44"));
    // Each box answers only its own id property: the account box's contact, the contact box's
    // account and the period's id all read 0, joined here to "000".
    EXPECT_EQ(valores("tCuenta.Ente & tEnte.Cuenta & cfPeriodo.Id"), QStringLiteral("000"));
    EXPECT_EQ(valores("tCuenta.IncluirVariedades"), QStringLiteral("Falso"));
    // Making the period box visible in the script's start filled it with 12 months.
    EXPECT_EQ(f.cfPeriodo().ListCount(), 12) << "showing the period box filled its months";
    documento->host().control()->executeStatement(QStringLiteral("tCuenta.ApplyProyectoCCosto = True"));
    EXPECT_TRUE(f.pedirProyecto());
    // A negative width is handed to the article box, which refuses it.
    documento->host().control()->executeStatement(QStringLiteral("tArticulo.Width = -5"));
    EXPECT_GT(f.ctrArticulo().widget().width(), 0) << "a size the box refuses changes nothing";
    // The check box accepts its value as text too.
    documento->host().control()->executeStatement(QStringLiteral("Check.Value(0) = \"1\""));
    EXPECT_EQ(f.chCheck()(0)->valor(), 1);
}

TEST_F(DocumentoTest, FacadeAndHandlerErrorsReachTheScript)
{
    abrir(kPanel);
    ASSERT_EQ(documento->estado(), 2) << cajas.join('\n').toStdString();
    vbscript::ScriptControl &s = *documento->host().control();
    // Each case is a statement and the VB error number it must raise, with 0 for none.
    const struct {
        const char *sentencia;
        int error; // 0: no error
    } casos[] = {
        {"Texto.Text(256) = \"x\"", 6},              // the index is a byte
        {"odFecha.DateValue(0) = \"no es fecha\"", 13}, // converted in the facade
        {"Calculadora.Text(0) = \"no es número\"", 0}, // converted in the handler, ignored
        {"Combo.AddControl 4, 0, 0, 100, 1", 0},
        {"Combo.AddControl 2, 0, 0, 100, 1", 340},    // below the highest and never created
        {"Calculadora.AddControl 4, 0, 0, 100, 1", 0},
        {"Calculadora.AddControl 2, 0, 0, 100, 1", 0},
        {"x = Calculadora.Tag(5)", 340},
        {"x = Calculadora.Text(5)", 0},
        {"x = Texto.Tag(5)", 0},
        {"Boton.Caption(3) = \"x\"", 340},
        {"Boton.AddControl 3, 0, 0, 100, 1", 0},
    };
    // Each statement runs on its own. The engine throws `vb::Error` for an error the script does
    // not handle, and its number is compared with the table.
    for (const auto &caso : casos) {
        int numero = 0;
        try {
            s.executeStatement(QString::fromUtf8(caso.sentencia));
        } catch (const vb::Error &error) {
            numero = error.number();
        }
        EXPECT_EQ(numero, caso.error) << caso.sentencia;
    }
}

TEST_F(DocumentoTest, ThePanelsControlsTalkToTheScriptAndWalkOnEnter)
{
    abrir(kPanel);
    ASSERT_EQ(documento->estado(), 2) << cajas.join('\n').toStdString();
    auto *filtros = documento->filtros();
    ASSERT_NE(filtros, nullptr);
    documento->activateWindow();
    QApplication::processEvents();
    // Enter in the article box runs the report further down, and this count taken now is the
    // reference for that check.
    const QString corridas = eval(QStringLiteral("corridas"));

    // Combo events with their arguments; Enter calls the script first, then moves on.
    filtros->cfCombo()(0)->setListIndex(1);
    filtros->cfCombo()(0)->setFocus();
    // Return types "\r", which reaches the script's `cfCombo_KeyPress` as key 13.
    pulsar(filtros->cfCombo()(0), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(eval(QStringLiteral("eventos")).contains(QStringLiteral("|Key 0 13"))) << eval(QStringLiteral("eventos")).toStdString();
    // The date box is made of several widgets, so focus inside any part of it counts.
    EXPECT_TRUE(esperar([&] { return QApplication::focusWidget() && filtros->odFecha()(0)->isAncestorOf(QApplication::focusWidget()); }))
        << "Enter walks to the date box at tab 4 "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none")
        << " active " << (QApplication::activeWindow() != nullptr);

    // Texto events.
    documento->host().control()->executeStatement(QStringLiteral("eventos = \"\""));
    // `setText` fires the change event first, then the typed "a" arrives as key 97.
    filtros->tTexto()(0)->setText(QStringLiteral("abc"));
    pulsar(filtros->tTexto()(0), Qt::Key_A, QStringLiteral("a"));
    EXPECT_TRUE(eval(QStringLiteral("eventos")).startsWith(QStringLiteral("|TChange 0|TKey 0 97")))
        << eval(QStringLiteral("eventos")).toStdString();

    // A period fills dates 0 and 1 and keeps its text; typing a date clears it.
    filtros->hoy = [] { return QDate(2026, 3, 31); };
    // The months are filled again from the fixed date 31 March 2026, so the list below does not
    // depend on the day the test runs.
    filtros->CargarPeriodos();
    filtros->cfPeriodo().setFocus();
    filtros->cfPeriodo().setListIndex(1);
    // Item 1 is the month before the fixed date. Applying it fills date 0 with 1 February and date
    // 1 with 28 February, the last day of February 2026.
    filtros->AplicarPeriodo();
    EXPECT_EQ(filtros->odFecha()(0)->valor(), QDate(2026, 2, 1));
    EXPECT_EQ(filtros->odFecha()(1)->valor(), QDate(2026, 2, 28));
    EXPECT_EQ(filtros->cfPeriodo().Text(), QStringLiteral("Febrero 2026"));
    // The focus is in the date box, so the next value counts as the user's typing.
    filtros->odFecha()(1)->textBox()->setFocus();
    QApplication::processEvents();
    // Changing a date empties the period's text but keeps its chosen month.
    filtros->odFecha()(1)->setValor(QDate(2026, 2, 20));
    EXPECT_TRUE(filtros->cfPeriodo().Text().isEmpty());
    EXPECT_EQ(filtros->cfPeriodo().ListIndex(), 1) << "typing a date keeps the chosen month";
    // Entering the period box and leaving it for another control applies the kept month again, so
    // date 1 returns to 28 February.
    filtros->cfPeriodo().setFocus();
    QApplication::processEvents();
    filtros->tTexto()(0)->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(filtros->odFecha()(1)->valor(), QDate(2026, 2, 28)) << "leaving the box applies it";

    // From the last filter before the grid, Enter in the empty article box runs the query.
    auto &articulo = static_cast<ArticuloPanel &>(filtros->ctrArticulo());
    // The article box is a panel around a line edit, and the keys go to that line edit.
    QLineEdit *texto = articulo.textBox();
    articulo.setFocus();
    QApplication::processEvents();
    // With the box empty and no filter after it before the grid, Return runs the report.
    pulsar(texto, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(esperar([&] { return eval(QStringLiteral("corridas")) != corridas; }));

    // Typed text that finds no article keeps the focus in the box and runs nothing.
    documento->host().control()->executeStatement(QStringLiteral("eventos = \"\""));
    QString antes = eval(QStringLiteral("corridas"));
    // "zzz" matches no article: the id stays 0, the focus does not move and no run starts.
    texto->setText(QStringLiteral("zzz"));
    pulsar(texto, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(articulo.id(), 0);
    EXPECT_TRUE(articulo.hasFocus()) << "with no article found the focus stays";
    QApplication::processEvents();
    EXPECT_EQ(eval(QStringLiteral("corridas")), antes);

    // A typed code and Enter find the article in the demo company; the script hears the choice
    // and, the box being the last filter, the query runs.
    texto->setText(QStringLiteral("A005"));
    // "A005" finds article 5. The box shows its code and name, and the script's `Articulo_Change`
    // receives the id and variety 5 and 0.
    pulsar(texto, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(articulo.id(), 5);
    EXPECT_EQ(texto->text(), QStringLiteral("A005 Jamón cocido"));
    EXPECT_EQ(eval(QStringLiteral("eventos")), QStringLiteral("|Art 5 0"));
    EXPECT_TRUE(esperar([&] { return eval(QStringLiteral("corridas")) != antes; }));

    // The script loads an article; typing then clears it once.
    documento->host().control()->executeStatement(QStringLiteral("eventos = \"\""));
    // Loading an article from the script reports the change once, as "|Art 2 0".
    documento->host().control()->executeStatement(QStringLiteral("tArticulo.FindArticuloByID 2"));
    EXPECT_EQ(eval(QStringLiteral("tArticulo.Id")), QStringLiteral("2"));
    EXPECT_EQ(articulo.texto(), QStringLiteral("A002 Queso colonia"));
    // The first edit clears the article and reports "|Art 0 0". The second edit finds it already
    // cleared and reports nothing.
    texto->setText(QStringLiteral("A00"));
    texto->setText(QStringLiteral("A0"));
    EXPECT_EQ(eval(QStringLiteral("eventos")), QStringLiteral("|Art 2 0|Art 0 0"));

    // The panel's background reaches the box around its text.
    documento->host().control()->executeStatement(QStringLiteral("Query.Fil_BackColor = 255"));
    EXPECT_EQ(articulo.BackgroundColor(), 255);

    // A button runs its action 5 ms later.
    documento->host().control()->executeStatement(QStringLiteral("recibido = 0"));
    // The button's action waits 5 ms, so right after the click `recibido` still holds 0.
    emit filtros->bMenu()(0)->Click();
    EXPECT_EQ(eval(QStringLiteral("recibido")), QStringLiteral("0"));
    EXPECT_TRUE(esperar([&] { return eval(QStringLiteral("recibido")) == QStringLiteral("5"); }));
}

TEST_F(DocumentoTest, TheTitleFoldsThePanelAndEachTabKeepsItsFilters)
{
    abrir(kPanel);
    ASSERT_EQ(documento->estado(), 2) << cajas.join('\n').toStdString();
    auto *filtros = documento->filtros();
    filterctl::ctrFiltros &panel = documento->panelFiltros();
    const QWidget &tabs = documento->tabs();
    // The panel's title label works as its fold switch.
    auto *titulo = panel.findChild<QLabel *>(QStringLiteral("lbTitFiltros"));
    ASSERT_NE(titulo, nullptr);
    // These are the open height and the tabs' open position, which folding and unfolding must
    // restore exactly.
    const double abierto = panel.Height();
    const int tabsAbierto = tabs.y();
    // One click on the title closes the panel to its title's height and moves the tabs up.
    clic(titulo);
    EXPECT_EQ(panel.State(), filterctl::ctrFiltros::sClose);
    EXPECT_EQ(panel.Height(), filterctl::ctrFiltros::kAlturaTitulo);
    const int tabsCerrado = tabs.y();
    EXPECT_LT(tabsCerrado, tabsAbierto);
    EXPECT_NEAR(tabsCerrado, panel.y() + panel.height() + ui::twipsToPixels(30), 1)
        << "the tabs move up under the closed panel";
    clic(titulo);
    EXPECT_EQ(panel.State(), filterctl::ctrFiltros::sOpen);
    EXPECT_EQ(panel.Height(), abierto);
    EXPECT_EQ(tabs.y(), tabsAbierto);
    // The panel's own buttons fold it too, and the document follows them just the same.
    clic(panel.findChild<QLabel *>(QStringLiteral("picContraer")));
    EXPECT_EQ(tabs.y(), tabsCerrado);
    clic(panel.findChild<QLabel *>(QStringLiteral("picAmpliar")));
    EXPECT_EQ(tabs.y(), tabsAbierto);

    // The same article box serves every tab. Switching tabs loads into it the values saved for
    // that tab.
    CajaArticulo &articulo = filtros->ctrArticulo();
    filtros->tTexto()(0)->setText(QStringLiteral("primera"));
    // Article 2 with variety 0 goes to the first tab and article 3 with variety 1 to the second,
    // so a mixed-up restore would show.
    articulo.FindArticuloByID(2, 0);
    // Each tab's filter values are set and its query run before the next tab is selected.
    documento->RunQuery();
    documento->host().control()->executeStatement(QStringLiteral("Query.Tab_AddQueryTab"));
    documento->tabs().setSelectedItem(1);
    filtros->tTexto()(0)->setText(QStringLiteral("segunda"));
    articulo.FindArticuloByID(3, 1);
    documento->RunQuery();
    // Back on the first tab, the text, the article id with its variety, and the article's text all
    // come back.
    documento->tabs().setSelectedItem(0);
    EXPECT_EQ(filtros->tTexto()(0)->text(), QStringLiteral("primera"));
    EXPECT_EQ(std::pair(articulo.id(), articulo.variedad()), std::pair(2, int16_t(0)));
    EXPECT_EQ(articulo.texto(), QStringLiteral("A002 Queso colonia"));
    documento->tabs().setSelectedItem(1);
    EXPECT_EQ(filtros->tTexto()(0)->text(), QStringLiteral("segunda"));
    EXPECT_EQ(std::pair(articulo.id(), articulo.variedad()), std::pair(3, int16_t(1)));
    EXPECT_EQ(articulo.texto(), QStringLiteral("A003 Camiseta Talle M"));
}

// --- The result grid ------------------------------------------------------------------------

#include "querydoc/frmfind.h"
#include "querydoc/grilladocumento.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QPushButton>
#include <QTest>

#include "ui/vymprintview.h"

namespace {

// Fills the current tab's grid with three rows through the script's "vsData".
const QString kGrilla = QStringLiteral(
    "Sub fnc_CargarLista\r corridas = corridas + 1\r"
    " vsData.Cols = 2\r vsData.FixedCols = 0\r vsData.FormatString = \"Cuenta|Saldo\"\r"
    " vsData.AddItem \"Caja\" & vbTab & \"10\"\r"
    " vsData.AddItem \"Banco\" & vbTab & \"20\"\r"
    " vsData.AddItem \"Caja\" & vbTab & \"30\"\r"
    "End Sub\r"
    "Dim corridas, ediciones, menus\r"
    "Sub fnc_InicializarControles\rEnd Sub\r"
    "Function vsData_StartEdit(r, c)\r vsData_StartEdit = (c = 0)\rEnd Function\r"
    "Function vsData_ValidateEdit(r, c)\r Err.Raise 5\rEnd Function\r"
    "Sub vsData_AfterEdit(r, c)\r ediciones = ediciones & r & \"/\" & c & \";\"\rEnd Sub\r"
    "Sub MnuGrid_PopUp\r menus = menus + 1\r MnuGrid.Enabled(7) = (vsData.Row = 2)\rEnd Sub\r"
    "Sub Agregar\r Query.Tab_AddQueryTab\rEnd Sub\r"
    "Sub Recibir(v)\r recibido = v\rEnd Sub\r"
    "Dim recibido\r"
    "Sub fnc_InicializarFiltros\r MnuGrid.AddMenu 7, \"Ver\", \"vymqfs:Recibir [C1]\"\rEnd Sub\r");

} // namespace

TEST_F(DocumentoTest, ScriptEventsPopUpAndActions)
{
    // `kGrilla` builds two columns, "Cuenta" and "Saldo", and three rows: "Caja" 10, "Banco" 20,
    // "Caja" 30. Its handlers let editing start only on column 1, raise an error on validation,
    // log each edit, and enable menu entry 7 only on row 2.
    vymQuery2008 &doc = abrir(kGrilla);
    ASSERT_EQ(doc.estado(), 2);
    grid::FlexGrid &g = *doc.grillaActual();
    // The header row plus the three rows that `AddItem` put in.
    ASSERT_EQ(g.Rows(), 4);
    // Row 3 carries 3 as its row data.
    EXPECT_EQ(vb::CLng(g.RowData(3)), 3);

    // StartEdit cancels column 0 only; a failing ValidateEdit keeps the commit going.
    g.setEditable(2);
    g.Select(1, 0);
    // `vsData_StartEdit` returns True for column 0, and the grid takes that as a cancel.
    EXPECT_FALSE(g.EditCell());
    g.Select(1, 1);
    ASSERT_TRUE(g.EditCell());
    g.setEditText(QStringLiteral("11"));
    // `vsData_ValidateEdit` raises error 5, yet the new text is committed and `AfterEdit` logs row
    // 1, column 1.
    EXPECT_TRUE(g.commitEdit());
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("11"));
    EXPECT_EQ(eval(QStringLiteral("ediciones")), QStringLiteral("1/1;"));

    // A right button on a header row does nothing; on a data row it selects the cell and lets
    // the script adjust the pop-up before it shows.
    const QRect cabecera = g.cellRect(0, 1);
    // A right-button press on header row 0 neither runs `MnuGrid_PopUp` nor changes the current
    // cell.
    QTest::mousePress(g.viewport(), Qt::RightButton, {}, cabecera.center());
    EXPECT_EQ(eval(QStringLiteral("IsEmpty(menus)")), QStringLiteral("Verdadero"));
    const QRect celda = g.cellRect(2, 1);
    // On data row 2 the press selects the cell and runs `MnuGrid_PopUp`. The script enables entry
    // 7 because the row is 2.
    QTest::mousePress(g.viewport(), Qt::RightButton, {}, celda.center());
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(eval(QStringLiteral("menus")), QStringLiteral("1"));
    ui::CommandBar *popup = doc.cmdBars()->FindContextMenu(99);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Controls().Find(7)->Enabled());
    // Any menu the right-button press left open is closed, so the rest of the test does not run
    // under it.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->inherits("QMenu"))
            w->close();
    }
    // The chosen entry's action runs 200 ms later, on the row then current.
    doc.EjecutarPopup(7);
    EXPECT_EQ(timer("tmMnu")->Interval(), 200);
    ASSERT_TRUE(esperar([&] { return !timer("tmMnu")->Enabled(); }));
    EXPECT_EQ(eval(QStringLiteral("recibido")), QStringLiteral("20"));
}

TEST_F(DocumentoTest, FindDialogFilterSortAndTotals)
{
    vymQuery2008 &doc = abrir(kGrilla);
    ASSERT_EQ(doc.estado(), 2);
    grid::FlexGrid &g = *doc.grillaActual();
    GrillaDocumento &grillas = *doc.grillas();
    // The find dialog belongs to the document's grids and serves finding as well as filtering.
    frmFind &buscar = grillas.buscador();

    // The find role offers the current column under its header; Enter in the text finds.
    g.Select(1, 0);
    doc.setAccion(QStringLiteral("BUS_BUSCAR"));
    ASSERT_TRUE(buscar.isVisible());
    EXPECT_EQ(buscar.windowTitle(), QStringLiteral("Buscar"));
    // Two column choices, with the current column's header, "Cuenta", at position 1.
    EXPECT_EQ(buscar.cfCol()->count(), 2);
    EXPECT_EQ(buscar.cfCol()->itemText(1), QStringLiteral("Cuenta"));
    buscar.cfFind()->setEditText(QStringLiteral("CAJA"));
    // The match ignores case. "CAJA" finds row 1, and the next Return goes on to row 3.
    QTest::keyClick(buscar.cfFind(), Qt::Key_Return);
    EXPECT_EQ(g.Row(), 1);
    QTest::keyClick(buscar.cfFind(), Qt::Key_Return);
    EXPECT_EQ(g.Row(), 3);
    // The dialog's list of texts looked for keeps "CAJA" once, after two searches.
    EXPECT_EQ(buscar.cfFind()->count(), 1) << "the same text twice is kept once";
    // The dialog stays on the screen.
    const QRect pantalla = buscar.screen()->availableGeometry();
    EXPECT_TRUE(pantalla.contains(buscar.geometry())) << buscar.geometry().y();
    // Shift+Escape leaves the dialog open, and only a plain Escape closes it.
    QTest::keyClick(&buscar, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(buscar.isVisible());
    QTest::keyClick(&buscar, Qt::Key_Escape);
    EXPECT_FALSE(buscar.isVisible());

    // The filter role removes the rows that do not match and hides the dialog.
    doc.setAccion(QStringLiteral("FIL_POR"));
    EXPECT_EQ(buscar.bfNext()->text(), QStringLiteral("&Filtrar"));
    buscar.cfFind()->setEditText(QStringLiteral("banco"));
    buscar.bfNext()->click();
    EXPECT_FALSE(buscar.isVisible());
    // Only "Banco" matches, leaving the header and one row, and one filter is counted.
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(doc.filtrado(), 1);
    doc.setAccion(QStringLiteral("FIL_QUITAR"));
    EXPECT_EQ(doc.filtrado(), 0);

    // Filter by selection keeps a backup that removing the filters brings back.
    doc.Consultar();
    ASSERT_EQ(g.Rows(), 4);
    g.Select(1, 0);
    // The second filter by selection on the same "Caja" cell leaves the same two rows. The tab
    // caption still ends in a single " [F]".
    doc.setAccion(QStringLiteral("FIL_SELECCION"));
    doc.setAccion(QStringLiteral("FIL_SELECCION"));
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_TRUE(doc.tabs().Item(0)->Caption().endsWith(QLatin1String(" [F]")));
    EXPECT_FALSE(doc.tabs().Item(0)->Caption().endsWith(QLatin1String("[F] [F]")));
    // Removing the filters brings the backup's three rows back and takes " [F]" off the caption.
    doc.setAccion(QStringLiteral("FIL_QUITAR"));
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_FALSE(doc.tabs().Item(0)->Caption().endsWith(QLatin1String("[F]")));

    // Sorting; the totals label follows the selection.
    g.Select(1, 1);
    // Descending on "Saldo" brings 30 to row 1.
    doc.setAccion(QStringLiteral("ORD_DESC"));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("30"));
    // The selection spans rows 1 to 3 of column 1: 30 + 20 + 10 = 60.
    g.Select(1, 1, vb::Variant(3), vb::Variant(1));
    grillas.CalcularTotales();
    EXPECT_EQ(grillas.lbCalculo().text(), QStringLiteral("Suma = 60,00"));
    // Entry 82 switches the strip from the sum to the count of the selected cells, 3.
    doc.EjecutarPopup(82);
    EXPECT_EQ(grillas.lbCalculo().text(), QStringLiteral("Contar = 3"));
    // Painting the selection with colour 2, then switching it off.
    doc.setAccion(QStringLiteral("PIN_COLOR2"));
    // The three selected amounts, painted with colour 2, total 60,00 on that colour's label.
    EXPECT_EQ(grillas.lblPintar(2).text(), QStringLiteral("60,00"));
    doc.setAccion(QStringLiteral("PIN_OFF"));
    // Painting off clears every colour's total and the list of painted cells.
    EXPECT_EQ(grillas.lblPintar(2).text(), QStringLiteral("0,00"));
    EXPECT_EQ(grillas.pintura().lista(), QString());
}

TEST_F(DocumentoTest, StateFilesBringTheVisitBackWithoutRunningTheQuery)
{
    // The same instance key on both opens makes the second document find the state files the first
    // one left.
    const QString clave = QStringLiteral("pskeyinit=4711_1214101112|");
    {
        vymQuery2008 &doc = abrir(kGrilla, clave);
        ASSERT_EQ(doc.estado(), 2);
        doc.host().ScripRunProcedure(QStringLiteral("Agregar"), vb::Variant(QString()));
        doc.host().ScripRunProcedure(QStringLiteral("Agregar"), vb::Variant(QString()));
        // Tab 3 gets rows, a filter text and a painted cell; tab 2 is closed.
        doc.RunQuery();
        doc.grillaActual()->setTextMatrix(1, 0, QStringLiteral("tercera"));
        // `datosTabs()` holds per-tab text; here the tab at position 2 gets a filter text.
        doc.datosTabs()[2] = QStringLiteral("[Filter]x[/Filter]");
        doc.tabs().Item(2)->setCaption(QStringLiteral("Tres"));
        doc.grillaActual()->Select(2, 1);
        // Row 2 of column 1 holds 20, so colour 1 totals 20,00.
        doc.setAccion(QStringLiteral("PIN_COLOR1"));
        EXPECT_EQ(doc.grillas()->lblPintar(1).text(), QStringLiteral("20,00"));
        // The tab at position 1 is closed before leaving, so the saved visit has only the report's
        // tab and "Tres".
        doc.tabs().setSelectedItem(1);
        doc.tabs().findChild<QToolButton *>()->click();
        ASSERT_EQ(doc.tabs().ItemCount(), 3);
        // Destroying the document writes the visit's state.
        documento.reset();
    }
    vymQuery2008 &doc = abrir(kGrilla, clave);
    ASSERT_EQ(doc.estado(), 2);
    // `corridas` stays Empty: the second document came back from the files without running the
    // report.
    EXPECT_EQ(eval(QStringLiteral("IsEmpty(corridas)")), QStringLiteral("Verdadero"));
    ui::TabControl &tabs = doc.tabs();
    ASSERT_EQ(tabs.ItemCount(), 3);
    EXPECT_EQ(tabs.Item(1)->Caption(), QStringLiteral("Tres"));
    // The report tab's text is whatever it was, and the restored tab brings back its filter text.
    EXPECT_EQ(doc.datosTabs(), (QStringList{doc.datosTabs()[0], QStringLiteral("[Filter]x[/Filter]")}));
    EXPECT_EQ(doc.grillaActual(), doc.grillaDeIndice(0));
    // The first tab's rows came back from the files as well.
    EXPECT_EQ(doc.grillaActual()->Rows(), 4);
    tabs.setSelectedItem(1);
    grid::FlexGrid &tres = *doc.grillaActual();
    EXPECT_EQ(tres.TextMatrix(1, 0), QStringLiteral("tercera"));
    // The painting returns with its tab; its list of painted cells starts with "1:".
    EXPECT_EQ(doc.grillas()->pintura().lista().left(2), QStringLiteral("1:"));
    EXPECT_EQ(doc.grillas()->lblPintar(1).text(), QStringLiteral("20,00"));
    doc.setAccion(QStringLiteral("PIN_OFF"));
    // After painting off, the painted cell's `Cell(6)` value reads 0 again.
    EXPECT_EQ(vb::CLng(tres.Cell(6, vb::Variant(2), vb::Variant(1))), 0);
}

// The key comes from the page's address: one that would lead the visit's state files out of the
// session's folder is refused at the start, and nothing is written anywhere.
TEST_F(DocumentoTest, AnInstanceKeyOfAnotherFormIsRefusedAndNothingIsWritten)
{
    // The session's temporary folder, where a visit's state files go.
    const QDir sesion(common::CarpetaTemporalSesion());
    // The folder the crafted name walks through exists, as a page could have arranged.
    ASSERT_TRUE(sesion.mkdir(QStringLiteral("lg1_1")));
    // Joined under the session folder, a name built from this key would pass through "lg1_1" and
    // then climb two levels, out of the session's folder. With "lg1_1" present that path would
    // resolve on disk, so only the key check keeps the files in.
    const QString clave = QStringLiteral("1_1/../../fuera");
    // The refusal goes out as the error page's text in `tmTempo`'s tag, which also ends the wait
    // in `abrir`.
    abrir(kGrilla, QStringLiteral("pskeyinit=") + clave + u'|');
    EXPECT_TRUE(timer("tmTempo")->Tag().contains(
        QStringLiteral("La clave de instancia «%1» no es válida").arg(clave)))
        << timer("tmTempo")->Tag().toStdString();
    documento.reset();
    // Both the session folder and the folder above it must have no state file after the document
    // is gone.
    QDir encima(sesion);
    ASSERT_TRUE(encima.cdUp());
    EXPECT_EQ(encima.entryList({QStringLiteral("*.qgr")}, QDir::Files), QStringList());
    EXPECT_EQ(sesion.entryList({QStringLiteral("*.qgr")}, QDir::Files), QStringList());
}

// A report script stored in the database cannot destroy the books from inside it: the statement
// is refused in Spanish, the run ends with that error and every journal line stays.
TEST_F(DocumentoTest, AStoredScriptCannotDropTheBooks)
{
    // The number of journal lines, counted through the test's own connection.
    const auto lineas = [&] {
        return vb::CLng(conexion->openResultset(QStringLiteral("SELECT COUNT(*) FROM cceAsientoCuenta"))
                            ->value(0));
    };
    // The seeded database has journal lines, so a drop would be seen as a change in the count.
    const int32_t antes = lineas();
    ASSERT_GT(antes, 0);
    vymQuery2008 &doc = abrir(QStringLiteral("Sub fnc_InicializarControles\rEnd Sub\r"
                                             "Sub fnc_CargarLista\r"
                                             " rdoCBase.Execute \"DROP TABLE cceAsientoCuenta\"\r"
                                             "End Sub"));
    ASSERT_EQ(doc.estado(), 2);
    documento.reset();
    ASSERT_EQ(cajas.size(), 1);
    // The box quotes the refused statement within the Spanish message.
    EXPECT_TRUE(cajas[0].contains(QStringLiteral("Un script no puede cambiar la estructura de la "
                                                 "base de datos (DROP TABLE cceAsientoCuenta)")))
        << cajas[0].toStdString();
    EXPECT_EQ(lineas(), antes);
}

TEST_F(DocumentoTest, ReportFilesBelongToTheirReport)
{
    // Nothing is written outside this folder, as the check after saving proves.
    QTemporaryDir carpeta;
    QString respuesta;
    vymQuery2008 &doc = abrir(kGrilla);
    ASSERT_EQ(doc.estado(), 2);
    GrillaDocumento &grillas = *doc.grillas();
    // The request for a file name answers whatever `respuesta` holds at that moment.
    grillas.archivos() = ArchivosConsulta([&](const PedidoArchivo &) { return respuesta; });
    const QString ruta = carpeta.filePath(QStringLiteral("ventas.qin"));
    respuesta = ruta;
    // The text returned here is saved with the file and must come back into the tab's data.
    doc.estadoFiltros = [] { return QStringLiteral("[Filter]0[/Filter]"); };
    doc.setAccion(QStringLiteral("EXP_QGRABAR"));
    ASSERT_TRUE(QFile::exists(ruta));
    // The folder holds only the saved file, hidden files included, so nothing is left over from
    // the save.
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ventas.qin")});

    // The grid is cut to its header so the reload's three rows show.
    doc.grillaActual()->setRows(1);
    doc.setAccion(QStringLiteral("EXP_QABRIR"));
    EXPECT_EQ(doc.grillaActual()->Rows(), 4);
    EXPECT_EQ(doc.datosTabs()[0], QStringLiteral("[Filter]0[/Filter]"));

    // Another report's file is refused and nothing is loaded.
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::ReadWrite));
    // The report id is stored in the file as "<idquery>60<". Changing it to 61 keeps the file's
    // length.
    QByteArray bytes = archivo.readAll();
    bytes.replace("<idquery>60<", "<idquery>61<");
    archivo.resize(0);
    archivo.write(bytes);
    archivo.close();
    doc.grillaActual()->setRows(1);
    doc.setAccion(QStringLiteral("EXP_QABRIR"));
    // The file of another report is refused, and the grid keeps its single header row.
    EXPECT_EQ(doc.grillaActual()->Rows(), 1);

    // A save that fails leaves the old file whole.
    respuesta = carpeta.filePath(QStringLiteral("no/existe.qin"));
    // The folder does not exist, so the save fails.
    doc.setAccion(QStringLiteral("EXP_QGRABAR"));
    documento.reset();
    ASSERT_EQ(cajas.size(), 2) << cajas.join('\n').toStdString();
    EXPECT_TRUE(cajas[0].contains(QStringLiteral("no fue exportado desde esta consulta")));
    EXPECT_TRUE(cajas[1].startsWith(QStringLiteral("MsgError(Error Accion_GrabarQY: ")));
    // The file still has the edited bytes' size, so the failed save left it as it was.
    EXPECT_EQ(QFileInfo(ruta).size(), bytes.size());
}

TEST_F(DocumentoTest, SpreadsheetTextAndClipboardExports)
{
    // `Titulo` sets a title with a "/" in it, to see how the file names handle it.
    vymQuery2008 &doc = abrir(kGrilla + QStringLiteral("Sub Titulo\r Query.Tit_Caption = \"Ventas 01/2009\"\rEnd Sub\r"));
    ASSERT_EQ(doc.estado(), 2);
    doc.host().ScripRunProcedure(QStringLiteral("Titulo"), vb::Variant(QString()));
    QTemporaryDir carpeta;
    std::vector<PedidoArchivo> pedidos;
    QString respuesta;
    // Every request for a file name is kept, so the test can read the proposed name and the
    // dialog's title.
    doc.grillas()->archivos() = ArchivosConsulta([&](const PedidoArchivo &p) {
        pedidos.push_back(p);
        return respuesta;
    });
    // A cancelled dialog writes and shows nothing.
    doc.setAccion(QStringLiteral("EXP_EXCEL"));
    ASSERT_EQ(pedidos.size(), 1u);
    // The proposed name is the title with "/" turned into "-", plus the format's extension.
    EXPECT_EQ(pedidos[0].nombre, QStringLiteral("Ventas 01-2009.xlsx"));
    EXPECT_EQ(pedidos[0].titulo, QStringLiteral("Exportar a libro de Microsoft Excel"));

    respuesta = carpeta.filePath(QStringLiteral("v.xlsx"));
    doc.setAccion(QStringLiteral("EXP_EXCEL"));
    EXPECT_GT(QFileInfo(respuesta).size(), 0);
    respuesta = carpeta.filePath(QStringLiteral("v.csv"));
    doc.setAccion(QStringLiteral("EXP_CSV"));
    EXPECT_EQ(pedidos.back().nombre, QStringLiteral("Ventas 01-2009.csv"));
    QFile csv(respuesta);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The text export begins with the header row, comma-separated.
    EXPECT_TRUE(csv.readAll().startsWith("Cuenta,Saldo")) ;

    // This selects rows 1 to 2 and columns 0 to 1.
    doc.grillaActual()->Select(1, 0, vb::Variant(2), vb::Variant(1));
    doc.setAccion(QStringLiteral("CLIPBOARD"));
    // Cells are separated by tabs and rows by "\r", with nothing after the last row.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Caja\t10\rBanco\t20"));

    documento.reset();
    ASSERT_EQ(cajas.size(), 1) << cajas.join('\n').toStdString();
    // Only one box in all, the question after a finished export, with the report's title as its
    // heading.
    EXPECT_EQ(cajas[0], QStringLiteral("MsgInfo(Los datos se han exportado con éxito.\r¿Desea abrir el "
                                       "archivo ahora?|36|Ventas 01/2009)"));
}

TEST_F(DocumentoTest, PreviewAndPdfOfTheTabs)
{
    vymQuery2008 &doc = abrir(kGrilla);
    ASSERT_EQ(doc.estado(), 2);
    // Two query tabs are added, and the second one's query is run.
    doc.host().ScripRunProcedure(QStringLiteral("Agregar"), vb::Variant(QString()));
    doc.host().ScripRunProcedure(QStringLiteral("Agregar"), vb::Variant(QString()));
    doc.RunQuery();
    doc.tabs().setSelectedItem(1);
    // After this close, two tabs remain: the report's and the one that was run.
    doc.tabs().findChild<QToolButton *>()->click(); // the middle tab goes
    doc.tabs().setSelectedItem(0);
    // The caption is marked as filtered, so the PDF's sheet heading shows it.
    doc.tabs().Item(0)->setCaption(QStringLiteral("Ventas [F]"));
    grid::FlexGrid &g = *doc.grillaActual();
    // Stretching the last column is on, so the test can check it is back after the preview and the
    // PDF.
    g.setExtendLastCol(true);

    // The preview of every tab; closing it stretches the last column again.
    doc.setAccion(QStringLiteral("IMP_VPRNHOJAS2"));
    auto *previa = doc.findChild<ui::vymPrintView *>(QStringLiteral("pvPrevia"));
    ASSERT_NE(previa, nullptr);
    EXPECT_TRUE(previa->isVisible());
    // The two remaining tabs give two pages.
    EXPECT_EQ(previa->Paginas(), 2) << "each tab on its own page";
    // Printing all tabs does not change the current grid.
    EXPECT_EQ(doc.grillaActual(), &g);
    doc.setAccion(QStringLiteral("IMP_OCULTARVP"));
    EXPECT_FALSE(previa->isVisible());

    QTemporaryDir carpeta;
    QString respuesta = carpeta.filePath(QStringLiteral("ventas.pdf"));
    doc.grillas()->archivos() = ArchivosConsulta([&](const PedidoArchivo &) { return respuesta; });
    doc.setAccion(QStringLiteral("EXP_PDF"));
    ASSERT_TRUE(QFile::exists(respuesta));
    QProcess texto;
    // `pdftotext` turns the PDF into plain text on standard output ("-"), so the test can search
    // it.
    texto.start(QStringLiteral("pdftotext"), {respuesta, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(20000));
    const QString contenido = QString::fromUtf8(texto.readAllStandardOutput());
    // The " [F]" at the caption's end prints as " (Filtrado)" in the sheet's heading.
    EXPECT_TRUE(contenido.contains(QStringLiteral("Hoja: Ventas (Filtrado)"))) << contenido.toStdString();
    EXPECT_TRUE(contenido.contains(QStringLiteral("Banco"))) << contenido.toStdString();
    EXPECT_TRUE(contenido.contains(QStringLiteral("Pelmo Zodavide"))) << contenido.toStdString();
    EXPECT_TRUE(g.ExtendLastCol());

    // A PDF that cannot be written is reported.
    respuesta = carpeta.filePath(QStringLiteral("no/hay/ventas.pdf"));
    // The folder is missing, so the PDF cannot be written.
    doc.setAccion(QStringLiteral("EXP_PDF"));
    documento.reset();
    ASSERT_EQ(cajas.size(), 2) << cajas.join('\n').toStdString();
    // The first box is the question after the earlier successful PDF; the second is the failure.
    EXPECT_TRUE(cajas[0].startsWith(QStringLiteral("MsgInfo(Los datos se han exportado con éxito.")));
    EXPECT_TRUE(cajas[1].startsWith(QStringLiteral("MsgError(Error al grabar el archivo.|")));
}

TEST_F(DocumentoTest, HtmlPageOfTheCurrentGrid)
{
    vymQuery2008 &doc = abrir(kGrilla + QStringLiteral("Sub Titulo\r Query.Tit_Caption = \"Ventas 01/2009\"\rEnd Sub\r"));
    ASSERT_EQ(doc.estado(), 2);
    doc.host().ScripRunProcedure(QStringLiteral("Titulo"), vb::Variant(QString()));
    doc.grillaActual()->setExtendLastCol(true);
    QTemporaryDir carpeta;
    std::vector<PedidoArchivo> pedidos;
    QString respuesta;
    // Every request for a file name is kept, so the test can read the proposed name, title and
    // file filter.
    doc.grillas()->archivos() = ArchivosConsulta([&](const PedidoArchivo &p) {
        pedidos.push_back(p);
        return respuesta;
    });
    // An empty answer cancels: the request is made and nothing is written.
    doc.setAccion(QStringLiteral("EXP_HTML")); // cancelled
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].nombre, QStringLiteral("Ventas 01-2009.htm"));
    EXPECT_EQ(pedidos[0].titulo, QStringLiteral("Exportar a html"));
    // The file filter offered for the page, as the document builds it.
    EXPECT_EQ(pedidos[0].filtro, QStringLiteral("Archivo html (*.htm) (*.htm)"));

    // A name without the extension gets it.
    respuesta = carpeta.filePath(QStringLiteral("ventas"));
    doc.setAccion(QStringLiteral("EXP_HTML"));
    QFile pagina(respuesta + QStringLiteral(".htm"));
    ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(pagina.readAll());
    // The page's title is the report's title with its "/" kept; only the file name replaced it.
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Ventas 01/2009</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">Banco</TD>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Pelmo Zodavide</span>")));
    // The export's time in the footer: the short date, then hours, minutes and seconds.
    EXPECT_TRUE(html.contains(QRegularExpression(
        QStringLiteral("<span class=stTitle>\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d</span>"))))
        << html.toStdString();
    // The page ends with a CRLF after the closing tags.
    EXPECT_TRUE(html.endsWith(QStringLiteral("</body></html>\r\n")));
    // Stretching the last column is back on after the export.
    EXPECT_TRUE(doc.grillaActual()->ExtendLastCol());

    respuesta = carpeta.filePath(QStringLiteral("no/hay/ventas.htm"));
    // The folder is missing, so the export fails and one error box results.
    doc.setAccion(QStringLiteral("EXP_HTML"));
    documento.reset();
    ASSERT_EQ(cajas.size(), 1) << cajas.join('\n').toStdString();
    EXPECT_TRUE(cajas[0].startsWith(QStringLiteral("MsgError(Error al exportar a html.|||")));
}

TEST_F(DocumentoTest, MailingTheReportWritesItsPdfAndOpensTheMailForm)
{
    vymQuery2008 &doc = abrir(kGrilla + QStringLiteral("Sub Titulo\r Query.Tit_Caption = \"Ventas 01/2009\"\rEnd Sub\r"));
    ASSERT_EQ(doc.estado(), 2);
    doc.host().ScripRunProcedure(QStringLiteral("Titulo"), vb::Variant(QString()));
    bool pidioArchivo = false;
    // Records whether the document asked for a file name at all.
    doc.grillas()->archivos() = ArchivosConsulta([&](const PedidoArchivo &) {
        pidioArchivo = true;
        return QString();
    });
    QString asunto;
    QString adjuntos;
    // The form is shown, its subject and attachment are read, and it is cancelled, so no mail
    // leaves.
    correo = [&](frmEnviarMail &f) {
        f.show();
        asunto = f.correo()->tAsunto()->text();
        adjuntos = f.mstrPathDocAEnviar;
        f.btnCancelar()->Click();
    };
    doc.setAccion(QStringLiteral("EXP_MAIL"));
    // No file name was asked for.
    EXPECT_FALSE(pidioArchivo) << "the PDF goes to the export folder under the report's title";
    // The subject joins the company's name and the report's title with " - ".
    EXPECT_EQ(asunto, doc.nombreEmpresa() + QStringLiteral(" - Ventas 01/2009"));
    // The attachment is the title turned into a file name, "Ventas 01-2009.pdf", in the export
    // folder.
    EXPECT_EQ(adjuntos, ArchivosConsulta().CarpetaExportacion() + QStringLiteral("/Ventas 01-2009.pdf"));
    EXPECT_GT(QFileInfo(adjuntos).size(), 0);
    documento.reset();
    // Cancelling the form leaves no box.
    EXPECT_TRUE(cajas.isEmpty()) << cajas.join('\n').toStdString();
}

// The files read back: by our reader and by a spreadsheet library the exporter does not share.
// The workbook holds the hidden column, hidden; the text leaves it out.
TEST_F(DocumentoTest, SpreadsheetAndTextReadBackWithFormatsAndTheHiddenColumn)
{
    vymQuery2008 &doc = abrir(kGrilla);
    ASSERT_EQ(doc.estado(), 2);
    grid::FlexGrid &g = *doc.grillaActual();
    // A third column is added, hidden, with a header and one value, to see what each format does
    // with it.
    g.setCols(3);
    g.setTextMatrix(0, 2, QStringLiteral("Oculta"));
    g.setTextMatrix(1, 2, QStringLiteral("secreto"));
    g.setColHidden(2, true);
    // The format is applied to the whole "Saldo" column.
    g.setColFormat(1, QStringLiteral("#,##0.00"));
    // The cell is stored as text with the decimal comma.
    g.setTextMatrix(2, 1, QStringLiteral("1234,5"));
    QTemporaryDir carpeta;
    QString respuesta = carpeta.filePath(QStringLiteral("v.xlsx"));
    doc.grillas()->archivos() = ArchivosConsulta([&](const PedidoArchivo &) { return respuesta; });
    doc.setAccion(QStringLiteral("EXP_EXCEL"));

    // The project's own reader sees all three columns.
    const grid::Sheet hoja = grid::readSpreadsheet(respuesta);
    EXPECT_EQ(hoja.cols, 3);
    QStringList textos;
    for (const grid::SheetCell &c : hoja.cells)
        textos << c.text;
    // The cells come back in row order, three per row, with their stored texts ("10", "1234,5")
    // and not the formatted ones.
    EXPECT_EQ(textos, QStringList({"Cuenta", "Saldo", "Oculta", "Caja", "10", "secreto", "Banco",
                                   "1234,5", "Caja", "30"}));

    // The system's Python has the library the build installs.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    ASSERT_FALSE(python.isEmpty());
    QProcess lector;
    // The script prints the column count, A1's value and boldness, B3's value and number format on
    // one line, then column C's hidden flag and whether its width is positive.
    lector.start(python, {QStringLiteral("-c"), QStringLiteral(
        "import sys, openpyxl\n"
        "h = openpyxl.load_workbook(sys.argv[1]).active\n"
        "print(h.max_column, h['A1'].value, h['A1'].font.b, h['B3'].value, h['B3'].number_format)\n"
        "c = h.column_dimensions['C']\n"
        "print(c.hidden, c.width > 0)\n"),
        respuesta});
    // The check compares both printed lines at once. The header is bold, B3 is a real number
    // 1234.5 with the grid's format, and column C is hidden but keeps a width.
    ASSERT_TRUE(lector.waitForFinished(30000));
    // The hidden column stays hidden in the workbook, with its width, for the user to show it.
    EXPECT_EQ(lector.readAllStandardOutput().trimmed().toStdString(),
              "3 Cuenta True 1234.5 #,##0.00\nTrue True")
        << lector.readAllStandardError().toStdString();

    respuesta = carpeta.filePath(QStringLiteral("v.csv"));
    doc.setAccion(QStringLiteral("EXP_CSV"));
    QFile csv(respuesta);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(csv.readAll());
    // Values as shown: the column's format, quoted where its separator is the comma. The hidden
    // column stays out: text cannot hide it.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Cuenta,Saldo\r\n"))) << texto.toStdString();
    // 10 is shown as "10,00" by the column's format. The comma in it forces the quotes, and each
    // row ends in CRLF.
    EXPECT_TRUE(texto.contains(QStringLiteral("Caja,\"10,00\"\r\n"))) << texto.toStdString();
    // The format adds the thousands point: "1.234,50".
    EXPECT_TRUE(texto.contains(QStringLiteral("Banco,\"1.234,50\"\r\n"))) << texto.toStdString();
    // The hidden column's value is not in the text file.
    EXPECT_FALSE(texto.contains(QStringLiteral("secreto")));
}

TEST_F(DocumentoTest, GlobalControlsLendTheirMembersButNotTheLanguagesFunctions)
{
    // The account ledger opened from the trial balance: the period comes as eight digits and the
    // script cuts them with Left, which the period box's "Left" position must not answer.
    QString script;
    // The script of report 11 is taken from the scripts the database setup provides.
    for (const dbsetup::ReportScript &r : dbsetup::reportScripts())
        if (r.id == 11)
            script = r.script;
    // The period arrives as eight digits per date, for the script to cut with `Left`.
    abrir(script, QStringLiteral("prmCuenta=3|prmDesde=20260101|prmHasta=20261231"));
    // A start without boxes. This is only a rough check, since boxes are logged when the dialog
    // object goes.
    ASSERT_TRUE(cajas.isEmpty()) << cajas.join('\n').toStdString();
    // `Left` is still the language's function, and "20260101" cut to 4 gives "2026".
    EXPECT_EQ(eval(QStringLiteral("Left(\"20260101\", 4)")), QStringLiteral("2026"));
    // The two dates come from 20260101 and 20261231, shown day first.
    EXPECT_EQ(eval(QStringLiteral("odFecha.DateValue(0)")), QStringLiteral("01/01/2026"));
    EXPECT_EQ(eval(QStringLiteral("odFecha.DateValue(1)")), QStringLiteral("31/12/2026"));
    // More than the header and two rows: the account has lines in 2026 in the seeded database.
    EXPECT_GT(documento->grillaActual()->Rows(), 3) << "the account's lines of the year";
    // By name the box keeps its position; without it the box still lends its other members.
    EXPECT_EQ(eval(QStringLiteral("cfPeriodo.Left = cfPeriodo.Left + 0")), QStringLiteral("Verdadero"));
    EXPECT_EQ(eval(QStringLiteral("Visible")), QStringLiteral("Verdadero"));
}

TEST_F(DocumentoTest, OneClickTicksAFilterCheckBoxAndOnlyCodeGreysIt)
{
    abrir(kPanel);
    ASSERT_EQ(documento->estado(), 2) << cajas.join('\n').toStdString();
    // The first check box, which `kPanel` created with the caption "Con saldo".
    CheckPanel *casilla = documento->filtros()->chCheck()(0);
    ASSERT_TRUE(casilla->isVisible());
    clic(casilla);
    EXPECT_EQ(eval(QStringLiteral("Check.Value(0)")), QStringLiteral("1")) << "one click ticks";
    clic(casilla);
    EXPECT_EQ(eval(QStringLiteral("Check.Value(0)")), QStringLiteral("0"));
    // Only code can set the third state, 2, which shows as partially checked.
    documento->host().control()->executeStatement(QStringLiteral("Check.Value(0) = 2"));
    EXPECT_EQ(casilla->checkState(), Qt::PartiallyChecked);
    // A click on a greyed box ticks it, and the next click clears it, so clicks cycle between 0
    // and 1 only.
    clic(casilla);
    EXPECT_EQ(eval(QStringLiteral("Check.Value(0)")), QStringLiteral("1")) << "a greyed box clicked is ticked";
    clic(casilla);
    EXPECT_EQ(eval(QStringLiteral("Check.Value(0)")), QStringLiteral("0")) << "and never greyed again by a click";
}

// What the user sees under the grid: the totals after selecting three amounts with the mouse,
// and two colours painted over a ledger, each with its total.
TEST_F(DocumentoTest, TheTotalsStripShowsUnderTheGridAndFollowsTheMouse)
{
    vymQuery2008 &doc = abrir(kGrilla);
    ASSERT_EQ(doc.estado(), 2);
    grid::FlexGrid &g = *doc.grillaActual();
    GrillaDocumento &grillas = *doc.grillas();
    // The click and the shift-click select rows 1 to 3 of column 1: 10 + 20 + 30 = 60.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(1, 1).center());
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, g.cellRect(3, 1).center());
    EXPECT_TRUE(grillas.lbCalculo().isVisible()) << "the strip is on the screen";
    EXPECT_EQ(grillas.lbCalculo().text(), QStringLiteral("Suma = 60,00"));
    EXPECT_GT(grillas.lbCalculo().height(), 0);
    // The label's top, in the document's coordinates, lies below the grid's bottom edge.
    EXPECT_TRUE(g.geometry().bottom() < grillas.lbCalculo().mapTo(&doc, QPoint(0, 0)).y())
        << "below the grid";

    // Rows 1 and 2 in colour 1, row 3 in colour 2.
    g.Select(1, 1, vb::Variant(2), vb::Variant(1));
    doc.setAccion(QStringLiteral("PIN_COLOR1"));
    g.Select(3, 1);
    doc.setAccion(QStringLiteral("PIN_COLOR2"));
    EXPECT_TRUE(grillas.lblPintar(1).isVisible());
    EXPECT_EQ(grillas.lblPintar(1).text(), QStringLiteral("30,00"));
    EXPECT_EQ(grillas.lblPintar(2).text(), QStringLiteral("30,00"));
    // The two colours leave different `Cell(6)` values on their cells.
    EXPECT_NE(vb::CLng(g.Cell(6, vb::Variant(1), vb::Variant(1))), vb::CLng(g.Cell(6, vb::Variant(3), vb::Variant(1))));

    // A selection of one cell empties the totals.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(2, 1).center());
    EXPECT_EQ(grillas.lbCalculo().text(), QString());
}

// The account box looks its text up when the user leaves it for another control of the
// document, and only then: not on switching windows, not when the document goes away.
TEST_F(DocumentoTest, TheAccountBoxLooksUpOnlyWhenTheUserLeavesItForAnotherControl)
{
    abrir(kPanel);
    ASSERT_EQ(documento->estado(), 2) << cajas.join('\n').toStdString();
    FiltrosDocumento &f = *documento->filtros();
    int picker = 0;
    // The account chooser is replaced by a counter that finds nothing, so each look-up counts once
    // and fails.
    f.servicioBusquedas().elegirCuenta = [&](const QString &, bool, common::BusquedasFiltro::CuentaElegida &) {
        ++picker;
        return false;
    };
    documento->activateWindow();
    QApplication::processEvents();
    CajaTexto &cuenta = f.tCuenta();
    // The tab focus reason makes the entry count as the user's.
    cuenta.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(&cuenta, QStringLiteral("caj"));
    // Back into the box, its text is selected whole.
    cuenta.setText(QStringLiteral("caja"));
    // Leaving by mouse focus for another filter control is the one event that triggers a look-up.
    f.tTexto()(0)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(picker, 1) << "leaving for another control opens the picker";
    // The failed look-up sends the focus back to the account box.
    EXPECT_TRUE(esperar([&] { return cuenta.hasFocus(); })) << "a failed look-up keeps the focus";
    esperar([&] { return cuenta.selectedText() == QStringLiteral("caja"); });
    EXPECT_EQ(cuenta.selectedText(), QStringLiteral("caja")) << "the box selects its text on the focus";

    // Alt+Tab: another window takes the focus.
    QWidget otra;
    otra.show();
    otra.activateWindow();
    esperar([&] { return QApplication::activeWindow() == &otra; });
    ASSERT_EQ(QApplication::activeWindow(), &otra);
    EXPECT_EQ(picker, 1) << "switching windows is not leaving the box";
    // Coming back to the document restores the focus to the box without a second look-up.
    documento->activateWindow();
    esperar([&] { return cuenta.hasFocus(); });
    EXPECT_EQ(picker, 1);

    // The page goes away and the document is destroyed with the focus in the box.
    documento->hide();
    QApplication::processEvents();
    documento->show();
    documento->activateWindow();
    cuenta.setFocus();
    QApplication::processEvents();
    documento.reset();
    EXPECT_EQ(picker, 1) << "hiding or closing the document is not leaving the box";
}

// Each tab has its own totals and painting: selecting a tab recomputes both, and a closed tab's
// painted cells do not pass to the tab that takes its index.
TEST_F(DocumentoTest, TabsKeepTheirOwnTotalsAndPainting)
{
    vymQuery2008 &doc = abrir(kGrilla);
    ASSERT_EQ(doc.estado(), 2);
    GrillaDocumento &grillas = *doc.grillas();
    // One query tab is added and its query run, so both tabs have their own grid.
    doc.host().ScripRunProcedure(QStringLiteral("Agregar"), vb::Variant(QString()));
    doc.RunQuery();
    ASSERT_EQ(doc.indiceGrillaActual(), 1);
    grid::FlexGrid &segunda = *doc.grillaActual();
    // These select rows 1 to 3 of column 1 on the new tab: 10 + 20 + 30 = 60, which colour 1 then
    // takes.
    QTest::mouseClick(segunda.viewport(), Qt::LeftButton, {}, segunda.cellRect(1, 1).center());
    QTest::mouseClick(segunda.viewport(), Qt::LeftButton, Qt::ShiftModifier, segunda.cellRect(3, 1).center());
    EXPECT_EQ(grillas.lbCalculo().text(), QStringLiteral("Suma = 60,00"));
    doc.setAccion(QStringLiteral("PIN_COLOR1"));
    EXPECT_EQ(grillas.lblPintar(1).text(), QStringLiteral("60,00"));

    // The first tab has a single cell selected and nothing painted, so both labels reset.
    doc.tabs().setSelectedItem(0);
    EXPECT_EQ(grillas.lbCalculo().text(), QString()) << "the first tab's single cell";
    EXPECT_EQ(grillas.lblPintar(1).text(), QStringLiteral("0,00"));
    // Going back recomputes the totals and painting of the second tab from its own grid.
    doc.tabs().setSelectedItem(1);
    EXPECT_EQ(grillas.lbCalculo().text(), QStringLiteral("Suma = 60,00"));
    EXPECT_EQ(grillas.lblPintar(1).text(), QStringLiteral("60,00"));

    // Closing the current tab, grid index 1, removes its painted cells ("1:") from the list, so a
    // later tab given index 1 starts clean.
    doc.tabs().findChild<QToolButton *>()->click();
    EXPECT_FALSE(grillas.pintura().lista().contains(QStringLiteral("1:")))
        << grillas.pintura().lista().toStdString();
}

TEST_F(DocumentoTest, PrintingTakesTheScriptsOrientationAndTellsWhenNothingWasPrinted)
{
    vymQuery2008 &doc = abrir(kGrilla);
    ASSERT_EQ(doc.estado(), 2);
    auto *previa = doc.findChild<ui::vymPrintView *>(QStringLiteral("pvPrevia"));
    ASSERT_NE(previa, nullptr);
    // The orientation set from the script goes straight to the preview.
    doc.host().control()->executeStatement(QStringLiteral("Query.PrintOrientacion = 1"));
    EXPECT_EQ(previa->Orientacion(), 1);
    doc.host().control()->executeStatement(QStringLiteral("Query.PrintOrientacion = 0"));
    EXPECT_EQ(previa->Orientacion(), 0);
    // The rest of the test needs a workstation with no default printer.
    if (!ui::defaultPrinterName().isEmpty())
        GTEST_SKIP() << "this workstation has a default printer";
    // Printing one sheet without a default printer only reports it in a box.
    doc.setAccion(QStringLiteral("IMP_IMP1HOJA"));
    documento.reset();
    ASSERT_EQ(cajas.size(), 1) << cajas.join('\n').toStdString();
    EXPECT_TRUE(cajas[0].contains(QStringLiteral("No hay ninguna impresora predeterminada")))
        << cajas[0].toStdString();
}

// A width the script gives is the column's width on the screen (15 twips to the pixel); a
// column given none fits its content, and the last column reaches the grid's right edge.
TEST_F(DocumentoTest, ColumnsTakeTheScriptsWidthsOrTheirContentAndFillTheGrid)
{
    const QString largo = QStringLiteral("Compra de mercaderías a proveedores del exterior");
    // Columns 0 and 2 get widths in twips, and column 1 none; the single data row puts a long text
    // in column 1.
    vymQuery2008 &doc = abrir(QStringLiteral(
        "Sub fnc_InicializarControles\r vsData.Cols = 3\r vsData.FixedCols = 0\r"
        " vsData.FormatString = \"<Código|<Cuenta|>Saldo\"\r vsData.ColWidth(0) = 1500\r"
        " vsData.ColWidth(2) = 1200\rEnd Sub\r"
        "Sub fnc_CargarLista\r vsData.Rows = 1\r"
        " vsData.AddItem \"1.1\" & vbTab & \"") + largo + QStringLiteral("\" & vbTab & \"12,00\"\r"
        "End Sub\r"));
    ASSERT_EQ(doc.estado(), 2);
    grid::FlexGrid &g = *doc.grillaActual();
    const std::vector<grid::FlexGrid::Span> spans = g.visibleColSpans();
    ASSERT_EQ(spans.size(), 3u);
    // 1500 twips at 15 to the pixel make 100 pixels.
    EXPECT_EQ(spans[0].size, 100) << "1500 twips";
    // The stored width stays in twips, 1200, even though the column is drawn wider to fill the
    // grid.
    EXPECT_EQ(g.ColWidth(2), 1200);
    // Column 1 fits its content, so it is wider than the long account name in the grid's font.
    EXPECT_GT(spans[1].size, g.fontMetrics().horizontalAdvance(largo)) << "the account name is whole";
    // The last column's right edge is the viewport's right edge.
    EXPECT_EQ(spans[2].pos + spans[2].size, g.viewport()->width()) << "the grid is filled";
}

// The preview's filter lines: captions without their access-key "&", each line ending in a blank.
TEST_F(DocumentoTest, PrintedFilterLinesDropTheAmpersandAndEndInABlank)
{
    abrir(kPanel);
    ASSERT_EQ(documento->estado(), 2) << cajas.join('\n').toStdString();
    // Filter lines are switched on for printing. The check box gets a caption with an access key
    // and is ticked.
    documento->host().control()->executeStatement(QStringLiteral(
        "Query.Fil_AddFilterPrint = True: Check.Caption(0) = \"Con &saldo\": Check.Value(0) = 1"));
    documento->RunQuery();
    // The run leaves the grid with three rows for the one-sheet preview.
    documento->host().control()->executeStatement(QStringLiteral("vsData.Rows = 3"));
    documento->setAccion(QStringLiteral("IMP_VPR1HOJA"));
    auto *previa = documento->findChild<ui::vymPrintView *>(QStringLiteral("pvPrevia"));
    ASSERT_NE(previa, nullptr);
    // The texts the preview's document holds, one per printed line.
    const QStringList lineas = previa->document().texts();
    const auto saldo = std::find_if(lineas.begin(), lineas.end(),
                                    [](const QString &l) { return l.contains(QStringLiteral("saldo")); });
    ASSERT_NE(saldo, lineas.end()) << lineas.join('\n').toStdString();
    // The access key's "&" is dropped: "Con &saldo" prints as "Con saldo".
    EXPECT_TRUE(saldo->startsWith(QStringLiteral("Con saldo"))) << saldo->toStdString();
    EXPECT_TRUE(saldo->endsWith(QLatin1Char(' '))) << saldo->toStdString();
    EXPECT_FALSE(lineas.join(QString()).contains(QLatin1Char('&'))) << lineas.join('\n').toStdString();
}

// The stored journal listing's "Incluir borradores": ticking it changes what the panel shows
// where the box stands, so no other filter control covers its tick.
TEST_F(DocumentoTest, TheDraftsCheckBoxShowsItsTick)
{
    // The stored report 5 has a draft check box first among its check boxes.
    auto fila = conexion->openResultset(QStringLiteral("SELECT QueScript FROM sisQueries WHERE QueID = 5"));
    ASSERT_FALSE(fila->eof());
    abrir(vb::CStr(fila->value(0)));
    fila->close();
    ASSERT_EQ(documento->estado(), 2) << cajas.join('\n').toStdString();
    CheckPanel *casilla = documento->filtros()->chCheck()(0);
    ASSERT_TRUE(casilla->isVisible());
    ASSERT_EQ(casilla->text(), QStringLiteral("Incluir borradores"));
    QWidget *panel = casilla->parentWidget();
    // The panel's pixels where the box stands are grabbed before and after ticking. If another
    // control covered the box, the two images would be equal.
    const QImage sinTilde = panel->grab(casilla->geometry()).toImage();
    casilla->setValor(1);
    const QImage conTilde = panel->grab(casilla->geometry()).toImage();
    EXPECT_NE(sinTilde, conTilde) << "the tick shows";
}

// The preview lies over the document from the title's top down and follows its size.
TEST_F(DocumentoTest, ThePreviewCoversTheDocumentFromTheTitleAndFollowsResizes)
{
    vymQuery2008 &doc = abrir(kGrilla);
    ASSERT_EQ(doc.estado(), 2);
    doc.setAccion(QStringLiteral("IMP_VPR1HOJA"));
    auto *previa = doc.findChild<ui::vymPrintView *>(QStringLiteral("pvPrevia"));
    ASSERT_NE(previa, nullptr);
    ASSERT_TRUE(previa->isVisible());
    const QLabel *titulo = doc.findChild<QLabel *>(QStringLiteral("lbTitle"));
    // The preview starts at the title's top, 2 pixels from the sides, and reaches the document's
    // bottom.
    auto esperado = [&] {
        return QRect(2, titulo->y(), doc.width() - 4, doc.height() - titulo->y());
    };
    EXPECT_EQ(previa->geometry(), esperado());
    // After a resize the preview still covers the same area of the new size.
    doc.resize(700, 450);
    QApplication::processEvents();
    EXPECT_EQ(previa->geometry(), esperado());
}

// The document's image list reaches the script as "imgIcons", its members also without the
// name: a stored report puts the list's second picture into a cell of its grid.
TEST_F(DocumentoTest, TheScriptPutsAPictureOfTheImageListIntoTheGrid)
{
    // The run puts the list's second picture into row 2, column 1 through `Cell(3, ...)`. It
    // titles the report with the list's count, the image width and item 2's index, using the
    // list's members with and without the "imgIcons" name.
    vymQuery2008 &doc = abrir(QStringLiteral(
        "Sub fnc_InicializarControles\r vsData.Cols = 2\r vsData.FixedCols = 0\rEnd Sub\r"
        "Sub fnc_CargarLista\r vsData.Rows = 3\r"
        " Set vsData.Cell(3, 2, 1) = ListImages(2).Picture\r"
        " Query.Tit_Caption = ListImages.Count & \"|\" & imgIcons.ImageWidth & \"|\""
        " & imgIcons.ListImages.Item(2).Index\rEnd Sub\r"));
    ASSERT_TRUE(cajas.isEmpty()) << cajas.join('\n').toStdString();
    // The same list the document gives the script, taken from the document's code.
    const QList<QImage> imagenes = ListaImagenes::imagenesDelDocumento();
    ASSERT_GE(imagenes.size(), 2);
    // The images are 16 pixels wide, and item 2 reports index 2.
    EXPECT_EQ(titulo(), QStringLiteral("%1|16|2").arg(imagenes.size()));
    // `Cell(3, 2, 1)` in the script reaches `look(2, 1)`, row 2, column 1.
    const grid::CellFormat *celda = doc.grillaActual()->engine().look(2, 1);
    ASSERT_NE(celda, nullptr);
    EXPECT_FALSE(celda->picture().isNull());
    // The script's item 2 is `imagenes[1]`, since the script counts from 1 and the list from 0.
    EXPECT_EQ(celda->picture(), imagenes[1]);
    // No other cell got a format.
    EXPECT_FALSE(doc.grillaActual()->engine().format(1, 1)) << "no other cell";

    // Past the list's end: an error of the script's statement.
    EXPECT_THROW(doc.host().control()->executeStatement(QStringLiteral("x = ListImages(99).Index")),
                 vb::Error);
}

// The contact box hands the typed text to the contact chooser: one match is taken at once (its
// name in the box, its id in the tag) and Enter moves on; a contact the user may not see or that
// was deleted is not offered; closing the chooser keeps the typing selected in the box.
TEST_F(DocumentoTest, TheContactBoxResolvesTheTypedNameThroughTheContactChooser)
{
    // The contact box is first in tab order and a text box second, so Enter in the contact box
    // goes to the text box.
    abrir(kBase + QStringLiteral(
        "Sub fnc_InicializarFiltros\r Query.Fil_Filas = 2\r Query.GridTabIndex = 20\r"
        " tEnte.Visible = True\r tEnte.TabIndex = 1\r Texto.AddControl 0, 3000, 100, 1200, 2\r"
        "End Sub\r"));
    ASSERT_EQ(documento->estado(), 2) << cajas.join('\n').toStdString();
    FiltrosDocumento &f = *documento->filtros();
    CajaTexto &ente = f.tEnte();
    ASSERT_TRUE(ente.isVisible());
    documento->activateWindow();
    ente.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();

    // "estudio" matches one contact, which is taken at once: its name goes into the box and its
    // id, 302, into the tag.
    QTest::keyClicks(&ente, QStringLiteral("estudio"));
    QTest::keyClick(&ente, Qt::Key_Return);
    EXPECT_EQ(ente.text(), QStringLiteral("Estudio Contable Ríos"));
    EXPECT_EQ(ente.tag(), QStringLiteral("302"));
    EXPECT_TRUE(esperar([&] { return f.tTexto()(0)->hasFocus(); })) << "Enter moves on";

    // Another user's contact and a deleted one are not there: the box stays as typed.
    for (const QString &texto : {QStringLiteral("transportes"), QStringLiteral("martínez h")}) {
        ente.setFocus();
        ente.setText(texto);
        EXPECT_TRUE(ente.tag().isEmpty()) << "editing drops the contact";
        QTest::keyClick(&ente, Qt::Key_Return);
        EXPECT_EQ(ente.text(), texto);
        EXPECT_TRUE(ente.tag().isEmpty());
        EXPECT_TRUE(ente.hasFocus());
    }

    // Several matches: the chooser lists them; closed without a choice, the typing is selected.
    QStringList listados;
    // The chooser runs its own modal loop, where this queued call fires. It waits for the dialog,
    // records its title and closes it without a choice.
    QTimer::singleShot(0, [&] {
        esperar([] { return QApplication::activeModalWidget() != nullptr; });
        if (auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            listados << dialogo->windowTitle();
            dialogo->reject();
        }
    });
    // "*a" matches several contacts, so the chooser opens.
    ente.setText(QStringLiteral("*a"));
    QTest::keyClick(&ente, Qt::Key_Return);
    ASSERT_EQ(listados.size(), 1) << "the chooser was shown";
    EXPECT_TRUE(ente.tag().isEmpty());
    // The window that had the focus before the chooser gets it back to the box.
    EXPECT_EQ(documento->focusWidget(), &ente);
    // Closing the chooser leaves the typed text selected in the box.
    EXPECT_EQ(ente.selectedText(), QStringLiteral("*a"));
    EXPECT_TRUE(cajas.isEmpty()) << cajas.join('\n').toStdString();
}

namespace {

// Whether the user sees all of `w`: inside every widget it sits in, up to its window.
bool enteroALaVista(const QWidget &w)
{
    // Each ancestor up to the first window must contain the widget's rectangle in its own
    // coordinates. For example, a button 40 pixels high whose top is 10 pixels above the strip's
    // bottom edge fails at the strip.
    for (const QWidget *dentro = w.parentWidget(); dentro; dentro = dentro->parentWidget()) {
        const QRect rect(w.mapTo(dentro, QPoint(0, 0)), w.size());
        if (!dentro->rect().contains(rect))
            return false;
        // The search stops at the first window, so a widget in a dialog is not compared with the
        // dialog's owner.
        if (dentro->isWindow())
            break;
    }
    // Every ancestor fits, and the widget is also visible.
    return w.isVisible();
}

} // namespace

// The authorising reports put their button on the strip at the bottom of the document: it shows
// whether the filter panel is open or folded, and the tabs end above it.
TEST_F(DocumentoTest, TheScriptsButtonsStayOnTheBottomStripWhenThePanelFolds)
{
    // The stored report 12 adds an "Autorizar" button through `Boton`.
    auto guion = conexion->openResultset(QStringLiteral("SELECT QueScript FROM sisQueries WHERE QueID = 12"));
    ASSERT_FALSE(guion->eof());
    vymQuery2008 &doc = abrir(vb::CStr(guion->value(QStringLiteral("QueScript"))));
    ASSERT_EQ(doc.estado(), 2) << cajas.join('\n').toStdString();
    ui::vymButtonFlat &autorizar = *doc.filtros()->bMenu()(0);
    EXPECT_EQ(autorizar.Caption(), QStringLiteral("Autorizar"));
    auto *tira = doc.findChild<QWidget *>(QStringLiteral("picBotones"));
    ASSERT_NE(tira, nullptr);
    EXPECT_EQ(autorizar.parentWidget(), tira);
    // The strip spans the width less 30 twips on each side and rests on the document's bottom
    // edge.
    EXPECT_EQ(tira->geometry(), QRect(ui::twipsToPixels(30), doc.height() - tira->height(),
                                      doc.width() - ui::twipsToPixels(60), tira->height()));
    const QWidget &tabs = doc.tabs();
    const auto finDeTabs = [&] { return tabs.y() + tabs.height(); };
    // The tabs end the strips' heights and 30 twips above the bottom: the totals strip (360) and
    // the button strip.
    EXPECT_NEAR(finDeTabs(), doc.height() - tira->height() - ui::twipsToPixels(360 + 30), 1);
    EXPECT_TRUE(enteroALaVista(autorizar));

    filterctl::ctrFiltros &panel = doc.panelFiltros();
    clic(panel.findChild<QLabel *>(QStringLiteral("lbTitFiltros")));
    ASSERT_EQ(panel.State(), filterctl::ctrFiltros::sClose);
    EXPECT_TRUE(enteroALaVista(autorizar)) << "folding the panel leaves the button in sight";
    EXPECT_NEAR(finDeTabs(), doc.height() - tira->height() - ui::twipsToPixels(360 + 30), 1);
    // Folding moved the tabs up: they start above where the open panel would end.
    EXPECT_LT(tabs.y(), panel.y() + ui::twipsToPixels(panel.HeightMax()));

    // After the document grows, the strip's bottom is again the document's bottom and the button
    // is still fully in sight.
    doc.resize(doc.width() + 100, doc.height() + 60);
    EXPECT_EQ(tira->y() + tira->height(), doc.height()) << "the strip follows the document's bottom";
    EXPECT_TRUE(enteroALaVista(autorizar));
    EXPECT_TRUE(cajas.isEmpty()) << cajas.join('\n').toStdString();
}

// A report without buttons keeps the strip hidden and the tabs reach down to the totals strip.
TEST_F(DocumentoTest, WithoutButtonsTheStripStaysHidden)
{
    vymQuery2008 &doc = abrir(kBase);
    ASSERT_EQ(doc.estado(), 2);
    const QWidget *tira = doc.findChild<QWidget *>(QStringLiteral("picBotones"));
    ASSERT_NE(tira, nullptr);
    EXPECT_TRUE(tira->isHidden());
    // With the strip hidden, the tabs end 90 + 360 twips above the bottom, as in a report without
    // buttons.
    EXPECT_NEAR(doc.tabs().y() + doc.tabs().height(), doc.height() - ui::twipsToPixels(90 + 360), 1);
}

// A workstation whose language has no text of its own still refreshes the report with F5.
TEST_F(DocumentoTest, F5RunsTheReportWhateverTheWorkstationsLanguage)
{
    // Language 2 is written into the settings before the start, and the document reads it then, as
    // `idioma()` shows.
    suite::openSettings()->setValue(suite::keyGroup(QString()) + QStringLiteral("/Idioma"),
                                    QStringLiteral("2"));
    vymQuery2008 &doc = abrir(kBase);
    ASSERT_EQ(doc.estado(), 2) << cajas.join('\n').toStdString();
    ASSERT_EQ(doc.idioma(), 2);
    EXPECT_EQ(eval(QStringLiteral("corridas")), QStringLiteral("1"));
    doc.activateWindow();
    // F5 goes to the document and reruns the report, so `corridas` reaches 2 and the title
    // "Corrida 2".
    QTest::keyClick(&doc, Qt::Key_F5);
    EXPECT_EQ(eval(QStringLiteral("corridas")), QStringLiteral("2"));
    EXPECT_EQ(titulo(), QStringLiteral("Corrida 2"));
    // The run shows the wait panel again, and its end hides it.
    EXPECT_TRUE(doc.findChild<QWidget *>(QStringLiteral("picShow"))->isHidden())
        << "the wait panel goes again";
    EXPECT_TRUE(cajas.isEmpty()) << cajas.join('\n').toStdString();
}

// An action that fails on a workstation whose language has no texts of the document shows its
// own error under the Spanish prompt of the same number.
TEST_F(DocumentoTest, AFailedActionShowsItsErrorWhateverTheWorkstationsLanguage)
{
    // The same language setting as the F5 test, before the start.
    suite::openSettings()->setValue(suite::keyGroup(QString()) + QStringLiteral("/Idioma"),
                                    QStringLiteral("2"));
    vymQuery2008 &doc = abrir(kBase);
    ASSERT_EQ(doc.estado(), 2) << cajas.join('\n').toStdString();
    grid::FlexGrid &grilla = *doc.grillaActual();
    grilla.setCols(2);
    grilla.setRows(2);
    grilla.setRow(1);
    // Column 99 does not exist in a grid of two, so filling "[C99]" fails.
    doc.ProgramarAccion(5, QStringLiteral("vymqfs:Recibir [C99]"));
    ASSERT_TRUE(esperar([&] { return !timer("tmMnu")->Enabled(); }));
    QApplication::processEvents();
    documento.reset();
    ASSERT_EQ(cajas.size(), 1);
    // The box pairs the Spanish prompt with the error's own number and text, 9 and its
    // description.
    EXPECT_EQ(cajas[0], QStringLiteral("MsgError(Error al interpretar la acción a ejecutar..||Query|"
                                       "9 - Subíndice fuera del intervalo)"));
}

// A progress text the script shows while the report runs is painted at once: none of it is left
// for the event loop, which a window that composes web views, as the shell's does, would reach
// only after the run.
TEST_F(DocumentoTest, AProgressTextDuringARunIsPaintedAtOnce)
{
    vymQuery2008 &doc
        = abrir(kBase + QStringLiteral("Sub Paso(t)\r Query.SetProgress t\rEnd Sub\r"));
    ASSERT_EQ(doc.estado(), 2) << cajas.join('\n').toStdString();
    // Counts the paint requests the window receives while installed.
    struct Contador : QObject {
        int pinturas = 0;
        bool eventFilter(QObject *, QEvent *evento) override
        {
            pinturas += evento->type() == QEvent::UpdateRequest;
            return false;
        }
    } aplazadas;
    // The wait panel is up while the run is under way; what the run itself left is painted
    // first, then the script shows its text.
    doc.antesDeConsulta = [&, previo = doc.antesDeConsulta] {
        if (previo)
            previo();
        // Paint requests left from before the script's step are delivered here, outside the count.
        QCoreApplication::sendPostedEvents(doc.window(), QEvent::UpdateRequest);
        doc.host().ScripRunProcedure(QStringLiteral("Paso"),
                                     vb::Variant(QStringLiteral("\"Paso 1\"")));
        // The filter is installed only around this second flush. A request posted by
        // `SetProgress`, and not yet painted, would be counted here.
        doc.window()->installEventFilter(&aplazadas);
        QCoreApplication::sendPostedEvents(doc.window(), QEvent::UpdateRequest);
        doc.window()->removeEventFilter(&aplazadas);
    };
    doc.setProperty("accion", QStringLiteral("GEN_CONSULTAR"));
    // The run finished as the second run, and `SetProgress` left no paint request for the event
    // loop.
    EXPECT_EQ(titulo(), QStringLiteral("Corrida 2"));
    EXPECT_EQ(aplazadas.pinturas, 0);
}

// The script validates a filter text box when the user leaves it for another control of the
// document, and only then: not on switching windows, not when the document goes away.
TEST_F(DocumentoTest, TheTextBoxIsValidatedOnlyWhenTheUserLeavesItForAnotherControl)
{
    // `Texto_Validate` records the index of each validated text box.
    abrir(kPanel + QStringLiteral("Dim validados\r"
                                  "Sub Texto_Validate(i)\r validados = validados & \"|\" & i\rEnd Sub\r"));
    ASSERT_EQ(documento->estado(), 2) << cajas.join('\n').toStdString();
    FiltrosDocumento &f = *documento->filtros();
    const auto validados = [this] { return eval(QStringLiteral("validados")); };
    documento->activateWindow();
    CajaTexto &texto = *f.tTexto()(0);
    texto.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(esperar([&] { return texto.hasFocus(); }));
    // The box now holds typed text, which a validation would have to look at.
    QTest::keyClicks(&texto, QStringLiteral("abc"));

    // Alt+Tab: another window takes the focus, then gives it back.
    QWidget otra;
    otra.show();
    otra.activateWindow();
    // Another window takes activation and gives it back; the box gets the focus again with no
    // validation.
    ASSERT_TRUE(esperar([&] { return QApplication::activeWindow() == &otra; }));
    documento->activateWindow();
    ASSERT_TRUE(esperar([&] { return texto.hasFocus(); }));
    EXPECT_EQ(validados(), QString()) << "switching windows is not leaving the box";

    // Tab moves the focus to the next control and validates text box 0, recording "|0".
    QTest::keyClick(&texto, Qt::Key_Tab);
    EXPECT_FALSE(texto.hasFocus());
    EXPECT_EQ(validados(), QStringLiteral("|0")) << "leaving for the next control validates";

    texto.setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(esperar([&] { return texto.hasFocus(); }));
    // Hiding the document with the focus in the box validates nothing.
    documento->hide();
    QApplication::processEvents();
    EXPECT_EQ(validados(), QStringLiteral("|0")) << "hiding the document is not leaving the box";
    documento->show();
    documento->activateWindow();
    texto.setFocus();
    QApplication::processEvents();
    // The document goes away with the focus in the box. Validating then would run the script while
    // the document is being destroyed, and no box results.
    documento.reset();
    EXPECT_TRUE(cajas.isEmpty()) << cajas.join('\n').toStdString();
}
