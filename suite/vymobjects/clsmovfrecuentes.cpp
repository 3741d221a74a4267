/*
 * Exposes frequent movements to automation callers for reading and for writing. For reading,
 * CargarMovimiento clears the Movimiento and Agenda parts and fills them from
 * AgendaFrecuentes::Leer, and callers reach both through Datos. For writing, callers fill
 * Cabecera, Programacion and Lineas on the Movimiento object, adding clsLineaMovFrecuente objects,
 * and Grabar turns these through aMovimiento into a MovimientoNuevo for GeneradorFrecuentes.
 * ParteDatos is the shared building block: a fixed list of field names matched without regard to
 * case, each with a dispatch id and a stored Variant. MostrarAsistente and AbrirMovimiento are
 * passed on to an OutsideComponent.
 */
#include "clsmovfrecuentes.h"

#include "agendafrecuentes.h"
#include "generadorfrecuentes.h"
#include "outsidecomponent.h"

#include "automation/registry.h"
#include "db/rdobinding.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"

namespace vymobjects {

using automation::Args;
using automation::Members;

namespace {

// The two parts of Datos, reached by name.
class DatosMovimiento : public automation::Object<DatosMovimiento> {
public:
    // Returns, under the names Movimiento and Agenda, the two parts it was given at construction.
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

// The lines of the movement being built, reached by index from 1.
class LineasMovimiento : public automation::Object<LineasMovimiento> {
public:
    // Holds a reference to its owning movement and reads its lines live, so Count follows every
    // Add.
    explicit LineasMovimiento(MovimientoEnConstruccion &movimiento) : m_movimiento(movimiento) {}

