/*
 * Holds the import session's work with the command line and the database: reading the shell's
 * "key|ide" line, mapping a language number, the right to import, finding accounts by code, a
 * transaction per run with a savepoint per entry, and the register of imported entries by
 * fingerprint. RegistroImportacionBD counts how often a fingerprint is already registered, adding
 * entries registered without one, whose fingerprints are rebuilt from their lines by HuellaAsiento
 * once and cached. TransaccionesConexion tells SQL Server from SQLite or translated connections by
 * the connect string and picks the savepoint statements to match.
 */
#include "sesionimportacion.h"

#include "common/asientos.h"
#include "common/textoparametros.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <thread>

namespace bulkimport {

// Items are split by "|" and names compared in any letter case; other names are skipped, a key or
// ide without "=" raises error 9, and text after a second "=" is dropped. Example:
// "KEY=abc|ide=12" gives appKey "abc" and company 12; a name given twice keeps the last value.
ArgumentosImportacion LeerLineaComandos(const QString &linea)
{
    ArgumentosImportacion argumentos;
    for (const QString &item : linea.split(u'|')) {
        const QStringList partes = item.split(u'=');
        const QString nombre = partes.front().toLower();
        if (nombre != QStringLiteral("key") && nombre != QStringLiteral("ide"))
            continue;
        if (partes.size() < 2)
            vb::raise(9, QStringLiteral("bulkimport11"));
        const QString valor = partes.at(1).trimmed();
        if (nombre == QStringLiteral("key"))
            argumentos.appKey = valor;
        else
            argumentos.empresa = vb::CLng(vb::Variant(valor));
    }
    return argumentos;
}

// Examples: 0 gives 1, 15 gives 10, 30 gives 40, 46 gives 38, 105 gives 106; a number outside the
// listed ranges gives -1.
int NumeroIdioma(int local)
{
    if (local == 0 || local == 1)
        return local + 1;
    if ((local >= 3 && local <= 9) || (local >= 20 && local <= 28) || (local >= 60 && local <= 69)
        || (local >= 80 && local <= 87) || (local >= 200 && local <= 208))
        return local;
    if (local == 13 || local == 14)
        return local + 1;
    if (local >= 15 && local <= 18)
        return local - 5;
    if (local >= 29 && local <= 45)
        return local + 10;
    if (local == 46)
        return 38;
    if (local == 47 || local == 48)
        return local + 9;
    if (local >= 100 && local <= 110)
        return local + 1;
    return -1;
}

QString TextoNoEncontrado(int numero, int idioma)
{
    // An idioma below 1 counts as 1. Example: text 17 in language 2 gives "RNF 2017".
    return QStringLiteral("RNF %1").arg(numero + 1000 * std::max(idioma, 1));
}

bool PuedeImportar(const QString &appKey, const QString &permisos)
{
    // Unanchored and case-sensitive: any "A" later followed by an "M" in the trimmed permissions
    // passes, such as "AM" or "ABM"; "MA" does not.
    static const QRegularExpression aLuegoM(QStringLiteral("A.*M"));
    // The key is compared in upper case, so its letter case doesn't matter.
    return appKey.toUpper() == QStringLiteral("VYM01")
           && aLuegoM.match(permisos.trimmed()).hasMatch();
}

int16_t LibroDeParametros(const QString &empPrms)
{
    QString valor;
    common::ObtenerValorParametro(empPrms, QStringLiteral("LIB"), valor);
    // A missing or blank LIB value gives book 0; otherwise the value goes through vb::Val and
    // vb::CInt.
    return valor.trimmed().isEmpty() ? int16_t(0) : vb::CInt(vb::Variant(vb::Val(valor)));
}

// Loads every non-folder account of the company once into a hash by trimmed code, then looks up
// each row from `primeraFila` on; `columnaCuenta` is 1-based and rows before `primeraFila` are
// left untouched.
void BuscarCuentas(db::Connection &cnn, int32_t empresa, std::vector<FilaImportada> &filas,
                   int primeraFila, int columnaCuenta)
{
    struct Cuenta {
        int32_t id;
        int16_t moneda;
    };
    QHash<QString, Cuenta> porCodigo;
    const vb::Variant id(empresa);
    auto rs = cnn.openResultset(QStringLiteral("SELECT CueID, CueCodigo, CueMoneda FROM cceCuentas "
                                               "WHERE CueIDEmpresa = ? AND CueEsCarpeta = 0"),
                                db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&id, 1});
    for (; !rs->eof(); rs->moveNext()) {
        const QString codigo = vb::CStr(rs->value(1)).trimmed();
        // A code read twice keeps the first account read for it.
        if (!porCodigo.contains(codigo))
            porCodigo.insert(codigo, {vb::CLng(rs->value(0)),
                                      rs->value(2).isNull() ? int16_t(0) : vb::CInt(rs->value(2))});
    }
    for (int r = primeraFila; r < int(filas.size()); ++r) {
        const auto it = porCodigo.constFind(filas[r].campos.value(columnaCuenta - 1).trimmed());
        // An unknown code, or a row too short to hold the column, gets account 0 and currency 0.
        filas[r].cuenta = it == porCodigo.constEnd() ? 0 : it->id;
        filas[r].monedaCuenta = it == porCodigo.constEnd() ? int16_t(0) : it->moneda;
    }
}

