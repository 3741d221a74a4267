// The list window offscreen: every seeded list through its commands, F2, Enter, filter, sort,
// export and print.
#include "fixture.h"

#include "crudform/clsambgenerico.h"
#include "crudform/frmabmgenerico.h"
#include "crudform/recursos.h"

#include "db/dbsetup.h"
#include "db/resultset.h"
#include "grid/flexgrid.h"
#include "grid/gridtypes.h"
#include "grid/sheetreader.h"
#include "grid/tests/paintedcell.h"
#include "ui/commandbarcontrol.h"
#include "ui/commandbars.h"
#include "ui/imageset.h"
#include "ui/printdocument.h"
#include "ui/vymcomboflat.h"
#include "vb/conversion.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace crudform::prueba {
namespace {

// Fixture for list-window tests on the demo database. Windows open with app key "VYM04" and are
// returned owned, so each one is destroyed when the test's pointer goes out of scope.
class Ventana : public BaseDemo {
protected:
    std::unique_ptr<frmABMGenerico> abrir(int16_t vista, int16_t empresa = 1)
    {
        // The 0 after the view opens the window browsing. A positive code opens it on that record,
        // and -1 with a value opens a new record (see OpensOnARecord…).
        frmABMGenerico::Entrada e{conexion, empresa, "VYM04", 1, 1, vista, 0, {}};
        auto ventana = std::make_unique<frmABMGenerico>(e);
        ventana->show();
        return ventana;
    }
    // The grid's texts of column `col`, in grid order, hidden rows left out.
    static QStringList columnaGrilla(frmABMGenerico &v, int col)
    {
        QStringList textos;
        grid::FlexGrid &g = v.grilla();
        // Starting at FixedRows skips the header row, and skipping hidden rows makes the result
        // match what a filter leaves on screen.
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            if (!g.RowHidden(r))
                textos << g.TextMatrix(r, col);
        return textos;
    }
    // Returns the first row where any column's text equals the given text, or -1 if there is none.
    // Hidden rows are searched too, so a filtered-out row still counts as present.
    static int filaDe(frmABMGenerico &v, const QString &texto)
    {
        grid::FlexGrid &g = v.grilla();
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c)
                if (g.TextMatrix(r, c) == texto)
                    return r;
        return -1;
    }
    // Fills what a definition requires: the first entry of list fields, 1 in number fields.
    static void completar(frmABMGenerico &v)
    {
        // The three value fields sit at Valor1, Valor1+1 and Valor1+2. Type 2 is filled through
        // its combo and type 1 through its text box; any other type, and a list with no entries,
        // is left as it is.
        const auto &campos = v.registro().definicion().campos;
        for (int n = 1; n <= 3; ++n) {
            const int tipo = campos[Valor1 + n - 1].tipo();
            if (tipo == 2 && v.cmbValor(n).ListCount() > 0)
                v.cmbValor(n).setListIndex(0);
            else if (tipo == 1)
                v.txtValor(n).setText("1");
        }
    }
};

// Runs the add/modify/delete cycle once per seeded view id.
class CadaLista : public Ventana, public ::testing::WithParamInterface<int> {};

TEST_P(CadaLista, AddsModifiesAndDeletesARecord)
{
    const int16_t vista = int16_t(GetParam());
    auto v = abrir(vista);
    // The row count before the add; the saved record must add exactly one row and the delete must
    // remove it again.
    const int filas = v->grilla().Rows();
    ASSERT_GT(filas, v->grilla().FixedRows()) << "the demo fills every list";
    const QString nombre = QStringLiteral("Prueba %1").arg(vista);

    // Command 3 starts an add: the record's state becomes "1" and the grid is disabled until the
    // save or cancel.
    v->ejecutarComando(3);
    EXPECT_EQ(v->registro().estado(), "1");
    EXPECT_FALSE(v->grilla().isEnabled());
    v->txtTexto(1).setText(nombre);
    completar(*v);
    v->ejecutarComando(6);
    ASSERT_TRUE(dialogos.errores.isEmpty()) << qPrintable(dialogos.errores.join("\n"));
    // If the save did not return to state "0", the last dialog text is printed to show why.
    ASSERT_EQ(v->registro().estado(), "0") << qPrintable(dialogos.mensajes.back().texto);
    EXPECT_EQ(v->grilla().Rows(), filas + 1);
    const int fila = filaDe(*v, nombre);
    ASSERT_GE(fila, 0);
    EXPECT_EQ(v->grilla().Row(), fila); // the saved record is the current row
    // The code of the record just saved; it must still be reported after the delete further down.
    const int32_t codigo = v->idModificado();
    EXPECT_GT(codigo, 0);

    // Command 4 opens the current row for modifying, in state "2", with the saved text loaded.
    v->ejecutarComando(4);
    EXPECT_EQ(v->registro().estado(), "2");
    EXPECT_EQ(v->txtTexto(1).text(), nombre);
    v->txtTexto(1).setText(nombre + " bis");
    v->ejecutarComando(6);
    EXPECT_EQ(v->registro().estado(), "0");
    EXPECT_GE(filaDe(*v, nombre + " bis"), 0);

    // The renamed row is made current so that command 5 deletes that row and no other.
    v->grilla().Select(filaDe(*v, nombre + " bis"), 0);
    v->ejecutarComando(5);
    EXPECT_EQ(v->grilla().Rows(), filas);
    EXPECT_EQ(filaDe(*v, nombre + " bis"), -1);
    EXPECT_EQ(v->idModificado(), codigo);
    // Every seeded view keeps its rows in genCodigoTexto, keyed by view id and code, so the
    // deleted record must leave no row there.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM genCodigoTexto WHERE CTeIDTipoVista = %1 "
                                    "AND CTeCodigo = %2")
                         .arg(vista)
                         .arg(codigo)),
              0);
    EXPECT_TRUE(dialogos.errores.isEmpty()) << qPrintable(dialogos.errores.join("\n"));
}

