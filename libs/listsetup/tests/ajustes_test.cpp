// The settings of the options window on a fresh demo database: parameters and preferences read
// and written, the alerts list and the pending-tasks panel rules, the combos' lists and
// defaults, the branch of the workstation and the history deletion.
#include "fixture.h"

#include "listsetup/ajustesopciones.h"
#include "listsetup/sesionopciones.h"

#include "db/connection.h"
#include "suite/clspreferencias.h"
#include "vb/conversion.h"
#include "vb/error.h"

using namespace listsetup;

namespace opcionestest {
namespace {

using Ajustes = OpcionesTest;

// Alerts are off for a company whose id is in the list; ids are compared as whole items, so "3,12"
// turns off 3 and 12 but neither 1 nor 2, and an empty list leaves every company on.
TEST(ReglasOpciones, AlertsListComparesWholeIds)
{
    EXPECT_FALSE(AlertasActivas(QStringLiteral("3,12"), 12));
    EXPECT_FALSE(AlertasActivas(QStringLiteral("3,12"), 3));
    EXPECT_TRUE(AlertasActivas(QStringLiteral("3,12"), 1));
    EXPECT_TRUE(AlertasActivas(QStringLiteral("3,12"), 2));
    EXPECT_TRUE(AlertasActivas(QString(), 2));

    struct Caso {
        const char *antes;
        bool activas;
        const char *despues;
    };
    // Turning alerts on removes the id ("3,5,7" gives "3,7"); turning them off appends it only
    // when absent ("3" gives "3,5", "3,5" stays), and items that are not numbers, such as "x", are
    // kept.
    for (const Caso &c :
         {Caso{"3,5,7", true, "3,7"}, Caso{"5", true, ""}, Caso{"", false, "5"},
          Caso{"3", false, "3,5"}, Caso{"3,5", false, "3,5"}, Caso{"x,5", true, "x"}})
        EXPECT_EQ(ListaAlertas(QLatin1String(c.antes), 5, c.activas), QLatin1String(c.despues))
            << c.antes;
}

TEST(ReglasOpciones, PanelTextGivesItsNumericItems)
{
    struct Caso {
        const char *panel;
        const char *dias;
        const char *alto;
        int ocultar;
    };
    // The panel text is days, height and hide flag joined by "_"; a missing or non-numeric item
    // takes its default, 2 days and height 320, so "7_abc_2" gives 7, 320 and 2.
    for (const Caso &c : {Caso{"", "2", "320", 0}, Caso{"5_400", "5", "400", 0},
                          Caso{"x_200_1", "2", "200", 1}, Caso{"7_abc_2", "7", "320", 2}}) {
        const PanelTareas p = LeerPanelTareas(QLatin1String(c.panel));
        EXPECT_EQ(p.dias, QLatin1String(c.dias)) << c.panel;
        EXPECT_EQ(p.alto, QLatin1String(c.alto)) << c.panel;
        EXPECT_EQ(p.ocultar, c.ocultar) << c.panel;
    }
    // A negative hide value raises instead of being read.
    EXPECT_THROW(LeerPanelTareas(QStringLiteral("2_320_-1")), vb::Error);
}

TEST(ReglasOpciones, SavedPanelCorrectsItsTexts)
{
    struct Caso {
        const char *dias;
        const char *alto;
        const char *guardado;
    };
    // Saving corrects the days and height it is given: blank days become 2, a height of 100 or
    // "abc" becomes 320, while 10 and 150 are kept.
    for (const Caso &c :
         {Caso{"", "100", "2_320_3"}, Caso{"5", "abc", "5_320_3"}, Caso{"10", "150", "10_150_3"}}) {
        PanelTareas panel{QLatin1String(c.dias), QLatin1String(c.alto), 3};
        AjustesOpciones ajustes;
        GuardarPanelTareas(panel, ajustes);
        EXPECT_EQ(ajustes.panelTareas, QLatin1String(c.guardado));
        // The panel passed in is corrected in place, so its fields match the saved text.
        EXPECT_EQ(ajustes.panelTareas, QStringLiteral("%1_%2_3").arg(panel.dias, panel.alto));
        // The hide value is also copied into tpMovFrecAjenos.
        EXPECT_EQ(ajustes.tpMovFrecAjenos, 3);
    }
    PanelTareas enorme{QStringLiteral("40000"), QStringLiteral("320"), 0};
    AjustesOpciones ajustes;
    // A day count of 40000 raises rather than being saved.
    EXPECT_THROW(GuardarPanelTareas(enorme, ajustes), vb::Error);
}

TEST(ReglasOpciones, PagesMapToTabPositions)
{
    // Pages 0 to 9 map to fixed tab positions, for example page 0 to tab 4 and page 4 to tab 0; a
    // number past the table, such as 200, passes through unchanged.
    const std::pair<int, int> casos[] = {{0, 4}, {1, 5}, {2, 1}, {3, 6}, {4, 0},    {5, 2},
                                         {6, 3}, {7, 8}, {8, 7}, {9, 9}, {200, 200}};
    for (const auto &[pagina, posicion] : casos)
        EXPECT_EQ(PosicionSolapa(uint8_t(pagina)), posicion) << pagina;
}

TEST_F(Ajustes, ParametersAreReadByKeyWithExactNames)
{
    ejecutar(
        QStringLiteral("Update genParametros Set ParValor = 1 Where ParNombre = 'com_HacerLogs'"));
    ejecutar(QStringLiteral(
        "Update genParametros Set ParTexto = '1' Where ParNombre = 'com_NivelAsociacion'"));
    AjustesOpciones contable;
    // Before the key is set to VYM04, the logging and association parameters stay at their
    // defaults even though their rows were just set.
    CargarParametros(*conexion, contable);
    EXPECT_TRUE(contable.multiUsuario); // the demo is multi-user
    EXPECT_EQ(contable.hacerLogs, 0);
    EXPECT_TRUE(contable.nivelAsociacion.isEmpty());

    contexto().appKey = QStringLiteral("VYM04");
    AjustesOpciones facturacion;
    CargarParametros(*conexion, facturacion);
    EXPECT_EQ(facturacion.hacerLogs, 1);
    EXPECT_EQ(facturacion.nivelAsociacion, QStringLiteral("1"));
    EXPECT_EQ(facturacion.clasifContacto, 1);

    // A name that differs in letter case only is not the multi-user parameter.
    ejecutar(QStringLiteral("Update genParametros Set ParNombre = 'SIS_MULTIUSUARIO' Where "
                            "ParNombre = 'sis_MultiUsuario'"));
    AjustesOpciones mayusculas;
    // With the name differing only in case, multiUsuario is read as false.
    CargarParametros(*conexion, mayusculas);
    EXPECT_FALSE(mayusculas.multiUsuario);
}

TEST_F(Ajustes, PreferencesRoundTripPerUserAndBranch)
{
    contexto().appKey = QStringLiteral("VYM04");
    contexto().sucursal = 2;
    AjustesOpciones escritos;
    escritos.empresasAlertasOff = QStringLiteral("3,12");
    escritos.panelTareas = QStringLiteral("5_400_1");
    escritos.tCompDefecto = 7;
    // The second argument writes the minimized-alerts flag, read back below as true.
    EscribirPreferencias(escritos, true);

    AjustesOpciones leidos;
    LeerPreferencias(leidos);
    EXPECT_EQ(leidos.empresasAlertasOff, escritos.empresasAlertasOff);
    EXPECT_EQ(leidos.panelTareas, escritos.panelTareas);
    EXPECT_EQ(leidos.tCompDefecto, 7);
    EXPECT_EQ(leidos.alertasMinimizadas, true);

    // The default document type belongs to the branch; without one it is not read.
    contexto().sucursal = 0;
    AjustesOpciones sinSucursal;
    LeerPreferencias(sinSucursal);
    EXPECT_EQ(sinSucursal.tCompDefecto, 0);

    // User 0 in multi-user mode reads and writes nothing.
    contexto().usuario = 0;
    AjustesOpciones anonimo;
    anonimo.multiUsuario = true;
    anonimo.empresasAlertasOff = QStringLiteral("9");
    // Nothing is written, and reading leaves the fields as they were: the alert list stays "9" and
    // the minimized flag stays unset.
    EscribirPreferencias(anonimo, false);
    LeerPreferencias(anonimo);
    EXPECT_EQ(anonimo.empresasAlertasOff, QStringLiteral("9"));
    EXPECT_FALSE(anonimo.alertasMinimizadas.has_value());
}

TEST_F(Ajustes, CombosListAndDefaultsAreRead)
{
    const QList<EntradaCombo> unidades = CargarUnidadesMedida(*conexion);
    ASSERT_FALSE(unidades.isEmpty());
    // Units of measure come back in the locale's text order.
    for (int i = 1; i < unidades.size(); ++i)
        EXPECT_LE(unidades[i - 1].texto.localeAwareCompare(unidades[i].texto), 0);
    EXPECT_FALSE(CargarEstadosStock(*conexion).isEmpty());
    EXPECT_FALSE(CargarClasificaciones(*conexion).isEmpty());

    ejecutar(
        QStringLiteral("Update genParametros Set ParValor = 2 Where ParNombre = 'defUMedida'"));
    QList<ValorDefecto> defectos = LeerValoresDefecto(*conexion);
    bool vista = false;
    for (const ValorDefecto &d : defectos)
        if (d.parametro == QLatin1String("defumedida")) {
            EXPECT_EQ(d.id, 2);
            vista = true;
        }
    EXPECT_TRUE(vista);

    // A default without value ends the reading there.
    ejecutar(QStringLiteral("Update genParametros Set ParValor = NULL Where ParNombre In "
                            "('defUMedida','defRecetaImpuesto', 'defEstadoStock')"));
    EXPECT_TRUE(LeerValoresDefecto(*conexion).isEmpty());
}

TEST_F(Ajustes, BillingParametersAreWrittenInOneTransaction)
{
    ParametrosFacturacion p;
    p.movStock = true;
    p.nivelAsociacion = QStringLiteral("101");
    p.clasifContacto = 2;
    p.uMedida = 2;
    // The stock state is left without selection here, so its stored value must stay as it was.
    GuardarParametrosFacturacion(*conexion, p);
    auto leer = [this](const char *columna, const char *nombre) {
        return vb::CStr(valor(QStringLiteral("Select %1 From genParametros Where ParNombre = '%2'")
                                  .arg(QLatin1String(columna), QLatin1String(nombre))));
    };
    EXPECT_EQ(leer("ParValor", "com_HacerLogs"), QStringLiteral("1"));
    EXPECT_EQ(leer("ParTexto", "com_NivelAsociacion"), QStringLiteral("101"));
    EXPECT_EQ(leer("ParValor", "defClasificacionClientes"), QStringLiteral("2"));
    EXPECT_EQ(leer("ParValor", "defUMedida"), QStringLiteral("2"));
    EXPECT_EQ(leer("ParValor", "defEstadoStock"), QStringLiteral("1")); // no selection: kept

    // A row that fails in the middle leaves every row as it was.
    fallarAlActualizar(QStringLiteral("defUMedida"));
    ParametrosFacturacion otro;
    otro.movStock = false;
    otro.nivelAsociacion = QStringLiteral("000");
    otro.clasifContacto = 1;
    otro.uMedida = 1;
    EXPECT_THROW(GuardarParametrosFacturacion(*conexion, otro), vb::Error);
    EXPECT_EQ(leer("ParValor", "com_HacerLogs"), QStringLiteral("1"));
    EXPECT_EQ(leer("ParTexto", "com_NivelAsociacion"), QStringLiteral("101"));
    EXPECT_EQ(leer("ParValor", "defClasificacionClientes"), QStringLiteral("2"));
    EXPECT_EQ(leer("ParValor", "defUMedida"), QStringLiteral("2"));
    EXPECT_EQ(conexion->transactionDepth(), 0);
}

TEST_F(Ajustes, OneDefaultIsAddedThenUpdated)
{
    // With the row deleted, the first save inserts it; the second updates it, so exactly one row
    // remains.
    ejecutar(QStringLiteral("Delete From genParametros Where ParNombre = 'defEstadoStock'"));
    GuardarValorDefecto(*conexion, QStringLiteral("defEstadoStock"), 2);
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "Select ParValor From genParametros Where ParNombre = 'defEstadoStock'"))),
              2);
    GuardarValorDefecto(*conexion, QStringLiteral("defEstadoStock"), 1);
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "Select Count(*) From genParametros Where ParNombre = 'defEstadoStock'"))),
              1);
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "Select ParValor From genParametros Where ParNombre = 'defEstadoStock'"))),
              1);
}

