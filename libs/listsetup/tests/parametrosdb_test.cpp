// The advanced parameters on a fresh demo database: the seeded descriptors, the company string
// read and its company step, the loading of the lines, and the save as one transaction.
#include "listsetup/cargaavanzados.h"
#include "listsetup/guardadoavanzados.h"
#include "listsetup/parametrosempresa.h"

#include "common/textoparametros.h"
#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/regional.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Prints a QString in failed expectations as quoted UTF-8 text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace listsetup;

namespace {

// Every test gets its own demo database file in a fresh temporary directory, so no write carries
// over to the next test.
class ParametrosGuardados : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failing ASSERT in SetUp stops the test before its body can run against a missing
        // database.
        ASSERT_TRUE(home.isValid());
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        file = QDir(home.path()).filePath(QStringLiteral("opciones.db"));
        dbsetup::createDatabase(file, true);
        conexion = nuevaConexion();
    }

    // Opens a second connection on the same file; the concurrency test uses it as another
    // workstation.
    std::unique_ptr<db::Connection> nuevaConexion() const
    {
        return std::make_unique<db::Connection>(dbsetup::connectString(file));
    }

    // Returns the first column of the first row, or an empty Variant when the statement yields no
    // rows.
    vb::Variant valor(const QString &sql) const
    {
        auto rs = conexion->openResultset(sql);
        return rs->eof() ? vb::Variant() : vb::Variant(rs->value(0));
    }

    QString empPrms() const
    {
        return vb::CStr(valor(QStringLiteral("Select EmpPrms From cceEmpresas Where EmpID = 1")));
    }

    // The text is bound rather than pasted into the statement, so it needs no quoting.
    void fijarEmpPrms(const QString &texto) const
    {
        const vb::Variant p[] = {vb::Variant(texto)};
        conexion->execute(QStringLiteral("Update cceEmpresas Set EmpPrms = ? Where EmpID = 1"), p);
    }

    // A changed line of the grid for the seeded row `nombre`.
    static FilaAvanzada cambio(const QString &nombre, TipoParametro tipo, const QString &texto,
                               int32_t codigo = 0, const QString &clave = QString())
    {
        // The line is marked as modified so that AplicarCambios writes it. A non-empty key makes
        // it a company line, whose value goes into EmpPrms under that key.
        FilaAvanzada f;
        f.nombre = nombre;
        f.tipo = tipo;
        f.texto = texto;
        f.codigo = codigo;
        f.modificado = true;
        f.enEmpresa = !clave.isEmpty();
        f.clave = clave;
        return f;
    }

    // home is declared before conexion, so it is destroyed after it: the connection closes before
    // the directory and its database file are removed.
    QTemporaryDir home;
    QString file;
    std::unique_ptr<db::Connection> conexion;
};

} // namespace

