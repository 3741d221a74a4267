// The journal-entry library's objects as late-bound callers create and fill them
// ("vymAsientos.clsAsientos" and the rest). The objects hold the entry themselves, so a caller can
// build it before it hands over the connection; each call of the entry set copies the entry into
// clsAsientos and takes back what a save gives (id, stamp, line order).

#include "clsasientos.h"

#include "automation/object.h"
#include "automation/registry.h"
#include "db/connection.h"
#include "db/rdobinding.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <memory>
#include <vector>

namespace {

using automation::Args;
using automation::Members;

// A read and written field of a data record, with VB's conversion on assignment.
template <class T, class Dato, class Valor>
void campo(Members<T> &miembros, const char *nombre, Valor Dato::*dato,
           Valor (*convertir)(const vb::Variant &))
{
    // Each field becomes one property of the object's record. The getter wraps the current value
    // in a Variant; the setter passes the assigned Variant through the given VB conversion before
    // it assigns, so a conversion that raises leaves the field as it was.
    miembros.property(
        QString::fromLatin1(nombre), [dato](T &t, Args) { return vb::Variant(t.datos().*dato); },
        [dato, convertir](T &t, Args, const vb::Variant &v) { t.datos().*dato = convertir(v); });
}

// Gives Verificado a converter of the exact function type campo takes, built on vb::CByte.
uint8_t aByte(const vb::Variant &v)
{
    return vb::CByte(v);
}

// One journal line as a late-bound object. Its record is copied into clsAsientos on each engine
// call. Orden gets only a getter, because only a load or the result of a save sets it.
class clsAsientoLinea : public automation::Object<clsAsientoLinea> {
public:
    common::AsientoLinea &datos() { return m_datos; }

    static const Members<clsAsientoLinea> &members()
    {
        using T = clsAsientoLinea;
        using L = common::AsientoLinea;
        // Built once, on first use, and shared by every line object.
        static const auto table = [] {
            Members<T> m(QStringLiteral("clsAsientoLinea"));
            campo(m, "Cuenta", &L::Cuenta, vb::CLng);
            campo(m, "Proyecto", &L::Proyecto, vb::CInt);
            campo(m, "Departamento", &L::Departamento, vb::CInt);
            campo(m, "Debe", &L::Debe, vb::CBool);
            campo(m, "ImporteMonedaCuenta", &L::ImporteMonedaCuenta, vb::CDbl);
            campo(m, "Importe", &L::Importe, vb::CDbl);
            m.property(QStringLiteral("Orden"),
                       [](T &t, Args) { return vb::Variant(t.m_datos.Orden); });
            return m;
        }();
        return table;
    }

private:
    common::AsientoLinea m_datos;
};

// Unwraps a Variant into a line object. A non-object, or an object of another class, raises
// TypeMismatch; clsAsientoLineas relies on this check when its linea() uses a static_cast.
clsAsientoLinea *comoLinea(const vb::Variant &v)
{
    auto *linea = v.isObject() ? dynamic_cast<clsAsientoLinea *>(v.asObject().get()) : nullptr;
    if (!linea)
        vb::raise(vb::err::TypeMismatch, QStringLiteral("clsAsientoLineas"));
    return linea;
}

// The lines of an entry, held as references, not copies: Item hands back the very object that was
// added, so editing a line after adding it changes what the next save sends.
class clsAsientoLineas : public automation::Object<clsAsientoLineas> {
public:
    int32_t Count() const { return static_cast<int32_t>(m_lineas.size()); }
    void Add(const vb::Variant &linea)
    {
        // Checked before storing, so every element of m_lineas is a clsAsientoLinea.
        comoLinea(linea);
        m_lineas.push_back(linea.asObject());
    }
    // posicion is checked first, so an out-of-range Remove raises 9 and changes nothing. Later
    // lines move up one place: after Remove 1 of two lines, the old second is Item 1.
    void Remove(int32_t indice) { m_lineas.erase(m_lineas.begin() + posicion(indice)); }
    vb::DispatchRef Item(int32_t indice) const { return m_lineas[posicion(indice)]; }
    // Zero-based and unchecked, for the library's own loops over 0..Count-1.
    clsAsientoLinea &linea(std::size_t i) const
    {
        return static_cast<clsAsientoLinea &>(*m_lineas[i]);
    }

