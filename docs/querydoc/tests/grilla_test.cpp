// The report script's "vsData" and "MnuGrid" over a real grid and pop-up menu, through the
// script engine.
#include "querydoc/clsgrilla.h"
#include "querydoc/clsmenu.h"
#include "querydoc/manejadorgrilla.h"
#include "querydoc/manejadormenu.h"

#include "grid/flexgrid.h"
#include "ui/commandbar.h"
#include "ui/commandbarcontrol.h"
#include "ui/commandbars.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vbscript/scriptcontrol.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace querydoc;

namespace {

// Two grids of four columns with one fixed header row and no fixed columns, each holding only the
// header; the handler hands back whichever grid actual points at, so moving actual retargets
// vsData with no new registration.
class GrillaScriptTest : public ::testing::Test {
protected:
    GrillaScriptTest()
    {
        for (auto *g : {&grilla0, &grilla1}) {
            g->setCols(4);
            g->setFixedRows(1);
            g->setFixedCols(0);
            g->setRows(1);
        }
        objeto = new clsGrilla(&manejador);
        control.addObject(QStringLiteral("vsData"), vb::DispatchRef(objeto));
    }
    void ejecutar(const QString &codigo) { control.executeStatement(codigo); }
    // Values come back through CStr, so in these tests booleans read Verdadero or Falso and
    // decimals use a comma.
    QString eval(const QString &e) { return vb::CStr(control.eval(e)); }
    // The error number a statement raises; 0 when it runs.
    int error(const QString &codigo)
    {
        try {
            control.executeStatement(codigo);
            return 0;
        } catch (const vb::Error &e) {
            return e.number();
        }
    }

    grid::FlexGrid grilla0;
    grid::FlexGrid grilla1;
    grid::FlexGrid *actual = &grilla0;
    // The lambda captures this and reads actual at each call, not when the handler is built.
    ManejadorGrilla manejador{[this] { return actual; }};
    clsGrilla *objeto = nullptr;
    // Declared last, so it is destroyed first, before the handler and grids the vsData object
    // reaches.
    vbscript::ScriptControl control;
};

} // namespace

TEST_F(GrillaScriptTest, ScriptBuildsTheGrid)
{
    // The first three AddItem calls append rows 1 to 3; the fourth, with index 2, inserts
    // Insertada at row 2, pushing Banco to 3 and Deudores to 4, so the grid ends with 5 rows
    // counting the header.
    control.addCode(QStringLiteral(
        "Sub Llenar()\n"
        "  vsData.FormatString = \"Cuenta|Nombre|>Debe|>Haber\"\n"
        "  vsData.AddItem \"1\" & vbTab & \"Caja\" & vbTab & \"10\" & vbTab & \"0\"\n"
        "  vsData.AddItem \"2\" & vbTab & \"Banco\" & vbTab & \"20,5\" & vbTab & \"5\"\n"
        "  vsData.AddItem \"3\" & vbTab & \"Deudores\" & vbTab & \"4\"\n"
        "  vsData.AddItem \"9\" & vbTab & \"Insertada\", 2\n"
        "  vsData.TextMatrix(1, 3) = \"7\"\n"
        "  vsData.ColFormat(2) = \"#,##0.00\"\n"
        "  vsData.ColAlignment(2) = \"7\"\n"
        "  vsData.ColHidden(3) = 1\n"
        "  vsData.Cell(13, 1, 0, 1, 1) = True\n"
        "  vsData.Editable = 5\n"
        "End Sub\n"));
    control.run(QStringLiteral("Llenar"));
    ASSERT_EQ(grilla0.Rows(), 5);
    EXPECT_EQ(grilla0.TextMatrix(2, 1), QStringLiteral("Insertada"));
    EXPECT_EQ(grilla0.TextMatrix(1, 3), QStringLiteral("7"));
    // ColFormat is set after the row was written, and the stored text still reads 10, unformatted.
    EXPECT_EQ(grilla0.TextMatrix(1, 2), QStringLiteral("10"));
    // Appended rows key on their own row number; an inserted row takes a key no other row has.
    EXPECT_EQ(vb::CLng(grilla0.RowData(1)), 1);
    EXPECT_EQ(vb::CLng(grilla0.RowData(3)), 2);
    EXPECT_EQ(vb::CLng(grilla0.RowData(4)), 3);
    EXPECT_EQ(vb::CLng(grilla0.RowData(2)), 4);
    EXPECT_EQ(grilla0.ColAlignment(2), 7);
    EXPECT_TRUE(grilla0.ColHidden(3));
    EXPECT_EQ(grilla0.Editable(), 2);
    EXPECT_TRUE(vb::CBool(grilla0.Cell(13, vb::Variant(1), vb::Variant(1))));
    EXPECT_EQ(eval(QStringLiteral("vsData.Rows")), QStringLiteral("5"));
    EXPECT_EQ(eval(QStringLiteral("vsData.Cell(0, 2, 1)")), QStringLiteral("Insertada"));
    EXPECT_EQ(eval(QStringLiteral("vsData.ColHidden(3)")), QStringLiteral("Verdadero"));
    // Column 2 over rows 1 to 4 holds 10, nothing, 20,5 and 4, which add to 34,5, written with a
    // decimal comma.
    EXPECT_EQ(eval(QStringLiteral("vsData.Aggregate(2, 1, 2, 4, 2)")), QStringLiteral("34,5"));
    EXPECT_EQ(eval(QStringLiteral("vsData.FormatString")),
              QStringLiteral("Cuenta|Nombre|>Debe|>Haber"));

    // Select2 with -1 or two arguments picks the single cell; with a row span, rows in a column.
    ejecutar(QStringLiteral("vsData.Select2 3, 1, 4"));
    EXPECT_EQ(grilla0.Row(), 3);
    EXPECT_EQ(grilla0.RowSel(), 4);
    EXPECT_EQ(grilla0.ColSel(), 1);
    // With two arguments the selection ends on its own start cell.
    ejecutar(QStringLiteral("vsData.Select2 2, 0"));
    EXPECT_EQ(grilla0.RowSel(), 2);
    EXPECT_EQ(grilla0.ColSel(), 0);

    // The object follows the tab shown: the same line acts on the other grid.
    actual = &grilla1;
    ejecutar(QStringLiteral("vsData.AddItem \"otra\""));
    // The new row went to grilla1 after its header, while grilla0 keeps its 5 rows.
    EXPECT_EQ(grilla1.Rows(), 2);
    EXPECT_EQ(grilla0.Rows(), 5);
}

