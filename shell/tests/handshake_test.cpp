/*
 * Drives DocumentHandshake through the fake window's clock. Each test schedules when the hosted
 * document publishes its menu and action properties, hosts a URL, and then checks the ribbon calls
 * in order, the time spent waiting and what the handshake leaves behind. The handshake reads time
 * through a lambda returning window.now, which only ProcesarEventos advances. Measured waits are
 * therefore exact multiples of 100 ms.
 */
#include "fakes.h"

#include "shell/navigation/documenthandshake.h"

#include <gtest/gtest.h>

using namespace shell;
using namespace shelltest;
using namespace std::chrono_literals;

namespace {

// The clock lambda captures this, so a Hosting must stay where it was constructed.
struct Hosting : Session {
    DocumentHandshake handshake{context(), window, launchers, timers,
                                [this] { return window.now; }};

    Log host(const QString &url)
    {
        log.clear();
        // Both properties are preset to "..." before each run. A document that never publishes
        // leaves that value, which is why the silent test sees CrearRibbonDinamico(...).
        window.properties[QStringLiteral("ptyMenu")] = QStringLiteral("...");
        window.properties[QStringLiteral("ptyAcciones")] = QStringLiteral("...");
        handshake.InicializarDocumentoVBD(url);
        return log;
    }
};

const QString kQuery
    = QStringLiteral("/opt/pelmo/System/vymQuery2008.vbd?psidqy=12|psidempresa=12|");

TEST(DocumentHandshake, QueryDocumentPublishingItsMenuLate)
{
    Hosting h;
    // The actions arrive on the first pass, but the handshake keeps waiting for the menu, which
    // arrives on the twentieth pass at 2000 ms.
    h.window.publications
        = {{100ms, "ptyAcciones", "Ayuda:=1\r\nBuscar:=0"}, {2000ms, "ptyMenu", "Informe\r\nx"}};
    const Log calls = h.host(kQuery);
    const Log expected{
        "MostrarGrupo(2003|1)",
        "MostrarGrupo(2004|0)",
        "MostrarControl(2012|1)",
        "MostrarControl(2014|1)",
        "MostrarControl(2042|1)",
        "VistaPreviaPropia(0)",
        "ConfigurarMenuImpresion(1)",
        "InicializarDocumento(psidqy=12|psidempresa=12|)",
        "VaciarGrupoDocumento",
        "CrearRibbonDinamico(Informe\r\nx)",
        "AgregarBotonDocumento(2009|texto 580|4)",
        "NoMostrarCtrls(Ayuda:=1\r\nBuscar:=0)",
        "MostrarGrupoDocumento(1)",
        "MostrarTabQuery(texto 500)",
    };
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(h.window.now, 2000ms) << "the wait ends as soon as the menu is there";
    // After the handshake reads both properties, it leaves them empty.
    EXPECT_EQ(h.window.properties[QStringLiteral("ptyMenu")], QString());
    EXPECT_EQ(h.window.properties[QStringLiteral("ptyAcciones")], QString());
    EXPECT_EQ(h.timers.state(Timer::Wait).tag, QStringLiteral("6"));
}

TEST(DocumentHandshake, SilentDocumentCostsFiveSecondsInAll)
{
    Hosting h;
    const Log calls = h.host(QStringLiteral("/opt/pelmo/System/vymQueryG2008.vbd?a=1"));
    // With nothing published, the whole wait adds up to 5000 ms.
    EXPECT_EQ(h.window.now, 5000ms);
    EXPECT_TRUE(calls.contains(QStringLiteral("CrearRibbonDinamico(...)")));
    EXPECT_FALSE(calls.filter(QStringLiteral("NoMostrarCtrls")).size());
    EXPECT_TRUE(calls.contains(QStringLiteral("MostrarGrupo(2004|1)")));
    EXPECT_TRUE(calls.contains(QStringLiteral("MostrarControl(2012|0)")));
    // The chart's preview is a window of its own; the toggle is reset all the same.
    EXPECT_TRUE(calls.contains(QStringLiteral("VistaPreviaPropia(1)")));
    EXPECT_TRUE(calls.contains(QStringLiteral("ConfigurarMenuImpresion(1)")));
    EXPECT_EQ(calls.last(), QStringLiteral("MostrarTabQuery(texto 581)"));
}

TEST(DocumentHandshake, HelpOffHidesAGroupWithoutMenu)
{
    // Runs once with an empty menu and once with a non-empty one, each time on a fresh Hosting.
    for (const bool withMenu : {false, true}) {
        Hosting h;
        h.window.publications = {{100ms, "ptyMenu", withMenu ? "Menú" : ""},
                                 {100ms, "ptyAcciones", "Ayuda:=0\r\nBuscar:=1"}};
        const Log calls = h.host(QStringLiteral("/opt/pelmo/System/vymReprice.vbd?x=1"));
        EXPECT_TRUE(calls.contains(QStringLiteral("MostrarGrupoDocumento(%1)").arg(flag(withMenu))))
            << withMenu;
        EXPECT_TRUE(calls.contains(QStringLiteral("NoMostrarCtrls(Ayuda:=0\r\nBuscar:=1)")));
    }
}

TEST(DocumentHandshake, ParametersFromTheLastNavigationAndOtherPages)
{
    Hosting h;
    // The last navigated address, with its surrounding blanks, is stored on the timers. The hosted
    // URL below has no query, and the expected InicializarDocumento argument is the trimmed part
    // after ? of that stored address.
    h.timers.NavegarURL(QStringLiteral(" /opt/pelmo/System/vymCatalog.vbd?psidempresa=12|a=b "), 0);
    h.window.publications = {{100ms, "ptyMenu", ""}, {100ms, "ptyAcciones", ""}};
    EXPECT_TRUE(h.host(QStringLiteral("/opt/pelmo/System/vymCatalog.vbd"))
                    .contains(QStringLiteral("InicializarDocumento(psidempresa=12|a=b)")));

    // A generated menu page only hides the query tab, and a generated chart page causes no call at
    // all.
    EXPECT_EQ(h.host(QStringLiteral("/tmp/i/csctmp_1_menu.htm")), Log{"OcultarTabQuery"});
    EXPECT_TRUE(h.host(QStringLiteral("/tmp/i/csctmp_1_GRAPH_1.htm")).isEmpty());
}

} // namespace