TEST_F(Ajustes, HistoryIsDeletedForTheCompanyOrOneBranch)
{
    // Each row gives type, company and branch; only the first three share type 1, and of those
    // only "1, 2, 1" belongs to another company.
    for (const char *fila : {"1, 1, 1", "1, 1, 2", "1, 2, 1", "2, 1, 1"})
        ejecutar(QStringLiteral("Insert Into sysLogs (SLoFecha, SLoTipo, SLoEmpresa, SLoLocal) "
                                "Values ('2026-01-01', %1)")
                     .arg(QLatin1String(fila)));
    auto cuenta
        = [this] { return vb::CLng(valor(QStringLiteral("Select Count(*) From sysLogs"))); };
    const int32_t antes = cuenta();
    // Branch 2 of the session's company removes only its one type 1 row.
    BorrarHistorial(*conexion, 2);
    EXPECT_EQ(cuenta(), antes - 1);
    // Branch 0 removes every remaining type 1 row of the company, one more here.
    BorrarHistorial(*conexion, 0);
    EXPECT_EQ(vb::CLng(valor(QStringLiteral(
                  "Select Count(*) From sysLogs Where SLoTipo = 1 And SLoEmpresa = 1"))),
              0);
    EXPECT_EQ(cuenta(), antes - 2); // another type and another company stay
}

