// The report document in the main window: the real document library, loaded by name the first
// time a report opens, on a database built from the schema and seeds with test reports of its
// own. The document opens its own connection through the suite's settings of a temporary home.
#include "ventanafixture.h"

#include "shell/navigation/navegador.h"
#include "shell/navigation/shellnavigation.h"

#include "dialogs/frmmsgerrorflat.h"
#include "grid/flexgrid.h"
#include "suite/clsentorno.h"
#include "ui/commandbar.h"
#include "ui/commandbarcontrol.h"
#include "ui/commandbars.h"
#include "ui/tabcontrol.h"
#include "web/browserpane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

// Report 38 is what ribbon command 1147 opens.
const QString kInforme = QStringLiteral(
    "Dim veces, marcas\r\n"
    "Sub fnc_InicializarFiltros\r\n"
    "  Query.AddMenuItem 1, 0, \"Detalle\", \"vymqfs:Marcar 7\", 1, 0\r\n"
    "End Sub\r\n"
    "Sub fnc_InicializarControles\r\n"
    "End Sub\r\n"
    "Sub fnc_CargarLista\r\n"
    "  veces = veces + 1\r\n"
    "  Query.Tit_Caption = \"Corrida \" & veces\r\n"
    "End Sub\r\n"
    "Sub Marcar(n)\r\n"
    "  Query.Tab_Caption = \"Marca \" & n & \" de \" & psNombreEmpresa\r\n"
    "End Sub\r\n");

// Boxes the document shows, as they appeared; each is closed once read.
struct CajaMostrada {
    // Text of the box's message label.
    QString mensaje;
    // Text of the box's detail area.
    QString detalle;
};

class QueryDocTest : public VentanaFixture {
protected:
    // Points the XDG config, data and cache locations into the temporary home before the base
    // setup runs.
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toUtf8());
        qputenv("XDG_CACHE_HOME", QDir(home.path()).filePath("cache").toUtf8());
        VentanaFixture::SetUp();
        // Stops here if the base setup already failed fatally.
        if (HasFatalFailure())
            return;
        // The document opens its own connection, named vym01 in the settings, to the same database
        // file in the home.
        clsEntorno::configureSqlite(QStringLiteral("vym01"),
                                    QDir(home.path()).filePath(QStringLiteral("datos.db")));
        guardarInforme(38, QStringLiteral("Informe de prueba"), kInforme);
        // Report 39 does not compile because of its "If Then" line.
        guardarInforme(39, QStringLiteral("Informe roto"),
                       QStringLiteral("Sub fnc_InicializarControles\r\n  If Then\r\nEnd Sub"));
        // Opens the main window; any resource text it asks for comes back as "T" followed by the
        // id.
        abrirVentana([](int32_t id) { return QStringLiteral("T%1").arg(id); });
        // The document's boxes are modal: read and close them from inside their own loop.
        QObject::connect(&vigia, &QTimer::timeout, [this] {
            auto *caja = qobject_cast<dialogs::frmMsgErrorFlat *>(QApplication::activeModalWidget());
            if (!caja)
                return;
            cajas.push_back({caja->messageLabel()->text(), caja->detailText()->toPlainText()});
            caja->accept();
        });
        vigia.start(20);
    }
    void TearDown() override
    {
        // Stopped first, so the timer no longer reaches for boxes while the window is torn down.
        vigia.stop();
        VentanaFixture::TearDown();
    }

    // Replaces any seeded report with the same id: the delete binds only the first value, the id,
    // and the insert binds all three.
    void guardarInforme(int16_t id, const QString &nombre, const QString &script)
    {
        const vb::Variant valores[] = {vb::Variant(id), vb::Variant(nombre), vb::Variant(script)};
        connection->execute(QStringLiteral("DELETE FROM sisQueries WHERE QueID = ?"),
                            std::span<const vb::Variant>(valores, 1));
        connection->execute(
            QStringLiteral("INSERT INTO sisQueries (QueID, QueNombre, QueScript) VALUES (?, ?, ?)"),
            valores);
    }

    // Null when the pane shows no document; the helpers below then answer null or an empty text.
    QWidget *documento() { return ventana->pane().document(); }
    ui::TabControl *tabs()
    {
        return documento() ? documento()->findChild<ui::TabControl *>(QStringLiteral("tabQuery"))
                           : nullptr;
    }
    ui::CommandBarControl *control(int id) { return ventana->commandBars().FindControl(id); }
    void ejecutar(int id)
    {
        // If the control is missing, the ASSERT leaves only this helper, and Execute is not
        // called.
        ui::CommandBarControl *c = control(id);
        ASSERT_NE(c, nullptr) << id;
        c->Execute();
    }
    // The text of the error page the shell generated last, "" when there is none.
    QString paginaError()
    {
        // Empty when no error page has been generated, and also when the file cannot be opened.
        const QString archivo = paginaGenerada(QStringLiteral("main_Error"));
        if (archivo.isEmpty())
            return {};
        QFile pagina(archivo);
        return pagina.open(QIODevice::ReadOnly) ? QString::fromUtf8(pagina.readAll()) : QString();
    }
    QString titulo()
    {
        // The document's lbTitle label, which the script fills through Tit_Caption.
        auto *etiqueta = documento() ? documento()->findChild<QLabel *>(QStringLiteral("lbTitle"))
                                     : nullptr;
        return etiqueta ? etiqueta->text() : QString();
    }

    QTimer vigia;
    std::vector<CajaMostrada> cajas;
};

