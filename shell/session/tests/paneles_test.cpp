// The desktop panels and quote boards of the user's preferences over a fresh database, with
// the window-set component, the error report and the page generator recorded.
#include "dbfixture.h"
#include "dialogosfalsos.h"

#include "shell/navigation/navigationhub.h"
#include "shell/session/clsempresa.h"
#include "shell/session/clsmain.h"
#include "shell/session/clsuserprms.h"
#include "shell/session/panelesusuario.h"

#include "common/ventanassistema.h"
#include "db/resultset.h"
#include "suite/clsutilidades.h"
#include "suite/clsventanassistema.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QStringList>

using namespace shell;
using namespace sessiontest;

namespace {

// Records each generated page as "request>fileName", adding "|nav" when navigation was asked for,
// and hands back the file name as the page's path.
class Paginas : public NavigationHub {
public:
    QString GenerarCodeScript(const QString &request, const QString &, bool &navigate, bool,
                              const QString &fileName) override
    {
        archivos << request + QLatin1Char('>') + fileName + (navigate ? "|nav" : "");
        return fileName;
    }
    void MainNavigate(const QString &, const QString &, bool) override {}
    void AbrirDocumentoVBD(const QString &, int16_t, const QString &) override {}
    void NavegarURL(const QString &, const QString &) override {}
    void Navegar(QString &, const QString &, bool &) override {}
    void AgregarHistorial(const QString &, const QString &) override {}
    void DiferirHistorial(const QString &) override {}
    QStringList archivos;
};

// A window-set component that answers what the test says and counts the questions.
class Sistemas : public common::VentanasSistema {
public:
    // A null `lista` passes the question to the real component, but an empty non-null string would
    // be returned as it is. Every call is counted, whichever answer it gets.
    QString ListaSistemas(const QString &appKey) override
    {
        ++preguntas;
        return lista.isNull() ? real.ListaSistemas(appKey) : lista;
    }
    clsVentanasSistema real;
    QString lista;
    int preguntas = 0;
};

// Builds PanelesUsuario over the fixture's connection, with errores as the dialog service, so
// every error the panels report lands in errores.mensajes.
class Paneles : public BaseDatos {
protected:
    void SetUp() override
    {
        // Runs first, because it creates the connection that goes into the context.
        BaseDatos::SetUp();
        // The context holds a raw pointer to the connection. That is fine here because `paneles`,
        // as a member of the derived fixture, is destroyed before the base class's connection.
        paneles = std::make_unique<PanelesUsuario>(ShellContext{main,
                                                                empresa,
                                                                prefs,
                                                                utilidades,
                                                                errores,
                                                                {},
                                                                nullptr,
                                                                nullptr,
                                                                conexion.get(),
                                                                &sistemas});
        paneles->setNavegacion(&paginas);
    }

    // Panel n is matched by the value 2 to the power n+1 in VenPanel, as the tests use it: 2 for
    // the desktop panel 0, 4 for panel 1 and 16 for panel 3. The default system 2 is the one
    // passed as text to loc_GetArrayVentanasSistPanel below.
    void agregarVentana(int codigo, int panelBits, int sistema = 2)
    {
        const std::array<vb::Variant, 4> fila{
            vb::Variant(int16_t(codigo)), vb::Variant(QStringLiteral("Ventana %1").arg(codigo)),
            vb::Variant(int16_t(sistema)), vb::Variant(int16_t(panelBits))};
        conexion->execute(QStringLiteral("INSERT INTO sisVentanasPanel (VenCodigo, VenNombre, "
                                         "VenSistema, VenPanel) VALUES (?, ?, ?, ?)"),
                          fila);
    }

