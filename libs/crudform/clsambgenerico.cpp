/*
 * Backs the automation class clsAMBGenerico. A caller sets a connection, company, application key
 * and language through the member table. ActivarABM then opens the list window modally after an
 * access check, and AddNew inserts a short text through AgregarValor. Both entry points catch
 * vb::Error, show it with a resource text through the dialog service, and report failure by their
 * return value, so a database error does not reach the automation caller. m_idModificado keeps the
 * code that the window or the insert last produced, and callers read it back as IDModificado. Two
 * identifiers are registered, and both create the same kind of object.
 */
#include "clsambgenerico.h"

#include "frmabmgenerico.h"
#include "modlocal.h"
#include "recursos.h"

#include "automation/registry.h"
#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "db/connection.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "db/owntransaction.h"
#include "ui/hourglass.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace crudform {

uint8_t AgregarValor(db::Connection &conexion, int16_t vista, const QString &nombreVista,
                     const QString &valor, int32_t &codigo)
{
    // The transaction opens before the duplicate look-up, so the look-up and the insert share it.
    // Only the path that inserts reaches commit; every early return leaves it uncommitted.
    db::OwnTransaction transaccion(conexion);
    const vb::Variant parametros[] = {vb::Variant(vista), vb::Variant(valor)};
    // A dynamic cursor with a writable lock, because the same resultset later takes the new row
    // through addNew.
    auto rs = conexion.openResultset(
        QStringLiteral(
            "Select * From genCodigoTexto Where CTeIDTipoVista = ? And  CTeTextoCorto = ?"),
        db::CursorType::Dynamic, db::LockType::Values, parametros);
    // A row with this view and short text already exists: 0 is returned and codigo keeps whatever
    // the caller passed.
    if (!rs->eof())
        return 0;
    // The next code comes from the counter named by nombreVista. -1 counts as no code to be had,
    // and codigo again stays untouched.
    const int32_t nuevo = nuevasUtilidades()->TableCounter(conexion, nombreVista);
    if (nuevo == -1)
        return 0;
    rs->addNew();
    rs->setValue(QStringLiteral("CTeIDTipoVista"), vb::Variant(vista));
    rs->setValue(QStringLiteral("CTeCodigo"), vb::Variant(nuevo));
    rs->setValue(QStringLiteral("CTeTextoCorto"), vb::Variant(valor));
    // The modification stamp comes from the server's clock, not the workstation's.
    rs->setValue(QStringLiteral("Modificado"),
                 vb::Variant(nuevasUtilidades()->FechaServidor(conexion)));
    rs->update();
    rs->close();
    transaccion.commit();
    // codigo is written only after the commit, so a caller sees a code only for a row that was
    // stored.
    codigo = nuevo;
    return 1;
}

clsAMBGenerico::clsAMBGenerico()
{
    // The language must load before any member is used. The constructor raises rather than build
    // an object without it.
    if (!CargarIdioma())
        throw vb::Error(9000, QStringLiteral("Falta componente de lenguaje."),
                        QStringLiteral("ObjetoLenguaje"));
}

bool clsAMBGenerico::ActivarABM(int16_t ABM, int32_t IDValor, const QString &Valor)
{
    // A view number below 1, or no connection at all, fails before any database access or message.
    if (ABM < 1 || !m_conexion)
        return false;
    try {
        // Access is checked for the held company, key and user before the window is built. A
        // denial returns false without a message.
        if (!ValidarAcceso(*m_conexion, ABM, m_empresa, m_appKey, m_usuario))
            return false;
        frmABMGenerico::Entrada entrada{m_conexion, m_empresa, m_appKey, m_idioma,
                                        m_usuario,  ABM,       IDValor,  Valor};
        frmABMGenerico ventana(entrada);
        ventana.exec();
        // Copied from the window after exec returns, so IDModificado reflects what that window
        // reports once it has closed.
        m_idModificado = ventana.idModificado();
        return true;
    } catch (const vb::Error &e) {
        dialogo().MsgError(TextoRecurso(901), QString(), QString(), common::TextoError(e));
        return false;
    }
}

