/*
 * Checks the Dispatcher and its command table. Each parameter row runs one command id, with a
 * parameter text and a company, against FakeShell, which records every shell call as text; the row
 * expects exactly that call and no error box. Further tests cover the search box's entry, errors
 * raised by an action, malformed search reports, finding the calculator on the search path, and
 * the table's coverage of the catalogue ids and of every kind of action.
 */
#include "fakes.h"

#include "ribbon/commandcatalogue.h"
#include "ribbon/dispatcher.h"
#include "ribbon/dispatchtable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <set>

namespace ribbon {
namespace {

using testing::FakeDialogs;
using testing::FakeShell;

// `empresa` is what the fake shell reports as the session's company id; an empty `llamada` means
// no shell call is expected.
struct Caso {
    const char *nombre;
    int32_t id;
    const char *parametro;
    int32_t empresa;
    const char *llamada; // "" when nothing is called
};

class DispatcherTest : public ::testing::TestWithParam<Caso> {};

TEST_P(DispatcherTest, RunsTheActionOfTheRow)
{
    const Caso &caso = GetParam();
    FakeShell shell;
    shell.empresa = caso.empresa;
    FakeDialogs dialogs;
    Dispatcher(shell, dialogs).cmdBars_Execute(caso.id, QString::fromUtf8(caso.parametro));

    const QStringList esperado
        = *caso.llamada ? QStringList{QString::fromUtf8(caso.llamada)} : QStringList{};
    EXPECT_EQ(shell.llamadas, esperado);
    // Not even an unknown id may show an error box.
    EXPECT_TRUE(dialogs.errores.isEmpty()) << dialogs.errores.join('\n').toStdString();
}

// The rows show how the parameter text is read. 1183 writes it into "empresa_17", and 1105 reads a
// type number from it, with an empty text giving 0. 3000 splits it at "·#" into route, report
// number and extras, and ignores a fourth part. Ids above 10000 go to the hosted document, while
// 10000 itself runs nothing.
INSTANTIATE_TEST_SUITE_P(
    Filas, DispatcherTest,
    ::testing::Values(
        // One row of each kind of action.
        Caso{"Report", 1057, "", 5, "AbrirDocumentoVBD(43, 11, )"},
        Caso{"Page", 1137, "", 5, "GenerarCodeScript(main_Estadisticas)"},
        Caso{"Document", 1119, "", 5, "AbrirVBDComodin(vymingasiento, True)"},
        Caso{"DocumentDefaultFlag", 1005, "", 5, "AbrirVBDComodin(vymingasiento, False)"},
        Caso{"ObjectCommand", 1055, "", 5,
             "vymobj_MainCreateObject(WCuentas<prm>ShowWizard:=EM5</prm>)"},
        Caso{"CompanyCommand", 1011, "", 12,
             "AccionObjetoEmpresa(WEmpresas<prm>Manage:=EM12|OP1</prm>)"},
        Caso{"KeyPairLauncher", 1068, "", 7, "cls_GeneradorAR(ide:=7;;idT:=2)"},
        Caso{"OptionsTab", 1074, "", 5, "cls_OrganizarABM(Otros)"},
        Caso{"OptionsTabFromParameter", 1078, "Stock", 5, "cls_OrganizarABM(Stock)"},
        Caso{"Program", 1025, "", 5,
             "EjecutarAplicacionInstalada(/opt/pelmo/Aplicaciones/bulkimport11, key=vym01|ide=5)"},
        Caso{"ProgramNoCompany", 1032, "", 0,
             "EjecutarAplicacionInstalada(/opt/pelmo/Aplicaciones/tuneup, EMP=0|KEY=vym01)"},
        Caso{"ProgramWizardPage", 1026, "", 3,
             "EjecutarAplicacionInstalada(/opt/pelmo/Aplicaciones/bulkimport20, key=vym01|ide=3|idw=3)"},
        Caso{"ShellOperation", 1012, "", 5, "CambiarEmpresa(empresa_0)"},
        Caso{"Backup", 1017, "", 5, "RespaldarRestaurar(2)"},
        Caso{"ShellCommand", 1154, "", 5, "MainNavigate(PanelLoad1)"},
        Caso{"DocumentCode", 2032, "", 5, "AccionDocumento(PIN_COLOR1)"},
        Caso{"ChartColour", 2055, "", 5, "AccionDocumento(COL_VERDE)"},
        Caso{"PrintOption", 2044, "", 5, "MarcarOpcionImpresion(2044)"},
        // Rows that read the control's parameter text.
        Caso{"RecentCompany", 1183, "17", 5, "CambiarEmpresa(empresa_17)"},
        Caso{"PopupEntry", 1000, "vymnav:LogOff", 5, "IniciarPopUp(vymnav:LogOff)"},
        Caso{"CommentsWithType", 1105, " 3", 5, "AbrirDocumentoVBD(43, 201, IDTipo=3)"},
        Caso{"CommentsWithoutType", 1105, "", 5, "AbrirDocumentoVBD(43, 201, IDTipo=0)"},
        Caso{"SearchReport", 3000, "43·#15", 5, "AbrirDocumentoVBD(43, 15, )"},
        Caso{"SearchReportExtras", 3000, "27·#4·#Año=2009", 5,
             "AbrirDocumentoVBD(27, 4, Año=2009)"},
        Caso{"SearchReportTooManyParts", 3000, "43·#4·#a·#b", 5, "AbrirDocumentoVBD(43, 4, )"},
        // The entry's own ids.
        Caso{"HistoryForward", 107, "", 5, "Navegar(VYMGO:1)"},
        Caso{"HistoryBack", 108, "", 5, "Navegar(VYMGO:-1)"},
        Caso{"HomePage", 109, "", 5, "Navegar(VYMGO:0)"},
        Caso{"SearchBoxWithoutSelection", 3001, "", 5, ""},
        // Ids without rows.
        Caso{"DocumentControl", 10005, "", 5, "AccionBotonDocumento(10005)"},
        Caso{"Id10000", 10000, "", 5, ""}, Caso{"UnknownId", 1001, "", 5, ""}),
    [](const ::testing::TestParamInfo<Caso> &info) { return std::string(info.param.nombre); });

TEST(Dispatcher, SearchBoxRunsItsSelectedEntry)
{
    FakeShell shell;
    FakeDialogs dialogs;
    // The box's own id with the third argument true hands the run to the shell's selected-entry
    // routine.
    Dispatcher(shell, dialogs).cmdBars_Execute(ids::Buscador, {}, true);
    EXPECT_EQ(shell.llamadas, QStringList{"EjecutarAccionBuscador()"});
}

// Without a hosted document the fake raises error 438 for the document action. The dispatcher
// shows it as one box, prefixed with its procedure name and followed by the error's details, and
// does not rethrow.
TEST(Dispatcher, ErrorsOfAnActionAreShownAndSwallowed)
{
    FakeShell shell;
    shell.documentoAlojado = false;
    FakeDialogs dialogs;
    Dispatcher dispatcher(shell, dialogs);
    dispatcher.cmdBars_Execute(2010, {});
    ASSERT_EQ(dialogs.errores.size(), 1);
    EXPECT_TRUE(dialogs.errores[0].startsWith("Error ProcesarAccionMnu: 438 - "))
        << dialogs.errores[0].toStdString();
    EXPECT_EQ(QString("Error ProcesarAccionMnu: ") + dialogs.detalles[0], dialogs.errores[0]);
}

TEST(Dispatcher, MalformedSearchReportsAreReportedAsTheReportEntrysError)
{
    // A route with no report number, and one with a report number of 40000, are both rejected
    // before any shell call. Both are reported under the report entry's function name.
    for (const char *parametro : {"43", "43·#40000"}) {
        FakeShell shell;
        FakeDialogs dialogs;
        Dispatcher(shell, dialogs).cmdBars_Execute(3000, QString::fromUtf8(parametro));
        EXPECT_TRUE(shell.llamadas.isEmpty()) << parametro;
        EXPECT_EQ(dialogs.errores,
                  QStringList{"Error - Error en la función 'AccionQueryDinamica'."})
            << parametro;
    }
}

// The calculator is the desktop's: the first installed one of the row, found on the search path;
// with none installed the system's own window opens.
TEST(Dispatcher, CalculatorIsTheFirstOneInstalled)
{
    // PATH points at an empty folder for the first run, so the system calculator opens. It is
    // restored before the checks.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray antes = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.path()));
    FakeShell shell;
    FakeDialogs dialogs;
    Dispatcher dispatcher(shell, dialogs);
    dispatcher.cmdBars_Execute(1144, {});

    QFile programa(QDir(dir.path()).filePath("galculator"));
    ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    programa.close();
    // The owner's execute bit is what makes the file count as an installed program on the second
    // run, which starts it with empty arguments.
    programa.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    dispatcher.cmdBars_Execute(1144, {});
    qputenv("PATH", antes);

    EXPECT_EQ(shell.llamadas,
              (QStringList{"AbrirCalculadora()",
                           "EjecutarAplicacion(" + programa.fileName() + ", )"}));
}

// The table has 155 rows with unique ids, none above 10000. Each catalogue id has exactly one row,
// and each row is either a catalogue id or one of the five ids listed below.
TEST(DispatchTable, HasOneRowPerCommandIdOfTheCatalogue)
{
    const std::vector<FilaComando> &filas = TablaComandos();
    EXPECT_EQ(filas.size(), 155u);

    std::set<int32_t> idsTabla;
    for (const FilaComando &fila : filas) {
        EXPECT_TRUE(idsTabla.insert(fila.id).second) << "id twice: " << fila.id;
        EXPECT_LE(fila.id, 10000) << "ids above 10000 belong to the hosted document";
    }

    // Rows for commands that no catalogue control carries: popup entries, search-box reports and
    // options pages, the status bar's user pane and the help button that hosting a document adds.
    std::set<int32_t> sinControl = {1000, 1078, 2009, 3000, 5003};
    for (int id : IdsEjecutables()) {
        EXPECT_EQ(idsTabla.count(id), 1u) << "catalogue id without a row: " << id;
        sinControl.insert(id);
    }
    for (int32_t id : idsTabla)
        EXPECT_EQ(sinControl.count(id), 1u) << "row for no command: " << id;
}

// ClaseDe sorts each row's action into a kind, and all seven kinds must appear.
TEST(DispatchTable, CoversEveryKindOfAction)
{
    std::set<Clase> clases;
    for (const FilaComando &fila : TablaComandos())
        clases.insert(ClaseDe(fila.accion));
    EXPECT_EQ(clases.size(), 7u);
}

} // namespace
} // namespace ribbon
