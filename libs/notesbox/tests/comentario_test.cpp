/*
 * Tests the comment record class clsComentario and the entry class clsfrmComentario against the
 * demo database. The cases cover which rights letters open the comment window, how saving inserts,
 * updates or deletes, what a failed insert leaves behind, the confirmation in delete mode 2, and
 * access through the automation registry. Rights come from FakeSeguridad's letter table keyed by
 * object and company, and every box lands in FakeDialogs, so each test checks both database rows
 * and recorded prompts, buttons and titles. The fixture's `entrada` is already connected and holds
 * the key "VYM02".
 */
#include "fixture.h"

#include "notesbox/clscomentario.h"
#include "notesbox/clsfrmcomentario.h"
#include "notesbox/frmingresocomentario.h"

#include "automation/registry.h"
#include "db/connection.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <QApplication>
#include <QTimer>

namespace notesboxtest {
namespace {

using notesbox::clsComentario;

// Closes the comment window as soon as it shows, as a user closing it without saving.
void cerrarAlMostrarse(bool &mostrada)
{
    // A zero-delay timer fires once the event loop turns, which happens inside the modal window's
    // own loop while IngresoComentario blocks. `mostrada` is captured by reference, and the
    // caller's variable lives across that blocking call.
    QTimer::singleShot(0, [&mostrada] {
        // qobject_cast gives null when the active modal widget is anything else, so the flag stays
        // false.
        if (auto *w
            = qobject_cast<notesbox::frmIngresoComentario *>(QApplication::activeModalWidget())) {
            mostrada = true;
            w->close();
        }
    });
}

// One row of the rights matrix: where letters are granted, which object the code is expected to
// ask, and the outcome.
struct CasoDerechos {
    const char *caso;
    int16_t tipo;
    int16_t empresa;
    const char *objeto; // where the letters are granted
    int32_t empresaObjeto;
    const char *preguntado; // the rights object asked
    int32_t empresaPreguntada;
    const char *letras;
    // 0 for a new comment, positive for a stored one, negative where no rights query is checked.
    int32_t id;
    // The value IngresoComentario must return.
    int32_t resultado;
    int mensaje; // text shown, 0 none, -1 the fixed missing-comment message
    // Whether the comment window must show.
    bool ventana;
};

class DerechosTest : public NotesboxTest, public ::testing::WithParamInterface<CasoDerechos> {};

TEST_P(DerechosTest, RightsDecideWhetherTheCommentWindowOpens)
{
    const CasoDerechos &c = GetParam();
    // Letters are granted only on (objeto, empresaObjeto); any other pair reads as empty in the
    // fake.
    seguridad.letters[{QString::fromLatin1(c.objeto), c.empresaObjeto}]
        = QString::fromLatin1(c.letras);
    entrada->Empresa(c.empresa);
    clsComentario comentario;
    comentario.Tipo = c.tipo;
    comentario.IDTipo = 1;
    comentario.Id = c.id;
    bool mostrada = false;
    // The timer is armed only when the window is expected; a modal window that showed with no
    // timer would block the test.
    if (c.ventana)
        cerrarAlMostrarse(mostrada);
    EXPECT_EQ(entrada->IngresoComentario(comentario), c.resultado);
    EXPECT_EQ(mostrada, c.ventana);
    if (c.mensaje == 0) {
        EXPECT_TRUE(dialogs.infos.isEmpty());
    } else {
        ASSERT_EQ(dialogs.infos.size(), 1);
        EXPECT_EQ(dialogs.infos[0].prompt,
                  c.mensaje < 0 ? QStringLiteral(
                      "El comentario seleccionado no existe o ha sido eliminado recientemente.")
                                : texto(c.mensaje));
        EXPECT_EQ(dialogs.infos[0].buttons, 48);
        // The title is that of the public object created last: here the comment.
        EXPECT_EQ(dialogs.infos[0].title, QStringLiteral("Comentarios"));
    }
    // The query is checked only when it should have run: not for the missing-comment case (-1) and
    // not for negative ids.
    if (c.mensaje >= 0 && c.id >= 0) {
        ASSERT_FALSE(seguridad.asked.isEmpty());
        // A contact (kind 1) at company 0 asks "Contactos" at 0, which is why letters on
        // "Comentarios" at 0 do not help there; a contact at company 5 asks "Comentarios" at 5.
        EXPECT_EQ(seguridad.asked.last().first, QString::fromLatin1(c.preguntado));
        EXPECT_EQ(seguridad.asked.last().second, c.empresaPreguntada);
    }
}

// Demo comment 1 exists; 99 does not.
INSTANTIATE_TEST_SUITE_P(
    Matriz, DerechosTest,
    ::testing::Values(CasoDerechos{"ContactoEmpresa0NuevoConA", 1, 0, "Contactos", 0, "Contactos",
                                   0, "A", 0, 0, 0, true},
                      CasoDerechos{"ContactoEmpresa0NuevoSoloM", 1, 0, "Contactos", 0, "Contactos",
                                   0, "M", 0, 0, 912, false},
                      CasoDerechos{"ContactoEmpresa0NoMiraComentarios", 1, 0, "Comentarios", 0,
                                   "Contactos", 0, "AM", 0, 0, 912, false},
                      CasoDerechos{"ContactoEmpresa5NuevoConA", 1, 5, "Comentarios", 5,
                                   "Comentarios", 5, "A", 0, 0, 0, true},
                      CasoDerechos{"ArticuloGuardadoConM", 2, 0, "Comentarios", 0, "Comentarios", 0,
                                   "M", 1, 0, 0, true},
                      CasoDerechos{"ArticuloGuardadoSoloA", 2, 1, "Comentarios", 1, "Comentarios",
                                   1, "A", 1, 0, 913, false},
                      CasoDerechos{"ContactoEmpresa0GuardadoSoloA", 1, 0, "Contactos", 0,
                                   "Contactos", 0, "A", 1, 0, 913, false},
                      CasoDerechos{"LetrasEnMinusculaNoValen", 3, 1, "Comentarios", 1,
                                   "Comentarios", 1, "am", 0, 0, 912, false},
                      CasoDerechos{"IdNegativoSinLetras", 3, 1, "Comentarios", 1, "Comentarios", 1,
                                   "", -3, 0, 0, true},
                      CasoDerechos{"GuardadoQueYaNoExiste", 2, 1, "Comentarios", 1, "Comentarios",
                                   1, "AM", 99, -1, -1, false}),
    [](const ::testing::TestParamInfo<CasoDerechos> &info) {
        // Each case is named after its `caso`, so a failure names the row.
        return std::string(info.param.caso);
    });

TEST_F(NotesboxTest, EntryClassNeedsAConnectionAndAKey)
{
    // Default-constructed: no connection and no application key.
    notesbox::clsfrmComentario sinConexion;
    clsComentario comentario;
    EXPECT_EQ(sinConexion.IngresoComentario(comentario), -1);
    int32_t id = 0;
    QString nombre;
    EXPECT_EQ(sinConexion.IngresoClasificacionComentario(id, nombre), -1);
    // A connection alone is not enough: still -1, with neither a box shown nor rights asked.
    sinConexion.Connect(connection);
    EXPECT_EQ(sinConexion.IngresoClasificacionComentario(id, nombre), -1);
    EXPECT_TRUE(dialogs.infos.isEmpty());
    EXPECT_TRUE(seguridad.asked.isEmpty());

    // Without "T" the list is refused with text 911.
    seguridad.letters[{"Comentarios", 0}] = "AME";
    EXPECT_EQ(entrada->IngresoClasificacionComentario(id, nombre), 0);
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_EQ(dialogs.infos[0].prompt, texto(911));
}

QString memo(db::Connection &connection, int32_t id)
{
    // The id is bound as a query parameter rather than spliced into the SQL.
    const std::array<vb::Variant, 1> key{vb::Variant(id)};
    auto rs = connection.openResultset("SELECT ComMemo FROM Comentarios WHERE ComID = ?",
                                       db::CursorType::ForwardOnly, db::LockType::ReadOnly, key);
    return rs->eof() ? QStringLiteral("<none>") : vb::CStr(rs->value(0));
}

TEST_F(NotesboxTest, SavesUpdatesAndDeletesThroughAnEmptiedText)
{
    clsComentario c;
    c.Tipo = notesbox::Articulo;
    c.IDTipo = 2;
    c.Clasificacion = 4;
    c.Fecha = vb::DateSerial(2026, 5, 4);
    c.Modificado = vb::DateSerial(2026, 5, 5);
    c.Usuario = 3;
    c.Memo = QStringLiteral("Revisar el precio d'oro");
    c.SaveComentario(connection.get());
    // The demo's four comments took keys 1 to 4.
    EXPECT_EQ(c.Id, 5); // the demo's four comments took the counter's first keys
    {
        auto rs = connection->openResultset("SELECT * FROM Comentarios WHERE ComID = 5");
        ASSERT_FALSE(rs->eof());
        EXPECT_EQ(vb::CInt(rs->value("ComTipo")), 2);
        EXPECT_EQ(vb::CLng(rs->value("ComIDTipo")), 2);
        EXPECT_EQ(vb::CStr(rs->value("ComMemo")), c.Memo);
        EXPECT_EQ(vb::CInt(rs->value("ComClasificacion")), 4);
        EXPECT_EQ(vb::CDate(rs->value("ComFecha")), vb::DateSerial(2026, 5, 4));
        EXPECT_EQ(vb::CInt(rs->value("ComUsuario")), 3);
    }

    // An update rewrites the text but never the owner.
    c.Memo = QStringLiteral("Precio revisado");
    // The owner fields change here, but the update must leave them alone.
    c.Tipo = notesbox::Cliente;
    c.IDTipo = 77;
    c.SaveComentario(connection.get());
    EXPECT_EQ(memo(*connection, 5), QStringLiteral("Precio revisado"));
    // ComTipo * 1000 + ComIDTipo packs both owner fields into one count: tipo 2 and IDTipo 2 give
    // 2002, where the new values would give a different number.
    EXPECT_EQ(count("SELECT ComTipo * 1000 + ComIDTipo FROM Comentarios WHERE ComID = 5"), 2002);

    // Emptied without "E": text 914, the row stays.
    c.Tipo = notesbox::Articulo;
    // Company 1, so the rights for the delete are asked for "Comentarios" at 1.
    c.Empresa = 1;
    seguridad.letters[{"Comentarios", 1}] = "AM";
    // Emptying the text of a stored comment turns the save into a delete, which needs "E".
    c.Memo.clear();
    c.SaveComentario(connection.get());
    EXPECT_EQ(memo(*connection, 5), QStringLiteral("Precio revisado"));
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_EQ(dialogs.infos[0].prompt, texto(914));
    EXPECT_EQ(dialogs.infos[0].buttons, 48);

    // With "E": deleted without a question.
    seguridad.letters[{"Comentarios", 1}] = "E";
    c.SaveComentario(connection.get());
    EXPECT_EQ(memo(*connection, 5), QStringLiteral("<none>"));
    EXPECT_EQ(dialogs.infos.size(), 1);
    // The record class passes an empty application key to the rights query.
    EXPECT_EQ(seguridad.keys.last(), QString()); // the record class has no application key

    // A new comment with an empty text is inserted all the same.
    clsComentario vacio;
    vacio.Tipo = notesbox::Articulo;
    vacio.IDTipo = 1;
    vacio.SaveComentario(connection.get());
    // Key 6, not 5: the counter does not reuse key 5 after its row was deleted.
    EXPECT_EQ(vacio.Id, 6);
    EXPECT_EQ(memo(*connection, 6), QString());
}

TEST_F(NotesboxTest, AFailedInsertLeavesTheCommentNew)
{
    // The counter's next key is already taken, so the insert fails.
    connection->execute("INSERT INTO Comentarios (ComID, ComTipo, ComIDTipo) VALUES (5, 2, 1)");
    clsComentario c;
    c.Tipo = notesbox::Articulo;
    c.IDTipo = 1;
    c.Memo = QStringLiteral("x");
    // With the flag false the error reaches the caller, and Id stays 0.
    EXPECT_THROW(c.SaveComentario(connection.get(), false), vb::Error);
    EXPECT_EQ(c.Id, 0);

    // With the error handling on, the box shows text 901 and the comment is still new, so the
    // retry inserts under the next key.
    c.SaveComentario(connection.get(), true);
    // The failed attempt used up key 5, so the retry gets 6. It succeeds without a box.
    EXPECT_EQ(c.Id, 6);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    // Takes key 7, so the next new comment collides again.
    connection->execute("INSERT INTO Comentarios (ComID, ComTipo, ComIDTipo) VALUES (7, 2, 1)");
    clsComentario otro;
    otro.Tipo = notesbox::Articulo;
    otro.SaveComentario(connection.get(), true);
    // The failure is handled by a box with text 901, and the comment stays new with Id 0.
    EXPECT_EQ(otro.Id, 0);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors[0].prompt, texto(901));

