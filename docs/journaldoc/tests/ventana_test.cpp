#include "aplicacionprueba.h"
#include "hostprueba.h"

#include "docs/journaldoc/barramenu.h"
#include "docs/journaldoc/busquedaasientos.h"
#include "docs/journaldoc/comandosasientos.h"
#include "docs/journaldoc/dialogosasientos.h"
#include "docs/journaldoc/estadoasientos.h"
#include "docs/journaldoc/iconosasientos.h"
#include "docs/journaldoc/lineavista.h"
#include "docs/journaldoc/modeloasientos.h"
#include "docs/journaldoc/vymingasiento.h"

#include "automation/registry.h"
#include "common/carpetasesion.h"
#include "db/busy.h"
#include "grid/flexgrid.h"
#include "grid/gridengine.h"
#include "grid/gridfile.h"
#include "suite/clsentorno.h"
#include "suite/clsseguridad.h"
#include "suite/frmelegircuenta.h"
#include "suite/vymobjects/clsmovfrecuentes.h"
#include "ui/oneshottimer.h"
#include "ui/propertybag.h"
#include "ui/vymcomboflat.h"
#include "ui/vymhiperlink.h"
#include "ui/vymprintview.h"
#include "vb/error.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace journaldoc::testing {
namespace {

using VentanaTest = ConAplicacion<::testing::Test>;

TEST_F(VentanaTest, HelpImageKeepsRightOfTheLinks)
{
    // 100 in from the right edge and 10 above the middle, never left of the links' edge.
    EXPECT_EQ(UbicarImagenAyuda(3000, 450, 240, 240, 0), QPoint(2660, 95));
    EXPECT_EQ(UbicarImagenAyuda(3000, 450, 240, 240, 2800), QPoint(2800, 95));

    vymTooMenu barra;
    barra.resize(200, 30); // 3000 x 450 twips
    barra.show();
    QApplication::processEvents();
    EXPECT_EQ(barra.PosicionAyuda(), QPoint(2655, 90)); // 2660, 95 on whole pixels
    barra.setMaxLeftImg(2800);
    barra.resize(201, 30);
    barra.resize(200, 30);
    EXPECT_EQ(barra.PosicionAyuda().x(), 2805);
}

TEST_F(VentanaTest, StripPictureAndStoredSettings)
{
    vymTooMenu barra;
    barra.SetPictureHelp(QStringLiteral("VYM02"));
    EXPECT_EQ(barra.PictureHelp(), 2);
    barra.SetPictureHelp(QStringLiteral("vym09"));
    EXPECT_EQ(barra.PictureHelp(), 2);

    // Only what differs from the defaults is stored; a bag without "HelpVisible" hides the image.
    ui::PropertyBag bolsa;
    barra.setBorderColor(255);
    barra.setHelpVisible(false);
    barra.WriteProperties(bolsa);
    EXPECT_EQ(bolsa.names().size(), 1);
    vymTooMenu otra;
    otra.setHelpVisible(true);
    otra.ReadProperties(bolsa);
    EXPECT_EQ(otra.BorderColor(), 255);
    EXPECT_EQ(otra.BackColor(), vymTooMenu::kBackColor);
    EXPECT_FALSE(otra.HelpVisible());

    int clics = 0;
    QObject::connect(&otra, &vymTooMenu::HelpClick, [&] { ++clics; });
    otra.setHelpVisible(true);
    otra.resize(200, 30);
    otra.show();
    QTest::mouseClick(otra.findChild<QLabel *>(QStringLiteral("imgHelp")), Qt::LeftButton);
    EXPECT_EQ(clics, 1);
}

TEST_F(VentanaTest, MenusDisableItemsWithoutHandlerAndRunTheOthersThroughTheTable)
{
    QWidget host;
    ComandosAsientos comandos;
    QStringList corridos;
    comandos.Registrar(QStringLiteral("MnuEdiHide"),
                       std::function<void()>([&] { corridos << QStringLiteral("hide"); }));
    comandos.Registrar(QStringLiteral("MnuViewMItem"),
                       [&](int i) { corridos << QStringLiteral("mes %1").arg(i); });
    MenusAsientos menus(
        &host, [](int n) { return QStringLiteral("t%1").arg(n); }, comandos);
    menus.DeshabilitarSinManejador();

    EXPECT_EQ(menus.Item(QStringLiteral("MnuEdiHide"))->text(), QStringLiteral("t25"));
    EXPECT_EQ(menus.Item(QStringLiteral("MnuEdiVer"))->text(), QStringLiteral("t47"));
    EXPECT_EQ(menus.Item(QStringLiteral("MnuSaveNewBorrador"))->text(),
              QStringLiteral("Pasar asientos nuevos como borrador"));
    EXPECT_EQ(menus.Item(QStringLiteral("MnuVieitem"), 4)->text(), QStringLiteral("t56"));
    EXPECT_TRUE(menus.Item(QStringLiteral("MnuEdiHide"))->isEnabled());
    EXPECT_FALSE(menus.Item(QStringLiteral("MnuEdiDel"))->isEnabled());
    EXPECT_FALSE(menus.Item(QStringLiteral("MnuExportar"))->isEnabled());

    // The rights may enable an item; without its handler it stays off.
    MenuEdicion estado;
    estado.eliminar.enabled = true;
    estado.ocultar.caption = QStringLiteral("Ocultar");
    menus.AplicarEdicion(estado);
    EXPECT_FALSE(menus.Item(QStringLiteral("MnuEdiDel"))->isEnabled());
    EXPECT_EQ(menus.Item(QStringLiteral("MnuEdiHide"))->text(), QStringLiteral("Ocultar"));

    menus.Item(QStringLiteral("MnuEdiHide"))->trigger();
    menus.Item(QStringLiteral("MnuViewMItem"), 8)->trigger();
    EXPECT_EQ(corridos, (QStringList{QStringLiteral("hide"), QStringLiteral("mes 8")}));

    menus.MarcarVista(18);
    EXPECT_TRUE(menus.Item(QStringLiteral("MnuViewMItem"), 8)->isChecked());
    EXPECT_FALSE(menus.Item(QStringLiteral("MnuVieitem"), 0)->isChecked());
    menus.MarcarPreferencias(true, 7);
    EXPECT_TRUE(menus.Item(QStringLiteral("MnuSaveNewBorrador"))->isChecked());
    EXPECT_FALSE(menus.Item(QStringLiteral("MnuEdiVCod"))->isChecked());
    EXPECT_FALSE(menus.Item(QStringLiteral("MnuEdiVIngreso"))->isChecked());

    menus.CargarRecientes({{42, QStringLiteral("Alquiler")}, {9, QStringLiteral("Sueldos")}});
    EXPECT_EQ(menus.Item(QStringLiteral("MnuAFrRecientes"), 1)->text(), QStringLiteral("Sueldos"));
    EXPECT_EQ(menus.Item(QStringLiteral("MnuAFrRecientes"), 0)->data().toInt(), 42);
    menus.CargarRecientes({});
    EXPECT_EQ(menus.Item(QStringLiteral("MnuAFrRecientes"), 0)->text(), QStringLiteral("..."));
    EXPECT_FALSE(menus.Item(QStringLiteral("MnuAFrRecientes"), 0)->isEnabled());
    EXPECT_EQ(menus.Item(QStringLiteral("MnuAFrRecientes"), 1), nullptr);
}

TEST_F(VentanaTest, StateFileBringsTheWholeGridBack)
{
    QTemporaryDir dir(QDir(common::CarpetaTemporalSesion()).filePath(QStringLiteral("XXXXXX")));
    const QString archivo = ArchivoEstadoAsientos(dir.path(), QStringLiteral("4711_1214"));
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    {
        grid::FlexGrid grilla;
        ModeloAsientos modelo(grilla.engine(), {});
        modelo.InsertarFila(1);
        grilla.setTextMatrix(1, 1, QStringLiteral("12/05/26 Cobro"));
        modelo.setDato(1, kColCuenta, vb::Variant(int32_t(31)));
        modelo.setDato(1, kColHaber, vb::Variant(int16_t(2)));
        modelo.setDato(1, kColTasa, vb::Variant(vb::DateSerial(2026, 5, 12)));
        modelo.InsertarFila(2);
        grilla.setTextMatrix(2, 0, QStringLiteral("1.1.01 - Caja"));
        grilla.setTextMatrix(2, 2, QStringLiteral("1.500,00"));
        modelo.setDato(2, kColCuenta, vb::Variant(int32_t(31)));
        modelo.setDato(2, kColHaberCuenta, vb::Variant(QStringLiteral("5|0|0|1|1")));
        grilla.setCell(6, vb::Variant(int32_t(2)), vb::Variant(int32_t(2)), vb::Variant(int32_t(2)),
                       vb::Variant(int32_t(2)), vb::Variant(int32_t(0xC0)));
        grilla.setCellPicture(2, 0, 2, 0, picture);
        modelo.AgregarFilaNuevoAsiento();
        ASSERT_TRUE(GuardarEstadoAsientos(grilla, archivo));
    }
    grid::FlexGrid grilla;
    ModeloAsientos modelo(grilla.engine(), {});
    modelo.AgregarFilaNuevoAsiento();
    ASSERT_TRUE(RecargarEstadoAsientos(grilla, modelo, archivo));
    ASSERT_EQ(modelo.Rows(), 4);
    EXPECT_EQ(grilla.TextMatrix(1, 1), QStringLiteral("12/05/26 Cobro"));
    EXPECT_EQ(grilla.TextMatrix(2, 2), QStringLiteral("1.500,00"));
    EXPECT_EQ(TextoDato(modelo.Dato(2, kColHaberCuenta)), QStringLiteral("5|0|0|1|1"));
    EXPECT_EQ(NumeroDato(modelo.Dato(1, kColCuenta)), 31);
    EXPECT_EQ(vb::CDate(modelo.Dato(1, kColTasa)), vb::DateSerial(2026, 5, 12));
    EXPECT_EQ(vb::CLng(grilla.Cell(6, vb::Variant(int32_t(2)), vb::Variant(int32_t(2)))), 0xC0);
    const grid::CellFormat *formato = grilla.engine().look(2, 0);
    ASSERT_NE(formato, nullptr);
    EXPECT_EQ(formato->picture().pixelColor(3, 3), QColor(Qt::red));
    // Heading rows get the picture of their state back.
    EXPECT_EQ(modelo.IconoFila(1), QStringLiteral("inconcluso"));
    const grid::CellFormat *cabezal = grilla.engine().look(1, 0);
    ASSERT_NE(cabezal, nullptr);
    EXPECT_EQ(cabezal->picture(), IconoAsiento(QStringLiteral("inconcluso")));
    EXPECT_EQ(modelo.IconoFila(2), QString());
    // The new-entry row has no entry and takes no picture.
    EXPECT_EQ(modelo.IconoFila(3), QString());

    // A missing file leaves the grid as it is.
    EXPECT_FALSE(RecargarEstadoAsientos(grilla, modelo, archivo + QStringLiteral("x")));
    EXPECT_EQ(modelo.Rows(), 4);
}

// The document over a fresh demo database, as the shell opens it.
class DocumentoVentanaTest : public ConAplicacion<::testing::Test> {
protected:
    void SetUp() override
    {
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toUtf8());
        const QString archivo = QDir(home.path()).filePath(QStringLiteral("demo.db"));
        dbsetup::createDatabase(archivo, true);
        clsEntorno::configureSqlite(QStringLiteral("vym01"), archivo);
        conexion = std::make_shared<db::Connection>(dbsetup::connectString(archivo));
        // No session in a test: a single-user system gives the user every right.
        conexion->execute(QStringLiteral(
            "UPDATE genParametros SET ParValor = '0' WHERE ParNombre = 'sis_multiusuario'"));
        setDialogoLibreria(&dialogos);
    }
    void TearDown() override
    {
        documento.reset();
        setDialogoLibreria(nullptr);
    }

