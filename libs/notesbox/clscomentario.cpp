/*
 * Implements a comment object for automation clients. Its properties hold one Comentarios row:
 * SaveComentario writes it, and DeleteComentario and DeleteComentario2 remove it through the
 * shared borrar path. Both writing and deleting open the row by key through abrirComentario, and
 * saving an empty memo on an existing comment deletes that comment instead. A vb::Error is either
 * rethrown or shown in the library error box, depending on each call's mapping flag. Each instance
 * loads the library language when constructed and releases it when destroyed, and members()
 * publishes the properties and methods to the class registered at the end.
 */
#include "clscomentario.h"

#include "notesboxlibrary.h"

#include "automation/registry.h"
#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "db/connection.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "suite/clsutilidades.h"
#include "ui/hourglass.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <array>

namespace notesbox {

namespace {

// Compared with the answer MsgInfo returns.
constexpr int kNo = 7;

// Shows a vb::Error in the library error box, with text 901 as the message, the library title, an
// empty third argument and the error's own text.
void mostrarError(const vb::Error &error)
{
    dialogoLibreria().MsgError(TextoRecurso(901), tituloLibreria(), QString(),
                               common::TextoError(error));
}

// Binds `id` as a parameter and opens the row editable through the returned resultset.
std::unique_ptr<db::Resultset> abrirComentario(db::Connection &connection, int32_t id)
{
    const std::array<vb::Variant, 1> key{vb::Variant(id)};
    return connection.openResultset(QStringLiteral("Select * From Comentarios Where ComID = ?"),
                                    db::CursorType::Dynamic, db::LockType::Values, key);
}

} // namespace

// Loads the library language before reading text 806 for the library title. The destructor
// releases it, so each instance pairs one load with one release.
clsComentario::clsComentario()
{
    CargarIdiomaLibreria();
    setTituloLibreria(TextoRecurso(806));
}

clsComentario::~clsComentario()
{
    LiberarIdioma();
}

void clsComentario::SaveComentario(db::Connection *rdoConnect, bool mblnMapearError)
{
    // Without a connection nothing happens and no error is raised.
    if (!rdoConnect)
        return;
    try {
        // An emptied memo deletes an existing comment. The flag 1 shows errors and asks nothing,
        // whatever mblnMapearError says.
        if (Memo.isEmpty() && Id > 0) {
            DeleteComentario2(rdoConnect, 1);
            return;
        }
        const ui::HourglassCursor busy;
        int32_t key = Id;
        // A new comment takes its key from the counter. The value -1 is raised as vb::Error 8000
        // with text 801, so it takes the same shown-or-rethrown path as a failing statement.
        if (Id == 0) {
            key = clsUtilidades().TableCounter(*rdoConnect, QStringLiteral("Comentarios"));
            if (key == -1)
                throw vb::Error(8000, TextoRecurso(801), QStringLiteral("clsUtilidades"));
        }
        auto rs = abrirComentario(*rdoConnect, key);
        if (Id != 0) {
            rs->edit();
        } else {
            rs->addNew();
            rs->setValue(QStringLiteral("ComID"), vb::Variant(key));
            // Tipo and IDTipo are written only when the row is added. An edit keeps the values
            // already in the row.
            rs->setValue(QStringLiteral("ComTipo"), vb::Variant(Tipo));
            rs->setValue(QStringLiteral("ComIDTipo"), vb::Variant(IDTipo));
        }
        rs->setValue(QStringLiteral("ComMemo"), vb::Variant(Memo));
        // No classification is stored as none: the column refers to the classifications.
        rs->setValue(QStringLiteral("ComClasificacion"),
                     Clasificacion == 0 ? vb::Variant::null() : vb::Variant(Clasificacion));
        // Modificado, ComUsuario and ComFecha are stored as the caller set them; nothing here
        // stamps the time.
        rs->setValue(QStringLiteral("Modificado"), vb::Variant(Modificado));
        rs->setValue(QStringLiteral("ComUsuario"), vb::Variant(Usuario));
        rs->setValue(QStringLiteral("ComFecha"), vb::Variant(Fecha));
        rs->update();
        rs->close();
        // Only a written row gives the comment its key: after a failed insert a retry inserts
        // again instead of editing a row that was never there.
        Id = key;
    } catch (const vb::Error &error) {
        if (!mblnMapearError)
            throw;
        mostrarError(error);
    }
}

bool clsComentario::DeleteComentario(db::Connection *rdoConnect, bool blnMapearError)
{
    return borrar(rdoConnect, blnMapearError, false);
}

// Meaning of the flag byte: 0 rethrows and never asks; 1 shows errors without asking; 2 shows
// errors and first asks text 805. Any larger value shows errors without asking.
bool clsComentario::DeleteComentario2(db::Connection *rdoConnect, uint8_t bytMapearError)
{
    return borrar(rdoConnect, bytMapearError > 0, bytMapearError == 2);
}

// Returns true only when deleteRow has run. A refused question, missing rights or an absent row
// give false.
bool clsComentario::borrar(db::Connection *connection, bool mapearError, bool preguntar)
{
    bool deleted = false;
    if (!connection)
        return false;
    try {
        if (preguntar && dialogoLibreria().MsgInfo(TextoRecurso(805), 292, tituloLibreria()) == kNo)
            return false;
        // The rights object is derived from Tipo and Empresa, so both must be set before deleting.
        // ConsultarDerechosUsuario fills `letras`, and deleting needs the letter E.
        const ObjetoDerechos objeto = objetoDerechosComentario(Tipo, Empresa);
        QString letras;
        ConsultarDerechosUsuario(*connection, objeto.nombre, objeto.empresa, QString(), letras, 0);
        if (!letras.contains(QLatin1Char('E'))) {
            dialogoLibreria().MsgInfo(TextoRecurso(914), 48, tituloLibreria());
            return false;
        }
        const ui::HourglassCursor busy;
        auto rs = abrirComentario(*connection, Id);
        // A row that is already gone is not an error: the result is false and no message is shown.
        if (!rs->eof()) {
            rs->deleteRow();
            deleted = true;
        }
        rs->close();
    } catch (const vb::Error &error) {
        if (!mapearError)
            throw;
        mostrarError(error);
    }
    return deleted;
}

// The table is built on the first call and then shared by every instance. Each method takes the
// connection as argument 0 and an optional mapping flag as argument 1.
const automation::Members<clsComentario> &clsComentario::members()
{
    using C = clsComentario;
    using automation::Args;
    // Converts argument 0 to a connection holder whose get() pointer is passed on. SaveComentario
    // and borrar return without work when that pointer is null.
    const auto connection = [](Args a) { return db::connectionOf(a.at(0)); };
    static const auto table
        = automation::Members<C>(QStringLiteral("clsComentario"))
              .property(
                  QStringLiteral("Id"), [](C &c, Args) { return vb::Variant(c.Id); },
                  [](C &c, Args, const vb::Variant &v) { c.Id = vb::CLng(v); })
              .property(
                  QStringLiteral("Tipo"), [](C &c, Args) { return vb::Variant(c.Tipo); },
                  [](C &c, Args, const vb::Variant &v) { c.Tipo = vb::CInt(v); })
              .property(
                  QStringLiteral("IDTipo"), [](C &c, Args) { return vb::Variant(c.IDTipo); },
                  [](C &c, Args, const vb::Variant &v) { c.IDTipo = vb::CLng(v); })
              .property(
                  QStringLiteral("Clasificacion"),
                  [](C &c, Args) { return vb::Variant(c.Clasificacion); },
                  [](C &c, Args, const vb::Variant &v) { c.Clasificacion = vb::CInt(v); })
              .property(
                  QStringLiteral("Fecha"), [](C &c, Args) { return vb::Variant(c.Fecha); },
                  [](C &c, Args, const vb::Variant &v) { c.Fecha = vb::CDate(v); })
              .property(
                  QStringLiteral("Memo"), [](C &c, Args) { return vb::Variant(c.Memo); },
                  [](C &c, Args, const vb::Variant &v) { c.Memo = vb::CStr(v); })
              .property(
                  QStringLiteral("Usuario"), [](C &c, Args) { return vb::Variant(c.Usuario); },
                  [](C &c, Args, const vb::Variant &v) { c.Usuario = vb::CInt(v); })
              .property(
                  QStringLiteral("Modificado"),
                  [](C &c, Args) { return vb::Variant(c.Modificado); },
                  [](C &c, Args, const vb::Variant &v) { c.Modificado = vb::CDate(v); })
              .method(QStringLiteral("SaveComentario"),
                      [connection](C &c, Args a) {
                          // Accepts one or two arguments. The flag defaults to false here, so,
                          // unlike DeleteComentario, errors are rethrown to the automation caller
                          // unless it asks otherwise.
                          a.expect(1, 2);
                          const auto conn = connection(a);
                          c.SaveComentario(conn.get(), vb::CBool(a.value(1, vb::Variant(false))));
                          return vb::Variant();
                      })
              .method(QStringLiteral("DeleteComentario"),
                      [connection](C &c, Args a) {
                          a.expect(1, 2);
                          const auto conn = connection(a);
                          // The flag defaults to true, so errors are shown rather than rethrown.
                          return vb::Variant(c.DeleteComentario(
                              conn.get(), vb::CBool(a.value(1, vb::Variant(true)))));
                      })
              .property(
                  QStringLiteral("Empresa"), [](C &c, Args) { return vb::Variant(c.Empresa); },
                  [](C &c, Args, const vb::Variant &v) { c.Empresa = vb::CLng(v); })
              .method(QStringLiteral("DeleteComentario2"), [connection](C &c, Args a) {
                  a.expect(1, 2);
                  const auto conn = connection(a);
                  // The byte defaults to 1: errors are shown and no question is asked.
                  return vb::Variant(c.DeleteComentario2(
                      conn.get(), vb::CByte(a.value(1, vb::Variant(uint8_t(1))))));
              });
    return table;
}

} // namespace notesbox

// Registers a factory under the automation name. Each creation constructs a new instance, with its
// own language load.
ACC_REGISTER_CLASS(notesbox_clsComentario, "notesbox.clsComentario",
                   [] { return new notesbox::clsComentario; });
