// dbtool: creates, queries, checks and upgrades the system's databases.
//
//   dbtool create <file> [--demo] [--admin <user>]
//                                   a new database with the schema and the system content; with
//                                   --demo, the demo company and its article photo beside the
//                                   file in Imagenes/TPV/; with --admin, an administrator whose password comes from the
//                                   environment variable DBTOOL_ADMIN_PASSWORD or, without it,
//                                   from the first line of standard input (never the command line,
//                                   which other users of the machine can read)
//   dbtool query <file> "<sql>"     runs a T-SQL statement; rows as tab-separated text
//   dbtool check <file>             compares a database with the schema
//   dbtool upgrade <file>           brings a database made by an earlier build up to date,
//                                   keeping a copy of the file beside it first
//   dbtool upgrade --odbc           the same on a server database, whose connect string comes
//                                   from the environment variable DBTOOL_CADENA_ODBC or, without
//                                   it, from the first line of standard input (it may hold a
//                                   password); no copy is made, the server's backup comes first
//
// Exit codes: 0 done, 1 the check found problems, 2 bad input (usage, files, SQL).

#include "demophoto.h"
#include "demoworkstation.h"
#include "tsvwriter.h"

#include "db/connection.h"
#include "db/connectstring.h"
#include "db/dbsetup.h"
#include "db/resultset.h"
#include "db/upgrade.h"
#include "suite/clsseguridad.h"
#include "vb/error.h"

#include <QCoreApplication>
#include <QFile>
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
          << "  dbtool create <archivo> [--demo] [--admin <usuario>]\n"
          << "  dbtool query <archivo> \"<sql>\"\n"
          << "  dbtool check <archivo>\n"
          << "  dbtool upgrade <archivo>\n"
          << "  dbtool upgrade --odbc   (cadena de conexión en DBTOOL_CADENA_ODBC o la entrada "
             "estándar)\n";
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

// A secret from the environment variable or, without it, from the first line of standard input:
// never from the command line, which other users of the machine can read.
QString secret(const char *variable)
{
    const QString fromEnvironment = qEnvironmentVariable(variable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    QTextStream in(stdin);
    return in.readLine();
}

// Adds the administrator; a database that cannot get one is removed, as a failed creation.
void addAdministrator(const QString &file, const QString &user, const QString &password)
{
    try {
        db::Connection connection(dbsetup::connectString(file));
        clsSeguridad::CrearUsuario(connection, user, password, true);
    } catch (const vb::Error &) {
        QFile::remove(file);
        throw;
    }
}

int create(const QStringList &args)
{
    QStringList files;
    bool demo = false;
    QString admin;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--demo")) {
            demo = true;
        } else if (a == QLatin1String("--admin")) {
            if (i + 1 >= args.size() || args[i + 1].trimmed().isEmpty())
                return usage(QStringLiteral("--admin necesita un nombre de usuario"));
            admin = args[++i].trimmed();
        } else if (a.startsWith(QLatin1String("--"))) {
            return usage(QStringLiteral("opción desconocida %1").arg(a));
        } else {
            files << a;
        }
    }
    if (files.size() != 1)
        return usage(QStringLiteral("create necesita un archivo"));
    QString password;
    if (!admin.isEmpty()) {
        password = secret("DBTOOL_ADMIN_PASSWORD");
        if (password.isEmpty())
            return fail(QStringLiteral("falta la contraseña del administrador (DBTOOL_ADMIN_PASSWORD o "
                                       "la entrada estándar)"));
    }
    dbsetup::createDatabase(files.first(), demo);
    if (demo) {
        writeDemoPhoto(files.first());
        nameDemoWorkstation(files.first());
    }
    if (!admin.isEmpty())
        addAdministrator(files.first(), admin, password);
    out() << "Base de datos creada: " << files.first()
          << (demo ? " (con la empresa de demostración)" : "") << "\n";
    if (!admin.isEmpty())
        out() << "Administrador: " << admin << "\n";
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

int upgrade(const QStringList &args)
{
    dbsetup::Upgrade result;
    if (args == QStringList{QStringLiteral("--odbc")}) {
        const QString connect = secret("DBTOOL_CADENA_ODBC");
        if (connect.trimmed().isEmpty())
            return fail(QStringLiteral("falta la cadena de conexión (DBTOOL_CADENA_ODBC o la "
                                       "entrada estándar)"));
        // A file goes through its own upgrade, which keeps a copy and checks the shape.
        if (db::parseConnectString(connect)
                .value(QStringLiteral("provider"))
                .compare(QLatin1String("sqlite"), Qt::CaseInsensitive)
            == 0)
            return fail(QStringLiteral("--odbc es para una base de datos de SQL Server; un "
                                       "archivo se actualiza con «dbtool upgrade <archivo>»"));
        db::Connection connection(connect);
        result = dbsetup::upgradeServer(connection);
    } else if (args.size() == 1 && !args[0].startsWith(QLatin1String("--"))) {
        if (!requireExisting(args[0]))
            return kBadInput;
        result = dbsetup::upgradeFile(args[0]);
    } else {
        return usage(QStringLiteral("upgrade necesita un archivo o --odbc"));
    }
    if (!result.done()) {
        out() << "La base de datos ya está al día (versión " << result.to << ").\n";
        return 0;
    }
    out() << "Base de datos actualizada de la versión " << result.from << " a la " << result.to
          << ".\n";
    if (!result.copy.isEmpty())
        out() << "Copia de la base anterior: " << result.copy << "\n";
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // What the data layer stores (regional values) goes with the product's other programs.
    QCoreApplication::setOrganizationName(QStringLiteral("contabilidad"));
    QCoreApplication::setApplicationName(QStringLiteral("dbtool"));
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
        if (command == QLatin1String("upgrade"))
            return upgrade(args);
        return usage(QStringLiteral("orden desconocida %1").arg(command));
    } catch (const vb::Error &e) {
        return fail(QStringLiteral("%1 (error %2)").arg(e.description()).arg(e.number()));
    }
}