    vymIngAsiento &abrir(int empresa = 1)
    {
        documento = std::make_unique<vymIngAsiento>(
            QStringLiteral("file:///opt/System/vymIngAsiento.VBD?psidempresa=%1|psidusuario=1|"
                           "psckey=vym01|pskeyinit=4711_1214|pstempdir=")
                .arg(empresa)
            + sesion.path() + QStringLiteral("|pshacerasi=no|%5Bprmprm%5D"));
        documento->resize(1000, 700);
        documento->show();
        QElapsedTimer reloj;
        reloj.start();
        // A showing that fails names its error in the title.
        while (!documento->Menus() && titulo().isEmpty() && reloj.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::processEvents();
        return *documento;
    }
    // The document opened with the keyboard on its grid, as a user starts typing; false when
    // it did not open or did not take the keyboard.
    bool abrirParaTeclear()
    {
        vymIngAsiento &doc = abrir();
        if (!doc.Menus())
            return false;
        doc.activateWindow();
        if (!QTest::qWaitForWindowActive(&doc))
            return false;
        doc.Grilla().setFocus();
        return true;
    }
    QString titulo() const
    {
        return documento->findChild<QLabel *>(QStringLiteral("lbTitle"))->text();
    }
    // A key or a text to whatever box has the keyboard, as a user's keys go.
    static void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, k, m);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    static void escribir(const char *texto)
    {
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClicks(foco, QString::fromUtf8(texto));
        QApplication::processEvents();
    }
    // A new entry's header through the keyboard: its day `dias` after today, the default book
    // and the legend; the line editor has the keyboard then.
    static void nuevoAsiento(const char *leyenda, int dias = 0)
    {
        tecla(Qt::Key_N, Qt::ControlModifier);
        for (int i = 0; i < dias; ++i)
            tecla(Qt::Key_Up);
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        escribir(leyenda);
        tecla(Qt::Key_Return);
    }
    // A line in pesos on the entry being typed: the account's code, then the amount.
    static void lineaEnPesos(bool debe, const char *codigo, const char *importe)
    {
        if (!debe)
            tecla(Qt::Key_Return);
        escribir(codigo);
        tecla(Qt::Key_Return);
        if (debe)
            tecla(Qt::Key_Return);
        escribir(importe);
        tecla(Qt::Key_Tab);
        tecla(Qt::Key_Tab, Qt::ShiftModifier);
        tecla(Qt::Key_Return);
    }
    // Without projects and cost centres there is nothing to ask with an account: a whole code
    // is taken at once.
    void sinProyectosNiCentros()
    {
        conexion->execute(QStringLiteral("DELETE FROM cceProyectos"));
        conexion->execute(QStringLiteral("DELETE FROM cceDepartamentos"));
    }
    int32_t ultimoAsiento()
    {
        return vb::CLng(
            conexion->openResultset(QStringLiteral("Select Max(AsiID) From cceAsientos"))
                ->value(0));
    }
    long contar(const QString &sql) { return vb::CLng(conexion->openResultset(sql)->value(0)); }
    // The grid row showing the entry of `leyenda`; 0 when the grid has none.
    int filaDeLeyenda(const char *leyenda) const
    {
        const grid::FlexGrid &grilla = documento->Grilla();
        for (int f = 1; f < grilla.Rows(); ++f)
            if (grilla.TextMatrix(f, kColHaberCuenta).contains(QString::fromUtf8(leyenda)))
                return f;
        return 0;
    }
    void agendarConOtroPuesto(const std::function<void(const char *)> &preparar,
                              const std::function<void(const char *)> &agendar);
    ui::vymHiperLink *enlace(const char *nombre) const
    {
        return documento->findChild<ui::vymHiperLink *>(QString::fromLatin1(nombre));
    }

