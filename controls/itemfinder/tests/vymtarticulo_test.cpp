/*
 * Drives the article search box as a user would, on a form that holds it and a line edit to move
 * on to, over the demo database and a recording chooser that keeps the last query and the rows it
 * listed and picks the row set in `elegir`. Keys go to the box's line edit, and the fixture
 * records each signal the box raises so tests can check what reached the host. Modal windows the
 * box opens are answered through alAbrirse, which must be armed before the key that opens them,
 * since that key returns only once the window closes.
 */
#include "demodb.h"
#include "electordeprueba.h"

#include "dialogs/frmmsgboxflat.h"
#include "itemfinder/frmbusqueda.h"
#include "itemfinder/frmfoto.h"
#include "itemfinder/modlenguaje.h"
#include "itemfinder/vymtarticulo.h"

#include "ui/propertybag.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"
#include "vb/error.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

using namespace itemfinder;

namespace {

// Runs `action` on the first modal window of type W that opens, from inside its event loop.
template <typename W> void alAbrirse(std::function<void(W &)> action)
{
    // The timer has no parent and deletes itself once it has found a matching window; until then
    // it polls every 10 ms.
    auto *timer = new QTimer;
    timer->setInterval(10);
    // It stops before running the action: the action may open further modal windows, and their
    // event loops would otherwise fire this timer again on the same window.
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        // qobject_cast gives null when no modal window is up or it is of another type, so polling
        // goes on until a W appears.
        if (auto *window = qobject_cast<W *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(*window);
        }
    });
    timer->start();
}

// A host form: the box and a field after it.
class Anfitrion : public DemoDb {
protected:
    void SetUp() override
    {
        DemoDb::SetUp();
        form.resize(400, 120);
        auto *layout = new QVBoxLayout(&form);
        caja = new vymTArticulo(&form);
        siguiente = new QLineEdit(&form);
        layout->addWidget(caja);
        layout->addWidget(siguiente);
        // Besides storing the connection this loads the language texts, and a failure to load them
        // throws out of SetUp.
        caja->setConnect(&conexion());
        caja->setEmpresa(1);
        // Replaces the box's own list chooser, so every list of matches goes to the recording
        // chooser.
        caja->setElector(elector);
        // KeyPress and KeyDown hand their codes by reference; these handlers only record them and
        // leave them nonzero, so the box goes on with its own handling.
        QObject::connect(caja, &vymTArticulo::KeyPress, [this](int &k) { teclas.push_back(k); });
        QObject::connect(caja, &vymTArticulo::GotFocus2, [this] { ++gotFocus2; });
        QObject::connect(caja, &vymTArticulo::Change, [this] { ++cambios; });
        QObject::connect(caja, &vymTArticulo::KeyDown,
                         [this](int &k, int &) { teclasAbajo.push_back(k); });
        QObject::connect(caja, &vymTArticulo::Error, [this](const QString &e) { errores << e; });
        // The form must be shown and active for focus and synthesized keys to reach the line edit.
        form.show();
        QApplication::setActiveWindow(&form);
        caja->textBox()->setFocus();
    }
    void teclear(const QString &texto) { QTest::keyClicks(caja->textBox(), texto); }
    void enter() { QTest::keyClick(caja->textBox(), Qt::Key_Return); }

    QWidget form;
    vymTArticulo *caja = nullptr;
    QLineEdit *siguiente = nullptr;
    ElectorDePrueba elector;
    std::vector<int> teclas;
    std::vector<int> teclasAbajo;
    QStringList errores;
    int gotFocus2 = 0;
    int cambios = 0;
};

} // namespace

