/*
 * Builds the about window's system text. It picks the server out of the connect string and, on SQL
 * Server, lists the database's files from sysfiles. It then joins language texts 601 to 604 with
 * the database names and both versions, each line ended by CR LF. A vb::Error anywhere leaves the
 * text empty, because it is assigned only once everything is gathered.
 */
#include "datossistema.h"

#include "shell/navigation/shellcontext.h"
#include "shell/session/clsmain.h"
#include "shell/session/sesion.h"

#include "common/entorno.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QStringList>

namespace shell {

namespace {

const QString kSaltoLinea = QStringLiteral("\r\n");

QString versionConocida(const QString &version)
{
    // An empty version reads as kVersionDesconocida, so a line never ends in the bare program
    // number and dot.
    return version.isEmpty() ? kVersionDesconocida : version;
}

// The files the server keeps the database in; "" when it lists none.
QString ArchivosFisicos(db::Connection &conexion)
{
    auto filas = conexion.openResultset(QStringLiteral("Select name, filename from sysfiles"),
                                        db::CursorType::ForwardOnly, db::LockType::ReadOnly);
    if (filas->eof())
        return {};
    QString lista = QStringLiteral("Ubicación física archivos de datos:") + kSaltoLinea;
    // The heading is written only when at least one row exists. Each file name is then trimmed and
    // put on its own line.
    for (; !filas->eof(); filas->moveNext())
        lista += vb::CStr(filas->value(QStringLiteral("FileName"))).trimmed() + kSaltoLinea;
    return lista;
}

} // namespace

std::optional<QString> ServidorDeConexion(const QString &connectString)
{
    for (const QString &item : connectString.split(QLatin1Char(';'))) {
        if (!item.contains(QLatin1Char('=')))
            continue;
        if (item.section(QLatin1Char('='), 0, 0).trimmed().toLower() != QLatin1String("address"))
            continue;
        // Example: "Driver=x;Address=srv01,1433;Database=y" gives "srv01", the text after the
        // first "=" cut at the first comma. When several Address items appear, the first one wins.
        return item.section(QLatin1Char('='), 1, 1).section(QLatin1Char(','), 0, 0);
    }
    return std::nullopt;
}

QString CargarDatosSistema(common::Entorno &entorno, db::Connection *conexion, const clsMain &main,
                           int versionPrograma, const std::function<QString(int32_t id)> &texto)
{
    QString datos;
    try {
        // An environment that does not take the application key leaves the text empty.
        if (!entorno.EstablecerAplicacion(kAppKey))
            return datos;
        QString servidor;
        QString archivos;
        if (entorno.MotorBD().compare(QLatin1String("SQL Server"), Qt::CaseInsensitive) == 0) {
            // raise throws a vb::Error that the catch below swallows, so SQL Server without a
            // connection yields an empty text.
            if (!conexion)
                vb::raise(vb::err::ObjectVariableNotSet);
            if (const std::optional<QString> nombre = ServidorDeConexion(conexion->connectString()))
                servidor = QStringLiteral(" en ") + *nombre;
            archivos = ArchivosFisicos(*conexion);
        }
        // Example: program version 3 and database version "12" show as "3.12" after text 601.
        const QString version = QString::number(versionPrograma) + QLatin1Char('.');
        datos = texto(603) + entorno.NombreBD() + servidor + kSaltoLinea + texto(604)
                + entorno.NombreBDGeneral() + kSaltoLinea + texto(601) + version
                + versionConocida(main.VersionBD) + kSaltoLinea + texto(602) + version
                + versionConocida(main.VersionComponentes);
        // The file list, possibly empty, follows a blank line after the versions.
        datos += kSaltoLinea + kSaltoLinea + archivos;
    } catch (const vb::Error &) {
        // The window shows what could be gathered; nothing in it depends on the rest.
    }
    return datos;
}

} // namespace shell