    QTemporaryDir home;
    // The document keeps its state only in the session's folder; each test in a folder of its own.
    QTemporaryDir sesion{QDir(common::CarpetaTemporalSesion()).filePath(QStringLiteral("XXXXXX"))};
    std::shared_ptr<db::Connection> conexion;
    DialogosFalsos dialogos;
    std::unique_ptr<vymIngAsiento> documento;
};

TEST_F(DocumentoVentanaTest, OpensWithTheStripMenusAndCommands)
{
    vymIngAsiento &doc = abrir();
    ASSERT_NE(doc.Menus(), nullptr) << titulo().toStdString();

    // The strip's five links, captioned and enabled by the user's rights.
    const char *enlaces[] = {"hlRegistro", "hlAsientoFrecuente", "hlOpSave", "hlFind", "hlCargar"};
    const char *captions[] = {"Asientos", "Asientos Frecuentes", "Grabar", "Buscar", "Vista"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(enlaces[i]);
        ASSERT_NE(enlace(enlaces[i]), nullptr);
        EXPECT_EQ(enlace(enlaces[i])->Caption(), QString::fromUtf8(captions[i]));
        EXPECT_TRUE(enlace(enlaces[i])->isEnabled());
    }
    const MenusAsientos &menus = *doc.Menus();
    EXPECT_EQ(menus.Item(QStringLiteral("MnuEdiNew"))->text(), QStringLiteral("Nuevo"));
    EXPECT_EQ(menus.Item(QStringLiteral("MnuEdiLibro"))->text(),
              QStringLiteral("Organizar libros"));
    EXPECT_EQ(menus.Item(QStringLiteral("MnuAFrRegistrar"))->text(),
              QStringLiteral("Buscar y Registrar"));
    EXPECT_EQ(menus.Item(QStringLiteral("MnuVieitem"), 1)->text(),
              QStringLiteral("Últimos 5 ingresados"));
    EXPECT_TRUE(menus.Item(QStringLiteral("MnuEdiDel"))->isEnabled());

    // "Asientos" pops the edit menu up under the link, without the state item.
    QMenu *abierto = nullptr;
    QTimer::singleShot(200, [&] {
        abierto = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (abierto)
            abierto->close();
    });
    QTest::mouseClick(enlace("hlRegistro"), Qt::LeftButton);
    ASSERT_EQ(abierto, menus.Edicion());
    EXPECT_FALSE(menus.Item(QStringLiteral("MnuEdiShowEstado"))->isVisible());
    EXPECT_TRUE(menus.Item(QStringLiteral("MnuEdiLibro"))->isVisible());
    EXPECT_TRUE(menus.Item(QStringLiteral("MnuPriPrint"))->isVisible());
    EXPECT_TRUE(menus.Item(QStringLiteral("MnuPriPrint"))->isEnabled());
    EXPECT_TRUE(menus.Item(QStringLiteral("MnuEdiNew"))->isEnabled());
    const QPoint debajo = enlace("hlRegistro")->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(abierto->pos().x(), debajo.x());

    // A view item runs through the table and the view link remembers it.
    menus.Item(QStringLiteral("MnuVieitem"), 1)->trigger();
    EXPECT_EQ(enlace("hlCargar")->Tag(), QStringLiteral("1"));
    EXPECT_TRUE(doc.findChild<QLabel *>(QStringLiteral("lVista"))
                    ->text()
                    .contains(QStringLiteral("Últimos 5 ingresados")));
    const int filas = doc.Grilla().Rows();
    EXPECT_GT(filas, 2);

    // Frequent entries: "Crear nuevo" and "Buscar y Registrar" go to the deferred action.
    EXPECT_TRUE(doc.Comandos().Ejecutar(QStringLiteral("MnuAFrRegistrar")));
    EXPECT_EQ(doc.AccionPendiente(), QStringLiteral("3|0"));
    EXPECT_TRUE(doc.HayAccionPendiente());
    doc.findChild<ui::OneShotTimer *>(QStringLiteral("tmShowASI"))->setEnabled(false);
    EXPECT_TRUE(doc.Comandos().Ejecutar(QStringLiteral("MnuAFrNew")));
    EXPECT_EQ(doc.AccionPendiente(), QStringLiteral("2"));
    doc.findChild<ui::OneShotTimer *>(QStringLiteral("tmShowASI"))->setEnabled(false);

    // Hiding the entry at the cursor takes all its rows out of the grid and stores nothing.
    doc.Grilla().Select(2, 0);
    const int32_t id = vb::CLng(
        doc.Grilla().Cell(20, vb::Variant(int32_t(2)), vb::Variant(int32_t(kColCuenta))));
    doc.Comandos().Ejecutar(QStringLiteral("MnuEdiHide"));
    EXPECT_LT(doc.Grilla().Rows(), filas);
    for (int f = 1; f < doc.Grilla().Rows(); ++f)
        EXPECT_NE(vb::CLng(doc.Grilla().Cell(20, vb::Variant(int32_t(f)),
                                             vb::Variant(int32_t(kColCuenta)))),
                  id);
    auto rs = conexion->openResultset(
        QStringLiteral("Select AsiEstado From cceAsientos Where AsiID = %1").arg(id));
    ASSERT_FALSE(rs->eof());
    EXPECT_NE(vb::CLng(rs->value(0)), 9);

    // Account order is the user's preference.
    menus.Item(QStringLiteral("MnuEdiVIngreso"))->trigger();
    EXPECT_TRUE(menus.Item(QStringLiteral("MnuEdiVIngreso"))->isChecked());
    rs = conexion->openResultset(QStringLiteral(
        "Select PreValor From sisPreferencias Where PreIDUsuario = 1 And PreClave = 'AsiOrder'"));
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(vb::CStr(rs->value(0)).trimmed(), QStringLiteral("1"));
}

