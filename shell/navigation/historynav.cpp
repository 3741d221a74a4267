/*
 * Keeps a list of (address, frame) entries with a current position. Adding cuts off the entries
 * after the position, each move shows the entry at the new position through the navigate callback,
 * and the buttons callback reports whether back and forward are possible.
 */
#include "historynav.h"

#include "vb/error.h"

namespace shell {

clsHistoryNav::clsHistoryNav(Navigate navigate, Buttons buttons)
    : m_navigate(std::move(navigate)), m_buttons(std::move(buttons))
{
    ActualizarBotonesHistorial();
}

void clsHistoryNav::Inicializar()
{
    m_entries.clear();
    // Called while the list is empty, so both buttons go off whatever the old position was.
    ActualizarBotonesHistorial();
    m_position = 0;
}

void clsHistoryNav::AddItem(const QString &address, const QString &frame)
{
    // Checked before the cut, so a full history raises even when the cut would have made room.
    if (m_entries.size() >= kMaxEntries)
        vb::raise(vb::err::Overflow);
    // For [A, B, C] at position 0, adding D drops C and B, leaving [A, D] at position 1. On an
    // empty list, size() - 1 is -1, so nothing is removed.
    while (m_position < m_entries.size() - 1)
        m_entries.removeLast();
    m_position = static_cast<int16_t>(m_entries.size());
    m_entries.append({address, frame});
    ActualizarBotonesHistorial();
}

void clsHistoryNav::GoBack()
{
    if (m_entries.isEmpty() || m_position == 0)
        return;
    --m_position;
    ActualizarBotonesHistorial();
    // Removing entries leaves the position where it was: after two removals in a row it may
    // still point past the list, and there is no entry to show yet.
    if (m_position >= m_entries.size())
        vb::raise(vb::err::InvalidProcedureCall);
    const Entry &entry = m_entries.at(m_position);
    m_navigate(entry.address, entry.frame);
}

void clsHistoryNav::GoForward()
{
    if (m_position >= m_entries.size() - 1)
        return;
    ++m_position;
    ActualizarBotonesHistorial();
    const Entry &entry = m_entries.at(m_position);
    m_navigate(entry.address, entry.frame);
}

void clsHistoryNav::EliminarUltimoValor()
{
    // Neither the position nor the buttons change here.
    if (!m_entries.isEmpty())
        m_entries.removeLast();
}

QStringList clsHistoryNav::entries() const
{
    QStringList addresses;
    addresses.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        addresses << entry.address;
    return addresses;
}

QStringList clsHistoryNav::frames() const
{
    QStringList names;
    names.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        names << entry.frame;
    return names;
}

void clsHistoryNav::ActualizarBotonesHistorial()
{
    const bool any = !m_entries.isEmpty();
    m_buttons(any && m_position > 0, any && m_position < m_entries.size() - 1);
}

} // namespace shell
