#include "alertas.h"

#include "frmprogress.h"

#include "shell/session/clsempresa.h"
#include "shell/session/clsmain.h"
#include "shell/session/clsuserprms.h"

#include "automation/object.h"
#include "automation/registry.h"
#include "common/dialogservice.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QApplication>
#include <QWidget>

namespace shell {

namespace {

constexpr int32_t kMsgAlertasActivas = 825;
// Buttons of the refusal: exclamation mark, OK only.
constexpr int kEstiloAtencion = 48;

} // namespace

// The alerts program's events as the shell receives them: the program calls AppCorriendo on this
// object. It answers for the link until the link lets it go, and False from then on.
class EventosAlertas : public automation::Object<EventosAlertas> {
public:
    explicit EventosAlertas(const Alertas *alertas) : m_alertas(alertas) {}

    void desconectar() { m_alertas = nullptr; }

    static const automation::Members<EventosAlertas> &members()
    {
        static const auto table
            = automation::Members<EventosAlertas>(QStringLiteral("frmNavegador"))
                  .method(QStringLiteral("AppCorriendo"),
                          [](EventosAlertas &self, automation::Args a) {
                              a.expect(3, 3);
                              const int32_t clave = vb::CLng(a.at(0));
                              const QString appKey = vb::CStr(a.at(1));
                              a.at(2) = vb::Variant(self.m_alertas
                                                    && self.m_alertas->AppCorriendo(clave, appKey));
                              return vb::Variant();
                          });
        return table;
    }

private:
    const Alertas *m_alertas;
};

Alertas::Alertas(ShellContext context, CrearVigia crear)
    : m_context(context), m_crear(std::move(crear))
{
    if (!m_crear)
        m_crear = [] { return automation::Registry::instance().create(kIdentificador); };
}

Alertas::~Alertas()
{
    Liberar();
}

void Alertas::InitClassAlertas()
{
    ribbon::Componente vigia(m_crear());
    auto *eventos = new EventosAlertas(this);
    vb::DispatchRef eventosRef(eventos);
    vigia.asignar(QStringLiteral("Eventos"), vb::Variant(eventosRef));
    Liberar();
    m_vigia = std::move(vigia);
    m_eventosRef = std::move(eventosRef);
    m_eventos = eventos;
}

void Alertas::IniciarAlertas()
{
    CloseAlert();
    try {
        const clsMain &main = m_context.main;
        const int32_t empresa = m_context.empresa.ID;
        if (empresa <= 0 || m_context.userPrms.AlertasOff(empresa))
            return;
        m_vigia.llamar(QStringLiteral("Iniciar"),
                       {claveSesion(), vb::Variant(kAppKey), vb::Variant(main.IDUsuario),
                        vb::Variant(empresa), vb::Variant(m_context.userPrms.TPMovFrecAjenos),
                        vb::Variant(main.MultiUsuario)});
    } catch (const vb::Error &) {
        // The shell goes on without alerts.
    }
}

void Alertas::DispararEventoAlerta(int32_t id)
{
    try {
        m_vigia.llamar(QStringLiteral("Disparar"), {vb::Variant(id), vb::Variant(kAppKey)});
    } catch (const vb::Error &) {
        // No check now; the program checks on its own.
    }
}

void Alertas::CloseAlert()
{
    try {
        // A closed window may linger hidden until its owner lets it go: only a shown one is
        // still loaded, so that a later run's window is the one found.
        const QString tag = (frmProgress::kTagPrefijo + m_context.main.ClaveSesion).toLower();
        const QWidgetList ventanas = QApplication::topLevelWidgets();
        for (QWidget *ventana : ventanas) {
            if (ventana->isVisible()
                && ventana->property("Tag").toString().trimmed().toLower() == tag) {
                ventana->close();
                break;
            }
        }
        m_vigia.llamar(QStringLiteral("Cerrar"), {claveSesion()});
    } catch (const vb::Error &) {
        // Nothing was watched, or the program is gone: nothing to stop.
    }
}

bool Alertas::CierreRechazado()
{
    try {
        const clsMain &main = m_context.main;
        if (m_context.userPrms.AlertasOff(m_context.empresa.ID)
            || (main.MultiUsuario && main.IDUsuario == 0))
            return false;
        if (!vb::CBool(m_vigia.llamar(QStringLiteral("Ocupado"), {claveSesion()})))
            return false;
        m_context.dialogs.MsgInfo(m_context.TextoRecurso(kMsgAlertasActivas), kEstiloAtencion,
                                  kTituloApp);
        return true;
    } catch (const vb::Error &) {
        // An alerts program that cannot answer never keeps the user from closing.
        return false;
    }
}

void Alertas::Liberar()
{
    if (m_eventos)
        m_eventos->desconectar();
    try {
        if (m_eventosRef)
            m_vigia.asignar(QStringLiteral("Eventos"), vb::Variant::nothing());
    } catch (const vb::Error &) {
        // The sink answers no more whether the program lets go of it or not.
    }
    m_vigia = ribbon::Componente(vb::DispatchRef());
    m_eventosRef = vb::DispatchRef();
    m_eventos = nullptr;
}

bool Alertas::AppCorriendo(int32_t clave, const QString &appKey) const
{
    return appKey == kAppKey && vb::Val(m_context.main.ClaveSesion) == clave;
}

vb::Variant Alertas::claveSesion() const
{
    return vb::Variant(vb::CLng(vb::Variant(m_context.main.ClaveSesion)));
}

} // namespace shell
