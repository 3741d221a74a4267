/*
 * Exercises the document-type catalogue window frmTiposDeComprobantes against the demo database.
 * Each test fills a DatosCatalogo, builds the window on it, drives it through its public actions
 * (modify, save, delete, new, wizard steps) and then checks the grid, the recorded dialogs and the
 * rows left in cceTipoComprobante. The fixture finds the grid grdABM by object name and finds a
 * type's row through the numeric data stored in column 0, so the tests rely on that name and on
 * the grid keeping the type code there. What the window hands back to its caller is read from the
 * same DatosCatalogo after it closes.
 */
#include "fixture.h"
#include "ventana.h"

#include "doctypecfg/frmtiposdecomprobantes.h"
#include "doctypecfg/recursos.h"

#include "db/resultset.h"
#include "grid/flexgrid.h"
#include "grid/tests/paintedcell.h"
#include "ui/vymcomboflat.h"
#include "vb/conversion.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>

namespace doctypecfg::prueba {
namespace {

// Every window in this file starts from the same call data: the fixture's connection, company 1,
// branch 2, key vym01 and mbytTipoLLamado 1. Tests set only the type or the modality before they
// construct the window.
class VentanaCatalogo : public BaseDemoConIdioma {
protected:
    void SetUp() override
    {
        BaseDemoConIdioma::SetUp();
        datos.mrdoCBase = conexion;
        datos.mintEmpresa = 1;
        datos.mlngSucursal = 2;
        datos.mstrAppKey = QStringLiteral("vym01");
        datos.mbytTipoLLamado = 1;
    }
    grid::FlexGrid &grilla(frmTiposDeComprobantes &forma)
    {
        // The lookup is dereferenced directly, so a renamed or missing grdABM crashes the test
        // instead of failing it.
        return *forma.findChild<grid::FlexGrid *>(QStringLiteral("grdABM"));
    }
    // Scans only the data rows below the fixed ones and compares the cell data of column 0 with
    // the type code. It returns the row number, or -1 when no row holds the code, which is how the
    // tests check that a row was deleted.
    int fila(frmTiposDeComprobantes &forma, int32_t tipo)
    {
        grid::FlexGrid &g = grilla(forma);
        for (int f = g.FixedRows(); f < g.Rows(); ++f)
            if (vb::CLng(g.Cell(grid::cpData, vb::Variant(f), vb::Variant(0))) == tipo)
                return f;
        return -1;
    }
    // Runs a one-value query such as a Count(*) and converts its first column. The caller builds
    // the SQL, including any quoting.
    int32_t cuenta(const QString &sql) { return vb::CLng(conexion->openResultset(sql)->value(0)); }

