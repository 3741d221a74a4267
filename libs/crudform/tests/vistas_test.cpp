// The lists read under table names: views over genCodigoTexto that take writes, on SQLite and
// through ODBC, and every seeded definition run against the demo company.
#include "fixture.h"

#include "crudform/definicionlista.h"
#include "crudform/modeliminar.h"
#include "crudform/registrolista.h"
#include "crudform/textosql.h"

#include "db/dbsetup.h"
#include "db/resultset.h"
#include "vb/conversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace crudform::prueba {
namespace {

// Returns the first SQLite ODBC driver found among these paths. An empty result makes the ODBC
// instance of the suite skip.
QString driverOdbc()
{
    for (const char *candidato :
         {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so",
          "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/odbc/libsqlite3odbc.so",
          "/usr/lib64/libsqlite3odbc.so"})
        if (QFileInfo::exists(QString::fromLatin1(candidato)))
            return QString::fromLatin1(candidato);
    return {};
}

// The parameter chooses the engine: false connects to SQLite directly, and true goes through ODBC.
class EscrituraEnVistas : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        const QString archivo = dir.filePath("listas.db");
        dbsetup::createDatabase(archivo, true);
        if (!GetParam()) {
            conexion = std::make_unique<db::Connection>(dbsetup::connectString(archivo));
            return;
        }
        const QString driver = driverOdbc();
        if (driver.isEmpty())
            GTEST_SKIP() << "the SQLite ODBC driver (libsqliteodbc) is not installed";
        // Writes an odbcinst.ini that names the driver "SQLite3", and points ODBCSYSINI at its
        // folder so that DRIVER={SQLite3} in the connection string resolves to it. LoadExt loads
        // the library built under ACC_BINARY_DIR.
        QFile ini(dir.filePath("odbcinst.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[SQLite3]\nDriver=%1\n").arg(driver).toUtf8());
        ini.close();
        setenv("ODBCSYSINI", QFile::encodeName(dir.path()).constData(), 1);
        conexion = std::make_unique<db::Connection>(
            QStringLiteral("DRIVER={SQLite3};Database=%1;LoadExt=%2;Translate=Yes")
                .arg(archivo, QStringLiteral(ACC_BINARY_DIR "/lib/libaccsqlext.so")));
    }
    // Each row's columns are joined by "/", with NULL written out, and the rows are joined by
    // spaces. For example, view 86's row with no long text reads "86/5/caja1/NULL/9/NULL".
    QString filas(const QString &sql)
    {
        QStringList out;
        for (auto rs = conexion->openResultset(sql); !rs->eof(); rs->moveNext()) {
            QStringList celdas;
            for (int c = 0; c < rs->columnCount(); ++c)
                celdas << (rs->value(c).isNull() ? QStringLiteral("NULL") : vb::CStr(rs->value(c)));
            out << celdas.join(u'/');
        }
        return out.join(u' ');
    }

    // Declared before the connection, so the folder outlives it when members are destroyed in
    // reverse order.
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conexion;
};