TEST_F(QueryDocTest, TheRibbonsReportOpensRunsAndTakesCommands)
{
    // Command 1147 opens report 38; its first fnc_CargarLista sets veces to 1, which puts "Corrida
    // 1" in the title.
    ejecutar(1147);
    ASSERT_TRUE(waitUntil([&] { return titulo() == QStringLiteral("Corrida 1"); }, 20000))
        << log.join('\n').toStdString() << titulo().toStdString();
    EXPECT_TRUE(paginaError().isEmpty()) << paginaError().toStdString();

    // The report's own group on the Query tab, captioned with its title.
    ui::RibbonGroup *grupo = ventana->commandBars().Ribbon()->FindGroup(2005);
    ASSERT_NE(grupo, nullptr);
    EXPECT_EQ(grupo->Caption(), QStringLiteral("Informe de prueba"));
    // The menu entry that the script added in fnc_InicializarFiltros appears as control 10001,
    // captioned "Detalle".
    ASSERT_NE(control(10001), nullptr);
    EXPECT_EQ(control(10001)->Caption(), QStringLiteral("Detalle"));

    // The entry's action runs from the document's timer, 400 ms later.
    QElapsedTimer reloj;
    reloj.start();
    ejecutar(10001);
    // Right after Execute the caption has not changed yet, which shows that Marcar did not run
    // inside the command.
    EXPECT_FALSE(tabs()->Item(0)->Caption().startsWith("Marca")) << "not inside the command";
    ASSERT_TRUE(waitUntil([&] { return tabs()->Item(0)->Caption().startsWith("Marca 7"); }, 5000));
    // The lower bound is 380 rather than 400 because Qt's coarse timers may fire up to 5% early.
    EXPECT_GE(reloj.elapsed(), 380) << "Qt's coarse timers may fire 5% early";

    // Command 2010 runs the list again at once, which takes veces to 2.
    ejecutar(2010);
    EXPECT_EQ(titulo(), QStringLiteral("Corrida 2"));
    EXPECT_EQ(tabs()->Item(0)->Caption(), QStringLiteral("Corrida 2"))
        << "once the report is ready the title names the first tab too";
    // The stream is only evaluated on failure, when cajas is not empty, so front() is valid there.
    EXPECT_TRUE(cajas.empty()) << cajas.front().mensaje.toStdString();
}

