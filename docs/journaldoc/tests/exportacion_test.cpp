// The entries grid exported and printed: spreadsheet, comma-separated text and HTML read back,
// the page against a checked one, and the printout's text as a PDF reader sees it.
#include "aplicacionprueba.h"
#include "hostprueba.h"

#include "docs/journaldoc/exportacionasientos.h"
#include "docs/journaldoc/modeloasientos.h"

#include "grid/flexgrid.h"
#include "grid/gridfile.h"
#include "grid/sheetreader.h"
#include "ui/vymprintview.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

namespace journaldoc::testing {
namespace {

// Gives the file's bytes as UTF-8 text, or an empty string when the file cannot be opened, so a
// missing export fails the comparison instead of throwing.
QString leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Builds a document widget holding a grid, loads entries 24 and 116 through a custom view, and
// sets up the exporter with services that record each file request and each opened file and answer
// with respuesta.
class ExportacionTest : public ConAplicacion<DocumentoTest> {
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        // The ampersand lets the HTML test check the escaped form while the PDF test checks the
        // plain one.
        host->cfg.nombreEmpresa = QStringLiteral("Empresa Demo & Cía");
        documento.resize(900, 600);
        grilla = new grid::FlexGrid(&documento);
        grilla->resize(860, 400);
        AjustesGrilla ajustes;
        ajustes.monedaContable = 1;
        // Every currency gets default formats.
        ajustes.datoMoneda = [](int16_t) { return FormatosMoneda{}; };
        modelo = std::make_unique<ModeloAsientos>(grilla->engine(), ajustes);
        // Extending the last column is on, so each test can check that an export turns it back on.
        grilla->setExtendLastCol(true);
        VistasAsientos cargador(*host, *modelo, busqueda);
        cargador.setVista(kVistaPersonalizada);
        // A dollar entry, and an incomplete one with its difference row.
        cargador.CargarVista({QStringLiteral("Select * ") + ClausulaFromAsientos()
                                  + QStringLiteral(" Where AsiID IN (24, 116) Order By "
                                                   "AsiFechaAsiento, AsiID"),
                              {}});
        ServiciosExportacion s;
        // Each call records the type as text, the suggested name and the title, and answers with
        // respuesta. The cancel test leaves respuesta empty.
        s.elegirArchivo = [this](uint8_t tipo, const QString &nombre, const QString &titulo) {
            pedidos.push_back({QString::number(tipo), nombre, titulo});
            return respuesta;
        };
        s.tituloAplicacion = [] { return QStringLiteral("Pelmo Zodavide"); };
        // Collects every path the exporter asks to open.
        s.abrirArchivo = [this](const QString &ruta) { abiertos << ruta; };
        s.formatoFecha = [] { return QStringLiteral("dd/mm/yyyy"); };
        exportacion = std::make_unique<ExportacionAsientos>(*host, *modelo, *grilla, documento, s);
    }

    QString ruta(const QString &nombre) const { return QDir(home.path()).filePath(nombre); }

    // What the grid shows, row by row, without the new-entry row.
    std::vector<QStringList> filasVisibles() const
    {
        std::vector<QStringList> filas;
        // Stops one row short, which drops the new-entry row that the first test checks is last.
        for (int r = 0; r < grilla->Rows() - 1; ++r) {
            QStringList fila;
            for (int c = 0; c < grilla->Cols(); ++c)
                fila << grilla->engine().displayText(r, c);
            filas.push_back(fila);
        }
        return filas;
    }