TEST_P(EscrituraEnVistas, InsertUpdateAndDeleteReachTheListsRows)
{
    // What the set-up assistant writes: a branch (its view id given) and a workstation.
    conexion->execute("INSERT INTO Sucursales (SucIdTipoVista, SucID, SucEmpresa, SucNombre, "
                      "SucAmpliacion, SucTipo) VALUES (77, 9, 1, 'Depósito', 'Ruta 5', 3)");
    conexion->execute(
        "INSERT INTO Terminales (TerID, TerSucursal, TerNombre) VALUES (5, 9, 'caja1')");
    // The branch becomes view 77's row with code 9, its company and type landing in the first two
    // values. The workstation becomes view 86's row with code 5, its branch as Valor1 and no long
    // text.
    EXPECT_EQ(filas("SELECT CTeIDTipoVista, CTeCodigo, CTeTextoCorto, CTeTextoLargo, CTeValor1, "
                    "CTeValor2 FROM genCodigoTexto WHERE CTeIDTipoVista IN (77, 86) AND CTeCodigo "
                    "IN (5, 9) ORDER BY CTeIDTipoVista"),
              "77/9/Depósito/Ruta 5/1/3 86/5/caja1/NULL/9/NULL");
    // The join through the two views lists the demo's workstation with its branch, then the new
    // one.
    EXPECT_EQ(filas("SELECT TerNombre, SucNombre FROM Terminales INNER JOIN Sucursales ON SucID = "
                    "TerSucursal WHERE SucEmpresa = 1 ORDER BY TerID"),
              "localhost/Casa central caja1/Depósito");

    conexion->execute("UPDATE Sucursales SET SucNombre = 'Depósito central' WHERE SucID = 9");
    conexion->execute("UPDATE cceProyectos SET ProAbreviacion = 'ON' WHERE ProCodigo = 1");
    EXPECT_EQ(filas("SELECT SucNombre, SucAmpliacion, SucTipo FROM Sucursales WHERE SucID = 9"),
              "Depósito central/Ruta 5/3");
    EXPECT_EQ(filas("SELECT ProNombre, ProAbreviacion FROM cceProyectos"), "Obra Norte/ON");

    // Counted before the deletes. The terminal and the two department rows go, so the total drops
    // by 3, and only view 86's code 1 remains among views 86 and 15.
    const QString antes = filas("SELECT COUNT(*) FROM genCodigoTexto");
    conexion->execute("DELETE FROM Terminales WHERE TerID = 5");
    conexion->execute("DELETE FROM cceDepartamentos");
    EXPECT_EQ(filas("SELECT CTeIDTipoVista, CTeCodigo FROM genCodigoTexto WHERE CTeIDTipoVista IN "
                    "(86, 15)"),
              "86/1");
    // Other lists' rows with the same codes are untouched.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM genCodigoTexto"), QString::number(antes.toInt() - 3));
    // A book added through the view counts as one of the user's, not of the system.
    conexion->execute("INSERT INTO genLibros (LibCodigo, LibNombre) VALUES (9, 'Gastos')");
    // A book inserted without LibDelSistema reads 0.
    EXPECT_EQ(filas("SELECT LibDelSistema FROM genLibros WHERE LibCodigo = 9"), "0");
}

// The set-up assistant adds its branch through a result set over the view, giving the view id.
TEST_P(EscrituraEnVistas, AResultSetOverAViewAddsAndEditsTheListsRow)
{
    if (GetParam())
        GTEST_SKIP() << "a result set writes through its base table's key, which the ODBC driver "
                        "does not report for a view's columns";
    // SucID = 0 matches no row, so the set is opened only to add one through a dynamic cursor.
    auto rs = conexion->openResultset("SELECT * FROM Sucursales WHERE SucID = 0",
                                      db::CursorType::Dynamic, db::LockType::Values);
    rs->addNew();
    rs->setValue("SucIdTipoVista", vb::Variant(int16_t(77)));
    rs->setValue("SucID", vb::Variant(int32_t(9)));
    rs->setValue("SucEmpresa", vb::Variant(int32_t(1)));
    rs->setValue("SucNombre", vb::Variant("Casa Central"));
    rs->setValue("SucAmpliacion", vb::Variant("Casa Central"));
    rs->setValue("SucTipo", vb::Variant(int16_t(1)));
    rs->update();
    rs->close();
    rs = conexion->openResultset("SELECT * FROM Sucursales WHERE SucID = 9",
                                 db::CursorType::Dynamic, db::LockType::Values);
    ASSERT_FALSE(rs->eof());
    rs->edit();
    rs->setValue("SucNombre", vb::Variant("Central"));
    rs->update();
    rs->close();
    // The branch name is the short text and its extension the long text; company and type are
    // Valor1 and Valor2. The edit changed only the name.
    EXPECT_EQ(
        filas("SELECT CTeIDTipoVista, CTeTextoCorto, CTeTextoLargo, CTeValor1, CTeValor2 FROM "
              "genCodigoTexto WHERE CTeCodigo = 9"),
        "77/Central/Casa Central/1/1");
}

INSTANTIATE_TEST_SUITE_P(Motores, EscrituraEnVistas, ::testing::Values(false, true),
                         [](const auto &info) {
                             // Names the two instances "Sqlite" and "Odbc".
                             return std::string(info.param ? "Odbc" : "Sqlite");
                         });

