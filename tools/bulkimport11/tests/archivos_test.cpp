// The same entries read from each kind of source file, and posted through the real journal
// library on a fresh demo database.
#include "../contabilizacion.h"
#include "../lectura.h"
#include "../roles.h"
#include "../separacion.h"
#include "../sesionimportacion.h"

#include "asientos/clsasientos.h"
#include "common/asientos.h"
#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "grid/gridfile.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/regional.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <chrono>

#include <gtest/gtest.h>

namespace bulkimport {
namespace {

// Runs once before any test: Qt's standard paths switch to their test locations, and the Spanish
// regional defaults apply to every test, including the amounts written with a decimal comma
// ("1000,5") that the expected entries read as 1000.5.
class Regional : public ::testing::Environment {
public:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
    }
};
// Registered during static initialization; Google Test owns the environment object from here on.
const auto *const regional = ::testing::AddGlobalTestEnvironment(new Regional);

// The heading row written first in every generated file, so preparar finds a standard heading and
// starts the data at row 1.
const QStringList kEncabezado{"Fecha", "Cuenta", "Concepto", "DebeHaber", "Monto1", "Monto2"};
const QList<QStringList> kFilas{{"20260105", "1.1", "Venta contado", "D", "1000,5", "0"},
                                {"20260105", "4.1", "Venta contado", "H", "1000,5", "0"},
                                {"20260106", "5.1", "Compra", "D", "400", "0"},
                                {"20260106", " 1.2 ", "Compra", "H", "400", "0"}};

// What the wizard does with a file up to the posting: proposal, split, heading, roles, accounts.
struct Preparado {
    // One row per split line of the file, the heading included, so row indices match file lines.
    std::vector<FilaImportada> filas;
    ParametrosImportacion parametros;
    // Index of the first data row: 1 when the first line is the standard heading, else 0.
    int primeraFila = 0;
};

// The proposal picks the delimiter and qualifier, the lines are split, and the standard layout is
// recognised from the heading (or none) and the data rows in period "01/2026". Its roles and debit
// value are then copied, the rest of the parameters are fixed to company 1, user 1, book 1,
// currency 1 and year 2026, and accounts are looked up last, once the account column is known.
Preparado preparar(db::Connection &cnn, const QString &ruta)
{
    const ArchivoLeido archivo = LeerArchivo(ruta);
    const Propuesta propuesta = archivo.propuesta();
    const std::vector<QStringList> campos = SepararColumnas(
        archivo.lineas, Delimitador(propuesta.delimitador), propuesta.cualificador);
    Preparado p;
    // Requires at least one split line: front() on an empty file's fields has no element to give.
    p.primeraFila = EsEncabezadoEstandar(campos.front()) ? 1 : 0;
    // Without a heading an empty list goes in, so recognition relies on the data rows alone.
    const Reconocimiento r = ReconocerFormatoEstandar(
        p.primeraFila ? campos.front() : QStringList(),
        std::vector<QStringList>(campos.begin() + p.primeraFila, campos.end()),
        QStringLiteral("01/2026"));
    EXPECT_TRUE(r.reconocido);
    p.parametros.roles = r.roles;
    p.parametros.valorDebe = r.valorDebe;
    // When recognition gives no date format, the rows' eight-digit dates (20260105) are read as
    // YYYYMMDD.
    p.parametros.formato.setFormato(r.formatoFecha.isEmpty() ? QStringLiteral("YYYYMMDD")
                                                             : r.formatoFecha);
    // Column numbers count from 1 and 0 means unassigned, so an unrecognised date column falls
    // back to the first column.
    if (!r.roles.columna(Fecha))
        p.parametros.roles.asignar(Fecha, 1);
    p.parametros.empresa = 1;
    p.parametros.usuario = 1;
    p.parametros.libro = 1;
    p.parametros.monedaContable = 1;
    p.parametros.anioActual = 2026;
    // The heading row is pushed too; the posting and BuscarCuentas skip it through primeraFila.
    for (const QStringList &c : campos)
        p.filas.push_back({c});
    BuscarCuentas(cnn, 1, p.filas, p.primeraFila, p.parametros.roles.columna(Cuenta));
    return p;
}

// Each test gets its own temporary directory with a freshly created demo database, opened on cnn.
class Archivos : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString base = dir.filePath("demo.db");
        dbsetup::createDatabase(base, true);
        cnn.open(dbsetup::connectString(base));
    }
    // Writes kEncabezado and kFilas with the given separator and line end, also after the last
    // line. Any encoding other than "UTF-8" writes Latin-1.
    QString escribirTexto(const QString &nombre, const QString &separador, const QString &fin,
                          const QByteArray &codificacion = "UTF-8")
    {
        // Comma-separated files quote what needs it ("1000,5"); text files are written plain.
        const bool csv = nombre.endsWith(QStringLiteral(".csv"));
        // CSV lines go through grid::toCsvLine with the separator's first character.
        const auto linea = [&](const QStringList &campos) {
            return csv ? grid::toCsvLine(campos, separador.at(0)) : campos.join(separador);
        };
        QStringList lineas{linea(kEncabezado)};
        for (const QStringList &f : kFilas)
            lineas << linea(f);
        const QString texto = lineas.join(fin) + fin;
        QFile f(dir.filePath(nombre));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Only the byte encoding differs; the text is the same in both cases.
        f.write(codificacion == "UTF-8" ? texto.toUtf8() : texto.toLatin1());
        return f.fileName();
    }
    // Truncates, so a test that rewrites one file name in a loop reads only the latest content.
    QString escribirTextoLibre(const QString &nombre, const QString &texto)
    {
        QFile f(dir.filePath(nombre));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
        return f.fileName();
    }
    // Dates and amounts (columns 0, 4 and 5) go in as numeric cells and the rest as strings, so
    // the reader meets real numbers. Under the Spanish settings CDbl turns "1000,5" into 1000.5,
    // and the date goes in as the plain number 20260105.
    QString escribirXlsx()
    {
        const QByteArray ruta = dir.filePath("asientos.xlsx").toUtf8();
        lxw_workbook *libro = workbook_new(ruta.constData());
        lxw_worksheet *hoja = workbook_add_worksheet(libro, nullptr);
        for (int c = 0; c < kEncabezado.size(); ++c)
            worksheet_write_string(hoja, 0, c, kEncabezado[c].toUtf8().constData(), nullptr);
        for (int r = 0; r < kFilas.size(); ++r)
            for (int c = 0; c < 6; ++c) {
                const QString v = kFilas[r][c];
                if (c == 0 || c >= 4)
                    worksheet_write_number(hoja, r + 1, c, vb::CDbl(vb::Variant(v)), nullptr);
                else
                    worksheet_write_string(hoja, r + 1, c, v.toUtf8().constData(), nullptr);
            }
        // Closing writes the file; a failure here would leave nothing to read.
        EXPECT_EQ(workbook_close(libro), LXW_NO_ERROR);
        return QString::fromUtf8(ruta);
    }
    // A worksheet of text cells.
    QString escribirHoja(const QString &nombre, const QList<QStringList> &filas)
    {
        const QByteArray ruta = dir.filePath(nombre).toUtf8();
        lxw_workbook *libro = workbook_new(ruta.constData());
        lxw_worksheet *hoja = workbook_add_worksheet(libro, nullptr);
        // Rows may differ in length; each cell is written as a string at its own row and column,
        // from (0, 0).
        for (int r = 0; r < filas.size(); ++r)
            for (int c = 0; c < filas[r].size(); ++c)
                worksheet_write_string(hoja, r, c, filas[r][c].toUtf8().constData(), nullptr);
        EXPECT_EQ(workbook_close(libro), LXW_NO_ERROR);
        return QString::fromUtf8(ruta);
    }
    // Runs the posting with entries recorded as text instead of stored, and no transactions, so
    // the database stays unchanged. Every source must give exactly two good entries.
    std::vector<QString> postear(const QString &ruta)
    {
        Preparado p = preparar(cnn, ruta);
        std::vector<QString> asientos;
        // The factory hands the library a Registro that appends to `asientos`.
        Contabilizador c(
            p.filas, p.parametros, [&] { return std::make_unique<Registro>(asientos); },
            sinTransaccion);
        ResumenImportacion resumen;
        c.EjecutarImportacion(p.primeraFila, resumen);
        EXPECT_EQ(resumen.exito, 2) << ruta.toStdString();
        return asientos;
    }

    // Records the entries handed to the library instead of storing them.
    class Registro : public clsAsientos {
    public:
        // Built on a connection that the code never opens: GrabarAsiento is overridden and reaches
        // no database.
        Registro(std::vector<QString> &destino) : clsAsientos(ninguna()), m_destino(destino) {}
        // Formats the entry as "<ISO date> <legend> <account><D|H><amount>,...", for example
        // "2026-01-05 Venta contado 2D1000.5,11H1000.5". It returns 1 as the entry id for every
        // entry.
        int32_t GrabarAsiento() override
        {
            QStringList lineas;
            for (const common::AsientoLinea &l : Asiento().Lineas)
                lineas << QStringLiteral("%1%2%3")
                              .arg(l.Cuenta)
                              .arg(l.Debe ? "D" : "H")
                              .arg(l.Importe);
            m_destino.push_back(
                QStringLiteral("%1 %2 %3")
                    .arg(vb::toQDate(Asiento().Cabecera.FechaAsiento).toString(Qt::ISODate),
                         Asiento().Cabecera.Leyenda, lineas.join(u',')));
            return 1;
        }
        // No account counts as closed, so no closing check needs the database.
        bool HayCuentasCerradas(vb::Date) override { return false; }

    private:
        // A function-local static, shared by every Registro and alive until the program exits.
        static db::Connection &ninguna()
        {
            static db::Connection conexion;
            return conexion;
        }
        std::vector<QString> &m_destino;
    };
    // Every method does nothing: postear writes no rows, so there is nothing to commit or undo.
    class SinTransaccion : public Transacciones {
        void BeginTrans() override {}
        void CommitTrans() override {}
        void RollbackTrans() override {}
        void PuntoDeGuardado() override {}
        void LiberarPunto() override {}
        void VolverAlPunto() override {}
    } sinTransaccion;
    // Posts the file through the real library as the wizard does, the entries noted in the
    // company's register; `avance` hears each row reached.
    ResumenImportacion importarConRegistro(db::Connection &con, const QString &ruta,
                                           const std::function<void(int)> &avance = {})
    {
        // Posts through the real library with the connection's transactions and the register of
        // company 1 and user 1. The register is attached before MarcarGrabados, so rows already
        // noted are counted as yaGrabados before the run.
        Preparado p = preparar(con, ruta);
        // Default turn of one second between pauses.
        TransaccionesConexion transacciones(con);
        RegistroImportacionBD registro(con, 1, 1);
        Contabilizador c(
            p.filas, p.parametros, [&] { return std::make_unique<clsAsientos>(con); },
            transacciones);
        c.setRegistro(&registro);
        c.MarcarGrabados(p.primeraFila);
        ResumenImportacion resumen;
        c.EjecutarImportacion(p.primeraFila, resumen, avance);
        return resumen;
    }
    // Reads the first column of the first row as a long; used for COUNT(*) queries on cnn.
    int contar(const QString &sql)
    {
        return vb::CLng(cnn.openResultset(sql)->value(0));
    }
    // Entries in the standard layout, one a day from 1 January 2026, a debit and a credit each.
    QString escribirAsientos(int asientos)
    {
        QFile f(dir.filePath(QStringLiteral("muchos.csv")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Fecha;Cuenta;Concepto;DebeHaber;Monto1;Monto2\n");
        for (int i = 0; i < asientos; ++i) {
            const QByteArray fecha = QDate(2026, 1, 1).addDays(i).toString("yyyyMMdd").toLatin1();
            f.write(fecha + ";1.1;Lote importado;D;" + QByteArray::number(i + 1) + ";0\n");
            f.write(fecha + ";4.1;Lote importado;H;" + QByteArray::number(i + 1) + ";0\n");
        }
        return f.fileName();
    }

    // Declared before cnn, so cnn is destroyed first and the connection closes before the
    // directory and its database are removed.
    QTemporaryDir dir;
    db::Connection cnn;
};

// Comma, semicolon, tab Latin-1, CR-ended text, a generated workbook and a stored .xls must all
// post the same two entries.
TEST_F(Archivos, TheSameEntriesFromEveryKindOfFile)
{
    const std::vector<QString> esperado{"2026-01-05 Venta contado 2D1000.5,11H1000.5",
                                        "2026-01-06 Compra 13D400,3H400"};
    EXPECT_EQ(postear(escribirTexto("coma.csv", ",", "\r\n")), esperado)
        << "comma: \"1000,5\" is quoted";
    EXPECT_EQ(postear(escribirTexto("puntoycoma.csv", ";", "\n")), esperado);
    EXPECT_EQ(postear(escribirTexto("asientos.txt", "\t", "\n", "Latin1")), esperado)
        << "LF ends lines";
    EXPECT_EQ(postear(escribirTexto("mac.txt", ";", "\r")), esperado) << "CR ends lines";
    EXPECT_EQ(postear(escribirXlsx()), esperado);
    EXPECT_EQ(postear(QStringLiteral(ACC_TEST_DATA_DIR "/data/estandar.xls")), esperado);
}

// Rows here have a single field, read as column 1 with no heading row: " 1.1 " trims to account 2,
// "1" and "1.1.1" find no postable account and get 0, and "4.1" gives account 11 in currency 1.
TEST_F(Archivos, AccountsByTrimmedCodeExcludingFolders)
{
    std::vector<FilaImportada> filas{{{" 1.1 "}}, {{"1"}}, {{"1.1.1"}}, {{"4.1"}}};
    BuscarCuentas(cnn, 1, filas, 0, 1);
    EXPECT_EQ(filas[0].cuenta, 2);
    EXPECT_EQ(filas[1].cuenta, 0) << "a folder takes no postings";
    EXPECT_EQ(filas[2].cuenta, 0);
    EXPECT_EQ(filas[3].cuenta, 11);
    EXPECT_EQ(filas[3].monedaCuenta, 1);
}

// The entries go through the real library into the database; user 7 keeps the query to these two
// entries.
TEST_F(Archivos, ImportedEntriesReadBackThroughTheRealLibrary)
{
    Preparado p = preparar(cnn, escribirTexto("puntoycoma.csv", ";", "\n"));
    p.parametros.usuario = 7;
    // "IVA:1" is skipped and the first of the two LIB items gives the book.
    p.parametros.libro = LibroDeParametros(QStringLiteral("IVA:1|LIB:4|LIB:7"));
    ASSERT_EQ(p.parametros.libro, 4) << "the first LIB item wins";
    TransaccionesConexion transacciones(cnn);
    Contabilizador c(
        p.filas, p.parametros, [&] { return std::make_unique<clsAsientos>(cnn); }, transacciones);
    ResumenImportacion resumen;
    c.EjecutarImportacion(p.primeraFila, resumen);
    ASSERT_EQ(resumen.exito, 2);
    auto rs = cnn.openResultset(
        QStringLiteral("SELECT AsiEstado, AsiTipo, AsiUsuario, AsiLeyenda, (SELECT COUNT(*) FROM "
                       "cceAsientoCuenta WHERE ACuIDAsiento = AsiID) "
                       "FROM cceAsientos WHERE AsiLeyenda IN ('Venta contado', 'Compra') AND "
                       "AsiUsuario = 7 ORDER BY AsiID"));
    QStringList leidos;
    for (; !rs->eof(); rs->moveNext())
        leidos << QStringLiteral("%1/%2/%3/%4/%5")
                      .arg(vb::CStr(rs->value(0)), vb::CStr(rs->value(1)), vb::CStr(rs->value(2)),
                           vb::CStr(rs->value(3)), vb::CStr(rs->value(4)));
    // Each entry reads back with state 1, the book 4 in AsiTipo, user 7, its legend and two lines.
    EXPECT_EQ(leidos, (QStringList{"1/4/7/Venta contado/2", "1/4/7/Compra/2"}));
}

TEST_F(Archivos, AnEntryWhoseSaveFailsLeavesNoRowAndKeepsTheEntriesBefore)
{
    Preparado p = preparar(cnn, escribirTexto("puntoycoma.csv", ";", "\n"));
    // The second entry's second line names an account id that does not exist: its insert fails.
    p.filas[4].cuenta = 999999;
    const int antes
        = vb::CLng(cnn.openResultset(QStringLiteral("SELECT COUNT(*) FROM cceAsientos"))->value(0));
    TransaccionesConexion transacciones(cnn);
    Contabilizador c(
        p.filas, p.parametros, [&] { return std::make_unique<clsAsientos>(cnn); }, transacciones);
    ResumenImportacion resumen;
    c.EjecutarImportacion(p.primeraFila, resumen);
    // The failed entry is undone alone; the first entry stays stored.
    EXPECT_EQ(resumen.exito, 1);
    EXPECT_EQ(resumen.noImportados, 1);
    EXPECT_EQ(
        vb::CLng(cnn.openResultset(QStringLiteral("SELECT COUNT(*) FROM cceAsientos"))->value(0)),
        antes + 1);
    EXPECT_EQ(vb::CLng(cnn
                           .openResultset(QStringLiteral(
                               "SELECT COUNT(*) FROM cceAsientos WHERE AsiLeyenda = 'Compra'"))
                           ->value(0)),
              0);
}

TEST(Sesion, CommandLineRightsAndBook)
{
    // Later items win, and names match in any case while the key's value keeps its case.
    EXPECT_EQ(LeerLineaComandos("key=vym01|ide=12").empresa, 12);
    EXPECT_EQ(LeerLineaComandos("KEY=vym01|IDE=12").appKey, "vym01") << "the key keeps its case";
    // The leading space belongs to the name " key", which matches nothing, so the key stays empty.
    EXPECT_EQ(LeerLineaComandos(" key=vym01|ide=12").appKey, "");
    EXPECT_EQ(LeerLineaComandos("key=vym01|ide=12|ide=14").empresa, 14);
    EXPECT_THROW(LeerLineaComandos("key=vym01|ide=abc"), vb::Error);
    EXPECT_THROW(LeerLineaComandos("key|ide=1"), vb::Error);
    // "A" must come before some later "M": "MAM" passes through its second and third letters, "MA"
    // fails, and lowercase letters do not count.
    for (const char *si : {"AM", "MAM", "AEM"})
        EXPECT_TRUE(PuedeImportar("vym01", si)) << si;
    for (const char *no : {"MA", "am", "A"})
        EXPECT_FALSE(PuedeImportar("vym01", no)) << no;
    EXPECT_FALSE(PuedeImportar("vym03", "AM"));
    // Local 107 maps to 108; language 1 gives "RNF 1108", language 0 is treated as 1, and language
    // 2 gives "RNF 2108".
    EXPECT_EQ(TextoNoEncontrado(NumeroIdioma(107), 1), "RNF 1108");
    EXPECT_EQ(TextoNoEncontrado(NumeroIdioma(107), 0), "RNF 1108");
    EXPECT_EQ(TextoNoEncontrado(NumeroIdioma(107), 2), "RNF 2108");
    EXPECT_EQ(LibroDeParametros("IVA:1|LIB:4|LIB:7"), 4);
    // An empty value or an empty string gives book 0; a lowercase name counts, but a name with
    // spaces does not.
    EXPECT_EQ(LibroDeParametros("LIB:"), 0);
    EXPECT_EQ(LibroDeParametros("lib:3"), 3);
    EXPECT_EQ(LibroDeParametros("lib : 3"), 0) << "names are not trimmed";
    EXPECT_EQ(LibroDeParametros(""), 0);
    // Local message number to language number, -1 where there is no text (2, 10, 300 and -1).
    const std::pair<int, int> textos[]
        = {{0, 1},   {1, 2},   {2, -1},  {10, -1},   {13, 14},   {15, 10},   {29, 39},  {45, 55},
           {46, 38}, {48, 57}, {60, 60}, {100, 101}, {107, 108}, {208, 208}, {300, -1}, {-1, -1}};
    for (const auto &[local, idioma] : textos)
        EXPECT_EQ(NumeroIdioma(local), idioma) << local;
    EXPECT_EQ(LibroDeParametros("lib:x|LIB:4"), 0) << "the first item named LIB counts";
}

// Another workstation that wants to write during a long import gets its turn between two groups,
// while the import goes on, instead of waiting for its end or past its patience. It writes in the
// import's pause: a write that found the lock still held would wait and then fail as busy.
TEST_F(Archivos, AnotherWorkstationWritesBetweenTwoGroupsOfALongImport)
{
    // Replaces the pause with a hook, so the other workstation writes at the very moment the
    // import's connection holds no transaction.
    class ConOtroPuesto : public TransaccionesConexion {
    public:
        using TransaccionesConexion::TransaccionesConexion;
        std::function<void()> alCeder;

    protected:
        void CederTurno() override { alCeder(); }
    };
    // Three groups, so there are pauses between groups while the import still has work left.
    const int asientos = Contabilizador::kAsientosPorGrupo * 3;
    Preparado p = preparar(cnn, escribirAsientos(asientos));
    // A pause before every group, so that the machine's speed decides nothing.
    ConOtroPuesto transacciones(cnn, std::chrono::milliseconds(0));
    Contabilizador c(
        p.filas, p.parametros, [&] { return std::make_unique<clsAsientos>(cnn); }, transacciones);
    int vistos = 0;
    int alEscribir = -1;
    // Does nothing until the progress calls reach the first group's size, and writes only once.
    transacciones.alCeder = [&] {
        if (vistos < Contabilizador::kAsientosPorGrupo || alEscribir >= 0)
            return;
        // A second connection on the same database stands for the other workstation; its write
        // would fail as busy if the lock were held.
        db::Connection otra(cnn.connectString());
        otra.beginTrans();
        otra.execute(QStringLiteral("UPDATE cceEmpresas SET EmpNombre = EmpNombre"));
        otra.commitTrans();
        // Records how many progress calls had come in when the write got through.
        alEscribir = vistos;
    };
    ResumenImportacion resumen;
    c.EjecutarImportacion(p.primeraFila, resumen, [&](int) { ++vistos; });
    EXPECT_EQ(resumen.exito, asientos);
    EXPECT_EQ(alEscribir, Contabilizador::kAsientosPorGrupo)
        << "the other write got in before the second group, while the import went on";
}

TEST_F(Archivos, AStopMidRunLeavesWholeGroupsNotedAndASecondImportPostsOnlyTheRest)
{
    // Two full groups plus 50 entries; halfway is kAsientosPorGrupo + 25 progress calls, past the
    // first group.
    const int asientos = Contabilizador::kAsientosPorGrupo * 2 + 50;
    const QString ruta = escribirAsientos(asientos);
    const QString lote = QStringLiteral(
        "SELECT COUNT(*) FROM cceAsientos WHERE AsiLeyenda = 'Lote importado'");
    {
        // The program killed in the middle: the open group is never committed.
        db::Connection otra(cnn.connectString());
        int vistos = 0;
        EXPECT_THROW(importarConRegistro(otra, ruta,
                                         [&](int) {
                                             if (++vistos == asientos / 2)
                                                 throw std::runtime_error("muerto");
                                         }),
                     std::runtime_error);
    }
    const int grabados = contar(lote);
    // Only the committed first group is stored.
    EXPECT_EQ(grabados, Contabilizador::kAsientosPorGrupo);
    // The tool's next start says so where it asks about the company's registered entries.
    const QString pregunta = QStringLiteral(
        "La empresa seleccionada ya tiene asientos ingresados. \r\nSe aconseja hacer la "
        "importación de asientos sobre una empresa vacía. \r\n\r\n¿Quiere continuar?");
    // The question with the count of imported entries inserted before its last line.
    const auto conNota = [](int importados) {
        return QStringLiteral("La empresa seleccionada ya tiene asientos ingresados. \r\nSe "
                              "aconseja hacer la importación de asientos sobre una empresa vacía. "
                              "\r\n%1 de ellos fueron importados con este asistente; de un "
                              "archivo ya importado solo se importarán los asientos que no estén "
                              "grabados.\r\n\r\n¿Quiere continuar?")
            .arg(importados);
    };
    EXPECT_EQ(PreguntaAsientosIngresados(cnn, 1, pregunta), conNota(grabados));
    // The question is asked for registered entries: an imported draft is not one of them.
    cnn.execute(QStringLiteral("UPDATE cceAsientos SET AsiEstado = 2 WHERE AsiID = (SELECT "
                               "MIN(AImIDAsiento) FROM cceAsientosImportados)"));
    EXPECT_EQ(PreguntaAsientosIngresados(cnn, 1, pregunta), conNota(grabados - 1));
    // Company 2 has no imported entries, so the question comes back unchanged.
    EXPECT_EQ(PreguntaAsientosIngresados(cnn, 2, pregunta), pregunta) << "another company";
    // The register and the stored entries agree one for one, and each stored entry has both of its
    // lines.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM cceAsientosImportados")), grabados)
        << "every stored entry is known, and only those";
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM cceAsientoCuenta WHERE ACuIDAsiento IN "
                                    "(SELECT AImIDAsiento FROM cceAsientosImportados)")),
              2 * grabados)
        << "each whole";

    // The same file again, with the grid rebuilt: the stored entries are told and skipped.
    ResumenImportacion resumen = importarConRegistro(cnn, ruta);
    // The second run skips what was noted and posts only the rest; since every date differs, no
    // date appearing twice proves no entry was stored twice.
    EXPECT_EQ(resumen.yaGrabados, grabados);
    EXPECT_EQ(resumen.total, asientos - grabados);
    EXPECT_EQ(contar(lote), asientos);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM (SELECT AsiFechaAsiento FROM cceAsientos "
                                    "WHERE AsiLeyenda = 'Lote importado' GROUP BY AsiFechaAsiento "
                                    "HAVING COUNT(*) > 1) AS d")),
              0)
        << "no entry stored twice";
    // A third run finds every entry noted and posts nothing.
    resumen = importarConRegistro(cnn, ruta);
    EXPECT_EQ(resumen.total, 0);
    EXPECT_EQ(resumen.yaGrabados, asientos);
}

