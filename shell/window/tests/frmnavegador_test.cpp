// The main window on a database built from the schema and demo data, with small pages of its own:
// the home frame set is generated and shown, links in its frames act through the navigation
// core, and the history moves the pane back and forth.
#include "shell/navigation/shellnavigation.h"
#include "shell/session/clsempresa.h"
#include "shell/session/clsmain.h"
#include "shell/session/clsuserprms.h"
#include "shell/tests/fakes.h"
#include "shell/window/frmnavegador.h"
#include "shell/window/sesionventana.h"

#include "shell/ribbon/objectlauncher.h"

#include "automation/object.h"
#include "automation/registry.h"
#include "common/preferencias.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "scriptrun/clscodescript.h"
#include "vb/conversion.h"
#include "vb/regional.h"
#include "web/browserpane.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

using namespace shell;
using namespace shelltest;

namespace {

constexpr int kWaitMs = 10000;

// Runs a real event loop until `done` holds or `ms` pass: WebEngine starves under bare
// processEvents passes.
bool waitUntil(const std::function<bool()> &done, int ms = kWaitMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

class VentanaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Interface")));
        main.TempDir = QDir(home.path()).filePath(QStringLiteral("Interface"));
        main.RootPath = home.path();
        main.ClaveSesion = QStringLiteral("4711");
        const QString file = QDir(home.path()).filePath(QStringLiteral("datos.db"));
        dbsetup::createDatabase(file, true);
        connection = std::make_shared<db::Connection>(dbsetup::connectString(file));
        clsCodeScript::Connect(connection);
        empresa.ID = 1;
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

        const ShellContext context{main,       empresa, prefs, utilidades, dialogs,
                                   [](int32_t id) { return QStringLiteral("Texto %1").arg(id); },
                                   nullptr,    nullptr, connection.get()};
        session = std::make_unique<SesionVentana>(
            context, [] { return std::unique_ptr<common::Preferencias>(); }, [] { return true; });
        ventana = std::make_unique<frmNavegador>(context, *session);
        session->setVentana(ventana.get());
        ventana->resize(1000, 700);
        ventana->show();
    }
    void TearDown() override
    {
        ventana.reset();
        clsCodeScript::Connect(std::shared_ptr<db::Connection>());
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

    // The file a page was generated into, as a URL, for comparing with what a frame shows.
    QString paginaGenerada(const QString &page) const
    {
        QDir temp(main.TempDir);
        const QStringList files
            = temp.entryList({QStringLiteral("csctmp_4711_") + page + QStringLiteral("_*.htm")});
        return files.isEmpty() ? QString()
                               : QUrl::fromLocalFile(temp.filePath(files.last())).toString();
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

    QTemporaryDir home;
    Log log;
    FakeDialogs dialogs{log};
    FakeUtilidades utilidades{log};
    clsMain main;
    clsEmpresa empresa;
    clsUserPrms prefs;
    std::shared_ptr<db::Connection> connection;
    QString ayuda;
    std::unique_ptr<SesionVentana> session;
    std::unique_ptr<frmNavegador> ventana;
};

TEST_F(VentanaTest, HomePageLinksAndHistory)
{
    session->MostrarPaginaInicio(true);
    ASSERT_TRUE(muestra({}, paginaGenerada(QStringLiteral("new_home")))) << log.join('\n').toStdString();
    ASSERT_TRUE(titulo(QStringLiteral("menu"), QStringLiteral("menu")));
    ASSERT_TRUE(titulo(QStringLiteral("centro"), QStringLiteral("centro")));
    EXPECT_TRUE(ventana->pane().hasFrames());
    EXPECT_EQ(js(QStringLiteral("frames.centro.document.body.innerText")).toString().trimmed(),
              QStringLiteral("Panel 0 de Empresa de demostración S.A."));

    // A page link in the menu frame generates its page into the central frame.
    js(QStringLiteral("frames.menu.document.getElementById('cod').click()"));
    const QString otra = QStringLiteral("prueba_otra");
    ASSERT_TRUE(waitUntil([&] { return !paginaGenerada(otra).isEmpty(); }));
    ASSERT_TRUE(muestra(QStringLiteral("centro"), paginaGenerada(otra)));

    // A navigation command with a plain address shows it there and records it.
    js(QStringLiteral("frames.menu.document.getElementById('nav').click()"));
    const QString ayudaUrl = QUrl::fromLocalFile(ayuda).toString();
    ASSERT_TRUE(muestra(QStringLiteral("centro"), ayudaUrl));
    const QStringList entries = ventana->navegacion().history().entries();
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries.last(), ayuda);
    EXPECT_EQ(QUrl::fromLocalFile(entries.at(entries.size() - 2)).toString(), paginaGenerada(otra));

    // Back and forward bring each page back in the frame it was shown in, beside the menu.
    ventana->navegacion().DiferirHistorial(QStringLiteral("-1"));
    EXPECT_TRUE(muestra(QStringLiteral("centro"), paginaGenerada(otra)));
    ventana->navegacion().DiferirHistorial(QStringLiteral("1"));
    EXPECT_TRUE(muestra(QStringLiteral("centro"), ayudaUrl));
    EXPECT_EQ(ventana->pane().location(), paginaGenerada(QStringLiteral("new_home")));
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
    EXPECT_TRUE(muestra({}, paginaGenerada(QStringLiteral("frame_InfoInicial"))));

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
