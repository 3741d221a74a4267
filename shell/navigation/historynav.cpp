#include "historynav.h"

#include "shell/session/clsmain.h"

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
    ActualizarBotonesHistorial();
    m_position = 0;
}

void clsHistoryNav::AddItem(const QString &address)
{
    if (m_entries.size() >= kMaxEntries)
        vb::raise(vb::err::Overflow);
    while (m_position < m_entries.size() - 1)
        m_entries.removeLast();
    m_position = static_cast<int16_t>(m_entries.size());
    m_entries.append(address);
    ActualizarBotonesHistorial();
}

void clsHistoryNav::GoBack()
{
    if (m_entries.isEmpty() || m_position == 0)
        return;
    --m_position;
    ActualizarBotonesHistorial();
    m_navigate(m_entries.at(m_position), clsMain::FrameCentro());
}

void clsHistoryNav::GoForward()
{
    if (m_position >= m_entries.size() - 1)
        return;
    ++m_position;
    ActualizarBotonesHistorial();
    m_navigate(m_entries.at(m_position), clsMain::FrameCentro());
}

void clsHistoryNav::EliminarUltimoValor()
{
    if (!m_entries.isEmpty())
        m_entries.removeLast();
}

void clsHistoryNav::ActualizarBotonesHistorial()
{
    const bool any = !m_entries.isEmpty();
    m_buttons(any && m_position > 0, any && m_position < m_entries.size() - 1);
}

} // namespace shell