// The connection counts as SQL Server unless its connect string names the SQLite provider or
// Translate=Yes, in any letter case.
TransaccionesConexion::TransaccionesConexion(db::Connection &cnn,
                                             std::chrono::milliseconds turno)
    : m_cnn(cnn),
      m_sqlServer(!cnn.connectString().contains(QStringLiteral("Provider=SQLite"),
                                                Qt::CaseInsensitive)
                  && !cnn.connectString().contains(QStringLiteral("Translate=Yes"),
                                                   Qt::CaseInsensitive)),
      m_turno(turno)
{
}

void TransaccionesConexion::BeginTrans()
{
    // Only for connections that are not SQL Server: at most once per `m_turno`, the thread sleeps
    // before starting a transaction so another writer can take the lock; the time is taken again
    // after the sleep, so the next pause is a whole turn later.
    if (!m_sqlServer && std::chrono::steady_clock::now() - m_ultimaPausa >= m_turno) {
        CederTurno();
        m_ultimaPausa = std::chrono::steady_clock::now();
    }
    m_cnn.beginTrans();
}

void TransaccionesConexion::CederTurno()
{
    // Longer than a waiting writer's tenth of a second between two looks at the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
}

void TransaccionesConexion::CommitTrans()
{
    m_cnn.commitTrans();
}

void TransaccionesConexion::RollbackTrans()
{
    m_cnn.rollbackTrans();
}

void TransaccionesConexion::PuntoDeGuardado()
{
    // Both dialects use the same savepoint name, so only one savepoint is meant to be open at a
    // time.
    m_cnn.execute(m_sqlServer ? QStringLiteral("SAVE TRANSACTION asiento_importado")
                              : QStringLiteral("SAVEPOINT asiento_importado"));
}

void TransaccionesConexion::LiberarPunto()
{
    // SQL Server has no release statement; in SQLite the release folds the savepoint's work into
    // the transaction.
    if (!m_sqlServer)
        m_cnn.execute(QStringLiteral("RELEASE SAVEPOINT asiento_importado"));
}

void TransaccionesConexion::VolverAlPunto()
{
    // SQL Server rolls back to the named point. SQLite's ROLLBACK TO leaves the savepoint open, so
    // it is released after.
    if (m_sqlServer) {
        m_cnn.execute(QStringLiteral("ROLLBACK TRANSACTION asiento_importado"));
        return;
    }
    m_cnn.execute(QStringLiteral("ROLLBACK TO SAVEPOINT asiento_importado"));
    m_cnn.execute(QStringLiteral("RELEASE SAVEPOINT asiento_importado"));
}

QString PreguntaAsientosIngresados(db::Connection &cnn, int32_t empresa, const QString &pregunta)
{
    const vb::Variant id(empresa);
    // The registered ones, the kind of entry the question is asked for.
    auto rs = cnn.openResultset(
        QStringLiteral("SELECT COUNT(*) FROM cceAsientosImportados INNER JOIN cceAsientos ON "
                       "AsiID = AImIDAsiento WHERE AImEmpresa = ? AND AsiEstado = 1"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&id, 1});
    // Only entries in state 1 are counted; with none, the question is returned unchanged.
    const int importados = vb::CLng(rs->value(0));
    if (importados == 0)
        return pregunta;
    const QString nota
        = (importados == 1 ? QStringLiteral("1 de ellos fue importado")
                           : QStringLiteral("%1 de ellos fueron importados").arg(importados))
          + QStringLiteral(" con este asistente; de un archivo ya importado solo se importarán "
                           "los asientos que no estén grabados.");
    // The note goes before the question that ends the text.
    const qsizetype final = pregunta.lastIndexOf(QStringLiteral("\r\n\r\n"));
    // With no blank line (CRLF CRLF) the note goes at the end. Example: 3 imported entries insert
    // "3 de ellos fueron importados..." just before the last blank line.
    if (final < 0)
        return pregunta + QStringLiteral("\r\n") + nota;
    return pregunta.left(final) + QStringLiteral("\r\n") + nota + pregunta.mid(final);
}

