// The code in front of every report script, the script host that runs it, and the company and
// system values it carries, on a database built from the schema and seeds.
#include "fakes.h"

#include "querydoc/configuracionconsulta.h"
#include "querydoc/hostscript.h"
#include "querydoc/objetosscript.h"
#include "querydoc/prologo.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vbscript/scriptcontrol.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace querydoc;
using querydoctest::FakeDialogos;

namespace {

// The line terminator that ComponerPrologo and LineasEmpresa put after each line.
const QChar kCR(13);

// The company name and app path contain double quotes, and the company id is above the 16-bit
// range, so the prologue has to quote text and keep a 32-bit id.
ValoresPrologo valoresDePrueba()
{
    ValoresPrologo v;
    v.idEmpresa = 70000;
    v.nombreEmpresa = QStringLiteral("Pelmo \"Sur\" S.A.");
    v.idUsuario = 3;
    v.dateChar = QStringLiteral("'");
    v.dateFormat = QStringLiteral("yyyymmdd");
    v.cKey = QStringLiteral("vym01");
    v.colores = {1, 2, 3, 4};
    v.estadosNormales = QStringLiteral("1,2");
    v.appPath = QStringLiteral("/home/u/\"raro\"");
    v.tiposProceso = QStringLiteral("3,7");
    v.excluirProcesos = 1;
    return v;
}

} // namespace

TEST(Prologo, LinesInOrderEveryTextALiteral)
{
    // Thirteen CR-terminated lines split into fourteen parts, the last one empty.
    const QStringList lineas = ComponerPrologo(valoresDePrueba()).split(kCR);
    ASSERT_EQ(lineas.size(), 14) << "thirteen lines, each ended by a carriage return";
    EXPECT_EQ(lineas[0], QStringLiteral("Dim psIDEmpresa, psNombreEmpresa, psIDUsuario, "
                                        "psMonedaContabilidad, psMostrarCodigo, psIDSucursal"));
    EXPECT_TRUE(lineas[1].endsWith(QStringLiteral("psAppPath ")));
    EXPECT_EQ(lineas[2], QStringLiteral("psIDEmpresa = 70000"));
    EXPECT_EQ(lineas[3], QStringLiteral("psNombreEmpresa = \"Pelmo \"\"Sur\"\" S.A.\""));
    EXPECT_EQ(lineas[4], QStringLiteral("psIDUsuario = 3"));
    EXPECT_EQ(lineas[5], QStringLiteral("prmBDDateCharSQLs = \"'\""));
    // cKey comes out upper-cased.
    EXPECT_EQ(lineas[7], QStringLiteral("prmQKey = \"VYM01\""));
    // The four colours come out in reverse order: pscl_BFondo takes colores[3] (4) and pscl_TFondo
    // takes colores[0] (1).
    EXPECT_EQ(lineas[8], QStringLiteral("pscl_BFondo= 4: pscl_TTitulo = 3: pscl_TBorde = 2: "
                                        "pscl_TFondo = 1"));
    EXPECT_EQ(lineas[10], QStringLiteral("psAppPath = \"/home/u/\"\"raro\"\"\""));
    EXPECT_EQ(lineas[12], QStringLiteral("gstrTDocProc = \"3,7\": gbytExcluirTDocProc = 1"));
    EXPECT_TRUE(lineas[13].isEmpty());

    ConfigEmpresa empresa;
    empresa.simbolo = QStringLiteral("U\"S");
    empresa.redondeo = QStringLiteral("#,##0.00");
    empresa.mostrarCodigo = true;
    // Nine CR-terminated lines split into ten parts. The request lines in the test below start
    // after these nine.
    const QStringList compania = LineasEmpresa(empresa).split(kCR);
    ASSERT_EQ(compania.size(), 10);
    EXPECT_EQ(compania[2], QStringLiteral("psMostrarCodigo = 1"));
    EXPECT_EQ(compania[3], QStringLiteral("psRedondeoMon = \"#,##0.00\""));
    EXPECT_EQ(compania[5], QStringLiteral("psSimboloMonedaConta = \"U\"\"S\""));
    EXPECT_EQ(compania[8], QStringLiteral("psIDSucursal = 0"));
}

