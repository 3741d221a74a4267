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
#include "vb/datetime.h"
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

// Stands in for the message boxes. Every prompt is recorded in mensajes, and every error, as the
// prompt followed by its detail, in errores. Questions take their answers from respuestas and text
// prompts from entradas, each queue used front first. alPreguntar runs before the answer is
// chosen, so a test can act while a question is showing.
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
        // With no queued answer, a Yes/No question gets 6, the value the tests queue to say Yes,
        // and any other box gets 1. Other box kinds never take from respuestas, so queued answers
        // wait for the next question.
        return (buttons & 0xF) == 4 ? 6 : 1;
    }
    QString MsgInPut(const QString &prompt, const QString &, QString *, int, int) override
    {
        mensajes << prompt;
        // With nothing queued, the prompt gets an empty string.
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

// One QApplication serves the whole run, since every widget test needs it. argc and argv are
// static because QApplication keeps referring to them while it lives. Test mode keeps
// QStandardPaths away from the user's own locations.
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
    // The application is destroyed once all tests have run.
    void TearDown() override { m_app.reset(); }
    std::unique_ptr<QApplication> m_app;
};
const auto *const entorno = ::testing::AddGlobalTestEnvironment(new Entorno);

// Each test gets a fresh demo database in its own temporary directory. The context points at the
// fixture's Dialogos, and its texto turns local message n into "L" followed by n, which is why the
// tests expect "L101", "L63" and so on.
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
        // The factory captures its own copy of the connection pointer, so a context copied from
        // ctx keeps using this connection even after the copy's cnn is replaced. Every call
        // returns a new clsAsientos.
        ctx.asientos = [cnn] { return std::make_unique<clsAsientos>(*cnn); };
    }
    QString archivo(const QString &texto)
    {
        // Always the same asientos.csv, truncated, so each call replaces what the previous one
        // wrote and returns the same path.
        QFile f(dir.filePath("asientos.csv"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
        return f.fileName();
    }
    void clic(frmImportarAsientos &v, const char *boton)
    {
        // The named control must be a vymButtonFlat, as the cast assumes.
        static_cast<ui::vymButtonFlat *>(v.control(QString::fromLatin1(boton)))->Click();
    }
    bool habilitado(frmImportarAsientos &v, const char *boton)
    {
        return v.control(QString::fromLatin1(boton))->isEnabled();
    }
    int asientos(const char *leyenda)
    {
        // The text is pasted into the SQL, so it must hold no single quote. The match is exact.
        return vb::CLng(
            ctx.cnn
                ->openResultset(
                    QStringLiteral("SELECT COUNT(*) FROM cceAsientos WHERE AsiLeyenda = '%1'")
                        .arg(QLatin1String(leyenda)))
                ->value(0));
    }

    // A new window takes the file through its four steps and Finish, every question answered
    // Yes: what the user is told before the run and what the run counted.
    struct Importacion {
        // Holds only what Finish showed, since the list is cleared just before it.
        QStringList mensajes;
        ResumenImportacion resumen;
        QString totalImportados; // "Total de Asientos Importados:" as the panel shows it
    };
    Importacion importar(const QString &ruta) { return importar(ruta, ctx); }
    // The same in the window of a context with boxes of its own (another workstation's).
    Importacion importar(const QString &ruta, const ContextoImportacion &contexto)
    {
        // The context's dialogs must be a Dialogos. Unless answers were queued beforehand, every
        // Yes/No question during the run gets the default 6. The window lives only inside this
        // call, so its summary and the lTotal(1) label are read before it goes.
        Dialogos &cajas = *static_cast<Dialogos *>(contexto.dialogs);
        frmImportarAsientos v(contexto);
        EXPECT_TRUE(v.CargarArchivo(ruta));
        for (int i = 0; i < 3; ++i)
            clic(v, "bSiguiente");
        EXPECT_EQ(v.paso(), 4);
        cajas.mensajes.clear();
        clic(v, "bFinish");
        return {cajas.mensajes, v.resumen(), static_cast<QLabel *>(v.control("lTotal(1)"))->text()};
    }
    // The company's entries whose text starts with `prefijo`, one "date text: account side
    // amount/foreign amount, ..." each, in the order of their dates and lines.
    QStringList libros(const QString &prefijo)
    {
        // An empty prefix matches every entry. The prefix is bound as a parameter, though % and _
        // in it still act as wildcards.
        const vb::Variant patron(prefijo + u'%');
        auto rs = ctx.cnn->openResultset(
            QStringLiteral("SELECT AsiID, AsiFechaAsiento, AsiLeyenda, ACuCuenta, ACuDebe, "
                           "ACuHaber, ACuImporteMC FROM cceAsientos INNER JOIN cceAsientoCuenta "
                           "ON ACuIDAsiento = AsiID WHERE AsiLeyenda LIKE ? "
                           "ORDER BY AsiFechaAsiento, AsiID, ACuOrden"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&patron, 1});
        QStringList asientos;
        int32_t id = 0;
        // Rows arrive in date, entry and line order. A row with the same AsiID as the one before
        // is appended to that entry's string; any other row starts a new one.
        for (; !rs->eof(); rs->moveNext()) {
            // A null ACuHaber marks a debit line. Each line shows the stored account number, not
            // the file's code (1.1 comes out as 2, 4.1 as 11), then ACuImporteMC and the side's
            // own column, as in "4 D 3900/100".
            const bool debe = rs->value(5).isNull();
            const QString linea = QStringLiteral("%1 %2 %3/%4")
                                      .arg(vb::CLng(rs->value(3)))
                                      .arg(debe ? "D" : "H")
                                      .arg(vb::CDbl(rs->value(6)))
                                      .arg(vb::CDbl(rs->value(debe ? 4 : 5)));
            if (vb::CLng(rs->value(0)) == id) {
                asientos.back() += QStringLiteral(", ") + linea;
                continue;
            }
            id = vb::CLng(rs->value(0));
            // The date in ISO form, then AsiLeyenda exactly as stored.
            asientos << vb::toQDate(vb::CDate(rs->value(1))).toString(Qt::ISODate) + u' '
                            + vb::CStr(rs->value(2)) + QStringLiteral(": ") + linea;
        }
        return asientos;
    }

    QTemporaryDir dir;
    Dialogos dialogos;
    ContextoImportacion ctx;
};

// The plural sentence. A single entry gets a singular sentence, spelled out in full where it is
// expected.
const QString kYaGrabados = QStringLiteral(
    "%1 asientos de este archivo ya fueron importados y están grabados; no se importarán de "
    "nuevo.");

// The second entry's 9.9 finds no account, so its row is listed before the run. The first answer
// imports the rest and the second confirms, so one entry is posted and one is left out.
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
    // Without a file, Next stays on step 1 and shows message 101.
    EXPECT_EQ(v.paso(), 1) << "no file yet";
    EXPECT_EQ(dialogos.mensajes.value(0), "L101");
    ASSERT_TRUE(v.CargarArchivo(ruta));
    clic(v, "bSiguiente");
    ASSERT_EQ(v.paso(), 2);
    auto *vsFile2 = static_cast<grid::FlexGrid *>(v.control("vsFile2"));
    EXPECT_EQ(vsFile2->FixedRows(), 1) << "the standard headings are recognised";
    // Seven columns: the grid's leading column 0 plus the file's six.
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
    // Row 5 counts the heading as row 1: the 9.9 credit is the file's fifth line.
    EXPECT_TRUE(dialogos.mensajes[0].contains("Fila 5, L63: «9.9»"))
        << dialogos.mensajes[0].toStdString();
    EXPECT_EQ(v.resumen().exito, 1);
    EXPECT_EQ(v.resumen().noImportados, 1);
    EXPECT_EQ(static_cast<QLabel *>(v.control("lTotal(3)"))->text(), "1");
    EXPECT_EQ(asientos("Venta importada"), 1);
    EXPECT_EQ(asientos("Compra importada"), 0);
    EXPECT_TRUE(dialogos.errores.isEmpty()) << dialogos.errores.join('\n').toStdString();
}

