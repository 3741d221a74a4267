/*
 * Exercises Clasificaciones, the store of comment classifications, against the demo database that
 * the fixture builds fresh for each test. The tests cover duplicate-name checks, key allocation on
 * insert, refusal to delete a classification in use, error boxes on a closed connection, and the
 * modification-stamp check on saving. Because every test starts from the seed, its five
 * classifications and their keys (1 "General", 2 "Cobranza") can be relied on. Results are read
 * back both through the class (Buscar, Cargar) and with direct SQL, so the checks also cover what
 * actually reached the table.
 */
#include "fixture.h"

#include "notesbox/clasificaciones.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "suite/clsutilidades.h"
#include "vb/conversion.h"
#include "vb/datetime.h"

namespace notesboxtest {
namespace {

using notesbox::Clasificaciones;

// The utilities object is passed by reference to every Clasificaciones built here; as a member it
// outlives them for the whole test.
class ClasificacionesTest : public NotesboxTest {
protected:
    clsUtilidades utilidades;
    Clasificaciones datos()
    {
        return Clasificaciones(*connection, utilidades, QStringLiteral("Clasificación"));
    }
};

TEST_F(ClasificacionesTest, NamesAreUniqueAsTheDatabaseComparesThem)
{
    Clasificaciones d = datos();
    // excluido is the key left out of the comparison (the row being modified); unico true means
    // the name is free.
    struct {
        const char *nombre;
        int32_t excluido;
        bool unico;
    } const casos[] = {
        {"general", 0, false},                              // case does not matter
        {"General   ", 0, false},                           // nor trailing blanks
        {"  Cobranza", 0, false},                           // the name is trimmed
        {"Cobranza", 2, true},                              // its own name, when modifying it
        {"Cobranzas", 0, true},   {"Proveedor's", 0, true}, // an apostrophe is an ordinary letter
    };
    // The name is streamed into the failure message, so a failing row names itself.
    for (const auto &c : casos)
        EXPECT_EQ(d.VerificarValoresDuplicados(QString::fromUtf8(c.nombre), c.excluido), c.unico)
            << c.nombre;

    int32_t id = 0;
    // An id of 0 asks for a new row, and GrabarDatos writes the new key back into id. The name is
    // stored trimmed, and the upper-case lookup that follows shows the duplicate check ignores
    // case for the stored name as well.
    EXPECT_EQ(d.GrabarDatos(id, QStringLiteral(" Proveedor's "), 0, 16777215, std::nullopt),
              Clasificaciones::Grabacion::Grabada);
    EXPECT_EQ(d.VerificarValoresDuplicados(QStringLiteral("PROVEEDOR'S"), 0), false);
    EXPECT_EQ(d.Buscar(id)->nombre, QStringLiteral("Proveedor's"));
    // The apostrophe is doubled only in this SQL literal; a count of exactly 1 shows the name was
    // stored as typed.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM ClasificacionComentarios WHERE CCoNombre = 'Proveedor''s'"), 1);
}

TEST_F(ClasificacionesTest, NewKeysComeFromTheCounterWithTheListViewId)
{
    Clasificaciones d = datos();
    int32_t id = 0;
    ASSERT_EQ(d.GrabarDatos(id, QStringLiteral("Proveedores"), 255, 65280, std::nullopt),
              Clasificaciones::Grabacion::Grabada);
    // The seed's five rows hold keys 1 to 5, so the counter hands out 6.
    EXPECT_EQ(id, 6); // the seed's five took the first keys
    auto rs
        = connection->openResultset("SELECT * FROM ClasificacionComentarios WHERE CCoCodigo = 6");
    ASSERT_FALSE(rs->eof());
    // Each new row must carry the list-view id 76 that the test's name refers to.
    EXPECT_EQ(vb::CInt(rs->value("CCoIDTipoVista")), 76);
    EXPECT_EQ(vb::CLng(rs->value("CCoColorFuente")), 255);
    EXPECT_EQ(vb::CLng(rs->value("CCoColorFondo")), 65280);
    // The stamp is set on insert; GrabarDatos later compares it with the one the caller read.
    EXPECT_FALSE(rs->value("Modificado").isNull());
    const QList<notesbox::Clasificacion> todas = d.Cargar();
    // 5 seed rows plus 1 new one; Cargar sorts by name, so "Cobranza" (key 2) comes first.
    ASSERT_EQ(todas.size(), 6);
    EXPECT_EQ(todas[0].nombre, QStringLiteral("Cobranza")); // name order
}

TEST_F(ClasificacionesTest, AClassificationInUseIsNotDeleted)
{
    Clasificaciones d = datos();
    // "General" (1) has a demo comment; "Cobranza" (2) has none.
    EXPECT_EQ(d.Eliminar(1), Clasificaciones::Eliminacion::EnUso);
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_EQ(dialogs.infos[0].prompt, texto(103));
    EXPECT_EQ(dialogs.infos[0].buttons, 48);
    EXPECT_EQ(d.Eliminar(2), Clasificaciones::Eliminacion::Eliminada);
    // A second delete of key 2 finds nothing and reports NoExiste with text 104.
    EXPECT_EQ(d.Eliminar(2), Clasificaciones::Eliminacion::NoExiste);
    EXPECT_EQ(dialogs.infos.last().prompt, texto(104));
    // Of keys 1 and 2, only "General" is left.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ClasificacionComentarios WHERE CCoCodigo IN (1, 2)"), 1);
}

TEST_F(ClasificacionesTest, AFailingCheckRefusesAfterItsErrorBox)
{
    // Default-constructed and never opened, so every query through it fails.
    db::Connection cerrada;
    Clasificaciones d(cerrada, utilidades, QStringLiteral("Clasificación"));
    // std::nullopt marks a check that did not run, as distinct from a true or false answer.
    EXPECT_EQ(d.PermitirEliminar(1), std::nullopt);
    EXPECT_EQ(d.VerificarValoresDuplicados(QStringLiteral("Nueva"), 0), std::nullopt);
    EXPECT_EQ(d.Eliminar(2), Clasificaciones::Eliminacion::Fallo);
    // Three error boxes: one per direct check, plus one from Eliminar's own failing check; the
    // third's prompt is not asserted.
    ASSERT_EQ(dialogs.errors.size(), 3);
    EXPECT_EQ(dialogs.errors[0].prompt, QStringLiteral("Error en la función 'PermitirEliminar'."));
    EXPECT_EQ(dialogs.errors[1].prompt,
              QStringLiteral("Error en la función 'VerificarValoresDuplicados'."));
    EXPECT_TRUE(dialogs.infos.isEmpty()); // no "in use" notice for a check that did not run
    // Counted through the fixture's open connection: row 2 is still there.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ClasificacionComentarios WHERE CCoCodigo = 2"), 1);
}

TEST_F(ClasificacionesTest, AnotherUsersSaveIsOverwrittenOnlyOnYes)
{
    Clasificaciones d = datos();
    // The stamp as read before editing; it is passed back to GrabarDatos as the version the editor
    // saw.
    const std::optional<vb::Date> leida = d.Buscar(2)->modificado;
    ASSERT_TRUE(leida);
    // Unchanged stamp: no question.
    int32_t id = 2;
    // This save also renews the row's stamp, so the later saves that pass the old `leida` count as
    // saved by someone else.
    EXPECT_EQ(d.GrabarDatos(id, QStringLiteral("Cobranza"), 1, 2, leida),
              Clasificaciones::Grabacion::Grabada);
    EXPECT_TRUE(dialogs.infos.isEmpty());

    // Saved by someone else since: No writes nothing, Yes overwrites.
    dialogs.answers = {7};
    EXPECT_EQ(d.GrabarDatos(id, QStringLiteral("Cobranzas"), 3, 4, leida),
              Clasificaciones::Grabacion::Descartada);
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_EQ(dialogs.infos[0].prompt, texto(105));
    EXPECT_EQ(dialogs.infos[0].buttons, 292);
    EXPECT_EQ(d.Buscar(2)->nombre, QStringLiteral("Cobranza"));
    // 6 is Yes: the row is overwritten with the new name and colours.
    dialogs.answers = {6};
    EXPECT_EQ(d.GrabarDatos(id, QStringLiteral("Cobranzas"), 3, 4, leida),
              Clasificaciones::Grabacion::Grabada);
    EXPECT_EQ(d.Buscar(2)->nombre, QStringLiteral("Cobranzas"));
    EXPECT_EQ(d.Buscar(2)->colorFondo, 4);

    // Gone meanwhile: text 104 and a failure.
    connection->execute("DELETE FROM ClasificacionComentarios WHERE CCoCodigo = 2");
    EXPECT_EQ(d.GrabarDatos(id, QStringLiteral("Cobranzas"), 3, 4, leida),
              Clasificaciones::Grabacion::Fallo);
    EXPECT_EQ(dialogs.infos.last().prompt, texto(104));
}

} // namespace
} // namespace notesboxtest