    QWidget documento;
    grid::FlexGrid *grilla = nullptr;
    std::unique_ptr<ModeloAsientos> modelo;
    std::unique_ptr<ExportacionAsientos> exportacion;
    // The path the file chooser answers with, set before each export.
    QString respuesta;
    std::vector<QStringList> pedidos;
    QStringList abiertos;
};

TEST_F(ExportacionTest, SpreadsheetAndCsvHoldTheGridRowForRowWithoutTheNewEntryRow)
{
    const int filas = grilla->Rows();
    ASSERT_EQ(modelo->Texto(filas - 1, 0), "Nuevo Asiento");
    const std::vector<QStringList> esperadas = filasVisibles();

    respuesta = ruta(QStringLiteral("asientos.xlsx"));
    exportacion->ExportarExcel();
    // The workbook asks for a file once, with type 1.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0], (QStringList{"1", "Ingreso de Asientos.xlsx",
                                       "Exportar a libro de Microsoft Excel"}));
    EXPECT_EQ(abiertos, QStringList{respuesta});
    // The workbook keeps amounts as numbers under the grid's format.
    const auto comoNumero = [](std::vector<QStringList> filas) {
        for (QStringList &fila : filas)
            for (QString &texto : fila)
                if (vb::IsNumeric(vb::Variant(texto)))
                    texto = QString::number(vb::CDbl(vb::Variant(texto)));
        return filas;
    };
    const grid::Sheet hoja = grid::readSpreadsheet(respuesta);
    ASSERT_EQ(hoja.rows, int(esperadas.size()));
    // The sheet lists only the cells it holds, so the table starts as rows of empty strings, one
    // per grid column, and absent cells stay empty.
    std::vector<QStringList> leidas(hoja.rows, QStringList(QList<QString>(grilla->Cols())));
    for (const grid::SheetCell &celda : hoja.cells)
        leidas[celda.row][celda.col] = celda.text;
    EXPECT_EQ(comoNumero(leidas), comoNumero(esperadas));
    // Exporting leaves the row count and the new-entry row as they were.
    EXPECT_EQ(grilla->Rows(), filas);
    EXPECT_EQ(modelo->Texto(filas - 1, 0), "Nuevo Asiento");

    respuesta = ruta(QStringLiteral("asientos.csv"));
    exportacion->ExportarCSV();
    EXPECT_EQ(pedidos.back(), (QStringList{"2", "Ingreso de Asientos.csv", "Exportar a Excel CSV"}));
    // The count is still 1, from the workbook.
    EXPECT_EQ(abiertos.size(), 1) << "the comma-separated file is not opened";
    // The comma-separated file is compared without normalising, so it must hold the text exactly
    // as the grid shows it.
    const auto csv = grid::parseCsv(leer(respuesta));
    ASSERT_EQ(csv.size(), esperadas.size());
    for (size_t r = 0; r < csv.size(); ++r)
        EXPECT_EQ(csv[r], esperadas[r]) << r;
    EXPECT_EQ(grilla->Rows(), filas);
    EXPECT_TRUE(host->dialogos.errores.empty());
}

// Amounts shown with thousands and decimals go to the workbook as numbers, the foreign-currency
// ones included.
TEST_F(ExportacionTest, SpreadsheetTakesTheAmountsAsNumbers)
{
    QStringList enME;
    // Takes the data rows between the title row and the new-entry row whose foreign amount cell
    // holds text.
    for (int r = 1; r < grilla->Rows() - 1; ++r)
        if (!grilla->engine().textAt(r, kColImporteME).isEmpty())
            enME << grilla->engine().displayText(r, kColImporteME);
    ASSERT_FALSE(enME.isEmpty());
    // At least one shown amount has a comma, so the test meets formatted text and not bare
    // numbers.
    EXPECT_TRUE(enME.join(u' ').contains(u',')) << enME.join(u' ').toStdString();

    respuesta = ruta(QStringLiteral("importes.xlsx"));
    exportacion->ExportarExcel();
    const grid::Sheet hoja = grid::readSpreadsheet(respuesta);
    int numeros = 0;
    for (const grid::SheetCell &celda : hoja.cells) {
        if (celda.row == 0 || (celda.col != kColDebe && celda.col != kColHaber
                               && celda.col != kColImporteME))
            continue;
        // A number cell reads back as the plain number, not as the text the grid shows.
        const vb::Variant numero(vb::CDbl(vb::Variant(celda.text)));
        EXPECT_EQ(celda.text, vb::CStr(numero))
            << celda.row << "," << celda.col << ": " << celda.text.toStdString();
        // Counts the foreign amount cells, which must match the number of non-empty ones in the
        // grid.
        numeros += celda.col == kColImporteME;
    }
    EXPECT_EQ(numeros, enME.size());
}

TEST_F(ExportacionTest, CancelWritesNothingAndAFailedSaveIsToldWithTheGridWhole)
{
    const int filas = grilla->Rows();
    // An empty answer makes each of the three exports ask once and then write nothing.
    respuesta.clear();
    exportacion->ExportarExcel();
    exportacion->ExportarCSV();
    exportacion->ExportarHTML();
    EXPECT_EQ(pedidos.size(), 3u);
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_TRUE(QDir(home.path()).entryList({"asientos*", "Ingreso*"}, QDir::Files).isEmpty());

    // A directory that does not exist makes each save fail.
    respuesta = ruta(QStringLiteral("no/existe/asientos"));
    exportacion->ExportarExcel();
    exportacion->ExportarCSV();
    exportacion->ExportarHTML();
    ASSERT_EQ(host->dialogos.errores.size(), 3u);
    for (const auto &caja : host->dialogos.errores)
        EXPECT_EQ(caja.prompt, "Error al exportar la información.");
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_EQ(grilla->Rows(), filas);
    EXPECT_EQ(modelo->Texto(filas - 1, 0), "Nuevo Asiento");
    // The grid is put back after each failure.
    EXPECT_TRUE(grilla->ExtendLastCol());
}

