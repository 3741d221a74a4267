/*
 * Drives the comment entry window through the fixture. Each case fills the date, classification
 * and text boxes, then presses keys or calls the window's actions. It then checks the message
 * boxes recorded in dialogs, where the focus went, and what was copied into the clsComentario the
 * window points at. The fixture's connection, the seguridad letters and the scripted dialogs
 * answers are shared state that a case sets before acting. Cases that meet a modal window queue a
 * zero-delay timer before the blocking call, so their checks run inside that window's event loop.
 */
#include "fixture.h"

#include "notesbox/clscomentario.h"
#include "notesbox/frmclasificacioncomentario.h"
#include "notesbox/frmingresocomentario.h"

#include "datectl/vymdate.h"
#include "db/connection.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"
#include "vb/datetime.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace notesboxtest {
namespace {

using notesbox::clsComentario;
using notesbox::frmIngresoComentario;

// Opens a fresh window for a new comment on article 2 by user 3, with classification rights under
// key VYM02 at level 1, and waits until it is active so key clicks and focus checks reach it.
class VentanaComentarioTest : public NotesboxTest {
protected:
    void SetUp() override
    {
        // Base setup comes first: it provides the connection and the dialog recorder that the
        // window uses from SetConnect on.
        NotesboxTest::SetUp();
        comentario.Tipo = notesbox::Articulo;
        comentario.IDTipo = 2;
        ventana = std::make_unique<frmIngresoComentario>();
        // Connection, comment and owner name are all set before show(), which is when the
        // stored-comment case sees the window load its data.
        ventana->SetConnect(connection.get());
        ventana->Comentario = &comentario;
        ventana->Usuario = 3;
        ventana->NombreOrigen = QStringLiteral("Queso colonia");
        ventana->setDerechosClasificacion(QStringLiteral("VYM02"), 1);
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        // An ASSERT in SetUp stops the test if the window never becomes active, since key clicks
        // would otherwise land elsewhere.
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    }
    void TearDown() override
    {
        // The window is destroyed before the base TearDown, while the connection it was given
        // still exists.
        ventana.reset();
        NotesboxTest::TearDown();
    }
    bool foco(QWidget *w) const
    {
        QWidget *f = ventana->focusWidget();
        // Also true when the focus sits on a child of w, as with the date box, whose inner text
        // box takes the focus.
        return f && (f == w || w->isAncestorOf(f));
    }

