// The document in the browser pane, as the shell hosts it: its help, error and access-denied
// pages are navigations of that pane, which the shell sees before anything loads.
#include "hostprueba.h"

#include "docs/journaldoc/barramenu.h"
#include "docs/journaldoc/dialogosasientos.h"
#include "docs/journaldoc/vymingasiento.h"

#include "common/carpetasesion.h"
#include "db/dbsetup.h"
#include "suite/clsentorno.h"
#include "ui/vymhiperlink.h"
#include "web/browserpane.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace journaldoc::testing {
namespace {

// An internal address the shell intercepted, with the frame it was aimed at; an empty frame means
// the whole pane.
struct Pedido {
    QString url;
    QString marco;
};

// Each test builds a fresh demo SQLite database in a temporary home and hosts the document in a
// real browser pane. Every navigation to a "vym" address is recorded instead of loaded.
class NavegacionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        // Pointing the XDG folders into the temporary home keeps configuration and data written
        // during the test out of the user's own folders.
        qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toUtf8());
        const QString archivo = QDir(home.path()).filePath(QStringLiteral("demo.db"));
        dbsetup::createDatabase(archivo, true);
        // The key registered here, vym01, is the psckey that abrir puts in the document's address,
        // so the document opens this database.
        clsEntorno::configureSqlite(QStringLiteral("vym01"), archivo);
        conexion = std::make_shared<db::Connection>(dbsetup::connectString(archivo));
        // Dialogs from the document's library go to dialogos. TearDown unsets this only after the
        // pane is destroyed.
        setDialogoLibreria(&dialogos);
        pane = std::make_unique<web::BrowserPane>();
        pane->resize(1000, 700);
        // Only addresses naming vymIngAsiento.VBD get a document; any other yields nullptr.
        pane->setDocumentProvider([](const QString &direccion) -> QWidget * {
            return direccion.contains(QStringLiteral("vymIngAsiento.VBD"))
                       ? new vymIngAsiento(direccion)
                       : nullptr;
        });
        // The shell's part: the internal addresses are its own and never load.
        QObject::connect(pane.get(), &web::BrowserPane::beforeNavigate,
                         [this](web::NavigationRequest &r) {
                             // The match ignores case, so both vymcod: and vymNav: are caught.
                             // Cancelling leaves the pane on the document, and the request is kept
                             // for the assertions.
                             if (r.url.startsWith(QStringLiteral("vym"), Qt::CaseInsensitive)) {
                                 pedidos.push_back({r.url, r.targetFrame});
                                 r.cancel = true;
                             }
                         });
        pane->show();
    }
    void TearDown() override
    {
        // The pane, and the document it hosts, go first, so nothing is left that could still reach
        // the dialog library once it is unset.
        pane.reset();
        setDialogoLibreria(nullptr);
    }

    // The system in single-user (every right for a user without a session) or multi-user mode.
    void multiusuario(bool si)
    {
        // ParValor is stored as text, hence '1' or '0' in quotes.
        conexion->execute(QStringLiteral("UPDATE genParametros SET ParValor = '%1' WHERE ParNombre "
                                         "= 'sis_multiusuario'")
                              .arg(si ? 1 : 0));
    }
    vymIngAsiento *abrir(int empresa = 1)
    {
        // Parameters are separated by '|'. sesion.path() is appended after arg(), so nothing in
        // the path is read as a %N marker, and %5Bprmprm%5D stays percent-encoded.
        pane->navigate(QStringLiteral("file:///opt/System/vymIngAsiento.VBD?psidempresa=%1|"
                                      "psidusuario=1|psckey=vym01|pskeyinit=4711_1214|pstempdir=")
                           .arg(empresa)
                       + sesion.path() + QStringLiteral("|pshacerasi=no|%5Bprmprm%5D"));
        auto *documento = qobject_cast<vymIngAsiento *>(pane->document());
        // This waits up to two minutes until either the shell got a request, which means the
        // document redirected, or the document has built its menus. If the pane holds no
        // vymIngAsiento, this returns nullptr.
        QTest::qWaitFor([&] { return !pedidos.empty() || (documento && documento->Menus()); },
                        120000);
        return documento;
    }
    // Returns false on timeout, which the tests turn into a failed ASSERT.
    bool esperarPedido() { return QTest::qWaitFor([this] { return !pedidos.empty(); }, 120000); }

    QTemporaryDir home;
    // The document keeps its state only in the session's folder; each test in a folder of its own.
    QTemporaryDir sesion{QDir(common::CarpetaTemporalSesion()).filePath(QStringLiteral("XXXXXX"))};
    std::shared_ptr<db::Connection> conexion;
    DialogosFalsos dialogos;
    std::unique_ptr<web::BrowserPane> pane;
    std::vector<Pedido> pedidos;
};