TEST_F(GrillaScriptTest, SubtotalsOutlineAndNodes)
{
    // Activo becomes row 1, a subtotal at outline level 0, with Caja and Banco as rows 2 and 3 at
    // level 1 beneath it.
    control.addCode(QStringLiteral(
        "Sub Arbol()\n"
        "  vsData.AddItem \"Activo\"\n"
        "  vsData.IsSubtotal(1) = True\n"
        "  vsData.RowOutlineLevel(1) = 0\n"
        "  vsData.AddItem \"Caja\" & vbTab & \"\" & vbTab & \"5\"\n"
        "  vsData.RowOutlineLevel(2) = 1\n"
        "  vsData.AddItem \"Banco\" & vbTab & \"\" & vbTab & \"7\"\n"
        "  vsData.RowOutlineLevel(3) = 1\n"
        "  vsData.OutlineCol = 0\n"
        "  vsData.OutlineBar = 1\n"
        "End Sub\n"));
    control.run(QStringLiteral("Arbol"));
    EXPECT_TRUE(grilla0.IsSubtotal(1));
    EXPECT_EQ(eval(QStringLiteral("vsData.IsSubtotal(1)")), QStringLiteral("Verdadero"));
    // Compared with the grid's own answer, so the test checks the passing through, not the node
    // search itself.
    EXPECT_EQ(eval(QStringLiteral("vsData.GetNodeRow(1, 2)")), QString::number(grilla0.GetNodeRow(1, 2)));
    EXPECT_EQ(eval(QStringLiteral("vsData.GetNode(1).Row")), QStringLiteral("1"));
    ejecutar(QStringLiteral("vsData.Outline 0"));
    // Removing row 3 (Banco) leaves the header, Activo and Caja.
    ejecutar(QStringLiteral("vsData.RemoveItem 3"));
    EXPECT_EQ(grilla0.Rows(), 3);
}