    // The enumerator gets its own copy of the reference vector, so lines added or removed during
    // the loop do not disturb it; it walks the lines present when it was made.
    std::unique_ptr<vb::Enumerator> enumerate() override
    {
        class Lineas : public vb::Enumerator {
        public:
            explicit Lineas(std::vector<vb::DispatchRef> lineas) : m_lineas(std::move(lineas)) {}
            bool next(vb::Variant &item) override
            {
                if (m_siguiente >= m_lineas.size())
                    return false;
                item = vb::Variant(m_lineas[m_siguiente++]);
                return true;
            }

        private:
            std::vector<vb::DispatchRef> m_lineas;
            std::size_t m_siguiente = 0;
        };
        return std::make_unique<Lineas>(m_lineas);
    }

    static const Members<clsAsientoLineas> &members()
    {
        using T = clsAsientoLineas;
        // Item is the default member, so indexing the collection directly reads the same as
        // calling Item.
        static const auto table = Members<T>(QStringLiteral("clsAsientoLineas"))
                                      .property(QStringLiteral("Count"),
                                                [](T &t, Args) { return vb::Variant(t.Count()); })
                                      .method(QStringLiteral("Add"),
                                              [](T &t, Args a) {
                                                  a.expect(1, 1);
                                                  t.Add(a.at(0));
                                                  return vb::Variant();
                                              })
                                      .method(QStringLiteral("Remove"),
                                              [](T &t, Args a) {
                                                  a.expect(1, 1);
                                                  t.Remove(vb::CLng(a.at(0)));
                                                  return vb::Variant();
                                              })
                                      .method(QStringLiteral("Item"),
                                              [](T &t, Args a) {
                                                  a.expect(1, 1);
                                                  return vb::Variant(t.Item(vb::CLng(a.at(0))));
                                              })
                                      .defaultMember(QStringLiteral("Item"));
        return table;
    }

private:
    // Positions count from 1; others raise 9, as a collection does.
    std::size_t posicion(int32_t indice) const
    {
        if (indice < 1 || indice > Count())
            vb::raise(vb::err::SubscriptOutOfRange, QStringLiteral("clsAsientoLineas"));
        return static_cast<std::size_t>(indice - 1);
    }

    std::vector<vb::DispatchRef> m_lineas;
};

// The entry header as a late-bound object. Every field can be read and written, ID and
// FechaModificado included; a save overwrites both in the caller's object.
class clsAsientoCabecera : public automation::Object<clsAsientoCabecera> {
public:
    common::AsientoCabecera &datos() { return m_datos; }

    static const Members<clsAsientoCabecera> &members()
    {
        using T = clsAsientoCabecera;
        using C = common::AsientoCabecera;
        static const auto table = [] {
            Members<T> m(QStringLiteral("clsAsientoCabecera"));
            campo(m, "ID", &C::ID, vb::CLng);
            campo(m, "Empresa", &C::Empresa, vb::CLng);
            campo(m, "FechaAsiento", &C::FechaAsiento, vb::CDate);
            campo(m, "FechaIngreso", &C::FechaIngreso, vb::CDate);
            campo(m, "Leyenda", &C::Leyenda, vb::CStr);
            campo(m, "Libro", &C::Libro, vb::CInt);
            campo(m, "Usuario", &C::Usuario, vb::CLng);
            campo(m, "UsuarioModificacion", &C::UsuarioModificacion, vb::CLng);
            campo(m, "UsuarioVerificador", &C::UsuarioVerificador, vb::CLng);
            campo(m, "Estado", &C::Estado, vb::CInt);
            campo(m, "FechaEstado", &C::FechaEstado, vb::CDate);
            campo(m, "FechaModificado", &C::FechaModificado, vb::CDate);
            campo(m, "Verificado", &C::Verificado, aByte);
            return m;
        }();
        return table;
    }

private:
    common::AsientoCabecera m_datos;
};

// Like comoLinea, for a lines collection; it guards the assignment of an entry's Lineas.
clsAsientoLineas *comoLineas(const vb::Variant &v)
{
    auto *lineas = v.isObject() ? dynamic_cast<clsAsientoLineas *>(v.asObject().get()) : nullptr;
    if (!lineas)
        vb::raise(vb::err::TypeMismatch, QStringLiteral("clsAsiento"));
    return lineas;
}

// An entry: one header object, kept for the object's whole life, and a lines collection that can
// be swapped. Callers that fetched Lineas earlier keep the old collection once Lineas is assigned
// anew or a load replaces it.
class clsAsiento : public automation::Object<clsAsiento> {
public:
    clsAsiento() : m_cabecera(new clsAsientoCabecera), m_lineas(new clsAsientoLineas) {}