// Every seeded list opens on the demo company: its grid statement, its list fields' sources,
// its duplicate statement and its delete rules all run.
class VistasSembradas : public BaseDemo, public ::testing::WithParamInterface<int> {};

TEST_P(VistasSembradas, StatementsAndRulesRunOnTheDemo)
{
    const int16_t vista = int16_t(GetParam());
    // Reads the view's definition for company 1 under app key "VYM04", as the windows do.
    RegistroLista r(*conexion, vista, 1, "VYM04", 1);
    r.leerDefinicion();
    const DefinicionLista &d = r.definicion();
    ASSERT_TRUE(d.encontrada);
    EXPECT_FALSE(d.titulo.isEmpty());
    EXPECT_FALSE(d.nombreVista.isEmpty());
    EXPECT_TRUE(d.campos[TextoCorto].enUso());
    const QStringList captions = d.captions();
    // The widths and alignments hold one "|"-separated entry per caption.
    EXPECT_EQ(d.columnasAncho.split('|').size(), captions.size());
    EXPECT_EQ(d.columnasAlineacion.split('|').size(), captions.size());

    auto rs = conexion->openResultset(r.consultaGrilla());
    // The grid statement returns one column more than the captions, and the demo gives it at least
    // one row.
    EXPECT_EQ(rs->columnCount(), captions.size() + 1) << qPrintable(d.consulta);
    EXPECT_FALSE(rs->eof()) << "the demo fills every list";
    // Only list fields (type 2) load entries from their source. A field with an F2 value names the
    // nested view, whose definition must exist.
    for (int n = 0; n < 3; ++n) {
        if (d.campos[Valor1 + n].tipo() != 2)
            continue;
        r.cargarLista(n);
        EXPECT_FALSE(r.entradas(n).empty()) << qPrintable(d.campos[Valor1 + n].datosCombo);
        const QString f2 = d.campos[Valor1 + n].f2;
        if (!f2.isEmpty()) {
            EXPECT_TRUE(LeerDefinicion(*conexion, int16_t(f2.toInt()), "VYM04").encontrada)
                << f2.toStdString();
        }
    }
    if (!d.sqlDuplicados.isEmpty()) {
        // Expanded with default values, the duplicate statement must still run.
        EXPECT_NO_THROW(conexion->openResultset(ExpandirSQLDuplicados(d.sqlDuplicados, {})));
    }
    const vb::Variant nombre(d.nombreVista);
    // The rules in genForaneas for this table, with the view name bound as the parameter;
    // CargarTablasForaneas must load every one of them.
    const int reglas = vb::CLng(conexion
                                    ->openResultset("SELECT COUNT(*) FROM genForaneas WHERE "
                                                    "ForTablaAControlar = ?",
                                                    db::CursorType::ForwardOnly,
                                                    db::LockType::ReadOnly, {&nombre, 1})
                                    ->value(0));
    EXPECT_EQ(int(CargarTablasForaneas(*conexion, d.nombreVista, d.titulo).size()), reglas);
    // The counter of the list gives codes past the demo's rows.
    const int maximo = vb::CLng(
        conexion
            ->openResultset(
                QStringLiteral(
                    "SELECT MAX(CTeCodigo) FROM genCodigoTexto WHERE CTeIDTipoVista = %1")
                    .arg(vista))
            ->value(0));
    // The table's counter must be at least the highest code already stored, so a new code cannot
    // collide with a demo row.
    const vb::Variant contador
        = conexion
              ->openResultset("SELECT AutContador FROM genAutonumerico WHERE AutTabla = ?",
                              db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&nombre, 1})
              ->value(0);
    EXPECT_GE(vb::CLng(contador), maximo);
    EXPECT_TRUE(dialogos.errores.isEmpty()) << qPrintable(dialogos.errores.join("\n"));
}

INSTANTIATE_TEST_SUITE_P(Demo, VistasSembradas,
                         ::testing::Values(8, 9, 10, 14, 15, 16, 17, 21, 70, 71, 72, 77, 78, 79, 84,
                                           86, 108),
                         [](const auto &info) { return "Vista" + std::to_string(info.param); });

} // namespace
} // namespace crudform::prueba