TEST_F(DocumentoVentanaTest, ComingBackThroughTheHistoryBringsTheGridBack)
{
    abrir();
    ASSERT_NE(documento->Menus(), nullptr);
    documento->Comandos().Ejecutar(QStringLiteral("MnuVieitem"), 2);
    const int filas = documento->Grilla().Rows();
    const QString texto = documento->Grilla().TextMatrix(1, 1);
    const QString archivo = documento->ArchivoEstado();
    documento.reset();
    ASSERT_TRUE(QFileInfo::exists(archivo));

    // A showing that ends on the error page leaves the file alone.
    abrir(0);
    EXPECT_TRUE(titulo().startsWith(QStringLiteral("Error al obtener los parámetros")))
        << titulo().toStdString();
    documento.reset();

    abrir();
    EXPECT_EQ(documento->Grilla().Rows(), filas);
    EXPECT_EQ(documento->Grilla().TextMatrix(1, 1), texto);
}

// The strip, the notice, the grid and the preview take their places from the document's size,
// on showing and on every resize, with and without the opening-balance notice.
TEST_F(DocumentoVentanaTest, AreasTakeTheirPlacesFromTheDocumentsSize)
{
    const auto comprobar = [this](bool conAviso) {
        vymIngAsiento &doc = abrir();
        ASSERT_NE(doc.Menus(), nullptr) << titulo().toStdString();
        auto *barra = doc.findChild<QWidget *>(QStringLiteral("tmMenu"));
        auto *aviso = doc.findChild<QWidget *>(QStringLiteral("picASI"));
        auto *ayuda = doc.findChild<QWidget *>(QStringLiteral("hlASI_1"));
        auto *texto = doc.findChild<QWidget *>(QStringLiteral("lMsgASI1_1"));
        auto *previa = doc.findChild<QWidget *>(QStringLiteral("pvPrevia"));
        for (const QSize tam : {QSize(1000, 700), QSize(1300, 820), QSize(640, 480)}) {
            SCOPED_TRACE(tam.width());
            doc.resize(tam);
            QApplication::processEvents();
            // 60 twips (4 pixels) in from both sides.
            EXPECT_EQ(barra->x(), 4);
            EXPECT_EQ(barra->width(), tam.width() - 8);
            EXPECT_EQ(aviso->isVisible(), conAviso);
            const int bajoBarra = barra->geometry().bottom() + 1 + 4;
            const QRect grilla = doc.Grilla().geometry();
            if (conAviso) {
                EXPECT_EQ(aviso->geometry(), QRect(4, bajoBarra, tam.width() - 8, aviso->height()));
                EXPECT_EQ(grilla.top(), bajoBarra + aviso->height());
                // The help link 60 twips in from the notice's right edge, unless the text
                // reaches that far.
                const int derecha = aviso->width() - 105 - 4;
                const int finTexto = texto->geometry().right() + 1;
                EXPECT_EQ(ayuda->x(), finTexto > derecha ? finTexto + 4 : derecha);
                EXPECT_EQ(ayuda->width(), 105);
            } else {
                EXPECT_EQ(grilla.top(), bajoBarra + 4);
            }
            EXPECT_EQ(grilla.left(), 4);
            EXPECT_EQ(grilla.width(), tam.width() - 8);
            EXPECT_EQ(grilla.bottom() + 1, tam.height() - 2);
            EXPECT_EQ(previa->geometry(),
                      QRect(2, barra->y(), tam.width() - 4, tam.height() - barra->y()));
        }
        documento.reset();
    };
    auto rs = conexion->openResultset(QStringLiteral(
        "Select Count(*) From cceAsientos a Inner Join genParametros p On p.ParNombre = "
        "'sis_libroasientoprimeraapertura' And a.AsiTipo = p.ParValor Where a.AsiEstado = 1 "
        "And a.AsiEmpresa = 1"));
    const bool hayApertura = vb::CLng(rs->value(0)) > 0;
    rs->close();
    comprobar(!hayApertura);
    // The other case: the opening-balance entry registered or taken back.
    conexion->execute(hayApertura
                          ? QStringLiteral("UPDATE cceAsientos SET AsiEstado = 0 WHERE AsiTipo = "
                                           "(Select ParValor From genParametros Where ParNombre = "
                                           "'sis_libroasientoprimeraapertura')")
                          : QStringLiteral("UPDATE genParametros SET ParValor = (Select "
                                           "Max(AsiTipo) From cceAsientos Where AsiEstado = 1 "
                                           "And AsiEmpresa = 1) Where ParNombre = "
                                           "'sis_libroasientoprimeraapertura'"));
    comprobar(hayApertura);
}

// In portrait the printout holds every column of the grid on the page's width: the last one,
// "Importe M/E", does not start a page of its own.
TEST_F(DocumentoVentanaTest, APortraitPrintoutHoldsEveryColumnOnOnePage)
{
    vymIngAsiento &doc = abrir();
    ASSERT_NE(doc.Menus(), nullptr) << titulo().toStdString();
    doc.Comandos().Ejecutar(QStringLiteral("MnuVieitem"), 2);
    auto *previa = doc.findChild<ui::vymPrintView *>(QStringLiteral("pvPrevia"));
    ASSERT_EQ(previa->Orientacion(), 0);
    doc.Comandos().Ejecutar(QStringLiteral("MnuPriPrevia"));
    EXPECT_TRUE(previa->isVisible());
    EXPECT_EQ(previa->Paginas(), 1) << "the rows fit one page, and so must the columns";
}