// Without the standard headings no role is proposed, so step 3 refuses Next.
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
    // Selects the grid column and the role whose item data is `rol`, then presses the associate
    // button.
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
    // Once associated, column 1's heading shows the date role's short name, L62.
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
    // With Leyenda released, Next reports message 82.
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
    // Throws error 5 from the check made before anything is stored, so the run stops on a library
    // error part way through the file.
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
    // Only the second library made is the failing one. The first run stores one entry and stops
    // with one error, and later runs get ordinary libraries because creados keeps growing.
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
    // Going back after a stopped run hides its progress panel. Next then returns to step 4, and
    // Finish posts only what is not yet stored.
    clic(v, "bAnterior");
    EXPECT_TRUE(v.control("picProgress")->isHidden()) << "the stopped run's panel goes";
    clic(v, "bSiguiente");
    dialogos.mensajes.clear();
    clic(v, "bFinish");
    EXPECT_EQ(dialogos.mensajes.value(0), "1 asiento de este archivo ya fue importado y está "
                                          "grabado; no se importará de nuevo.");
    // The entry stored before the stop is not counted again.
    EXPECT_EQ(v.resumen().total, 2);
    EXPECT_EQ(asientos("Una vez"), 3);

    // The same file in a new window: everything is already stored.
    frmImportarAsientos otra(ctx);
    // A new window on the same file finds all three entries stored and posts none.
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
    // Runs after the lines' delete. Both statements pick the lowest AsiID with this text, so had
    // the entry gone first, the lines' query would have picked the next entry's lines.
    ctx.cnn->execute(QStringLiteral("DELETE FROM cceAsientos WHERE AsiID = (SELECT MIN(AsiID) "
                                    "FROM cceAsientos WHERE AsiLeyenda = 'Una vez')"));
    frmImportarAsientos tercera(ctx);
    ASSERT_TRUE(tercera.CargarArchivo(ruta));
    for (int i = 0; i < 3; ++i)
        clic(tercera, "bSiguiente");
    dialogos.mensajes.clear();
    clic(tercera, "bFinish");
    EXPECT_TRUE(dialogos.mensajes.value(0).startsWith("2 asientos de este archivo ya fueron"));
    // Only the deleted entry is posted again, bringing the count back to three.
    EXPECT_EQ(tercera.resumen().total, 1);
    EXPECT_EQ(asientos("Una vez"), 3);
    // The one error is still the library's, from the first run.
    EXPECT_TRUE(dialogos.errores.size() == 1) << dialogos.errores.join('\n').toStdString();
}

