#pragma once

// A main window with its session on a database built from the schema and demo data, in a
// session folder of its own, for the window's tests.
#include "shell/session/clsempresa.h"
#include "shell/session/clsmain.h"
#include "shell/session/clsuserprms.h"
#include "shell/tests/fakes.h"
#include "shell/window/frmnavegador.h"
#include "shell/window/sesionventana.h"

#include "common/carpetasesion.h"
#include "common/preferencias.h"
#include "db/connection.h"
#include "db/dbsetup.h"
#include "scriptrun/clscodescript.h"
#include "vb/regional.h"
#include "web/tests/eventwait.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace shelltest {

using webtest::kWaitMs;
using webtest::waitUntil;

class VentanaFixture : public ::testing::Test {
protected:
    // The session key the generated page names carry.
    static constexpr const char *kClave = "4711";

    void SetUp() override
    {
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        // Pages are written only inside the session's folders, as the program's are: one of
        // this test's own there.
        main.TempDir = QDir(common::CarpetaTemporalSesion())
                           .filePath(QFileInfo(home.path()).fileName());
        ASSERT_TRUE(QDir().mkpath(main.TempDir));
        main.RootPath = home.path();
        main.ClaveSesion = QString::fromLatin1(kClave);
        const QString file = QDir(home.path()).filePath(QStringLiteral("datos.db"));
        dbsetup::createDatabase(file, true);
        connection = std::make_shared<db::Connection>(dbsetup::connectString(file));
        clsCodeScript::Connect(connection);
        empresa.ID = 1;
    }
    void TearDown() override
    {
        ventana.reset();
        clsCodeScript::Connect(std::shared_ptr<db::Connection>());
        QDir(main.TempDir).removeRecursively();
    }

    // Creates the session and shows the window, with these texts of the language library.
    void abrirVentana(std::function<QString(int32_t)> texto)
    {
        const shell::ShellContext context{main,       empresa, prefs,
                                          utilidades, dialogs, std::move(texto),
                                          nullptr,    nullptr, connection.get()};
        session = std::make_unique<shell::SesionVentana>(
            context, [] { return std::unique_ptr<common::Preferencias>(); }, [] { return true; });
        ventana = std::make_unique<shell::frmNavegador>(context, *session);
        session->setVentana(ventana.get());
        ventana->resize(1000, 700);
        ventana->show();
    }

    // The file the last generation of a page was written to, "" when none was.
    QString paginaGenerada(const QString &page) const
    {
        const QDir temp(main.TempDir);
        const QStringList files = temp.entryList(
            {QStringLiteral("csctmp_%1_%2_*.htm").arg(QString::fromLatin1(kClave), page)});
        return files.isEmpty() ? QString() : temp.filePath(files.last());
    }
    // The same file as the address the pane shows it at.
    QString urlGenerada(const QString &page) const
    {
        const QString file = paginaGenerada(page);
        return file.isEmpty() ? QString() : QUrl::fromLocalFile(file).toString();
    }

    QTemporaryDir home;
    Log log;
    FakeDialogs dialogs{log};
    FakeUtilidades utilidades{log};
    shell::clsMain main;
    shell::clsEmpresa empresa;
    shell::clsUserPrms prefs;
    std::shared_ptr<db::Connection> connection;
    std::unique_ptr<shell::SesionVentana> session;
    std::unique_ptr<shell::frmNavegador> ventana;
};

} // namespace shelltest