TEST_F(ParametrosGuardados, SeededDescriptorsDescribeAndSearchTheirLists)
{
    // The demo company has no document types yet.
    conexion->execute(
        QStringLiteral("Insert Into cceTipoComprobante (TCoCodigo, TCoIDEmpresa, TCoNombre) "
                       "Values (41, 1, 'Factura de compra')"));
    // Walks every seeded row whose description starts with "·|" or "+|", and checks that each one
    // parses to a real type.
    auto rs = conexion->openResultset(
        QStringLiteral("Select ParNombre, ParValor, ParDescripcion From genParametros "
                       "Where ParDescripcion like '·|%' Or ParDescripcion like '+|%'"));
    QStringList vistos;
    for (; !rs->eof(); rs->moveNext()) {
        const QString nombre = vb::CStr(rs->value(0));
        vistos << nombre;
        const DescriptorParametro d = LeerDescriptor(vb::CStr(rs->value(2)));
        EXPECT_NE(d.tipo, TipoParametro::Ninguno) << nombre.toStdString();
        if (d.tipo != TipoParametro::Busqueda)
            continue;
        // Every look-up runs on the demo company: its search lists rows and its description
        // statement names a stored code.
        const QString busqueda
            = SqlBusqueda(SustituirParametros(d.sqlBusqueda, QString(), 1, 1, 1, QString()),
                          PatronBusqueda(QString()));
        // The search uses 1 for all three numbers and the pattern "%" built from an empty text, so
        // it lists every row. The first row's code and name are kept for the description check.
        auto lista = conexion->openResultset(busqueda);
        ASSERT_FALSE(lista->eof()) << busqueda.toStdString();
        const int32_t codigo = vb::CLng(lista->value(0));
        const QString nombreFila = vb::CStr(lista->value(1));
        // The description statement for that code must return exactly one row, and its second
        // column must equal the name the search listed.
        const QString descripcion = SqlDescripcion(
            SustituirParametros(d.sqlBusqueda, d.fragmento, 1, 1, 1, QString()), codigo);
        auto fila = conexion->openResultset(descripcion);
        ASSERT_FALSE(fila->eof()) << descripcion.toStdString();
        EXPECT_EQ(vb::CStr(fila->value(1)), nombreFila);
        fila->moveNext();
        EXPECT_TRUE(fila->eof()) << descripcion.toStdString();
    }
    for (const char *nombre :
         {"sis_LibroAsientoApertura", "sis_LibroADC", "defDownAuto", "ProcesosExcluirComps",
          "com_EstadosNormales", "emp_LIB", "emp_PCCI", "emp_PCCP", "emp_PCMP"})
        EXPECT_TRUE(vistos.contains(QString::fromUtf8(nombre))) << nombre;
    // Rows whose description is data stay as they were.
    EXPECT_FALSE(vistos.contains(QStringLiteral("sis_Colores_VYM01")));
    // Seeding also leaves com_NivelAsociacion's text at "000".
    EXPECT_EQ(vb::CStr(valor(QStringLiteral(
                  "Select ParTexto From genParametros Where ParNombre = 'com_NivelAsociacion'"))),
              QStringLiteral("000"));
}

// GetParametrosEmpresa returns the stored string unchanged. A company id with no row gives an
// empty text, while a NULL string raises vb::Error with InvalidUseOfNull.
TEST_F(ParametrosGuardados, CompanyStringIsReadByCompany)
{
    fijarEmpPrms(QStringLiteral("LIB:3|PCCI:12"));
    EXPECT_EQ(GetParametrosEmpresa(*conexion, 1), QStringLiteral("LIB:3|PCCI:12"));
    EXPECT_EQ(GetParametrosEmpresa(*conexion, 999), QString());
    conexion->execute(QStringLiteral("Update cceEmpresas Set EmpPrms = NULL Where EmpID = 1"));
    // The test fails if no error is raised; the catch checks the error's number.
    try {
        GetParametrosEmpresa(*conexion, 1);
        ADD_FAILURE() << "a string without value is an error";
    } catch (const vb::Error &error) {
        EXPECT_EQ(error.number(), vb::err::InvalidUseOfNull);
    }
}

TEST_F(ParametrosGuardados, OwnAndCompanyParametersAreSaved)
{
    // The string starts with a key of another window and the same "lib" key in lower case.
    fijarEmpPrms(QStringLiteral("OTRO:x|lib:1"));
    const QList<FilaAvanzada> filas{
        cambio(QStringLiteral("sis_LibroADC"), TipoParametro::Busqueda, QStringLiteral("Diario"),
               1),
        cambio(QStringLiteral("com_EstadosNormales"), TipoParametro::Texto,
               QStringLiteral("0,1,2")),
        cambio(QStringLiteral("defDownAuto"), TipoParametro::Entero, QString()),
        cambio(QStringLiteral("emp_LIB"), TipoParametro::Busqueda, QStringLiteral("Apertura"), 2,
               QStringLiteral("LIB")),
        cambio(QStringLiteral("emp_PCCI"), TipoParametro::Busqueda, QString(), 0,
               QStringLiteral("PCCI")),
    };
    // One call saves three own lines to their rows and two company lines into EmpPrms.
    AplicarCambios(*conexion, 1, filas);
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "Select ParValor From genParametros Where ParNombre = 'sis_LibroADC'"))),
              1);
    EXPECT_EQ(vb::CStr(valor(QStringLiteral(
                  "Select ParTexto From genParametros Where ParNombre = 'com_EstadosNormales'"))),
              QStringLiteral("0,1,2"));
    // A blank integer is stored as 0.
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "Select ParValor From genParametros Where ParNombre = 'defDownAuto'"))),
              0);
    // The existing "lib" entry takes the new code 2 in place and keeps its case, and "OTRO:x" is
    // left alone. "PCCI", absent before, is appended with 0, the code of a blank look-up.
    EXPECT_EQ(empPrms(), QStringLiteral("OTRO:x|lib:2|PCCI:0"));
    // No transaction is left open after the save.
    EXPECT_EQ(conexion->transactionDepth(), 0);
}