// The unreadable cell the wizard listed is mended after the rest was imported: the corrected
// file brings only the entry that was left out.
TEST_F(Ventana, ACorrectedFilePostsOnlyTheEntryItsBadCellKeptOut)
{
    const QString encabezado = QStringLiteral("Fecha;Cuenta;Concepto;DebeHaber;Monto1;Monto2\n");
    // The fourth row's credit amount is left as %1. "2OO", spelled with letters O, cannot be read
    // and keeps entry B out of the first import; "200" mends it.
    const QString filas = QStringLiteral("20260105;1.1;Corregido A;D;100;0\n"
                                         "20260105;4.1;Corregido A;H;100;0\n"
                                         "20260106;5.1;Corregido B;D;200;0\n"
                                         "20260106;1.1;Corregido B;H;%1;0\n"
                                         "20260107;1.1;Corregido C;D;300;0\n"
                                         "20260107;4.1;Corregido C;H;300;0\n"
                                         "20260108;1.1;Corregido D;D;400;0\n"
                                         "20260108;4.1;Corregido D;H;400;0\n");
    const Importacion primera = importar(archivo(encabezado + filas.arg("2OO")));
    // Row 5 is that credit line, counting the heading as row 1.
    ASSERT_TRUE(primera.mensajes.value(0).contains(QStringLiteral("Fila 5, L66: «2OO»")))
        << primera.mensajes.value(0).toStdString();
    EXPECT_EQ(primera.totalImportados, "3");

    const Importacion corregida = importar(archivo(encabezado + filas.arg("200")));
    EXPECT_EQ(corregida.mensajes.value(0).toStdString(), kYaGrabados.arg(3).toStdString());
    EXPECT_EQ(corregida.resumen.yaGrabados, 3);
    EXPECT_EQ(corregida.totalImportados, "1");
    // Entry B, posted last, sits second because libros orders by date. 5.1 is stored as 13.
    EXPECT_EQ(libros("Corregido").join('\n').toStdString(),
              "2026-01-05 Corregido A: 2 D 100/100, 11 H 100/100\n"
              "2026-01-06 Corregido B: 13 D 200/200, 2 H 200/200\n"
              "2026-01-07 Corregido C: 2 D 300/300, 11 H 300/300\n"
              "2026-01-08 Corregido D: 2 D 400/400, 11 H 400/400");
    EXPECT_TRUE(dialogos.errores.isEmpty()) << dialogos.errores.join('\n').toStdString();
}

