#include "db/schemaversion.h"

#include "db/connection.h"
#include "db/errors.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace dbsetup {
namespace {

// What a database made before versions were recorded shows of the steps it has been through,
// latest first: the first probe that runs gives its version; none, version 0. Steps 1 and 3 make
// their indexes again whatever the database had of them, so only what a step adds needs a probe.
// Steps after the record need none.
struct Shape {
    int version;
    const char *probe;
};
const Shape kShapes[] = {
    {4, "SELECT VEsNumero FROM sisVersionEsquema WHERE 1 = 0"},
    {3, "SELECT ComRecibido FROM cceComprobantes WHERE 1 = 0"},
    {2, "SELECT AImFila FROM cceAsientosImportados WHERE 1 = 0"},
};

// Whether a failed read says that what it names is not there: SQLite's own words (also through
// its ODBC driver), or the server's SQLSTATE for a missing table or column. Any other failure (a
// busy or read-only database, a lost link, a refused right, the engine out of memory) says
// nothing of the shape: taken for a missing table, it would make a current database look older
// and have steps it has been through run on it again.
bool saysMissing(const vb::Error &error)
{
    if (error.number() != db::err::StatementFailed)
        return false;
    const QString &text = error.description();
    if (text.contains(QLatin1String("no such table")) || text.contains(QLatin1String("no such column")))
        return true;
    const QString state = db::engineErrors().item(0).sqlState;
    return state == QLatin1String("42S02") || state == QLatin1String("42S22");
}

bool runs(db::Connection &connection, const char *sql)
{
    try {
        connection.openResultset(QString::fromLatin1(sql));
        return true;
    } catch (const vb::Error &e) {
        if (!saysMissing(e))
            throw;
        return false;
    }
}

std::optional<int> recordedVersion(db::Connection &connection)
{
    try {
        auto row = connection.openResultset(
            QStringLiteral("SELECT MAX(VEsNumero) FROM sisVersionEsquema"));
        if (row->eof() || row->value(0).isNull())
            return std::nullopt;
        return vb::CLng(row->value(0));
    } catch (const vb::Error &e) {
        if (!saysMissing(e))
            throw;
        return std::nullopt;
    }
}

} // namespace

QList<UpgradeStep> upgradeSteps()
{
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)_.+\\.sql$"));
    QList<UpgradeStep> steps;
    for (const Script &script : scripts(Content::Upgrade)) {
        const QRegularExpressionMatch match = numbered.match(QFileInfo(script.name).fileName());
        const int version = match.hasMatch() ? match.captured(1).toInt() : 0;
        if (version != steps.size() + 1)
            throw vb::Error(vb::err::InvalidProcedureCall,
                            QStringLiteral("%1: los pasos de actualización se numeran desde 1, "
                                           "sin saltos ni repeticiones")
                                .arg(script.name),
                            QStringLiteral("dbsetup"));
        steps.append(UpgradeStep{version, script});
    }
    return steps;
}

int schemaVersion()
{
    static const int version = int(upgradeSteps().size());
    return version;
}

int versionOf(db::Connection &connection)
{
    if (const std::optional<int> recorded = recordedVersion(connection))
        return *recorded;
    for (const Shape &shape : kShapes)
        if (runs(connection, shape.probe))
            return shape.version;
    return 0;
}

void recordVersion(db::Connection &connection, int version)
{
    const vb::Variant number{int32_t(version)};
    connection.execute(QStringLiteral("DELETE FROM sisVersionEsquema"));
    connection.execute(QStringLiteral("INSERT INTO sisVersionEsquema (VEsNumero) VALUES (?)"),
                       std::span(&number, 1));
}

} // namespace dbsetup