TEST_F(ParametrosGuardados, AnErrorInTheMiddleLeavesEveryRowAsBefore)
{
    // The own rows are written first; the company's string then holds no value, so the company
    // step fails after them.
    conexion->execute(QStringLiteral("Update cceEmpresas Set EmpPrms = NULL Where EmpID = 1"));
    const QList<FilaAvanzada> filas{
        cambio(QStringLiteral("sis_LibroADC"), TipoParametro::Busqueda, QStringLiteral("Diario"),
               1),
        cambio(QStringLiteral("com_EstadosNormales"), TipoParametro::Texto, QStringLiteral("9")),
        cambio(QStringLiteral("emp_LIB"), TipoParametro::Busqueda, QStringLiteral("Diario"), 1,
               QStringLiteral("LIB")),
    };
    // The call throws. The seeded values read below show that the own rows written before the
    // failure were undone.
    EXPECT_THROW(AplicarCambios(*conexion, 1, filas), vb::Error);
    // 6 and "0,1" are the seeded values of these rows, untouched by the failed save.
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "Select ParValor From genParametros Where ParNombre = 'sis_LibroADC'"))),
              6);
    EXPECT_EQ(vb::CStr(valor(QStringLiteral(
                  "Select ParTexto From genParametros Where ParNombre = 'com_EstadosNormales'"))),
              QStringLiteral("0,1"));
    // The failure still leaves no transaction open on the connection.
    EXPECT_EQ(conexion->transactionDepth(), 0);

    // A company text the string cannot carry is refused before anything is written.
    fijarEmpPrms(QStringLiteral("LIB:1"));
    const QList<FilaAvanzada> conSeparador{
        cambio(QStringLiteral("sis_LibroADC"), TipoParametro::Busqueda, QStringLiteral("Diario"),
               1),
        cambio(QStringLiteral("emp_X"), TipoParametro::Texto, QStringLiteral("a|b"), 0,
               QStringLiteral("X")),
    };
    // The "|" in the company text is refused before the own row is written, so sis_LibroADC keeps
    // 6 and EmpPrms keeps "LIB:1".
    EXPECT_THROW(AplicarCambios(*conexion, 1, conSeparador), vb::Error);
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "Select ParValor From genParametros Where ParNombre = 'sis_LibroADC'"))),
              6);
    EXPECT_EQ(empPrms(), QStringLiteral("LIB:1"));
}

TEST_F(ParametrosGuardados, TwoWorkstationsChangingDifferentKeysKeepBoth)
{
    fijarEmpPrms(QStringLiteral("PCCP:5"));
    // Both windows opened on the same string; each saves its own key.
    auto otra = nuevaConexion();
    // The second connection saves PCCI first. The later save on the first connection still keeps
    // PCCI:7 and adds LIB after it, so neither key is lost and the keys stay in save order.
    AplicarCambios(*otra, 1,
                   {cambio(QStringLiteral("emp_PCCI"), TipoParametro::Busqueda, QString(), 7,
                           QStringLiteral("PCCI"))});
    AplicarCambios(*conexion, 1,
                   {cambio(QStringLiteral("emp_LIB"), TipoParametro::Busqueda, QString(), 2,
                           QStringLiteral("LIB"))});
    const QString prms = empPrms();
    EXPECT_EQ(prms, QStringLiteral("PCCP:5|PCCI:7|LIB:2"));
    QString leido;
    // ObtenerValorParametro finds the key regardless of case: "pcci" reads the "PCCI:7" entry.
    common::ObtenerValorParametro(prms, QStringLiteral("pcci"), leido);
    EXPECT_EQ(leido, QStringLiteral("7"));

    // Nothing changed: nothing is written.
    FilaAvanzada igual = cambio(QStringLiteral("emp_LIB"), TipoParametro::Busqueda, QString(), 9,
                                QStringLiteral("LIB"));
    // An unmarked line is skipped even when its code differs from the stored one.
    igual.modificado = false;
    AplicarCambios(*conexion, 1, {igual});
    EXPECT_EQ(empPrms(), prms);
}