// The same file saved again with CRLF line ends: nothing is new. Two equal entries of one file
// are two entries: both were posted, both are skipped, and a third one added later is the only
// one posted.
TEST_F(Ventana, ACrlfResaveIsKnownAndEqualEntriesCountByTheirPlace)
{
    const QString igual = QStringLiteral("20260110;1.1;Igual;D;50;0\n20260110;4.1;Igual;H;50;0\n");
    const QString texto = QStringLiteral("Fecha;Cuenta;Concepto;DebeHaber;Monto1;Monto2\n") + igual
                          + igual
                          + QStringLiteral("20260111;5.1;Otro;D;7;0\n20260111;1.1;Otro;H;7;0\n");
    // Takes its text by value, so texto keeps its LF line ends.
    const auto crlf
        = [](QString t) { return t.replace(QStringLiteral("\n"), QStringLiteral("\r\n")); };
    EXPECT_EQ(importar(archivo(texto)).totalImportados, "3");

    const Importacion otraVez = importar(archivo(crlf(texto)));
    EXPECT_EQ(otraVez.mensajes.value(0).toStdString(), kYaGrabados.arg(3).toStdString());
    EXPECT_EQ(otraVez.totalImportados, "0");
    EXPECT_EQ(libros("Igual").size(), 2);
    EXPECT_EQ(libros("Otro").size(), 1);

    // The third equal entry follows the first two. It is the only one posted, while the three
    // already stored are recognised.
    const Importacion conTercera = importar(archivo(crlf(texto + igual)));
    EXPECT_EQ(conTercera.mensajes.value(0).toStdString(), kYaGrabados.arg(3).toStdString());
    EXPECT_EQ(conTercera.totalImportados, "1");
    EXPECT_EQ(libros("Igual").join('\n').toStdString(),
              QStringList(3, "2026-01-10 Igual: 2 D 50/50, 11 H 50/50").join('\n').toStdString());
    EXPECT_EQ(libros("Otro").size(), 1);
}