uint8_t clsAMBGenerico::AddNew(int16_t IDVista, const QString &NombreVista, const QString &Valor)
{
    // Any missing input returns 9 without a message, the same code an error caught below gives
    // after its message.
    if (m_appKey.isEmpty() || !m_conexion || IDVista < 1 || NombreVista.isEmpty()
        || Valor.isEmpty())
        return 9;
    try {
        // The wait cursor belongs to the try block's scope, so it is restored before the error
        // dialog of the handler appears.
        ui::HourglassCursor hourglass;
        int32_t codigo = 0;
        const uint8_t resultado = AgregarValor(*m_conexion, IDVista, NombreVista, Valor, codigo);
        // Only a real insert (1) changes m_idModificado; a 0 keeps the previous code.
        if (resultado == 1)
            m_idModificado = codigo;
        return resultado;
    } catch (const vb::Error &e) {
        dialogo().MsgError(TextoRecurso(902), QString(), QString(), common::TextoError(e));
        return 9;
    }
}

const automation::Members<clsAMBGenerico> &clsAMBGenerico::members()
{
    using C = clsAMBGenerico;
    using automation::Args;
    // Built on the first call and shared by every instance. Coneccion is given the same setter
    // twice. Empresa, AppKey and Idioma have no getter, and IDModificado has only a getter.
    static const auto table
        = automation::Members<C>(QStringLiteral("clsAMBGenerico"))
              .property(
                  QStringLiteral("Coneccion"), {},
                  [](C &c, Args, const vb::Variant &v) { c.setConeccion(db::connectionOf(v)); },
                  [](C &c, Args, const vb::Variant &v) { c.setConeccion(db::connectionOf(v)); })
              .property(QStringLiteral("Empresa"), {},
                        [](C &c, Args, const vb::Variant &v) { c.setEmpresa(vb::CInt(v)); })
              .property(QStringLiteral("AppKey"), {},
                        [](C &c, Args, const vb::Variant &v) { c.setAppKey(vb::CStr(v)); })
              .property(QStringLiteral("Idioma"), {},
                        [](C &c, Args, const vb::Variant &v) { c.setIdioma(vb::CInt(v)); })
              .property(QStringLiteral("IDModificado"),
                        [](C &c, Args) { return vb::Variant(c.IDModificado()); })
              .method(QStringLiteral("ActivarABM"),
                      [](C &c, Args a) {
                          // One to three arguments. The view is required, a missing IDValor
                          // becomes 0 and a missing Valor an empty string, matching the C++
                          // defaults.
                          a.expect(1, 3);
                          return vb::Variant(c.ActivarABM(
                              vb::CInt(a.at(0)), vb::CLng(a.value(1, vb::Variant(int32_t(0)))),
                              vb::CStr(a.value(2, vb::Variant(QString())))));
                      })
              .method(QStringLiteral("AddNew"), [](C &c, Args a) {
                  // Exactly three arguments, none of them optional.
                  a.expect(3, 3);
                  return vb::Variant(
                      c.AddNew(vb::CInt(a.at(0)), vb::CStr(a.at(1)), vb::CStr(a.at(2))));
              });
    return table;
}

} // namespace crudform

// Each request builds a fresh object, whose constructor raises when the language is missing.
ACC_REGISTER_CLASS(crudform_clsAMBGenerico, "crudform.clsAMBGenerico",
                   [] { return new crudform::clsAMBGenerico; });
// The identifier its callers know it by; the registry's alias of "ABMGenerico" loads this library.
ACC_REGISTER_CLASS(ABMGenerico_clsAMBGenerico, "ABMGenerico.clsAMBGenerico",
                   [] { return new crudform::clsAMBGenerico; });
