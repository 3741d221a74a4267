#pragma once

#include <chrono>
#include <functional>

namespace shell {

// EsperarNavegador: lets user-interface events run while the browser pane is busy. Events run
// once in any case; the busy loop runs only while the window is not closing and ends after
// `limit` even if the pane still reports busy, so a page that never settles cannot hold the
// shell inside a timer or the window's load and unload.
struct EsperaNavegador {
    std::function<bool()> ocupado;
    std::function<void()> procesarEventos;
    std::function<bool()> cerrando;
    std::chrono::milliseconds limite{10000};

    // True when the pane settled (or the window is closing), false when the limit ended the wait.
    bool operator()() const;
};

} // namespace shell