TEST_F(Anfitrion, EnterResolvesATypedCodeAndPassesEnterOn)
{
    teclear("A001");
    // Typing emits KeyPress for each character, so the list is cleared to see only what Enter
    // passes on.
    teclas.clear();
    enter();
    EXPECT_EQ(caja->ID(), 1);
    EXPECT_EQ(caja->Codigo(), "A001");
    EXPECT_EQ(caja->Text(), "A001 Yerba mate 1 kg");
    EXPECT_EQ(teclas, std::vector<int>({13}));
    EXPECT_EQ(gotFocus2, 0);
    EXPECT_EQ(caja->textBox()->selectedText(), caja->Text());

    // An article already chosen is not searched again.
    enter();
    EXPECT_EQ(teclas, std::vector<int>({13, 13}));
    // The last query the chooser saw still carries the first search's pattern, so the second Enter
    // went straight to the host.
    EXPECT_EQ(elector.ultimaConsulta.params.at(0).asString(), "A001%");
}

TEST_F(Anfitrion, TheSuiteChooserTakesASingleMatchWithoutAWindow)
{
    // The suite's list chooser is the box's default; a barcode with a single match is taken
    // without opening it, and the barcode fields are filled.
    ElectorSeleccionLista suite;
    caja->setElector(suite);
    teclear("7730000000017");
    enter();
    EXPECT_EQ(caja->ID(), 1);
    EXPECT_TRUE(caja->CB());
    EXPECT_EQ(caja->CBFija(), "7730000000017");
}

TEST_F(Anfitrion, NoMatchKeepsTheFocusAndRaisesGotFocus2)
{
    teclear("zzz");
    teclas.clear();
    // With no match Enter is swallowed, GotFocus2 tells the host, and the typed text stays for
    // correcting.
    enter();
    EXPECT_EQ(caja->ID(), 0);
    EXPECT_EQ(gotFocus2, 1);
    EXPECT_TRUE(teclas.empty());
    EXPECT_EQ(caja->Text(), "zzz");
}

TEST_F(Anfitrion, EnterOnAnEmptyBoxSearchesNothing)
{
    enter();
    EXPECT_EQ(teclas, std::vector<int>({13}));
    EXPECT_TRUE(elector.ultimaConsulta.sql.isEmpty());
}

TEST_F(Anfitrion, TypingAfterAChoiceClearsIt)
{
    // Loading by id shows the narrow check box, with caption text 4, because article 3 has
    // varieties.
    caja->FindArticuloByID(3);
    ASSERT_EQ(caja->ID(), 3);
    EXPECT_FALSE(caja->checkBox()->isHidden()); // the article has varieties
    EXPECT_EQ(caja->checkBox()->text(), "c/Var");
    caja->setIncluirVariedades(true);
    EXPECT_TRUE(caja->IncluirVariedades());

    teclas.clear();
    enter(); // to the check box while it shows
    EXPECT_TRUE(teclas.empty());
    EXPECT_TRUE(caja->checkBox()->hasFocus());

    caja->textBox()->setFocus();
    // Moves the cursor to the end without selecting, so the typed x is appended instead of
    // replacing the text selected on focus.
    caja->textBox()->end(false);
    cambios = 0;
    teclear("x");
    EXPECT_EQ(cambios, 1);
    EXPECT_EQ(caja->ID(), 0);
    EXPECT_EQ(caja->Codigo(), "");
    EXPECT_EQ(caja->Nombre(), "");
    EXPECT_TRUE(caja->checkBox()->isHidden());
    EXPECT_FALSE(caja->IncluirVariedades());
    caja->setIncluirVariedades(true); // hidden: changes nothing
    EXPECT_FALSE(caja->IncluirVariedades());
}

TEST_F(Anfitrion, AFailedSearchRaisesErrorThenGotFocus2)
{
    // A closed connection makes the search throw; the box raises one Error and then, with nothing
    // chosen, GotFocus2.
    conexion().close();
    teclear("yerba");
    enter();
    ASSERT_EQ(errores.size(), 1);
    EXPECT_FALSE(errores[0].isEmpty());
    EXPECT_EQ(gotFocus2, 1);
}