// Notes that carry no content (AImHuella Null, as the ones written before entries were known by
// what they held) still keep their entries from being posted again: the entries the books keep
// stand for them, a foreign amount and a line of each side included. A note whose entry was
// deleted since, or sent to the recycle bin, keeps nothing.
TEST_F(Archivos, NotesWithoutContentAreKnownByTheEntriesTheBooksKeep)
{
    // Four entries; "Dólares" carries a foreign amount of 100 on account 1.3.
    const QString ruta = escribirTextoLibre(
        QStringLiteral("viejas.csv"),
        QStringLiteral("Fecha;Cuenta;Concepto;DebeHaber;Monto1;Monto2\n"
                       "20260105;1.3;Dólares;D;3900,25;100\n20260105;4.1;Dólares;H;3900,25;0\n"
                       "20260106;5.1;Compra;D;400;0\n20260106;1.1;Compra;H;400;0\n"
                       "20260107;5.1;Borrada;D;9;0\n20260107;1.1;Borrada;H;9;0\n"
                       "20260108;5.1;Papelera;D;8;0\n20260108;1.1;Papelera;H;8;0\n"));
    ASSERT_EQ(importarConRegistro(cnn, ruta).exito, 4);
    // Blanks every note's content, as the notes written before contents were kept.
    cnn.execute(QStringLiteral("UPDATE cceAsientosImportados SET AImHuella = NULL"));
    cnn.execute(QStringLiteral("DELETE FROM cceAsientos WHERE AsiLeyenda = 'Borrada'"));
    // State 9 is the recycle bin.
    cnn.execute(QStringLiteral("UPDATE cceAsientos SET AsiEstado = 9 WHERE AsiLeyenda = "
                               "'Papelera'"));
    // "Dólares" and "Compra" are still known through the books and skipped; "Borrada" and
    // "Papelera" are posted again.
    const ResumenImportacion otraVez = importarConRegistro(cnn, ruta);
    EXPECT_EQ(otraVez.yaGrabados, 2);
    EXPECT_EQ(otraVez.exito, 2);
    // The four non-recycled entries are the two kept, the new "Borrada" and the new "Papelera";
    // the recycled "Papelera" is excluded.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM cceAsientos WHERE AsiLeyenda IN "
                                    "('Dólares', 'Compra', 'Borrada', 'Papelera') AND AsiEstado "
                                    "<> 9")),
              4);
}