    clsAsientoCabecera &cabecera() const { return static_cast<clsAsientoCabecera &>(*m_cabecera); }
    clsAsientoLineas &lineas() const { return static_cast<clsAsientoLineas &>(*m_lineas); }
    // The lines are replaced as a whole, never merged.
    void setLineas(const vb::Variant &lineas)
    {
        // The check runs before the swap, so a wrong value leaves the old collection in place.
        comoLineas(lineas);
        m_lineas = lineas.asObject();
    }

    // The entry as the library's engine takes it.
    common::AsientoDatos datos() const
    {
        // Lines go in collection order, and the save numbers them 1..n in that order.
        common::AsientoDatos d{cabecera().datos(), {}};
        for (int32_t i = 0; i < lineas().Count(); ++i)
            d.Lineas.push_back(lineas().linea(static_cast<std::size_t>(i)).datos());
        return d;
    }
    // A loaded entry: new line objects.
    void cargar(const common::AsientoDatos &d)
    {
        // The header object stays the same; only its record is replaced.
        cabecera().datos() = d.Cabecera;
        // A new collection rather than a cleared one: references a caller still holds to the
        // previous lines keep their old data and are no longer part of the entry.
        vb::DispatchRef nuevas(new clsAsientoLineas);
        for (const common::AsientoLinea &l : d.Lineas) {
            auto *linea = new clsAsientoLinea;
            linea->datos() = l;
            static_cast<clsAsientoLineas &>(*nuevas).Add(vb::Variant(vb::DispatchRef(linea)));
        }
        m_lineas = nuevas;
    }
    // A saved entry: what the save gave, into the objects the caller holds. The engine saved
    // exactly these lines, in this order.
    void grabado(const common::AsientoDatos &d)
    {
        // The whole header comes back, bringing the id the save assigned and the stamp it wrote.
        cabecera().datos() = d.Cabecera;
        // Only Orden is copied onto each line, matched by position, so this relies on d.Lineas
        // holding one element per line of the collection, in the order datos() gave them.
        for (std::size_t i = 0; i < d.Lineas.size(); ++i)
            lineas().linea(i).datos().Orden = d.Lineas[i].Orden;
    }

    static const Members<clsAsiento> &members()
    {
        using T = clsAsiento;
        // Cabecera is given only a getter, so the header object itself is never replaced; Lineas
        // takes assignments through setLineas.
        static const auto table
            = Members<T>(QStringLiteral("clsAsiento"))
                  .objectProperty(QStringLiteral("Cabecera"),
                                  [](T &t, Args) { return vb::Variant(t.m_cabecera); })
                  .property(
                      QStringLiteral("Lineas"), [](T &t, Args) { return vb::Variant(t.m_lineas); },
                      {}, [](T &t, Args, const vb::Variant &v) { t.setLineas(v); });
        return table;
    }

private:
    vb::DispatchRef m_cabecera;
    vb::DispatchRef m_lineas;
};

// The late-bound entry set. It owns the entry objects from construction, but it has an engine only
// once a connection is given; until then every engine call raises ObjectVariableNotSet.
class AsientosObjeto : public automation::Object<AsientosObjeto> {
public:
    AsientosObjeto() : m_asiento(new clsAsiento) {}

    void setConexion(const vb::Variant &conexion)
    {
        // The connection is kept under shared ownership because clsAsientos only holds a reference
        // to it. m_conexion is declared before m_motor, so on destruction the engine goes first.
        std::shared_ptr<db::Connection> c = db::connectionOf(conexion);
        if (!c)
            vb::raise(vb::err::TypeMismatch, QStringLiteral("clsAsientos"));
        // The old engine is replaced before the move below releases the old connection, so no
        // engine is left holding a connection that has been freed. A new engine starts without any
        // stamp an earlier Cargar read.
        m_motor = std::make_unique<clsAsientos>(*c);
        m_conexion = std::move(c);
    }