    // Owned by the fixture and handed to the window by address; declared before ventana, it is
    // destroyed after it.
    clsComentario comentario;
    std::unique_ptr<frmIngresoComentario> ventana;
};

TEST_F(VentanaComentarioTest, ValidatesDateClassificationAndTextInThatOrder)
{
    EXPECT_EQ(ventana->titulo()->text(), QStringLiteral("Artículo: Queso colonia"));
    EXPECT_TRUE(ventana->fecha()->HasValue()); // a new comment starts on the server's date
    EXPECT_FALSE(ventana->botonEliminar()->isVisible());
    ASSERT_EQ(ventana->clasificacion()->ListCount(), 5);

    // Emptying the date and giving blank text makes all three checks fail, so each pass of the
    // loop meets the next one.
    ventana->fecha()->Clear();
    ventana->detalle()->setPlainText(QStringLiteral("   "));
    // Each step holds the text id the message must show, the field that must get the focus, and
    // the fill that lets the next save attempt pass that check.
    struct {
        int texto;
        std::function<QWidget *()> campo;
        std::function<void()> completar;
    } const pasos[] = {
        {700, [&] { return ventana->fecha(); },
         [&] { ventana->fecha()->setValue(vb::DateSerial(2026, 6, 1)); }},
        {701, [&] { return ventana->clasificacion(); },
         [&] { ventana->clasificacion()->setListIndex(ventana->clasificacion()->FindData(3)); }},
        {702, [&] { return ventana->detalle(); },
         [&] { ventana->detalle()->setPlainText(QStringLiteral("  Falta stock ")); }},
    };
    // The order is enforced: a field is completed only after its own message, so each save attempt
    // must report exactly one message, in date, classification, text order.
    for (const auto &paso : pasos) {
        dialogs.infos.clear();
        ventana->AccionGrabar();
        ASSERT_EQ(dialogs.infos.size(), 1);
        EXPECT_EQ(dialogs.infos[0].prompt, texto(paso.texto));
        EXPECT_EQ(dialogs.infos[0].buttons, 48);
        EXPECT_EQ(dialogs.infos[0].title, texto(401));
        EXPECT_TRUE(foco(paso.campo())) << paso.texto;
        paso.completar();
    }

    // Ctrl+G asks first; No keeps the window open with the comment untouched.
    dialogs.infos.clear();
    // Answer 7 is the No that the comment above speaks of.
    dialogs.answers = {7};
    QTest::keyClick(ventana->detalle(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_EQ(dialogs.infos[0].prompt, texto(704));
    EXPECT_EQ(dialogs.infos[0].buttons, 36);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(comentario.Memo.isEmpty());

    // The second Ctrl+G closes the window, and the text is stored trimmed: "  Falta stock "
    // becomes "Falta stock".
    QTest::keyClick(ventana->detalle(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_TRUE(ventana->Grabado);
    EXPECT_EQ(comentario.Memo, QStringLiteral("Falta stock"));
    EXPECT_EQ(comentario.Clasificacion, 3);
    EXPECT_EQ(comentario.Fecha, vb::DateSerial(2026, 6, 1));
    EXPECT_EQ(comentario.Usuario, 3);
    EXPECT_EQ(comentario.Id, 0); // nothing is stored by the window
}

// The server's date for the stamp cannot be read: the save's copy names itself in the box, and
// the window stays open with the comment untouched and nothing reported saved.
TEST_F(VentanaComentarioTest, AFailedCopyIntoTheCommentKeepsTheWindowOpen)
{
    ventana->clasificacion()->setListIndex(ventana->clasificacion()->FindData(3));
    ventana->detalle()->setPlainText(QStringLiteral("Falta stock"));
    // With the connection closed, the save's read of the server date fails.
    connection->close();
    QTest::keyClick(ventana->detalle(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(dialogs.errors.size(), 1);
    // The failing step is named by putting GrabarComentarios into the [p] of text 300, with the
    // window's text 401 as the form.
    EXPECT_EQ(dialogs.errors[0].prompt, texto(300).replace("[p]", "GrabarComentarios"));
    EXPECT_TRUE(dialogs.errors[0].title.startsWith(u'|')) << "the dialog's own title";
    EXPECT_EQ(dialogs.errors[0].form, texto(401));
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_FALSE(ventana->Grabado);
    EXPECT_TRUE(comentario.Memo.isEmpty());
    // The classification stays 0 although 3 was picked, because nothing is copied on failure.
    EXPECT_EQ(comentario.Clasificacion, 0);
}

TEST_F(VentanaComentarioTest, PlainEnterMovesOnAndCtrlEnterBreaksTheLine)
{
    // From a dated date box, Enter goes on to the classification.
    ventana->fecha()->textBox()->setFocus();
    // The status label follows the focused field: text 510 for the date, 511 for the
    // classification, 512 for the detail.
    EXPECT_EQ(ventana->estado()->text(), texto(510));
    QTest::keyClick(ventana->fecha()->textBox(), Qt::Key_Return);
    EXPECT_TRUE(foco(ventana->clasificacion()));
    EXPECT_EQ(ventana->estado()->text(), texto(511));

    ventana->detalle()->setFocus();
    QTest::keyClicks(ventana->detalle(), QStringLiteral("uno"));
    // Plain Enter inserts nothing in the detail and moves the focus on to the save button.
    QTest::keyClick(ventana->detalle(), Qt::Key_Return);
    EXPECT_EQ(ventana->detalle()->toPlainText(), QStringLiteral("uno"));
    EXPECT_TRUE(foco(ventana->botonGrabar()));

    ventana->detalle()->setFocus();
    // The cursor goes to the end first, so the line break and "dos" follow "uno".
    ventana->detalle()->moveCursor(QTextCursor::End);
    QTest::keyClick(ventana->detalle(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(ventana->detalle(), QStringLiteral("dos"));
    EXPECT_EQ(ventana->detalle()->toPlainText(), QStringLiteral("uno\ndos"));
    EXPECT_EQ(ventana->estado()->text(), texto(512));
}

TEST_F(VentanaComentarioTest, TheClassificationMenuShowsItsPictures)
{
    // A right click on the classification box.
    ui::vymComboFlat *combo = ventana->clasificacion();
    const QPoint punto(5, 5);
    // A context menu event with a mouse reason is sent straight to the combo, instead of
    // simulating a right click.
    QContextMenuEvent clic(QContextMenuEvent::Mouse, punto, combo->mapToGlobal(punto));
    QApplication::sendEvent(combo, &clic);
    // sendEvent returns with the menu still open, so it is found as the active popup and closed at
    // the end.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    const QList<QAction *> entradas = menu->actions();
    // Exactly two entries are expected; the streamed text names any entry whose icon is null.
    ASSERT_EQ(entradas.size(), 2);
    for (const QAction *entrada : entradas)
        EXPECT_FALSE(entrada->icon().isNull()) << entrada->text().toStdString();
    menu->close();
}

TEST_F(VentanaComentarioTest, ATypedUnknownClassificationIsCreatedThroughTheList)
{
    // These letters include the T that lets the list window open; the second half of the case
    // drops it.
    seguridad.letters[{"Comentarios", 1}] = "AMT";
    ui::vymComboFlat *combo = ventana->clasificacion();
    combo->setFocus();
    combo->lineEdit()->setText(QStringLiteral("Proveedores"));
    bool editandoNombre = false;
    // Return blocks inside the modal list window, so a zero-delay timer checks that the list is
    // editing an entry named as typed, then saves and closes it.
    QTimer::singleShot(0, [&] {
        auto *lista = qobject_cast<notesbox::frmClasificacionComentario *>(
            QApplication::activeModalWidget());
        ASSERT_NE(lista, nullptr);
        editandoNombre
            = lista->editando() && lista->nombre()->text() == QStringLiteral("Proveedores");
        lista->AccionGrabar();
        lista->close();
    });
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_TRUE(editandoNombre);
    // At least two messages are expected, and the first one, text 703, comes before the list
    // opens.
    ASSERT_GE(dialogs.infos.size(), 2);
    EXPECT_EQ(dialogs.infos[0].prompt, texto(703));
    EXPECT_EQ(dialogs.infos[0].title,
              QStringLiteral("1040")); // text 40 is missing from the section
    EXPECT_EQ(combo->currentText(), QStringLiteral("Proveedores"));
    // The created entry gets id 6 and is left selected in the combo.
    EXPECT_EQ(combo->ItemData(combo->ListIndex()), 6);
    // The last key asked of seguridad is VYM02, the one given to setDerechosClasificacion in
    // SetUp.
    EXPECT_EQ(seguridad.keys.last(), QStringLiteral("VYM02"));

    // Without "T" the list stays shut, with text 911.
    seguridad.letters[{"Comentarios", 1}] = "AM";
    dialogs.infos.clear();
    combo->lineEdit()->setText(QStringLiteral("Otra"));
    QTest::keyClick(combo, Qt::Key_Return);
    // Two messages again, the second being text 911, and no modal window is left open.
    ASSERT_EQ(dialogs.infos.size(), 2);
    EXPECT_EQ(dialogs.infos[1].prompt, texto(911));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(NotesboxTest, AStoredCommentIsLoadedAndCanBeDeleted)
{
    // Only the id is set; the window reads the rest from the database when shown.
    clsComentario c;
    c.Id = 2;
    frmIngresoComentario w;
    w.SetConnect(connection.get());
    w.Comentario = &c;
    w.show();
    // The entry class gives no owner name for a stored comment: the window looks it up.
    EXPECT_EQ(w.titulo()->text(), QStringLiteral("Artículo: Queso colonia"));
    // The load fills the comment object itself, not just the widgets.
    EXPECT_EQ(c.Clasificacion, 3);
    EXPECT_EQ(w.clasificacion()->currentText(), QStringLiteral("Reclamo"));
    EXPECT_TRUE(w.botonEliminar()->isVisible());
    // The first delete is refused by answer 7 and leaves the memo in place; the second empties it,
    // closes the window and sets Grabado.
    dialogs.answers = {7};
    w.AccionEliminar();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(c.Memo.isEmpty());
    w.AccionEliminar();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Grabado);
    EXPECT_TRUE(c.Memo.isEmpty());
    // The delete question is text 509.
    EXPECT_EQ(dialogs.infos[0].prompt, texto(509));
    EXPECT_EQ(dialogs.infos[0].buttons, 292);
}

TEST_F(NotesboxTest, AFailingLoadNamesTheWindowInItsErrorBox)
{
    // Dropping the table makes the load inside show() fail.
    connection->execute(QStringLiteral("DROP TABLE Comentarios"));
    clsComentario c;
    c.Id = 2;
    frmIngresoComentario w;
    w.SetConnect(connection.get());
    w.Comentario = &c;
    w.show();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors[0].prompt, texto(300).replace("[p]", "CargoInfoComentario"));
    EXPECT_TRUE(dialogs.errors[0].title.startsWith(u'|')) << "the dialog's own title";
    EXPECT_EQ(dialogs.errors[0].form, texto(401));
    // The window's own title falls back to text 401, the same name the error box carries as its
    // form.
    EXPECT_EQ(w.Titulo, texto(401));
}

} // namespace
} // namespace notesboxtest

namespace notesboxtest {
namespace {

// What a host does: open the window through the entry class, then store what came back.
TEST_F(NotesboxTest, AHostStoresWhatTheWindowConfirmed)
{
    seguridad.letters[{"Comentarios", 1}] = "A";
    entrada->Empresa(1);
    entrada->Usuario(4);
    clsComentario c;
    c.Tipo = notesbox::Articulo;
    c.IDTipo = 3;
    c.Empresa = 1;
    // The timer runs inside IngresoComentario's modal loop: it checks the title, picks
    // classification 5, writes the text and saves.
    QTimer::singleShot(0, [] {
        auto *w = qobject_cast<frmIngresoComentario *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->titulo()->text(), QStringLiteral("Artículo: Camiseta roja"));
        w->clasificacion()->setListIndex(w->clasificacion()->FindData(5));
        w->detalle()->setPlainText(QStringLiteral("Pedir talles L"));
        w->AccionGrabar();
    });
    // The call returns 1 after a confirmed save, and the user given to entrada->Usuario is copied
    // into the comment.
    EXPECT_EQ(entrada->IngresoComentario(c, QStringLiteral("Camiseta roja")), 1);
    EXPECT_EQ(c.Usuario, 4);
    // The window never stores the comment, so id 5 and the stored row only appear after the host
    // calls SaveComentario.
    c.SaveComentario(connection.get());
    EXPECT_EQ(c.Id, 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Comentarios WHERE ComID = 5 AND ComClasificacion = 5 AND "
                    "ComUsuario = 4"),
              1);
}

// An owner id of -1 saves without the question and reports no save.
TEST_F(NotesboxTest, AnOwnerOfMinusOneSavesWithoutAsking)
{
    clsComentario c;
    c.Tipo = notesbox::Comprobante;
    c.IDTipo = -1;
    c.Id = -1;
    QTimer::singleShot(0, [] {
        auto *w = qobject_cast<frmIngresoComentario *>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        w->fecha()->setValue(vb::DateSerial(2026, 7, 9));
        // Index 0 is the first classification by name; its id, 2, is checked below.
        w->clasificacion()->setListIndex(0);
        w->detalle()->setPlainText(QStringLiteral("Sin dueño"));
        w->AccionGrabar();
    });
    // The call returns 0 although the comment was filled, and no question is asked.
    EXPECT_EQ(entrada->IngresoComentario(c), 0);
    EXPECT_TRUE(dialogs.infos.isEmpty());
    EXPECT_EQ(c.Memo, QStringLiteral("Sin dueño"));
    // The date chosen in the window lands in Modificado.
    EXPECT_EQ(c.Modificado, vb::DateSerial(2026, 7, 9));
    EXPECT_EQ(c.Clasificacion, 2); // the first by name, "Cobranza"
}

} // namespace
} // namespace notesboxtest
