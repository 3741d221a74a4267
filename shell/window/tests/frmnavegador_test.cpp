// The main window on a database built from the schema and demo data, with small pages of its own:
// the home frame set is generated and shown, links in its frames act through the navigation
// core, and the history moves the pane back and forth.
#include "ventanafixture.h"

#include "shell/navigation/shellnavigation.h"
#include "shell/ribbon/objectlauncher.h"
#include "shell/window/asientoprimeraapertura.h"

#include "automation/object.h"
#include "automation/registry.h"
#include "vigia/vigia.h"

#include "db/connection.h"
#include "ui/commandbar.h"
#include "ui/commandbarcontrol.h"
#include "ui/commandbars.h"
#include "ui/twips.h"
#include "vb/conversion.h"
#include "web/browserpane.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <array>

using namespace shell;
using namespace shelltest;

namespace {

class VentanaTest : public VentanaFixture {
protected:
    void SetUp() override
    {
        VentanaFixture::SetUp();
        if (HasFatalFailure())
            return;
        empresa.Nombre = QStringLiteral("Empresa de demostración S.A.");
        ayuda = QDir(home.path()).filePath(QStringLiteral("ayuda.htm"));
        QFile ayudaFile(ayuda);
        ASSERT_TRUE(ayudaFile.open(QIODevice::WriteOnly));
        ayudaFile.write("<html><head><title>ayuda</title></head><body>Ayuda</body></html>");
        ayudaFile.close();

        // The menu frame is generated with the frame set, the centre page just before it.
        addSource(31001, QStringLiteral("new_home"), QStringLiteral(R"(<html><head>
<meta charset="utf-8"><title>inicio</title></head>
<frameset cols="220,*"><frame name="menu" src="<vymSrcID>prueba_menu</vymSrcID>">
<frame name="centro" src="[prmFCentro]"></frameset></html>)"));
        addSource(31002, QStringLiteral("prueba_menu"), QStringLiteral(R"(<html><head>
<meta charset="utf-8"><title>menu</title></head><body>
<a id="cod" href="vymcod:prueba_otra" target="centro">Otra</a>
<a id="nav" href="vymnav:%1" target="centro">Ayuda</a>
</body></html>)")
                                                            .arg(ayuda));
        addSource(31003, QStringLiteral("frame_InfoInicial"),
                  QStringLiteral("<html><head><title>centro</title></head><body>Panel "
                                 "[prmPanel] de [psNombreEmpresa]</body></html>"));
        addSource(31004, QStringLiteral("prueba_otra"),
                  QStringLiteral("<html><head><title>otra</title></head><body>Otra</body></html>"));

        abrirVentana([](int32_t id) { return QStringLiteral("Texto %1").arg(id); });
    }

    // Stores a page, in place of a seeded page of that name.
    void addSource(int16_t id, const QString &name, const QString &text)
    {
        const std::array<vb::Variant, 1> key{vb::Variant(name)};
        connection->execute(QStringLiteral("DELETE FROM genFuentes WHERE FueNombre = ?"), key);
        const std::array<vb::Variant, 3> row{vb::Variant(id), vb::Variant(name), vb::Variant(text)};
        connection->execute(
            QStringLiteral("INSERT INTO genFuentes (FueID, FueNombre, FueDato) VALUES (?, ?, ?)"),
            row);
    }

    bool muestra(const QString &frame, const QString &url)
    {
        return waitUntil([&] { return !url.isEmpty() && ventana->pane().location(frame) == url; });
    }

    // Whether the named frame comes to show a document with this title.
    bool titulo(const QString &frame, const QString &title)
    {
        for (int i = 0; i < kWaitMs / 50; ++i) {
            if (js(QStringLiteral("frames.%1 ? frames.%1.document.title : ''").arg(frame))
                    .toString()
                == title)
                return true;
            waitUntil([] { return false; }, 50);
        }
        return false;
    }

    QVariant js(const QString &code)
    {
        QVariant result;
        bool done = false;
        ventana->pane().view()->page()->runJavaScript(code, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(waitUntil([&] { return done; })) << code.toStdString();
        return result;
    }

    QString ayuda;
};

TEST_F(VentanaTest, HomePageLinksAndHistory)
{
    session->MostrarPaginaInicio(true);
    ASSERT_TRUE(muestra({}, urlGenerada(QStringLiteral("new_home")))) << log.join('\n').toStdString();
    ASSERT_TRUE(titulo(QStringLiteral("menu"), QStringLiteral("menu")));
    ASSERT_TRUE(titulo(QStringLiteral("centro"), QStringLiteral("centro")));
    EXPECT_TRUE(ventana->pane().hasFrames());
    EXPECT_EQ(js(QStringLiteral("frames.centro.document.body.innerText")).toString().trimmed(),
              QStringLiteral("Panel 0 de Empresa de demostración S.A."));

    // A page link in the menu frame generates its page into the central frame.
    js(QStringLiteral("frames.menu.document.getElementById('cod').click()"));
    const QString otra = QStringLiteral("prueba_otra");
    ASSERT_TRUE(waitUntil([&] { return !urlGenerada(otra).isEmpty(); }));
    ASSERT_TRUE(muestra(QStringLiteral("centro"), urlGenerada(otra)));

    // A navigation command with a plain address shows it there and records it.
    js(QStringLiteral("frames.menu.document.getElementById('nav').click()"));
    const QString ayudaUrl = QUrl::fromLocalFile(ayuda).toString();
    ASSERT_TRUE(muestra(QStringLiteral("centro"), ayudaUrl));
    const QStringList entries = ventana->navegacion().history().entries();
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries.last(), ayuda);
    EXPECT_EQ(QUrl::fromLocalFile(entries.at(entries.size() - 2)).toString(), urlGenerada(otra));

    // Back and forward bring each page back in the frame it was shown in, beside the menu.
    ventana->navegacion().DiferirHistorial(QStringLiteral("-1"));
    EXPECT_TRUE(muestra(QStringLiteral("centro"), urlGenerada(otra)));
    ventana->navegacion().DiferirHistorial(QStringLiteral("1"));
    EXPECT_TRUE(muestra(QStringLiteral("centro"), ayudaUrl));
    EXPECT_EQ(ventana->pane().location(), urlGenerada(QStringLiteral("new_home")));
    EXPECT_TRUE(titulo(QStringLiteral("menu"), QStringLiteral("menu")));
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

// The quote-download component as the start-up's silent download drives it.
class DescargaFalsa : public automation::Object<DescargaFalsa> {
public:
    static inline int creadas = 0;
    static inline bool silenciosa = false;
    DescargaFalsa() { ++creadas; }
    static const automation::Members<DescargaFalsa> &members()
    {
        using T = DescargaFalsa;
        using automation::Args;
        static const auto table
            = automation::Members<T>(QStringLiteral("clsDescargaCotizacion"))
                  .property(QStringLiteral("Silencioso"), {},
                            [](T &, Args, const vb::Variant &v) { silenciosa = vb::CBool(v); })
                  .property(QStringLiteral("InfoWEB"), {}, [](T &, Args, const vb::Variant &) {})
                  .property(QStringLiteral("PathApp"), {}, [](T &, Args, const vb::Variant &) {});
        return table;
    }
};

TEST_F(VentanaTest, QuotesDownloadedAtStartRefreshTheHomePanelOncePerRun)
{
    automation::Registry::instance().registerClass(
        ribbon::ObjectLauncher::Identificador(QStringLiteral("clsDescargaCotizacion")),
        [] { return new DescargaFalsa; });
    ribbon::SesionComponentes componentes;
    componentes.baseDatos = connection.get();
    ribbon::ObjectLauncher objetos(componentes, dialogs, [](int32_t) { return QString(); });
    session->setObjetos([&]() -> ribbon::ObjectLauncher & { return objetos; });
    connection->execute(
        QStringLiteral("UPDATE genParametros SET ParValor = 1 WHERE ParNombre = 'defDownAuto'"));

    session->MostrarPaginaInicio(true);
    ASSERT_TRUE(titulo(QStringLiteral("centro"), QStringLiteral("centro")));
    js(QStringLiteral("window.marca = 1"));
    session->DescargarCotizacionesInicio();
    EXPECT_EQ(DescargaFalsa::creadas, 1);
    EXPECT_TRUE(DescargaFalsa::silenciosa);
    // The first panel is shown again, in the shell's centre target.
    EXPECT_TRUE(
        waitUntil([&] { return js(QStringLiteral("typeof window.marca")) == "undefined"; }));
    EXPECT_TRUE(muestra({}, urlGenerada(QStringLiteral("frame_InfoInicial"))));

    session->DescargarCotizacionesInicio();
    EXPECT_EQ(DescargaFalsa::creadas, 1);
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

TEST_F(VentanaTest, ClosingStopsPendingActions)
{
    ventana->navegacion().NavegarURL(ayuda, {});
    ventana->close();
    waitUntil([] { return false; }, 300);
    EXPECT_TRUE(ventana->navegacion().timers().cerrando());
    EXPECT_NE(ventana->pane().location(), QUrl::fromLocalFile(ayuda).toString());
}

// The pane fills what the bars leave free and a little more on every side; a minimised window
// leaves it where it was.
TEST_F(VentanaTest, PaneFollowsTheBars)
{
    const QRect libre = ventana->commandBars().ClientRect();
    const int margen = ui::twipsToPixels(frmNavegador::kSolapeTwips);
    EXPECT_EQ(ventana->pane().geometry(), libre.adjusted(-margen, -margen, margen, margen));

    const QRect antes = ventana->pane().geometry();
    ventana->setWindowState(Qt::WindowMinimized);
    ventana->resize(600, 400);
    emit ventana->commandBars().Resize();
    EXPECT_EQ(ventana->pane().geometry(), antes);
}

// The ribbon draws the window's caption: the open company's name shows there as it does in the
// title, and follows a change of company.
TEST_F(VentanaTest, TheRibbonCaptionFollowsTheOpenCompany)
{
    connection->execute(QStringLiteral("INSERT INTO cceEmpresas (EmpID, EmpNombre, "
                                       "EmpMonedaContabilidad) SELECT 2, 'Otra Empresa S.R.L.', "
                                       "EmpMonedaContabilidad FROM cceEmpresas WHERE EmpID = 1"));
    const auto captionPintado = [this] {
        ventana->commandBars().RecalcLayout();
        for (QLabel *label : ventana->findChildren<QLabel *>(QStringLiteral("caption")))
            if (label->isVisibleTo(ventana.get()))
                return label->text();
        return QString();
    };
    const struct {
        const char *pagina;
        const char *caption;
    } casos[] = {{"empresa_1", "Pelmo Zodavide 2009 - Empresa de demostración S.A."},
                 {"empresa_2", "Pelmo Zodavide 2009 - Otra Empresa S.R.L."}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.pagina);
        session->CambiarEmpresa(QString::fromLatin1(caso.pagina));
        EXPECT_EQ(ventana->windowTitle(), QString::fromUtf8(caso.caption))
            << log.join('\n').toStdString();
        EXPECT_EQ(captionPintado(), QString::fromUtf8(caso.caption));
    }
}

// The close request waits while alerts of the session are open; the last unload step stops them.
TEST_F(VentanaTest, ClosingIsRefusedWhileAlertsAreOpen)
{
    static vigia::Vigia *creado = nullptr;
    automation::Registry::instance().registerClass(Alertas::kIdentificador, [] {
        creado = new vigia::Vigia;
        return creado;
    });
    ventana->alertas().InitClassAlertas();
    const vb::DispatchRef programa(creado);
    ventana->alertas().IniciarAlertas();
    ASSERT_TRUE(creado->sesiones().contains(4711));
    creado->abrirAlerta(4711);

    EXPECT_FALSE(ventana->close());
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_FALSE(ventana->navegacion().timers().cerrando());
    EXPECT_EQ(log, QStringList{QStringLiteral("MsgInfo(Texto 825|48|Pelmo Zodavide 2009)")});

    creado->cerrarAlertas(4711);
    EXPECT_TRUE(ventana->close());
    EXPECT_TRUE(ventana->navegacion().timers().cerrando());
    EXPECT_TRUE(creado->sesiones().empty());
    EXPECT_FALSE(creado->eventos());
}

TEST_F(VentanaTest, StatusBarPaneClickShowsItsPage)
{
    ventana->commandBars().raisePaneClick(5003);
    const QString pagina = urlGenerada(QStringLiteral("Edit_UserLog"));
    ASSERT_FALSE(pagina.isEmpty()) << log.join('\n').toStdString();
    // The central frame is the pane itself when no frame set is shown.
    EXPECT_TRUE(muestra({}, pagina));
}

// A program named by a link reaches the program starter as a plain path; one that cannot be
// started is said to be missing.
TEST_F(VentanaTest, ProgramsStartFromPlainPaths)
{
    EXPECT_FALSE(session->EjecutarAplicacion(QStringLiteral("file:///no/hay%20tal"), QString()));
    EXPECT_EQ(log, QStringList{QStringLiteral("MsgInfo(No se encontró el programa o archivo: "
                                              "/no/hay tal|48|Pelmo Zodavide 2009)")});
    // A program of the suite that is not installed is named by what it is for.
    log.clear();
    EXPECT_FALSE(session->EjecutarAplicacion(QStringLiteral("/no/hay/Aplicaciones/diary"), {}));
    EXPECT_EQ(log, QStringList{QStringLiteral(
                       "MsgError(Esta función (la agenda de contactos) pertenece a un componente "
                       "de la suite que no se instala con este sistema.|La agenda de contactos|"
                       "La agenda de contactos|No instalado: /no/hay/Aplicaciones/diary)")});
}

// Links of stored pages and the ribbon's program commands start only the installation's own
// programs: anything else is refused as not found, and never handed to the program starter.
TEST_F(VentanaTest, StoredLinksAndCommandsStartOnlyTheInstallationsPrograms)
{
    const QString raiz = main.RootPath;
    ASSERT_TRUE(QDir(raiz).mkpath(QStringLiteral("Aplicaciones")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/bin/sh"),
                            QDir(raiz).filePath(QStringLiteral("Aplicaciones/tuneup"))));
    for (const QString &ruta :
         {QStringLiteral("/bin/sh"), raiz + QStringLiteral("/Aplicaciones/../../../bin/sh"),
          raiz + QStringLiteral("/Aplicacionesx/sh"), raiz + QStringLiteral("/Aplicaciones"),
          QStringLiteral("sh"), QStringLiteral("file:///usr/bin/xterm"),
          raiz + QStringLiteral("/Aplicaciones/tuneup")}) {
        log.clear();
        EXPECT_FALSE(session->EjecutarAplicacionInstalada(ruta, QString()));
        EXPECT_EQ(log.size(), 1) << ruta.toStdString();
        EXPECT_TRUE(log.value(0).startsWith(
            QStringLiteral("MsgInfo(No se encontró el programa o archivo: ")))
            << log.join('\n').toStdString();
    }
    // The set-up assistant's command, whose program leads outside the folder.
    ui::CommandBarControl *asistente = ventana->commandBars().FindControl(1032);
    ASSERT_NE(asistente, nullptr);
    asistente->Execute();
    EXPECT_TRUE(utilidades.pedidos.isEmpty()) << utilidades.pedidos.join('\n').toStdString();
    // The installation's own program is handed over.
    const QString diario = QDir(raiz).filePath(QStringLiteral("Aplicaciones/diary"));
    session->EjecutarAplicacionInstalada(diario, QString());
    EXPECT_EQ(utilidades.pedidos, QStringList{diario});
}

// "Ayuda" of the ribbon opens the contents of the help in either help style.
TEST_F(VentanaTest, HelpCommandOpensTheHelpContents)
{
    for (const uint8_t tipo : {0, 1}) {
        main.TipoAyuda = tipo;
        log.clear();
        ventana->commandBars().FindControl(1165)->Execute();
        EXPECT_EQ(log, QStringList{QStringLiteral("MostrarAyuda(vym01|1|0)")}) << int(tipo);
    }
}

// A right click on the bars offers nothing; the popup timer shows the shell's menu only once a
// popup request has built it.
TEST_F(VentanaTest, BarsOfferNoMenuAndThePopupNeedsABuiltMenu)
{
    ui::CommandBars &barras = ventana->commandBars();
    barras.AddToolBar(QStringLiteral("Extra"));
    int entradas = -1;
    QObject::connect(
        &barras, &ui::CommandBars::ToolBarContextMenu, ventana.get(),
        [&](ui::CommandBar *, ui::CommandBar *menu) { entradas = menu->Controls().Count(); });
    barras.raiseBarMenu(barras.Bar(0), QPoint());
    EXPECT_EQ(entradas, 0);

    DeferredTimers &timers = ventana->navegacion().timers();
    timers.Arm(Timer::PopUp, QStringLiteral(" -1 "));
    timers.Fire(Timer::PopUp, *ventana);
    EXPECT_EQ(barras.FindContextMenu(100), nullptr);

    // The stored menu 2 has a separator row before its last item: the line is drawn there.
    ventana->navegacion().popups().AccionCargarMenuPopUp(QStringLiteral("2"), 0);
    timers.Fire(Timer::PopUp, *ventana);
    const ui::CommandBar *menu = barras.FindContextMenu(100);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->Controls().Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(menu->Controls().Item(i)->BeginGroup(), i == 3) << i;
}

// The opening-balance entry is offered until the company has a normal entry in a first-opening
// book; entries of other states or books, other companies and a missing parameter do not count.
TEST_F(VentanaTest, FirstOpeningEntryHidesItsCommand)
{
    const auto asiento = [this](int id, int tipo, int estado) {
        connection->execute(QStringLiteral("INSERT INTO cceAsientos (AsiID, AsiEmpresa, "
                                           "AsiFechaAsiento, AsiTipo, AsiEstado) VALUES (%1, 1, "
                                           "'20260101', %2, %3)")
                                .arg(id)
                                .arg(tipo)
                                .arg(estado));
    };
    // The demo year opens with such an entry; these cases start from a company without one.
    connection->execute(QStringLiteral("DELETE FROM cceAsientos WHERE AsiTipo = 4"));
    EXPECT_FALSE(ExisteAsientoPrimeraApertura(connection.get(), 1));
    asiento(9001, 4, 0);
    asiento(9002, 4, 2);
    asiento(9003, 2, 1);
    EXPECT_FALSE(ExisteAsientoPrimeraApertura(connection.get(), 1));

    empresa.Clase = 1;
    session->HabilitarMenu();
    EXPECT_TRUE(ventana->commandBars().FindControl(1119)->Visible());

    asiento(9004, 4, 1);
    EXPECT_TRUE(ExisteAsientoPrimeraApertura(connection.get(), 1));
    EXPECT_FALSE(ExisteAsientoPrimeraApertura(connection.get(), 0));
    session->HabilitarMenu();
    EXPECT_FALSE(ventana->commandBars().FindControl(1119)->Visible());

    EXPECT_FALSE(ExisteAsientoPrimeraApertura(nullptr, 1));
    connection->execute(QStringLiteral(
        "DELETE FROM genParametros WHERE ParNombre = 'sis_LibroAsientoPrimeraApertura'"));
    EXPECT_FALSE(ExisteAsientoPrimeraApertura(connection.get(), 1));
    connection->execute(QStringLiteral("DROP TABLE cceAsientoCuenta"));
    connection->execute(QStringLiteral("DROP TABLE cceAsientos"));
    EXPECT_FALSE(ExisteAsientoPrimeraApertura(connection.get(), 1));
}

} // namespace

int main(int argc, char **argv)
{
    // Local pages only: the sandbox refuses root in build containers; software rendering suits
    // offscreen.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    web::BrowserPane::registerInternalSchemes(EsquemasInternos());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