// Builds the host with the recording dialog sink, the title "Query" and a lambda that reads
// `reconexion` each time it is called, so a test can change that value after construction. Each
// test starts with a script control that already holds `objetos`.
class HostScriptTest : public ::testing::Test {
protected:
    HostScriptTest()
        : host({&dialogos, QStringLiteral("Query"), [this] { return reconexion; }})
    {
        host.CrearScriptControl(objetos, 0);
    }
    // Puts together the full code in a fixed order: prologue, company lines from a default
    // ConfigEmpresa, request lines, then the script. The navigation callback reads `navegacion`
    // when it is called.
    bool inicializar(const QStringList &pedido, const QString &script)
    {
        return host.InicializarScript(
            ComponerCodigo(ComponerPrologo(valoresDePrueba()), LineasEmpresa({}), pedido, script),
            [this] { return navegacion; });
    }
    QString eval(const QString &expresion)
    {
        return vb::CStr(host.control()->eval(expresion));
    }

    // dialogos and objetos are declared before host, so they are built before host takes their
    // addresses and destroyed after it.
    FakeDialogos dialogos;
    ObjetosScript objetos;
    HostScript host;
    int16_t reconexion = 0;
    bool navegacion = false;
};

TEST_F(HostScriptTest, TheScriptReceivesTheValuesUnchanged)
{
    // fnc_InicializarControles adds one to n, so n == 1 afterwards shows the entry point ran
    // exactly once.
    ASSERT_TRUE(inicializar({QStringLiteral("prmDesde = #01/02/2026#"),
                             QStringLiteral("prmTexto = \"a\"\"b\"")},
                            QStringLiteral("Dim n\rSub fnc_InicializarControles\r n = n + 1\rEnd Sub")))
        << dialogos.log.join('\n').toStdString();
    EXPECT_EQ(eval(QStringLiteral("psNombreEmpresa")), QStringLiteral("Pelmo \"Sur\" S.A."));
    EXPECT_EQ(eval(QStringLiteral("psAppPath")), QStringLiteral("/home/u/\"raro\""));
    // The request line "a""b" reaches the script as a"b.
    EXPECT_EQ(eval(QStringLiteral("prmTexto")), QStringLiteral("a\"b"));
    EXPECT_EQ(eval(QStringLiteral("Year(prmDesde)")), QStringLiteral("2026"));
    EXPECT_EQ(eval(QStringLiteral("n")), QStringLiteral("1"));
    // Procedure names are matched ignoring case and surrounding blanks.
    EXPECT_TRUE(host.ExisteProcedimiento(QStringLiteral("  FNC_INICIALIZARCONTROLES ")));
    EXPECT_FALSE(host.ExisteProcedimiento(QStringLiteral("fnc_InicializarFiltros")));
    EXPECT_TRUE(dialogos.log.isEmpty());
}

TEST_F(HostScriptTest, ASyntaxErrorShowsTheFailingLineAmongItsNeighbours)
{
    // 13 prologue lines, 9 company lines, one request line: the stored script starts at line 24.
    EXPECT_FALSE(inicializar({QStringLiteral("prmX = 1")},
                             QStringLiteral("If Then Else\rSub fnc_InicializarControles\rEnd Sub")));
    // A single message box is raised for the whole failure.
    ASSERT_EQ(dialogos.log.size(), 1);
    const QString error = dialogos.log.first();
    EXPECT_TRUE(error.startsWith(QStringLiteral("MsgError(Error Inicializar Script: ")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("|Query|Query|")));
    // The message ends with the failing line between its neighbours, joined by CR: the request
    // line before it and the Sub line after it, which is what ContextoLinea gives.
    EXPECT_TRUE(error.endsWith(QStringLiteral("prmX = 1\rIf Then Else\rSub fnc_InicializarControles)")))
        << error.toStdString();
}

TEST_F(HostScriptTest, ScriptsCreateOnlyTheCommentComponents)
{
    // The component name still matches with a leading blank and in upper case.
    EXPECT_TRUE(vb::CBool(host.control()->eval(
        QStringLiteral("Not CreateObject(\" NOTESBOX.clsComentario\") Is Nothing"))));
    try {
        host.control()->eval(QStringLiteral("CreateObject(\"listsetup.clsOpciones\") Is Nothing"));
        ADD_FAILURE() << "a component outside the list was created";
    } catch (const vb::Error &e) {
        // Components outside the allowed list are refused with CannotCreateObject.
        EXPECT_EQ(e.number(), vb::err::CannotCreateObject);
    }
}

