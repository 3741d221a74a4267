/*
 * Tests how the entry views fill a grid from the database: the last-five and recent views, custom
 * loads by entry ID, the month menu with its closing marks, and the legend search. The fixture
 * supplies a connection, a view object, a recording grid, a search stub and a host that records
 * error dialogs. Each test picks a view with setVista before CargarVista or MarcarVista reads it.
 * The last test swaps the recording grid for ModeloAsientos over a real GridEngine and checks the
 * row layout, text and formats.
 */
#include "hostprueba.h"

#include "vb/format.h"

namespace journaldoc::testing {
namespace {

using VistasTest = DocumentoTest;

TEST_F(VistasTest, LastFiveLoadsHeadersLinesAndTheNewEntryRow)
{
    // View 1 is the one whose caption reads "Últimos 5 ingresados", and its menu item is checked
    // as marked below.
    vistas->setVista(1);
    vistas->CargarVista();
    // Builds the expected IDs straight from the table: the five highest AsiIDs of company 1 that
    // are not in state 9, then re-sorted by date and ID, which is the order the grid must show
    // them in.
    const auto ultimos = [&] {
        QList<int32_t> ids;
        auto rs = conexion->openResultset(QStringLiteral(
            "SELECT AsiID FROM (SELECT AsiID, AsiFechaAsiento FROM cceAsientos WHERE AsiEmpresa = "
            "1 "
            "AND AsiEstado <> 9 ORDER BY AsiID DESC LIMIT 5) ORDER BY AsiFechaAsiento, AsiID"));
        for (; !rs->eof(); rs->moveNext())
            ids << vb::CLng(rs->value(0));
        return ids;
    }();
    EXPECT_EQ(grilla.ids(), ultimos);
    EXPECT_EQ(grilla.cerrados, 5);
    // The last grid row is always the new-entry row, after all the loaded entries.
    EXPECT_EQ(grilla.Texto(grilla.Rows() - 1, 0), "Nuevo Asiento");
    EXPECT_EQ(vistas->Caption(), "Ver : Últimos 5 ingresados");
    EXPECT_TRUE(vistas->Marcado(1));
    EXPECT_FALSE(vistas->Marcado(0));
    // CargarVista must clear the current heading row, so no stale selection points into the
    // reloaded grid.
    EXPECT_EQ(grilla.Actual().filaCabezal, -1); // reset after the load
    EXPECT_TRUE(grilla.redibujar);
    EXPECT_FALSE(host->esperando);

    // Header data and marks of the drafts and of the incomplete entry.
    const int borrador = grilla.filaDe(115);
    ASSERT_GT(borrador, 0);
    EXPECT_EQ(grilla.filas[borrador].marca, "borrador");
    EXPECT_EQ(TextoDato(grilla.Dato(borrador, 5)), "7:0");
    EXPECT_EQ(grilla.Texto(borrador, 4), "Ventas");
    EXPECT_EQ(grilla.filas[grilla.filaDe(116)].marca, "inconcluso");
}

TEST_F(VistasTest, LinesCarryTheirSideCurrencyRateAndKey)
{
    // Gives entry 24 a type with no matching book, which the last check of this test relies on for
    // its empty column 4.
    conexion->execute(QStringLiteral("UPDATE cceAsientos SET AsiTipo = 99 WHERE AsiID = 24"));
    cargar(QStringLiteral("24"));
    ASSERT_EQ(grilla.renglones.size(), 2u);
    const RenglonAsiento &dolar = grilla.renglones[0];
    EXPECT_TRUE(dolar.debe);
    EXPECT_EQ(dolar.clave.moneda, 2);
    EXPECT_DOUBLE_EQ(dolar.importeMonedaCuenta, 5000);
    // The book amount is the account-currency amount times the line's rate: 5000 × 38.48 = 192400.
    EXPECT_DOUBLE_EQ(dolar.importe, 192400);
    EXPECT_NEAR(dolar.tasa, 38.48, 1e-9);
    EXPECT_EQ(TextoDato(grilla.Dato(dolar.fila, 1)), "4|0|0|2|1");
    // The second line is the credit side, in currency 1, so its rate is exactly 1.
    const RenglonAsiento &ventas = grilla.renglones[1];
    EXPECT_FALSE(ventas.debe);
    EXPECT_EQ(ventas.clave.moneda, 1);
    EXPECT_DOUBLE_EQ(ventas.tasa, 1);
    EXPECT_EQ(grilla.Texto(ventas.fila, 1), "4.1 - Ventas");
    // A book that no longer exists shows no name.
    EXPECT_EQ(grilla.Texto(grilla.filaDe(24), 4), QString());

    // An empty result leaves the title row and the new-entry row.
    cargar(QStringLiteral("0"));
    // Loading ID 0 matches no entry, so only the title row and the new-entry row remain.
    EXPECT_EQ(grilla.Rows(), 2);
    EXPECT_EQ(grilla.Texto(1, 0), "Nuevo Asiento");
}

// A host whose account labels name the line's project.
class HostConProyecto : public HostPrueba {
public:
    using HostPrueba::HostPrueba;
    // Appends the project in brackets only when it is non-empty, e.g. ("4.1", "Ventas", "NOR")
    // gives "4.1 - Ventas (NOR)". The last argument is ignored.
    QString TextoCuenta(const QString &codigo, const QString &nombre, const QString &proyecto,
                        const QString &) override
    {
        return codigo + QStringLiteral(" - ") + nombre
               + (proyecto.isEmpty() ? QString() : QStringLiteral(" (") + proyecto + u')');
    }
};

TEST_F(VistasTest, LinesOfOneAccountShowTheLabelOfTheirOwnProject)
{
    // The view makes each label once: lines of one account under other projects keep theirs.
    conexion->execute(QStringLiteral("INSERT INTO cceProyectos (ProCodigo, ProNombre, ProAbreviacion) "
                                     "VALUES (71, 'Norte', 'NOR')"));
    // Two projects, so the same account can appear under two different labels.
    conexion->execute(QStringLiteral("INSERT INTO cceProyectos (ProCodigo, ProNombre, ProAbreviacion) "
                                     "VALUES (72, 'Sur', 'SUR')"));
    conexion->execute(QStringLiteral("UPDATE cceAsientoCuenta SET ACuProyecto = 71 "
                                     "WHERE ACuIDAsiento = 24 AND ACuOrden = 2"));
    // Two more lines of that account: one under the other project, one under none.
    for (const char *const ordenProyecto : {"3, 72", "4, NULL"}) {
        conexion->execute(QStringLiteral("INSERT INTO cceAsientoCuenta (ACuIDAsiento, ACuOrden, "
                                         "ACuProyecto, ACuCuenta, ACuHaber, ACuImporteMC) "
                                         "SELECT 24, %1, ACuCuenta, 1, 1 FROM cceAsientoCuenta "
                                         "WHERE ACuIDAsiento = 24 AND ACuOrden = 2")
                              .arg(QLatin1String(ordenProyecto)));
    }
    // Uses its own host and view object but shares the fixture's grid and search stub, so the
    // results land in grilla.
    HostConProyecto conProyecto(conexion);
    VistasAsientos vistasProyecto(conProyecto, grilla, busqueda);
    vistasProyecto.setVista(kVistaPersonalizada);
    vistasProyecto.CargarVista(VistaDeAsientos(QStringLiteral("24")));
    QStringList etiquetas;
    for (const RenglonAsiento &r : grilla.renglones) {
        // Keeps only the labels of account 4.1 and sorts them, so the check does not depend on
        // line order.
        if (r.textoCuenta.startsWith(u"4.1 "))
            etiquetas << r.textoCuenta;
    }
    etiquetas.sort();
    EXPECT_EQ(etiquetas,
              QStringList({"4.1 - Ventas", "4.1 - Ventas (NOR)", "4.1 - Ventas (SUR)"}));
}

TEST_F(VistasTest, RecentViewKeepsOnlyDraftsAndRowsNotStored)
{
    vistas->setVista(kVistaRecientes);
    vistas->CargarVista();
    // With nothing loaded yet, the recent view leaves only the title row and the new-entry row.
    EXPECT_EQ(grilla.Rows(), 2); // the new-entry row on an empty grid

    // Loads four entries first; the recent view then keeps only 114 and 115 from what the grid
    // holds.
    cargar(QStringLiteral("113,114,115,116"));
    vistas->setVista(kVistaRecientes);
    vistas->CargarVista();
    EXPECT_EQ(grilla.ids(), (QList<int32_t>{114, 115}));
    EXPECT_EQ(grilla.Texto(grilla.Rows() - 1, 0), "Nuevo Asiento");
    EXPECT_EQ(vistas->Caption(), "Ver : Recién ingresados");

    // A failing statement is reported, with the view's own text.
    vistas->setVista(7);
    vistas->CargarVista();
    ASSERT_EQ(host->dialogos.errores.size(), 1u);
    EXPECT_TRUE(host->dialogos.errores[0].prompt.startsWith("Error al cargar los asientos."));
}

TEST_F(VistasTest, MonthMarksReadOnlyTheCompanysClosingDates)
{
    const vb::Date hoy = vb::Today();
    const vb::Date mes = vb::DateSerial(vb::Year(hoy), vb::Month(hoy), 1);
    // Clears every account's closing date, so no month in the menu may carry the "(cerrado)" mark.
    conexion->execute(QStringLiteral("UPDATE cceCuentas SET CueFechaCerrada = NULL"));
    vistas->CargarMenuMeses();
    const auto &meses = vistas->Meses();
    // Item 0 is the first day of the current month, and item 11 is eleven months earlier.
    EXPECT_EQ(meses[0].primerDia, mes);
    EXPECT_EQ(meses[11].primerDia, vb::DateAdd(QStringLiteral("m"), -11, mes));
    EXPECT_EQ(meses[1].caption, vb::Format(vb::Variant(vb::DateAdd(QStringLiteral("m"), -1, mes)),
                                           QStringLiteral("Mmmm yyyy")));
    for (const ItemMes &item : meses)
        EXPECT_FALSE(item.caption.endsWith("(cerrado)")) << item.caption.toStdString();

    // Another company's account closed this month marks nothing here.
    const QString fecha = vb::Format(vb::Variant(vb::DateAdd(QStringLiteral("d"), 14, mes)),
                                     QStringLiteral("yyyymmdd"));
    // A second company whose account closes this month must not mark company 1's months.
    conexion->execute(QStringLiteral(
        "INSERT INTO cceEmpresas (EmpID, EmpNombre, EmpMonedaContabilidad) VALUES (2, 'Otra', 1)"));
    conexion->execute(
        QStringLiteral("INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, "
                       "CueTipo, CueMoneda, CueFechaCerrada) VALUES (90, 2, '1', 'Caja', 8, "
                       "1, '%1')")
            .arg(fecha));
    vistas->CargarMenuMeses();
    EXPECT_FALSE(vistas->Meses()[1].caption.endsWith("(cerrado)"));

    // The company's own account closed on the 15th marks the months before, not this one.
    conexion->execute(
        QStringLiteral("UPDATE cceCuentas SET CueFechaCerrada = '%1' WHERE CueID = 2").arg(fecha));
    vistas->CargarMenuMeses();
    EXPECT_FALSE(vistas->Meses()[0].caption.endsWith("(cerrado)"));
    EXPECT_TRUE(vistas->Meses()[1].caption.endsWith(" (cerrado)"));
    EXPECT_TRUE(vistas->Meses()[11].caption.endsWith(" (cerrado)"));

    // kVistaPrimerMes + 1 selects month item 1, and MarcarVista must put that month's name into
    // the caption.
    vistas->setVista(kVistaPrimerMes + 1);
    vistas->MarcarVista();
    EXPECT_EQ(vistas->Caption(), "Ver : "
                                     + vb::Format(vb::Variant(vistas->Meses()[1].primerDia),
                                                  QStringLiteral("Mmmm yyyy")));
}

TEST_F(VistasTest, SearchFindsLegendsLiterallyAndRepeats)
{
    // The quote is doubled inside the SQL literal. The search must match the quote and "--" as
    // plain text, not break the statement built from them.
    conexion->execute(QStringLiteral(
        "UPDATE cceAsientos SET AsiLeyenda = 'Pago a O''Brien; --' WHERE AsiID = 7"));
    busqueda.criterios.leyenda = QStringLiteral("Pago a O'Brien; --");
    vistas->BuscarAsientos(true);
    EXPECT_EQ(busqueda.clave, "VYM01");
    EXPECT_EQ(grilla.ids(), QList<int32_t>{7});
    EXPECT_EQ(vistas->Vista(), kVistaPersonalizada);
    EXPECT_TRUE(vistas->BusquedaHecha());
    EXPECT_EQ(vistas->Caption(), "Ver : Personalizada");

    // "*" matches anything, and the legend only has to begin with the pattern.
    busqueda.criterios.leyenda = QStringLiteral("Venta*exterior");
    busqueda.criterios.estado = 3;
    // Called with false after new criteria are set, the search must not show its dialog again,
    // which is what mostrada staying at 1 checks.
    vistas->BuscarAsientos(false);
    EXPECT_EQ(busqueda.mostrada, 1);
    // The expected count is queried from the table, so the test does not depend on how many such
    // legends the data holds.
    EXPECT_EQ(grilla.ids().size(),
              vb::CLng(valor(QStringLiteral("SELECT COUNT(*) FROM cceAsientos WHERE AsiLeyenda "
                                            "LIKE 'Venta al exterior%' AND AsiEstado = 1"))));

    // Cancelling the dialog leaves the view; a date that is no date is reported.
    const QList<int32_t> antes = grilla.ids();
    // A dialog that is not accepted must leave the grid as it was.
    busqueda.acepta = false;
    vistas->BuscarAsientos(true);
    EXPECT_EQ(grilla.ids(), antes);
    busqueda.acepta = true;
    // An unparseable start date must raise an error dialog and also leave the grid untouched.
    busqueda.criterios.fechaDesde = QStringLiteral("31/02/zz");
    vistas->BuscarAsientos(true);
    ASSERT_EQ(host->dialogos.errores.size(), 1u);
    EXPECT_TRUE(host->dialogos.errores[0].prompt.startsWith("Error al acceder a búsqueda."));
    EXPECT_EQ(grilla.ids(), antes);
}

} // namespace
} // namespace journaldoc::testing

