#pragma once

#include "shell/navigation/shellcontext.h"
#include "shell/ribbon/componente.h"

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace shell {

class EventosAlertas;

// The link to the suite's alerts program (`mobjAlertas`): the session, user and company it
// watches, the check it is asked for when the frequent movements changed, its stop, and whether
// alerts are still open when the main window is to close. The program asks back, through its
// AppCorriendo event, whether a session still runs. The main window owns one.
class Alertas {
public:
    static inline const QString kIdentificador = QStringLiteral("Vigia.Vigia");
    // Creates the alerts program; the component registry by default, a fake in tests.
    using CrearVigia = std::function<vb::DispatchRef()>;

    // `context` and what it refers to outlive the link.
    explicit Alertas(ShellContext context, CrearVigia crear = {});
    ~Alertas();
    Alertas(const Alertas &) = delete;
    Alertas &operator=(const Alertas &) = delete;

    // Creates the alerts program and binds its event; raises when it cannot be created.
    void InitClassAlertas();
    // Stops any earlier watch, then watches the current company of the user unless there is none
    // or the user switched its alerts off. Silent on errors.
    void IniciarAlertas();
    // The alerts program checks at once after the frequent movements changed. Silent on errors.
    void DispararEventoAlerta(int32_t id);
    // Unloads this session's start-up tasks window, then stops the watch. Silent on errors.
    void CloseAlert();
    // The close check of the main window: true, after telling the user, while alerts of this
    // session are open. Never refuses when the alerts are off for the company, in multi-user
    // mode without a user, or when the alerts program cannot answer.
    bool CierreRechazado();
    // Lets the alerts program go; its event reaches the shell no more.
    void Liberar();

    // The answer to the program's AppCorriendo: this session's key and the application key,
    // compared exactly.
    bool AppCorriendo(int32_t clave, const QString &appKey) const;

private:
    vb::Variant claveSesion() const;

    ShellContext m_context;
    CrearVigia m_crear;
    ribbon::Componente m_vigia{vb::DispatchRef()};
    vb::DispatchRef m_eventosRef;
    EventosAlertas *m_eventos = nullptr; // owned through m_eventosRef
};

} // namespace shell
