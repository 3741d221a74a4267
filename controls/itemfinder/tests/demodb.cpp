/*
 * Gives each test a fresh demo database in its own temporary folder. Each test binary gets a
 * temporary home for its settings, data and cache.
 */
#include "demodb.h"

#include "db/dbsetup.h"
#include "db/resultset.h"
#include "vb/conversion.h"

#include <QDir>

namespace {

// Every test binary here gets its own home: settings and data never touch the user's folders.
class TemporaryHome : public testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        // The XDG variables point at subfolders of the temporary home, which lives as long as the
        // environment object.
        qputenv("XDG_CONFIG_HOME", QDir(m_home.path()).filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", QDir(m_home.path()).filePath("data").toUtf8());
        qputenv("XDG_CACHE_HOME", QDir(m_home.path()).filePath("cache").toUtf8());
    }

private:
    QTemporaryDir m_home;
};

// Registered during static initialisation, before any test runs; gtest takes ownership of the
// object.
const testing::Environment *const home = testing::AddGlobalTestEnvironment(new TemporaryHome);

} // namespace

void DemoDb::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    const QString archivo = QDir(m_dir.path()).filePath(QStringLiteral("demo.db"));
    dbsetup::createDatabase(archivo, true);
    m_conexion = std::make_unique<db::Connection>(dbsetup::connectString(archivo));
    m_conexion->execute(
        QStringLiteral("UPDATE genMonedas SET MonRedondeo = '#,##0.00' WHERE MonID = 1"));
}

size_t DemoDb::filasDeLaEmpresa()
{
    // The count comes straight from the tables, without the finder's SQL, so tests can use it to
    // check that SQL.
    auto rs = conexion().openResultset(
        "Select (Select Count(*) From Articulo Where ArtEmpresa = 1 And ArtNoUtilizarGenerico = 0) "
        "+ (Select Count(*) From ArticuloVariedad Inner Join Articulo On AVaArticulo = ArtID "
        "Where ArtEmpresa = 1)");
    return static_cast<size_t>(vb::CLng(rs->value(0)));
}
