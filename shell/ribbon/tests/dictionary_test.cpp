/*
 * Loads the search-box dictionary from a database file freshly seeded by dbsetup and checks it
 * against the ribbon. Each loaded action must be a dispatcher row with a drawn icon, and the list
 * must be sorted by name ignoring case. A word search must find and open a report, a failed read
 * must be reported, and stored popup-menu actions must parse as object commands.
 */
#include "fakes.h"

#include "ribbon/dispatcher.h"
#include "ribbon/dispatchtable.h"
#include "ribbon/objectcommand.h"
#include "ribbon/searchbox.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "ui/imageset.h"
#include "vb/conversion.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace ribbon {
namespace {

// Each test gets its own folder and database, so the table dropped in one test is back for the
// next.
class SeededDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString file = QDir(dir.path()).filePath(QStringLiteral("datos.db"));
        dbsetup::createDatabase(file, false);
        conexion = std::make_unique<db::Connection>(dbsetup::connectString(file));
    }

    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conexion;
    testing::FakeDialogs dialogs;
};

TEST_F(SeededDatabase, EverySeededActionIsACommandOfTheDispatcher)
{
    const std::vector<AccionBuscador> acciones = CargarDiccionario(*conexion, dialogs);
    // More than 90 actions guards against a load that quietly returns almost nothing.
    ASSERT_GT(acciones.size(), 90u);
    for (const AccionBuscador &a : acciones) {
        EXPECT_NE(BuscarFila(a.ID), nullptr) << a.Nombre.toStdString();
        EXPECT_FALSE(a.Nombre.isEmpty()) << a.ID;
    }
    EXPECT_TRUE(std::is_sorted(acciones.begin(), acciones.end(),
                               [](const AccionBuscador &x, const AccionBuscador &y) {
                                   return x.Nombre.compare(y.Nombre, Qt::CaseInsensitive) < 0;
                               }));
}

TEST_F(SeededDatabase, EverySeededActionsCommandHasADrawnIcon)
{
    for (const AccionBuscador &a : CargarDiccionario(*conexion, dialogs))
        EXPECT_TRUE(ui::ImageSet::draws(a.ID)) << a.ID << " " << a.Nombre.toStdString();
}

TEST_F(SeededDatabase, AWordOfAReportsNameFindsAndOpensIt)
{
    const std::vector<AccionBuscador> encontradas
        = BuscarAcciones(CargarDiccionario(*conexion, dialogs), "mayor");
    ASSERT_FALSE(encontradas.empty());
    EXPECT_EQ(encontradas.front().Nombre, "Mayor de Cuentas");

    testing::FakeShell shell;
    Dispatcher(shell, dialogs)
        .cmdBars_Execute(encontradas.front().ID, encontradas.front().Parametros);
    // Opening the found entry goes through the dispatcher with the entry's own id and parameter
    // text, just as the search box would.
    EXPECT_EQ(shell.llamadas, QStringList{"AbrirDocumentoVBD(43, 11, )"});
}

TEST_F(SeededDatabase, AFailedReadIsReported)
{
    conexion->execute(QStringLiteral("DROP TABLE Acciones"));
    // After a failed read the list still holds one entry, and the error names the loading
    // function.
    EXPECT_EQ(CargarDiccionario(*conexion, dialogs).size(), 1u);
    EXPECT_EQ(dialogs.errores, QStringList{"Error - Error en la función 'CargarDiccionario'."});
}

TEST_F(SeededDatabase, StoredMenusHoldObjectCommandsTheLauncherReads)
{
    auto rs = conexion->openResultset(
        QStringLiteral("Select MenCaption, MenAccion From sisMenu Order By MenID, MenOrden"));
    int items = 0;
    for (; !rs->eof(); rs->moveNext()) {
        // Rows without an action are skipped and are not counted.
        if (rs->value(1).isNull())
            continue;
        ++items;
        // The popup action strips its tag and the panel-reload mark before the command.
        QString accion = vb::CStr(rs->value(1)).mid(8);
        accion.replace(QStringLiteral("[iPanel]"), QStringLiteral("1"));
        if (accion.startsWith(QStringLiteral("ç")) || accion.startsWith(QLatin1Char('}')))
            accion = accion.mid(2);
        EXPECT_TRUE(ParseObjectCommand(accion)) << vb::CStr(rs->value(0)).toStdString();
    }
    // More than ten items ensures the loop actually checked stored commands.
    EXPECT_GT(items, 10);
}

} // namespace
} // namespace ribbon