// A worksheet written again by another program: number cells where there was text ("1.000,00"
// becomes 1000 with a thousands format, the date a number), styles, the text's trailing blank
// gone and an entry's debit lines in another order. Its entries are the ones already stored.
TEST_F(Ventana, AResavedWorksheetWithOtherCellTypesAndStylesPostsNothingAgain)
{
    // The first workbook holds only text cells: amounts with thousands dots and decimal commas,
    // dates as text, and a trailing blank after "Hoja de cálculo".
    const QByteArray primera = dir.filePath("asientos.xlsx").toUtf8();
    {
        const char *filas[][6] = {{"Fecha", "Cuenta", "Concepto", "DebeHaber", "Monto1", "Monto2"},
                                  {"20260115", "1.1", "Hoja de cálculo ", "D", "1.000,00", "0"},
                                  {"20260115", "5.1", "Hoja de cálculo ", "D", "250,5", "0"},
                                  {"20260115", "4.1", "Hoja de cálculo ", "H", "1.250,50", "0"},
                                  {"20260116", "1.3", "Dólares", "D", "3.900", "100"},
                                  {"20260116", "4.1", "Dólares", "H", "3.900", "0"}};
        lxw_workbook *libro = workbook_new(primera.constData());
        lxw_worksheet *hoja = workbook_add_worksheet(libro, nullptr);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                worksheet_write_string(hoja, r, c, filas[r][c], nullptr);
        ASSERT_EQ(workbook_close(libro), LXW_NO_ERROR);
    }
    EXPECT_EQ(importar(QString::fromUtf8(primera)).totalImportados, "2");
    const QStringList guardados = libros("");
    // The trailing blank is gone from the stored text, and the amounts read as 1000, 250.5 and
    // 1250.5.
    ASSERT_TRUE(guardados.contains("2026-01-15 Hoja de cálculo: 2 D 1000/1000, 13 D 250.5/250.5, "
                                   "11 H 1250.5/1250.5"))
        << guardados.join('\n').toStdString();
    // The foreign-currency debit shows 3900 as ACuImporteMC and its Monto2 of 100 in the debit
    // column.
    ASSERT_TRUE(guardados.contains("2026-01-16 Dólares: 4 D 3900/100, 11 H 3900/3900"));

    // The second workbook changes only the form. The sheet is named, the headings are bold and
    // yellow, and dates and amounts are number cells with number formats. The trailing blank is
    // gone, the first entry's two debit lines are swapped, and the columns are wider.
    const QByteArray segunda = dir.filePath("guardada de nuevo.xlsx").toUtf8();
    {
        lxw_workbook *libro = workbook_new(segunda.constData());
        lxw_worksheet *hoja = workbook_add_worksheet(libro, "Asientos");
        lxw_format *titulo = workbook_add_format(libro);
        format_set_bold(titulo);
        format_set_bg_color(titulo, LXW_COLOR_YELLOW);
        lxw_format *entero = workbook_add_format(libro);
        format_set_num_format(entero, "0");
        lxw_format *importe = workbook_add_format(libro);
        format_set_num_format(importe, "#,##0.00");
        const char *encabezado[] = {"Fecha", "Cuenta", "Concepto", "DebeHaber", "Monto1", "Monto2"};
        for (int c = 0; c < 6; ++c)
            worksheet_write_string(hoja, 0, c, encabezado[c], titulo);
        struct Fila {
            const char *cuenta;
            const char *texto;
            const char *lado;
            double monto1;
            double monto2;
            double fecha;
        };
        const Fila filas[] = {{"5.1", "Hoja de cálculo", "D", 250.5, 0, 20260115},
                              {"1.1", "Hoja de cálculo", "D", 1000, 0, 20260115},
                              {"4.1", "Hoja de cálculo", "H", 1250.5, 0, 20260115},
                              {"1.3", "Dólares", "D", 3900, 100, 20260116},
                              {"4.1", "Dólares", "H", 3900, 0, 20260116}};
        for (int r = 0; r < 5; ++r) {
            const Fila &f = filas[r];
            worksheet_write_number(hoja, r + 1, 0, f.fecha, entero);
            worksheet_write_string(hoja, r + 1, 1, f.cuenta, nullptr);
            worksheet_write_string(hoja, r + 1, 2, f.texto, nullptr);
            worksheet_write_string(hoja, r + 1, 3, f.lado, nullptr);
            worksheet_write_number(hoja, r + 1, 4, f.monto1, importe);
            worksheet_write_number(hoja, r + 1, 5, f.monto2, importe);
        }
        worksheet_set_column(hoja, 0, 5, 16, nullptr);
        ASSERT_EQ(workbook_close(libro), LXW_NO_ERROR);
    }
    const Importacion otraVez = importar(QString::fromUtf8(segunda));
    EXPECT_EQ(otraVez.mensajes.value(0).toStdString(), kYaGrabados.arg(2).toStdString());
    EXPECT_EQ(otraVez.totalImportados, "0");
    EXPECT_EQ(otraVez.resumen.noImportados, 0);
    // Nothing is posted, nothing is left out, and every stored entry is unchanged.
    EXPECT_EQ(libros("").join('\n').toStdString(), guardados.join('\n').toStdString());
    EXPECT_TRUE(dialogos.errores.isEmpty()) << dialogos.errores.join('\n').toStdString();
}

