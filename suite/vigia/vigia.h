#pragma once

#include "automation/object.h"

#include <QString>

#include <cstdint>
#include <map>

namespace vigia {

// The suite's alerts program as this system carries it: in-process, one object per caller. It
// keeps the sessions it was told to watch, checks them when asked and forgets them when stopped
// or when their application says it no longer runs. What an alert is, and when one opens,
// belongs to the alerts program of the suite, not to this system: this object opens none by
// itself; tests open and close them through the two hooks below so that a caller's answer to
// `Ocupado` can be seen.
//
// Published members: Iniciar(Clave, AppKey, Usuario, Empresa, MovimientosAjenos, MultiUsuario),
// Disparar(ID, AppKey), Cerrar(Clave), Ocupado(Clave) and the object property Eventos, the
// caller's event sink. The event AppCorriendo(Clave, AppKey, Corriendo by reference) is raised
// by calling the sink's member of that name.
class Vigia : public automation::Object<Vigia> {
public:
    struct Sesion {
        QString appKey;
        int32_t usuario = 0;
        int32_t empresa = 0;
        bool movimientosAjenos = false;
        bool multiUsuario = false;
    };

    static const automation::Members<Vigia> &members();

    // Starts watching a session; a session already watched takes the new values.
    void Iniciar(int32_t clave, const Sesion &sesion);
    // Checks at once the sessions of the application: each one whose application answers that
    // it no longer runs is forgotten. The movement `id` says what changed; every watched session
    // of the application is checked whatever it is.
    void Disparar(int32_t id, const QString &appKey);
    // Stops watching a session; alerts already open stay open until the user closes them.
    void Cerrar(int32_t clave);
    // True while alerts of the session are open.
    bool Ocupado(int32_t clave) const;

    const vb::DispatchRef &eventos() const { return m_eventos; }
    void setEventos(vb::DispatchRef eventos) { m_eventos = std::move(eventos); }

    const std::map<int32_t, Sesion> &sesiones() const { return m_sesiones; }

    // Test hooks: an alert of a watched session opens (ignored for any other session); the
    // user closes every alert of a session.
    void abrirAlerta(int32_t clave);
    void cerrarAlertas(int32_t clave);

private:
    // The sink's answer to AppCorriendo; a session whose application cannot be asked (no sink,
    // no such member, an error) counts as running, so that it is never dropped by mistake.
    bool appCorriendo(int32_t clave, const QString &appKey);

    std::map<int32_t, Sesion> m_sesiones;
    std::map<int32_t, int> m_alertasAbiertas;
    vb::DispatchRef m_eventos;
};

} // namespace vigia
