/*
 * Tests for the print preview view, the document printer and the printer-tray helpers, using
 * FlexGrid ledgers as content. Saved PDFs are checked by running the pdfinfo and pdftotext tools
 * and reading their output. PrintFixture gives each test a temporary folder, a grid and a view. A
 * document is built with IniciarDocumento, then lines and setHwndGrilla, then TerminarDocumento;
 * only after that are Paginas, the preview and GuardarPDF used.
 */
#include "grid/flexgrid.h"
#include "ui/documentprinter.h"
#include "ui/printers.h"
#include "ui/vymprintview.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace ui;

namespace {

// Waits up to 30 seconds and returns standard output only. If the tool cannot start, the result is
// empty, so the checks that use it fail rather than crash.
QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Returns -1 when pdfinfo prints no "Pages:" line.
int pdfPages(const QString &path)
{
    const QString info = runTool("pdfinfo", {path});
    for (const QString &line : info.split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// A ledger of `rows` entries with a header row.
void fillLedger(grid::FlexGrid &grid, int rows)
{
    grid.setCols(3);
    grid.setRows(rows + 1);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setTextMatrix(0, 0, "Fecha");
    grid.setTextMatrix(0, 1, "Cuenta");
    grid.setTextMatrix(0, 2, "Importe");
    for (int r = 1; r <= rows; ++r) {
        // The day is 1 + r % 28, padded to two digits; for example, r = 1 gives "02/12/2026".
        grid.setTextMatrix(r, 0, QString("%1/12/2026").arg(1 + r % 28, 2, 10, QChar('0')));
        grid.setTextMatrix(r, 1, QString("Cuenta%1").arg(r));
        grid.setTextMatrix(r, 2, QString::number(r * 10));
    }
    // The account column is widened so that its text fits.
    grid.setColWidth(1, 2400);
}

struct PrintFixture : ::testing::Test {
    QTemporaryDir dir;
    grid::FlexGrid grid;
    vymPrintView view;
    // The path depends on dir, which is declared first and so is built first.
    QString pdf = dir.filePath("informe.pdf");
};

} // namespace

TEST_F(PrintFixture, TwoPageDocumentWithAGridKeepsWhatTheGridShowedWhenAdded)
{
    // 40 rows need more than the rest of the first page after a heading: the grid carries on
    // on page 2 with its header row repeated.
    fillLedger(grid, 40);
    view.setMargenIzquierdo(720);
    view.setMargenSuperior(700);
    view.setMargenDerecho(750);
    view.setMargenInferior(720);
    // The four margins read back exactly as they were set.
    EXPECT_EQ(QMarginsF(view.MargenIzquierdo(), view.MargenSuperior(), view.MargenDerecho(),
                        view.MargenInferior()),
              QMarginsF(720, 700, 750, 720));
    // Both parts on either side of "||" must appear in the printed header.
    view.setEncabezado("Mayor de Cuentas||Empresa Demo");
    view.setPie("Pelmo Zodavide");
    view.IniciarDocumento();
    view.Fuente(11);
    view.AgregarLinea("Hoja: Ventas (Filtrado)");
    view.Fuente(9);
    for (int i = 0; i < 30; ++i)
        view.AgregarLinea(QString("Linea de texto %1").arg(i));
    view.setHwndGrilla(&grid);
    // The grid is captured when setHwndGrilla is called, so later edits do not reach the document.
    grid.setTextMatrix(40, 1, "Cambiada"); // the caller puts its grid back at once
    view.TerminarDocumento();
    ASSERT_EQ(view.Paginas(), 2);
    // A hidden preview draws nothing until it is shown; shown, it has both pages, and no
    // printer is needed for that.
    auto *preview = view.findChild<QPrintPreviewWidget *>();
    EXPECT_EQ(preview->pageCount(), 0);
    view.show();
    EXPECT_EQ(preview->pageCount(), 2);
    ASSERT_TRUE(view.GuardarPDF(pdf));
    EXPECT_EQ(pdfPages(pdf), 2);

    const QString text = runTool("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(text.contains("Hoja: Ventas (Filtrado)"));
    EXPECT_TRUE(text.contains("Mayor de Cuentas"));
    EXPECT_TRUE(text.contains("Empresa Demo"));
    // The trailing space tells "Cuenta1" apart from "Cuenta10" through "Cuenta19".
    EXPECT_TRUE(text.contains("Cuenta1 "));
    EXPECT_TRUE(text.contains("Cuenta40"));
    EXPECT_FALSE(text.contains("Cambiada"));
    EXPECT_EQ(text.count("Importe"), 2); // header row on both pages
    EXPECT_TRUE(text.contains("2 de 2"));

    // Written again over the existing file.
    EXPECT_TRUE(view.GuardarPDF(pdf));
}

TEST_F(PrintFixture, ClosingThePreviewHidesItAndRaisesCerrar)
{
    // The test closes the view by triggering the action named "Cerrar".
    QSignalSpy closed(&view, &vymPrintView::Cerrar);
    view.show();
    for (QAction *action : view.findChildren<QAction *>())
        if (action->text() == "Cerrar")
            action->trigger();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(view.isVisible());
}

TEST_F(PrintFixture, AGridWithoutRowsPrintsItsHeaderOnOnePage)
{
    // With zero rows, only the header row is printed.
    fillLedger(grid, 0);
    view.IniciarDocumento();
    view.setHwndGrilla(&grid);
    view.TerminarDocumento();
    ASSERT_EQ(view.Paginas(), 1);
    ASSERT_TRUE(view.GuardarPDF(pdf));
    EXPECT_TRUE(runTool("pdftotext", {pdf, "-"}).contains("Importe"));
}

TEST_F(PrintFixture, AnUnwritablePdfFailsAndLeavesNoFile)
{
    fillLedger(grid, 3);
    view.IniciarDocumento();
    view.setHwndGrilla(&grid);
    view.TerminarDocumento();
    const QString missingFolder = dir.filePath("no/existe/informe.pdf");
    // A path inside folders that do not exist fails, and no file is created.
    EXPECT_FALSE(view.GuardarPDF(missingFolder));
    EXPECT_FALSE(QFile::exists(missingFolder));
    EXPECT_FALSE(view.GuardarPDF(""));
    // The empty path also fails, and the folder stays empty.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}

TEST_F(PrintFixture, PageGeometryFollowsOrientationAndWideGridsShrinkToFit)
{
    const int portraitWidth = view.AnchoPagina();
    // A new view is in portrait, Orientacion 0; setting 1 swaps the width for the page's long
    // side.
    EXPECT_EQ(view.Orientacion(), 0);
    EXPECT_NEAR(portraitWidth, 11906, 20); // A4: 210 mm
    view.setOrientacion(1);
    EXPECT_EQ(view.Orientacion(), 1);
    EXPECT_NEAR(view.AnchoPagina(), 16838, 20);

    // A grid twice as wide as the page still prints on one page when fitted.
    fillLedger(grid, 5);
    grid.setColWidth(1, 40000);
    // The fit width is a Currency, so the whole value 42000 is multiplied by Currency::scale.
    view.setAnchoAjuste(vb::Currency{int64_t(42000) * vb::Currency::scale});
    view.IniciarDocumento();
    view.setHwndGrilla(&grid);
    view.TerminarDocumento();
    EXPECT_EQ(view.Paginas(), 1);
}

TEST(DocumentPrinter, OverlaysWriteAFooterOnEveryPage)
{
    grid::FlexGrid grid;
    fillLedger(grid, 120);
    DocumentPrinter printer;
    printer.setHeader("Listado de Cuentas");
    printer.StartDoc();
    // A line break is written before the grid is rendered.
    printer.setText("\r\n");
    printer.RenderControl(grid);
    printer.EndDoc();
    const int pages = printer.PageCount();
    ASSERT_GE(pages, 2);
    for (int page = 1; page <= pages; ++page) {
        // Overlays are drawn after EndDoc, when the final page count is known, so "N de M" can use
        // that total.
        printer.StartOverlay(page);
        printer.setCurrentX(printer.MarginLeft());
        printer.setCurrentY(printer.PageHeight() - printer.MarginBottom() + 150);
        printer.setText("14/12/26 10:30");
        printer.setTextAlign(7);
        printer.setText("Pelmo Software");
        printer.setTextAlign(8);
        printer.setText(QString("%1 de %2").arg(page).arg(pages));
        printer.setTextAlign(6);
        printer.EndOverlay();
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath("lista.pdf");
    ASSERT_TRUE(printer.document().writePdf(pdf));
    const QString text = runTool("pdftotext", {"-layout", pdf, "-"});
    // That text is written once per overlay, so it must appear exactly once on each page.
    EXPECT_EQ(text.count("Pelmo Software"), pages);
    EXPECT_TRUE(text.contains(QString("%1 de %1").arg(pages)));
    EXPECT_TRUE(text.contains("Cuenta120"));
}

TEST(Printers, AnUnknownPrinterHasNoTrays)
{
    // A printer name that does not exist gives an empty tray list instead of an error.
    EXPECT_TRUE(printerTrays("impresora-que-no-existe").empty());
    EXPECT_EQ(binNumber("auto", 0), 7);
    EXPECT_EQ(binNumber("manual", 3), 4);
    EXPECT_EQ(binNumber("tray-5", 4), 260);
}

TEST_F(PrintFixture, ThePageLabelFollowsThePagesTheUserTurns)
{
    // 200 rows give at least three pages, enough to step forward twice.
    fillLedger(grid, 200);
    view.IniciarDocumento();
    view.setHwndGrilla(&grid);
    view.TerminarDocumento();
    view.resize(700, 500);
    view.show();
    const int paginas = view.Paginas();
    ASSERT_GE(paginas, 3);
    // Finds the page label by its "Página" prefix.
    auto *etiqueta = [&]() -> QLabel * {
        for (QLabel *l : view.findChildren<QLabel *>())
            if (l->text().startsWith("Página"))
                return l;
        return nullptr;
    }();
    ASSERT_NE(etiqueta, nullptr);
    EXPECT_EQ(etiqueta->text().toStdString(), QString("Página 1 de %1").arg(paginas).toStdString());
    // Returns the toolbar widget for the action with the given text, or null when there is none.
    auto boton = [&](const QString &texto) -> QWidget * {
        auto *barra = view.findChild<QToolBar *>();
        for (QAction *a : barra->actions())
            if (a->text() == texto)
                return barra->widgetForAction(a);
        return nullptr;
    };
    QWidget *siguiente = boton("Siguiente");
    ASSERT_NE(siguiente, nullptr);
    // Two clicks on Siguiente from page 1 reach page 3, and the label follows the preview's
    // current page.
    QTest::mouseClick(siguiente, Qt::LeftButton);
    QTest::mouseClick(siguiente, Qt::LeftButton);
    auto *preview = view.findChild<QPrintPreviewWidget *>();
    EXPECT_EQ(preview->currentPage(), 3);
    EXPECT_EQ(etiqueta->text().toStdString(), QString("Página 3 de %1").arg(paginas).toStdString());
    QTest::mouseClick(boton("Anterior"), Qt::LeftButton);
    EXPECT_EQ(etiqueta->text().toStdString(), QString("Página 2 de %1").arg(paginas).toStdString());
}