// The hostile and mistaken files found by fuzzing and by users: each ends quickly with a clear
// message or with its bad rows listed, and nothing stored wrong.
TEST_F(Archivos, FoundFilesEndInAMessageOrTheirBadRowsListed)
{
    const auto ruta = [](const char *nombre) {
        return QStringLiteral(ACC_TEST_DATA_DIR "/data/hallazgos/") + QLatin1String(nombre);
    };
    // Each of these files must stop the read with error 321, whose description names the file's
    // path.
    for (const char *nombre : {"one-cell-at-xfd1048576.xlsx", "shared-string-50mb.xlsx",
                               "sheet-250mb.xlsx", "claimed-dimensions.xls"}) {
        try {
            LeerArchivo(ruta(nombre));
            // Reached only when the read raised nothing.
            ADD_FAILURE() << nombre << " was read";
        } catch (const vb::Error &error) {
            EXPECT_EQ(error.number(), 321) << nombre;
            EXPECT_TRUE(error.description().contains(ruta(nombre))) << nombre;
        }
    }
    // The titles get an empty entry first, so 1-based column numbers map to heading names; each
    // result reads "<row> <column name>".
    const auto ilegibles = [&](const char *nombre) {
        Preparado p = preparar(cnn, ruta(nombre));
        const QStringList titulos = QStringList{QString()} + kEncabezado;
        QStringList filas;
        for (const CeldaIlegible &c : ValidarDatos(p.filas, p.primeraFila, p.parametros, titulos))
            filas << QStringLiteral("%1 %2").arg(c.fila).arg(c.columna);
        return filas;
    };
    EXPECT_EQ(ilegibles("point-decimal.csv"),
              (QStringList{"2 Monto1", "3 Monto1", "4 Monto1", "5 Monto1"}));
    EXPECT_EQ(ilegibles("sum-overflow.csv"), QStringList{"3 Monto1"});
    // On a wrong count the message prints the whole list.
    EXPECT_EQ(ilegibles("amount-limits.csv").size(), 12)
        << ilegibles("amount-limits.csv").join(u',').toStdString();
    EXPECT_EQ(ilegibles("mixed-encoding.csv"),
              (QStringList{"4 Concepto", "5 Concepto"}));
    EXPECT_TRUE(ilegibles("formula-cells.csv").isEmpty());

    // The lines at indices 1 and 2 must read the same text whichever encoding each was written in.
    const ArchivoLeido mezcla = LeerArchivo(ruta("mixed-encoding.csv"));
    EXPECT_TRUE(mezcla.lineas.at(1).contains(QStringLiteral("Cañería ñandú €")));
    EXPECT_TRUE(mezcla.lineas.at(2).contains(QStringLiteral("Cañería ñandú €")))
        << "the Windows-1252 line read as such, the UTF-8 ones untouched";

    // A year Val reads as 2e151 gives no date (and no undefined conversion).
    const ArchivoLeido exponente = LeerArchivo(ruta("year-exponent.txt"));
    // The file's first line sets the format, and then no line, that one included, may give a date.
    FormatoFecha formato;
    formato.setFormato(exponente.lineas.front());
    for (const QString &linea : exponente.lineas)
        EXPECT_FALSE(formato.ConvertirFecha(linea, 2026)) << linea.toStdString();
}

