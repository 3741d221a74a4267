/*
 * Builds the whole ribbon on a bare widget and checks its tabs, controls, application menu,
 * quick-access bar and status bar. It also checks the enabling rules for several session states
 * and the Query tab commands. Captions come from textoDePrueba, so "T223" means the control shows
 * resource 223. Ventana holds one built ribbon. Consulta adds a ComandosDocumento whose document
 * is replaced by a list of the codes it is sent.
 */
#include "fakes.h"

#include "ribbon/commandcatalogue.h"
#include "ribbon/documentcommands.h"
#include "ribbon/enabling.h"
#include "ribbon/ribbonbuilder.h"

#include "ui/commandbar.h"
#include "ui/commandbars.h"
#include "ui/imageset.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <memory>

namespace ribbon {
namespace {

using testing::FakeDialogs;

// E.g. 223 gives "T223".
QString textoDePrueba(int32_t id)
{
    return QStringLiteral("T%1").arg(id);
}

// A main window stand-in with the whole ribbon built on it.
struct Ventana {
    // Members are initialised in declaration order, so form and dialogs exist before bars and
    // ConfigurarRibbon use them.
    explicit Ventana(uint8_t tipoAyuda = 0, TextoRecurso texto = textoDePrueba)
        : bars(&form), construido(ConfigurarRibbon(bars, texto, tipoAyuda, dialogs))
    {
        form.resize(1000, 600);
    }
    // Searches every bar; an id used by several controls returns only one of them.
    ui::CommandBarControl *control(int id) const { return bars.FindControl(id); }
    ui::CommandBarControl *menu(int id) const
    {
        // Searches the application menu and its sub-popups, not the tabs.
        return construido.ribbon->SystemButton()->PopupBar()->Controls().Find(id, true);
    }
    // Computes the rules for the state and applies them, with texts from textoDePrueba.
    void habilitar(const EstadoSesion &estado)
    {
        AplicarHabilitacion(ReglasHabilitacion(estado), bars, textoDePrueba);
    }