TEST_F(NavegacionTest, AUserWithoutRightsIsSentToTheAccessDeniedPage)
{
    multiusuario(true);
    abrir();
    ASSERT_TRUE(esperarPedido());
    EXPECT_EQ(pedidos[0].url,
              QStringLiteral("vymcod:inf_AccesoDenegado<prm>[NombreApp]:=Ingreso de "
                             "Asientos</prm>"));
    // The document fills the pane: the page takes the pane, there being no frame of that name.
    EXPECT_EQ(pedidos[0].marco, QString());
}

TEST_F(NavegacionTest, ParametersThatNameNoCompanyGoToTheErrorPage)
{
    multiusuario(false);
    // Company 0 is the case under test: parameters that name no company.
    abrir(0);
    ASSERT_TRUE(esperarPedido());
    EXPECT_TRUE(pedidos[0].url.startsWith(QStringLiteral("vymcod:main_Error<prm>[prmErrDesc]:=")))
        << pedidos[0].url.toStdString();
    EXPECT_TRUE(pedidos[0].url.endsWith(QStringLiteral("</prm>")));
    EXPECT_EQ(pedidos[0].marco, QString());
}

TEST_F(NavegacionTest, TheStripsHelpPictureAndTheNoticesHelpLinkAskTheShellForTheirTopics)
{
    multiusuario(false);
    vymIngAsiento *documento = abrir();
    ASSERT_NE(documento, nullptr);
    ASSERT_NE(documento->Menus(), nullptr);
    ASSERT_TRUE(pedidos.empty()) << pedidos[0].url.toStdString();

    // The help picture is the QLabel named imgHelp inside the vymTooMenu strip.
    auto *ayuda = documento->findChild<vymTooMenu *>()->findChild<QLabel *>(QStringLiteral("imgHelp"));
    ASSERT_NE(ayuda, nullptr);
    ASSERT_TRUE(ayuda->isVisible());
    QTest::mouseClick(ayuda, Qt::LeftButton);
    ASSERT_TRUE(esperarPedido());
    EXPECT_EQ(pedidos[0].url,
              QStringLiteral("vymNav:navhelp?Main|asientos\\ingreso_de_asientos.htm"));
    EXPECT_EQ(pedidos[0].marco, QString());

    // Clearing makes the link's request the one at index 0.
    pedidos.clear();
    auto *aviso = documento->findChild<ui::vymHiperLink *>(QStringLiteral("hlASI_1"));
    ASSERT_NE(aviso, nullptr);
    // Emitting Click runs the link's handlers directly, with no mouse event.
    emit aviso->Click();
    ASSERT_TRUE(esperarPedido());
    EXPECT_EQ(pedidos[0].url,
              QStringLiteral("vymNav:navhelp?Main|asientos\\asiento_de_saldos_iniciales.htm"));
    EXPECT_EQ(pedidos[0].marco, QString());
}

} // namespace
} // namespace journaldoc::testing

int main(int argc, char **argv)
{
    // Each variable is set only when the environment leaves it unset, so a run can supply its own
    // value.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage");
    // Must be set before the QApplication exists, as Qt WebEngine requires.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Custom schemes are registered before the QApplication is built, which Qt WebEngine needs for
    // them to reach beforeNavigate.
    web::BrowserPane::registerInternalSchemes(
        {QStringLiteral("vymcod"), QStringLiteral("vymnav")});
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
