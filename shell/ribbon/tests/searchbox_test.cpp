/*
 * Tests for the ribbon search box, written as expectations. BuscarAcciones filters a dictionary of
 * actions by the typed text. UltimasAcciones keeps the recent picks. LlenarListasBuscador fills
 * the results and recents galleries and sizes them. ControladorBuscador ties these to the command
 * bars: notifications from the box queue a search, Buscar runs it and opens the drop-down, and
 * choosing an entry calls the executor with the entry's ID and parameters.
 */
#include "fakes.h"

#include "ribbon/ribbonbuilder.h"
#include "ribbon/searchbox.h"
#include "ribbon/searchboxcontroller.h"

#include "ui/commandbar.h"
#include "ui/commandbars.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace ribbon {
namespace {

std::vector<AccionBuscador> diccionario()
{
    // "Balancete" is the only entry found through its description. "Recuentos" holds "cuen" only
    // inside a word. "Libro diario" is the only entry with parameters, so a later test can check
    // that they are passed on.
    return {
        {1057, "Mayor de Cuentas", "", ""},
        {1056, "Plan de Cuentas", "", ""},
        {1103, "Cuentas Corrientes", "", ""},
        {1062, "Recuentos de movimientos", "", ""},
        {1129, "Balancete", "Sumas y saldos de cuentas", ""},
        {1065, "Conciliación de Cuentas", "", ""},
        {3000, "Libro diario", "", "43·#4"},
    };
}

QStringList nombres(const std::vector<AccionBuscador> &acciones)
{
    QStringList lista;
    for (const AccionBuscador &a : acciones)
        lista << a.Nombre;
    return lista;
}

TEST(SearchBox, MatchesTheStartOfTheNameOrOfAWordOfNameOrDescription)
{
    struct Caso {
        const char *tipeado;
        QStringList esperado;
    };
    // Each typed word must match the start of a word, and the words must come in the same order as
    // in the name, so "cuentas mayor" finds nothing. Matching ignores case and works on accented
    // capitals. An empty or blank entry, or one or two asterisks, finds nothing, while "***" lists
    // the whole dictionary. "?" stands for any single character.
    const Caso casos[] = {
        {"cuen",
         {"Mayor de Cuentas", "Plan de Cuentas", "Cuentas Corrientes", "Balancete",
          "Conciliación de Cuentas"}},
        {"CUENTAS CO", {"Cuentas Corrientes"}},
        {"mayor cuentas", {"Mayor de Cuentas"}},
        {"cuentas mayor", {}},
        {"CONCILIACIÓN", {"Conciliación de Cuentas"}},
        {"uentas", {}},
        {"", {}},
        {"*", {}},
        {"**", {}},
        {" ", {}},
        {"***",
         {"Mayor de Cuentas", "Plan de Cuentas", "Cuentas Corrientes", "Recuentos de movimientos",
          "Balancete", "Conciliación de Cuentas", "Libro diario"}},
        {"di?rio", {"Libro diario"}},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(nombres(BuscarAcciones(diccionario(), QString::fromUtf8(caso.tipeado))),
                  caso.esperado)
            << caso.tipeado;
}

// entradas() always gives three slots, and empty slots show ID 0. An entry is the same one only
// when both its ID and its parameters are equal, so 3000 with two parameter texts fills two slots.
// Adding an entry that is already present moves it to the front. A fourth distinct entry drops the
// oldest.
TEST(SearchBox, RecentListKeepsThreeDistinctActionsMostRecentFirst)
{
    UltimasAcciones ultimas;
    auto ids = [&] {
        QStringList l;
        for (const AccionBuscador &a : ultimas.entradas())
            l << QStringLiteral("%1%2").arg(a.ID).arg(a.Parametros);
        return l.join(' ');
    };
    EXPECT_EQ(ids(), "0 0 0");
    ultimas.Agregar(1057, "Mayor", "");
    ultimas.Agregar(1057, "Mayor", "");
    EXPECT_EQ(ids(), "1057 0 0");
    ultimas.Agregar(3000, "Diario", "43·#4");
    ultimas.Agregar(3000, "Balance", "43·#10");
    EXPECT_EQ(ids(), "300043·#10 300043·#4 1057");
    ultimas.Agregar(1057, "Mayor", "");
    EXPECT_EQ(ids(), "1057 300043·#10 300043·#4");
    ultimas.Agregar(1056, "Plan", "");
    EXPECT_EQ(ids(), "1056 1057 300043·#10");
    // The slot keeps the name given when the entry was last added.
    EXPECT_EQ(ultimas.entradas()[1].Nombre, "Mayor");
}

TEST(SearchBox, ListHeightsFollowTheNumberOfEntries)
{
    QWidget form;
    ui::CommandBars bars(&form);
    ui::CommandBar popup(&bars, ui::BarType::Popup, "Combo Popup");
    ui::CommandBarControl *resultados = popup.Controls().Add(ui::ControlType::Gallery, 3002, "");
    ui::CommandBarControl *recientes = popup.Controls().Add(ui::ControlType::Gallery, 3003, "");
    const TextoRecurso texto = [](int32_t id) { return QStringLiteral("T%1").arg(id); };
    UltimasAcciones ultimas;

    struct Caso {
        int n;
        int alto;
        bool barra;
    };
    // Every row is 30 high, and the list stops growing at 305. Beyond that height a scroll bar
    // appears: 13 rows (390) get one, 12 rows (360) do not. No rows give height 0, and then the
    // function returns false.
    for (const Caso &caso :
         {Caso{13, 305, true}, Caso{12, 305, false}, Caso{1, 30, false}, Caso{0, 0, false}}) {
        const std::vector<AccionBuscador> lista(static_cast<size_t>(caso.n),
                                                AccionBuscador{1057, "Mayor", "", ""});
        EXPECT_EQ(LlenarListasBuscador(lista, ultimas, *resultados, *recientes, texto), caso.n > 0);
        EXPECT_EQ(resultados->Height(), caso.alto) << caso.n;
        EXPECT_EQ(resultados->ShowScrollBar(), caso.barra) << caso.n;
    }

    for (int id : {1056, 1057, 1103})
        ultimas.Agregar(id, QString::number(id), "");
    // With no results the call still returns true because recent entries exist. The recents
    // gallery lists a label, captioned from texto(253), followed by the three entries, newest
    // (1103) first. Its height is 100 for these four items.
    EXPECT_TRUE(LlenarListasBuscador({}, ultimas, *resultados, *recientes, texto));
    EXPECT_EQ(recientes->Height(), 100);
    ASSERT_EQ(recientes->Items().size(), 4u);
    EXPECT_TRUE(recientes->Items()[0].isLabel);
    EXPECT_EQ(recientes->Items()[0].caption, "T253");
    EXPECT_EQ(recientes->Items()[1].id, 1103);
}

TEST(SearchBox, TypingSearchesAndChoosingRunsTheCommand)
{
    QWidget form;
    ui::CommandBars bars(&form);
    testing::FakeDialogs dialogs;
    const TextoRecurso texto = [](int32_t id) { return QStringLiteral("T%1").arg(id); };
    RibbonConstruido r = ConfigurarRibbon(bars, texto, 0, dialogs);
    std::vector<std::pair<int32_t, QString>> ejecutados;
    // Translation is the identity, so names reach the galleries unchanged. The executor only
    // records each (ID, parameters) pair it receives.
    ControladorBuscador buscador(
        bars, r, diccionario(), [](const QString &t) { return t; }, texto,
        [&](int32_t id, const QString &p) { ejecutados.emplace_back(id, p); }, dialogs);

    // Notification 3 comes before the edit notification 5, so the edit finds the box focused and
    // queues a search. The last block shows that the same edit without focus queues nothing.
    bars.raiseNotify(r.buscador, 3);
    r.buscador->setText("diario");
    bars.raiseNotify(r.buscador, 5);
    EXPECT_TRUE(buscador.busquedaPendiente());
    buscador.Buscar();
    EXPECT_EQ(buscador.estado(), ControladorBuscador::Abierto);
    EXPECT_TRUE(r.buscador->IsDroppedDown());
    ASSERT_EQ(r.resultados->Items().size(), 1u);

    // Choosing the result runs its command with its parameter and lists it as recent.
    r.resultados->setSelectedItem(0);
    buscador.EjecutarAccionBuscador(true);
    ASSERT_EQ(ejecutados.size(), 1u);
    EXPECT_EQ(ejecutados[0], std::make_pair(int32_t(3000), QString("43·#4")));
    EXPECT_EQ(buscador.ultimas().entradas()[0].Nombre, "Libro diario");
    // The recents gallery holds the label plus the one entry just run.
    ASSERT_EQ(r.ultimas->Items().size(), 2u);

    // Picking the recent entry runs it again and leaves the box.
    r.ultimas->setSelectedItem(1);
    // Item 1 is the entry, because item 0 is the label. Notification 4114 on the recents gallery
    // runs the selected entry.
    bars.raiseNotify(r.ultimas, 4114);
    ASSERT_EQ(ejecutados.size(), 2u);
    EXPECT_EQ(ejecutados[1].first, 3000);
    EXPECT_EQ(buscador.estado(), ControladorBuscador::SinFoco);

    // An edit while the box has no focus starts no search.
    r.buscador->setText("mayor");
    bars.raiseNotify(r.buscador, 5);
    EXPECT_FALSE(buscador.busquedaPendiente());
    EXPECT_TRUE(dialogs.errores.isEmpty());
}

} // namespace
} // namespace ribbon