    // Runs one call of the engine on a copy of the entry held, and takes back what it changed.
    template <class F> auto llamar(F &&f, bool traerCargado = false)
    {
        // Checked before anything is copied, so a call made without a connection leaves every one
        // of the caller's objects untouched.
        if (!m_motor)
            vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("clsAsientos.Conexion"));
        clsAsiento &asiento = static_cast<clsAsiento &>(*m_asiento);
        // The engine works on a copy, and the objects are updated only after f returns. If f
        // raises, the error passes through here and the caller's header and lines stay as they
        // were, old stamp included, ready for a retry.
        m_motor->Asiento() = asiento.datos();
        auto resultado = f(*m_motor);
        // A load may bring a different number of lines, so it gets new objects. Every other call,
        // checks as well as saves, goes through grabado, which copies back the header and each
        // line's Orden.
        if (traerCargado)
            asiento.cargar(m_motor->Asiento());
        else
            asiento.grabado(m_motor->Asiento());
        return resultado;
    }

    static const Members<AsientosObjeto> &members()
    {
        using T = AsientosObjeto;
        using M = clsAsientos;
        // Each engine method becomes a method here: its arguments go through VB's conversions, and
        // the engine call runs inside llamar.
        static const auto table
            = Members<T>(QStringLiteral("clsAsientos"))
                  .property(QStringLiteral("Conexion"), {}, {},
                            [](T &t, Args, const vb::Variant &v) { t.setConexion(v); })
                  .objectProperty(QStringLiteral("Asiento"),
                                  [](T &t, Args) { return vb::Variant(t.m_asiento); })
                  .method(QStringLiteral("Cargar"),
                          [](T &t, Args a) {
                              a.expect(1, 1);
                              const int32_t id = vb::CLng(a.at(0));
                              // The one call that takes the engine's entry back as new line
                              // objects.
                              return t.llamar(
                                  [id](M &m) {
                                      m.Cargar(id);
                                      return vb::Variant();
                                  },
                                  true);
                          })
                  .method(QStringLiteral("GrabarAsiento"),
                          [](T &t, Args) {
                              return t.llamar([](M &m) { return vb::Variant(m.GrabarAsiento()); });
                          })
                  .method(QStringLiteral("GrabarSaldosIniciales"),
                          [](T &t, Args) {
                              return t.llamar(
                                  [](M &m) { return vb::Variant(m.GrabarSaldosIniciales()); });
                          })
                  .method(QStringLiteral("GrabarCabezal"),
                          [](T &t, Args) {
                              return t.llamar([](M &m) { return vb::Variant(m.GrabarCabezal()); });
                          })
                  .method(QStringLiteral("HayCuentasCerradas"),
                          [](T &t, Args a) {
                              a.expect(1, 1);
                              const vb::Date fecha = vb::CDate(a.at(0));
                              return t.llamar([fecha](M &m) {
                                  return vb::Variant(m.HayCuentasCerradas(fecha));
                              });
                          })
                  .method(QStringLiteral("HayCuentasCerradasEn"),
                          [](T &t, Args a) {
                              a.expect(2, 2);
                              const vb::Date fecha = vb::CDate(a.at(0));
                              const QString cuentas = vb::CStr(a.at(1));
                              // The lambda runs inside llamar, before fecha and cuentas go out of
                              // scope.
                              return t.llamar([&](M &m) {
                                  return vb::Variant(m.HayCuentasCerradasEn(fecha, cuentas));
                              });
                          })
                  .method(QStringLiteral("EnviarAPapelera"),
                          [](T &t, Args a) {
                              a.expect(3, 3);
                              const int32_t id = vb::CLng(a.at(0));
                              const int16_t moneda = vb::CInt(a.at(1));
                              const vb::Date sello = vb::CDate(a.at(2));
                              return t.llamar([&](M &m) {
                                  return vb::Variant(m.EnviarAPapelera(id, moneda, sello));
                              });
                          })
                  .method(QStringLiteral("HayDiferenciasCambioPosteriores"),
                          [](T &t, Args a) {
                              a.expect(4, 4);
                              const vb::Date fecha = vb::CDate(a.at(0));
                              const int32_t id = vb::CLng(a.at(1));
                              const int32_t empresa = vb::CLng(a.at(2));
                              const int16_t moneda = vb::CInt(a.at(3));
                              return t.llamar([&](M &m) {
                                  return vb::Variant(m.HayDiferenciasCambioPosteriores(
                                      fecha, id, empresa, moneda));
                              });
                          })
                  .method(QStringLiteral("EliminarAsiento"), [](T &t, Args a) {
                      a.expect(1, 1);
                      const int32_t id = vb::CLng(a.at(0));
                      return t.llamar([id](M &m) {
                          m.EliminarAsiento(id);
                          return vb::Variant();
                      });
                  });
        return table;
    }

private:
    std::shared_ptr<db::Connection> m_conexion;
    std::unique_ptr<clsAsientos> m_motor;
    vb::DispatchRef m_asiento;
};

