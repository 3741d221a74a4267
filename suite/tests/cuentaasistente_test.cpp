// The accounts component's maintenance for the set-up assistant: reading and saving an account.
#include "suite/cuentaasistente.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/regional.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Fixture giving each test its own temporary folder and a fresh database built with the second
// argument of dbsetup::createDatabase set to true. The rows the tests expect, such as account 4
// with type 9, come from that database.
class CuentaAsistenteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before any conversion, so vb::CStr writes the decimal comma that the expected rows
        // use, as in "1500,25".
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        // Sends per-user configuration into the temporary folder, so the test neither reads nor
        // writes the real user's settings.
        qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toUtf8());
        const QString file = QDir(home.path()).filePath("demo.db");
        dbsetup::createDatabase(file, true);
        connection.open(dbsetup::connectString(file));
    }
    // Reads one account's code, name, type and both balance columns as a single "|"-joined string,
    // writing NULL for a null column. A whole stored row is then checked in one expectation.
    QString fila(int32_t id)
    {
        auto rs = connection.openResultset(
            QStringLiteral("SELECT CueCodigo, CueNombre, CueTipo, CueSaldo, CueSaldoMConta FROM "
                           "cceCuentas WHERE CueID = %1")
                .arg(id));
        QStringList valores;
        for (int c = 0; c < rs->columnCount(); ++c)
            valores << (rs->value(c).isNull() ? QStringLiteral("NULL") : vb::CStr(rs->value(c)));
        return valores.join(u'|');
    }

    QTemporaryDir home;
    db::Connection connection;
};

TEST_F(CuentaAsistenteTest, EditsTheBalanceAndAddsAnAccountOfAType)
{
    suite::CuentaAsistente cuenta
        = suite::LeerCuentaAsistente(connection, 1, QStringLiteral("ID=4"));
    EXPECT_EQ(cuenta.nombre, QStringLiteral("Banco caja de ahorro en dólares"));
    EXPECT_FALSE(cuenta.saldo.has_value());
    // Account 4 is read with no balance, so this sets one where none was stored before.
    cuenta.saldo = vb::CCur(vb::Variant(1500.25));
    suite::GuardarCuentaAsistente(connection, 1, cuenta);
    // A dollar account keeps its balance in dollars only.
    EXPECT_EQ(fila(4), QStringLiteral("1.3|Banco caja de ahorro en dólares|9|1500,25|NULL"));

    suite::CuentaAsistente nueva
        = suite::LeerCuentaAsistente(connection, 1, QStringLiteral("TC=9|CR=R"));
    EXPECT_EQ(nueva.id, 0);
    nueva.codigo = QStringLiteral("1.9");
    // The stored row shows "Banco nuevo", so saving trims the blanks around the name.
    nueva.nombre = QStringLiteral(" Banco nuevo ");
    nueva.saldo = vb::CCur(vb::Variant(int32_t(10)));
    suite::GuardarCuentaAsistente(connection, 1, nueva);
    // Saving writes the new key back into the struct, so fila can find the row.
    ASSERT_GT(nueva.id, 0);
    // Unlike the dollar account above, this new account of type 9 gets its balance in both
    // CueSaldo and CueSaldoMConta.
    EXPECT_EQ(fila(nueva.id), QStringLiteral("1.9|Banco nuevo|9|10|10"));
}

TEST_F(CuentaAsistenteTest, RefusesWhatItCannotStoreAndChangesNothing)
{
    // A key string with neither an ID nor a type is refused with vb::Error.
    EXPECT_THROW(suite::LeerCuentaAsistente(connection, 1, QStringLiteral("CR=R")), vb::Error);
    // Account 4 read for company 2 is refused, so an account is only read within its own company.
    EXPECT_THROW(suite::LeerCuentaAsistente(connection, 2, QStringLiteral("ID=4")), vb::Error);
    suite::CuentaAsistente cuenta
        = suite::LeerCuentaAsistente(connection, 1, QStringLiteral("ID=4"));
    cuenta.codigo = QStringLiteral("1.2"); // the peso bank's code
    // A code that another account already holds is refused.
    EXPECT_THROW(suite::GuardarCuentaAsistente(connection, 1, cuenta), vb::Error);
    cuenta.codigo = QStringLiteral("1.3");
    cuenta.nombre = QStringLiteral("  ");
    // A name of blanks alone is refused, since it trims to nothing.
    EXPECT_THROW(suite::GuardarCuentaAsistente(connection, 1, cuenta), vb::Error);
    // After both refusals the row still has its original code and NULL balances, so a refused save
    // writes nothing.
    EXPECT_EQ(fila(4), QStringLiteral("1.3|Banco caja de ahorro en dólares|9|NULL|NULL"));
}

} // namespace