TEST_F(QueryDocTest, AScriptThatDoesNotCompileShowsItsLineThenTheErrorPage)
{
    // Opens report 39 directly; its failed compile first shows a box and then leads to the error
    // page.
    ventana->navegacion().AbrirDocumentoVBD(QStringLiteral("43"), 39, QString());
    ASSERT_TRUE(waitUntil([&] { return paginaError().contains("Error al inicializar la consulta."); },
                          20000))
        << log.join('\n').toStdString();
    ASSERT_EQ(cajas.size(), 1u);
    EXPECT_TRUE(cajas[0].mensaje.startsWith(QStringLiteral("Error Inicializar Script: ")))
        << cajas[0].mensaje.toStdString();
    // The box's detail quotes the line that does not compile.
    EXPECT_TRUE(cajas[0].detalle.contains(QStringLiteral("  If Then"))) << cajas[0].detalle.toStdString();
}

TEST_F(QueryDocTest, AnEmptyParameterStringIsRefused)
{
    // The address carries an empty parameter string after the "?"; it is refused with an error
    // page and no box.
    ventana->navegacion().NavegarURL(QStringLiteral("/opt/pelmo/System/vymQuery2008.vbd?"), {});
    ASSERT_TRUE(waitUntil([&] { return paginaError().contains("Parámetros incorrectos"); }, 20000))
        << log.join('\n').toStdString();
    EXPECT_TRUE(cajas.empty());
}

} // namespace

int main(int argc, char **argv)
{
    // Each WebEngine variable is set only when the environment has not already set it: no sandbox,
    // no GPU and no /dev/shm use.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage");
    // Shared OpenGL contexts and the internal URL schemes have to be set up before the
    // QApplication exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    web::BrowserPane::registerInternalSchemes(shell::EsquemasInternos());
    // QApplication takes the options it knows out of argc and argv before gtest reads the rest.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

TEST_F(QueryDocTest, GoingBackBringsTheReportFromItsStateFilesWithoutRunningIt)
{
    // Report 40 adds two rows under the fixed row, so its grid has 3 rows and shows "Libro 1" in
    // the title on its first run.
    guardarInforme(40, QStringLiteral("Informe con grilla"),
                   QStringLiteral("Dim veces\r\n"
                                  "Sub fnc_InicializarControles\r\nEnd Sub\r\n"
                                  "Sub fnc_CargarLista\r\n"
                                  "  veces = veces + 1\r\n"
                                  "  Query.Tit_Caption = \"Libro \" & veces\r\n"
                                  "  vsData.Cols = 2: vsData.FixedCols = 0\r\n"
                                  "  vsData.AddItem \"Caja\" & vbTab & \"10\"\r\n"
                                  "  vsData.AddItem \"Banco\" & vbTab & \"20\"\r\n"
                                  "End Sub\r\n"));
    ventana->navegacion().AbrirDocumentoVBD(QStringLiteral("43"), 40, QString());
    ASSERT_TRUE(waitUntil([&] { return titulo() == QStringLiteral("Libro 1"); }, 20000))
        << log.join('\n').toStdString();
    auto grilla = [&] { return documento() ? documento()->findChild<grid::FlexGrid *>() : nullptr; };
    ASSERT_NE(grilla(), nullptr);
    // Edits a cell, so the test can tell a restored grid from one that was loaded again.
    grilla()->setTextMatrix(2, 0, QStringLiteral("Banco editado"));

    ejecutar(1147);
    ASSERT_TRUE(waitUntil([&] { return titulo() == QStringLiteral("Corrida 1"); }, 20000));
    // Going back has to restore report 40 from its state files: the title goes back to the
    // report's name, not "Libro 2", and the edited cell is kept.
    ventana->navegacion().history().GoBack();
    ASSERT_TRUE(waitUntil([&] { return titulo() == QStringLiteral("Informe con grilla"); }, 20000))
        << titulo().toStdString() << " (the query ran again)";
    ASSERT_TRUE(waitUntil([&] { return grilla() && grilla()->Rows() == 3; }, 5000));
    EXPECT_EQ(grilla()->TextMatrix(2, 0), QStringLiteral("Banco editado"));
    EXPECT_TRUE(cajas.empty()) << cajas.front().mensaje.toStdString();
}