RegistroImportacionBD::RegistroImportacionBD(db::Connection &cnn, int32_t empresa, int32_t usuario)
    : m_cnn(cnn), m_empresa(empresa), m_usuario(usuario)
{
}

QHash<QString, int> RegistroImportacionBD::AsientosGrabados()
{
    // A note whose entry was deleted since, or sent to the recycle bin, holds nothing: that entry
    // may be imported again.
    QHash<QString, int> grabados = Anteriores();
    // Entries in the recycle bin are left out; the counts by fingerprint are added to those
    // rebuilt by Anteriores.
    const vb::Variant params[] = {vb::Variant(m_empresa), vb::Variant(common::kAsientoEnPapelera)};
    auto rs = m_cnn.openResultset(
        QStringLiteral("SELECT AImHuella, COUNT(*) FROM cceAsientosImportados INNER JOIN "
                       "cceAsientos ON AsiID = AImIDAsiento WHERE AImEmpresa = ? AND AImHuella "
                       "IS NOT NULL AND AsiEstado <> ? GROUP BY AImHuella"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, params);
    for (; !rs->eof(); rs->moveNext())
        grabados[vb::CStr(rs->value(0)).trimmed()] += vb::CLng(rs->value(1));
    return grabados;
}

int RegistroImportacionBD::Grabados(const QString &huella)
{
    const vb::Variant params[]
        = {vb::Variant(m_empresa), vb::Variant(huella), vb::Variant(common::kAsientoEnPapelera)};
    auto rs = m_cnn.openResultset(
        QStringLiteral("SELECT COUNT(*) FROM cceAsientosImportados INNER JOIN cceAsientos ON "
                       "AsiID = AImIDAsiento WHERE AImEmpresa = ? AND AImHuella = ? AND "
                       "AsiEstado <> ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, params);
    // The first call of Anteriores runs its query; later calls use the cache.
    return vb::CLng(rs->value(0)) + Anteriores().value(huella);
}

const QHash<QString, int> &RegistroImportacionBD::Anteriores()
{
    if (m_anteriores)
        return *m_anteriores;
    // The cache is engaged before the query runs, and later calls return it as it stands.
    QHash<QString, int> &anteriores = m_anteriores.emplace();
    const vb::Variant params[] = {vb::Variant(m_empresa), vb::Variant(common::kAsientoEnPapelera)};
    // A line keeps its amount in the account's currency on its side, the other side Null.
    auto rs = m_cnn.openResultset(
        QStringLiteral("SELECT AsiID, AsiFechaAsiento, AsiLeyenda, ACuCuenta, ACuDebe, ACuHaber, "
                       "ACuImporteMC FROM cceAsientosImportados INNER JOIN cceAsientos ON AsiID = "
                       "AImIDAsiento INNER JOIN cceAsientoCuenta ON ACuIDAsiento = AsiID WHERE "
                       "AImEmpresa = ? AND AImHuella IS NULL AND AsiEstado <> ? "
                       "ORDER BY AsiID, ACuOrden"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, params);
    // Rows come ordered by entry and line order, so each entry's lines are consecutive: the inner
    // loop takes the rows of one AsiID and leaves the cursor on the next entry.
    while (!rs->eof()) {
        const int32_t id = vb::CLng(rs->value(0));
        const vb::Date fecha = vb::CDate(rs->value(1));
        const QString leyenda = rs->value(2).isNull() ? QString() : vb::CStr(rs->value(2));
        std::vector<LineaImportada> lineas;
        for (; !rs->eof() && vb::CLng(rs->value(0)) == id; rs->moveNext()) {
            // A Null credit column makes it a debit line; its amount is read from the side that
            // holds one.
            const bool debe = rs->value(5).isNull();
            lineas.push_back({vb::CLng(rs->value(3)), debe, vb::CCur(rs->value(6)),
                              vb::CCur(rs->value(debe ? 4 : 5))});
        }
        // Two entries with the same fingerprint count 2 under it.
        ++anteriores[HuellaAsiento(m_empresa, fecha, leyenda, std::move(lineas))];
    }
    return anteriores;
}

void RegistroImportacionBD::Anotar(const QString &huella, int32_t idAsiento)
{
    const vb::Variant params[]
        = {vb::Variant(idAsiento), vb::Variant(m_empresa), vb::Variant(huella),
           vb::Variant(vb::Now()), vb::Variant(m_usuario)};
    // Records the entry with its fingerprint, the time of the call and the user given to the
    // constructor.
    m_cnn.execute(QStringLiteral("INSERT INTO cceAsientosImportados (AImIDAsiento, AImEmpresa, "
                                 "AImHuella, AImFecha, AImUsuario) VALUES (?, ?, ?, ?, ?)"),
                  params);
}

} // namespace bulkimport