    clsMain main;
    clsEmpresa empresa;
    clsUserPrms prefs;
    Dialogos errores;
    // Declared after errores, so the pointer it takes refers to an object that is already built.
    clsUtilidades utilidades{&errores};
    Sistemas sistemas;
    Paginas paginas;
    std::unique_ptr<PanelesUsuario> paneles;
};

// Groups are written "columnaN=" and joined by "&"; the codes within a group are joined by "_".
const QString kDefectoContable = QStringLiteral("columna1=15&columna2=6_5&columna3=");

// Panel 1 offers windows 5, 6 and 15 among others in the seeded system.
TEST_F(Paneles, TheHomePageKeepsOnlyTheWindowsThePanelOffers)
{
    prefs.setConfigPanel(1, kDefectoContable);
    EXPECT_EQ(paneles->GetConfigPanelSistema(1), kDefectoContable);

    // Window 6 moves to the desktop panel only.
    conexion->execute(
        QStringLiteral("UPDATE sisVentanasPanel SET VenPanel = 2 WHERE VenCodigo = 6"));
    // Window 6 no longer carries panel 1's bit, so it drops out of column 2 and only 5 stays
    // there.
    EXPECT_EQ(paneles->GetConfigPanelSistema(1),
              QStringLiteral("columna1=15&columna2=5&columna3="));
    // A window of another system is never offered, whatever its panel bits.
    agregarVentana(40, 4, 7);
    // Window 40 has panel 1's bit 4 but belongs to system 7, which the systems list does not hold.
    // Only 15 is kept, and the missing columns 2 and 3 are added empty.
    prefs.setConfigPanel(1, QStringLiteral("columna1=40_15"));
    EXPECT_EQ(paneles->GetConfigPanelSistema(1), QStringLiteral("columna1=15&columna2=&columna3="));
    EXPECT_TRUE(errores.mensajes.isEmpty()) << errores.mensajes.join('\n').toStdString();
    // Three reads of the home page asked the systems component only once, so PanelesUsuario keeps
    // the list it got.
    EXPECT_EQ(sistemas.preguntas, 1) << "the systems list is asked for once";
}

TEST_F(Paneles, ArrangementRules)
{
    // Offers codes 4, 5, 6, 7 and 15, each with a one-letter name.
    const QList<VentanaPanel> ofrecidas{{4, "A"}, {5, "B"}, {6, "C"}, {7, "D"}, {15, "E"}};
    // In the traced cases an empty configuration stays empty and gets no columns, and a blank
    // group " " is trimmed to empty. With no offered windows, or only code 0, none of 15, 6 or 5
    // survives. "05", "5,6" and " 4" match nothing, because "," is not a separator and blanks
    // inside a code are kept.
    const struct {
        const char *configuracion;
        QList<VentanaPanel> ventanas;
        const char *esperada;
    } casos[] = {
        // The column is the group's position, not its name.
        {"columna2=4&columna1=7", ofrecidas, "columna1=4&columna2=7&columna3="},
        {"", ofrecidas, ""},
        {"columna1=&columna2= &columna3=", ofrecidas, "columna1=&columna2=&columna3="},
        {"columna1=15&columna2=6_5", {}, "columna1=&columna2=&columna3="},
        {"columna1=15&columna2=6_5", {{0, "sin ventanas"}}, "columna1=&columna2=&columna3="},
        // Blank groups keep their place; a fourth group is ignored; a code twice stays twice.
        {"&columna2=5_5&columna3=6&columna4=7", ofrecidas, "columna1=&columna2=5_5&columna3=6"},
        // Codes are compared as written.
        {"columna1=05_5,6_ 4", ofrecidas, "columna1=&columna2=&columna3="},
    };
    // FiltrarConfigPanel needs no database: it keeps a code only when, as text, it equals the code
    // of an offered window.
    for (const auto &caso : casos) {
        EXPECT_EQ(FiltrarConfigPanel(QString::fromUtf8(caso.configuracion), caso.ventanas),
                  QString::fromUtf8(caso.esperada))
            << caso.configuracion;
    }
}

TEST_F(Paneles, AGroupWithoutEqualsSignIsReportedAndShowsNothing)
{
    // The second group has no "=", so the whole configuration is refused rather than trimmed.
    prefs.setConfigPanel(1, QStringLiteral("columna1=15&columna2"));
    EXPECT_EQ(paneles->GetConfigPanelSistema(1), QString());
    ASSERT_EQ(errores.mensajes.size(), 1);
    // Reports take the form "Error <method>: <number> - <text>".
    EXPECT_TRUE(errores.mensajes[0].startsWith(QStringLiteral("Error GetConfigPanelSistema: 9 - ")))
        << errores.mensajes[0].toStdString();

    DatosPanel datos;
    // The configuration page reports the same fault under its own name and returns false.
    EXPECT_FALSE(paneles->tmp_ConfigurarPanel(QStringLiteral("columna1"), 1, datos));
    EXPECT_TRUE(errores.mensajes.last().startsWith(QStringLiteral("Error tmp_ConfigurarPanel: 9")));
}

TEST_F(Paneles, PanelIndexesStopAtSix)
{
    // Panels 0 to 6 exist; index 7 throws from both the getter and the setter.
    EXPECT_THROW(prefs.ConfigPanel(7), vb::Error);
    EXPECT_THROW(prefs.setConfigPanel(7, QStringLiteral("x")), vb::Error);
    EXPECT_NO_THROW(prefs.setConfigPanel(6, QStringLiteral("x")));
    // GetConfigPanelSistema catches the error thrown for panel 9, reports it once and returns an
    // empty string.
    EXPECT_EQ(paneles->GetConfigPanelSistema(9), QString());
    EXPECT_EQ(errores.mensajes.size(), 1);
}

TEST_F(Paneles, At256WindowsTheListIsFull)
{
    // Panel 3 (bit 16) has no seeded windows.
    for (int codigo = 1001; codigo <= 1256; ++codigo)
        agregarVentana(codigo, 16);
    // Codes 1001 to 1256 make 256 windows, exactly as many as the list can take.
    QList<VentanaPanel> ventanas;
    // The system is passed as text, in the form ListaSistemasSegura returns.
    EXPECT_NO_THROW(loc_GetArrayVentanasSistPanel(*conexion, QStringLiteral("2"), 3, ventanas));
    EXPECT_EQ(ventanas.size(), 256);

    agregarVentana(1257, 16);
    // A 257th window makes the read throw.
    EXPECT_THROW(loc_GetArrayVentanasSistPanel(*conexion, QStringLiteral("2"), 3, ventanas),
                 vb::Error);
    EXPECT_EQ(ventanas.size(), 256) << "the windows read before the error stay";

    // The home page reports it and goes on with the windows it has.
    prefs.setConfigPanel(3, QStringLiteral("columna1=1001&columna2=1257"));
    // Window 1001 was read before the error and stays; 1257 was not, so column 2 is emptied and
    // the error is reported once.
    EXPECT_EQ(paneles->GetConfigPanelSistema(3),
              QStringLiteral("columna1=1001&columna2=&columna3="));
    ASSERT_EQ(errores.mensajes.size(), 1);
    EXPECT_TRUE(
        errores.mensajes[0].startsWith(QStringLiteral("Error loc_GetArrayVentanasSistPanel: 9")));
}

// The systems list is pasted into the statement, so only whole numbers may pass.
TEST_F(Paneles, AHostileSystemsListIsRefused)
{
    // ListaSistemasSegura trims the blanks around each number and joins the numbers with ", ". It
    // refuses with vb::Error an empty list, an empty item, any non-digit such as "0x2", and the
    // all-digit "99999".
    const struct {
        const char *lista;
        const char *segura; // nullptr: refused
    } casos[] = {
        {"2", "2"},
        {" 2,3 ,  7", "2, 3, 7"},
        {"", nullptr},
        {"2,,3", nullptr},
        {"2) OR (1=1", nullptr},
        {"2); DELETE FROM sisVentanasPanel; --", nullptr},
        {"0x2", nullptr},
        {"99999", nullptr},
    };
    for (const auto &caso : casos) {
        const QString lista = QString::fromUtf8(caso.lista);
        if (caso.segura)
            EXPECT_EQ(ListaSistemasSegura(lista), QString::fromUtf8(caso.segura)) << caso.lista;
        else
            EXPECT_THROW(ListaSistemasSegura(lista), vb::Error) << caso.lista;
    }

    // The component hands back statement-like text. The home page then reports error 5 under
    // loc_GetArrayVentanasSistPanel and keeps no window.
    sistemas.lista = QStringLiteral("2); DELETE FROM sisVentanasPanel; --");
    prefs.setConfigPanel(1, kDefectoContable);
    EXPECT_EQ(paneles->GetConfigPanelSistema(1), QStringLiteral("columna1=&columna2=&columna3="));
    ASSERT_EQ(errores.mensajes.size(), 1);
    EXPECT_TRUE(
        errores.mensajes[0].startsWith(QStringLiteral("Error loc_GetArrayVentanasSistPanel: 5")))
        << errores.mensajes[0].toStdString();
    // The row count stays at 15, so nothing was deleted.
    auto filas = conexion->openResultset(QStringLiteral("SELECT COUNT(*) FROM sisVentanasPanel"));
    EXPECT_EQ(vb::CLng(filas->value(0)), 15);
}

// "05" names window 5 as placed, so it is not offered, but the column shows only codes as the
// system writes them.
TEST_F(Paneles, ConfigurationPageData)
{
    DatosPanel datos;
    // This stale value shows that the field is replaced, not appended to.
    datos.disponibles = QStringLiteral("viejo");
    // Entries read "code§name" and are joined by "¬". Offered windows that are already placed (15,
    // 6, and 5 written as "05") are left out of disponibles.
    ASSERT_TRUE(paneles->tmp_ConfigurarPanel(QStringLiteral("columna1=15&columna2=6_05&columna3="),
                                             1, datos));
    EXPECT_EQ(datos.disponibles,
              QStringLiteral("2§Calendario¬4§Accesos directos¬7§Saldos de disponibilidades¬"
                             "8§Cuentas más usadas¬9§Movimientos frecuentes¬10§Mis cotizaciones¬"
                             "11§Gráfico de cotizaciones"));
    EXPECT_EQ(datos.columnas[0], QStringLiteral("15§Resumen de la empresa"));
    EXPECT_EQ(datos.columnas[1], QStringLiteral("6§Asientos en borrador"));
    EXPECT_EQ(datos.columnas[2], QString());
    // Two pages are generated and neither navigates, so no "|nav" appears.
    EXPECT_EQ(paginas.archivos,
              (QStringList{QStringLiteral("vent_Ventanas>ventanas.htm"),
                           QStringLiteral("vent_configVentanas>conf_ventanas.htm")}));

    // The desktop panel offers its own windows; a code written twice gets its name once.
    ASSERT_TRUE(paneles->tmp_ConfigurarPanel(QStringLiteral("columna1=1_1&columna2=&columna3=12"),
                                             0, datos));
    // Panel 0 offers 3, 13 and 14, which panel 1 does not, and lacks 7 and 8; windows 1 and 12 are
    // already placed.
    EXPECT_EQ(datos.disponibles,
              QStringLiteral("2§Calendario¬3§Avisos y recordatorios¬4§Accesos directos¬"
                             "9§Movimientos frecuentes¬10§Mis cotizaciones¬"
                             "11§Gráfico de cotizaciones¬13§Novedades¬14§Comprobantes agendados"));
    // The second 1 gets an empty name, giving "1§Tareas pendientes¬1§".
    EXPECT_EQ(datos.columnas[0], QStringLiteral("1§Tareas pendientes¬1§"));
    EXPECT_EQ(datos.columnas[1], QString());
    EXPECT_EQ(datos.columnas[2], QStringLiteral("12§Empresas visitadas"));
    EXPECT_TRUE(errores.mensajes.isEmpty()) << errores.mensajes.join('\n').toStdString();
}

// Seeded quote types by name: Billete and Interbancario quote currencies (Dólares, Euros,
// Pesos), Fiscal quotes indexes (Unidades indexadas).
TEST_F(Paneles, QuoteBoardData)
{
    // Each group reads "typeId§typeName§*" followed by "currencyId§name" entries joined by "¬",
    // and the groups are joined by "|".
    const QString disponiblesSinElegir
        = QStringLiteral("2§Billete§*2§Dólares (U$S)¬3§Euros (€)¬1§Pesos ($)|"
                         "3§Fiscal§*4§Unidades indexadas (UI)|"
                         "1§Interbancario§*2§Dólares (U$S)¬3§Euros (€)¬1§Pesos ($)");
    // A configuration is a set of boards joined by "*", each board being "type-currency" items
    // joined by "_", with an optional "cotizacion=" prefix in any case. For example, "1-2_1-3*3-4"
    // selects a board of type 1 with currencies 2 and 3 and a board of type 3 with currency 4.
    // Interbancario then offers only Pesos, and Fiscal offers nothing.
    const struct {
        const char *configuracion;
        const char *seleccionados;
        QString disponibles;
    } casos[] = {
        {"", "", disponiblesSinElegir},
        {"COTIZACION=1-2_1-3*3-4",
         "1§Interbancario§*2§Dólares (U$S)¬3§Euros (€)|3§Fiscal§*4§Unidades indexadas (UI)",
         QStringLiteral("2§Billete§*2§Dólares (U$S)¬3§Euros (€)¬1§Pesos ($)|3§Fiscal§*|"
                        "1§Interbancario§*1§Pesos ($)")},
        {"cotizacion=1-2_1-3*3-4",
         "1§Interbancario§*2§Dólares (U$S)¬3§Euros (€)|3§Fiscal§*4§Unidades indexadas (UI)",
         QStringLiteral("2§Billete§*2§Dólares (U$S)¬3§Euros (€)¬1§Pesos ($)|3§Fiscal§*|"
                        "1§Interbancario§*1§Pesos ($)")},
        // Two boards of one type share what is left; a quote type or currency that no longer
        // exists is left out.
        {"1-2*9-3*1-3_1-77", "1§Interbancario§*2§Dólares (U$S)|1§Interbancario§*3§Euros (€)",
         QStringLiteral("2§Billete§*2§Dólares (U$S)¬3§Euros (€)¬1§Pesos ($)|"
                        "3§Fiscal§*4§Unidades indexadas (UI)|1§Interbancario§*1§Pesos ($)")},
    };
    for (const auto &caso : casos) {
        prefs.CFGMiCotizacion = QString::fromUtf8(caso.configuracion);
        DatosCotizaciones datos;
        // Passing true reads CFGMiCotizacion; false, as below, reads CFGGraficoCot.
        ASSERT_TRUE(paneles->tmp_ConfigurarMisCotizaciones2(true, datos)) << caso.configuracion;
        EXPECT_EQ(datos.seleccionados, QString::fromUtf8(caso.seleccionados)) << caso.configuracion;
        EXPECT_EQ(datos.disponibles, caso.disponibles) << caso.configuracion;
    }

    // The quote chart has its own choice.
    prefs.CFGGraficoCot = QStringLiteral("cotizacion=2-1");
    DatosCotizaciones grafico;
    ASSERT_TRUE(paneles->tmp_ConfigurarMisCotizaciones2(false, grafico));
    EXPECT_EQ(grafico.seleccionados, QStringLiteral("2§Billete§*1§Pesos ($)"));

    // An item without its "-" breaks the whole configuration: the call returns false and error 9
    // is reported once.
    prefs.CFGMiCotizacion = QStringLiteral("1-2_1");
    DatosCotizaciones roto;
    EXPECT_FALSE(paneles->tmp_ConfigurarMisCotizaciones2(true, roto));
    ASSERT_EQ(errores.mensajes.size(), 1);
    EXPECT_TRUE(
        errores.mensajes[0].startsWith(QStringLiteral("Error tmp_ConfigurarMisCotizaciones2: 9")));
}

// A quote type with indice 0 takes only currencies of type 1, and one with indice 1 only those of
// type 2. Any other pairing, such as indice 2 or currency type 3, is refused.
TEST(MonedaApta, IndexTypesQuoteIndexesAndCurrencyTypesCurrencies)
{
    const struct {
        uint8_t indice;
        uint8_t tipoMoneda;
        bool apta;
    } casos[] = {{0, 1, true},  {0, 2, false}, {1, 2, true}, {1, 1, false},
                 {2, 1, false}, {2, 2, false}, {0, 3, false}};
    for (const auto &caso : casos) {
        EXPECT_EQ(MonedaApta(TipoCotizacion{1, {}, {}, caso.indice},
                             MonedaPanel{1, {}, {}, caso.tipoMoneda}),
                  caso.apta)
            << int(caso.indice) << '/' << int(caso.tipoMoneda);
    }
}

} // namespace