// The seventeen seeded views; each test instance is named VistaN after its view id.
INSTANTIATE_TEST_SUITE_P(Demo, CadaLista,
                         ::testing::Values(8, 9, 10, 14, 15, 16, 17, 21, 70, 71, 72, 77, 78, 79, 84,
                                           86, 108),
                         [](const auto &info) { return "Vista" + std::to_string(info.param); });

TEST_F(Ventana, OpensOnARecordOrOnANewValueAndReportsTheLastCodeSaved)
{
    // App key "VYM01", view 15, code 2: the window opens modifying the record with code 2,
    // "Ventas".
    frmABMGenerico::Entrada e{conexion, 1, "VYM01", 1, 1, 15, 2, {}};
    frmABMGenerico enCodigo(e);
    EXPECT_EQ(enCodigo.registro().estado(), "2");
    EXPECT_EQ(enCodigo.txtTexto(1).text(), "Ventas");
    // An id of -1 together with a value opens a new record whose short text is already filled in.
    e.idValor = -1;
    e.valor = "Compras";
    frmABMGenerico nuevo(e);
    EXPECT_EQ(nuevo.registro().estado(), "1");
    EXPECT_EQ(nuevo.txtTexto(1).text(), "Compras");

    // Through the entry class: the window is modal and its last save is reported.
    clsAMBGenerico clase;
    clase.setConeccion(conexion);
    clase.setAppKey("VYM01");
    clase.setEmpresa(1);
    // ActivarABM shows the window modally and blocks, so this zero-delay timer runs inside that
    // modal loop: it saves the prefilled record and closes the window.
    QTimer::singleShot(0, [] {
        auto *ventana = qobject_cast<frmABMGenerico *>(QApplication::activeModalWidget());
        ASSERT_NE(ventana, nullptr);
        EXPECT_EQ(ventana->txtTexto(1).text(), "Compras");
        ventana->ejecutarComando(6);
        ventana->reject();
    });
    EXPECT_TRUE(clase.ActivarABM(15, -1, "Compras"));
    // The new "Compras" department was saved with code 3, and IDModificado reports it after the
    // window closed.
    EXPECT_EQ(clase.IDModificado(), 3);
    EXPECT_EQ(columna("SELECT DepNombre FROM cceDepartamentos WHERE DepCodigo = 3"), "Compras");
    // Denied access shows its message and no window.
    SeguridadFalsa::letras.clear();
    // With no access, ActivarABM returns false and the access message names the application's
    // title.
    EXPECT_FALSE(clase.ActivarABM(15));
    EXPECT_EQ(dialogos.mensajes.back().texto,
              "Ud. no tiene acceso a la aplicación “Centros de Costo” .");
}