    static const Members<LineasMovimiento> &members()
    {
        using T = LineasMovimiento;
        static const auto table
            = Members<T>(QStringLiteral("Lineas"))
                  .property(QStringLiteral("Count"),
                            [](T &t, Args) {
                                return vb::Variant(
                                    static_cast<int32_t>(t.m_movimiento.Lineas().size()));
                            })
                  .method(QStringLiteral("Add"),
                          [](T &t, Args a) {
                              a.expect(1, 1);
                              t.m_movimiento.Add(a.at(0));
                              return vb::Variant();
                          })
                  .method(QStringLiteral("Item"),
                          [](T &t, Args a) {
                              a.expect(1, 1);
                              const int32_t i = vb::CLng(a.at(0));
                              // Indexes run from 1. With two lines, Item(1) and Item(2) work,
                              // while Item(0) or Item(3) raise SubscriptOutOfRange.
                              if (i < 1 || i > static_cast<int32_t>(t.m_movimiento.Lineas().size()))
                                  vb::raise(vb::err::SubscriptOutOfRange, QStringLiteral("Lineas"));
                              return vb::Variant(
                                  t.m_movimiento.Lineas()[static_cast<std::size_t>(i - 1)]);
                          })
                  .defaultMember(QStringLiteral("Item"));
        return table;
    }

private:
    MovimientoEnConstruccion &m_movimiento;
};

// Field order sets the dispatch ids of clsLineaMovFrecuente objects: Cuenta is 1 and CodigoME is
// 7.
const QStringList kCamposLinea
    = {QStringLiteral("Cuenta"),  QStringLiteral("Proyecto"), QStringLiteral("Departamento"),
       QStringLiteral("AlDebe"),  QStringLiteral("Importe"),  QStringLiteral("ImporteMC"),
       QStringLiteral("CodigoME")};

double numero(const vb::Variant &v)
{
    // Empty or null reads as 0, so a field never set becomes zero in the stored movement.
    return v.isEmpty() || v.isNull() ? 0 : vb::CDbl(v);
}

ParteDatos &comoParte(const vb::Variant &v)
{
    auto *parte = v.isObject() ? dynamic_cast<ParteDatos *>(v.asObject().get()) : nullptr;
    // Only ParteDatos objects created as clsLineaMovFrecuente pass; a Cabecera or any other part
    // raises TypeMismatch.
    if (!parte || parte->className() != QLatin1String("clsLineaMovFrecuente"))
        vb::raise(vb::err::TypeMismatch, QStringLiteral("Lineas"));
    return *parte;
}

} // namespace

MovimientoEnConstruccion::MovimientoEnConstruccion()
    : m_cabecera(new ParteDatos(QStringLiteral("Cabecera"),
                                {QStringLiteral("Empresa"), QStringLiteral("Tipo"),
                                 QStringLiteral("Subtipo"), QStringLiteral("Nombre"),
                                 QStringLiteral("Libro"), QStringLiteral("Usuario"),
                                 QStringLiteral("UsuarioAutoriza")})),
      m_programacion(new ParteDatos(QStringLiteral("Programacion"), {QStringLiteral("Fecha")})),
      m_coleccion(new LineasMovimiento(*this))
{
}

void MovimientoEnConstruccion::Add(const vb::Variant &linea)
{
    // Called only for its check, so a rejected line is never stored.
    comoParte(linea);
    m_lineas.push_back(linea.asObject());
}

const Members<MovimientoEnConstruccion> &MovimientoEnConstruccion::members()
{
    using T = MovimientoEnConstruccion;
    static const auto table
        = Members<T>(QStringLiteral("Movimiento"))
              .objectProperty(QStringLiteral("Cabecera"),
                              [](T &t, Args) { return vb::Variant(t.m_cabecera); })
              .objectProperty(QStringLiteral("Programacion"),
                              [](T &t, Args) { return vb::Variant(t.m_programacion); })
              .objectProperty(QStringLiteral("Lineas"),
                              [](T &t, Args) { return vb::Variant(t.m_coleccion); });
    return table;
}

namespace {

// The movement built, as the generator stores it.
MovimientoNuevo aMovimiento(const MovimientoEnConstruccion &m)
{
    MovimientoNuevo r;
    const ParteDatos &c = m.Cabecera();
    const auto campo
        = [&c](const char *nombre) { return numero(c.valor(QString::fromLatin1(nombre))); };
    // Each value passes through a double and is cast, so a fraction is cut toward zero: 2.9
    // becomes 2.
    r.empresa = static_cast<int32_t>(campo("Empresa"));
    r.tipo = static_cast<int16_t>(campo("Tipo"));
    r.subtipo = static_cast<int16_t>(campo("Subtipo"));
    r.libro = static_cast<int16_t>(campo("Libro"));
    r.usuario = static_cast<int32_t>(campo("Usuario"));
    r.usuarioAutoriza = static_cast<int32_t>(campo("UsuarioAutoriza"));
    const vb::Variant nombre = c.valor(QStringLiteral("Nombre"));
    r.nombre = nombre.isEmpty() || nombre.isNull() ? QString() : vb::CStr(nombre);
    const vb::Variant fecha = m.Programacion().valor(QStringLiteral("Fecha"));
    // A date made only of spaces counts as none, and fechaAgenda stays unset.
    if (!fecha.isEmpty() && !fecha.isNull() && !vb::CStr(fecha).trimmed().isEmpty())
        r.fechaAgenda = vb::CDate(fecha);
    for (const vb::DispatchRef &ref : m.Lineas()) {
        // Add stores only objects that passed comoParte, so every entry is a ParteDatos.
        const ParteDatos &l = static_cast<const ParteDatos &>(*ref);
        const auto valor
            = [&l](const char *nombre) { return l.valor(QString::fromLatin1(nombre)); };
        LineaMovimiento linea;
        linea.cuenta = static_cast<int32_t>(numero(valor("Cuenta")));
        linea.proyecto = static_cast<int16_t>(numero(valor("Proyecto")));
        linea.departamento = static_cast<int16_t>(numero(valor("Departamento")));
        const vb::Variant debe = valor("AlDebe");
        // An unset AlDebe reads as false.
        linea.debe = !debe.isEmpty() && !debe.isNull() && vb::CBool(debe);
        linea.importe = numero(valor("Importe"));
        linea.importeMC = numero(valor("ImporteMC"));
        linea.codigoME = static_cast<int16_t>(numero(valor("CodigoME")));
        r.lineas.push_back(linea);
    }
    return r;
}

} // namespace

// One empty Variant is stored per field name.
ParteDatos::ParteDatos(QString nombre, QStringList campos)
    : m_nombre(std::move(nombre)), m_campos(std::move(campos)), m_valores(m_campos.size())
{
}

int ParteDatos::memberId(const QString &name) const
{
    // The search is linear and ignores case, and the id is the index plus 1, so "fecha" in
    // Programacion is 1. With duplicate names, the first one wins.
    for (qsizetype i = 0; i < m_campos.size(); ++i) {
        if (m_campos[i].compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i) + 1;
    }
    return vb::kUnknownMember;
}

vb::Variant ParteDatos::invoke(int id, vb::CallKind kind, std::span<vb::Variant> args)
{
    // Ids outside 1 through the field count raise, naming the part.
    if (id < 1 || id > static_cast<int>(m_valores.size()))
        vb::raise(vb::err::ObjectDoesNotSupportProperty, m_nombre);
    vb::Variant &valor = m_valores[static_cast<std::size_t>(id - 1)];
    // A get or method call with no arguments returns the value, and a let or set with exactly one
    // argument stores it. Any other argument count falls through to the error below.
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
    // Like valor, this goes by name and raises, naming the field, when the part has no such field.
    const int id = memberId(campo);
    if (id == vb::kUnknownMember)
        vb::raise(vb::err::ObjectDoesNotSupportProperty, campo);
    m_valores[static_cast<std::size_t>(id - 1)] = valor;
}

vb::Variant ParteDatos::valor(const QString &campo) const
{
    const int id = memberId(campo);
    if (id == vb::kUnknownMember)
        vb::raise(vb::err::ObjectDoesNotSupportProperty, campo);
    return m_valores[static_cast<std::size_t>(id - 1)];
}

void ParteDatos::vaciar()
{
    // Every field returns to an empty Variant, which numero reads as 0.
    std::fill(m_valores.begin(), m_valores.end(), vb::Variant());
}

// Each object gets its own reading parts, a Datos view over them, a window component and a fresh
// movement to build.
clsMovFrecuentes::clsMovFrecuentes()
    : m_movimiento(new ParteDatos(QStringLiteral("Movimiento"),
                                  {QStringLiteral("IDMovimiento"), QStringLiteral("Empresa"),
                                   QStringLiteral("Tipo"), QStringLiteral("Estado"),
                                   QStringLiteral("Nombre"), QStringLiteral("Usuario")})),
      m_agenda(new ParteDatos(
          QStringLiteral("Agenda"),
          {QStringLiteral("FechaDesde"), QStringLiteral("Activa"), QStringLiteral("Recurrencia")})),
      m_datos(new DatosMovimiento(m_movimiento, m_agenda)),
      m_ventanas(new OutsideComponent(QStringLiteral("clsMovFrecuentes"))),
      m_nuevo(new MovimientoEnConstruccion())
{
}

int32_t clsMovFrecuentes::Grabar(int32_t usuario)
{
    // The stored object is wrapped in a Variant so db::connectionOf can recognise it. Anything
    // that is not a database connection raises here.
    const std::shared_ptr<db::Connection> conexion = db::connectionOf(vb::Variant(m_conexion));
    if (!conexion)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("clsMovFrecuentes"));
    // The id that the generator returns is passed straight back.
    return GeneradorFrecuentes(*conexion).Grabar(aMovimiento(Construido()), usuario);
}

ParteDatos &clsMovFrecuentes::Movimiento() const
{
    // The constructor always creates this part as a ParteDatos, which the cast relies on.
    return static_cast<ParteDatos &>(*m_movimiento);
}

ParteDatos &clsMovFrecuentes::Agenda() const
{
    return static_cast<ParteDatos &>(*m_agenda);
}

bool clsMovFrecuentes::CargarMovimiento(int32_t id)
{
    // Only a missing object raises here; the object itself is used late-bound by AgendaFrecuentes.
    if (!m_conexion)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("clsMovFrecuentes"));
    // Both parts are cleared before the read, so a movement that is not found leaves them empty
    // and returns false.
    Movimiento().vaciar();
    Agenda().vaciar();
    const std::optional<MovimientoAgendado> m = AgendaFrecuentes(m_conexion).Leer(m_empresa, id);
    if (!m)
        return false;
    Movimiento().fijar(QStringLiteral("IDMovimiento"), vb::Variant(m->id));
    Movimiento().fijar(QStringLiteral("Empresa"), vb::Variant(m->empresa));
    // Tipo and Estado are stored as Byte values. The Usuario field of this part is not filled and
    // stays empty.
    Movimiento().fijar(QStringLiteral("Tipo"), vb::Variant(static_cast<uint8_t>(m->tipo)));
    Movimiento().fijar(QStringLiteral("Estado"), vb::Variant(static_cast<uint8_t>(m->estado)));
    Movimiento().fijar(QStringLiteral("Nombre"), vb::Variant(m->nombre));
    // The next occurrence is stored as a short-date string, or as "" when there is no schedule
    // date.
    Agenda().fijar(QStringLiteral("FechaDesde"),
                   vb::Variant(m->fechaDesde
                                   ? vb::FormatDateTime(vb::Variant(*m->fechaDesde), vb::kShortDate)
                                   : QString()));
    // Activa is stored as an Integer, 1 or 0.
    Agenda().fijar(QStringLiteral("Activa"), vb::Variant(int16_t(m->activa ? 1 : 0)));
    Agenda().fijar(QStringLiteral("Recurrencia"), vb::Variant(m->recurrencia));
    return true;
}

