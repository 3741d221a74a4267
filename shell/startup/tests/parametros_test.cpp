/*
 * Tests LoadParameter against a freshly created database whose genParametros rows
 * dbsetup::createDatabase seeds; SQL edits then check loose name matching, Null handling, the
 * multi-user and colour rules, and the error report when the table is gone.
 */
#include "fakedialogs.h"

#include "shell/session/clsmain.h"
#include "shell/startup/parametros.h"

#include "db/connection.h"
#include "db/dbsetup.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using shell::clsMain;
using shell::startup::LoadParameter;

namespace {

class Parametros : public ::testing::Test {
protected:
    QTemporaryDir carpeta;
    std::unique_ptr<db::Connection> conexion;
    FakeDialogs dialogos;
    clsMain main;

    // Each test gets its own database file in its own temporary folder, so edits never leak
    // between tests.
    void SetUp() override
    {
        const QString archivo = QDir(carpeta.path()).filePath(QStringLiteral("parametros.db"));
        dbsetup::createDatabase(archivo, false);
        conexion = std::make_unique<db::Connection>(dbsetup::connectString(archivo));
    }
    void cambiar(const QString &sql) { conexion->execute(sql); }
    // The key is given in lower case; LoadParameter upper-cases it, so it still matches the seeded
    // row "sis_Colores_VYM01".
    bool cargar() { return LoadParameter(*conexion, QStringLiteral("vym01"), main, dialogos, "T"); }
};

TEST_F(Parametros, SeededValuesAreRead)
{
    ASSERT_TRUE(cargar());
    EXPECT_EQ(main.BDDateFormat, QStringLiteral("yyyymmdd"));
    EXPECT_EQ(main.BDDateCharSQLs, QStringLiteral("'"));
    EXPECT_EQ(main.Pais, 1);
    EXPECT_FALSE(main.MultiUsuario);
    EXPECT_EQ(main.Colores, QStringLiteral("15784893|11829830|8388608|14732467"));
    EXPECT_EQ(main.WebVersion, QStringLiteral("1"));
    EXPECT_TRUE(dialogos.errors.isEmpty());
}

TEST_F(Parametros, NamesMatchLooselyAndNullsKeepTheMember)
{
    // Upper case and blanks around the name still match after trimming and lowering.
    cambiar("UPDATE genParametros SET ParNombre = '  DEFPAIS ', ParValor = 34 WHERE ParNombre = 'defPais'");
    // ParTexto is compared with the key after trimming and upper-casing, and the description is
    // kept trimmed.
    cambiar("UPDATE genParametros SET ParTexto = 'vym01  ', ParDescripcion = ' 1|2|3|4 ' "
            "WHERE ParNombre = 'sis_Colores_VYM01'");
    cambiar("UPDATE genParametros SET ParValor = NULL WHERE ParNombre = 'sis_MultiUsuario'");
    cambiar("UPDATE genParametros SET ParTexto = NULL WHERE ParNombre = 'defBDDateFormat'");
    // Members preset here show that a Null column leaves them untouched.
    main.MultiUsuario = true;
    main.BDDateFormat = QStringLiteral("antes");
    ASSERT_TRUE(cargar());
    EXPECT_EQ(main.Pais, 34);
    EXPECT_EQ(main.Colores, QStringLiteral("1|2|3|4"));
    EXPECT_TRUE(main.MultiUsuario);
    EXPECT_EQ(main.BDDateFormat, QStringLiteral("antes"));

    // Only 1 is multi-user; a colour row naming no application is ignored.
    cambiar("UPDATE genParametros SET ParValor = 2 WHERE ParNombre = 'sis_MultiUsuario'");
    // Empty ParTexto no longer equals the key, so Colores keeps the "1|2|3|4" read by the previous
    // load into the same main.
    cambiar("UPDATE genParametros SET ParTexto = '', ParDescripcion = '9' WHERE ParNombre = 'sis_Colores_VYM01'");
    ASSERT_TRUE(cargar());
    EXPECT_FALSE(main.MultiUsuario);
    EXPECT_EQ(main.Colores, QStringLiteral("1|2|3|4"));
}

TEST_F(Parametros, UnreadableTableIsReported)
{
    // With the table dropped the query throws, which must give exactly one error box whose prompt
    // starts with the fixed prefix.
    cambiar("DROP TABLE genParametros");
    EXPECT_FALSE(cargar());
    ASSERT_EQ(dialogos.errors.size(), 1);
    EXPECT_TRUE(dialogos.errors[0].startsWith(QStringLiteral("Error LoadParameter: ")));
}

} // namespace