TEST_F(ExportacionTest, TheHtmlPageMatchesTheCheckedPage)
{
    // The page as the command builds it: no new-entry row, the last column at its own width;
    // system colours from a palette of the test's own.
    grilla->setPalette(QPalette(QColor(0xD4, 0xD0, 0xC8)));
    // Prepares the grid as the command does: no new-entry row, and the last column not extended.
    grilla->setRows(grilla->Rows() - 1);
    grilla->setExtendLastCol(false);
    const QString pagina = ExportarGrillaHTML(*grilla, host->Texto(1), host->cfg.nombreEmpresa,
                                              QStringLiteral("Pelmo <Zodavide>"),
                                              QStringLiteral("14/12/2026 10:05:09"));
    const QString esperada = leer(QStringLiteral(ACC_TEST_DATA_DIR "/datos/asientos.htm"));
    const QString obtenida = QDir::temp().filePath(QStringLiteral("asientos-obtenida.htm"));
    // On a mismatch the page is written to a temporary file, and its path appears in the failure
    // message.
    if (pagina != esperada) {
        QFile f(obtenida);
        if (f.open(QIODevice::WriteOnly))
            f.write(pagina.toUtf8());
    }
    EXPECT_EQ(pagina.toStdString(), esperada.toStdString()) << obtenida.toStdString();
}

// The table is never narrower than the grid control: narrow columns leave part of it unused.
TEST(PaginaAsientos, ANarrowGridTakesTheControlsWidth)
{
    // The application must exist before any widget is built.
    CrearAplicacion();
    grid::FlexGrid g;
    g.resize(600, 200); // 9000 twips
    g.setRows(2);
    g.setCols(3);
    g.setFixedRows(1);
    g.setFixedCols(0);
    for (int c = 0; c < 3; ++c)
        g.setColWidth(c, 1500);
    g.setColHidden(2, true); // still counted in the table's width
    g.setTextMatrix(1, 0, QStringLiteral("a"));
    g.setTextMatrix(1, 1, QStringLiteral("12,50"));
    // Short placeholder strings keep the page small.
    const QString pagina = ExportarGrillaHTML(g, "t", "s", "p", "f");
    // 9000 twips x 1.3 / 15 = 780 pixels; a 1500-twip column is 130 pixels, 17%.
    EXPECT_TRUE(pagina.contains("vALIGN=CENTER WIDTH=780>")) << pagina.toStdString();
    // Four cells at 17% are the two visible columns in each of the two rows, so the hidden column
    // adds width but no cells.
    EXPECT_EQ(pagina.count("Width = \"17%\""), 4);
    // The amount is right-aligned and kept as the grid shows it.
    EXPECT_TRUE(pagina.contains("<td class=\"stTDFont\" Width = \"17%\" ALIGN=RIGHT>12,50</TD>"));
    EXPECT_TRUE(pagina.endsWith("</span></td></tr></table></body></html>"));
}

TEST_F(ExportacionTest, HtmlExportNamesTheFileAndPutsTheGridBack)
{
    const int filas = grilla->Rows();
    const struct {
        const char *elegido;
        const char *escrito;
    } casos[] = {
        {"libro", "libro.htm"},
        {"libro.HTM.viejo", "libro.HTM.viejo"},
        {"libro.html", "libro.html"},
    };
    for (const auto &c : casos) {
        respuesta = ruta(QString::fromUtf8(c.elegido));
        exportacion->ExportarHTML();
        const QString pagina = leer(ruta(QString::fromUtf8(c.escrito)));
        EXPECT_TRUE(pagina.startsWith("<html>")) << c.elegido;
        // The page ends with a CRLF line break.
        EXPECT_TRUE(pagina.endsWith("</html>\r\n")) << c.elegido;
        // The company's ampersand is escaped.
        EXPECT_TRUE(pagina.contains("Empresa Demo &amp; Cía")) << c.elegido;
        EXPECT_FALSE(pagina.contains("Nuevo Asiento")) << c.elegido;
        EXPECT_TRUE(pagina.contains("Pelmo Zodavide"));
    }
    // The HTML export asks with type 3.
    EXPECT_EQ(pedidos[0], (QStringList{"3", "Ingreso de Asientos.htm", "Exportar a html"}));
    // The name that already held ".HTM" did not get a second extension.
    EXPECT_FALSE(QFile::exists(ruta("libro.HTM.viejo.htm")));
    EXPECT_EQ(grilla->Rows(), filas);
    EXPECT_TRUE(grilla->ExtendLastCol());
    EXPECT_TRUE(abiertos.isEmpty());
}