TEST_F(Anfitrion, ShiftedFunctionKeysAndF12WithoutAnArticleReachTheHost)
{
    // Shift+F4 is not the advanced search and F12 needs a chosen article, so both reach KeyDown
    // after the Shift key's own 16, and no window opens.
    QTest::keyClick(caja->textBox(), Qt::Key_F4, Qt::ShiftModifier);
    QTest::keyClick(caja->textBox(), Qt::Key_F12);
    EXPECT_EQ(teclasAbajo, std::vector<int>({16, 115, 123})); // Shift itself, then the keys
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Anfitrion, F4ListsTheArticlesOfTheAcceptedCondition)
{
    // EnUsoObligatorio makes the box lock the window's in-use filter; the answer picks the
    // supplier-name field and exact match, with padded text that still matches two rows.
    caja->setEnUsoObligatorio(1);
    bool enUsoBloqueado = false;
    alAbrirse<frmBusqueda>([&](frmBusqueda &ventana) {
        enUsoBloqueado = !ventana.cmbEnUso()->isEnabled();
        ventana.cmbCampo()->setListIndex(ventana.cmbCampo()->FindData(4)); // supplier's name
        ventana.cmbTipo()->setListIndex(ventana.cmbTipo()->FindData(2));   // exact
        ventana.txtTexto()->setText(" del Sur ");
        emit ventana.btnOk()->Click();
    });
    // The recording chooser picks the yerba, the second of the two rows, which the box then shows;
    // F4 itself never reaches KeyDown.
    elector.elegir = 1;
    QTest::keyClick(caja->textBox(), Qt::Key_F4);
    EXPECT_TRUE(enUsoBloqueado);
    ASSERT_EQ(elector.filas.size(), 2u); // in name order: the cheese, then the yerba
    EXPECT_EQ(caja->ID(), 1);
    EXPECT_EQ(caja->Text(), "A001 Yerba mate 1 kg");
    EXPECT_TRUE(teclasAbajo.empty());
}

TEST_F(Anfitrion, F4WithEverythingEitherWayListsTheWholeCompany)
{
    alAbrirse<frmBusqueda>([](frmBusqueda &ventana) {
        // Index 2 on both filters is the either-way choice, so the condition spans every article
        // of company 1; the chooser picks nothing, so no article is chosen.
        ventana.cmbEnUso()->setListIndex(2);
        ventana.cmbEnVenta()->setListIndex(2);
        emit ventana.btnOk()->Click();
    });
    QTest::keyClick(caja->textBox(), Qt::Key_F4);
    EXPECT_EQ(elector.filas.size(), filasDeLaEmpresa());
    EXPECT_EQ(caja->ID(), 0); // nothing picked
}

TEST_F(Anfitrion, F4CancelledSearchesNothing)
{
    // Escape leaves the window's condition empty, and the box runs no search on an empty
    // condition.
    alAbrirse<frmBusqueda>([](frmBusqueda &ventana) { QTest::keyClick(&ventana, Qt::Key_Escape); });
    QTest::keyClick(caja->textBox(), Qt::Key_F4);
    EXPECT_TRUE(elector.ultimaConsulta.sql.isEmpty());
}

TEST(frmBusquedaVentana, NotInUseLocksOnSaleToNo)
{
    frmBusqueda ventana;
    // prm_InEnVenta set before showing locks the on-sale filter; picking not-in-use (data 2)
    // forces on-sale to data 2 and keeps it locked, while data 3 unlocks it.
    ventana.prm_InEnVenta = 1;
    ventana.show();
    EXPECT_FALSE(ventana.cmbEnVenta()->isEnabled());
    ventana.cmbEnUso()->setListIndex(ventana.cmbEnUso()->FindData(2));
    EXPECT_EQ(ventana.cmbEnVenta()->ItemData(ventana.cmbEnVenta()->ListIndex()), 2);
    EXPECT_FALSE(ventana.cmbEnVenta()->isEnabled());
    ventana.cmbEnUso()->setListIndex(ventana.cmbEnUso()->FindData(3));
    EXPECT_TRUE(ventana.cmbEnVenta()->isEnabled()); // even though the box had locked it
    // Enter in the text moves on instead of accepting.
    ventana.txtTexto()->setFocus();
    QTest::keyClick(ventana.txtTexto(), Qt::Key_Return);
    EXPECT_TRUE(ventana.isVisible());
}

