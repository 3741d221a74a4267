/*
 * Names demo workstation 1 in Terminales after the value clsEstacion().Nombre() gives, cut to the
 * column's 60 characters; an empty name leaves the row unchanged.
 */
#include "demoworkstation.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "suite/clsestacion.h"

namespace {
constexpr int kDemoWorkstation = 1;
constexpr qsizetype kNameLength = 60; // TerNombre's width
} // namespace

void nameDemoWorkstation(const QString &databaseFile)
{
    const QString name = clsEstacion().Nombre().left(kNameLength);
    if (name.isEmpty())
        return;
    db::Connection connection(dbsetup::connectString(databaseFile));
    const vb::Variant params[] = {vb::Variant(name), vb::Variant(kDemoWorkstation)};
    connection.execute(QStringLiteral("UPDATE Terminales SET TerNombre = ? WHERE TerID = ?"), params);
}