#include "docs/journaldoc/modeloasientos.h"
#include "grid/gridengine.h"

namespace journaldoc::testing {
namespace {

// The loader writing through the grid model itself.
TEST_F(VistasTest, TheGridModelShowsLoadedEntriesWithTheirDifferenceRows)
{
    grid::GridEngine engine;
    AjustesGrilla ajustes;
    ajustes.monedaContable = 1;
    // Every currency gets default formats, so amounts show with the engine's default separators.
    ajustes.datoMoneda = [](int16_t) { return FormatosMoneda{}; };
    ModeloAsientos modelo(engine, ajustes);
    VistasAsientos conModelo(*host, modelo, busqueda);
    conModelo.setVista(kVistaPersonalizada);
    // Builds a custom view query for the given IDs, sorted by date then ID. The second member is
    // left empty.
    const auto cargar = [&](const char *ids) {
        conModelo.CargarVista({QStringLiteral("Select * ") + ClausulaFromAsientos()
                                   + QStringLiteral(" Where AsiID IN (%1) Order By "
                                                    "AsiFechaAsiento, AsiID")
                                         .arg(QLatin1String(ids)),
                               {}});
    };
    cargar("24, 116");
    // 24: heading and two lines; 116: heading, two lines and its difference row; new-entry row.
    ASSERT_EQ(modelo.Rows(), 1 + 3 + 4 + 1);
    // Row 2 is entry 24's first line. Column 4 shows the rate 38.48 with a comma decimal, and
    // columns 5 and 2 show the 5000 and 192400 amounts.
    EXPECT_EQ(modelo.Texto(2, 0), "1.3 - Banco caja de ahorro en dólares");
    EXPECT_EQ(modelo.Texto(2, 4), "38,480");
    EXPECT_EQ(engine.displayText(2, 5), "5.000,00");
    EXPECT_EQ(engine.displayText(2, 2), "192.400,00");
    EXPECT_EQ(modelo.IconoFila(4), "inconcluso");
    // Row 7 is entry 116's difference row: an empty line key, placeholder account text and the
    // 200.00 difference.
    EXPECT_EQ(TextoDato(modelo.Dato(7, 1)), kClaveRenglonVacio);
    EXPECT_EQ(modelo.Texto(7, 1), "................?");
    EXPECT_EQ(engine.displayText(7, 3), "200,00");
    EXPECT_EQ(modelo.Texto(8, 0), "Nuevo Asiento");
    // Each row's looks, cell by cell: top and bottom border, border, text and back colours.
    QStringList looks;
    // Each cell becomes the bottom and top border flags followed by the border, text and back
    // colours in hex, or "-" when the engine holds no format for it.
    for (int fila = 0; fila < modelo.Rows(); ++fila) {
        QStringList celdas;
        for (int c = 0; c < 6; ++c) {
            const grid::CellFormat *f = engine.look(fila, c);
            celdas << (f ? QStringLiteral("%1%2:%3:%4:%5")
                               .arg(f->border[1])
                               .arg(f->border[3])
                               .arg(uint32_t(f->borderColor), 0, 16)
                               .arg(uint32_t(f->foreColor), 0, 16)
                               .arg(uint32_t(f->backColor), 0, 16)
                         : QStringLiteral("-"));
        }
        looks << celdas.join(u' ');
    }
    // Headings shaded, the second with its top border; lines with a white bottom border, an
    // entry's last one with a blue one; debits in the window's text colour, credits blue, the
    // unbalanced entry's amounts and its difference row red; the new-entry row plain.
    const QStringList esperados = {
        "- - - - - -",
        "00:0:0:e5e5e5 00:0:0:e5e5e5 00:0:0:e5e5e5 00:0:0:e5e5e5 00:0:0:e5e5e5 00:0:0:e5e5e5",
        "01:ffffff:0:0 01:ffffff:800000:0 01:ffffff:80000008:0 01:ffffff:800000:0 01:ffffff:0:0 "
        "01:ffffff:0:0",
        "01:800000:0:0 01:800000:800000:0 01:800000:0:0 01:800000:800000:0 01:800000:0:0 "
        "01:800000:0:0",
        "10:eadbb9:0:e5e5e5 10:eadbb9:0:e5e5e5 10:eadbb9:0:e5e5e5 10:eadbb9:0:e5e5e5 "
        "10:eadbb9:0:e5e5e5 10:eadbb9:0:e5e5e5",
        "01:ffffff:0:0 01:ffffff:800000:0 01:ffffff:c0:0 01:ffffff:800000:0 01:ffffff:0:0 "
        "01:ffffff:0:0",
        "01:ffffff:0:0 01:ffffff:800000:0 01:ffffff:0:0 01:ffffff:c0:0 01:ffffff:0:0 "
        "01:ffffff:0:0",
        "01:800000:0:0 01:800000:800000:0 01:800000:0:0 01:800000:c0:0 01:800000:0:0 "
        "01:800000:0:0",
        "- - - - - -",
    };
    EXPECT_EQ(looks.join(u'\n').toStdString(), esperados.join(u'\n').toStdString());
    // Row 5 is a line of entry 116, so loading the current entry must pick 116's heading, not the
    // heading nearest the top.
    modelo.setRow(5);
    modelo.CargarAsientoActual();
    EXPECT_EQ(modelo.Actual().id, 116);
    EXPECT_EQ(modelo.Actual().leyenda, "Pago de servicios, incompleto");

    // Dollar lines of two days show each its own day's rate.
    cargar("24, 52");
    // Entry 52 has a heading and two lines like 24, hence 1 + 3 + 3 + 1 = 8 rows. Row 5 is 52's
    // first line, with its own day's rate.
    ASSERT_EQ(modelo.Rows(), 1 + 3 + 3 + 1);
    EXPECT_EQ(modelo.Texto(2, 4), "38,480");
    EXPECT_EQ(modelo.Texto(5, 4), "38,744");
}

} // namespace
} // namespace journaldoc::testing
