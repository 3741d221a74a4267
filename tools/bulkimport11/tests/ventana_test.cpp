// The import wizard offscreen: a standard file through the four steps, the checks that keep a
// step, and the run's counters.
#include "../frmimportarasientos.h"
#include "../sesionimportacion.h"

#include "asientos/clsasientos.h"
#include "common/dialogservice.h"
#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "grid/flexgrid.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/regional.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <xlsxwriter.h>

#include <deque>

namespace bulkimport {
namespace {

class Dialogos : public common::DialogService {
public:
    int MsgInfo(const QString &prompt, int buttons, const QString &) override
    {
        mensajes << prompt;
        if (alPreguntar)
            alPreguntar(buttons);
        // Yes/No and Retry/Cancel take the answers given, in turn.
        if (((buttons & 0xF) == 4 || (buttons & 0xF) == 5) && !respuestas.empty()) {
            const int r = respuestas.front();
            respuestas.pop_front();
            return r;
        }
        return (buttons & 0xF) == 4 ? 6 : 1;
    }
    QString MsgInPut(const QString &prompt, const QString &, QString *, int, int) override
    {
        mensajes << prompt;
        if (entradas.empty())
            return {};
        const QString r = entradas.front();
        entradas.pop_front();
        return r;
    }
    void MsgError(const QString &prompt, const QString &, const QString &,
                  const QString &d) override
    {
        errores << prompt + d;
    }
    void setMsgIdioma(uint8_t) override {}
    uint8_t msgIdioma() const override { return 1; }
    QStringList mensajes;
    QStringList errores;
    std::deque<int> respuestas;
    std::deque<QString> entradas;
    std::function<void(int botones)> alPreguntar;
};

class Entorno : public ::testing::Environment {
public:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        static int argc = 1;
        static char nombre[] = "bulkimport_window_tests";
        static char *argv[] = {nombre, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
    }
    void TearDown() override { m_app.reset(); }
    std::unique_ptr<QApplication> m_app;
};
const auto *const entorno = ::testing::AddGlobalTestEnvironment(new Entorno);

class Ventana : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString base = dir.filePath("demo.db");
        dbsetup::createDatabase(base, true);
        ctx.cnn = std::make_shared<db::Connection>(dbsetup::connectString(base));
        ctx.empresa = 1;
        ctx.usuario = 1;
        ctx.libro = 1;
        ctx.monedaContable = 1;
        ctx.dialogs = &dialogos;
        ctx.texto = [](int local) { return QStringLiteral("L%1").arg(local); };
        std::shared_ptr<db::Connection> cnn = ctx.cnn;
        ctx.asientos = [cnn] { return std::make_unique<clsAsientos>(*cnn); };
    }
    QString archivo(const QString &texto)
    {
        QFile f(dir.filePath("asientos.csv"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        return f.fileName();
    }
    void clic(frmImportarAsientos &v, const char *boton)
    {
        static_cast<ui::vymButtonFlat *>(v.control(QString::fromLatin1(boton)))->Click();
    }
    bool habilitado(frmImportarAsientos &v, const char *boton)
    {
        return v.control(QString::fromLatin1(boton))->isEnabled();
    }
    int asientos(const char *leyenda)
    {
        return vb::CLng(
            ctx.cnn
                ->openResultset(
                    QStringLiteral("SELECT COUNT(*) FROM cceAsientos WHERE AsiLeyenda = '%1'")
                        .arg(QLatin1String(leyenda)))
                ->value(0));
    }

    QTemporaryDir dir;
    Dialogos dialogos;
    ContextoImportacion ctx;
};

TEST_F(Ventana, StandardFileThroughTheFourStepsAndTheRun)
{
    const QString ruta = archivo("Fecha;Cuenta;Concepto;DebeHaber;Monto1;Monto2\n"
                                 "20260105;1.1;Venta importada;D;1000,5;0\n"
                                 "20260105;4.1;Venta importada;H;1000,5;0\n"
                                 "20260106;5.1;Compra importada;D;400;0\n"
                                 "20260106;9.9;Compra importada;H;400;0\n");
    frmImportarAsientos v(ctx);
    EXPECT_FALSE(habilitado(v, "bAnterior"));
    EXPECT_FALSE(habilitado(v, "bFinish"));
    clic(v, "bSiguiente");
    EXPECT_EQ(v.paso(), 1) << "no file yet";
    EXPECT_EQ(dialogos.mensajes.value(0), "L101");
    ASSERT_TRUE(v.CargarArchivo(ruta));
    clic(v, "bSiguiente");
    ASSERT_EQ(v.paso(), 2);
    auto *vsFile2 = static_cast<grid::FlexGrid *>(v.control("vsFile2"));
    EXPECT_EQ(vsFile2->FixedRows(), 1) << "the standard headings are recognised";
    EXPECT_EQ(vsFile2->Cols(), 7);
    clic(v, "bSiguiente");
    ASSERT_EQ(v.paso(), 3);
    auto *vsFile3 = static_cast<grid::FlexGrid *>(v.control("vsFile3"));
    EXPECT_EQ(vsFile3->TextMatrix(0, 2), "L63") << "the account role's short name";
    clic(v, "bSiguiente");
    ASSERT_EQ(v.paso(), 4);
    EXPECT_TRUE(habilitado(v, "bFinish"));
    EXPECT_FALSE(habilitado(v, "bSiguiente"));

    dialogos.mensajes.clear();
    dialogos.respuestas = {6, 6}; // import the rest, confirm
    clic(v, "bFinish");
    ASSERT_GE(dialogos.mensajes.size(), 2);
    EXPECT_TRUE(dialogos.mensajes[0].contains("Fila 5, L63: «9.9»"))
        << dialogos.mensajes[0].toStdString();
    EXPECT_EQ(v.resumen().exito, 1);
    EXPECT_EQ(v.resumen().noImportados, 1);
    EXPECT_EQ(static_cast<QLabel *>(v.control("lTotal(3)"))->text(), "1");
    EXPECT_EQ(asientos("Venta importada"), 1);
    EXPECT_EQ(asientos("Compra importada"), 0);
    EXPECT_TRUE(dialogos.errores.isEmpty()) << dialogos.errores.join('\n').toStdString();
}

TEST_F(Ventana, StepThreeNeedsTheRolesAndAnsweringNoKeepsEverything)
{
    const QString ruta = archivo("05/01/2026;1.1;Texto;10;0\n05/01/2026;4.1;Texto;0;10\n");
    frmImportarAsientos v(ctx);
    ASSERT_TRUE(v.CargarArchivo(ruta));
    clic(v, "bSiguiente");
    clic(v, "bSiguiente");
    ASSERT_EQ(v.paso(), 3);
    dialogos.mensajes.clear();
    clic(v, "bSiguiente");
    EXPECT_EQ(v.paso(), 3);
    EXPECT_EQ(dialogos.mensajes.value(0), "L80") << "the date column is missing";
}

TEST_F(Ventana, AssociatingTheDateAsksItsLayoutUntilItGivesADate)
{
    const QString ruta = archivo("05/01/2026;1.1;Texto;10;\n05/01/2026;4.1;Texto;;10\n");
    frmImportarAsientos v(ctx);
    ASSERT_TRUE(v.CargarArchivo(ruta));
    clic(v, "bSiguiente");
    clic(v, "bSiguiente");
    auto *vsFile3 = static_cast<grid::FlexGrid *>(v.control("vsFile3"));
    auto *roles = static_cast<ui::vymComboFlat *>(v.control("cMapCols"));
    const auto asociar = [&](int columna, int rol) {
        vsFile3->setCol(columna);
        roles->setListIndex(roles->FindData(rol));
        clic(v, "bAsociarCol");
    };
    // "X" gives no date (error 207, asked again); "DD/MM/YYYY" gives 5 January 2026, confirmed.
    dialogos.entradas = {"X", "dd/mm/yyyy"};
    dialogos.respuestas = {6};
    asociar(1, 1);
    EXPECT_EQ(dialogos.errores.value(0), "L207");
    EXPECT_EQ(vsFile3->TextMatrix(0, 1), "L62");
    asociar(2, 2);
    asociar(3, 3);
    asociar(4, 6);
    asociar(5, 7);
    dialogos.entradas = {};
    asociar(3, 6); // Debe moves to column 3: Leyenda and column 4 are released
    EXPECT_EQ(vsFile3->TextMatrix(0, 4), "Col_4");
    dialogos.mensajes.clear();
    clic(v, "bSiguiente");
    EXPECT_EQ(dialogos.mensajes.value(0), "L82");
    asociar(3, 3);
    asociar(4, 6);
    dialogos.respuestas = {6}; // go on without the foreign-currency amount
    clic(v, "bSiguiente");
    EXPECT_EQ(v.paso(), 4);
    dialogos.respuestas = {6};
    clic(v, "bFinish");
    EXPECT_EQ(v.resumen().exito, 1);
    EXPECT_EQ(asientos("Texto"), 1);
}

// A journal library that fails before storing, as one whose check of closed accounts breaks.
class AsientosQueFallan : public clsAsientos {
public:
    using clsAsientos::clsAsientos;
    bool HayCuentasCerradas(vb::Date) override { throw vb::Error(5, QStringLiteral("falla")); }
};

TEST_F(Ventana, AStoppedRunThenPreviousNextFinishAndTheSameFileAgainStoreEachEntryOnce)
{
    const QString ruta = archivo("Fecha;Cuenta;Concepto;DebeHaber;Monto1;Monto2\n"
                                 "20260105;1.1;Una vez;D;10;0\n20260105;4.1;Una vez;H;10;0\n"
                                 "20260106;1.1;Una vez;D;20;0\n20260106;4.1;Una vez;H;20;0\n"
                                 "20260107;1.1;Una vez;D;30;0\n20260107;4.1;Una vez;H;30;0\n");
    std::shared_ptr<db::Connection> cnn = ctx.cnn;
    int creados = 0;
    ctx.asientos = [cnn, &creados]() -> std::unique_ptr<common::Asientos> {
        if (++creados == 2)
            return std::make_unique<AsientosQueFallan>(*cnn);
        return std::make_unique<clsAsientos>(*cnn);
    };
    frmImportarAsientos v(ctx);
    ASSERT_TRUE(v.CargarArchivo(ruta));
    for (int i = 0; i < 3; ++i)
        clic(v, "bSiguiente");
    ASSERT_EQ(v.paso(), 4);
    clic(v, "bFinish");
    ASSERT_EQ(dialogos.errores.size(), 1) << "the run stops on the library's error";
    EXPECT_EQ(asientos("Una vez"), 1);
    EXPECT_TRUE(habilitado(v, "bFinish"));

    EXPECT_FALSE(v.control("picProgress")->isHidden()) << "the counters reached stay in view";
    clic(v, "bAnterior");
    EXPECT_TRUE(v.control("picProgress")->isHidden()) << "the stopped run's panel goes";
    clic(v, "bSiguiente");
    dialogos.mensajes.clear();
    clic(v, "bFinish");
    EXPECT_EQ(dialogos.mensajes.value(0), "1 asiento de este archivo ya fue importado y está "
                                          "grabado; no se importará de nuevo.");
    EXPECT_EQ(v.resumen().total, 2);
    EXPECT_EQ(asientos("Una vez"), 3);

    // The same file in a new window: everything is already stored.
    frmImportarAsientos otra(ctx);
    ASSERT_TRUE(otra.CargarArchivo(ruta));
    for (int i = 0; i < 3; ++i)
        clic(otra, "bSiguiente");
    dialogos.mensajes.clear();
    clic(otra, "bFinish");
    EXPECT_TRUE(dialogos.mensajes.value(0).startsWith("3 asientos de este archivo ya fueron"));
    EXPECT_EQ(otra.resumen().total, 0);
    EXPECT_EQ(asientos("Una vez"), 3);

    // An entry deleted since is no longer stored: the same file brings it back, once.
    ctx.cnn->execute(QStringLiteral("DELETE FROM cceAsientoCuenta WHERE ACuIDAsiento = (SELECT "
                                    "MIN(AsiID) FROM cceAsientos WHERE AsiLeyenda = 'Una vez')"));
    ctx.cnn->execute(QStringLiteral("DELETE FROM cceAsientos WHERE AsiID = (SELECT MIN(AsiID) "
                                    "FROM cceAsientos WHERE AsiLeyenda = 'Una vez')"));
    frmImportarAsientos tercera(ctx);
    ASSERT_TRUE(tercera.CargarArchivo(ruta));
    for (int i = 0; i < 3; ++i)
        clic(tercera, "bSiguiente");
    dialogos.mensajes.clear();
    clic(tercera, "bFinish");
    EXPECT_TRUE(dialogos.mensajes.value(0).startsWith("2 asientos de este archivo ya fueron"));
    EXPECT_EQ(tercera.resumen().total, 1);
    EXPECT_EQ(asientos("Una vez"), 3);
    EXPECT_TRUE(dialogos.errores.size() == 1) << dialogos.errores.join('\n').toStdString();
}

// Another workstation takes the database between two groups of entries: the run stops, the user
// tries again once it is free, and the run goes on with the entries not stored, its counters
// adding to those of the first part.
TEST_F(Ventana, ABusyDatabaseStopsTheRunAndRetryingGoesOnWithItsCounters)
{
    const int total = Contabilizador::kAsientosPorGrupo + 30;
    QString texto = QStringLiteral("Fecha;Cuenta;Concepto;DebeHaber;Monto1;Monto2\n");
    for (int a = 0; a < total; ++a) {
        const QString fecha = QDate(2026, 1, 1).addDays(a).toString(QStringLiteral("yyyyMMdd"));
        texto += fecha + QStringLiteral(";1.1;Ocupada;D;10;0\n") + fecha
                 + QStringLiteral(";4.1;Ocupada;H;10;0\n");
    }
    const QString ruta = archivo(texto);
    db::Connection otra(dbsetup::connectString(dir.filePath("demo.db")));
    std::shared_ptr<db::Connection> cnn = ctx.cnn;
    int creados = 0;
    ctx.asientos = [&, cnn] {
        // Once the first group is committed, the other workstation starts writing.
        if (++creados == Contabilizador::kAsientosPorGrupo)
            QTimer::singleShot(0, [&] { otra.beginTrans(); });
        return std::make_unique<clsAsientos>(*cnn);
    };
    int avisos = 0;
    dialogos.alPreguntar = [&](int botones) {
        if (botones == 53 && otra.transactionDepth() > 0) {
            EXPECT_TRUE(dialogos.mensajes.back().contains(
                "Los asientos grabados hasta ahora quedan grabados."))
                << dialogos.mensajes.back().toStdString();
            ++avisos;
            otra.commitTrans();
        }
    };
    frmImportarAsientos v(ctx);
    ASSERT_TRUE(v.CargarArchivo(ruta));
    for (int i = 0; i < 3; ++i)
        clic(v, "bSiguiente");
    ASSERT_EQ(v.paso(), 4);
    dialogos.respuestas = {6, 4}; // confirm, Retry
    clic(v, "bFinish");
    EXPECT_EQ(avisos, 1) << "the run met the other workstation's lock";
    EXPECT_TRUE(dialogos.errores.isEmpty()) << dialogos.errores.join('\n').toStdString();
    EXPECT_EQ(asientos("Ocupada"), total) << "each entry stored once";
    EXPECT_EQ(v.resumen().exito, total);
    EXPECT_EQ(v.resumen().total, total);
    EXPECT_EQ(v.resumen().noImportados, 0);
    EXPECT_EQ(static_cast<QLabel *>(v.control("lTotal(1)"))->text(), QString::number(total));
    EXPECT_EQ(static_cast<QLabel *>(v.control("lTotal(2)"))->text(), "0");
}

TEST_F(Ventana, ATypedPathIsReadASemicolonFileProposesSemicolonAndEnterOnTheLastStepFinishes)
{
    const QString ruta = archivo("Fecha;Cuenta;Concepto;DebeHaber;Monto1;Monto2\n"
                                 "20260105;1.1;Tecleado;D;10;0\n20260105;4.1;Tecleado;H;10;0\n");
    frmImportarAsientos v(ctx);
    v.show();
    QApplication::setActiveWindow(&v);
    auto *caja = static_cast<QLineEdit *>(v.control("tFileName"));
    caja->setFocus();
    QTest::keyClicks(caja, ruta);
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(static_cast<grid::FlexGrid *>(v.control("vsFile1"))->Rows(), 3);
    clic(v, "bSiguiente");
    auto *delimitador = static_cast<ui::vymComboFlat *>(v.control("cDelimitador"));
    EXPECT_EQ(delimitador->ItemData(delimitador->ListIndex()), 1) << "Punto y coma";
    EXPECT_EQ(static_cast<grid::FlexGrid *>(v.control("vsFile2"))->Cols(), 7);
    clic(v, "bSiguiente");
    QWidget *siguiente = v.control("bSiguiente");
    siguiente->setFocus();
    QTest::keyClick(siguiente, Qt::Key_Return);
    ASSERT_EQ(v.paso(), 4);
    EXPECT_TRUE(v.control("bFinish")->hasFocus()) << "not Cancel";
    dialogos.mensajes.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(asientos("Tecleado"), 1);
    EXPECT_TRUE(v.isVisible());
}

// A "," file's cell that starts with a quote, with another quote in a later cell: the file grid
// shows the cells as read and step 2 splits the row back into them.
TEST_F(Ventana, ACellStartingWithAQuoteKeepsTheCellsAfterItInBothGrids)
{
    const QString ruta = archivo("Fecha,Cuenta,Concepto,DebeHaber,Monto1,Monto2,Nota\n"
                                 "20260122,1.1,\"\"\"Cita abierta\",D,90,0,\"caño 3\"\"\"\n"
                                 "20260122,4.1,x,H,90,0,n\n");
    frmImportarAsientos v(ctx);
    ASSERT_TRUE(v.CargarArchivo(ruta));
    const auto fila = [&](const char *grilla, int r) {
        auto *g = static_cast<grid::FlexGrid *>(v.control(QString::fromLatin1(grilla)));
        QStringList celdas;
        for (int c = 1; c < g->Cols(); ++c)
            celdas << g->TextMatrix(r, c);
        return celdas.join(u'|').toStdString();
    };
    EXPECT_EQ(fila("vsFile1", 1), "20260122|1.1|\"Cita abierta|D|90|0|caño 3\"");
    clic(v, "bSiguiente");
    ASSERT_EQ(v.paso(), 2);
    EXPECT_EQ(fila("vsFile2", 1), "20260122|1.1|Cita abierta|D|90|0|caño 3");
}

// A large file is read and split in blocks: between them the window's timers run and it repaints,
// under the hourglass.
TEST_F(Ventana, TheWindowKeepsRunningItsEventsWhileALargeFileIsReadAndSplit)
{
    QString texto = QStringLiteral("Fecha;Cuenta;Concepto;DebeHaber;Monto1;Monto2\n");
    for (int i = 0; i < 10'000; ++i)
        texto += QStringLiteral("20260105;1.1;Grande;D;10;0\n20260105;4.1;Grande;H;10;0\n");
    const QString ruta = archivo(texto);
    frmImportarAsientos v(ctx);
    v.show();
    QApplication::processEvents();
    int conReloj = 0;
    const auto durante = [&] {
        QTimer::singleShot(0, &v, [&] {
            conReloj += QApplication::overrideCursor()
                        && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        });
    };
    durante();
    ASSERT_TRUE(v.CargarArchivo(ruta));
    EXPECT_EQ(conReloj, 1) << "a timer ran while the file was read, under the hourglass";
    durante();
    clic(v, "bSiguiente");
    ASSERT_EQ(v.paso(), 2);
    EXPECT_EQ(conReloj, 2) << "and while it was split";
    EXPECT_EQ(static_cast<grid::FlexGrid *>(v.control("vsFile2"))->Rows(), 20'001);
    EXPECT_FALSE(QApplication::overrideCursor());
}

// A spreadsheet is read in one call: the window's timers run while it is read, before the file
// grid is filled, under the hourglass.
TEST_F(Ventana, TheWindowKeepsRunningItsEventsWhileASpreadsheetIsRead)
{
    const QByteArray ruta = dir.filePath("asientos.xlsx").toUtf8();
    lxw_workbook *libro = workbook_new(ruta.constData());
    lxw_worksheet *hoja = workbook_add_worksheet(libro, nullptr);
    worksheet_write_string(hoja, 0, 0, "Fecha", nullptr);
    worksheet_write_number(hoja, 1, 0, 20260105, nullptr);
    ASSERT_EQ(workbook_close(libro), LXW_NO_ERROR);
    frmImportarAsientos v(ctx);
    v.show();
    QApplication::processEvents();
    auto *vsFile1 = static_cast<grid::FlexGrid *>(v.control("vsFile1"));
    int filasVistas = -1;
    bool conReloj = false;
    QTimer::singleShot(0, &v, [&] {
        filasVistas = vsFile1->Rows();
        conReloj = QApplication::overrideCursor()
                   && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    ASSERT_TRUE(v.CargarArchivo(QString::fromUtf8(ruta)));
    EXPECT_EQ(filasVistas, 0) << "the timer ran while the sheet was read";
    EXPECT_TRUE(conReloj);
    EXPECT_EQ(vsFile1->Rows(), 2);
    EXPECT_EQ(vsFile1->TextMatrix(1, 1), "20260105");
}

} // namespace
} // namespace bulkimport
