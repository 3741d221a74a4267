/*
 * Builds the demo database in the temporary directory, opens the connection on it, and adds
 * contact 300 in category 2 with one default address.
 */
#include "demodb.h"

#include "db/dbsetup.h"

namespace mailtest {

DemoDb::DemoDb()
{
    const QString file = dir.filePath(QStringLiteral("mail.db"));
    dbsetup::createDatabase(file, true);
    connection.open(dbsetup::connectString(file));
    // In the SQL literal, the doubled quote stores a single quote.
    connection.execute(
        QStringLiteral("INSERT INTO genEntes (EntID, EntGuardarComo, EntNombre1, EntNombre2, "
                       "EntClasificacion) VALUES (300, 'O''Brien, Juan', 'Juan', 'O''Brien', 2)"));
    connection.execute(
        QStringLiteral("INSERT INTO genEMails (EMaIDEnte, EMaDireccion, EMaPredeterminada) "
                       "VALUES (300, 'juan@obrien.ie', 1)"));
}

} // namespace mailtest