TEST_F(Ventana, F2OpensTheNestedListAndRefillsTheField)
{
    // View 17's first list field offers the taxes, and the demo holds one.
    auto v = abrir(17);
    v->ejecutarComando(3);
    ui::vymComboFlat &impuesto = v->cmbValor(1);
    ASSERT_EQ(impuesto.ListCount(), 1);
    // Without a selection F2 does nothing.
    QTest::keyClick(&impuesto, Qt::Key_F2);
    impuesto.setListIndex(0);
    bool abierta = false;
    // The nested window opens modally on F2, so its checks run from a timer. It cancels the open
    // record (7), adds "IRAE" (3, 6) and closes; the outer combo must then be refilled and show
    // the new entry.
    QTimer::singleShot(0, [&] {
        auto *anidada = qobject_cast<frmABMGenerico *>(QApplication::activeModalWidget());
        ASSERT_NE(anidada, nullptr);
        abierta = true;
        EXPECT_EQ(anidada->windowTitle(), "Impuestos");
        EXPECT_EQ(anidada->registro().estado(), "2"); // opened on the chosen tax
        anidada->ejecutarComando(7);
        anidada->ejecutarComando(3);
        anidada->txtTexto(1).setText("IRAE");
        anidada->ejecutarComando(6);
        anidada->reject();
    });
    // Only plain F2 opens the nested list; with Shift held, the timer is still pending and nothing
    // has opened.
    QTest::keyClick(&impuesto, Qt::Key_F2, Qt::ShiftModifier); // F2 with Shift: nothing
    EXPECT_FALSE(abierta);
    QTest::keyClick(&impuesto, Qt::Key_F2);
    EXPECT_TRUE(abierta);
    ASSERT_EQ(impuesto.ListCount(), 2);
    EXPECT_EQ(impuesto.Text(), "IRAE");
    // The yes/no check of a view without a look-up ignores F2.
    auto libros = abrir(108);
    bool otra = false;
    QTimer::singleShot(0, [&] {
        otra = QApplication::activeModalWidget() != libros.get();
        if (otra)
            QApplication::activeModalWidget()->close();
    });
    QTest::keyClick(&libros->chkValorSiNo(), Qt::Key_F2);
    // Lets the timer run, since no modal loop was started to run it.
    QApplication::processEvents();
    EXPECT_FALSE(otra);
}

TEST_F(Ventana, BarsShowTheWindowsPicturesAndNoBarName)
{
    auto v = abrir(71);
    QTest::qWait(50); // the bars are drawn on the next turn of the event loop
    const ui::ImageSet &imagenes = ui::ImageSet::recordCommands();
    int vistos = 0;
    // Record command ids. FindControls can return several controls per id; only those drawn as
    // tool buttons are counted, and each must show the recordCommands picture for its icon id at
    // 16 pixels.
    for (int id : {3, 4, 5, 6, 7, 10, 14, 15})
        for (ui::CommandBarControl *control : v->barras().FindControls(id)) {
            auto *boton = qobject_cast<QToolButton *>(v->barras().widgetFor(control));
            if (!boton)
                continue;
            ++vistos;
            ASSERT_TRUE(imagenes.hasImage(control->IconId())) << "command " << id;
            EXPECT_EQ(boton->icon().pixmap(16, 16).toImage(),
                      imagenes.pixmap(control->IconId(), 16).toImage())
                << "command " << id;
        }
    EXPECT_GE(vistos, 8); // the toolbar's five and its filter; export and print
    // No label on the window may show the default bar caption.
    for (const QLabel *etiqueta : v->findChildren<QLabel *>())
        EXPECT_NE(etiqueta->text(), "The Ribbon");
}

// The marked row reads: its letters are dark on the gold of the selection.
TEST_F(Ventana, TheMarkedRowsLettersAreDarkOnTheGold)
{
    auto v = abrir(71);
    QApplication::processEvents();
    grid::FlexGrid &g = v->grilla();
    ASSERT_FALSE(g.TextMatrix(g.Row(), 0).isEmpty());
    // paintedCell reports the cell's background and darkest painted colour. The current row must
    // be gold, and its text lightness must be below 64 of 255.
    const grid::PaintedCell celda = grid::paintedCell(g, g.Row(), 0);
    EXPECT_EQ(celda.back.name(), QStringLiteral("#ffd700"));
    EXPECT_LT(celda.darkest.lightness(), 64);
}

// The narrowest list window keeps the filter box on its toolbar, narrowed if need be, rather
// than behind the overflow button; where there is room the box has its full width.
TEST_F(Ventana, TheFilterBoxStaysOnTheToolbarOfANarrowList)
{
    // App key "VYM02" with view 10 gives the narrowest list window, set beside the wider view 17.
    frmABMGenerico::Entrada e{conexion, 1, "VYM02", 1, 1, 10, 0, {}};
    frmABMGenerico estrecha(e);
    estrecha.show();
    auto ancha = abrir(17);
    QApplication::processEvents();
    ASSERT_EQ(estrecha.width(), 380); // 5700 twips, the least a list window takes
    for (frmABMGenerico *v : {&estrecha, ancha.get()}) {
        SCOPED_TRACE(v->windowTitle().toStdString());
        // Control 11 is the filter box. It must be shown, end inside its toolbar, and keep at
        // least 46 pixels when narrow or 92 when there is room.
        const QWidget *caja = v->barras().widgetFor(v->barras().FindControl(11));
        ASSERT_NE(caja, nullptr);
        EXPECT_TRUE(caja->isVisible());
        EXPECT_LE(caja->geometry().right(), caja->parentWidget()->width());
        EXPECT_GE(caja->width(), v == &estrecha ? 46 : 92);
    }
}

