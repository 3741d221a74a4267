#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace common {
class DialogService;
}

namespace querydoc {

// The document's link to its database, as the reconnection sees it.
class EnlaceDatos {
public:
    virtual ~EnlaceDatos() = default;
    // Runs the probe statement; false on any failure.
    virtual bool probar() = 0;
    // Closes the connection and opens it again without asking anything; errors are raised.
    virtual void restablecer() = 0;
};

// The probe: returns no rows on every working connection and fails only on a broken one.
extern const QString kSentenciaSonda;

// Connection loss and reconnection of the document.
class Reconexion {
public:
    struct Servicios {
        std::function<void()> procesarEventos;
        // Called once the connection answers again (the article box takes it).
        std::function<void()> restablecida;
        std::function<void(bool)> relojArena; // hourglass on/off
    };

    Reconexion(EnlaceDatos &enlace, common::DialogService &dialogos, QString titulo,
               Servicios servicios = {});

    bool HayConexion2() { return m_enlace.probar(); }
    // 0 nothing was done (the connection answers, or an earlier retry was declined and
    // `sinValidar` is false), 1 re-established, -1 the user gave up or 256 attempts failed.
    int16_t ejecutar(bool sinValidar = false);

    bool reconectar() const { return m_reconectar; }

private:
    EnlaceDatos &m_enlace;
    common::DialogService &m_dialogos;
    QString m_titulo;
    Servicios m_servicios;
    bool m_reconectar = true;
};

} // namespace querydoc
