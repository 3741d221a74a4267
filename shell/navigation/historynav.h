#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace shell {

// clsHistoryNav: the shell's own history of shown pages and documents (the browser's history is
// off for every navigation the shell starts). Moves navigate again to a recorded address through
// `navigate` (address, frame); `buttons` (back enabled, forward enabled) keeps the quick-access
// buttons in step.
class clsHistoryNav {
public:
    using Navigate = std::function<void(const QString &address, const QString &frame)>;
    using Buttons = std::function<void(bool back, bool forward)>;

    // The most entries the 16-bit position can reach.
    static constexpr int kMaxEntries = 32768;

    clsHistoryNav(Navigate navigate, Buttons buttons);

    void Inicializar();
    int16_t QElementos() const { return static_cast<int16_t>(m_entries.size()); }
    // Raises vb::Error 6 (overflow) when the history is full.
    void AddItem(const QString &address);
    void GoBack();
    void GoForward();
    void EliminarUltimoValor();

    int16_t position() const { return m_position; }
    const QStringList &entries() const { return m_entries; }

private:
    void ActualizarBotonesHistorial();

    Navigate m_navigate;
    Buttons m_buttons;
    QStringList m_entries;
    int16_t m_position = 0;
};

} // namespace shell