// Another workstation takes the database between two groups of entries: the run stops, the user
// tries again once it is free, and the run goes on with the entries not stored, its counters
// adding to those of the first part.
TEST_F(Ventana, ABusyDatabaseStopsTheRunAndRetryingGoesOnWithItsCounters)
{
    // kAsientosPorGrupo entries fill the first group and 30 more follow, one per day.
    const int total = Contabilizador::kAsientosPorGrupo + 30;
    QString texto = QStringLiteral("Fecha;Cuenta;Concepto;DebeHaber;Monto1;Monto2\n");
    for (int a = 0; a < total; ++a) {
        const QString fecha = QDate(2026, 1, 1).addDays(a).toString(QStringLiteral("yyyyMMdd"));
        texto += fecha + QStringLiteral(";1.1;Ocupada;D;10;0\n") + fecha
                 + QStringLiteral(";4.1;Ocupada;H;10;0\n");
    }
    const QString ruta = archivo(texto);
    // A second connection to the same database file plays the other workstation.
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
        // Buttons 53 carry 5 in their low four bits, the Retry/Cancel kind. The handler acts only
        // while the other connection holds its transaction: it checks the warning, counts it and
        // commits, so the queued Retry finds the database free.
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
    // The summary and the labels add up both parts of the run: every entry posted, and lTotal(2)
    // at 0.
    EXPECT_EQ(asientos("Ocupada"), total) << "each entry stored once";
    EXPECT_EQ(v.resumen().exito, total);
    EXPECT_EQ(v.resumen().total, total);
    EXPECT_EQ(v.resumen().noImportados, 0);
    EXPECT_EQ(static_cast<QLabel *>(v.control("lTotal(1)"))->text(), QString::number(total));
    EXPECT_EQ(static_cast<QLabel *>(v.control("lTotal(2)"))->text(), "0");
}

// Two workstations import the same file at once, the other one pressing Finish while this one
// is between its first and its second group of entries: each entry is stored once, by one of
// them, and this one says that the other stored the entries it left out.
TEST_F(Ventana, TwoWorkstationsImportingOneFileStoreEachEntryOnceAndSaySo)
{
    const int primerGrupo = Contabilizador::kAsientosPorGrupo;
    QString texto = QStringLiteral("Fecha;Cuenta;Concepto;DebeHaber;Monto1;Monto2\n");
    for (int a = 0; a < primerGrupo + 30; ++a) {
        const QString fecha = QDate(2026, 1, 1).addDays(a).toString(QStringLiteral("yyyyMMdd"));
        texto += fecha + QStringLiteral(";1.1;A la vez;D;10;0\n") + fecha
                 + QStringLiteral(";4.1;A la vez;H;10;0\n");
    }
    const QString ruta = archivo(texto);
    Dialogos suyos;
    // The copy is taken before ctx.asientos is replaced, and it gets its own dialogs, connection
    // and factory. The other workstation therefore neither counts creados nor starts a third
    // import.
    ContextoImportacion otroPuesto = ctx;
    otroPuesto.dialogs = &suyos;
    otroPuesto.cnn
        = std::make_shared<db::Connection>(dbsetup::connectString(dir.filePath("demo.db")));
    std::shared_ptr<db::Connection> suya = otroPuesto.cnn;
    otroPuesto.asientos = [suya] { return std::make_unique<clsAsientos>(*suya); };
    std::shared_ptr<db::Connection> cnn = ctx.cnn;
    int creados = 0;
    Importacion delOtro;
    // The timer runs the other workstation's whole import inside this run's event handling, while
    // this one sits between its groups. delOtro is filled by reference.
    ctx.asientos = [&, cnn] {
        if (++creados == primerGrupo)
            QTimer::singleShot(0, [&] { delOtro = importar(ruta, otroPuesto); });
        return std::make_unique<clsAsientos>(*cnn);
    };
    const Importacion propia = importar(ruta);
    EXPECT_EQ(asientos("A la vez"), primerGrupo + 30) << "each entry stored once";
    // The other workstation finds the first group stored and posts the 30 left. This one posts
    // only its first group and reports the 30 as stored meanwhile, in its last message.
    EXPECT_EQ(delOtro.mensajes.value(0).toStdString(), kYaGrabados.arg(primerGrupo).toStdString());
    EXPECT_EQ(delOtro.totalImportados, "30");
    EXPECT_EQ(propia.totalImportados, QString::number(primerGrupo));
    EXPECT_EQ(propia.mensajes.value(propia.mensajes.size() - 1).toStdString(),
              "30 asientos de este archivo fueron grabados entretanto por otra importación; no "
              "se importaron de nuevo.");
    EXPECT_TRUE(dialogos.errores.isEmpty()) << dialogos.errores.join('\n').toStdString();
    EXPECT_TRUE(suyos.errores.isEmpty()) << suyos.errores.join('\n').toStdString();
}