TEST_F(Archivos, ASemicolonFileIsProposedAndSplitBySemicolons)
{
    const ArchivoLeido archivo = LeerArchivo(escribirTexto("puntoycoma.csv", ";", "\n"));
    EXPECT_EQ(archivo.propuesta().delimitador, 1);
    EXPECT_EQ(SepararColumnas(archivo.lineas, QStringLiteral(";"), QStringLiteral("\"")).at(1),
              kFilas.front());
}

// A quote inside a cell (an inch mark, written bare or escaped) swallows none of the row's other
// cells, from a ";" or "," file alike.
TEST_F(Archivos, AQuoteInsideACellKeepsTheRowsOtherCells)
{
    // The file is written with ";" and then every ";" is swapped for the separator, the one inside
    // "Caño; 2" included, which is why the third row's expected text is built with s.
    for (const char *separador : {";", ","}) {
        const QString s = QString::fromLatin1(separador);
        QFile f(dir.filePath("comillas.csv"));
        // Truncate, since each pass rewrites the same file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("Fecha;Cuenta;Concepto;DebeHaber;Monto1;Monto2\n"
                               "20260110;1.1;Tubo 3\" pulgadas;D;100;0\n"
                               "20260110;4.1;\"Tubo 4\"\" pulgadas\";H;100;0\n"
                               "20260111;4.1;\"Caño; 2\"\"\";H;7;0\n")
                    .replace(u';', s)
                    .toUtf8());
        // Closed so the bytes are on disk before LeerArchivo reads them.
        f.close();
        const ArchivoLeido archivo = LeerArchivo(f.fileName());
        const Propuesta p = archivo.propuesta();
        const std::vector<QStringList> filas
            = SepararColumnas(archivo.lineas, Delimitador(p.delimitador), p.cualificador);
        ASSERT_EQ(filas.size(), 4u) << separador;
        // The quotes go as qualifiers, the bare inch mark too, while every row keeps its six
        // cells.
        const QStringList esperados[] = {{"20260110", "1.1", "Tubo 3 pulgadas", "D", "100", "0"},
                                         {"20260110", "4.1", "Tubo 4 pulgadas", "H", "100", "0"},
                                         {"20260111", "4.1", "Caño 2", "H", "7", "0"}};
        // The split rows are offset by one because of the heading.
        for (int r = 0; r < 3; ++r) {
            QStringList esperado = esperados[r];
            if (r == 2)
                esperado[2] = QStringLiteral("Caño%1 2").arg(s);
            EXPECT_EQ(filas[r + 1], esperado) << separador << " row " << r + 1;
        }
    }
}

} // namespace
} // namespace bulkimport