TEST_F(ParametrosGuardados, LinesAreLoadedAndDescribed)
{
    // The string holds an amount in "." form, a date as digits, a look-up code and a negative
    // code.
    fijarEmpPrms(QStringLiteral("IMP:12.5|DIA:20260305|LIB:2|PCCI:-3"));
    // Adds two company lines of types 2 and 4, a descriptor with two fields, and a look-up whose
    // code 99 names no book. The quotes inside the look-up statement are doubled for SQL.
    conexion->execute(QStringLiteral(
        "Insert Into genParametros (ParNombre, ParValor, ParTexto, ParDescripcion) Values "
        "('emp_IMP', NULL, 'Importe de prueba', '+|IMP|2'), "
        "('emp_DIA', NULL, 'Fecha de prueba', '+|DIA|4'), "
        "('prueba_Corto', 3, 'x', '\u00B7|Sólo descripción'), "
        "('prueba_Libro', 99, NULL, '\u00B7|Libro inexistente|5|Select LibCodigo, LibNombre From "
        "genLibros Where LibNombre Like ''[Texto]%'' [1]|And LibCodigo = [Codigo]')"));
    const SesionParametros sesion{1, 0, 1};
    QList<FilaAvanzada> filas;
    QString empPrms;
    int errores = 0;
    // Loading fills the lines and the company string, and reports failures through the callback.
    // ConsultarParametrosForaneos then fills the look-up texts.
    CargarParametros(*conexion, sesion, GetFormatoImporte(*conexion, 1), filas, empPrms,
                     [&errores](const vb::Error &) { ++errores; });
    ConsultarParametrosForaneos(*conexion, sesion, filas);
    EXPECT_EQ(errores, 0);
    EXPECT_EQ(empPrms, QStringLiteral("IMP:12.5|DIA:20260305|LIB:2|PCCI:-3"));

    // Finds a line by name and records a failure when the name is missing. GetRowParametro ignores
    // case, as "SIS_LIBROADC" shows.
    const auto fila = [&filas](const char *nombre) -> const FilaAvanzada & {
        const int r = GetRowParametro(filas, QString::fromUtf8(nombre));
        EXPECT_GE(r, 0) << nombre;
        return filas[r];
    };
    const QString libroSeis
        = vb::CStr(valor(QStringLiteral("Select LibNombre From genLibros Where LibCodigo = 6")));
    // The seeded code 6 is described with the name genLibros holds for it.
    EXPECT_EQ(fila("SIS_LIBROADC").codigo, 6);
    EXPECT_EQ(fila("sis_LibroADC").texto, libroSeis);
    EXPECT_EQ(fila("sis_LibroADC").descripcion,
              QStringLiteral("Libro de los asientos de diferencia de cambio"));
    EXPECT_FALSE(fila("sis_LibroADC").enEmpresa);
    EXPECT_EQ(fila("emp_LIB").codigo, 2);
    EXPECT_TRUE(fila("emp_LIB").enEmpresa);
    EXPECT_EQ(fila("emp_LIB").clave, QStringLiteral("LIB"));
    EXPECT_EQ(fila("emp_LIB").descripcion, QStringLiteral("Libro predeterminado de los asientos"));
    // A negative code is kept and not described; a key missing from the string is code 0.
    EXPECT_EQ(fila("emp_PCCI").codigo, -3);
    EXPECT_EQ(fila("emp_PCCI").texto, QString());
    EXPECT_EQ(fila("emp_PCCP").codigo, 0);
    // A code no row names is reset.
    EXPECT_EQ(fila("prueba_Libro").codigo, 0);
    EXPECT_EQ(fila("prueba_Libro").texto, QString());
    // The "[1]" fragment is dropped from the look-up's select, which leaves a trailing blank,
    // while "[Texto]" stays for the search.
    EXPECT_EQ(fila("prueba_Libro").sqlSeleccionar,
              QStringLiteral("Select LibCodigo, LibNombre From genLibros Where LibNombre Like "
                             "'[Texto]%' "));
    // The amount stored as "12.5" is shown in the Spanish form, and the date digits are shown
    // through "dd/mm/yyyy".
    EXPECT_EQ(fila("emp_IMP").texto, QStringLiteral("12,50"));
    EXPECT_EQ(fila("emp_DIA").texto, QStringLiteral("05/03/2026"));
    EXPECT_EQ(fila("prueba_Corto").tipo, TipoParametro::Ninguno);
    // A line without a type shows no text, even though its row holds ParValor 3.
    EXPECT_EQ(fila("prueba_Corto").texto, QString());
    EXPECT_EQ(fila("defDownAuto").texto, QStringLiteral("0"));
    EXPECT_EQ(fila("com_EstadosNormales").texto, QStringLiteral("0,1"));

    // A company string without value is reported once and read as empty.
    conexion->execute(QStringLiteral("Update cceEmpresas Set EmpPrms = NULL Where EmpID = 1"));
    CargarParametros(*conexion, sesion, GetFormatoImporte(*conexion, 1), filas, empPrms,
                     [&errores](const vb::Error &) { ++errores; });
    // The NULL string is reported once through the callback on this second load, and lines read
    // from it, such as the amount, are left empty.
    EXPECT_EQ(errores, 1);
    EXPECT_EQ(fila("emp_IMP").texto, QString());
}