// A foreign line shows its amount in its own currency's format, and the workbook the spreadsheet
// export writes holds the rate and that amount as numbers in the formats the grid shows.
TEST_F(DocumentoVentanaTest, AForeignAmountShowsInItsCurrencysFormatAndExportsAsANumber)
{
    conexion->execute(
        QStringLiteral("UPDATE genMonedas SET MonRedondeo = '#,##0.000' WHERE MonSimbolo = 'U$S'"));
    vymIngAsiento &doc = abrir();
    ASSERT_NE(doc.Menus(), nullptr) << titulo().toStdString();
    doc.Comandos().Ejecutar(QStringLiteral("MnuVieitem"), 3);
    grid::FlexGrid &grilla = doc.Grilla();
    int fila = -1;
    for (int r = 1; r < grilla.Rows() && fila < 0; ++r)
        if (!grilla.TextMatrix(r, kColImporteME).isEmpty())
            fila = r;
    ASSERT_GT(fila, 0) << "the view holds a dollar line";
    const QString importe = grilla.engine().displayText(fila, kColImporteME);
    EXPECT_EQ(importe.section(QLatin1Char(','), 1).size(), 3) << importe.toStdString();
    EXPECT_EQ(grilla.engine().displayText(fila, kColDebe).section(QLatin1Char(','), 1).size(), 2);

    // The export takes the grid as the spreadsheet command does; the workbook's parts are read
    // as they are written.
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    const QString libro = QDir(home.path()).filePath(QStringLiteral("asientos.xlsx"));
    grilla.SaveGrid(libro, grid::fileExcel, vb::Variant(int32_t(5)));
    const auto parte = [&libro](const QString &nombre) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), libro, nombre});
        unzip.waitForFinished(30000);
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    const QString hoja = parte(QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString estilos = parte(QStringLiteral("xl/styles.xml"));
    // "text", or "number" and the cell's number format.
    const auto celda = [&](QChar columna) {
        const QRegularExpressionMatch c
            = QRegularExpression(QStringLiteral("<c r=\"%1%2\"(?: s=\"(\\d+)\")?( t=)?")
                                     .arg(columna)
                                     .arg(fila + 1))
                  .match(hoja);
        if (!c.hasMatch() || !c.captured(2).isEmpty())
            return QStringLiteral("text");
        const QString xfs = estilos.section(QStringLiteral("<cellXfs"), 1)
                                .section(QStringLiteral("</cellXfs>"), 0, 0);
        QRegularExpressionMatchIterator xf
            = QRegularExpression(QStringLiteral("<xf numFmtId=\"(\\d+)\"")).globalMatch(xfs);
        QString id;
        for (int i = 0; xf.hasNext() && i <= c.captured(1).toInt(); ++i)
            id = xf.next().captured(1);
        return QStringLiteral("number ")
               + QRegularExpression(
                     QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"([^\"]*)\"").arg(id))
                     .match(estilos)
                     .captured(1);
    };
    EXPECT_EQ(celda(QLatin1Char('E')), QStringLiteral("number 0.000")) << "the rate";
    EXPECT_EQ(celda(QLatin1Char('F')), QStringLiteral("number #,##0.000")) << "the dollars";
}

// The last column's title names the other currency of the line being edited, in bold while its
// box has the focus; it is read whole.
TEST_F(DocumentoVentanaTest, TheLastColumnHoldsItsBoldCurrencyTitleWhole)
{
    vymIngAsiento &doc = abrir();
    ASSERT_NE(doc.Menus(), nullptr) << titulo().toStdString();
    QFont negrita = doc.Grilla().font();
    negrita.setBold(true);
    for (const char *simbolo : {"U$S", "€"}) {
        const QString texto = QStringLiteral("Importe en ") + QString::fromUtf8(simbolo);
        EXPECT_GE(doc.Grilla().colWidthPx(kColImporteME),
                  QFontMetrics(negrita).horizontalAdvance(texto) + 4)
            << texto.toStdString();
    }
}

// What a host that embeds the document reads and sets.
TEST_F(DocumentoVentanaTest, UserCompanyAndLoadingForAnEmbeddingHost)
{
    vymIngAsiento &doc = abrir();
    ASSERT_NE(doc.Menus(), nullptr) << titulo().toStdString();
    EXPECT_EQ(doc.IDUsuario(), 1);
    EXPECT_EQ(doc.IDEmpresa(), 1);
    doc.setIDUsuario(7);
    EXPECT_EQ(doc.IDUsuario(), 7);
    doc.setIDUsuario(1);

    // Loading again sets the links by the user's rights.
    enlace("hlRegistro")->setEnabled(false);
    doc.setLoadDocument(true);
    EXPECT_TRUE(enlace("hlRegistro")->isEnabled());

    // Loading a document not shown yet starts it there and then: the recent entries' view is
    // in the grid and the links follow the rights; showing it afterwards keeps that start.
    {
        vymIngAsiento oculto(
            QStringLiteral("file:///opt/System/vymIngAsiento.VBD?psidempresa=1|psidusuario=1|"
                           "psckey=vym01|pskeyinit=4711_1215|pstempdir=")
            + sesion.path() + QStringLiteral("|pshacerasi=no"));
        oculto.setLoadDocument(true);
        ASSERT_NE(oculto.Menus(), nullptr);
        EXPECT_TRUE(
            oculto.findChild<ui::vymHiperLink *>(QStringLiteral("hlRegistro"))->isEnabled());
        const int filas = oculto.Grilla().Rows();
        EXPECT_EQ(oculto.Grilla().TextMatrix(filas - 1, 0), QStringLiteral("Nuevo Asiento"));
        oculto.resize(800, 600);
        oculto.show();
        QApplication::processEvents();
        EXPECT_EQ(oculto.Grilla().Rows(), filas);
    }

    // The opening date is computed again from the company's books.
    EXPECT_NO_THROW(doc.GetFechaAsientoApertura());

    // A company id beyond 16 bits cannot be read as one.
    documento.reset();
    vymIngAsiento &otra = abrir(70000);
    try {
        (void)otra.IDEmpresa();
        ADD_FAILURE() << "no overflow";
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.number(), vb::err::Overflow);
    }
}

TEST_F(DocumentoVentanaTest, EnterWalksANewEntrysStripIntoTheLineEditorOnce)
{
    ASSERT_TRUE(abrirParaTeclear()) << titulo().toStdString();
    vymIngAsiento &doc = *documento;
    QTest::keyClick(&doc.Grilla(), Qt::Key_N, Qt::ControlModifier);
    QApplication::processEvents();
    // Day, book, legend: Enter from each, and from the legend into the line's first box.
    QLineEdit *leyenda = nullptr;
    for (int paso = 0; paso < 2; ++paso) {
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr) << paso;
        QTest::keyClick(foco, Qt::Key_Return);
        QApplication::processEvents();
    }
    leyenda = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(leyenda, nullptr);
    QTest::keyClicks(leyenda, QStringLiteral("Cobro"));
    int entradas = 0;
    QWidget *destino = nullptr;
    struct Contador : QObject {
        int *n;
        QWidget **w;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::FocusIn) {
                ++*n;
                *w = qobject_cast<QWidget *>(o);
            }
            return false;
        }
    } contador;
    contador.n = &entradas;
    contador.w = &destino;
    for (QWidget *w : doc.findChildren<QLineEdit *>())
        w->installEventFilter(&contador);
    QTest::keyClick(leyenda, Qt::Key_Return);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    ASSERT_NE(destino, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), destino);
    EXPECT_NE(destino, leyenda);
    EXPECT_EQ(entradas, 1) << "the line editor takes the keyboard once";
    EXPECT_TRUE(dialogos.errores.empty());
}