TEST(ContextoLinea, LinesAsTheEngineCountsThem)
{
    // CR, CRLF and LF each count as one line break, so this holds four lines: uno, dos, tres and
    // cuatro.
    const QString codigo = QStringLiteral("uno\rdos\r\ntres\ncuatro");
    // The first line has no line before it and the last has none after it, so each gives two
    // lines; a line past the end gives an empty string.
    EXPECT_EQ(ContextoLinea(codigo, 1), QStringLiteral("uno\rdos"));
    EXPECT_EQ(ContextoLinea(codigo, 3), QStringLiteral("dos\rtres\rcuatro"));
    EXPECT_EQ(ContextoLinea(codigo, 4), QStringLiteral("tres\rcuatro"));
    EXPECT_EQ(ContextoLinea(codigo, 9), QString());
}

TEST_F(HostScriptTest, EntryPointsAndPendingNavigation)
{
    // No fnc_InicializarControles: an error.
    EXPECT_FALSE(inicializar({}, QStringLiteral("Dim x")));
    ASSERT_EQ(dialogos.log.size(), 1);
    EXPECT_TRUE(dialogos.log.first().startsWith(QStringLiteral("MsgError(Error Inicializar Script: ")));

    // A navigation asked for by the filters' set-up: the controls' set-up does not run, no box.
    dialogos.log.clear();
    // The control is made again so the second initialisation does not carry the failed script.
    host.CrearScriptControl(objetos, 0);
    navegacion = true;
    EXPECT_FALSE(inicializar({}, QStringLiteral("Dim n\rSub fnc_InicializarFiltros\r n = 1\rEnd Sub\r"
                                                "Sub fnc_InicializarControles\r n = 2\rEnd Sub")));
    // n is 1, so fnc_InicializarFiltros ran and fnc_InicializarControles did not. The host returns
    // false without raising a box.
    EXPECT_EQ(eval(QStringLiteral("n")), QStringLiteral("1"));
    EXPECT_TRUE(dialogos.log.isEmpty());
}

TEST_F(HostScriptTest, RunProcedureReportsAfterAskingTheConnection)
{
    // Falla adds one to veces and then raises error 40002, so veces counts how often its body ran.
    ASSERT_TRUE(inicializar({}, QStringLiteral(
                                    "Dim ultimo, veces\rSub fnc_InicializarControles\rEnd Sub\r"
                                    "Sub cfCombo_Change(i)\r ultimo = i\rEnd Sub\r"
                                    "Sub Falla(i)\r veces = veces + 1\r Err.Raise 40002\rEnd Sub")));
    host.ScripRunProcedure(QStringLiteral("cfCombo_Change"), vb::Variant(int16_t(2)));
    EXPECT_EQ(eval(QStringLiteral("ultimo")), QStringLiteral("2"));
    // The script has no cfCombo_Click.
    host.ScripRunProcedure(QStringLiteral("cfCombo_Click"), vb::Variant(int16_t(2)));
    EXPECT_TRUE(dialogos.log.isEmpty()) << "a procedure the script lacks is no error";

    // The first failing call increments veces to 1 and raises one box that names the error number
    // and the procedure.
    host.ScripRunProcedure(QStringLiteral("Falla"), vb::Variant(QStringLiteral("1")));
    ASSERT_EQ(dialogos.log.size(), 1);
    EXPECT_TRUE(dialogos.log.first().startsWith(QStringLiteral("MsgError(Error ScripRunProcedure: 40002")));
    EXPECT_TRUE(dialogos.log.first().endsWith(QStringLiteral(" Proc: Falla)")));

    // Given up reconnecting: silence. Re-established: the statement runs again.
    dialogos.log.clear();
    reconexion = -1;
    host.ScripRunProcedure(QStringLiteral("Falla"), vb::Variant(QStringLiteral("1")));
    EXPECT_TRUE(dialogos.log.isEmpty());
    // veces is 2, so the procedure body ran on the second call as well, even though no box
    // appeared.
    EXPECT_EQ(eval(QStringLiteral("veces")), QStringLiteral("2"));
}

