// Draws a ribbon built from a table and a print preview with a grid, and saves both as PNG
// files in the folder given as the first argument. Run it under Xvfb to look at the bars.
#include "grid/flexgrid.h"
#include "ui/commandbars.h"
#include "ui/imageset.h"
#include "ui/vymprintview.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>

using namespace ui;

namespace {

// One row of the ribbon table. tab indexes the two tabs that buildRibbon keeps: 0 is "Inicio" and
// 1 is "Consulta". group is matched by caption. parent is 0 to place the control in the group;
// otherwise it is the id of an earlier row whose popup bar receives the control.
struct Entry {
    int tab;
    const char *group;
    int parent; // 0 or the popup's id
    ControlType type;
    int id;
    const char *caption;
    ButtonStyle style;
    bool beginGroup = false;
};

// Rows are applied in order, so a popup row must come before the rows that name it as parent: 1005
// before its two children, 2042 before 2043. A group is created the first time its caption appears
// on a tab, so the table's order also sets the order of groups on each tab.
const Entry kRibbon[] = {
    {0, "Bienvenidos", 0, ControlType::Button, 1032, "Asistente de configuración", ButtonStyle::IconAbove},
    {0, "Comprobantes", 0, ControlType::Button, 1004, "Ingreso de Comprobantes", ButtonStyle::IconAbove},
    {0, "Comprobantes", 0, ControlType::Button, 1099, "Consulta de Comprobantes", ButtonStyle::IconAndCaption},
    {0, "Comprobantes", 0, ControlType::Button, 1103, "Cuentas Corrientes", ButtonStyle::IconAndCaption},
    {0, "Comprobantes", 0, ControlType::Button, 1104, "Resumen de Ctas. Ctes.", ButtonStyle::IconAndCaption},
    {0, "Cuentas", 0, ControlType::Button, 1057, "Mayor de Cuentas", ButtonStyle::IconAbove},
    {0, "Cuentas", 0, ControlType::Button, 1065, "Conciliación de Cuentas", ButtonStyle::IconAndCaption},
    {0, "Cuentas", 0, ControlType::Button, 1066, "Listado de Referencias", ButtonStyle::IconAndCaption},
    {0, "Cuentas", 0, ControlType::Button, 1056, "Plan de Cuentas", ButtonStyle::IconAndCaption},
    {0, "Contabilidad", 0, ControlType::SplitButtonPopup, 1005, "Ingresar Asientos", ButtonStyle::IconAbove},
    {0, "Contabilidad", 1005, ControlType::Button, 1005, "Asiento", ButtonStyle::Automatic},
    {0, "Contabilidad", 1005, ControlType::Button, 1009, "Asiento Agendado", ButtonStyle::Automatic},
    {0, "Contabilidad", 0, ControlType::Button, 1121, "Listado de asientos", ButtonStyle::IconAndCaption},
    {0, "Contabilidad", 0, ControlType::Button, 1129, "Balancete", ButtonStyle::IconAndCaption},
    {0, "Accesos", 0, ControlType::Button, 1077, "Agenda de Contactos", ButtonStyle::IconAbove},
    {0, "Accesos", 0, ControlType::Button, 1137, "Gráficas", ButtonStyle::IconAbove},
    {0, "Accesos", 0, ControlType::Button, 1144, "Calculadora", ButtonStyle::IconAbove},
    {1, "Imprimir", 0, ControlType::Button, 2011, "Vista Previa", ButtonStyle::IconAbove},
    {1, "Imprimir", 0, ControlType::Button, 2012, "Imprimir", ButtonStyle::IconAndCaption},
    {1, "Imprimir", 0, ControlType::Popup, 2042, "Hoja actual", ButtonStyle::Caption},
    {1, "Imprimir", 2042, ControlType::RadioButton, 2043, "Imprimir hoja seleccionada", ButtonStyle::Automatic},
    {1, "Panel de Herramientas", 0, ControlType::Button, 2033, "Ascendente", ButtonStyle::Icon, true},
    {1, "Panel de Herramientas", 0, ControlType::Button, 2034, "Descendente", ButtonStyle::Icon},
    {1, "Panel de Herramientas", 0, ControlType::SplitButtonPopup, 2020, "Filtrar por selección", ButtonStyle::Icon, true},
    {1, "Panel de Herramientas", 0, ControlType::Button, 2024, "Grabar", ButtonStyle::Icon, true},
    {1, "Panel de Herramientas", 0, ControlType::Button, 2018, "Buscar", ButtonStyle::Icon},
    {1, "Panel de Herramientas", 0, ControlType::Button, 2032, "Verde", ButtonStyle::Icon, true},
    {1, "Panel de Herramientas", 0, ControlType::Button, 2031, "Amarillo", ButtonStyle::Icon},
    {1, "Panel de Herramientas", 0, ControlType::Button, 2030, "Rojo", ButtonStyle::Icon},
};

// Fills one CommandBars with a ribbon, quick access buttons, a search box and a status bar. main
// calls it once per window, so each window gets its own copy of the same layout.
void buildRibbon(CommandBars &bars)
{
    bars.setIcons(&ImageSet::shared());
    RibbonBar *ribbon = bars.AddRibbonBar("Pelmo Zodavide 2009");
    // The frame theme draws the window's caption.
    bars.form()->setWindowTitle("Pelmo Zodavide 2009");
    ribbon->EnableFrameTheme(true);
    ribbon->AddSystemButton()->setCaption("A");
    ribbon->setShowQuickAccessCustomize(false);
    // Quick access buttons get empty captions and are added in the order 108, 107, 109.
    for (int id : {108, 107, 109})
        ribbon->QuickAccessControls().Add(ControlType::Button, id, "");
    // Only the first two tabs are kept for the table. Each further tab is inserted at TabCount() -
    // 1, just before the last tab. With [Inicio, Consulta], "Contactos/&Tareas" goes in at 1,
    // "&Cuentas" at 2, and so on, so "Consulta" stays last.
    RibbonTab *tabs[] = {ribbon->InsertTab(0, "Inicio"), ribbon->InsertTab(1, "Consulta")};
    for (const char *caption : {"Contactos/&Tareas", "&Cuentas", "Co&mprobantes", "A&sientos"})
        ribbon->InsertTab(ribbon->TabCount() - 1, caption);
    for (const Entry &entry : kRibbon) {
        RibbonTab *tab = tabs[entry.tab];
        RibbonGroup *group = nullptr;
        // Group lookup compares captions, and a later match overwrites an earlier one.
        for (int g = 0; g < tab->GroupCount(); ++g)
            if (tab->Group(g)->Caption() == QLatin1String(entry.group))
                group = tab->Group(g);
        if (!group) {
            group = tab->AddGroup(entry.group, 1001);
            group->setControlsCentering(true);
        }
        // A child row's parent comes from FindControl and is dereferenced without a check, so the
        // parent id must already have been added by an earlier row.
        CommandBarControls &target = entry.parent == 0
            ? group->Controls()
            : bars.FindControl(entry.parent)->PopupBar()->Controls();
        CommandBarControl *control = target.Add(entry.type, entry.id, entry.caption);
        control->setStyle(entry.style);
        control->setBeginGroup(entry.beginGroup);
    }
    // These lookups run after the loop because only then do the controls exist.
    bars.FindControl(1032)->setDefaultItem(true);
    bars.FindControl(2043)->setChecked(true);
    // The search combo goes into the ribbon's own Controls, not into any group.
    CommandBarControl *search = ribbon->Controls().Add(ControlType::ComboBox, 3001, "");
    search->setEditHint("¿Qué desea hacer?");
    search->setWidth(180);

    StatusBar &status = bars.statusBar();
    // Pane 0 stretches without borders and holds the idle text. Panes 5000, 5003 and 5004 reuse
    // their pane id as their icon id.
    StatusBarPane *date = status.AddPane(0);
    date->setStretch(true);
    date->setNoBorders(true);
    status.AddPane(5000)->setIconId(5000);
    StatusBarPane *user = status.AddPane(5003);
    user->setText("Usuario");
    user->setIconId(5003);
    status.AddPane(5004)->setIconId(5004);
    for (int id : {StatusBar::CapsLockPane, StatusBar::NumLockPane, StatusBar::ScrollLockPane})
        status.AddPane(id);
    // A fixed idle text keeps each screenshot the same from run to run.
    status.setIdleText("lunes, 14 de diciembre de 2026");
    status.setVisible(true);
}

// Fills 4 columns and 61 rows; the one fixed header row leaves 60 data rows.
void fillGrid(grid::FlexGrid &grid)
{
    grid.setCols(4);
    grid.setRows(61);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    const char *headers[] = {"Fecha", "Cuenta", "Concepto", "Importe"};
    for (int c = 0; c < 4; ++c)
        grid.setTextMatrix(0, c, headers[c]);
    // The loop is bounded by Rows(), so changing setRows changes how many rows are generated.
    for (int r = 1; r < grid.Rows(); ++r) {
        // Day is 1 + r % 28, zero-padded to two digits: r = 1 gives "02/12/2026", r = 27 gives
        // "28", and r = 28 wraps to "01".
        grid.setTextMatrix(r, 0, QString("%1/12/2026").arg(1 + r % 28, 2, 10, QChar('0')));
        // Account and amount follow r: r = 3 gives "1.1.103" and 3 * 125.5 = "376.50".
        grid.setTextMatrix(r, 1, QString("1.1.%1").arg(100 + r));
        grid.setTextMatrix(r, 2, QString("Asiento de prueba número %1").arg(r));
        grid.setTextMatrix(r, 3, QString::number(r * 125.5, 'f', 2));
    }
    grid.setColWidth(2, 3600);
    grid.setColWidth(3, 1500);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Output folder is argv[1] decoded as local 8-bit text, or the current directory when no
    // argument is given.
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    QWidget form;
    form.resize(1260, 420);
    CommandBars bars(&form);
    buildRibbon(bars);
    // RecalcLayout runs after the bars are filled and before show, so the first paint already has
    // its final layout.
    bars.RecalcLayout();
    form.show();

    QWidget second;
    second.resize(1260, 420);
    CommandBars queryBars(&second);
    buildRibbon(queryBars);
    // The last tab is "Consulta", because of the insertion order in buildRibbon, so this second
    // window shows the other tab.
    queryBars.Ribbon()->Tab(queryBars.Ribbon()->TabCount() - 1)->setSelected(true);
    queryBars.RecalcLayout();
    second.show();

    // A list screen: a main bar without tabs, a toolbar with a filter box, a status bar.
    QWidget list;
    list.resize(700, 200);
    CommandBars listBars(&list);
    // Actions are enabled before any AddAction. The popup and toolbar buttons below are added with
    // these ids and empty captions.
    listBars.EnableActions();
    listBars.AddAction(3, "&Nuevo", "Nuevo", "Agrega un registro", "Opciones");
    listBars.AddAction(4, "&Modificar", "Modificar", "Modifica el registro seleccionado", "Opciones");
    listBars.AddAction(5, "&Eliminar", "Eliminar", "Elimina el registro seleccionado", "Opciones");
    listBars.AddAction(6, "&Grabar", "Grabar", "Graba el registro activo", "Opciones");
    listBars.AddAction(7, "&Cancelar", "Cancelar", "Cancela la acción actual", "Opciones");
    // This window uses a different image set from the ribbon windows.
    listBars.setIcons(&ImageSet::recordCommands());
    RibbonBar *main = listBars.AddRibbonBar("The Ribbon");
    main->AddSystemButton()->setIconId(18);
    main->QuickAccessControls().Add(ControlType::Button, 14, "Exportar Tabla");
    main->QuickAccessControls().Add(ControlType::Button, 15, "Imprimir Tabla");
    CommandBarControl *options = main->Controls().Add(ControlType::Popup, 1, "Opciones");
    for (int id : {3, 4, 5, 6, 7})
        options->PopupBar()->Controls().Add(ControlType::Button, id, "")->setBeginGroup(id == 6);
    CommandBar *toolBar = listBars.AddToolBar("Standar");
    for (int id : {3, 4, 5, 6, 7, 10}) {
        CommandBarControl *entry = toolBar->Controls().Add(ControlType::Button, id, "");
        // On the toolbar, new groups start at ids 6 and 10. Only ids 3 and 4 show a caption beside
        // their icon. Id 10 has no AddAction entry.
        entry->setBeginGroup(id == 6 || id == 10);
        if (id == 3 || id == 4)
            entry->setStyle(ButtonStyle::IconAndCaption);
    }
    CommandBarControl *filter = toolBar->Controls().Add(ControlType::Edit, 11, "");
    filter->setWidth(92);
    filter->setText("CAJA");
    listBars.statusBar().AddPane(0)->setStretch(true);
    listBars.statusBar().setIdleText("Pelmo Software");
    listBars.statusBar().setVisible(true);
    listBars.RecalcLayout();
    list.show();

    grid::FlexGrid grid;
    fillGrid(grid);
    vymPrintView preview;
    preview.resize(900, 700);
    // The header text is split on '|'. Imprimir names the print job after its first section, here
    // "Empresa Demo".
    preview.setEncabezado("Empresa Demo||Ingreso de Asientos");
    preview.setPie("Pelmo Zodavide");
    preview.IniciarDocumento();
    preview.Fuente(11);
    preview.AgregarLinea("Hoja: Asientos (Filtrado)");
    preview.Fuente(9);
    preview.setHwndGrilla(&grid);
    // The preview is still hidden here, so TerminarDocumento only marks it stale. The show on the
    // next line triggers the actual refresh through showEvent.
    preview.TerminarDocumento();
    preview.show();

    // Grabbing 500 ms after the event loop starts gives the windows time to lay out and paint. The
    // && chain stops at the first failed save, prints "saved" or "failed", and exits with 0 or 1.
    QTimer::singleShot(500, &app, [&] {
        const bool ok = form.grab().save(out.filePath("ribbon.png"))
            && second.grab().save(out.filePath("ribbon-query.png"))
            && list.grab().save(out.filePath("toolbars.png"))
            && preview.grab().save(out.filePath("preview.png"));
        std::printf("%s\n", ok ? "saved" : "failed");
        app.exit(ok ? 0 : 1);
    });
    // exec returns the code passed to app.exit.
    return app.exec();
}
