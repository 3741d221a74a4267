// dbtool: creates, queries and checks the system's databases.
//
//   dbtool create <file> [--demo]   a new database with the schema and the system content
//   dbtool query <file> "<sql>"     runs a T-SQL statement; rows as tab-separated text
//   dbtool check <file>             compares a database with the schema
//
// Exit codes: 0 done, 1 the check found problems, 2 bad input (usage, files, SQL).

#include "tsvwriter.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "vb/error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

namespace {

constexpr int kProblemsFound = 1;
constexpr int kBadInput = 2;

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

int usage(const QString &problem)
{
    err() << "dbtool: " << problem << "\n"
          << "Uso:\n"
          << "  dbtool create <archivo> [--demo]\n"
          << "  dbtool query <archivo> \"<sql>\"\n"
          << "  dbtool check <archivo>\n";
    return kBadInput;
}

int fail(const QString &message)
{
    err() << "dbtool: " << message << "\n";
    return kBadInput;
}

bool requireExisting(const QString &file)
{
    if (QFileInfo(file).isFile())
        return true;
    fail(QStringLiteral("no existe el archivo %1").arg(file));
    return false;
}

int create(const QStringList &args)
{
    QStringList files;
    bool demo = false;
    for (const QString &a : args) {
        if (a == QLatin1String("--demo"))
            demo = true;
        else if (a.startsWith(QLatin1String("--")))
            return usage(QStringLiteral("opción desconocida %1").arg(a));
        else
            files << a;
    }
    if (files.size() != 1)
        return usage(QStringLiteral("create necesita un archivo"));
    dbsetup::createDatabase(files.first(), demo);
    out() << "Base de datos creada: " << files.first()
          << (demo ? " (con la empresa de demostración)" : "") << "\n";
    return 0;
}

int query(const QStringList &args)
{
    if (args.size() != 2)
        return usage(QStringLiteral("query necesita un archivo y una instrucción"));
    if (!requireExisting(args[0]))
        return kBadInput;
    db::Connection connection(dbsetup::connectString(args[0]));
    auto rs = connection.openResultset(args[1]);
    if (rs->columnCount() == 0) {
        out() << "Filas afectadas: " << connection.rowsAffected() << "\n";
        return 0;
    }
    QStringList header;
    for (int c = 0; c < rs->columnCount(); ++c)
        header << rs->column(c).name;
    out() << header.join(u'\t') << "\n";
    for (; !rs->eof(); rs->moveNext()) {
        QStringList fields;
        for (int c = 0; c < rs->columnCount(); ++c)
            fields << tsvField(rs->value(c));
        out() << fields.join(u'\t') << "\n";
    }
    return 0;
}

int check(const QStringList &args)
{
    if (args.size() != 1)
        return usage(QStringLiteral("check necesita un archivo"));
    if (!requireExisting(args[0]))
        return kBadInput;
    const QStringList problems = dbsetup::checkDatabase(args[0]);
    for (const QString &p : problems)
        out() << p << "\n";
    if (!problems.isEmpty())
        return kProblemsFound;
    out() << "La base de datos coincide con el esquema.\n";
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage(QStringLiteral("falta la orden"));
    const QString command = args.takeFirst();
    try {
        if (command == QLatin1String("create"))
            return create(args);
        if (command == QLatin1String("query"))
            return query(args);
        if (command == QLatin1String("check"))
            return check(args);
        return usage(QStringLiteral("orden desconocida %1").arg(command));
    } catch (const vb::Error &e) {
        return fail(QStringLiteral("%1 (error %2)").arg(e.description()).arg(e.number()));
    }
}