// Each test gets a new database file in its own temporary directory, built by dbsetup, plus
// currency 91, whose symbol holds a double quote.
class ConfiguracionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString archivo = QDir(home.path()).filePath(QStringLiteral("datos.db"));
        dbsetup::createDatabase(archivo, false);
        conexion = std::make_unique<db::Connection>(dbsetup::connectString(archivo));
        conexion->execute(QStringLiteral(
            "INSERT INTO genMonedas (MonID, MonNombre, MonSimbolo, MonRedondeo, "
            "MonFormatoCotizacion) VALUES (91, 'Moneda de prueba', 'M\"$', '#,##0.000', '0.0000')"));
    }
    // Inserts company 70000 with a padded, quoted name, currency 91 and class 2. EmpPrms is bound
    // as a parameter, and a null QString binds SQL NULL.
    void empresa(const QString &prms)
    {
        const vb::Variant valores[] = {prms.isNull() ? vb::Variant::null() : vb::Variant(prms)};
        conexion->execute(QStringLiteral(
                              "INSERT INTO cceEmpresas (EmpID, EmpNombre, EmpClase, "
                              "EmpMonedaContabilidad, EmpMonedaExtranjera, EmpMostrarCodigoCta, "
                              "EmpTipoTCComprobantes, EmpFechaCotizacion, EmpPrms) VALUES "
                              "(70000, '  Pelmo \"Sur\"  ', 2, 91, NULL, 1, 4, 2, ?)"),
                          valores);
    }

    QTemporaryDir home;
    std::unique_ptr<db::Connection> conexion;
};

TEST_F(ConfiguracionTest, SystemParametersAndColours)
{
    ParametrosSistema p;
    // The key still matches with surrounding blanks and in lower case.
    ASSERT_TRUE(CargarParametros(*conexion, QStringLiteral(" vym01 "), p));
    EXPECT_EQ(p.dateChar, QStringLiteral("'"));
    EXPECT_EQ(p.dateFormat, QStringLiteral("yyyymmdd"));
    EXPECT_EQ(p.estadosNormales, QStringLiteral("0,1"));
    EXPECT_EQ(p.excluirProcesos, 0);
    EXPECT_EQ(p.colores[0].value_or(-1), 15784893);
    EXPECT_EQ(p.colores[3].value_or(-1), 14732467);

    struct Caso {
        const char *valor;
        uint8_t excluir;
    };
    // Only the value 1 gives excluirProcesos 1; both 2 and 1.5 give 0.
    for (const Caso caso : {Caso{"1", 1}, Caso{"2", 0}, Caso{"1.5", 0}}) {
        conexion->execute(QStringLiteral("UPDATE genParametros SET ParValor = %1 WHERE ParNombre = "
                                         "'ProcesosExcluirComps'")
                              .arg(QString::fromLatin1(caso.valor)));
        ParametrosSistema q;
        CargarParametros(*conexion, QStringLiteral("vym01"), q);
        EXPECT_EQ(q.excluirProcesos, caso.excluir) << caso.valor;
    }

    // A colour row of another key, a one-item list and a short list.
    conexion->execute(QStringLiteral("UPDATE genParametros SET ParTexto = 'VYM04' WHERE ParNombre = "
                                     "'sis_Colores_VYM01'"));
    ParametrosSistema ajena;
    CargarParametros(*conexion, QStringLiteral("vym01"), ajena);
    // With the row's key changed to VYM04, no colour is read for vym01.
    EXPECT_FALSE(ajena.colores[0]);
    conexion->execute(QStringLiteral("UPDATE genParametros SET ParTexto = 'VYM01', ParDescripcion "
                                     "= '7' WHERE ParNombre = 'sis_Colores_VYM01'"));
    ParametrosSistema uno;
    CargarParametros(*conexion, QStringLiteral("vym01"), uno);
    // A list with a single item leaves the colours unset.
    EXPECT_FALSE(uno.colores[0]);
    conexion->execute(QStringLiteral("UPDATE genParametros SET ParDescripcion = '7.5|8x' WHERE "
                                     "ParNombre = 'sis_Colores_VYM01'"));
    ParametrosSistema corta;
    CargarParametros(*conexion, QStringLiteral("vym01"), corta);
    // "7.5|8x" gives two colours: 7.5 rounds to 8, "8x" also yields 8, and the third colour stays
    // unset.
    EXPECT_EQ(corta.colores[0].value_or(-1), 8) << "halves to the even number";
    EXPECT_EQ(corta.colores[1].value_or(-1), 8);
    EXPECT_FALSE(corta.colores[2]);

    conexion->execute(QStringLiteral("DELETE FROM genParametros WHERE ParNombre = 'defBDDateFormat'"));
    ParametrosSistema sinFormato;
    // Without the defBDDateFormat row, CargarParametros returns false.
    EXPECT_FALSE(CargarParametros(*conexion, QStringLiteral("vym01"), sinFormato));
}

