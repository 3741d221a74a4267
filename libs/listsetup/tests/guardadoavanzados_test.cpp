// The advanced parameters on a fresh demo database: the seeded descriptors, the company string
// read and its company step, and the save as one transaction.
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
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Makes gtest print QStrings as quoted text in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace listsetup;

namespace {

// Gives each test its own database file in a temporary home, with Spanish regional settings and
// one connection to it. No session or hooks are installed, so the saving functions are called
// directly with a connection and a company.
class ParametrosGuardados : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        file = QDir(home.path()).filePath(QStringLiteral("opciones.db"));
        dbsetup::createDatabase(file, true);
        conexion = nuevaConexion();
    }

    // An independent second connection to the same file, used to act as another workstation.
    std::unique_ptr<db::Connection> nuevaConexion() const
    {
        return std::make_unique<db::Connection>(dbsetup::connectString(file));
    }

    vb::Variant valor(const QString &sql) const
    {
        auto rs = conexion->openResultset(sql);
        return rs->eof() ? vb::Variant() : vb::Variant(rs->value(0));
    }

    QString empPrms() const
    {
        return vb::CStr(valor(QStringLiteral("Select EmpPrms From cceEmpresas Where EmpID = 1")));
    }

    // The text is bound as a parameter, so bars and quotes in it reach the column unchanged.
    void fijarEmpPrms(const QString &texto) const
    {
        const vb::Variant p[] = {vb::Variant(texto)};
        conexion->execute(QStringLiteral("Update cceEmpresas Set EmpPrms = ? Where EmpID = 1"), p);
    }

    // A changed line of the grid for the seeded row `nombre`.
    static FilaAvanzada cambio(const QString &nombre, TipoParametro tipo, const QString &texto,
                               int32_t codigo = 0, const QString &clave = QString())
    {
        FilaAvanzada f;
        f.nombre = nombre;
        f.tipo = tipo;
        f.texto = texto;
        f.codigo = codigo;
        f.modificado = true;
        // A row belongs to the company string exactly when a key is given; without a key it is
        // saved in its own genParametros row.
        f.enEmpresa = !clave.isEmpty();
        f.clave = clave;
        return f;
    }

    QTemporaryDir home;
    QString file;
    std::unique_ptr<db::Connection> conexion;
};

} // namespace

TEST_F(ParametrosGuardados, SeededDescriptorsDescribeAndSearchTheirLists)
{
    // The demo company has no document types yet.
    conexion->execute(QStringLiteral(
        "Insert Into cceTipoComprobante (TCoCodigo, TCoIDEmpresa, TCoNombre) "
        "Values (41, 1, 'Factura de compra')"));
    // Checks every row whose description starts with one of the two descriptor prefixes. Rows
    // whose description is plain data fall outside the filter.
    auto rs = conexion->openResultset(QStringLiteral(
        "Select ParNombre, ParValor, ParDescripcion From genParametros "
        "Where ParDescripcion like '·|%' Or ParDescripcion like '+|%'"));
    QStringList vistos;
    for (; !rs->eof(); rs->moveNext()) {
        const QString nombre = vb::CStr(rs->value(0));
        vistos << nombre;
        const DescriptorParametro d = LeerDescriptor(vb::CStr(rs->value(2)));
        EXPECT_NE(d.tipo, TipoParametro::Ninguno) << nombre.toStdString();
        // Only look-up descriptors carry SQL to run; for every other type, a recognised type is
        // enough.
        if (d.tipo != TipoParametro::Busqueda)
            continue;
        // Every look-up runs on the demo company: its search lists rows and its description
        // statement names a stored code.
        const QString busqueda = SqlBusqueda(SustituirParametros(d.sqlBusqueda, QString(), 1, 1, 1,
                                                                 QString()),
                                             PatronBusqueda(QString()));
        // The search is built with an empty fragment and an empty pattern and every substituted id
        // set to 1, so it lists all candidates for the demo company.
        auto lista = conexion->openResultset(busqueda);
        ASSERT_FALSE(lista->eof()) << busqueda.toStdString();
        // The first row found supplies the code to describe.
        const int32_t codigo = vb::CLng(lista->value(0));
        const QString nombreFila = vb::CStr(lista->value(1));
        // The description statement for that code, built with the descriptor's fragment, must
        // return exactly one row, and its second column must match the name the search listed.
        const QString descripcion = SqlDescripcion(
            SustituirParametros(d.sqlBusqueda, d.fragmento, 1, 1, 1, QString()), codigo);
        auto fila = conexion->openResultset(descripcion);
        ASSERT_FALSE(fila->eof()) << descripcion.toStdString();
        EXPECT_EQ(vb::CStr(fila->value(1)), nombreFila);
        fila->moveNext();
        EXPECT_TRUE(fila->eof()) << descripcion.toStdString();
    }
    // Each of these nine names must carry a descriptor.
    for (const char *nombre : {"sis_LibroAsientoApertura", "sis_LibroADC", "defDownAuto",
                               "ProcesosExcluirComps", "com_EstadosNormales", "emp_LIB",
                               "emp_PCCI", "emp_PCCP", "emp_PCMP"})
        EXPECT_TRUE(vistos.contains(QString::fromUtf8(nombre))) << nombre;
    // Rows whose description is data stay as they were.
    EXPECT_FALSE(vistos.contains(QStringLiteral("sis_Colores_VYM01")));
    // Seeding the descriptors leaves this row's stored text as it was.
    EXPECT_EQ(vb::CStr(valor(QStringLiteral(
                  "Select ParTexto From genParametros Where ParNombre = 'com_NivelAsociacion'"))),
              QStringLiteral("000"));
}