// An imported entry sent to the recycle bin is stored no longer: the question about the
// company's entries and the message before the run count the same entries, and the same file
// brings the deleted one back.
TEST_F(Ventana, AnImportedEntryInTheRecycleBinIsImportedAgain)
{
    const QString ruta = archivo("Fecha;Cuenta;Concepto;DebeHaber;Monto1;Monto2\n"
                                 "20260105;1.1;Papelera;D;10;0\n20260105;4.1;Papelera;H;10;0\n"
                                 "20260106;1.1;Papelera;D;20;0\n20260106;4.1;Papelera;H;20;0\n"
                                 "20260107;1.1;Papelera;D;30;0\n20260107;4.1;Papelera;H;30;0\n");
    ASSERT_EQ(importar(ruta).totalImportados, "3");
    // The earliest entry and its modification stamp, passed to EnviarAPapelera below.
    auto rs = ctx.cnn->openResultset(QStringLiteral(
        "SELECT AsiID, AsiFechaModificado FROM cceAsientos WHERE AsiLeyenda = 'Papelera' AND "
        "AsiFechaAsiento = (SELECT MIN(AsiFechaAsiento) FROM cceAsientos WHERE AsiLeyenda = "
        "'Papelera')"));
    const int32_t id = vb::CLng(rs->value(0));
    const vb::Date sello = vb::CDate(rs->value(1));
    // Frees the result set so no read is open on the connection while the entry is changed.
    rs.reset();
    // The test expects the entry's id back as text.
    ASSERT_EQ(clsAsientos(*ctx.cnn).EnviarAPapelera(id, 1, sello), QString::number(id));

    // After the move, only two of the three count as imported: the same two the run then reports
    // as stored.
    EXPECT_TRUE(PreguntaAsientosIngresados(*ctx.cnn, 1, QStringLiteral("¿Continuar?"))
                    .contains(QStringLiteral("2 de ellos fueron importados")));
    const Importacion otraVez = importar(ruta);
    EXPECT_EQ(otraVez.mensajes.value(0).toStdString(), kYaGrabados.arg(2).toStdString());
    EXPECT_EQ(otraVez.totalImportados, "1");
    // Three entries are outside state 9 again: the two kept and the one brought back.
    EXPECT_EQ(vb::CLng(ctx.cnn
                           ->openResultset(QStringLiteral(
                               "SELECT COUNT(*) FROM cceAsientos WHERE AsiLeyenda = 'Papelera' "
                               "AND AsiEstado <> 9"))
                           ->value(0)),
              3);
}

TEST_F(Ventana, ATypedPathIsReadASemicolonFileProposesSemicolonAndEnterOnTheLastStepFinishes)
{
    const QString ruta = archivo("Fecha;Cuenta;Concepto;DebeHaber;Monto1;Monto2\n"
                                 "20260105;1.1;Tecleado;D;10;0\n20260105;4.1;Tecleado;H;10;0\n");
    frmImportarAsientos v(ctx);
    // Shown and made active so the typed keys and Return reach the path box.
    v.show();
    QApplication::setActiveWindow(&v);
    auto *caja = static_cast<QLineEdit *>(v.control("tFileName"));
    caja->setFocus();
    QTest::keyClicks(caja, ruta);
    QTest::keyClick(caja, Qt::Key_Return);
    // Return in the path box loads the file: the heading and the two lines make three rows.
    EXPECT_EQ(static_cast<grid::FlexGrid *>(v.control("vsFile1"))->Rows(), 3);
    clic(v, "bSiguiente");
    auto *delimitador = static_cast<ui::vymComboFlat *>(v.control("cDelimitador"));
    // Item data 1 is the semicolon, the same index ProponerFormato returns for it.
    EXPECT_EQ(delimitador->ItemData(delimitador->ListIndex()), 1) << "Punto y coma";
    EXPECT_EQ(static_cast<grid::FlexGrid *>(v.control("vsFile2"))->Cols(), 7);
    clic(v, "bSiguiente");
    QWidget *siguiente = v.control("bSiguiente");
    siguiente->setFocus();
    // Return on Next at step 3 moves to step 4 and leaves the focus on Finish.
    QTest::keyClick(siguiente, Qt::Key_Return);
    ASSERT_EQ(v.paso(), 4);
    EXPECT_TRUE(v.control("bFinish")->hasFocus()) << "not Cancel";
    dialogos.mensajes.clear();
    // The key goes to whichever widget has focus, so Return runs Finish only because Finish holds
    // it. The window stays open after posting.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(asientos("Tecleado"), 1);
    EXPECT_TRUE(v.isVisible());
}

