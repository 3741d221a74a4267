#include "clsmovfrecuentes.h"

#include "agendafrecuentes.h"
#include "outsidecomponent.h"

#include "automation/registry.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vb/format.h"

namespace vymobjects {

using automation::Args;
using automation::Members;

namespace {

// The two parts of Datos, reached by name.
class DatosMovimiento : public automation::Object<DatosMovimiento> {
public:
    DatosMovimiento(vb::DispatchRef movimiento, vb::DispatchRef agenda)
        : m_movimiento(std::move(movimiento)), m_agenda(std::move(agenda))
    {
    }

    static const Members<DatosMovimiento> &members()
    {
        using T = DatosMovimiento;
        static const auto table
            = Members<T>(QStringLiteral("Datos"))
                  .objectProperty(QStringLiteral("Movimiento"),
                                  [](T &t, Args) { return vb::Variant(t.m_movimiento); })
                  .objectProperty(QStringLiteral("Agenda"),
                                  [](T &t, Args) { return vb::Variant(t.m_agenda); });
        return table;
    }

private:
    vb::DispatchRef m_movimiento;
    vb::DispatchRef m_agenda;
};

} // namespace

ParteDatos::ParteDatos(QString nombre, QStringList campos)
    : m_nombre(std::move(nombre)), m_campos(std::move(campos)), m_valores(m_campos.size())
{
}

int ParteDatos::memberId(const QString &name) const
{
    for (qsizetype i = 0; i < m_campos.size(); ++i) {
        if (m_campos[i].compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i) + 1;
    }
    return vb::kUnknownMember;
}

vb::Variant ParteDatos::invoke(int id, vb::CallKind kind, std::span<vb::Variant> args)
{
    if (id < 1 || id > static_cast<int>(m_valores.size()))
        vb::raise(vb::err::ObjectDoesNotSupportProperty, m_nombre);
    vb::Variant &valor = m_valores[static_cast<std::size_t>(id - 1)];
    switch (kind) {
    case vb::CallKind::PropertyGet:
    case vb::CallKind::Method:
        if (args.empty())
            return valor;
        break;
    case vb::CallKind::PropertyLet:
    case vb::CallKind::PropertySet:
        if (args.size() == 1) {
            valor = args.front();
            return {};
        }
        break;
    }
    vb::raise(vb::err::ObjectDoesNotSupportProperty, m_nombre);
}

void ParteDatos::fijar(const QString &campo, const vb::Variant &valor)
{
    const int id = memberId(campo);
    if (id == vb::kUnknownMember)
        vb::raise(vb::err::ObjectDoesNotSupportProperty, campo);
    m_valores[static_cast<std::size_t>(id - 1)] = valor;
}

void ParteDatos::vaciar()
{
    std::fill(m_valores.begin(), m_valores.end(), vb::Variant());
}

clsMovFrecuentes::clsMovFrecuentes()
    : m_movimiento(new ParteDatos(QStringLiteral("Movimiento"),
                                  {QStringLiteral("IDMovimiento"), QStringLiteral("Empresa"),
                                   QStringLiteral("Tipo"), QStringLiteral("Estado"),
                                   QStringLiteral("Nombre"), QStringLiteral("Usuario")})),
      m_agenda(new ParteDatos(
          QStringLiteral("Agenda"),
          {QStringLiteral("FechaDesde"), QStringLiteral("Activa"), QStringLiteral("Recurrencia")})),
      m_datos(new DatosMovimiento(m_movimiento, m_agenda)),
      m_ventanas(new OutsideComponent(QStringLiteral("clsMovFrecuentes"),
                                      QStringLiteral("Los movimientos frecuentes y las tareas "
                                                     "agendadas")))
{
}

ParteDatos &clsMovFrecuentes::Movimiento() const
{
    return static_cast<ParteDatos &>(*m_movimiento);
}

ParteDatos &clsMovFrecuentes::Agenda() const
{
    return static_cast<ParteDatos &>(*m_agenda);
}

bool clsMovFrecuentes::CargarMovimiento(int32_t id)
{
    if (!m_conexion)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("clsMovFrecuentes"));
    Movimiento().vaciar();
    Agenda().vaciar();
    const std::optional<MovimientoAgendado> m = AgendaFrecuentes(m_conexion).Leer(m_empresa, id);
    if (!m)
        return false;
    Movimiento().fijar(QStringLiteral("IDMovimiento"), vb::Variant(m->id));
    Movimiento().fijar(QStringLiteral("Empresa"), vb::Variant(m->empresa));
    Movimiento().fijar(QStringLiteral("Tipo"), vb::Variant(static_cast<uint8_t>(m->tipo)));
    Movimiento().fijar(QStringLiteral("Estado"), vb::Variant(static_cast<uint8_t>(m->estado)));
    Movimiento().fijar(QStringLiteral("Nombre"), vb::Variant(m->nombre));
    Agenda().fijar(QStringLiteral("FechaDesde"),
                   vb::Variant(m->fechaDesde
                                   ? vb::FormatDateTime(vb::Variant(*m->fechaDesde), vb::kShortDate)
                                   : QString()));
    Agenda().fijar(QStringLiteral("Activa"), vb::Variant(int16_t(m->activa ? 1 : 0)));
    Agenda().fijar(QStringLiteral("Recurrencia"), vb::Variant(m->recurrencia));
    return true;
}

vb::Variant clsMovFrecuentes::ventana(const QString &operacion, Args args)
{
    std::vector<vb::Variant> valores;
    for (int i = 0; i < args.count(); ++i)
        valores.push_back(args.at(i));
    return m_ventanas->invoke(m_ventanas->memberId(operacion), vb::CallKind::Method, valores);
}

const Members<clsMovFrecuentes> &clsMovFrecuentes::members()
{
    using T = clsMovFrecuentes;
    static const auto table
        = Members<T>(QStringLiteral("clsMovFrecuentes"))
              .property(QStringLiteral("Conexion"), {}, {},
                        [](T &t, Args, const vb::Variant &v) { t.setConexion(v.asObject()); })
              .property(
                  QStringLiteral("Empresa"), [](T &t, Args) { return vb::Variant(t.Empresa()); },
                  [](T &t, Args, const vb::Variant &v) { t.setEmpresa(vb::CLng(v)); })
              .method(QStringLiteral("CargarMovimiento"),
                      [](T &t, Args a) {
                          a.expect(1, 1);
                          return vb::Variant(t.CargarMovimiento(vb::CLng(a.at(0))));
                      })
              .objectProperty(QStringLiteral("Datos"),
                              [](T &t, Args) { return vb::Variant(t.Datos()); })
              .method(QStringLiteral("MostrarAsistente"),
                      [](T &t, Args a) { return t.ventana(QStringLiteral("MostrarAsistente"), a); })
              .method(QStringLiteral("AbrirMovimiento"),
                      [](T &t, Args a) { return t.ventana(QStringLiteral("AbrirMovimiento"), a); });
    return table;
}

} // namespace vymobjects

ACC_REGISTER_CLASS(vymobjects_clsMovFrecuentes, "vymobjects.clsMovFrecuentes",
                   [] { return new vymobjects::clsMovFrecuentes(); });