namespace bulkimport {
namespace {

// A cell that starts with a quote or an apostrophe, with another one in a later cell, takes none
// of the cells between: every file read by cells (";" and "," files, worksheets) shows them in the
// file grid as read and splits them back as read, the quotes dropped as qualifiers.
TEST_F(Archivos, ACellStartingWithAQuoteTakesNoLaterCellInAnyFileReadByCells)
{
    const QStringList encabezado{"Fecha",     "Cuenta", "Concepto", "DebeHaber",
                                 "Monto1",    "Monto2", "Nota"};
    // The first case opens a quote in Concepto and has a quote in the later Nota cell; the second
    // starts Concepto with an apostrophe and puts an apostrophe, ";" and a tab in Nota.
    const QList<QList<QStringList>> casos{
        {encabezado,
         {"20260122", "1.1", "\"Cita abierta", "D", "90", "0", "caño 3\""},
         {"20260122", "4.1", "x", "H", "90", "0", "n"}},
        {encabezado,
         {"20260122", "1.1", "x", "D", "90", "0", "n"},
         {"20260122", "4.1", "'89 modelo", "H", "90", "0", "de John's; y\tmás"}}};
    for (const QList<QStringList> &filas : casos) {
        // The same rows as a semicolon line (index 0) and as a comma line (index 1).
        QStringList csv[2];
        for (const QStringList &f : filas) {
            csv[0] << grid::toCsvLine(f, u';');
            csv[1] << grid::toCsvLine(f, u',');
        }
        // No trailing line end; the worksheet gets the same rows as text cells.
        const QString rutas[] = {escribirTextoLibre("pyc2.csv", csv[0].join(u'\n')),
                                 escribirTextoLibre("coma2.csv", csv[1].join(u'\n')),
                                 escribirHoja("comillas.xlsx", filas)};
        for (const QString &ruta : rutas) {
            const ArchivoLeido archivo = LeerArchivo(ruta);
            // Equal line counts show that no quote joined two rows into one line.
            ASSERT_EQ(archivo.lineas.size(), filas.size()) << ruta.toStdString();
            const Propuesta p = archivo.propuesta();
            const std::vector<QStringList> campos
                = SepararColumnas(archivo.lineas, Delimitador(p.delimitador), p.cualificador);
            for (int r = 0; r < filas.size(); ++r) {
                // The grid shows every cell exactly as written.
                EXPECT_EQ(archivo.celdas(r).join(u'|').toStdString(),
                          filas[r].join(u'|').toStdString())
                    << ruta.toStdString() << " row " << r;
                // Splitting drops the double quotes from every cell and keeps the apostrophes.
                QStringList esperado = filas[r];
                for (QString &celda : esperado)
                    celda.remove(u'"');
                EXPECT_EQ(campos[r].join(u'|').toStdString(), esperado.join(u'|').toStdString())
                    << ruta.toStdString() << " row " << r;
            }
        }
    }
}

} // namespace
} // namespace bulkimport