// A look-up's search is a statement stored in the database: whoever can store one must not
// reach another database through it.
TEST_F(ParametrosGuardados, AStoredSearchCannotAttachAnotherDatabase)
{
    const QString otra = QDir(home.path()).filePath(QStringLiteral("otra.db"));
    // The descriptor's fourth field, the look-up statement, is an ATTACH naming a file in the test
    // directory; it is bound as a parameter when inserted.
    const vb::Variant descriptor[] = {vb::Variant(
        QStringLiteral("\u00B7|Libro|5|ATTACH DATABASE '%1' AS otra|").arg(otra))};
    conexion->execute(QStringLiteral("Insert Into genParametros (ParNombre, ParValor, ParTexto, "
                                     "ParDescripcion) Values ('prueba_Libro', 1, NULL, ?)"),
                      descriptor);
    const SesionParametros sesion{1, 0, 1};
    QList<FilaAvanzada> filas;
    QString empPrms;
    CargarParametros(*conexion, sesion, GetFormatoImporte(*conexion, 1), filas, empPrms,
                     [](const vb::Error &) {});
    try {
        // Running the look-ups must raise vb::Error with the description below instead of
        // executing the statement.
        ConsultarParametrosForaneos(*conexion, sesion, filas);
        ADD_FAILURE() << "the stored ATTACH ran";
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.description(), QStringLiteral("Un script no puede abrir ni cerrar otra base "
                                                  "de datos (ATTACH o DETACH)."));
    }
    // The other file was never created, and no database named "otra" is attached on this
    // connection.
    EXPECT_FALSE(QFileInfo::exists(otra));
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "Select Count(*) From pragma_database_list Where name = 'otra'"))),
              0);
}

TEST_F(ParametrosGuardados, AmountFormatIsTheAccountingCurrencys)
{
    // GetFormatoImporte reads MonRedondeo for id 1. It falls back to "#,##0.00" when the column is
    // NULL and when the id 999 matches no row.
    conexion->execute(
        QStringLiteral("Update genMonedas Set MonRedondeo = '#,##0.000' Where MonID = 1"));
    EXPECT_EQ(GetFormatoImporte(*conexion, 1), QStringLiteral("#,##0.000"));
    conexion->execute(QStringLiteral("Update genMonedas Set MonRedondeo = NULL Where MonID = 1"));
    EXPECT_EQ(GetFormatoImporte(*conexion, 1), QStringLiteral("#,##0.00"));
    EXPECT_EQ(GetFormatoImporte(*conexion, 999), QStringLiteral("#,##0.00"));
}