TEST_F(Anfitrion, F12ShowsTheCardWithThePhoto)
{
    const QString carpeta = QDir(this->carpeta()).filePath("Imagenes");
    QImage foto(40, 30, QImage::Format_RGB32);
    foto.fill(Qt::darkGreen);
    ASSERT_TRUE(QDir().mkpath(carpeta));
    ASSERT_TRUE(
        foto.save(QDir(carpeta).filePath("yerba.png"))); // only in the folder: the second try
    const vb::Variant params[] = {vb::Variant(carpeta)};
    // The company's image path now points at the new folder.
    conexion().execute("UPDATE cceEmpresas SET EmpPathImg = ? WHERE EmpID = 1", params);

    caja->FindArticuloByID(1);
    QString titulo;
    QSize tamano;
    // The card's title is (code) name and the picture shows at its own 40 by 30 size; F12 is taken
    // by the box and never reaches KeyDown.
    alAbrirse<frmFoto>([&](frmFoto &card) {
        titulo = card.findChild<QLabel *>("lblTitulo")->text();
        tamano = card.findChild<QLabel *>("imgArticulo")->pixmap().size();
        QTest::keyClick(&card, Qt::Key_Escape);
    });
    QTest::keyClick(caja->textBox(), Qt::Key_F12);
    EXPECT_EQ(titulo, "(A001) Yerba mate 1 kg");
    EXPECT_EQ(tamano, QSize(40, 30));
    EXPECT_TRUE(teclasAbajo.empty());
}

TEST_F(Anfitrion, EachConnectHoldsTheTextsOnceMore)
{
    // Each setConnect call, even a repeated one on the same box, adds one hold on the language
    // texts, and destroying a box gives one back.
    const int antes = UsosIdioma();
    caja->setConnect(&conexion());
    EXPECT_EQ(UsosIdioma(), antes + 1);
    {
        vymTArticulo otra;
        otra.setConnect(&conexion());
        EXPECT_EQ(UsosIdioma(), antes + 2);
    }
    EXPECT_EQ(UsosIdioma(), antes + 1);
    EXPECT_EQ(TextoRecurso(3), "Incluir Variedades");
}

TEST(vymTArticuloPropiedades, SavedPropertiesRoundTripWithTheirDefaults)
{
    vymTArticulo nueva;
    ui::PropertyBag vacia;
    nueva.WriteProperties(vacia);
    // A fresh box has only defaults, so it stores nothing; the message lists any name that was
    // stored.
    EXPECT_TRUE(vacia.isEmpty()) << vacia.names().join(",").toStdString();
    EXPECT_EQ(nueva.FormatDisplay(), afd_CodigoNombre);
    EXPECT_TRUE(nueva.PedirIncluirVariedad());

    QStringList cambiadas;
    QObject::connect(&nueva, &vymTArticulo::PropertyChanged,
                     [&](const QString &n) { cambiadas << n; });
    nueva.setFormatDisplay(afd_Nombre);
    nueva.setFormatCodigo("00000");
    nueva.setOmitirVariedad(true);
    nueva.setEnUsoObligatorio(1);
    nueva.setPedirIncluirVariedad(false);
    nueva.setMaxLength(20);
    nueva.setBackgroundColor(ui::rgb(1, 2, 3));
    nueva.setEnabled(false);
    nueva.setNombreADesplegar(and_NombreCorto);
    EXPECT_EQ(cambiadas.size(), 9);
    ui::PropertyBag bolsa;
    nueva.WriteProperties(bolsa);
    // Saving and loading the bag checks that the values survive serialization, not only the bag in
    // memory.
    const auto guardada = ui::PropertyBag::load(bolsa.save());
    ASSERT_TRUE(guardada.has_value());

    vymTArticulo leida;
    leida.ReadProperties(*guardada);
    EXPECT_EQ(leida.FormatDisplay(), afd_Nombre);
    EXPECT_EQ(leida.FormatCodigo(), "00000");
    EXPECT_TRUE(leida.OmitirVariedad());
    EXPECT_EQ(leida.EnUsoObligatorio(), 1);
    EXPECT_FALSE(leida.PedirIncluirVariedad());
    EXPECT_EQ(leida.MaxLength(), 20);
    EXPECT_EQ(leida.BackgroundColor(), ui::rgb(1, 2, 3));
    EXPECT_FALSE(leida.Enabled());
    EXPECT_EQ(leida.NombreADesplegar(), and_NombreCorto);

    ui::PropertyBag cero;
    cero.WriteProperty("FormatDisplay", int16_t(0));
    leida.ReadProperties(cero);
    EXPECT_EQ(leida.FormatDisplay(), afd_CodigoNombre); // a stored 0 reads as 4
}

