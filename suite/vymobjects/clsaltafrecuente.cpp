/*
 * Two automation classes built around the frequent-movement generator. clsAltaFrecuente needs
 * Conexion set before GenerarAsientos. Given movement 0, it lets the user pick one, then asks
 * GeneradorFrecuentes for one journal entry dated today under the stored user. clsNombreFrecuente
 * keeps no state and takes the connection as the first argument of each Recientes call. Both
 * publish an optional trailing argument that receives the same string they return.
 */
#include "clsaltafrecuente.h"

#include "generadorfrecuentes.h"

#include "automation/registry.h"
#include "db/connection.h"
#include "db/rdobinding.h"
#include "suite/clsseleccionlista.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

namespace vymobjects {

using automation::Args;
using automation::Members;

namespace {

// Raises ObjectVariableNotSet, naming `clase`, when the Variant holds no database connection.
std::shared_ptr<db::Connection> conexionDe(const vb::Variant &objeto, const char *clase)
{
    std::shared_ptr<db::Connection> c = db::connectionOf(objeto);
    if (!c)
        vb::raise(vb::err::ObjectVariableNotSet, QString::fromLatin1(clase));
    return c;
}

} // namespace

void clsAltaFrecuente::setConexion(const vb::Variant &conexion)
{
    m_conexion = conexionDe(conexion, "clsAltaFrecuente");
}

int32_t clsAltaFrecuente::elegir(int32_t empresa)
{
    // The first column, MFrID, has width 0 and so stays hidden; filtering searches column 1, the
    // name. Only active movements of type 1, journal entries, are listed.
    clsSeleccionLista lista;
    lista.Titulo = QStringLiteral("Movimientos frecuentes");
    lista.Encabezados = QStringLiteral("|Movimiento");
    lista.AnchosColumnas = QStringLiteral("0|5000");
    lista.MostrarFiltro = true;
    lista.ColumnaBusqueda = 1;
    // The company is bound to the statement's single ? placeholder; {&param, 1} is a span of one
    // value.
    const vb::Variant param(empresa);
    if (lista.Mostrar(
            *m_conexion,
            QStringLiteral(
                "SELECT MFrID, MFrNombre FROM genMovimientosFrecuentes WHERE MFrEmpresa = ? "
                "AND MFRTipo = 1 AND MFrEstado = 0 ORDER BY MFrNombre"),
            {&param, 1})
        != clsSeleccionLista::kChosen)
        return 0;
    // Valor(0) is read as the chosen movement's id.
    return vb::CLng(lista.Valor(0));
}

QString clsAltaFrecuente::GenerarAsientos(int32_t id, int32_t empresa)
{
    // The connection is checked before the list is shown, so no picker opens without one.
    if (!m_conexion)
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("clsAltaFrecuente"));
    if (id == 0)
        id = elegir(empresa);
    // A cancelled pick or a negative id returns "" without calling the generator.
    if (id <= 0)
        return {};
    const int32_t asiento
        = GeneradorFrecuentes(*m_conexion).GenerarAsiento(id, empresa, vb::Today(), m_usuario);
    // One entry id in decimal, for example 812 gives "812"; an id of 0 or less gives "".
    return asiento > 0 ? QString::number(asiento) : QString();
}

const Members<clsAltaFrecuente> &clsAltaFrecuente::members()
{
    using T = clsAltaFrecuente;
    static const auto table
        = Members<T>(QStringLiteral("clsAltaFrecuente"))
              .property(QStringLiteral("Conexion"), {}, {},
                        [](T &t, Args, const vb::Variant &v) { t.setConexion(v); })
              .property(
                  QStringLiteral("Usuario"), [](T &t, Args) { return vb::Variant(t.Usuario()); },
                  [](T &t, Args, const vb::Variant &v) { t.setUsuario(vb::CLng(v)); })
              // GenerarAsientos(movement, company, list out)
              .method(QStringLiteral("GenerarAsientos"),
                      [](T &t, Args a) {
                          // Accepts two or three arguments; a third receives the list by reference
                          // as well as the return value.
                          a.expect(2, 3);
                          const QString lista
                              = t.GenerarAsientos(vb::CLng(a.at(0)), vb::CLng(a.at(1)));
                          if (a.count() > 2)
                              a.at(2) = vb::Variant(lista);
                          return vb::Variant(lista);
                      })
              // Alta(movement, company, kind): the object command of the shell.
              .method(QStringLiteral("Alta"), [](T &t, Args a) {
                  // The kind argument is accepted so the three-argument call passes the check, but
                  // it is not read.
                  a.expect(2, 3);
                  return vb::Variant(t.GenerarAsientos(vb::CLng(a.at(0)), vb::CLng(a.at(1))));
              });
    return table;
}

const Members<clsNombreFrecuente> &clsNombreFrecuente::members()
{
    using T = clsNombreFrecuente;
    // Recientes(connection, user, company, list out)
    static const auto table
        = Members<T>(QStringLiteral("clsNombreFrecuente"))
              .method(QStringLiteral("Recientes"), [](T &, Args a) {
                  // The arguments are connection, user and company, with an optional fourth that
                  // receives the list.
                  a.expect(3, 4);
                  const QString lista
                      = GeneradorFrecuentes(*conexionDe(a.at(0), "clsNombreFrecuente"))
                            .Recientes(vb::CLng(a.at(1)), vb::CLng(a.at(2)));
                  if (a.count() > 3)
                      a.at(3) = vb::Variant(lista);
                  return vb::Variant(lista);
              });
    return table;
}

} // namespace vymobjects

ACC_REGISTER_CLASS(vymobjects_clsAltaFrecuente, "vymobjects.clsAltaFrecuente",
                   [] { return new vymobjects::clsAltaFrecuente(); });
ACC_REGISTER_CLASS(vymobjects_clsNombreFrecuente, "vymobjects.clsNombreFrecuente",
                   [] { return new vymobjects::clsNombreFrecuente(); });
