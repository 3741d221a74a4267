/*
 * Waits for the browser pane to settle, pumping events, until a time limit ends the wait.
 */
#include "esperanavegador.h"

#include <QElapsedTimer>

namespace shell {

bool EsperaNavegador::operator()() const
{
    procesarEventos();
    // When the window is closing, one round of events is all it gets.
    if (cerrando())
        return true;
    QElapsedTimer elapsed;
    elapsed.start();
    while (ocupado()) {
        if (elapsed.elapsed() >= limite.count())
            return false;
        procesarEventos();
    }
    return true;
}

} // namespace shell