TEST_F(ParametrosGuardados, CompanyStringIsReadByCompany)
{
    fijarEmpPrms(QStringLiteral("LIB:3|PCCI:12"));
    // Reads the given company's string; a company with no row gives an empty string.
    EXPECT_EQ(GetParametrosEmpresa(*conexion, 1), QStringLiteral("LIB:3|PCCI:12"));
    EXPECT_EQ(GetParametrosEmpresa(*conexion, 999), QString());
    conexion->execute(QStringLiteral("Update cceEmpresas Set EmpPrms = NULL Where EmpID = 1"));
    try {
        // A NULL string raises InvalidUseOfNull instead of returning empty.
        GetParametrosEmpresa(*conexion, 1);
        ADD_FAILURE() << "a string without value is an error";
    } catch (const vb::Error &error) {
        EXPECT_EQ(error.number(), vb::err::InvalidUseOfNull);
    }
}

TEST_F(ParametrosGuardados, OwnAndCompanyParametersAreSaved)
{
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
    // Worked example: LIB matches the existing lib key regardless of case and replaces its value
    // in place, keeping the lower-case spelling and the position. OTRO is left untouched. PCCI is
    // absent, so it is appended with code 0, because a company look-up row stores its code, not
    // its text.
    AplicarCambios(*conexion, 1, filas);
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "Select ParValor From genParametros Where ParNombre = 'sis_LibroADC'"))),
              1);
    EXPECT_EQ(vb::CStr(valor(QStringLiteral(
                  "Select ParTexto From genParametros Where ParNombre = 'com_EstadosNormales'"))),
              QStringLiteral("0,1,2"));
    // An empty integer text is stored as 0.
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "Select ParValor From genParametros Where ParNombre = 'defDownAuto'"))),
              0);
    EXPECT_EQ(empPrms(), QStringLiteral("OTRO:x|lib:2|PCCI:0"));
    // The save opens and closes its own transaction and leaves none behind.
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
    // The company step throws after the own rows are written. The rollback returns both rows to
    // their seeded values.
    EXPECT_THROW(AplicarCambios(*conexion, 1, filas), vb::Error);
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "Select ParValor From genParametros Where ParNombre = 'sis_LibroADC'"))),
              6);
    EXPECT_EQ(vb::CStr(valor(QStringLiteral(
                  "Select ParTexto From genParametros Where ParNombre = 'com_EstadosNormales'"))),
              QStringLiteral("0,1"));
    EXPECT_EQ(conexion->transactionDepth(), 0);

    // A company text the string cannot carry is refused before anything is written.
    fijarEmpPrms(QStringLiteral("LIB:1"));
    const QList<FilaAvanzada> conSeparador{
        cambio(QStringLiteral("sis_LibroADC"), TipoParametro::Busqueda, QStringLiteral("Diario"),
               1),
        cambio(QStringLiteral("emp_X"), TipoParametro::Texto, QStringLiteral("a|b"), 0,
               QStringLiteral("X")),
    };
    // a|b would break the key:value string, so the save throws before any write. The own row keeps
    // its seeded code and the company string stays as set.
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
    // Saved through the second connection first.
    AplicarCambios(*otra, 1,
                   {cambio(QStringLiteral("emp_PCCI"), TipoParametro::Busqueda, QString(), 7,
                           QStringLiteral("PCCI"))});
    // This save starts from the string as stored now, not as it was when the window opened. So
    // PCCI:7 survives and LIB:2 is appended after it.
    AplicarCambios(*conexion, 1,
                   {cambio(QStringLiteral("emp_LIB"), TipoParametro::Busqueda, QString(), 2,
                           QStringLiteral("LIB"))});
    const QString prms = empPrms();
    EXPECT_EQ(prms, QStringLiteral("PCCP:5|PCCI:7|LIB:2"));
    QString leido;
    // The helper finds the key regardless of case.
    common::ObtenerValorParametro(prms, QStringLiteral("pcci"), leido);
    EXPECT_EQ(leido, QStringLiteral("7"));

    // Nothing changed: nothing is written.
    FilaAvanzada igual = cambio(QStringLiteral("emp_LIB"), TipoParametro::Busqueda, QString(), 9,
                                QStringLiteral("LIB"));
    // Unmarked rows are skipped, so the different code 9 is never written.
    igual.modificado = false;
    AplicarCambios(*conexion, 1, {igual});
    EXPECT_EQ(empPrms(), prms);
}
