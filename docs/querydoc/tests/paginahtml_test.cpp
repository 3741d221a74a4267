// The HTML page of a report grid, against a page checked by hand.
#include "querydoc/paginahtml.h"

#include "color/vbcolor.h"

#include "grid/flexgrid.h"
#include "grid/gridtypes.h"
#include "vb/regional.h"
#include "vb/variant.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace querydoc;

namespace {

// Applies one cell property to a one-cell range by passing (r, c) as both the start and the end
// corner.
void celda(grid::FlexGrid &g, int setting, int r, int c, const vb::Variant &valor)
{
    g.setCell(setting, vb::Variant(int32_t(r)), vb::Variant(int32_t(c)), vb::Variant(int32_t(r)),
              vb::Variant(int32_t(c)), valor);
}

// A missing or unreadable file gives an empty string, which then simply fails the comparison
// below.
QString leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// Merged heading, a hidden row and column, a Boolean column, a system colour, the outline's
// indentation carried below its subtotal row, escaping everywhere, on a comma-decimal workstation.
TEST(PaginaHTML, PageOfAFixtureGridMatchesTheCheckedPage)
{
    // The expected page depends on these regional settings, so they are set before any cell text
    // is formatted.
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
    using namespace grid;
    FlexGrid g;
    // Fixing Button and ButtonText in the grid's palette keeps the system colours used below
    // independent of the desktop theme.
    QPalette paleta = g.palette();
    paleta.setColor(QPalette::Button, QColor(0xD4, 0xD0, 0xC8));
    paleta.setColor(QPalette::ButtonText, QColor(0, 0, 0));
    g.setPalette(paleta);
    g.setRows(6);
    g.setCols(5);
    g.setFixedRows(1);
    g.setFixedCols(0);
    const int anchos[] = {1800, 1200, 900, 1200, 1500};
    for (int c = 0; c < 5; ++c)
        g.setColWidth(c, anchos[c]);
    g.setColHidden(2, true);
    g.setColDataType(3, int(vb::VarType::Boolean));
    g.setColAlignment(4, alignCenterCenter);
    g.setColAlignment(0, alignLeftCenter);
    g.setBackColorFixed(vbcolor::sys::ButtonFace);
    g.setForeColorFixed(vbcolor::sys::ButtonText);
    g.setGridColorFixed(vbcolor::rgb(0x80, 0x80, 0x80));
    g.setMergeCells(mergeFree);
    g.setMergeRow(0, true);
    g.setOutlineBar(1);
    g.setOutlineCol(0);

    // Row 0 is the fixed heading, and its first two cells are equal so the row-0 merge can join
    // them. Row 2 carries &, < and >, which must be escaped.
    const char *textos[6][5] = {
        {"Datos", "Datos", "Oculta", "Activa", "Nota"},
        {"Activo", "1.234,56", "x", "1", "Subtotal"},
        {"Caja & <Bancos>", "-12,50", "y", "abc", ""},
        {"Fila oculta", "3", "z", "1", "no"},
        {"Banco", "12 cuotas", "w", "0", "ok"},
        {"Pasivo", "7", "v", "2", "fin"},
    };
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 5; ++c)
            g.setTextMatrix(r, c, QString::fromUtf8(textos[r][c]));
    }
    g.setRowHidden(3, true);
    // Rows 1 and 5 are subtotals at outline levels 1 and 2, with the outline in column 0.
    g.setIsSubtotal(1, true);
    g.setRowOutlineLevel(1, 1);
    g.setIsSubtotal(5, true);
    g.setRowOutlineLevel(5, 2);
    celda(g, cpBackColor, 1, 0, vb::Variant(int32_t(vbcolor::sys::ButtonFace)));
    celda(g, cpForeColor, 1, 1, vb::Variant(int32_t(vbcolor::rgb(255, 0, 0))));
    celda(g, cpFontBold, 2, 0, vb::Variant(true));
    celda(g, cpFontItalic, 2, 0, vb::Variant(true));
    celda(g, cpFontUnderline, 2, 0, vb::Variant(true));
    celda(g, cpFontItalic, 4, 4, vb::Variant(true));

    // Every header text holds characters that need escaping. The time is passed as a fixed string
    // so the page does not depend on the clock.
    const QString pagina = ExportarGrillaHTML(g, QStringLiteral("Ventas <2009> & Cía"),
                                              QStringLiteral("Año \"Uno\" & Dos"),
                                              QStringLiteral("Pelmo <Zodavide>"),
                                              QStringLiteral("14/12/2026 10:05:09"));
    const QString esperada = leer(QStringLiteral(ACC_TEST_DATA_DIR "/datos/grilla.htm"));
    // A differing page is left beside the test's temporary files for a look in a browser.
    const QString obtenida = QDir::temp().filePath(QStringLiteral("grilla-obtenida.htm"));
    // The page is written out only when it differs, so a passing run leaves no file.
    if (pagina != esperada) {
        QFile f(obtenida);
        if (f.open(QIODevice::WriteOnly))
            f.write(pagina.toUtf8());
    }
    // Comparing std::string lets gtest print both pages, and the message adds the path where the
    // differing page was left.
    EXPECT_EQ(pagina.toStdString(), esperada.toStdString()) << obtenida.toStdString();
}