// The key and the folder of the state file come from the address: one that would put the file
// out of the session's folder ends on the error page, and leaving the document writes nothing.
TEST_F(DocumentoVentanaTest, AnAddressThatWouldPutTheStateFileElsewhereIsRefused)
{
    ASSERT_TRUE(QDir(sesion.path()).mkdir(QStringLiteral("lg1_1")));
    const struct {
        QString parametros;
        const char *error;
    } casos[] = {
        {QStringLiteral("pskeyinit=1_1/../../fuera|pstempdir=") + sesion.path(),
         "La clave de instancia «1_1/../../fuera» no es válida"},
        {QStringLiteral("pskeyinit=4711_1214|pstempdir=") + home.path(),
         "no es la carpeta temporal de la sesión"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.error);
        documento = std::make_unique<vymIngAsiento>(
            QStringLiteral("file:///opt/System/vymIngAsiento.VBD?psidempresa=1|psidusuario=1|"
                           "psckey=vym01|")
            + caso.parametros + QStringLiteral("|pshacerasi=no"));
        documento->setLoadDocument(true);
        EXPECT_EQ(documento->Menus(), nullptr);
        EXPECT_TRUE(titulo().contains(QString::fromUtf8(caso.error))) << titulo().toStdString();
        documento.reset();
    }
    const QStringList estados{QStringLiteral("*.qgr")};
    EXPECT_EQ(QDir(home.path()).entryList(estados, QDir::Files), QStringList());
    EXPECT_EQ(QDir(common::CarpetaTemporalSesion()).entryList(estados, QDir::Files), QStringList());
}

TEST_F(DocumentoVentanaTest, ABalancingLineThatFoldsIntoAnEarlierRowSavesAndClosesTheEntry)
{
    ASSERT_TRUE(abrirParaTeclear()) << titulo().toStdString();
    vymIngAsiento &doc = *documento;
    sinProyectosNiCentros();
    const int asientos = ultimoAsiento();
    nuevoAsiento("Prueba V");
    // A dollar account taken in pesos: 4,000 at the day's rate.
    escribir("1.3");
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Tab, Qt::ShiftModifier);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Tab);
    escribir("4000");
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Return);
    // A peso line of 2,000 on the other side.
    lineaEnPesos(false, "1.1", "2000");
    // The balance offered on the dollar account again folds into the first line's row.
    tecla(Qt::Key_Return);
    escribir("1.3");
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Return);

    for (const auto &e : dialogos.errores)
        ADD_FAILURE() << e.prompt.toStdString();
    auto rs = conexion->openResultset(
        QStringLiteral("Select AsiID, AsiEstado From cceAsientos Where AsiID > %1").arg(asientos));
    ASSERT_FALSE(rs->eof());
    const int32_t id = vb::CLng(rs->value(0));
    EXPECT_EQ(vb::CLng(rs->value(1)), 1);
    rs = conexion->openResultset(
        QStringLiteral("Select Count(*) From cceAsientoCuenta Where ACuIDAsiento = %1").arg(id));
    EXPECT_EQ(vb::CLng(rs->value(0)), 2) << "the balance folded into the dollar line";
    // The entry is closed: no line editor is left over a row to take the line a second time.
    LineaVista *linea = doc.findChild<LineaVista *>();
    ASSERT_NE(linea, nullptr);
    EXPECT_FALSE(linea->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &doc.Grilla());
}

// Answers every account chooser the document opens while it lives, once each.
class SelectorCuentas {
public:
    explicit SelectorCuentas(std::function<void(suite::frmElegirCuenta &)> responder)
    {
        QObject::connect(&m_reloj, &QTimer::timeout, [this, responder] {
            auto *form = qobject_cast<suite::frmElegirCuenta *>(QApplication::activeModalWidget());
            if (!form || form == m_atendido)
                return;
            m_atendido = form;
            ++abiertos;
            responder(*form);
        });
        m_reloj.start(10);
    }

    int abiertos = 0;

private:
    QTimer m_reloj;
    QPointer<suite::frmElegirCuenta> m_atendido;
};

// The line of a project and cost centre is typed again by its whole code: the chooser still
// asks for them, and the line keeps what the user chose there.
TEST_F(DocumentoVentanaTest, AWholeAccountCodeStillAsksForItsProjectAndCostCentre)
{
    ASSERT_TRUE(abrirParaTeclear()) << titulo().toStdString();
    const int32_t antes = ultimoAsiento();
    // The fees take Obra Norte and Administración; the cash, neither.
    SelectorCuentas selector([](suite::frmElegirCuenta &form) {
        if (form.filter()->text() == QStringLiteral("5.6")) {
            QTest::keyClicks(form.projects(), QStringLiteral("O"));
            QTest::keyClicks(form.costCentres(), QStringLiteral("A"));
        }
        QTest::keyClick(form.focusWidget(), Qt::Key_Return);
    });
    nuevoAsiento("Honorarios de obra");
    lineaEnPesos(true, "5.6", "300");
    lineaEnPesos(false, "1.1", "300");

    for (const auto &e : dialogos.errores)
        ADD_FAILURE() << e.prompt.toStdString();
    EXPECT_EQ(selector.abiertos, 2);
    auto rs = conexion->openResultset(
        QStringLiteral("Select ACuCuenta, Coalesce(ACuProyecto, 0), Coalesce(ACuDepartamento, 0) "
                       "From cceAsientoCuenta Where ACuIDAsiento > %1 Order By ACuCuenta")
            .arg(antes));
    QStringList lineas;
    for (; !rs->eof(); rs->moveNext())
        lineas << QStringLiteral("%1:%2:%3")
                      .arg(vb::CLng(rs->value(0)))
                      .arg(vb::CLng(rs->value(1)))
                      .arg(vb::CLng(rs->value(2)));
    EXPECT_EQ(lineas, (QStringList{"2:0:0", "22:1:1"}));
}

// Another workstation writing on the same database file: its write holds the database from
// `Entrar` to `Salir`. It cannot enter while this one's write holds the database.
class OtroPuesto {
public:
    explicit OtroPuesto(const QString &conexion) : m_conexion(conexion) {}
    ~OtroPuesto() { Salir(); }