    // Keep these four in this order: the constructor's initialisers depend on it.
    QWidget form;
    FakeDialogs dialogs;
    ui::CommandBars bars;
    RibbonConstruido construido;
};

TEST(RibbonBuild, ShowsTheNineTabsInOrderWithTheQueryTabHidden)
{
    Ventana v;
    ui::RibbonBar *ribbon = v.construido.ribbon;
    ASSERT_EQ(ribbon->TabCount(), 9);
    const QStringList esperado
        = {"T223", "T115", "T133", "T79", "T154", "T173", "T191", "T204", "T500"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(ribbon->Tab(i)->Caption(), esperado[i]);
        // Only the last tab, the Query tab, starts hidden.
        EXPECT_EQ(ribbon->Tab(i)->Visible(), i != 8);
        EXPECT_GT(ribbon->Tab(i)->GroupCount(), 0);
    }
    EXPECT_EQ(ribbon->FindTab(ids::TabQuery), ribbon->Tab(8));
    EXPECT_TRUE(v.dialogs.errores.isEmpty());

    // Settings of the catalogue reach the controls.
    EXPECT_TRUE(v.control(2043)->Checked());
    EXPECT_FALSE(v.control(2045)->Checked());
    EXPECT_EQ(v.control(2042)->Caption(), "T509");
    EXPECT_EQ(v.control(1032)->ToolTipText(), "T245");
    EXPECT_EQ(v.control(1074)->IconId(), 1075);
    EXPECT_EQ(v.control(1180)->Style(), ui::ButtonStyle::IconAbove);
    EXPECT_TRUE(v.control(1180)->BeginGroup());
    // Control 1077 is placed in three spots of the ribbon.
    EXPECT_EQ(v.bars.FindControls(1077).size(), 3u);
    ASSERT_NE(v.construido.grupoDocumento, nullptr);
    EXPECT_FALSE(v.construido.grupoDocumento->Visible());

    // The comments report carries its document type on the Comprobantes tab only.
    const auto comentarios = v.bars.FindControls(1105);
    ASSERT_EQ(comentarios.size(), 2u);
    EXPECT_EQ(comentarios[0]->Parameter(), "");
    EXPECT_EQ(comentarios[1]->Parameter(), "3");

    // Application menu, search box, quick access and status bar.
    EXPECT_EQ(v.menu(1018)->DescriptionText(), "T59");
    EXPECT_EQ(v.menu(1021)->Caption(), "T55");
    EXPECT_EQ(v.menu(1187)->Caption(), "Empresa 5");
    EXPECT_EQ(v.construido.buscador->EditHint(), "T252");
    // The search box's drop-down is the bar held in desplegableBuscador.
    EXPECT_EQ(v.construido.buscador->DropDownBar(), v.construido.desplegableBuscador.get());
    EXPECT_FALSE(v.construido.botonAccion->Visible());
    ASSERT_EQ(ribbon->QuickAccessControls().Count(), 3);
    EXPECT_EQ(ribbon->QuickAccessControls().Item(0)->Id(), ids::HistoriaAtras);
    EXPECT_EQ(v.bars.statusBar().PaneCount(), 7);
    EXPECT_EQ(v.bars.statusBar().FindPane(5003)->ToolTip(), "T15");
}

TEST(RibbonBuild, EveryTabRendersItsGroupsWithIcons)
{
    Ventana v;
    v.form.show();
    ui::RibbonBar *ribbon = v.construido.ribbon;
    // The Query tab is shown so that its groups are laid out and checked too.
    ribbon->FindTab(ids::TabQuery)->setVisible(true);
    for (int i = 0; i < ribbon->TabCount(); ++i) {
        ui::RibbonTab *tab = ribbon->Tab(i);
        ribbon->setSelectedTab(tab);
        // Layout and pending events run before each check, so that widgets exist for the selected
        // tab.
        v.bars.RecalcLayout();
        QApplication::processEvents();
        for (int g = 0; g < tab->GroupCount(); ++g) {
            ui::RibbonGroup *grupo = tab->Group(g);
            // A group may hold no controls yet (e.g. the document group before a document fills
            // it).
            if (grupo->Controls().Count() == 0)
                continue;
            ui::CommandBarControl *primero = grupo->Controls().Item(0);
            EXPECT_NE(v.bars.widgetFor(primero), nullptr)
                << tab->Caption().toStdString() << " " << grupo->Id();
            EXPECT_FALSE(v.bars.icons().pixmap(primero->IconId(), 32).isNull()) << primero->Id();
        }
    }
}

TEST(RibbonBuild, HelpStyleMarksFollowTheHelpType)
{
    for (uint8_t tipo : {0, 1, 2}) {
        Ventana v(tipo);
        // Help type 1 checks 1169; 0 and 2 both check 1168.
        EXPECT_EQ(v.control(1168)->Checked(), tipo != 1) << int(tipo);
        EXPECT_EQ(v.control(1169)->Checked(), tipo == 1) << int(tipo);
    }
}

TEST(RibbonBuild, AFailingBuilderIsReportedAndTheOthersStillRun)
{
    // Raising for resource 140 makes the Cuentas tab builder fail partway. That shows as error 9
    // under the builder's name.
    Ventana v(0, [](int32_t id) -> QString {
        if (id == 140) // a caption of the Cuentas tab
            vb::raise(vb::err::SubscriptOutOfRange);
        return textoDePrueba(id);
    });
    ASSERT_EQ(v.dialogs.errores.size(), 1);
    EXPECT_TRUE(v.dialogs.errores[0].startsWith("Error AgregarTabCuentas: 9 - "));
    // Still nine tabs; controls made before the failure stay, later ones of that builder (1058)
    // are missing, and the next builders still run.
    EXPECT_EQ(v.construido.ribbon->TabCount(), 9);
    EXPECT_NE(v.control(1055), nullptr); // made before the failure
    EXPECT_EQ(v.bars.FindControls(1058).size(), 0u);
    EXPECT_NE(v.control(1098), nullptr) << "a later builder was skipped";
}

TEST(RibbonEnabling, MultiUserBeforeLogIn)
{
    Ventana v;
    // Fields not named keep their default values.
    v.habilitar({.idUsuario = 0, .multiUsuario = true, .hayConexion = true});
    EXPECT_FALSE(v.control(1004)->Enabled());
    EXPECT_FALSE(v.control(2010)->Enabled());
    EXPECT_TRUE(v.control(1178)->Enabled()) << "the Ayuda tab stays enabled";
    EXPECT_FALSE(v.construido.buscador->Enabled());
    EXPECT_FALSE(v.menu(1011)->Enabled());
    EXPECT_FALSE(v.menu(1016)->Enabled());
    // 5004 stays visible in multi-user mode but cannot be used before log-in.
    EXPECT_TRUE(v.menu(5004)->Visible());
    EXPECT_FALSE(v.menu(5004)->Enabled());
    EXPECT_TRUE(v.menu(106)->Enabled());
    EXPECT_TRUE(v.menu(1015)->Enabled());
    EXPECT_TRUE(v.menu(1019)->Enabled());
    EXPECT_FALSE(v.control(1033)->Visible());
}

TEST(RibbonEnabling, SingleUserWithoutCompany)
{
    Ventana v;
    v.habilitar({.idUsuario = 0, .multiUsuario = false, .hayConexion = true});
    EXPECT_TRUE(v.menu(1011)->Enabled());
    EXPECT_TRUE(v.menu(1016)->Enabled());
    EXPECT_TRUE(v.menu(1017)->Enabled());
    EXPECT_FALSE(v.menu(1002)->Enabled());
    EXPECT_FALSE(v.menu(1183)->Enabled());
    EXPECT_FALSE(v.control(1057)->Enabled());
    // In single-user mode 5004 is hidden altogether.
    EXPECT_FALSE(v.menu(5004)->Visible());
    // No company: every class rule hides its target.
    EXPECT_FALSE(v.construido.ribbon->FindTab(ids::TabAsientos)->Visible());
    EXPECT_FALSE(v.control(1180)->Visible());
}

TEST(RibbonEnabling, CompanyClassesSelectTheirCommands)
{
    for (uint8_t clase : {1, 2}) {
        Ventana v;
        v.habilitar({.idUsuario = 3,
                     .multiUsuario = true,
                     .hayConexion = true,
                     .idEmpresa = 5,
                     .clase = clase});
        const bool c1 = clase == 1;
        EXPECT_TRUE(v.control(1057)->Enabled());
        EXPECT_TRUE(v.construido.buscador->Enabled());
        EXPECT_EQ(v.construido.ribbon->FindTab(ids::TabAsientos)->Visible(), c1);
        EXPECT_EQ(v.construido.ribbon->FindGroup(ids::GrupoPatrimonio)->Visible(), c1);
        // 1025 lives in the application menu, the others on the tabs.
        for (int id : {1005, 1025, 1119, 1121, 1131, 1190})
            EXPECT_EQ(((id == 1025) ? v.menu(id) : v.control(id))->Visible(), c1)
                << id << " class " << int(clase);
        // 1180 and 1181 are shown only for class 2.
        EXPECT_EQ(v.control(1180)->Visible(), !c1);
        EXPECT_EQ(v.control(1181)->Visible(), !c1);
        EXPECT_TRUE(v.control(1033)->Visible());
    }
}

TEST(RibbonEnabling, AuthorisationCommandsNeedTheFlagAndMultiUserMode)
{
    struct Caso {
        const char *valores;
        bool multi;
        bool visible;
    };
    for (const Caso &caso :
         {Caso{"01", true, true}, Caso{"1", true, false}, Caso{"011", true, false},
          Caso{"00", true, false}, Caso{"01", false, false}}) {
        Ventana v;
        EstadoSesion estado{.idUsuario = caso.multi ? 3 : 0,
                            .multiUsuario = caso.multi,
                            .hayConexion = true,
                            .idEmpresa = 5,
                            .clase = 1};
        estado.valoresUsuarioYAutoriza = QString::fromLatin1(caso.valores);
        v.habilitar(estado);
        EXPECT_EQ(v.control(1182)->Visible(), caso.visible) << caso.valores << caso.multi;
        EXPECT_EQ(v.control(1114)->Visible(), caso.visible) << caso.valores << caso.multi;
        // The rule sets this icon whether or not the control is shown.
        EXPECT_EQ(v.control(1182)->IconId(), 1210);
    }
}

TEST(RibbonEnabling, EngineKindsHideTheDatabaseCommands)
{
    struct Caso {
        int32_t tipo;
        bool sqlServer;
        bool restaurar, compactar, publicar;
    };
    // Engine kind 1 hides restore, compact and publish. Kind 2 on SQL Server hides only compact,
    // and kind 2 otherwise shows all three.
    for (const Caso &caso : {Caso{1, false, false, false, false}, Caso{2, true, true, false, true},
                             Caso{2, false, true, true, true}}) {
        Ventana v;
        v.habilitar({.hayConexion = true, .tipoMotorBD = caso.tipo, .esSQLServer = caso.sqlServer});
        EXPECT_EQ(v.menu(1017)->Visible(), caso.restaurar) << caso.tipo << caso.sqlServer;
        EXPECT_EQ(v.menu(1018)->Visible(), caso.compactar) << caso.tipo << caso.sqlServer;
        EXPECT_EQ(v.menu(1020)->Visible(), caso.publicar) << caso.tipo << caso.sqlServer;
        EXPECT_TRUE(v.menu(1019)->Visible());
    }
}

TEST(RibbonEnabling, OpeningEntryAndWelcomeGroupAndRepeatedCalls)
{
    Ventana v;
    // A warning with no opening entry shows both 1119 and the welcome group.
    EstadoSesion estado{
        .idUsuario = 0, .hayConexion = true, .idEmpresa = 5, .clase = 1, .advertencia = 1};
    v.habilitar(estado);
    EXPECT_TRUE(v.control(1119)->Visible());
    EXPECT_TRUE(v.construido.ribbon->FindGroup(ids::GrupoBienvenidos)->Visible());
    estado.existeAsientoPrimeraApertura = true;
    estado.advertencia = 0;
    v.habilitar(estado);
    // Applying the same state twice gives the same result as once.
    v.habilitar(estado);
    EXPECT_FALSE(v.control(1119)->Visible());
    EXPECT_FALSE(v.construido.ribbon->FindGroup(ids::GrupoBienvenidos)->Visible());
}

TEST(RibbonEnabling, AdministrationIcons)
{
    // Numbers 1 to 36 map to icons, some to 0 (e.g. 6); anything outside gives 0.
    EXPECT_EQ(IDControlAdministracion(34), 1075);
    EXPECT_EQ(IDControlAdministracion(1), 1067);
    EXPECT_EQ(IDControlAdministracion(36), 1104);
    EXPECT_EQ(IDControlAdministracion(6), 0);
    EXPECT_EQ(IDControlAdministracion(37), 0);
    EXPECT_EQ(IDControlAdministracion(0), 0);
}

// The Query tab with a recording document behind it.
struct Consulta : Ventana {
    // Base Ventana is built first, so bars exists. Every code sent to the document is recorded as
    // text in enviados.
    Consulta()
        : comandos(
            bars, textoDePrueba, [this](const vb::Variant &v) { enviados << vb::CStr(v); }, dialogs)
    {
    }
    QStringList enviados;
    ComandosDocumento comandos;
};

TEST(QueryTab, PreviewTogglesAndDisablesTheRestOfTheTab)
{
    Consulta q;
    q.comandos.AccionVistaPreviaDocumento();
    // The first toggle asks for the preview, switches caption and icon, and disables 2012 and 2010
    // while keeping the toggle itself usable.
    EXPECT_EQ(q.enviados, QStringList{"IMP_VPR1HOJA"});
    EXPECT_EQ(q.control(2011)->Caption(), "T537");
    EXPECT_EQ(q.control(2011)->IconId(), 2040);
    EXPECT_TRUE(q.control(2011)->Enabled());
    EXPECT_FALSE(q.control(2012)->Enabled());
    EXPECT_FALSE(q.control(2010)->Enabled());

    // The second toggle hides the preview and brings the caption and 2012 back.
    q.comandos.AccionVistaPreviaDocumento();
    EXPECT_EQ(q.enviados.last(), "IMP_OCULTARVP");
    EXPECT_EQ(q.control(2011)->Caption(), "T538");
    EXPECT_TRUE(q.control(2012)->Enabled());
}

// A chart previews in windows of its own and ignores the command that hides a preview: the toggle
// asks for the preview each time and the tab stays as it is.
TEST(QueryTab, AChartsPreviewLeavesTheToggleAsItIs)
{
    Consulta q;
    q.comandos.ConfigurarMenuImpresion(true);
    // With its own preview windows the document gets the same request each time, and caption, icon
    // and 2010 stay unchanged.
    q.comandos.setVistaPreviaPropia(true);
    q.comandos.AccionVistaPreviaDocumento();
    q.comandos.AccionVistaPreviaDocumento();
    EXPECT_EQ(q.enviados, (QStringList{"IMP_VPR1HOJA", "IMP_VPR1HOJA"}));
    EXPECT_EQ(q.control(2011)->Caption(), "T538");
    EXPECT_EQ(q.control(2011)->IconId(), 2011);
    EXPECT_TRUE(q.control(2010)->Enabled());

    // The next report toggles again.
    q.comandos.setVistaPreviaPropia(false);
    q.comandos.AccionVistaPreviaDocumento();
    EXPECT_EQ(q.control(2011)->Caption(), "T537");
}

TEST(QueryTab, PrintUsesTheChosenOption)
{
    Consulta q;
    // Choosing option 2044 renames the print button 2042 to resource 536 and marks the option as
    // the one to use.
    q.comandos.MarcarOpcionImpresion(2044);
    EXPECT_EQ(q.control(2042)->Caption(), "T536");
    EXPECT_TRUE(q.enviados.isEmpty()) << "choosing an option prints nothing";
    q.comandos.AccionImprimirDocumento();
    EXPECT_EQ(q.enviados, QStringList{"IMP_IMPNHOJAS2"});
    EXPECT_EQ(q.comandos.OpcionImpresionMarcada(), 2044);

    // With no option checked, printing and preview send nothing and the tab stays in its
    // non-preview state.
    q.control(2044)->setChecked(false);
    q.enviados.clear();
    q.comandos.AccionImprimirDocumento();
    q.comandos.AccionVistaPreviaDocumento();
    EXPECT_TRUE(q.enviados.isEmpty());
    EXPECT_EQ(q.control(2011)->Caption(), "T538");
    EXPECT_TRUE(q.control(2012)->Enabled());
}

TEST(QueryTab, PinsSendTheirCodeAndNameThePopup)
{
    Consulta q;
    // Each pin sends its own code and renames the popup 2026 after the pin chosen.
    q.comandos.AccionPinDocumento(2028);
    EXPECT_EQ(q.control(2026)->Caption(), "T529");
    q.comandos.AccionPinDocumento(2041);
    EXPECT_EQ(q.enviados, (QStringList{"PIN_CONTAR", "PIN_OFF"}));
    EXPECT_EQ(q.control(2026)->Caption(), "T539");
}

TEST(QueryTab, UnsupportedActionsAreHiddenUntilTheNextDocument)
{
    Consulta q;
    // Lines are "Name:=value" separated by CRLF; names match without regard to case ("filtrar").
    q.comandos.NoMostrarCtrls("Ayuda:=1\r\nBuscar:=0\r\nfiltrar:=0");
    const ui::CommandBarControls &herramientas
        = q.construido.ribbon->FindGroup(ids::GrupoHerramientasQuery)->Controls();
    EXPECT_FALSE(herramientas.Find(2018, false)->Visible());
    EXPECT_FALSE(herramientas.Find(2020, false)->Visible());
    // 2023 exists both as a button of the group and as an item of 2020's popup; a non-recursive
    // Find returns the button.
    EXPECT_FALSE(herramientas.Find(2023, false)->Visible()) << "the button, not the filter's item";
    EXPECT_TRUE(herramientas.Find(2020, false)->PopupBar()->Controls().Find(2023)->Visible());
    EXPECT_TRUE(q.control(2033)->Visible());

    // Each call first undoes the previous one: 2018 and 2020 come back, while "Grabar" hides 2024
    // and 2025.
    q.comandos.NoMostrarCtrls("Buscar:=1\r\nGrabar:=palabra");
    EXPECT_TRUE(q.control(2018)->Visible());
    EXPECT_TRUE(q.control(2020)->Visible());
    EXPECT_FALSE(q.control(2024)->Visible());
    EXPECT_FALSE(q.control(2025)->Visible());
    EXPECT_TRUE(q.dialogs.errores.isEmpty());

    // The trailing CRLF leaves an empty line, which is reported as error 9. Nothing is hidden, but
    // the earlier hidings are still undone, so 2024 shows again.
    q.comandos.NoMostrarCtrls("Ordenar:=0\r\n");
    EXPECT_TRUE(q.control(2033)->Visible()) << "a malformed text hides nothing";
    EXPECT_TRUE(q.control(2024)->Visible());
    ASSERT_EQ(q.dialogs.errores.size(), 1);
    EXPECT_TRUE(q.dialogs.errores[0].startsWith("Error NoMostrarCtrls: 9 - "));
}

TEST(QueryTab, DocumentMenuBecomesTheDocumentGroup)
{
    Consulta q;
    ui::RibbonGroup &grupo = *q.construido.grupoDocumento;
    // First line is the caption; each later line is a '|' record whose second field is the parent
    // id, 0 for the group. The line "sin campos" is skipped, and 10003 and 10004 go into 10002's
    // popup.
    q.comandos.CrearRibbonDinamico(grupo, "Acciones del informe\r\n"
                                          "10001|0|Recalcular|1|4|0|34||0\r\n"
                                          "10002|0|Vistas|2|0|1|0||0\r\n"
                                          "10003|10002|Mensual|11|0|0|0|1|0\r\n"
                                          "10004|10002|Anual|11|0|0|0|0|0\r\n"
                                          "sin campos\r\n"
                                          "10005|0|Detalle|9|0|0|0|1|0\r\n"
                                          "10006|0|Marcar|90|0|0|0|1|0");
    EXPECT_EQ(grupo.Caption(), "Acciones del informe");
    ASSERT_EQ(grupo.Controls().Count(), 4);
    EXPECT_EQ(q.control(10001)->Style(), ui::ButtonStyle::IconAbove);
    // The icon equals IDControlAdministracion(34), the number in this record.
    EXPECT_EQ(q.control(10001)->IconId(), 1075);
    EXPECT_TRUE(q.control(10002)->BeginGroup());
    EXPECT_EQ(q.control(10002)->PopupBar()->Controls().Count(), 2);
    EXPECT_TRUE(q.control(10003)->Checked());
    EXPECT_EQ(q.control(10006)->Type(), ui::ControlType::Button);
    EXPECT_EQ(q.control(10006)->Parameter(), "90");
    EXPECT_FALSE(q.control(10006)->Checked()) << "a toggle button starts unchecked";

    // Executing the document's own controls.
    q.comandos.AccionBotonDocumento(10005);
    q.comandos.AccionBotonDocumento(10006);
    q.comandos.AccionBotonDocumento(10004);
    EXPECT_EQ(q.enviados, (QStringList{"10005", "10006", "10004"}));
    EXPECT_FALSE(q.control(10005)->Checked());
    EXPECT_TRUE(q.control(10006)->Checked());
    EXPECT_TRUE(q.control(10004)->Checked());
    EXPECT_FALSE(q.control(10003)->Checked());
}

TEST(QueryTab, AChildBeforeAnyPopupStopsTheBuild)
{
    Consulta q;
    ui::RibbonGroup &grupo = *q.construido.grupoDocumento;
    // 10003 names the parent 10002, which was never made, so the build stops there and 10004 is
    // never added.
    q.comandos.CrearRibbonDinamico(grupo, "Informe\r\n10001|0|Uno|1|0|0|0||0\r\n"
                                          "10003|10002|Hijo|1|0|0|0||0\r\n10004|0|Dos|1|0|0|0||0");
    EXPECT_EQ(grupo.Controls().Count(), 1);
    EXPECT_EQ(q.control(10004), nullptr);
}

} // namespace
} // namespace ribbon
