// The navigation core against the real page runner and a database built from the schema.
#include "fakes.h"

#include "common/carpetasesion.h"
#include "shell/navigation/codescriptrunner.h"
#include "shell/navigation/shellnavigation.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "scriptrun/clscodescript.h"
#include "vb/regional.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

using namespace shell;
using namespace shelltest;

namespace {

// Fixture joining gtest with the shared Session fakes; each test gets a new database file in its
// own temporary home, test page sources and a menu row in that database, and a navigation core
// with a fixed clock.
class EndToEnd : public ::testing::Test, public Session {
protected:
    void SetUp() override
    {
        // Spanish defaults are set before any page is generated, so formatted values do not depend
        // on the machine's settings.
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Interface")));
        // Pages are written only inside the session's folders, as the program's are: one of
        // this test's own there.
        main.TempDir = QDir(common::CarpetaTemporalSesion()).filePath(QFileInfo(home.path()).fileName());
        QDir().mkpath(main.TempDir);
        const QString file = QDir(home.path()).filePath(QStringLiteral("datos.db"));
        dbsetup::createDatabase(file, false);
        connection = std::make_shared<db::Connection>(dbsetup::connectString(file));
        // The page runner is pointed at this test's database; TearDown disconnects it so no
        // connection to this file outlives the test.
        clsCodeScript::Connect(connection);
        // prueba_saludo fills in a parameter, the company name and the target frame; prueba_rota
        // fails while evaluating; main_Error shows a failure's description.
        addSource(30001, QStringLiteral("prueba_saludo"),
                  QStringLiteral("Hola [prmNombre] de [psNombreEmpresa] en [TargetFrameName]"));
        addSource(30003, QStringLiteral("prueba_rota"),
                  QStringLiteral("<ScriptEval>1 / 0</ScriptEval>"));
        addSource(30002, QStringLiteral("main_Error"), QStringLiteral("Error: [prmErrDesc]"));
        // Menu 9901 has one item whose action has an [iPanel] placeholder, filled in from the
        // popup request.
        const std::array<vb::Variant, 4> item{vb::Variant(int32_t(9901)), vb::Variant(int16_t(1)),
                                              vb::Variant("Ver"),
                                              vb::Variant("vymnav:PanelLoad[iPanel]")};
        connection->execute(
            QStringLiteral(
                "INSERT INTO sisMenu (MenID, MenOrden, MenCaption, MenAccion) VALUES (?, ?, ?, ?)"),
            item);
        ShellContext ctx = context();
        ctx.conexion = connection.get();
        // The menu reader queries the real sisMenu table, and the fixed clock makes generated file
        // names end in 090507.
        navigation = std::make_unique<ShellNavigation>(
            ctx, window, session, launchers, CodeScriptRunners(),
            [this](int32_t id) { return LeerSisMenu(*connection, id); },
            [] { return QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)); });
    }
    void TearDown() override { clsCodeScript::Connect(std::shared_ptr<db::Connection>()); }

    // Puts a page source of the test in place of any seeded one of the same name.
    void addSource(int16_t id, const QString &name, const QString &text)
    {
        const vb::Variant pageName(name);
        // Deleting by name first leaves only one source with that name, whatever the schema
        // seeded.
        connection->execute(QStringLiteral("DELETE FROM genFuentes WHERE FueNombre = ?"), {&pageName, 1});
        const std::array<vb::Variant, 3> row{vb::Variant(id), vb::Variant(name), vb::Variant(text)};
        connection->execute(
            QStringLiteral("INSERT INTO genFuentes (FueID, FueNombre, FueDato) VALUES (?, ?, ?)"),
            row);
    }

    // The page the navigation timer was armed with, and its frame.
    std::pair<QString, QString> armedPage() const
    {
        // Parts 0 and 2 of the tag are the page path and the frame; value() gives empty text when
        // a part is missing.
        const QStringList parts
            = navigation->timers().state(Timer::Navigate).tag.split(DeferredTimers::kSeparator);
        return {parts.value(0), parts.value(2)};
    }

    static QString read(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened gives empty text, so content checks then fail instead of
        // throwing.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir home;
    std::shared_ptr<db::Connection> connection;
    std::unique_ptr<ShellNavigation> navigation;
};