    bool Entrar()
    {
        try {
            m_conexion.beginTrans();
            m_conexion.execute(QStringLiteral("UPDATE genParametros SET ParValor = ParValor "
                                              "WHERE ParNombre = 'sis_MultiUsuario'"));
            return true;
        } catch (const vb::Error &e) {
            if (!db::isBusy(e))
                throw;
            return false;
        }
    }
    void Salir()
    {
        if (m_conexion.transactionDepth() > 0)
            m_conexion.commitTrans();
    }

private:
    db::Connection m_conexion;
};

// The suite's frequent-movements store, after whose write `despues` runs: another workstation
// may come in there, between the schedule and the entry's delete.
class FrecuentesConEspera : public vb::Dispatch {
public:
    explicit FrecuentesConEspera(std::function<void()> despues)
        : m_real(new vymobjects::clsMovFrecuentes), m_despues(std::move(despues))
    {
    }
    int memberId(const QString &name) const override { return m_real->memberId(name); }
    vb::Variant invoke(int id, vb::CallKind kind, std::span<vb::Variant> args) override
    {
        vb::Variant resultado = m_real->invoke(id, kind, args);
        if (id == m_real->memberId(QStringLiteral("Grabar")))
            m_despues();
        return resultado;
    }
    QString className() const override { return m_real->className(); }

private:
    vb::DispatchRef m_real;
    std::function<void()> m_despues;
};

// A future entry is scheduled while another workstation writes. Its schedule and its delete are
// one: whoever holds the database, the entry ends up either in the schedule alone or in the
// journal alone, never in both, and a busy database is named.
void DocumentoVentanaTest::agendarConOtroPuesto(const std::function<void(const char *)> &preparar,
                                                const std::function<void(const char *)> &agendar)
{
    sinProyectosNiCentros();
    const QString frecuentes = QStringLiteral("vymobjects.clsMovFrecuentes");
    struct Restaurar {
        QString id;
        ~Restaurar()
        {
            automation::Registry::instance().registerClass(
                id, [] { return new vymobjects::clsMovFrecuentes; });
        }
    } restaurar{frecuentes};
    enum Momento { AlPreguntar, TrasLaAgenda };
    const struct {
        const char *leyenda;
        Momento entra;
        int respuesta; // to the busy box: 4 Retry, 2 Cancel
        bool suelta;   // the other workstation ends its write while the box is open
        bool agendado;
    } casos[] = {
        {"Agenda soltada", AlPreguntar, 4, true, true},
        {"Agenda retenida", AlPreguntar, 2, false, false},
        {"Agenda interrumpida", TrasLaAgenda, 2, false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.leyenda);
        OtroPuesto otro(conexion->connectString());
        bool entro = false;
        automation::Registry::instance().registerClass(frecuentes, [&] {
            return new FrecuentesConEspera([&] {
                if (c.entra == TrasLaAgenda)
                    entro = otro.Entrar();
            });
        });
        dialogos.infos.clear();
        dialogos.errores.clear();
        ASSERT_TRUE(abrirParaTeclear()) << titulo().toStdString();
        if (preparar)
            preparar(c.leyenda);
        if (HasFatalFailure())
            return;
        // Yes to the schedule, the case's answer to the busy box, and no to changing the state
        // alone once the schedule was not stored.
        dialogos.respuestas = {6, c.respuesta, 7};
        int ocupada = 0;
        dialogos.alMostrar = [&] {
            const QString &texto = dialogos.infos.back().prompt;
            if (texto.endsWith(QStringLiteral("¿Ud. quiere agendar el asiento?"))
                && c.entra == AlPreguntar)
                entro = otro.Entrar();
            if (texto.startsWith(QStringLiteral("Otro puesto de trabajo"))) {
                ++ocupada;
                EXPECT_TRUE(texto.contains(
                    QStringLiteral("no se pudo guardar la agenda del asiento. El asiento sigue en "
                                   "el diario y no quedó agendado.")))
                    << texto.toStdString();
                if (c.suelta)
                    otro.Salir();
            }
        };
        agendar(c.leyenda);
        otro.Salir();
        dialogos.alMostrar = nullptr;

        // In the middle of the path the other workstation waits until both are done.
        EXPECT_EQ(entro, c.entra == AlPreguntar);
        EXPECT_EQ(ocupada, c.entra == AlPreguntar ? 1 : 0);
        for (const auto &e : dialogos.errores)
            ADD_FAILURE() << e.prompt.toStdString();
        const QString leyenda = QString::fromUtf8(c.leyenda);
        EXPECT_EQ(
            contar(QStringLiteral("Select Count(*) From genMovimientosFrecuentes m Inner Join "
                                  "genAgendaMovFrecuentes a On a.AMFIDMovimiento = m.MFrID "
                                  "Where m.MFrNombre = '%1'")
                       .arg(leyenda)),
            c.agendado ? 1 : 0);
        EXPECT_EQ(contar(QStringLiteral("Select Count(*) From cceAsientos Where AsiLeyenda = '%1'")
                             .arg(leyenda)),
                  c.agendado ? 0 : 1);
        EXPECT_EQ(filaDeLeyenda(c.leyenda) > 0, !c.agendado);
    }
}

TEST_F(DocumentoVentanaTest, SchedulingFromTheLineEditorStoresTheScheduleAndDeletesTheEntryAsOne)
{
    agendarConOtroPuesto(nullptr, [](const char *leyenda) {
        nuevoAsiento(leyenda, 3);
        lineaEnPesos(true, "5.2", "100");
        lineaEnPesos(false, "1.1", "100");
    });
}

// The same future entry kept in the journal as a draft, then registered from the menu: the
// schedule is offered again and stored with the draft's delete as one.
TEST_F(DocumentoVentanaTest, SchedulingADraftFromTheMenuStoresTheScheduleAndDeletesTheEntryAsOne)
{
    const auto cambiarEstado = [this](const char *leyenda) {
        const int fila = filaDeLeyenda(leyenda);
        ASSERT_GT(fila, 0);
        documento->Grilla().setRow(fila);
        documento->Menus()->Item(QStringLiteral("MnuEdiSaveNormal"))->trigger();
    };
    const auto enBorrador = [&](const char *leyenda) {
        dialogos.respuestas = {7}; // not scheduled when it is typed
        nuevoAsiento(leyenda, 3);
        lineaEnPesos(true, "5.2", "100");
        lineaEnPesos(false, "1.1", "100");
        cambiarEstado(leyenda);
        ASSERT_EQ(contar(QStringLiteral("Select Count(*) From cceAsientos Where AsiLeyenda = "
                                        "'%1' And AsiEstado = 0")
                             .arg(QString::fromUtf8(leyenda))),
                  1);
    };
    agendarConOtroPuesto(enBorrador, cambiarEstado);
}