vb::Variant clsMovFrecuentes::ventana(const QString &operacion, Args args)
{
    // The component receives its own copies of the caller's arguments.
    std::vector<vb::Variant> valores;
    for (int i = 0; i < args.count(); ++i)
        valores.push_back(args.at(i));
    // The operation is looked up by name on every call and forwarded as a method.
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
              .objectProperty(QStringLiteral("Movimiento"),
                              [](T &t, Args) { return vb::Variant(t.m_nuevo); })
              // Grabar(user, id out)
              .method(QStringLiteral("Grabar"),
                      [](T &t, Args a) {
                          // Accepts one or two arguments; a second receives the new id by
                          // reference.
                          a.expect(1, 2);
                          const int32_t id = t.Grabar(vb::CLng(a.at(0)));
                          if (a.count() > 1)
                              a.at(1) = vb::Variant(id);
                          return vb::Variant(id);
                      })
              .method(QStringLiteral("MostrarAsistente"),
                      [](T &t, Args a) { return t.ventana(QStringLiteral("MostrarAsistente"), a); })
              .method(QStringLiteral("AbrirMovimiento"),
                      [](T &t, Args a) { return t.ventana(QStringLiteral("AbrirMovimiento"), a); });
    return table;
}

} // namespace vymobjects

ACC_REGISTER_CLASS(vymobjects_clsMovFrecuentes, "vymobjects.clsMovFrecuentes",
                   [] { return new vymobjects::clsMovFrecuentes(); });
ACC_REGISTER_CLASS(vymobjects_clsLineaMovFrecuente, "vymobjects.clsLineaMovFrecuente", [] {
    // Each line object is a bare ParteDatos with the seven line fields. comoParte recognises it by
    // this class name.
    return new vymobjects::ParteDatos(QStringLiteral("clsLineaMovFrecuente"),
                                      vymobjects::kCamposLinea);
});