// The result of CalcularSaldo: its side and amount, both read-only to callers.
class clsSaldoInicial : public automation::Object<clsSaldoInicial> {
public:
    explicit clsSaldoInicial(common::SaldoInicial saldo) : m_saldo(saldo) {}

    static const Members<clsSaldoInicial> &members()
    {
        using T = clsSaldoInicial;
        static const auto table
            = Members<T>(QStringLiteral("clsSaldoInicial"))
                  .property(QStringLiteral("Debe"),
                            [](T &t, Args) { return vb::Variant(t.m_saldo.Debe); })
                  .property(QStringLiteral("Importe"),
                            [](T &t, Args) { return vb::Variant(t.m_saldo.Importe); });
        return table;
    }

private:
    common::SaldoInicial m_saldo;
};

// The sign comes as a number, not a byte: account types store -1, which a byte cannot hold. The
// calculation needs no database; the connection callers hand over is only checked.
class SaldosInicialesObjeto : public automation::Object<SaldosInicialesObjeto> {
public:
    static const Members<SaldosInicialesObjeto> &members()
    {
        using T = SaldosInicialesObjeto;
        static const auto table
            = Members<T>(QStringLiteral("clsSaldosIniciales"))
                  .property(QStringLiteral("Conexion"), {}, {},
                            [](T &, Args, const vb::Variant &v) {
                                // The connection is checked, never stored: CalcularSaldo reads no
                                // database.
                                if (!db::connectionOf(v))
                                    vb::raise(vb::err::TypeMismatch,
                                              QStringLiteral("clsSaldosIniciales"));
                            })
                  .method(QStringLiteral("CalcularSaldo"), [](T &, Args a) {
                      a.expect(2, 2);
                      // The sign is converted with CInt, so -1 arrives as it is: signo -1 with
                      // saldo -80.5 gives a debit of 80.5.
                      return vb::Variant(
                          vb::DispatchRef(new clsSaldoInicial(clsSaldosIniciales::CalcularSaldo(
                              vb::CInt(a.at(0)), vb::CDbl(a.at(1))))));
                  });
        return table;
    }
};

} // namespace

// Each registration maps a late-bound class name to a factory that returns a new object on every
// create. All names share the vymAsientos prefix, and that prefix is what the registry loads the
// library by.
ACC_REGISTER_CLASS(vymAsientos_clsAsientos, "vymAsientos.clsAsientos",
                   [] { return new AsientosObjeto; });
ACC_REGISTER_CLASS(vymAsientos_clsAsiento, "vymAsientos.clsAsiento", [] { return new clsAsiento; });
ACC_REGISTER_CLASS(vymAsientos_clsAsientoCabecera, "vymAsientos.clsAsientoCabecera",
                   [] { return new clsAsientoCabecera; });
ACC_REGISTER_CLASS(vymAsientos_clsAsientoLineas, "vymAsientos.clsAsientoLineas",
                   [] { return new clsAsientoLineas; });
ACC_REGISTER_CLASS(vymAsientos_clsAsientoLinea, "vymAsientos.clsAsientoLinea",
                   [] { return new clsAsientoLinea; });
ACC_REGISTER_CLASS(vymAsientos_clsSaldosIniciales, "vymAsientos.clsSaldosIniciales",
                   [] { return new SaldosInicialesObjeto; });