    // A stored comment that is gone cannot be edited: the error reaches the caller.
    clsComentario perdido;
    // Id -4 has no row, and saving through the call without the flag throws.
    perdido.Id = -4;
    perdido.Memo = QStringLiteral("y");
    EXPECT_THROW(perdido.SaveComentario(connection.get()), vb::Error);
    perdido.SaveComentario(nullptr); // no connection: nothing happens
}

TEST_F(NotesboxTest, DeletionAsksFirstOnlyInModeTwo)
{
    seguridad.letters[{"Comentarios", 0}] = "E";
    clsComentario c;
    c.Tipo = notesbox::Articulo;
    c.Id = 2;
    // The first question is answered No.
    dialogs.answers = {7};
    // Mode 2 asks text 805 before anything else; No returns false before any rights query, so none
    // is recorded.
    EXPECT_FALSE(c.DeleteComentario2(connection.get(), 2));
    EXPECT_TRUE(seguridad.asked.isEmpty());
    EXPECT_EQ(dialogs.infos[0].prompt, texto(805));
    EXPECT_EQ(dialogs.infos[0].buttons, 292);
    EXPECT_EQ(dialogs.infos[0].title, QStringLiteral("Comentarios"));
    // The answer queue is now empty, so the fake answers Yes and the comment is deleted.
    EXPECT_TRUE(c.DeleteComentario2(connection.get(), 2));
    EXPECT_EQ(memo(*connection, 2), QStringLiteral("<none>"));
    // A comment that is not there: false, without a message.
    dialogs.infos.clear();
    // Comment 2 is gone: false, and no box.
    EXPECT_FALSE(c.DeleteComentario(connection.get()));
    EXPECT_TRUE(dialogs.infos.isEmpty());
    EXPECT_FALSE(c.DeleteComentario(nullptr));
}

TEST_F(NotesboxTest, ScriptsReachBothClassesByIdentifier)
{
    // Created by its registered identifier and driven by member name through memberId, as a script
    // would do.
    vb::DispatchRef obj = automation::Registry::instance().create("notesbox.clsComentario");
    const auto call = [](const vb::DispatchRef &o, const char *name, vb::CallKind kind,
                         std::vector<vb::Variant> args) {
        return o->invoke(o->memberId(QString::fromLatin1(name)), kind, args);
    };
    // Tipo is passed as a 16-bit integer to match the property's type.
    call(obj, "Tipo", vb::CallKind::PropertyLet, {vb::Variant(int16_t(2))});
    call(obj, "IDTipo", vb::CallKind::PropertyLet, {vb::Variant(int32_t(3))});
    call(obj, "Memo", vb::CallKind::PropertyLet, {vb::Variant(QStringLiteral("desde un script"))});
    // The connection is wrapped as an automation object before being passed to the script call.
    call(obj, "SaveComentario", vb::CallKind::Method,
         {vb::Variant(db::connectionObject(connection))});
    // 5 is the first key after the demo's four comments.
    EXPECT_EQ(vb::CLng(call(obj, "Id", vb::CallKind::PropertyGet, {})), 5);
    EXPECT_EQ(memo(*connection, 5), QStringLiteral("desde un script"));

    vb::DispatchRef entry = automation::Registry::instance().create("notesbox.clsfrmComentario");
    std::vector<vb::Variant> args{vb::Variant(int32_t(0)), vb::Variant(QString())};
    // No key set: -1, as the options dialog would get before setting one.
    EXPECT_EQ(vb::CLng(call(entry, "IngresoClasificacionComentario", vb::CallKind::Method, args)),
              -1);
    // Reading KeyApp before a key is set raises vb::Error.
    EXPECT_THROW(call(entry, "KeyApp", vb::CallKind::PropertyGet, {}), vb::Error);
}

} // namespace
} // namespace notesboxtest
