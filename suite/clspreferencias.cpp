/*
 * Keeps preference writes in m_pending until Guardar stores them in sisPreferencias, and LeerValor
 * looks there before the database. setUsuario drops the pending writes when the user changes, so
 * they are never stored under another user's id.
 */
#include "clspreferencias.h"

#include "db/owntransaction.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"

void clsPreferencias::setUsuario(int32_t userId)
{
    if (userId != m_user)
        m_pending.clear();
    m_user = userId;
}

QString clsPreferencias::LeerValor(const QString &key)
{
    // A pending write wins over the stored row, so a value reads back as written even before
    // Guardar.
    const auto pending = m_pending.constFind(key);
    if (pending != m_pending.constEnd())
        return *pending;
    if (!m_connection)
        return {};
    const vb::Variant values[] = {vb::Variant(m_user), vb::Variant(key)};
    auto rs = m_connection->openResultset(
        QStringLiteral("SELECT PreValor FROM sisPreferencias WHERE PreIDUsuario = ? AND PreClave = ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, values);
    // A missing row and a NULL value both read as "".
    if (rs->eof() || rs->value(0).isNull())
        return {};
    return vb::CStr(rs->value(0));
}

void clsPreferencias::GrabarValor(const QString &key, const QString &value)
{
    m_pending.insert(key, value);
}

void clsPreferencias::Guardar()
{
    if (!m_connection || m_pending.isEmpty())
        return;
    db::Connection &c = *m_connection;
    db::OwnTransaction transaction(c);
    // Each key is deleted and then inserted, which replaces any stored row without needing an
    // upsert.
    for (auto it = m_pending.constBegin(); it != m_pending.constEnd(); ++it) {
        const vb::Variant keys[] = {vb::Variant(m_user), vb::Variant(it.key())};
        c.execute(QStringLiteral("DELETE FROM sisPreferencias WHERE PreIDUsuario = ? AND PreClave = ?"), keys);
        const vb::Variant row[] = {keys[0], keys[1], vb::Variant(it.value())};
        c.execute(QStringLiteral("INSERT INTO sisPreferencias (PreIDUsuario, PreClave, PreValor) VALUES (?, ?, ?)"),
                  row);
    }
    transaction.commit();
    // Cleared only after the commit; an exception before it leaves every write pending for a later
    // Guardar.
    m_pending.clear();
}
