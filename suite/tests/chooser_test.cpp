/*
 * Tests the entity chooser clsSeleccionLista, the article picker clsSelectorArticulo and the
 * parsing of header and column-setting texts. The fixture adds four entities: Ana Pérez and
 * O'Brien with no owner, Andrés Gil owned by '7' and Anabel Ruiz owned by '8'. The chooser tests
 * read the result through Valor after each call.
 */
#include "modalform.h"

#include "suite/clsseleccionlista.h"
#include "suite/frmseleccionlista.h"
#include "suite/clsselectorarticulo.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "vb/conversion.h"
#include "vb/regional.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const auto whenShown = &modalform::whenShown<suite::frmSeleccionLista>;

class ChooserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        const QString file = dir.filePath("chooser.db");
        dbsetup::createDatabase(file, false);
        connection.open(dbsetup::connectString(file));
        connection.execute("INSERT INTO genEntes (EntID, EntGuardarComo, EntOwner) VALUES (1, 'Ana Pérez', NULL)");
        connection.execute("INSERT INTO genEntes (EntID, EntGuardarComo, EntOwner) VALUES (2, 'Andrés Gil', '7')");
        connection.execute("INSERT INTO genEntes (EntID, EntGuardarComo, EntOwner) VALUES (3, 'Anabel Ruiz', '8')");
        // The doubled quote stores the name O'Brien, which the quote test searches for.
        connection.execute("INSERT INTO genEntes (EntID, EntGuardarComo, EntOwner) VALUES (4, 'O''Brien', NULL)");
    }

    QTemporaryDir dir;
    db::Connection connection;
};

TEST_F(ChooserTest, ReturnsTheChosenRowsCells)
{
    clsSeleccionLista chooser;
    chooser.MostrarFiltro = true;
    whenShown([](suite::frmSeleccionLista &form) {
        // For user 7, "an" lists Ana (no owner) and Andrés (owner 7), but not Anabel (owner 8).
        EXPECT_EQ(form.table()->rowCount(), 2); // Andrés belongs to user 7, Anabel to another
        QTest::keyClicks(form.filter(), "gil");
        EXPECT_EQ(form.table()->rowCount(), 1);
        form.accept();
    });
    ASSERT_EQ(chooser.BuscarEntes(connection, "an", 7), clsSeleccionLista::kChosen);
    EXPECT_EQ(vb::CLng(chooser.Valor(0)), 2);
    EXPECT_EQ(vb::CStr(chooser.Valor(2)), "Andrés Gil");
    // Valor of a column the row does not have comes back empty.
    EXPECT_TRUE(chooser.Valor(7).isEmpty());
}

TEST_F(ChooserTest, ClosingWithoutAChoiceAndFindingNothing)
{
    clsSeleccionLista chooser;
    whenShown([](suite::frmSeleccionLista &form) { form.reject(); });
    // Rejecting the window gives kClosed and leaves no values to read.
    EXPECT_EQ(chooser.BuscarEntes(connection, "an", 7), clsSeleccionLista::kClosed);
    EXPECT_TRUE(chooser.Valor(0).isEmpty());
    // No callback is queued: when no entity matches, the call is expected to return kNoRows
    // without a window.
    EXPECT_EQ(chooser.BuscarEntes(connection, "zz", 7), clsSeleccionLista::kNoRows);
}

TEST_F(ChooserTest, TypedQuotesAndWildcardsAreText)
{
    clsSeleccionLista chooser;
    // With SeleccionUnica set, each search below is expected to take a single match without a
    // window.
    chooser.SeleccionUnica = true;
    EXPECT_EQ(chooser.BuscarEntes(connection, "o'b", 1), clsSeleccionLista::kChosen);
    EXPECT_EQ(vb::CLng(chooser.Valor(0)), 4);
    // An underscore is matched as itself, so "_na" finds nothing.
    EXPECT_EQ(chooser.BuscarEntes(connection, "_na", 1), clsSeleccionLista::kNoRows);
    // The test expects '*' to match any run of characters: "a*ez" finds only Ana Pérez for user 1.
    EXPECT_EQ(chooser.BuscarEntes(connection, "a*ez", 1), clsSeleccionLista::kChosen);
}

TEST(ArticlePicker, PicksTheOneMatchingArticleOfTheCompany)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("articles.db");
    dbsetup::createDatabase(file, true);
    db::Connection connection(dbsetup::connectString(file));
    clsSelectorArticulo picker;
    picker.setConexion(&connection);
    picker.setAppKey("vym01");
    picker.setEmpresa(1);
    // Articles are found by name ("queso" gives key 2) and by code ("a003" gives key 3); no match
    // gives 0.
    EXPECT_EQ(picker.Seleccionar("queso"), 2);
    EXPECT_EQ(picker.Seleccionar("a003"), 3);
    EXPECT_EQ(picker.Seleccionar("nada parecido"), 0);
    picker.setEmpresa(99);
    // The same name under company 99 finds nothing.
    EXPECT_EQ(picker.Seleccionar("queso"), 0);
}

TEST(ChooserHeaders, AlignmentHiddenKeysAndColumnSettings)
{
    // The empty first field and the missing fourth field both make hidden columns, because headers
    // were given.
    const auto columns = suite::parseHeaders("|<Nombre|>Importe", 4);
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_TRUE(columns[0].hidden);
    EXPECT_EQ(columns[1].header, "Nombre");
    EXPECT_EQ(columns[2].alignment, Qt::AlignRight);
    EXPECT_TRUE(columns[3].hidden);
    // With an empty header text no column is hidden.
    EXPECT_FALSE(suite::parseHeaders("", 2)[0].hidden);
    // The test expects the "x:5" field to be dropped, leaving three entries; the third entry keeps
    // its format text.
    const auto widths = suite::parseColumnSettings("13:1000|x:5|14:2600|15:#,##0.00");
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_EQ(widths[2].second, "#,##0.00");
}

} // namespace

int main(int argc, char **argv)
{
    // The QApplication must exist before any test builds a widget.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
