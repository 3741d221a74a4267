/*
 * Keeps an in-process map from session key to that session's values, plus a count of open alerts
 * for each key. The dispatch table in members() converts each published call's arguments with the
 * VB conversions and passes them to the typed methods. Disparar is the only path that reaches the
 * caller's event sink, through appCorriendo, which finds the sink's member by name at call time.
 * The two maps are independent: closing a session leaves its alert count alone, and closing alerts
 * leaves the session watched.
 */
#include "vigia.h"

#include "automation/registry.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <array>
#include <vector>

namespace vigia {

void Vigia::Iniciar(int32_t clave, const Sesion &sesion)
{
    // operator[] inserts a new session or overwrites every value of one already watched under the
    // same key.
    m_sesiones[clave] = sesion;
}

void Vigia::Disparar(int32_t, const QString &appKey)
{
    // The sink may call back into this object: walk a copy of the keys.
    std::vector<int32_t> claves;
    // Keys come out in ascending map order: sessions 1 and 2 on "vym01" and 3 on "otra" give [1,
    // 2] for appKey "vym01".
    for (const auto &[clave, sesion] : m_sesiones) {
        if (sesion.appKey == appKey)
            claves.push_back(clave);
    }
    for (const int32_t clave : claves) {
        // erase by key does nothing if the sink's callback has already removed that session.
        if (!appCorriendo(clave, appKey))
            m_sesiones.erase(clave);
    }
}

void Vigia::Cerrar(int32_t clave)
{
    m_sesiones.erase(clave);
}

bool Vigia::Ocupado(int32_t clave) const
{
    const auto abiertas = m_alertasAbiertas.find(clave);
    // A key with no entry, or with a count of 0, is not busy.
    return abiertas != m_alertasAbiertas.end() && abiertas->second > 0;
}

void Vigia::abrirAlerta(int32_t clave)
{
    // operator[] starts a new key at 0, so the first alert of a watched session makes its count 1.
    if (m_sesiones.contains(clave))
        ++m_alertasAbiertas[clave];
}

void Vigia::cerrarAlertas(int32_t clave)
{
    m_alertasAbiertas.erase(clave);
}

bool Vigia::appCorriendo(int32_t clave, const QString &appKey)
{
    if (!m_eventos)
        return true;
    // The member is looked up on every call, so a sink assigned or replaced later is used from
    // then on.
    const int id = m_eventos->memberId(QStringLiteral("AppCorriendo"));
    if (id == vb::kUnknownMember)
        return true;
    // The third element starts as false and is written by the sink in place. It is read back after
    // the call, so a sink that never sets it makes the session count as not running.
    std::array<vb::Variant, 3> args{vb::Variant(clave), vb::Variant(appKey), vb::Variant(false)};
    try {
        m_eventos->invoke(id, vb::CallKind::Method, args);
        return vb::CBool(args[2]);
    } catch (const vb::Error &) {
        return true;
    }
}

const automation::Members<Vigia> &Vigia::members()
{
    using automation::Args;
    static const auto table
        = automation::Members<Vigia>(QStringLiteral("Vigia"))
              .method(QStringLiteral("Iniciar"),
                      [](Vigia &self, Args a) {
                          // Exactly six arguments are accepted; any other count fails here before
                          // any conversion.
                          a.expect(6, 6);
                          Sesion sesion;
                          sesion.appKey = vb::CStr(a.at(1));
                          sesion.usuario = vb::CLng(a.at(2));
                          sesion.empresa = vb::CLng(a.at(3));
                          sesion.movimientosAjenos = vb::CBool(a.at(4));
                          sesion.multiUsuario = vb::CBool(a.at(5));
                          // The key is converted last, after the session values, and the session
                          // is then stored under it.
                          self.Iniciar(vb::CLng(a.at(0)), sesion);
                          return vb::Variant();
                      })
              .method(QStringLiteral("Disparar"),
                      [](Vigia &self, Args a) {
                          a.expect(2, 2);
                          self.Disparar(vb::CLng(a.at(0)), vb::CStr(a.at(1)));
                          return vb::Variant();
                      })
              .method(QStringLiteral("Cerrar"),
                      [](Vigia &self, Args a) {
                          a.expect(1, 1);
                          self.Cerrar(vb::CLng(a.at(0)));
                          return vb::Variant();
                      })
              .method(QStringLiteral("Ocupado"),
                      [](Vigia &self, Args a) {
                          a.expect(1, 1);
                          return vb::Variant(self.Ocupado(vb::CLng(a.at(0))));
                      })
              .property(
                  QStringLiteral("Eventos"),
                  [](Vigia &self, Args) { return vb::Variant(self.eventos()); }, {},
                  [](Vigia &self, Args, const vb::Variant &sink) {
                      // Assigning anything but an object raises ObjectRequired, and the previous
                      // sink stays in place.
                      if (!sink.isObject())
                          vb::raise(vb::err::ObjectRequired, QStringLiteral("Vigia"));
                      self.setEventos(sink.asObject());
                  });
    return table;
}

} // namespace vigia

ACC_REGISTER_CLASS(Vigia_Vigia, "Vigia.Vigia", [] { return new vigia::Vigia; });
