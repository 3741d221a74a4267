#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace shell {

// clsHistoryNav: the shell's own history of shown pages and documents (the browser's history is
// off for every navigation the shell starts). Each entry keeps the frame it was shown in, so that
// a move shows it there again through `navigate` (address, frame): a page of the home page's
// central frame comes back in that frame, beside the menu, and a frame set or a document in the
// whole pane. `buttons` (back enabled, forward enabled) keeps the quick-access buttons in step.
class clsHistoryNav {
public:
    using Navigate = std::function<void(const QString &address, const QString &frame)>;
    using Buttons = std::function<void(bool back, bool forward)>;

    // The most entries the 16-bit position can reach.
    static constexpr int kMaxEntries = 32768;

    clsHistoryNav(Navigate navigate, Buttons buttons);

    void Inicializar();
    int16_t QElementos() const { return static_cast<int16_t>(m_entries.size()); }
    // Records `address` as shown in `frame` (empty: the whole pane). Raises vb::Error 6
    // (overflow) when the history is full.
    void AddItem(const QString &address, const QString &frame);
    // Raises vb::Error 5 when removals left the position past the list and the step back
    // still finds no entry (the position has moved all the same).
    void GoBack();
    void GoForward();
    void EliminarUltimoValor();

    int16_t position() const { return m_position; }
    // The recorded addresses, oldest first.
    QStringList entries() const;
    // The frame each entry was shown in, in the order of entries().
    QStringList frames() const;

private:
    struct Entry {
        QString address;
        QString frame;
    };

    void ActualizarBotonesHistorial();

    Navigate m_navigate;
    Buttons m_buttons;
    QList<Entry> m_entries;
    int16_t m_position = 0;
};

} // namespace shell