TEST_F(Ajustes, TheWorkstationsBranchIsLookedUpWithItsNameBound)
{
    int32_t sucursal = 0;
    // The lookup answers whether the branch it gives differs from the one passed in; with no
    // registered workstation it stays 0 and answers false.
    EXPECT_FALSE(SucursalEstacion(sucursal)); // not registered: stays 0
    // The workstation name holds a quote, so it can only be found when it is passed as a bound
    // value.
    ejecutar(QStringLiteral("Insert Into genCodigoTexto (CTeIDTipoVista, CTeCodigo, CTeTextoCorto, "
                            "CTeValor1) Values (86, 50, 'PC O''Brien', 2)"));
    EXPECT_TRUE(SucursalEstacion(sucursal));
    EXPECT_EQ(sucursal, 2);
    // Asking again finds the same branch, 2, so nothing changes and the answer is false.
    EXPECT_FALSE(SucursalEstacion(sucursal));
    contexto().empresa = 2; // branch 2 belongs to company 1
    EXPECT_TRUE(SucursalEstacion(sucursal));
    // The branch found belongs to another company than the session's, so it is reset to 0 and the
    // change answers true.
    EXPECT_EQ(sucursal, 0);
    EXPECT_EQ(NombreSucursal(*conexion, 2), QStringLiteral("Sucursal Norte"));
    // An unknown branch has an empty name.
    EXPECT_EQ(NombreSucursal(*conexion, 99), QString());
}

} // namespace
} // namespace opcionestest
