/*
 * Restores a lost data connection. ejecutar probes the link and, while the probe fails, restores
 * and probes again, asking the user between tries whether to go on. The services given at
 * construction show the wait cursor, announce a restored link and let events run between tries. A
 * refusal turns reconnecting off for later calls.
 */
#include "reconexion.h"

#include "common/dialogservice.h"

namespace querydoc {

// The WHERE clause can never hold, so the query returns no rows and only tests that the server
// answers.
const QString kSentenciaSonda = QStringLiteral(
    "SELECT ParNombre FROM genParametros WHERE ParNombre = 'A' AND ParNombre <> 'A'");

namespace {
constexpr int kBotonesReintento = 17; // OK and Cancel, critical icon
constexpr int kBotonesInfo = 64;
constexpr int kAceptar = 1;
constexpr int kMaxReintentos = 255;
} // namespace

Reconexion::Reconexion(EnlaceDatos &enlace, common::DialogService &dialogos, QString titulo,
                       Servicios servicios)
    : m_enlace(enlace), m_dialogos(dialogos), m_titulo(std::move(titulo)),
      m_servicios(std::move(servicios))
{
}

int16_t Reconexion::ejecutar(bool sinValidar)
{
    // Without sinValidar, nothing is done once reconnecting is off or while the probe succeeds;
    // sinValidar forces a restore even then.
    if (!sinValidar && (!m_reconectar || m_enlace.probar()))
        return 0;
    auto relojArena = [this](bool on) {
        if (m_servicios.relojArena)
            m_servicios.relojArena(on);
    };
    int16_t resultado = 0;
    int reintentos = 0;
    while (true) {
        relojArena(true);
        resultado = -1;
        try {
            m_enlace.restablecer();
        } catch (...) {
            // Whether the connection works is the probe's to say.
        }
        if (m_enlace.probar()) {
            if (m_servicios.restablecida)
                m_servicios.restablecida();
            resultado = 1;
            relojArena(false);
            // The success message appears only when the user had to ask for a retry.
            if (reintentos > 0)
                m_dialogos.MsgInfo(QStringLiteral("La conexión al servidor de datos se ha "
                                                  "restablecido con éxito."),
                                   kBotonesInfo, m_titulo);
            break;
        }
        relojArena(false);
        // After 255 retries have failed, it returns -1 without asking again.
        if (reintentos >= kMaxReintentos)
            return -1;
        const int respuesta = m_dialogos.MsgInfo(
            QStringLiteral("El sistema ha perdido la conexión al servidor de base de datos y la "
                           "misma no se ha podido restablecer.\r\nPresione «Aceptar» para "
                           "reintentar conectarse al servidor."),
            kBotonesReintento, QStringLiteral("¿Restablecer Conexión?"));
        // A refusal keeps -1 and clears m_reconectar, so later calls without sinValidar return 0
        // at once.
        if (respuesta != kAceptar) {
            m_reconectar = false;
            break;
        }
        ++reintentos;
        if (m_servicios.procesarEventos)
            m_servicios.procesarEventos();
    }
    // The result is 1 when the connection was restored and -1 when it was not; the early return
    // gives 0 when nothing was tried.
    return resultado;
}

} // namespace querydoc