TEST_F(ExportacionTest, PdfShowsTitleCompanyAndLegendAndTheGridComesBack)
{
    // The check needs the pdftotext tool to read the PDF's text, so the test is skipped without
    // it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const int filas = grilla->Rows();
    // A width of the test's own, to check that printing puts it back.
    grilla->setColWidth(1, 2000);
    const QString pdf = ruta(QStringLiteral("asientos.pdf"));
    ASSERT_TRUE(exportacion->GuardarPDF(pdf));
    QProcess proceso;
    // Writes the text with its layout to standard output.
    proceso.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(proceso.waitForFinished(30000));
    const QString texto = QString::fromUtf8(proceso.readAllStandardOutput());
    EXPECT_TRUE(texto.contains("Ingreso de Asientos")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Empresa Demo & Cía")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Pago de servicios, incompleto")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Nuevo Asiento")) << texto.toStdString();
    // The page header joins company and title with "||".
    EXPECT_EQ(exportacion->Previa().Encabezado(), "Empresa Demo & Cía||Ingreso de Asientos");

    EXPECT_EQ(grilla->Rows(), filas);
    EXPECT_FALSE(grilla->RowHidden(filas - 1));
    EXPECT_TRUE(grilla->ExtendLastCol());
    EXPECT_EQ(grilla->ColWidth(1), 2000);
}

// The account column takes what the paper leaves of the other visible columns.
TEST_F(ExportacionTest, TheAccountColumnFillsThePrintableWidth)
{
    ui::vymPrintView pagina;
    // Margins in twips. Only the pair on the printed width matters: left and right upright, top
    // and bottom turned.
    pagina.setMargenIzquierdo(700);
    pagina.setMargenDerecho(500);
    pagina.setMargenSuperior(1000);
    pagina.setMargenInferior(2000);
    for (int c = 0; c < grilla->Cols(); ++c)
        grilla->setColWidth(c, 1050); // 70 whole pixels
    grilla->setColHidden(5, true);
    // Sums every non-fixed column except the account column and hidden column 5.
    const int otras = 1050 * (grilla->Cols() - grilla->FixedCols() - 2);
    const struct {
        int orientacion;
        int margenes;
    } casos[] = {{0, 700 + 500}, {1, 1000 + 2000}};
    for (const auto &c : casos) {
        pagina.setOrientacion(c.orientacion);
        // What the paper leaves, in the whole pixels the page is drawn in.
        EXPECT_EQ(AnchoCuentaImpresion(*grilla, pagina),
                  (pagina.AnchoPagina() - c.margenes) / 15 * 15 - otras)
            << c.orientacion;
    }
    // Columns that fill the paper already leave the account column as it is.
    grilla->setColWidth(3, pagina.AnchoPagina());
    // The account column stays at its current 1050.
    EXPECT_EQ(AnchoCuentaImpresion(*grilla, pagina), 1050);

    // Widths that are no whole number of pixels still fit the paper once each is rounded.
    const int anchos[] = {1000, 1400, 1500, 1500, 1050, 1200};
    for (int c = 0; c < 6; ++c)
        grilla->setColWidth(c, anchos[c]);
    grilla->setColHidden(5, false);
    ui::vymPrintView a4;
    a4.setOrientacion(0);
    // The account column takes what the A4 page leaves.
    grilla->setColWidth(1, AnchoCuentaImpresion(*grilla, a4));
    int pixeles = 0;
    for (int c = 0; c < grilla->Cols(); ++c)
        pixeles += grilla->colWidthPx(c);
    // Together the two checks put the rounded pixel sum within one pixel below the body width,
    // never above it.
    EXPECT_LE(pixeles, a4.document().bodyRect().width());
    EXPECT_GT(pixeles, a4.document().bodyRect().width() - 1);
}

TEST_F(ExportacionTest, PreviewShowsUntilClosedAndLeavesTheGridAsItWas)
{
    grilla->setColWidth(1, 2000);
    const int filas = grilla->Rows();
    exportacion->VistaPrevia();
    ui::vymPrintView &previa = exportacion->Previa();
    EXPECT_FALSE(previa.isHidden());
    EXPECT_GE(previa.Paginas(), 1);
    EXPECT_EQ(grilla->ColWidth(1), 2000);
    EXPECT_FALSE(grilla->RowHidden(filas - 1));
    EXPECT_TRUE(grilla->ExtendLastCol());
    // Emits the close signal directly, as the view's close action would.
    emit previa.Cerrar();
    EXPECT_TRUE(previa.isHidden());
}

} // namespace
} // namespace journaldoc::testing