TEST_F(Anfitrion, ChosenArticleIsShownInTheDisplayFormat)
{
    const struct {
        int16_t display;
        QString formato, texto;
    } casos[] = {
        {afd_Nombre, "", "Yerba mate 1 kg"},
        {afd_NombreCodigo, "", "Yerba mate 1 kg A001"},
        {afd_Codigo, "", "A001"},
        {afd_CodigoNombre, "", "A001 Yerba mate 1 kg"},
        {7, "", "lo tecleado"},
    };
    // setText before each case clears the last choice, so each case shows the article in its
    // format or, for the unknown 7, the typed text untouched.
    for (const auto &c : casos) {
        caja->setText("lo tecleado");
        caja->setFormatDisplay(c.display);
        caja->setFormatCodigo(c.formato);
        caja->FindArticuloByID(1);
        EXPECT_EQ(caja->Text(), c.texto) << c.display;
    }
    conexion().execute("UPDATE Articulo SET ArtCodigo = '42' WHERE ArtID = 1");
    caja->setFormatDisplay(afd_Codigo);
    // A code format goes through vb::Format: code 42 with 000000 shows as 000042.
    caja->setFormatCodigo("000000");
    caja->FindArticuloByID(1);
    EXPECT_EQ(caja->Text(), "000042");
}

TEST_F(Anfitrion, LeavingTheBoxSearchesUnresolvedTextOnceAndMovesOn)
{
    teclear("A005");
    // Tab validates the unresolved text: A005 resolves to article 5 and the focus still moves on.
    QTest::keyClick(caja->textBox(), Qt::Key_Tab);
    EXPECT_EQ(caja->ID(), 5);
    EXPECT_TRUE(siguiente->hasFocus());

    caja->textBox()->setFocus();
    // setText clears the previous choice, so Tab searches again; with no match the box raises no
    // GotFocus2.
    caja->setText("zzz");
    QTest::keyClick(caja->textBox(), Qt::Key_Tab);
    EXPECT_EQ(caja->ID(), 0);
    EXPECT_TRUE(siguiente->hasFocus()); // validation never keeps the focus
    EXPECT_EQ(gotFocus2, 0);
}

TEST_F(Anfitrion, F4ConditionWithoutMatchesKeepsTheWindowOpenWithTheMessage)
{
    QString aviso;
    bool siguioAbierta = false;
    bool condicionVacia = false;
    alAbrirse<frmBusqueda>([&](frmBusqueda &ventana) {
        ventana.txtTexto()->setText("no existe");
        // Armed before the click because the message box opens modally inside the click and blocks
        // it until answered.
        alAbrirse<dialogs::frmMsgBoxFlat>([&](dialogs::frmMsgBoxFlat &mensaje) {
            aviso = mensaje.windowTitle();
            mensaje.reject();
        });
        emit ventana.btnOk()->Click();
        siguioAbierta = ventana.isVisible();
        // With no match the window stays open with an empty output condition, so the later Escape
        // leaves the box nothing to run.
        condicionVacia = ventana.prm_OutCondicion.sql.isEmpty();
        QTest::keyClick(&ventana, Qt::Key_Escape);
    });
    QTest::keyClick(caja->textBox(), Qt::Key_F4);
    EXPECT_EQ(aviso, "Búsqueda Avanzada");
    EXPECT_TRUE(siguioAbierta);
    EXPECT_TRUE(condicionVacia);
    EXPECT_TRUE(elector.ultimaConsulta.sql.isEmpty()); // the box searched nothing
}