    // The window is built on this object and writes its results back into it, so tests read the
    // chosen or configured type here.
    DatosCatalogo datos;
};

// A type whose state column shows resource 732 shows 731 once the properties dialog reports a
// change, and closing the window reports that type as configured.
TEST_F(VentanaCatalogo, UnEstadoSinConfigurarAbreLasPropiedades)
{
    datos.mlngTipoComprobante = 2;
    frmTiposDeComprobantes forma(datos);
    grid::FlexGrid &g = grilla(forma);
    const int credito = fila(forma, 2);
    ASSERT_GT(credito, 0);
    EXPECT_EQ(g.Row(), credito);
    EXPECT_EQ(g.TextMatrix(credito, 2), TextoRecurso(732));

    // The fake properties editor answers with a change. It also keeps what it was given, which
    // must be type 2 in the fixture's branch 2.
    PropsTDocFalso::respuesta = [](DatosPropsTDoc &d) { d.mblnModificado = true; };
    forma.ConfigurarFila(credito);
    ASSERT_EQ(PropsTDocFalso::recibidos.size(), 1u);
    EXPECT_EQ(PropsTDocFalso::recibidos[0].mintCodigo, 2);
    EXPECT_EQ(PropsTDocFalso::recibidos[0].mlngIDSucursal, 2);
    EXPECT_EQ(g.TextMatrix(credito, 2), TextoRecurso(731));
    // Even when the window is closed with result 0, it still reports the type configured during
    // the session.
    forma.done(0);
    EXPECT_EQ(datos.mlngTCompCFG, 2);
}

TEST_F(VentanaCatalogo, ModificarYEliminar)
{
    // Type 90 is created for this test only. No document uses it, so the final deletion can go
    // through.
    ejecutar(QStringLiteral("INSERT INTO cceTipoComprobante (TCoCodigo, TCoIDEmpresa, TCoNombre, "
                            "TCoAbreviacion, TCoClasificacion) VALUES (90, 1, 'Libre', 'LI', 1)"));
    datos.mlngTipoComprobante = 90;
    frmTiposDeComprobantes forma(datos);
    const int filas = grilla(forma).Rows();

    forma.AccionModificar();
    auto *nombre = forma.findChild<QLineEdit *>(QStringLiteral("txtP3Nombre"));
    EXPECT_EQ(nombre->text(), QStringLiteral("Libre"));
    // Blanks around the name are trimmed before the duplicate check. The trimmed text matches the
    // demo's cash invoice, so saving is refused, and message 773 shows with its [p] replaced by
    // the trimmed name.
    nombre->setText(QStringLiteral("  Factura contado "));
    EXPECT_FALSE(forma.AccionGrabar());
    EXPECT_TRUE(dialogos.mensajes.last().startsWith(
        TextoRecurso(773).replace(QStringLiteral("[p]"), QStringLiteral("Factura contado"))));
    // The apostrophe must reach the table unchanged and the trailing blank must be dropped. The
    // check query doubles the quote only to match it in SQL.
    nombre->setText(QStringLiteral("Vale d'Or "));
    ASSERT_TRUE(forma.AccionGrabar());
    EXPECT_EQ(cuenta(QStringLiteral("Select Count(*) From cceTipoComprobante "
                                    "Where TCoCodigo = 90 And TCoNombre = 'Vale d''Or'")),
              1);

    // A note the demo receipt issues stays; the unused type goes.
    forma.SeleccionarTipoEnGrilla(3);
    forma.AccionEliminar();
    // The refusal names the receipt that uses type 3, and the grid keeps all its rows.
    EXPECT_TRUE(dialogos.mensajes.last().contains(QStringLiteral("Recibo")));
    EXPECT_EQ(grilla(forma).Rows(), filas);
    forma.SeleccionarTipoEnGrilla(90);
    // 7 answers No to the confirmation, so nothing is removed. The 6 that follows answers Yes.
    dialogos.respuestaSiNo = 7;
    forma.AccionEliminar();
    EXPECT_EQ(grilla(forma).Rows(), filas);
    dialogos.respuestaSiNo = 6;
    forma.AccionEliminar();
    EXPECT_EQ(grilla(forma).Rows(), filas - 1);
    // The grid row and the table row are checked separately, because the deletion must reach both.
    EXPECT_EQ(fila(forma, 90), -1);
    EXPECT_EQ(
        cuenta(QStringLiteral("Select Count(*) From cceTipoComprobante Where TCoCodigo = 90")), 0);
}

// The marked type reads: its letters are dark on the gold of the selection.
TEST_F(VentanaCatalogo, LasLetrasDelTipoMarcadoSonOscurasSobreElOro)
{
    datos.mlngTipoComprobante = 2;
    frmTiposDeComprobantes forma(datos);
    // The window is shown first so the grid is really painted, and the colours are sampled from
    // that rendering.
    mostrar(forma);
    grid::FlexGrid &g = grilla(forma);
    ASSERT_EQ(g.Row(), fila(forma, 2));
    // The cell must hold text; without letters, the darkest sample would just be the background.
    ASSERT_FALSE(g.TextMatrix(g.Row(), 0).isEmpty());
    const grid::PaintedCell celda = grid::paintedCell(g, g.Row(), 0);
    EXPECT_EQ(celda.back.name(), QStringLiteral("#ffd700"));
    // QColor lightness runs from 0 to 255, and a value below 64 counts here as dark lettering.
    EXPECT_LT(celda.darkest.lightness(), 64);
}

// A failure names the operation and gives the error's number with its description.
TEST_F(VentanaCatalogo, UnErrorMuestraSuNumeroYDescripcion)
{
    // The trigger aborts every update of the table, so saving type 2 fails inside the database and
    // goes through the window's error path.
    ejecutar(QStringLiteral("CREATE TRIGGER rechazo BEFORE UPDATE ON cceTipoComprobante "
                            "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    datos.mlngTipoComprobante = 2;
    frmTiposDeComprobantes forma(datos);
    forma.AccionModificar();
    EXPECT_FALSE(forma.AccionGrabar());
    ASSERT_FALSE(dialogos.errores.isEmpty());
    // The recorded error has two parts joined by " | ". The first is "Error - AccionGrabar: "
    // followed by the message, and the second is the message alone, which must start with a number
    // and " - ".
    const QStringList partes = dialogos.errores.last().split(QStringLiteral(" | "));
    ASSERT_EQ(partes.size(), 2);
    EXPECT_TRUE(partes[1].contains(QRegularExpression(QStringLiteral("^\\d+ - "))))
        << partes[1].toStdString();
    EXPECT_EQ(partes[0], QStringLiteral("Error - AccionGrabar: ") + partes[1]);
}

TEST_F(VentanaCatalogo, NuevoTipoDesdeUnNombreConocido)
{
    frmTiposDeComprobantes forma(datos);
    forma.AccionNuevo();
    auto *conocido = forma.findChild<QLineEdit *>(QStringLiteral("txtP1NombreConocido"));
    conocido->setText(QStringLiteral("Ticket"));
    forma.MostarPaso(frmTiposDeComprobantes::Coincidencias, false);
    grid::FlexGrid &g = *forma.findChild<grid::FlexGrid *>(QStringLiteral("grdCoincidencias"));
    // Row 0 is the header, so two rows mean exactly one match for Ticket.
    ASSERT_EQ(g.Rows(), 2);
    // Moving to the type data fills the abbreviation from the known name, and the test replaces it
    // with TK before saving.
    forma.MostarPaso(frmTiposDeComprobantes::DatosTipo, false);
    EXPECT_EQ(forma.findChild<QLineEdit *>(QStringLiteral("txtP3Abreviacion"))->text(),
              QStringLiteral("Ticket"));
    forma.findChild<QLineEdit *>(QStringLiteral("txtP3Abreviacion"))->setText(QStringLiteral("TK"));
    ASSERT_TRUE(forma.AccionGrabar());
    // The code given to the new type is written back into datos and must be greater than 5. The
    // stored row must also carry company 1, the name Ticket and classification 1.
    EXPECT_GT(datos.mlngTipoComprobante, 5);
    EXPECT_EQ(cuenta(QStringLiteral("Select Count(*) From cceTipoComprobante Where TCoCodigo = %1 "
                                    "And TCoIDEmpresa = 1 And TCoNombre = 'Ticket' "
                                    "And TCoClasificacion = 1")
                         .arg(datos.mlngTipoComprobante)),
              1);
}

TEST_F(VentanaCatalogo, ElAsistenteBuscaYDevuelveUnTipoExistente)
{
    datos.mbytModalidad = 1;
    datos.mstrNombreConocido = QStringLiteral(" recibo ");
    frmTiposDeComprobantes forma(datos);
    // The constructor trims the name passed in datos before it shows it, so " recibo " appears as
    // "recibo".
    EXPECT_EQ(forma.findChild<QLineEdit *>(QStringLiteral("txtP1NombreConocido"))->text(),
              QStringLiteral("recibo"));
    forma.MostarPaso(frmTiposDeComprobantes::ComprobanteACrear, true);
    forma.MostarPaso(frmTiposDeComprobantes::Coincidencias, true);
    grid::FlexGrid &g = *forma.findChild<grid::FlexGrid *>(QStringLiteral("grdCoincidencias"));
    // Below the header come the existing type Recibo, marked with resource 729 in column 1, and
    // then a dictionary entry.
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("Recibo"));
    EXPECT_EQ(g.TextMatrix(1, 1), TextoRecurso(729));
    EXPECT_EQ(g.TextMatrix(2, 0), QStringLiteral("Recibo de cobro"));

    // A dictionary entry leads to the type data with its defaults.
    g.Select(2, 0);
    forma.MostarPaso(frmTiposDeComprobantes::DatosTipo, true);
    // The name box takes the typed name, not the dictionary entry's text, and the classification
    // combo selects the item whose data is 8.
    EXPECT_EQ(forma.findChild<QLineEdit *>(QStringLiteral("txtP3Nombre"))->text(),
              QStringLiteral("recibo"));
    auto *clasificacion = forma.findChild<ui::vymComboFlat *>(QStringLiteral("cmbP3Clasificacion"));
    EXPECT_EQ(clasificacion->ItemData(clasificacion->ListIndex()), 8);

    // The existing type is chosen and the window closes with it.
    forma.MostarPaso(frmTiposDeComprobantes::Coincidencias, true);
    g.Select(1, 0);
    g.DblClick();
    EXPECT_EQ(datos.mlngTipoComprobante, 5);
    // Choosing an existing type returns its code 5 without marking it as configured.
    EXPECT_FALSE(datos.mblnConfigurado);
}

} // namespace
} // namespace doctypecfg::prueba
