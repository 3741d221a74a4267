/*
 * Keeps four named settings in one process-wide hash reached through ParametroGeneral, which reads
 * when handed an empty value and writes otherwise. CargarParametrosGenerales fills the hash from
 * genParametros rows and then sets the loaded flag. CargarSiFalta calls it only while a needed key
 * still reads empty. EstadosNormalesSQL and EsEstadoNormal take the stored state list straight
 * from the hash, and VaciarParametrosGenerales resets the store to empty and unloaded. Keys are
 * lowercased on entry, so the constants here are lowercase.
 */
#include "parametros.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QHash>
#include <QStringList>

namespace docmaster {

namespace {

const QString kEstados = QStringLiteral("estadosnormales");
const QString kLogs = QStringLiteral("hacerlogs");
const QString kFormato = QStringLiteral("formatofecha");
const QString kSeparador = QStringLiteral("separadorfecha");

// valores holds only keys that were written. Until cargados is set, reads answer the empty text
// even for written keys.
struct Almacen {
    QHash<QString, vb::Variant> valores;
    bool cargados = false;
};

Almacen &almacen()
{
    static Almacen store;
    return store;
}

bool esConocida(const QString &clave)
{
    return clave == kEstados || clave == kLogs || clave == kFormato || clave == kSeparador;
}

// Both Empty and "" count as a read, so a setting can never be written back to empty text.
bool esLectura(const vb::Variant &valor)
{
    return valor.isEmpty() || (valor.isString() && valor.asString().isEmpty());
}

QString textoGuardado(const QString &clave)
{
    // Unlike a read through ParametroGeneral, this ignores cargados.
    const vb::Variant valor = almacen().valores.value(clave);
    return valor.isEmpty() ? QString() : vb::CStr(valor);
}

} // namespace

vb::Variant ParametroGeneral(const QString &clave, const vb::Variant &valor)
{
    const QString key = clave.toLower();
    if (!esConocida(key))
        return {};
    Almacen &store = almacen();
    if (esLectura(valor)) {
        if (!store.cargados)
            return QString();
        const vb::Variant guardado = store.valores.value(key);
        return guardado.isEmpty() ? vb::Variant(QString()) : guardado;
    }
    // HacerLogs goes through CByte, so the text "1" from the database is stored as the byte 1.
    if (key == kLogs)
        store.valores.insert(key, vb::Variant(vb::CByte(valor)));
    else
        store.valores.insert(key, vb::Variant(vb::CStr(valor)));
    return {};
}

void CargarParametrosGenerales(db::Connection &conexion)
{
    try {
        // The IN list is built in pieces, but they form one statement naming four parameters.
        auto filas = conexion.openResultset(
            QStringLiteral("Select * from genParametros ")
            + QStringLiteral(" Where ParNombre IN ('defBDDateFormat', 'defBDDateCharSQLs', "
                             "'com_EstadosNormales', 'com_HacerLogs'")
            + QStringLiteral(")"));
        for (; !filas->eof(); filas->moveNext()) {
            const QString nombre
                = vb::CStr(filas->value(QStringLiteral("ParNombre"))).trimmed().toLower();
            if (nombre == QStringLiteral("defbddateformat"))
                ParametroGeneral(kFormato,
                                 vb::CStr(filas->value(QStringLiteral("ParTexto"))).trimmed());
            else if (nombre == QStringLiteral("defbddatecharsqls"))
                ParametroGeneral(kSeparador,
                                 vb::CStr(filas->value(QStringLiteral("ParTexto"))).trimmed());
            else if (nombre == QStringLiteral("com_estadosnormales"))
                ParametroGeneral(kEstados,
                                 vb::CStr(filas->value(QStringLiteral("ParTexto"))).trimmed());
            else if (nombre == QStringLiteral("com_hacerlogs"))
                ParametroGeneral(kLogs,
                                 vb::CStr(filas->value(QStringLiteral("ParValor"))).trimmed());
        }
        // This is reached only after every row is stored; a thrown error skips it.
        almacen().cargados = true;
    } catch (const vb::Error &) {
    }
}

void CargarSiFalta(db::Connection &conexion, bool tambienEstados)
{
    // Before a load both keys read empty, so the first connection always loads. If genParametros
    // has no com_HacerLogs row, that key keeps reading empty and every later connection loads
    // again.
    const bool falta = vb::CStr(ParametroGeneral(kLogs)).isEmpty()
                       || (tambienEstados && vb::CStr(ParametroGeneral(kEstados)).isEmpty());
    if (falta)
        CargarParametrosGenerales(conexion);
}

QString EstadosNormalesSQL()
{
    QStringList estados;
    // Splitting an empty text gives one empty item, and toUInt fails on it, so an empty list
    // raises. A stored "1, 3" yields "1,3".
    for (const QString &item : textoGuardado(kEstados).split(QLatin1Char(','))) {
        bool ok = false;
        const uint valor = item.trimmed().toUInt(&ok);
        if (!ok || valor > 255)
            vb::raise(vb::err::TypeMismatch, QStringLiteral("EstadosNormales"));
        estados << QString::number(valor);
    }
    return estados.join(QLatin1Char(','));
}

bool EsEstadoNormal(uint8_t estado)
{
    // Commas around both the list and the number force a whole-item match. With the list "1,12",
    // state 2 looks for ",2," in ",1,12," and finds nothing.
    const QString lista = QLatin1Char(',') + textoGuardado(kEstados) + QLatin1Char(',');
    return lista.contains(QLatin1Char(',') + QString::number(estado) + QLatin1Char(','));
}

void VaciarParametrosGenerales()
{
    // Assigning a fresh Almacen clears the values and the loaded flag together.
    almacen() = Almacen();
}

} // namespace docmaster