// Another workstation deletes the row while the delete question is open: the delete says so
// and the grid shows the list as it now is.
TEST_F(Ventana, ADeleteThatFindsItsRowGoneSaysSoAndReloadsTheList)
{
    auto v = abrir(8);
    const int fila = filaDe(*v, "Vendedor");
    ASSERT_GE(fila, 0);
    v->grilla().Select(fila, 0);
    // A second connection to the same database file acts as the other workstation.
    db::Connection otra(dbsetup::connectString(archivo));
    // Runs each time a message is shown. Only at the delete question does it remove "Vendedor"
    // from that second connection and add "Auditor" there, before the answer comes back.
    dialogos.alMostrar = [&] {
        if (dialogos.mensajes.back().texto != "¿Confirma eliminar el dato seleccionado?")
            return;
        otra.execute("DELETE FROM genCodigoTexto WHERE CTeIDTipoVista = 8 AND CTeTextoCorto = "
                     "'Vendedor'");
        int32_t codigo = 0;
        EXPECT_EQ(AgregarValor(otra, 8, "genOcupaciones", "Auditor", codigo), 1);
    };
    v->grilla().setFocus();
    QTest::keyClick(&v->grilla(), Qt::Key_Delete);
    // Two messages: the question, then the notice that the row was already gone.
    ASSERT_EQ(dialogos.mensajes.size(), 2u);
    EXPECT_EQ(dialogos.mensajes[1].texto,
              "El registro fue eliminado recientemente.\r\nSe actualizarán los datos.");
    EXPECT_EQ(dialogos.mensajes[1].botones, 48);
    // The reload after the notice shows the list as the other connection left it.
    EXPECT_EQ(filaDe(*v, "Vendedor"), -1);
    EXPECT_GE(filaDe(*v, "Auditor"), 0);
    EXPECT_TRUE(dialogos.errores.isEmpty()) << qPrintable(dialogos.errores.join("\n"));
}

TEST_F(Ventana, EnterAfterTheLastFieldSaves)
{
    auto v = abrir(71);
    v->ejecutarComando(3);
    v->activateWindow();
    QTest::keyClick(&v->txtTexto(1), Qt::Key_Return); // empty: nothing
    EXPECT_EQ(v->registro().estado(), "1");
    v->txtTexto(1).setText("Nativa");
    QTest::keyClick(&v->txtTexto(1), Qt::Key_Return);
    EXPECT_EQ(v->registro().estado(), "1"); // on to the optional description
    QTest::keyClick(&v->txtTexto(2), Qt::Key_Return);
    EXPECT_EQ(v->registro().estado(), "0");
    EXPECT_GE(filaDe(*v, "Nativa"), 0);
}

// A rate typed with keys is stored as it was meant, or refused with the field's name and kept
// for the user to mend; a point is never taken for a thousands separator that scales it.
TEST_F(Ventana, ANumberFieldStoresWhatWasMeantOrNamesTheFieldAndKeepsTheText)
{
    // One typed rate; guardado is the text expected in cceTasasImpuestos, or null when the save
    // must be refused.
    struct Caso {
        const char *tecleado;
        const char *guardado; // null: refused
    };
    // A comma is the decimal mark and a point only a thousands separator before a comma: "1.234,5"
    // is stored as 1234,5. "10.5", "1,234.5" and "1.234" are refused instead of being read at some
    // other scale.
    const Caso casos[] = {
        {"10,5", "10,5"}, {"1.234,5", "1234,5"}, {"10.5", nullptr},
        {"1,234.5", nullptr}, {"1.234", nullptr}, {"abc", nullptr},
    };
    auto v = abrir(17);
    // The window must be active for typed keys and focus moves to reach its fields.
    QApplication::setActiveWindow(v.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tecleado);
        const QString nombre = QStringLiteral("Tasa %1").arg(++n);
        v->ejecutarComando(3);
        QTest::keyClicks(&v->txtTexto(1), nombre);
        QTest::keyClick(&v->txtTexto(1), Qt::Key_Return);
        v->cmbValor(1).setListIndex(0);
        QTest::keyClick(&v->cmbValor(1), Qt::Key_Return);
        // Enter moves from field to field; after the tax combo it must land on the rate.
        ASSERT_EQ(QApplication::focusWidget(), &v->txtValor(2));
        QTest::keyClicks(&v->txtValor(2), c.tecleado);
        // Cleared so that only this save's messages are checked.
        dialogos.mensajes.clear();
        QTest::keyClick(&v->txtValor(2), Qt::Key_Return); // the last field: the save
        const QString guardado = columna(
            QStringLiteral("SELECT TImTasa FROM cceTasasImpuestos WHERE TImNombre = '%1'")
                .arg(nombre));
        if (c.guardado) {
            EXPECT_EQ(guardado, c.guardado);
            EXPECT_EQ(v->registro().estado(), "0");
            continue;
        }
        // A refused rate stores no row, names the field, keeps the add open, and leaves both the
        // typed text and the focus on the rate.
        EXPECT_EQ(guardado, "");
        ASSERT_FALSE(dialogos.mensajes.empty());
        EXPECT_EQ(dialogos.mensajes.back().texto,
                  "El valor del campo Porcentaje: debe ser numérico.");
        EXPECT_EQ(v->registro().estado(), "1");
        EXPECT_EQ(v->txtValor(2).text(), c.tecleado);
        EXPECT_EQ(QApplication::focusWidget(), &v->txtValor(2));
        // Leaving the field keeps what was typed, too.
        QTest::keyClick(&v->txtValor(2), Qt::Key_Tab);
        EXPECT_EQ(v->txtValor(2).text(), c.tecleado);
        // Cancels the refused add so the next case starts a fresh one with command 3.
        v->ejecutarComando(7);
    }
}

