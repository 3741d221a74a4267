/*
 * Checks that PrepararAplicacion sets the organisation and application names, and that an error
 * box shows the pending database-engine errors ahead of the caller's description exactly once. A
 * failing query on a freshly created database supplies the engine error.
 */
#include "shell/startup/aplicacion.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/errors.h"
#include "dialogs/frmmsgerrorflat.h"
#include "dialogs/pendingerrors.h"
#include "vb/error.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The detail an error box shows for a caller's description.
QString detalleDeCaja(const QString &descripcion)
{
    dialogs::frmMsgErrorFlat caja;
    caja.setPrmErrDescription(descripcion);
    // load() fills the detail text; per the expectations below it also takes the engine errors
    // that are pending.
    caja.load();
    return caja.detailText()->toPlainText();
}

TEST(PrepararAplicacion, ErrorBoxShowsTheEngineErrorsOnceAndClearsThem)
{
    int argc = 1;
    char nombre[] = "aplicacion_test";
    char *argv[] = {nombre, nullptr};
    QApplication app(argc, argv);
    shell::startup::PrepararAplicacion();
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("contabilidad"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("acctmain"));

    QTemporaryDir carpeta;
    const QString archivo = QDir(carpeta.path()).filePath(QStringLiteral("errores.db"));
    dbsetup::createDatabase(archivo, false);
    db::Connection conexion(dbsetup::connectString(archivo));
    // A query on a table that does not exist throws and leaves the engine's message in
    // db::engineErrors().
    EXPECT_THROW(conexion.execute(QStringLiteral("SELECT * FROM NoExiste")), vb::Error);
    const QString delMotor = db::engineErrors().item(0).description;
    ASSERT_TRUE(delMotor.contains(QStringLiteral("NoExiste"))) << delMotor.toStdString();

    // The first box shows the engine message, a newline, then the description; showing it empties
    // the engine error list, so the second box has the description alone.
    EXPECT_EQ(detalleDeCaja(QStringLiteral("Error Guardar")), delMotor + u'\n' + "Error Guardar");
    EXPECT_EQ(db::engineErrors().count(), 0);
    EXPECT_EQ(detalleDeCaja(QStringLiteral("Error Guardar")), QStringLiteral("Error Guardar"));
    // Resets the pending-error source to an empty one before the application object goes away.
    dialogs::setPendingErrorSource({});
}

} // namespace