TEST_F(GrillaScriptTest, ErrorPolicy)
{
    // Leaves row 1 as the only data row, which the final checks expect still to be there.
    ejecutar(QStringLiteral("vsData.AddItem \"1\" & vbTab & \"a\""));
    const int alineacion = grilla0.ColAlignment(1);
    struct Caso {
        const char *codigo;
        int error;
    };
    // Each statement runs alone and must raise the listed error number, 0 meaning it ran with any
    // grid error dropped.
    const Caso casos[] = {
        // Cell reads and writes, sizing, selection and showing drop the grid's errors.
        {"x = vsData.Cell(0, 99, 99)", 0},
        {"vsData.Cell(6, 99, 0) = 255", 0},
        {"vsData.AutoSize 99", 0},
        {"vsData.Select2 99, 99", 0},
        {"vsData.ShowCell 99, 99", 0},
        // Indexed writes drop them, conversions included.
        {"vsData.RowHeight(99) = 300", 0},
        {"vsData.ColAlignment(1) = \"x\"", 0},
        // Structure, nodes, aggregates and plain properties hand them to the script.
        {"vsData.AddItem \"x\", 99", 9},
        {"x = vsData.Aggregate(2, 99, 0, 99, 0)", 9},
        {"x = vsData.GetNode(99)", 9},
        {"vsData.Row = 99", 9},
        {"x = vsData.ColWidth(99)", 9},
        // The member's own conversion fails before the grid is touched.
        {"vsData.ColPosition(1) = 300", 6},
        {"vsData.SelectionMode = 256", 6},
        {"vsData.Rows = \"muchas\"", 13},
        // Members that only write, or do not exist.
        {"x = vsData.TextMatrix(1, 1)", 438},
        {"x = vsData.Editable", 438},
        {"vsData.MouseRow = 1", 438},
        {"vsData.NoExiste = 1", 438},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(error(QString::fromLatin1(caso.codigo)), caso.error) << caso.codigo;
    // The failed insert and the failed alignment write left no trace: still one data row,
    // alignment unchanged.
    EXPECT_EQ(grilla0.Rows(), 2);
    EXPECT_EQ(grilla0.ColAlignment(1), alineacion);
    // A read outside the grid yields Empty rather than an error or a blank string.
    EXPECT_EQ(eval(QStringLiteral("IsEmpty(vsData.Cell(0, 99, 99))")), QStringLiteral("Verdadero"));
}

TEST_F(GrillaScriptTest, ForeColorBkgGoesThroughUnconverted)
{
    // Both properties are given strings and end up holding the numbers those strings spell.
    ejecutar(QStringLiteral("vsData.ForeColorBkg = \"255\""));
    ejecutar(QStringLiteral("vsData.ForeColor = \"65280\""));
    EXPECT_EQ(grilla0.ForeColorBkg(), 255);
    EXPECT_EQ(grilla0.ForeColor(), 65280);
}

namespace {

// The handler adds to and edits the fixture's items, as the checks on items show, and finds the
// pop-up through a lambda that returns null until construir runs.
class MenuScriptTest : public ::testing::Test {
protected:
    MenuScriptTest()
    {
        control.addObject(QStringLiteral("MnuGrid"), vb::DispatchRef(new clsMenu(&manejador)));
    }
    // The pop-up as the document builds it: the standard entry 100, then the script's items.
    void construir()
    {
        popup = barras.AddContextMenu(99, QString());
        popup->Controls().Add(ui::ControlType::Button, 100, QStringLiteral("Filtrar"));
        for (const ItemMenu &i : items) {
            // Id 0 and separator captions are left out, so after the test's adds the pop-up holds
            // 100, 1 and 3.
            if (i.id != 0 && i.caption != u"-")
                popup->Controls().Add(ui::ControlType::Button, i.id, i.caption);
        }
    }
    QString eval(const QString &e) { return vb::CStr(control.eval(e)); }

    QWidget ventana;
    ui::CommandBars barras{&ventana};
    ui::CommandBar *popup = nullptr;
    std::vector<ItemMenu> items{ItemMenu{}};
    ManejadorMenu manejador{items, [this] { return popup; }};
    vbscript::ScriptControl control;
};

} // namespace

TEST_F(MenuScriptTest, ItemsCaptionsActionsAndEntryStates)
{
    control.executeStatement(QStringLiteral("MnuGrid.AddMenu 0, \"nada\", \"\""));
    control.executeStatement(QStringLiteral("MnuGrid.AddMenu 1, \"Ver\", \"vymqfs:Ver [C0]\""));
    control.executeStatement(QStringLiteral("MnuGrid.AddMenu 2, \"-\", \"\", \"img\", True"));
    control.executeStatement(QStringLiteral("MnuGrid.AddMenu 3, \"Abrir\", \"vymqfs:Abrir\""));
    // Ids 1, 2 and 3 remain and the first is 1, so neither the default entry nor id 0 is among
    // them; the separator still counts.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].id, 1);
    // Id 300 raises a script error and adds nothing.
    EXPECT_THROW(control.executeStatement(QStringLiteral("MnuGrid.AddMenu 300, \"x\", \"y\"")), vb::Error);
    EXPECT_EQ(items.size(), 3u);

    // Before the pop-up is built, entry states read False and writes are lost.
    control.executeStatement(QStringLiteral("MnuGrid.Enabled(1) = False"));
    EXPECT_EQ(eval(QStringLiteral("MnuGrid.Enabled(1)")), QStringLiteral("Falso"));
    // popup is null until here, so the Enabled write just before went nowhere and entry 1 starts
    // enabled.
    construir();
    EXPECT_TRUE(popup->Controls().Find(1)->Enabled());

    // The caption change reaches both the item and the entry already in the pop-up.
    control.executeStatement(QStringLiteral("MnuGrid.Caption(3) = \"Abrir ficha\""));
    EXPECT_EQ(eval(QStringLiteral("MnuGrid.Caption(3)")), QStringLiteral("Abrir ficha"));
    EXPECT_EQ(popup->Controls().Find(3)->Caption(), QStringLiteral("Abrir ficha"));
    control.executeStatement(QStringLiteral("MnuGrid.Action(1) = \"vymqfs:Otra\""));
    EXPECT_EQ(items[0].accion, QStringLiteral("vymqfs:Otra"));
    // An id no item has reads empty and changes nothing.
    EXPECT_EQ(eval(QStringLiteral("MnuGrid.Caption(7)")), QString());
    control.executeStatement(QStringLiteral("MnuGrid.Action(7) = \"x\""));
    EXPECT_EQ(items[0].accion, QStringLiteral("vymqfs:Otra"));

    // States belong to the entries, standard ones included.
    control.executeStatement(QStringLiteral("MnuGrid.Enabled(100) = False"));
    control.executeStatement(QStringLiteral("MnuGrid.Checked(3) = True"));
    control.executeStatement(QStringLiteral("MnuGrid.Visible(1) = False"));
    EXPECT_FALSE(popup->Controls().Find(100)->Enabled());
    EXPECT_EQ(eval(QStringLiteral("MnuGrid.Checked(3)")), QStringLiteral("Verdadero"));
    EXPECT_EQ(eval(QStringLiteral("MnuGrid.Visible(1)")), QStringLiteral("Falso"));
}

#include "querydoc/frmfind.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

TEST(FindDialog, HistoryModesAndKeys)
{
    QWidget duenio;
    frmFind f;
    QSignalSpy siguientes(&f, &frmFind::FindNext);
    QSignalSpy comparaciones(&f, &frmFind::Compare);
    f.ShowMe(&duenio, QString(), 0);
    // Shown with no column name and 0, the column list holds one entry and no column is chosen.
    EXPECT_EQ(f.Find_Col(), -1);
    EXPECT_EQ(f.cfCol()->count(), 1);
    EXPECT_EQ(f.Find_TypeFind(), 0) << "anywhere in the field to begin with";

    // An empty text raises nothing; A, B, A and a differently written a all enter the history.
    f.bfNext()->click();
    EXPECT_EQ(siguientes.count(), 0);
    // The second A repeats the latest entry and is not added again; the lowercase a differs in
    // case, so it is; newest entries come first.
    for (const char *texto : {"A", "A", "B", "A", "a"}) {
        f.cfFind()->setEditText(QString::fromLatin1(texto));
        QTest::keyClick(f.cfFind(), Qt::Key_Return);
    }
    // Each Return raises FindNext, repeats included.
    EXPECT_EQ(siguientes.count(), 5);
    QStringList historia;
    for (int i = 0; i < f.cfFind()->count(); ++i)
        historia << f.cfFind()->itemText(i);
    EXPECT_EQ(historia, (QStringList{"a", "A", "B", "A"}));
    EXPECT_EQ(f.Find_Text(), QStringLiteral("a"));

    // The comparison: blank bounds raise nothing; a bound with blanks is handed over as typed.
    f.cfFindEn()->setCurrentIndex(1);
    // setCurrentIndex alone raises no activated signal, so the test emits it as a user's pick
    // would.
    emit f.cfFindEn()->activated(1);
    EXPECT_TRUE(f.Find_IsCompare());
    // Mode 1 is the comparison, reported as find type 3.
    EXPECT_EQ(f.Find_TypeFind(), 3);
    f.tMayor()->setText(QStringLiteral("   "));
    f.bfNext()->click();
    EXPECT_EQ(comparaciones.count(), 0);
    f.tMayor()->setText(QStringLiteral("  100"));
    f.bfNext()->click();
    EXPECT_EQ(comparaciones.count(), 1);
    EXPECT_EQ(f.Find_MayorIgual(), QStringLiteral("  100"));
    // Enter walks the bounds to the button without pressing it.
    QTest::keyClick(f.tMayor(), Qt::Key_Return);
    QTest::keyClick(f.tMenor(), Qt::Key_Return);
    EXPECT_EQ(comparaciones.count(), 1);

    // The filter role hides the dialog after its event.
    QSignalSpy filtros(&f, &frmFind::Filtrar);
    // false selects the filter role; the column name given becomes the list's second entry.
    f.ShowMe(&duenio, QStringLiteral("Cuenta"), 2, false);
    EXPECT_EQ(f.cfCol()->itemText(1), QStringLiteral("Cuenta"));
    f.bfNext()->click();
    EXPECT_EQ(filtros.count(), 1);
    EXPECT_FALSE(f.isVisible());
}