TEST_F(EndToEnd, LinkGeneratesThePageRecordsItAndArmsItsFrame)
{
    QString url = QStringLiteral("vymcod:prueba_saludo<prm>[prmNombre]:=Ana</prm>");
    bool cancel = false;
    navigation->Navegar(url, QStringLiteral("centro"), cancel);
    // cancel comes back true: the link is not navigated directly, and the generated page is armed
    // on the navigation timer instead.
    EXPECT_TRUE(cancel);
    const auto [page, frame] = armedPage();
    EXPECT_EQ(page,
              QDir(main.TempDir).filePath(QStringLiteral("csctmp_4711_prueba_saludo_090507.htm")));
    EXPECT_EQ(frame, QStringLiteral("centro"));
    EXPECT_EQ(read(page).trimmed(), QStringLiteral("Hola Ana de Demo SA en centro"));
    EXPECT_EQ(navigation->history().entries(), QStringList{page});
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

TEST_F(EndToEnd, FailingPageShowsTheErrorPageUnrecorded)
{
    QString url = QStringLiteral("vymcod:prueba_rota");
    bool cancel = false;
    navigation->Navegar(url, QStringLiteral("centro"), cancel);
    const auto [page, frame] = armedPage();
    EXPECT_EQ(page,
              QDir(main.TempDir).filePath(QStringLiteral("csctmp_4711_main_Error_090507.htm")));
    // The division by zero is reported through main_Error; only the start of that page is checked.
    EXPECT_TRUE(read(page).startsWith(QStringLiteral("Error:  "))) << read(page).toStdString();
    EXPECT_TRUE(navigation->history().entries().isEmpty());
}

TEST_F(EndToEnd, StoredPopupMenuFromTheDatabase)
{
    // 9901 is the menu ID, and the last field, 4, replaces [iPanel] in the item's action.
    QString url = QStringLiteral("vymmnu:9901_10_20_4");
    bool cancel = false;
    navigation->Navegar(url, {}, cancel);
    ASSERT_EQ(navigation->popups().items().size(), 1u);
    EXPECT_EQ(navigation->popups().items()[0].action, QStringLiteral("vymnav:PanelLoad4"));
    EXPECT_EQ(navigation->timers().state(Timer::PopUp).tag, QStringLiteral("-1"));
}

TEST_F(EndToEnd, HistoryMovesShowEachPageInTheFrameItWasShownIn)
{
    addSource(30004, QStringLiteral("prueba_inicio"), QStringLiteral("Inicio"));
    const auto navegar = [this](const char *request, const QString &frame) {
        QString url = QStringLiteral("vymcod:") + QString::fromUtf8(request);
        bool cancel = false;
        navigation->Navegar(url, frame, cancel);
        return armedPage();
    };
    const auto mover = [this](const char *request) {
        QString url = QStringLiteral("vymgo:") + QString::fromUtf8(request);
        bool cancel = false;
        navigation->Navegar(url, {}, cancel);
        // A move takes two steps: vymgo arms the back/next timer, then MoverHistorial is called
        // with that timer's tag.
        navigation->MoverHistorial(navigation->timers().state(Timer::BackNext).tag);
        return armedPage();
    };
    const QString centro = QStringLiteral("centro");
    const auto inicio = navegar("prueba_inicio", {});
    const auto primera = navegar("prueba_saludo<prm>[prmNombre]:=A</prm>", centro);
    navegar("prueba_rota", centro); // the error page in between is not recorded
    const auto segunda = navegar("prueba_saludo<prm>[prmNombre]:=B</prm>", centro);
    // Three entries, because the failing page in between was not recorded.
    ASSERT_EQ(navigation->history().QElementos(), 3);

    // The menu frame beside the central one stays: only the central frame goes back.
    EXPECT_EQ(mover("-1"), primera);
    EXPECT_EQ(mover("-1"), inicio);
    EXPECT_EQ(mover("1"), primera);
    EXPECT_EQ(mover("1"), segunda);
    EXPECT_EQ(primera.second, centro);
    EXPECT_TRUE(inicio.second.isEmpty());

    // Without the frame set (a document took the whole pane) the page takes the whole pane.
    window.hasFrames = false;
    EXPECT_EQ(mover("-1"), std::make_pair(primera.first, QString()));
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

TEST_F(EndToEnd, BackAndForwardThroughTheTimers)
{
    for (const char *name :
         {"prueba_saludo<prm>[prmNombre]:=A</prm>", "prueba_saludo<prm>[prmNombre]:=B</prm>"}) {
        QString url = QStringLiteral("vymcod:") + QString::fromUtf8(name);
        bool cancel = false;
        navigation->Navegar(url, {}, cancel);
    }
    // Both pages share one file name within the second; the history keeps both entries.
    ASSERT_EQ(navigation->history().QElementos(), 2);
    QString back = QStringLiteral("VYMGO:-1");
    bool cancel = false;
    // VYMGO in capitals is still read as a history move.
    navigation->Navegar(back, {}, cancel);
    EXPECT_EQ(navigation->timers().state(Timer::BackNext).tag, QStringLiteral("-1"));
    navigation->MoverHistorial(navigation->timers().state(Timer::BackNext).tag);
    EXPECT_EQ(navigation->history().position(), 0);
    EXPECT_EQ(armedPage().first, navigation->history().entries().at(0));
    EXPECT_TRUE(launchers.enabled[107]);
    EXPECT_FALSE(launchers.enabled[108]);

    // ReiniciarInicio empties the history and asks for the start page, logged with argument 1.
    navigation->ReiniciarInicio();
    EXPECT_EQ(navigation->history().QElementos(), 0);
    EXPECT_EQ(log, Log{"MostrarPaginaInicio(1)"});
}

} // namespace