// A "," file's cell that starts with a quote, with another quote in a later cell: the file grid
// shows the cells as read and step 2 splits the row back into them.
TEST_F(Ventana, ACellStartingWithAQuoteKeepsTheCellsAfterItInBothGrids)
{
    // The third cell is a quoted field beginning with a doubled quote, and the last cell is a
    // quoted field ending with one. The data row has seven cells.
    const QString ruta = archivo("Fecha,Cuenta,Concepto,DebeHaber,Monto1,Monto2,Nota\n"
                                 "20260122,1.1,\"\"\"Cita abierta\",D,90,0,\"caño 3\"\"\"\n"
                                 "20260122,4.1,x,H,90,0,n\n");
    frmImportarAsientos v(ctx);
    ASSERT_TRUE(v.CargarArchivo(ruta));
    // Joins a row's cells from column 1 on, skipping the grid's column 0.
    const auto fila = [&](const char *grilla, int r) {
        auto *g = static_cast<grid::FlexGrid *>(v.control(QString::fromLatin1(grilla)));
        QStringList celdas;
        for (int c = 1; c < g->Cols(); ++c)
            celdas << g->TextMatrix(r, c);
        return celdas.join(u'|').toStdString();
    };
    // The file grid shows these cells with one quote left each; step 2 shows them with none.
    EXPECT_EQ(fila("vsFile1", 1), "20260122|1.1|\"Cita abierta|D|90|0|caño 3\"");
    clic(v, "bSiguiente");
    ASSERT_EQ(v.paso(), 2);
    EXPECT_EQ(fila("vsFile2", 1), "20260122|1.1|Cita abierta|D|90|0|caño 3");
}

// A large file is read and split in blocks: between them the window's timers run and it repaints,
// under the hourglass.
TEST_F(Ventana, TheWindowKeepsRunningItsEventsWhileALargeFileIsReadAndSplit)
{
    // 10,000 entries give 20,000 lines after the heading, so step 2's grid has 20,001 rows.
    QString texto = QStringLiteral("Fecha;Cuenta;Concepto;DebeHaber;Monto1;Monto2\n");
    for (int i = 0; i < 10'000; ++i)
        texto += QStringLiteral("20260105;1.1;Grande;D;10;0\n20260105;4.1;Grande;H;10;0\n");
    const QString ruta = archivo(texto);
    frmImportarAsientos v(ctx);
    v.show();
    // Pending events are handled first, so the timer below can only fire while the file is being
    // read.
    QApplication::processEvents();
    int conReloj = 0;
    // Schedules a zero-delay timer on the window that adds one only if the wait cursor is set when
    // it runs. It runs only if the work in progress handles events.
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
    // The override cursor is removed once the split ends.
    EXPECT_FALSE(QApplication::overrideCursor());
}

// A spreadsheet is read in one call: the window's timers run while it is read, before the file
// grid is filled, under the hourglass.
TEST_F(Ventana, TheWindowKeepsRunningItsEventsWhileASpreadsheetIsRead)
{
    // A one-cell sheet whose date is a number cell.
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
    // Fires during reading, while the file grid still has no rows and the wait cursor is set.
    QTimer::singleShot(0, &v, [&] {
        filasVistas = vsFile1->Rows();
        conReloj = QApplication::overrideCursor()
                   && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    ASSERT_TRUE(v.CargarArchivo(QString::fromUtf8(ruta)));
    EXPECT_EQ(filasVistas, 0) << "the timer ran while the sheet was read";
    EXPECT_TRUE(conReloj);
    EXPECT_EQ(vsFile1->Rows(), 2);
    // The number cell 20260105 shows as its digits.
    EXPECT_EQ(vsFile1->TextMatrix(1, 1), "20260105");
}

} // namespace
} // namespace bulkimport