// Ctrl+C copies in a text field, as every text field does, and keeps the edit; on any other
// field it is the cancel command.
TEST_F(Ventana, CtrlCCopiesInATextFieldAndCancelsOnAnyOtherField)
{
    auto v = abrir(17);
    QApplication::setActiveWindow(v.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    v->ejecutarComando(3);
    QTest::keyClicks(&v->txtTexto(1), "IVA cero");
    // Ctrl+C with a selection copies the selection to the clipboard.
    v->txtTexto(1).selectAll();
    QTest::keyClick(&v->txtTexto(1), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "IVA cero");
    v->txtTexto(1).deselect();
    // With nothing selected, Ctrl+C in a text field still copies rather than cancelling: the add
    // stays open and its text stays.
    QTest::keyClick(&v->txtTexto(1), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(v->registro().estado(), "1");
    EXPECT_EQ(v->txtTexto(1).text(), "IVA cero");

    v->cmbValor(1).setFocus();
    // On the combo, Ctrl+C runs the cancel command: the state returns to "0", the field is cleared
    // and the grid is enabled again.
    QTest::keyClick(&v->cmbValor(1), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(v->registro().estado(), "0");
    EXPECT_TRUE(v->txtTexto(1).text().isEmpty());
    EXPECT_TRUE(v->grilla().isEnabled());
}

// The two refusals whose texts the library's section first lacked tell the user why, in words,
// and keep the record as typed.
TEST_F(Ventana, ATaxTooManyAndAMissingCodeAreToldInWords)
{
    // Adds nine taxes at recipe positions 2 to 10, so the add below hits the ten-tax limit.
    for (int posicion = 2; posicion <= 10; ++posicion)
        conexion->execute(
            QStringLiteral("INSERT INTO cceImpuestos (ImpCodigo, ImpNombre, ImpPosTblReceta) "
                           "VALUES (%1, 'I%1', %1)")
                .arg(posicion));
    auto impuestos = abrir(16);
    impuestos->ejecutarComando(3);
    impuestos->txtTexto(1).setText("IMESI");
    impuestos->ejecutarComando(6);
    ASSERT_FALSE(dialogos.mensajes.empty());
    EXPECT_EQ(dialogos.mensajes.back().texto,
              "Ya hay diez impuestos: la tabla de recetas no admite más. Elimine un impuesto que "
              "no use para agregar otro.");
    // The refusal keeps the add open with "IMESI" still typed.
    EXPECT_EQ(dialogos.mensajes.back().botones, 48);
    EXPECT_EQ(impuestos->registro().estado(), "1");
    EXPECT_EQ(impuestos->txtTexto(1).text(), "IMESI");

    auto marcas = abrir(71);
    marcas->ejecutarComando(3);
    marcas->txtTexto(1).setText("Nueva");
    // Set before the save so that getting a new code fails. The one error logged is the message
    // followed by " | ", and the add stays open.
    UtilidadesPrueba::contadorFalla = true;
    marcas->ejecutarComando(6);
    ASSERT_EQ(dialogos.errores.size(), 1);
    EXPECT_EQ(dialogos.errores[0],
              "No se pudo obtener un código nuevo para el registro. Inténtelo nuevamente. | ");
    EXPECT_EQ(marcas->registro().estado(), "1");
    EXPECT_EQ(marcas->txtTexto(1).text(), "Nueva");
}

TEST_F(Ventana, FilterSortAndTheAlignmentOfTheNextLoad)
{
    // Adds "Campo", "Cosecha" and "Nórdica" with codes 10 to 12; together with the demo's row, the
    // list has four rows.
    for (int i = 0; i < 3; ++i)
        conexion->execute(
            QStringLiteral("INSERT INTO Marcas (MarCodigo, MarNombre) VALUES (%1, '%2')")
                .arg(10 + i)
                .arg(QStringList{"Campo", "Cosecha", "Nórdica"}[i]));
    auto v = abrir(71);
    v->setTextoFiltro("co");
    // Command 10 applies the filter text, and running it again lifts the filter. "co" keeps only
    // "Cosecha", so the match ignores letter case.
    v->ejecutarComando(10);
    EXPECT_EQ(columnaGrilla(*v, 0), QStringList({"Cosecha"}));
    v->ejecutarComando(10);
    EXPECT_EQ(columnaGrilla(*v, 0).size(), 4);
    // FiltrarGrilla with this pattern hides every row, and an empty pattern shows all four again.
    v->FiltrarGrilla("C?S#");
    EXPECT_TRUE(columnaGrilla(*v, 0).isEmpty());
    v->FiltrarGrilla("");
    EXPECT_EQ(columnaGrilla(*v, 0).size(), 4);

    // The first click on a header sorts ascending and the second descending.
    v->ordenarPorEncabezado(0);
    EXPECT_EQ(columnaGrilla(*v, 0).first(), "Campo");
    v->ordenarPorEncabezado(0);
    EXPECT_EQ(columnaGrilla(*v, 0).first(), "Nórdica");

    // Sorting the tax positions' column does not change how it is aligned next time.
    auto impuestos = abrir(16);
    // Sorts the positions column and then reloads; the cell in row 1 of that column must still be
    // aligned right-centre.
    impuestos->ordenarPorEncabezado(2);
    impuestos->CargarGrilla();
    EXPECT_EQ(vb::CInt(impuestos->grilla().Cell(grid::cpAlignment, 1, 2)), grid::alignRightCenter);
}

// Under a filter the commands act on the shown row the user clicked: the filter and the reload
// after a delete move the current row off the rows it hides, and with no row shown Delete and
// Modify have nothing to act on.
TEST_F(Ventana, AFilteredListActsOnlyOnTheShownRowTheUserClicked)
{
    // View 9 holds "Agropecuario", "Comercio", "Industria" and "Servicios", and it opens on
    // "Agropecuario".
    auto v = abrir(9);
    QApplication::setActiveWindow(v.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    grid::FlexGrid &g = v->grilla();
    ASSERT_EQ(g.TextMatrix(g.Row(), 0), "Agropecuario");
    auto *caja = qobject_cast<QLineEdit *>(v->barras().widgetFor(v->barras().FindControl(11)));
    ASSERT_NE(caja, nullptr);
    // Clicks the centre of the first cell of the row holding the text.
    const auto clic = [&](const QString &texto) {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {},
                          g.cellRect(filaDe(*v, texto), 0).center());
    };
    // The view's short texts in alphabetical order, joined by "|".
    const auto giros = [&] {
        return columna("SELECT CTeTextoCorto FROM genCodigoTexto WHERE CTeIDTipoVista = 9 "
                       "ORDER BY CTeTextoCorto");
    };
    // The enabled states of commands 4 (modify) and 5 (delete).
    const auto habilitados = [&] {
        return std::pair(v->barras().FindAction(4)->Enabled(),
                         v->barras().FindAction(5)->Enabled());
    };

    // "s" hides "Agropecuario" and "Comercio", and the current row moves to "Industria", the first
    // row still shown.
    QTest::keyClicks(caja, "s");
    QTest::keyClick(caja, Qt::Key_Return);
    ASSERT_EQ(columnaGrilla(*v, 0), QStringList({"Industria", "Servicios"}));
    EXPECT_EQ(g.TextMatrix(g.Row(), 0), "Industria");
    clic("Servicios");
    // Enter on the grid opens the clicked row for modifying.
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_EQ(v->registro().estado(), "2");
    EXPECT_EQ(v->txtTexto(1).text(), "Servicios");
    v->ejecutarComando(7);

    clic("Industria");
    // Delete removes the clicked row. The reload keeps the filter and moves the current row to the
    // one row left shown.
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(giros(), "Agropecuario|Comercio|Servicios");
    ASSERT_EQ(columnaGrilla(*v, 0), QStringList({"Servicios"})); // the reload keeps the filter
    EXPECT_EQ(g.TextMatrix(g.Row(), 0), "Servicios");
    EXPECT_EQ(habilitados(), std::pair(true, true));
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(giros(), "Agropecuario|Comercio");

    ASSERT_TRUE(columnaGrilla(*v, 0).isEmpty());
    EXPECT_EQ(habilitados(), std::pair(false, false));
    dialogos.mensajes.clear();
    // A click below the last row leaves no shown row under it. Delete, Enter and commands 4 and 5
    // then show no message, change nothing and remove nothing.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(5, g.viewport()->height() - 5));
    QTest::keyClick(&g, Qt::Key_Delete);
    QTest::keyClick(&g, Qt::Key_Return);
    v->ejecutarComando(4);
    v->ejecutarComando(5);
    EXPECT_TRUE(dialogos.mensajes.empty());
    EXPECT_EQ(v->registro().estado(), "0");
    EXPECT_EQ(giros(), "Agropecuario|Comercio");

    v->ejecutarComando(10); // the filter lifted, both rows can be acted on again
    EXPECT_EQ(columnaGrilla(*v, 0).size(), 2);
    EXPECT_EQ(habilitados(), std::pair(true, true));
}

TEST_F(Ventana, KeysAndAHeaderSortNeverMakeARowTheFilterHidCurrent)
{
    auto v = abrir(9);
    QApplication::setActiveWindow(v.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
    grid::FlexGrid &g = v->grilla();
    auto *caja = qobject_cast<QLineEdit *>(v->barras().widgetFor(v->barras().FindControl(11)));
    ASSERT_NE(caja, nullptr);
    QTest::keyClicks(caja, "s"); // hides Agropecuario and Comercio, the first two rows
    QTest::keyClick(caja, Qt::Key_Return);
    ASSERT_EQ(columnaGrilla(*v, 0), QStringList({"Industria", "Servicios"}));
    // The current row's text, or "(oculta)" when the current row is one the filter hides.
    const auto actual = [&] {
        return g.RowHidden(g.Row()) ? QStringLiteral("(oculta)") : g.TextMatrix(g.Row(), 0);
    };

    // Each key must leave the current row on a shown row. Up from "Industria" stays there instead
    // of moving to the hidden "Comercio" above it.
    const struct {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        const char *fila;
    } casos[] = {
        {Qt::Key_End, Qt::ControlModifier, "Servicios"},
        {Qt::Key_Home, Qt::ControlModifier, "Industria"},
        {Qt::Key_PageDown, {}, "Servicios"},
        {Qt::Key_PageUp, {}, "Industria"},
        {Qt::Key_Up, {}, "Industria"},
    };
    for (const auto &caso : casos) {
        QTest::keyClick(&g, caso.tecla, caso.modificadores);
        EXPECT_EQ(actual().toStdString(), caso.fila) << caso.tecla;
    }

    // A click on the header cell sorts by that column, which puts a hidden row first; the current
    // row stays on the shown row, so Delete removes "Industria".
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(0, 0).center());
    EXPECT_EQ(actual().toStdString(), "Industria"); // the ascending sort put a hidden row first
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(columna("SELECT CTeTextoCorto FROM genCodigoTexto WHERE CTeIDTipoVista = 9 "
                      "ORDER BY CTeTextoCorto"),
              "Agropecuario|Comercio|Servicios");
}

TEST_F(Ventana, TheHeadersSortOutlivesTheReloadAfterASave)
{
    auto v = abrir(71);
    // Two header clicks sort descending, so after the save "Zafiro" must come first and be the
    // current row.
    v->ordenarPorEncabezado(0);
    v->ordenarPorEncabezado(0); // descending
    v->ejecutarComando(3);
    v->txtTexto(1).setText("Zafiro");
    v->ejecutarComando(6);
    ASSERT_EQ(v->registro().estado(), "0");
    const QStringList nombres = columnaGrilla(*v, 0);
    ASSERT_GT(nombres.size(), 1);
    EXPECT_EQ(nombres.first(), "Zafiro");
    EXPECT_EQ(v->grilla().TextMatrix(v->grilla().Row(), 0), "Zafiro"); // still the saved one
}

TEST_F(Ventana, EscInAnEditCancelsItAndKeepsTheWindowOpen)
{
    // Checked once for an add (3) and once for a modify (4).
    for (const int comando : {3, 4}) {
        auto v = abrir(71);
        const int filas = v->grilla().Rows();
        v->activateWindow();
        v->ejecutarComando(comando);
        ASSERT_NE(v->registro().estado(), "0");
        v->txtTexto(1).setFocus();
        v->txtTexto(1).setText("A medio escribir");
        QTest::keyClick(&v->txtTexto(1), Qt::Key_Escape);
        EXPECT_TRUE(v->isVisible()) << "command " << comando;
        EXPECT_EQ(v->registro().estado(), "0");
        EXPECT_TRUE(v->grilla().isEnabled());
        EXPECT_EQ(v->grilla().Rows(), filas);
        // Esc discarded the edit: the row count is unchanged and no row holds the half-typed name.
        EXPECT_EQ(contar("SELECT COUNT(*) FROM Marcas WHERE MarNombre = 'A medio escribir'"), 0);
        // Browsing, Esc closes the window as before.
        QTest::keyClick(&v->grilla(), Qt::Key_Escape);
        EXPECT_FALSE(v->isVisible());
    }
}

TEST_F(Ventana, ColumnWidthsSetByTheUserAreKeptWhenTheWindowCloses)
{
    {
        // Opening and closing without resizing must leave the stored widths as they were.
        auto v = abrir(72);
        v->reject();
    }
    EXPECT_EQ(columna("SELECT ABMColumnasAncho FROM ABMGenerico WHERE ABMIDFormVista = 72"), "2500|1500|1000");
    auto v = abrir(72);
    v->grilla().setColWidth(1, 2200);
    // Emitted by hand as a user resize would, so that the new width of column 1, 2200, is the one
    // stored when the window closes.
    emit v->grilla().AfterUserResize(0, 1);
    v->reject();
    EXPECT_EQ(columna("SELECT ABMColumnasAncho FROM ABMGenerico WHERE ABMIDFormVista = 72"), "2500|2200|1000");
}

TEST_F(Ventana, ExportsASpreadsheetAndCommaSeparatedText)
{
    auto v = abrir(72);
    const int columnas = v->grilla().Cols();
    struct Caso {
        int filtro;
        QString archivo;
    };
    // Filter 1 is the spreadsheet and filter 2 the comma-separated text; the injected chooser
    // stands in for the file dialog and returns the path.
    for (const Caso &c :
         {Caso{1, dir.filePath("unidades.xlsx")}, Caso{2, dir.filePath("unidades.csv")}}) {
        QString propuesto;
        frmABMGenerico::setElegirArchivo([&](const QString &, const QString &nombre, int &filtro) {
            propuesto = nombre;
            filtro = c.filtro;
            return c.archivo;
        });
        // Queues the reply to the question asked after the export.
        dialogos.respuestas = {7};
        v->ejecutarComando(14);
        // The proposed file name is "datos_" followed by the list's title.
        EXPECT_EQ(propuesto, "datos_Unidades de Medida");
        // Exporting must not leave extra columns in the grid.
        EXPECT_EQ(v->grilla().Cols(), columnas);
        EXPECT_EQ(dialogos.mensajes.back().texto,
                  "Los datos se han exportado con éxito.\r\n¿Desea abrir el archivo ahora?");
        ASSERT_TRUE(QFile::exists(c.archivo));
    }
    // Puts the default file chooser back for later tests.
    frmABMGenerico::setElegirArchivo({});
    QFile csv(dir.filePath("unidades.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(texto.contains("Unidad")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("Kilogramo,kg,3")) << qPrintable(texto);

    const grid::Sheet leida = grid::readSpreadsheet(dir.filePath("unidades.xlsx"));
    // Rebuilds the sheet as rows of cell texts from the cells read. Three rows (a header and two
    // data rows) and three columns show that no filler column was written.
    std::vector<QStringList> hoja(leida.rows, QStringList(leida.cols));
    for (const grid::SheetCell &celda : leida.cells)
        hoja[celda.row][celda.col] = celda.text;
    ASSERT_EQ(hoja.size(), 3u);
    EXPECT_EQ(hoja[0], QStringList({"Unidad", "Abreviación", "Decimales"})); // no filler column
    EXPECT_EQ(hoja[1], QStringList({"Kilogramo", "kg", "3"})); // sorted by the first column
}

TEST_F(Ventana, EveryPrintedPageCarriesItsNumberOfTheCount)
{
    // 150 extra brands make the printout run to more than one page.
    for (int i = 0; i < 150; ++i)
        conexion->execute(
            QStringLiteral("INSERT INTO Marcas (MarCodigo, MarNombre) VALUES (%1, 'Marca %1')")
                .arg(100 + i));
    auto v = abrir(71);
    const std::unique_ptr<ui::PrintDocument> documento = v->documentoImpresion();
    const int paginas = documento->pageCount();
    ASSERT_GE(paginas, 2);
    const QString pdf = dir.filePath("marcas.pdf");
    ASSERT_TRUE(documento->writePdf(pdf));
    QProcess texto;
    // pdftotext with -layout turns the PDF into text, so the footer "p de N" can be searched for
    // every page.
    texto.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString salida = QString::fromUtf8(texto.readAllStandardOutput());
    for (int p = 1; p <= paginas; ++p)
        EXPECT_TRUE(salida.contains(QStringLiteral("%1 de %2").arg(p).arg(paginas))) << p;
    EXPECT_TRUE(salida.contains("Pelmo Software"));
    EXPECT_TRUE(salida.contains("Marcas"));
}

} // namespace
} // namespace crudform::prueba