TEST_F(DocumentoVentanaTest, OnlyActiveUsersHoldingTheRightAuthoriseAndAVerifiedEntryKeepsItsOwn)
{
    const auto usuario = [this](const char *nombre, const char *letras, bool activo) {
        const int32_t id = clsSeguridad::CrearUsuario(*conexion, QString::fromLatin1(nombre),
                                                      QStringLiteral("clave"), false);
        clsSeguridad::OtorgarPermisos(*conexion, id, kObjetoPermisos, 1,
                                      QString::fromLatin1(letras));
        if (!activo)
            conexion->execute(
                QStringLiteral("UPDATE sisUsuarios SET UsuActivo = 0 WHERE UsuID = %1").arg(id));
    };
    usuario("Ana", "AMET", true);
    usuario("Beto", "AME", true);
    usuario("Ciro", "T", false);
    conexion->execute(QStringLiteral(
        "UPDATE genParametros SET ParValor = '1' WHERE ParNombre = 'sis_multiusuario'"));
    conexion->execute(
        QStringLiteral("UPDATE cceEmpresas SET EmpValoresUsuarioYAuroriza = '01' WHERE EmpID = 1"));
    ASSERT_EQ(clsSeguridad().IniciarSesion(*conexion, QStringLiteral("vym01"),
                                           QStringLiteral("Ana"), QStringLiteral("clave")),
              1);
    struct Sesion {
        db::Connection &c;
        ~Sesion() { clsSeguridad().CerrarSesion(c, QStringLiteral("vym01")); }
    } sesion{*conexion};
    vymIngAsiento &doc = abrir();
    ASSERT_NE(doc.Menus(), nullptr) << titulo().toStdString();

    ui::vymComboFlat *autoriza = nullptr;
    for (ui::vymComboFlat *combo : doc.findChildren<ui::vymComboFlat *>())
        if (combo->FindItem(QStringLiteral("Ana")) >= 0)
            autoriza = combo;
    ASSERT_NE(autoriza, nullptr);
    EXPECT_EQ(autoriza->FindItem(QStringLiteral("Beto")), -1) << "no authorising right";
    EXPECT_EQ(autoriza->FindItem(QStringLiteral("Ciro")), -1) << "not active";

    // Only the marks 1 and 2 lock the authoriser of a stored entry.
    doc.Comandos().Ejecutar(QStringLiteral("MnuVieitem"), 2);
    const int32_t id = vb::CLng(
        doc.Grilla().Cell(20, vb::Variant(int32_t(1)), vb::Variant(int32_t(kColCuenta))));
    ASSERT_GT(id, 0);
    doc.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&doc));
    for (const int marca : {2, 3, 1, 0}) {
        conexion->execute(
            QStringLiteral("UPDATE cceAsientos SET AsiVerificado = %1 WHERE AsiID = %2")
                .arg(marca)
                .arg(id));
        doc.Grilla().setFocus();
        doc.Grilla().Select(1, 0);
        QTest::keyClick(&doc.Grilla(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(autoriza->isVisible()) << marca;
        EXPECT_EQ(autoriza->isEnabled(), marca != 1 && marca != 2) << marca;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
    }
}

TEST_F(DocumentoVentanaTest, DeferredFrequentMovementAndKeys)
{
    vymIngAsiento &doc = abrir();
    ASSERT_NE(doc.Menus(), nullptr);
    const int filas = doc.Grilla().Rows();
    const int asientos = vb::CLng(
        conexion->openResultset(QStringLiteral("Select Count(*) From cceAsientos"))->value(0));

    // A recent movement asks first; the deferred action makes its entry and shows it.
    doc.Menus()->CargarRecientes({{1, QStringLiteral("Alquiler de la oficina")}});
    doc.Menus()->Item(QStringLiteral("MnuAFrRecientes"), 0)->trigger();
    EXPECT_EQ(dialogos.infos.back().prompt, QStringLiteral("¿Confirma realizar el asiento?"));
    EXPECT_EQ(doc.AccionPendiente(), QStringLiteral("3|1"));
    QElapsedTimer reloj;
    reloj.start();
    while (doc.HayAccionPendiente() && reloj.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
    EXPECT_EQ(
        vb::CLng(
            conexion->openResultset(QStringLiteral("Select Count(*) From cceAsientos"))->value(0)),
        asientos + 1);
    EXPECT_GT(doc.Grilla().Rows(), filas);

    // An entry kept as a frequent movement goes to the suite's frequent-movements store.
    const auto movimientos = [this] {
        return vb::CLng(
            conexion->openResultset(QStringLiteral("Select Count(*) From genMovimientosFrecuentes"))
                ->value(0));
    };
    const int antes = movimientos();
    doc.Grilla().Select(2, 0);
    doc.Comandos().Ejecutar(QStringLiteral("MnuEdiHacerFrecuente"));
    EXPECT_TRUE(dialogos.errores.empty());
    EXPECT_EQ(movimientos(), antes + 1);

    // Control+B opens the find dialog; the entries found by legend fill the grid.
    dialogos.errores.clear();
    bool mostrada = false;
    QTimer::singleShot(0, [&mostrada] {
        if (frmFind *f = BusquedaAsientos::Ventana()) {
            mostrada = true;
            f->tLeyenda().setText(QStringLiteral("Pago de serv*"));
            f->Aceptar();
        }
    });
    QTest::keyClick(&doc.Grilla(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(mostrada);
    EXPECT_TRUE(dialogos.errores.empty());
    bool encontrado = false;
    for (int fila = 1; fila < doc.Grilla().Rows(); ++fila)
        for (int col = 0; col < doc.Grilla().Cols(); ++col)
            encontrado = encontrado
                         || doc.Grilla().TextMatrix(fila, col).contains(u"Pago de servicios");
    EXPECT_TRUE(encontrado);

    // The grid's context menu hides the print and book items only while it is open.
    bool impresionOculta = false;
    QTimer::singleShot(200, [&] {
        impresionOculta = !doc.Menus()->Item(QStringLiteral("MnuPriPrint"))->isVisible();
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    doc.MostrarMenuEdicion(doc.mapToGlobal(QPoint(100, 300)));
    EXPECT_TRUE(impresionOculta);
    EXPECT_TRUE(doc.Menus()->Item(QStringLiteral("MnuPriPrint"))->isVisible());

    // Ctrl+P prints, as the print item shows.
    int impresiones = 0;
    doc.Comandos().Registrar(QStringLiteral("MnuPriPrint"),
                             std::function<void()>([&impresiones] { ++impresiones; }));
    doc.Grilla().setFocus();
    QTest::keyClick(&doc.Grilla(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(impresiones, 1);
}

} // namespace
} // namespace journaldoc::testing