TEST_F(ConfiguracionTest, CompanySettings)
{
    // The process types come out as "3,7": the PCCI and PCMP values, with the empty pccp value
    // left out and the LIB item not taken.
    empresa(QStringLiteral("PCCI:3|pccp:|PCMP:7|LIB:2"));
    DatosEmpresa d = CNFGEmpresa(*conexion, 70000, QStringLiteral("vym01"), {});
    ASSERT_TRUE(d.nombre);
    // The stored name's surrounding blanks are trimmed.
    EXPECT_EQ(*d.nombre, QStringLiteral("Pelmo \"Sur\""));
    EXPECT_EQ(d.config.monedaContabilidad, 91);
    // A NULL foreign currency reads as 0.
    EXPECT_EQ(d.config.monedaExtranjera, 0);
    EXPECT_TRUE(d.config.mostrarCodigo);
    EXPECT_EQ(d.config.clase, 2);
    // The amount format is read as the currency's text, whatever the column's type.
    auto moneda = conexion->openResultset(QStringLiteral("SELECT MonRedondeo FROM genMonedas WHERE MonID = 91"));
    EXPECT_EQ(d.config.redondeo, vb::CStr(moneda->value(0)));
    EXPECT_EQ(d.config.formatoCotiza, QStringLiteral("0.0000"));
    EXPECT_EQ(d.config.simbolo, QStringLiteral("M\"$"));
    EXPECT_EQ(d.config.tipoTC, 4);
    EXPECT_EQ(d.fechaCotizacion, 2);
    EXPECT_EQ(d.tiposProceso, QStringLiteral("3,7"));
    EXPECT_EQ(d.config.sucursal, 0);

    // A lone pccp:5 gives "5", and a NULL EmpPrms falls back to "0".
    conexion->execute(QStringLiteral("UPDATE cceEmpresas SET EmpPrms = 'pccp:5' WHERE EmpID = 70000"));
    EXPECT_EQ(CNFGEmpresa(*conexion, 70000, QStringLiteral("vym01"), {}).tiposProceso,
              QStringLiteral("5"));
    conexion->execute(QStringLiteral("UPDATE cceEmpresas SET EmpPrms = NULL WHERE EmpID = 70000"));
    EXPECT_EQ(CNFGEmpresa(*conexion, 70000, QStringLiteral("vym01"), {}).tiposProceso,
              QStringLiteral("0"));

    // No row: no error, nothing read.
    d = CNFGEmpresa(*conexion, 123456, QStringLiteral("vym01"), {});
    EXPECT_FALSE(d.nombre);
    EXPECT_EQ(d.tiposProceso, QStringLiteral("0"));
    EXPECT_EQ(d.config.redondeo, QString());
}

TEST_F(ConfiguracionTest, BillingKeyFindsTheWorkstationsBranchByBoundName)
{
    // Company 70000 is stored with a NULL EmpPrms and changed to class 1.
    empresa(QString());
    conexion->execute(QStringLiteral("UPDATE cceEmpresas SET EmpClase = 1 WHERE EmpID = 70000"));
    conexion->execute(QStringLiteral("INSERT INTO Sucursales (SucID, SucEmpresa, SucNombre) VALUES "
                                     "(12, 70000, 'Central')"));
    // The terminal's name holds a single quote and is inserted with it doubled in SQL. The
    // workstation callback returns that name, and it is found as a bound value, not pasted into
    // the query.
    conexion->execute(QStringLiteral("INSERT INTO Terminales (TerID, TerNombre, TerSucursal) VALUES "
                                     "(1, 'caja''1', 12)"));
    // With key vym04 the workstation's branch 12 is found; with vym01 the branch stays 0.
    EXPECT_EQ(CNFGEmpresa(*conexion, 70000, QStringLiteral("vym04"),
                          [] { return QStringLiteral("caja'1"); })
                  .config.sucursal,
              12);
    EXPECT_EQ(CNFGEmpresa(*conexion, 70000, QStringLiteral("vym01"),
                          [] { return QStringLiteral("caja'1"); })
                  .config.sucursal,
              0);
}
