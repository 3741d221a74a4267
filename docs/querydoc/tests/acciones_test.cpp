// Command codes, pop-up ids, the published menu and the action strings of the report script.
#include "querydoc/accionmenu.h"
#include "querydoc/despachoacciones.h"
#include "querydoc/menupublicado.h"

#include "vb/error.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace querydoc;

TEST(Despacho, CodesAreComparedExactly)
{
    using O = Operacion;
    // OrdenDeCodigo turns a text command code into an Orden; codes with no extra fields compare
    // equal to an Orden that carries only the operation.
    EXPECT_EQ(OrdenDeCodigo(QStringLiteral("GEN_CONSULTAR")), Orden{O::Consultar});
    // One operation can carry different extra fields per code: IMP_VPRNHOJAS2 expects 3 with the
    // flag off, and IMP_IMP1HOJA expects 1 with the flag on.
    EXPECT_EQ(OrdenDeCodigo(QStringLiteral("IMP_VPRNHOJAS2")), (Orden{O::Imprimir, 3, false}));
    EXPECT_EQ(OrdenDeCodigo(QStringLiteral("IMP_IMP1HOJA")), (Orden{O::Imprimir, 1, true}));
    EXPECT_EQ(OrdenDeCodigo(QStringLiteral("FIL_POR")), (Orden{O::MostrarBuscar, 0, false}));
    EXPECT_EQ(OrdenDeCodigo(QStringLiteral("EXP_MAIL")), (Orden{O::ExportarPDF, 0, true}));
    EXPECT_EQ(OrdenDeCodigo(QStringLiteral("PIN_OFF")), (Orden{O::ModoPintura, 0}));
    // The code must match exactly: lower case or a leading blank gives an empty result, and so
    // does a purely numeric code such as 10005.
    EXPECT_FALSE(OrdenDeCodigo(QStringLiteral("gen_consultar")));
    EXPECT_FALSE(OrdenDeCodigo(QStringLiteral(" GEN_CONSULTAR")));
    EXPECT_FALSE(OrdenDeCodigo(QStringLiteral("10005")));
}

// ItemDeCodigoRibbon reads the code as a number and subtracts 10000; only some forms of text are
// turned away.
TEST(Despacho, RibbonCodesOnlyAfterTenThousand)
{
    struct Caso {
        const char *codigo;
        // A value of -1 marks a code expected to give an empty optional, so -1 cannot itself be
        // tested as an item number.
        int item; // -1: ignored
    };
    // Traced from the cases: "9" gives 9 − 10000 = −9991, non-numeric "gen_consultar" reads as 0
    // and gives −10000, "10007.4" drops its fraction to 7, and "20000" gives 10000 with no upper
    // bound. Exactly "10000", empty text and a leading zero or blank give nothing.
    const Caso casos[] = {{"10005", 5},     {"10256", 256},   {"10000", -1},  {"", -1},
                          {"010005", -1},   {" 10005", -1},   {"09999", -1},  {"9", -9991},
                          {"gen_consultar", -10000},          {"10007.4", 7}, {"20000", 10000}};
    for (const Caso &caso : casos) {
        const auto item = ItemDeCodigoRibbon(QString::fromUtf8(caso.codigo));
        // value_or(-1) lets an unexpected empty result fail the comparison with a visible -1.
        if (caso.item == -1)
            EXPECT_FALSE(item) << caso.codigo;
        else
            EXPECT_EQ(item.value_or(-1), caso.item) << caso.codigo;
    }
    // Item numbers are bytes: 256 never names an entry; a lower-case code names none either.
    std::vector<ItemMenu> items(2);
    // Two entries share id 5 so the lookup below shows that BuscarItem returns the first match in
    // table order.
    items[0].id = 5;
    items[0].accion = QStringLiteral("primera");
    items[1].id = 5;
    items[1].accion = QStringLiteral("segunda");
    EXPECT_EQ(BuscarItem(items, 5)->accion, QStringLiteral("primera"));
    EXPECT_EQ(BuscarItem(items, 256), nullptr);
    EXPECT_EQ(BuscarItem(items, -10000), nullptr);
    EXPECT_EQ(BuscarItem(std::vector<ItemMenu>(1), 0), nullptr) << "an empty table has no entries";
}

// OrdenDePopup maps fixed pop-up ids: 81, 83 and 85 give TipoCalculo with the id minus 80 (83 →
// 3), and 100, 103 and 104 give the filter, clear-filters and find operations.
TEST(Despacho, PopupIdsOfTheBuiltInEntriesWin)
{
    EXPECT_EQ(OrdenDePopup(81), (Orden{Operacion::TipoCalculo, 1}));
    EXPECT_EQ(OrdenDePopup(83), (Orden{Operacion::TipoCalculo, 3}));
    EXPECT_EQ(OrdenDePopup(85), (Orden{Operacion::TipoCalculo, 5}));
    EXPECT_EQ(OrdenDePopup(100), (Orden{Operacion::FiltrarSeleccion, 0, true}));
    EXPECT_EQ(OrdenDePopup(103), Orden{Operacion::FiltrosBorrar});
    EXPECT_EQ(OrdenDePopup(104), (Orden{Operacion::MostrarBuscar, 0, true}));
    // Ids just outside those blocks (80, 86, 99), as well as 106 and 1, give no Orden.
    for (int libre : {80, 86, 99, 106, 1})
        EXPECT_FALSE(OrdenDePopup(libre)) << libre;
}

// TextoAcciones writes one Name:=value pair per action in a fixed order, joined by CR LF with no
// trailing separator; a default AccionesEstandar has Ayuda at 0 and the rest at 1.
TEST(MenuPublicado, MenuAndActionsTexts)
{
    AccionesEstandar acciones;
    EXPECT_EQ(TextoAcciones(acciones),
              QStringLiteral("Ayuda:=0\r\nBuscar:=1\r\nFiltrar:=1\r\nOrdenar:=1\r\nGrabar:=1\r\n"
                             "ModoImpresion:=1"));
    // aplicar sets one action by position and returns true for a known position; on Filtrar
    // (position 3) a value of 2 turns it off.
    EXPECT_TRUE(acciones.aplicar(3, 2)) << "only 1 is on";
    EXPECT_FALSE(acciones.filtrar);
    // Buscar (position 4) keeps the 2 as a number, yet the text below still writes it as 1.
    acciones.aplicar(4, 2);
    EXPECT_EQ(acciones.buscar, 2);
    acciones.aplicar(0, 1);
    acciones.aplicar(6, 0);
    // Position 7 is past the last action, so aplicar reports false.
    EXPECT_FALSE(acciones.aplicar(7, 1));
    EXPECT_EQ(TextoAcciones(acciones),
              QStringLiteral("Ayuda:=1\r\nBuscar:=1\r\nFiltrar:=0\r\nOrdenar:=1\r\nGrabar:=1\r\n"
                             "ModoImpresion:=0"));

    // A menu holding only a default entry gives an empty string, without even the title.
    EXPECT_EQ(TextoMenu(QStringLiteral("Título"), std::vector<ItemMenu>(1)), QString());
    // Each entry becomes one line after the title: id + 10000, then parent id + 10000 or 0 without
    // a parent, then caption, tipo, a field left at 0 here, begin, icono, valor and ancho. For
    // example, hijo's parent 3 becomes 10003.
    ItemMenu padre;
    padre.id = 3;
    padre.caption = QStringLiteral("Vistas");
    padre.tipo = 2;
    padre.begin = 1;
    ItemMenu hijo;
    hijo.id = 7;
    hijo.hijoDe = 3;
    hijo.caption = QStringLiteral("Mensual");
    hijo.tipo = 11;
    hijo.icono = 1075;
    hijo.valor = 1;
    hijo.ancho = 80;
    EXPECT_EQ(TextoMenu(QStringLiteral("Mayor"), {padre, hijo}),
              QStringLiteral("Mayor\r\n10003|0|Vistas|2|0|1|0|0|0\r\n"
                             "10007|10003|Mensual|11|0|0|1075|1|80"));
}

namespace {

// A grid row of the tests: texts by column; numbers read as numbers.
FilaActual fila(bool hay, QMap<int, QString> celdas)
{
    // texto raises SubscriptOutOfRange for a column missing from the map, while valor falls back
    // to an empty string; hayFila answers the fixed flag.
    FilaActual f;
    f.hayFila = [hay] { return hay; };
    f.texto = [celdas](int columna) {
        if (!celdas.contains(columna))
            vb::raise(vb::err::SubscriptOutOfRange);
        return celdas.value(columna);
    };
    f.valor = [celdas](int columna) { return vb::Variant(celdas.value(columna)); };
    return f;
}

} // namespace

// With a vymqfs: prefix in any case, the call is split into a procedure, which keeps the blank
// after its name, and arguments, which start with that blank; each [Cn] is filled with column n as
// a literal.
TEST(ResolverAccion, ScriptCallsGetValuesAsLiterals)
{
    const FilaActual f = fila(true, {{0, QStringLiteral("15")},
                                     {1, QStringLiteral("O\"Brien\r")},
                                     {2, QStringLiteral("7")}});
    struct Caso {
        const char *accion;
        const char *procedimiento;
        const char *argumentos;
    };
    // From the cases: 15 and 7 go in bare as numbers, and O"Brien followed by a CR becomes
    // "O""Brien" & Chr(13). Inside quotes already written, the same cell only has its quote
    // doubled, and the CR stays raw.
    const Caso casos[] = {
        {"vymqfs:Detalle [C0], [C2]", "Detalle ", " 15, 7"},
        {"VYMQFS:Detalle", "Detalle", ""},
        {"vymqfs:Ver [C1]", "Ver ", " \"O\"\"Brien\" & Chr(13)"},
        {"vymqfs:Ver \"[C1]\"", "Ver ", " \"O\"\"Brien\r\""},
        // A lower-case placeholder alone is left as written; beside a capital one it is filled.
        {"vymqfs:Ver [c0]", "Ver ", " [c0]"},
        {"vymqfs:Ver [c0], [C2]", "Ver ", " 15, 7"},
        // A value holding a placeholder is not read again.
        {"vymqfs:Ver [C2]", "Ver ", " 7"},
    };
    for (const Caso &caso : casos) {
        const AccionResuelta r = ResolverAccion(QString::fromUtf8(caso.accion), f);
        EXPECT_EQ(r.tipo, AccionResuelta::Tipo::Procedimiento) << caso.accion;
        EXPECT_EQ(r.procedimiento, QString::fromUtf8(caso.procedimiento)) << caso.accion;
        EXPECT_EQ(r.argumentos, QString::fromUtf8(caso.argumentos)) << caso.accion;
    }
    // What a failure names: the call as it stood, its one blank kept once.
    EXPECT_EQ(ResolverAccion(QStringLiteral("vymqfs:Detalle [C0], [C2]"), f).accion,
              QStringLiteral("Detalle 15, 7"));
    // A cell whose text is itself [C0] is quoted once as text rather than expanded again.
    const FilaActual recursiva = fila(true, {{0, QStringLiteral("[C0]")}});
    EXPECT_EQ(ResolverAccion(QStringLiteral("vymqfs:Ver [C0]"), recursiva).argumentos,
              QStringLiteral(" \"[C0]\""));
}

// vymobj: actions resolve to Navegar, and a cell containing ;; inside a vymcod request raises
// vb::Error.
TEST(ResolverAccion, NavigationsNoRowAndBadPlaceholders)
{
    const FilaActual f = fila(true, {{0, QStringLiteral("12")}, {1, QStringLiteral("a;;b")}});
    // In a navigation the value goes in bare: CU[C0], with column 0 holding 12, becomes CU12, with
    // no quotes.
    AccionResuelta r = ResolverAccion(QStringLiteral("vymobj:WCuentas<prm>Ver:=CU[C0]</prm>"), f);
    EXPECT_EQ(r.tipo, AccionResuelta::Tipo::Navegar);
    EXPECT_EQ(r.accion, QStringLiteral("vymobj:WCuentas<prm>Ver:=CU12</prm>"));
    EXPECT_THROW(ResolverAccion(QStringLiteral("vymcod:pagina<prm>[prmX]:=[C1]</prm>"), f),
                 vb::Error)
        << "a cell cannot add pairs to a request";

    // No data row: an action that needs one is dropped; one that does not still runs.
    const FilaActual vacia = fila(false, {});
    EXPECT_EQ(ResolverAccion(QStringLiteral("vymqfs:Ver [C0]"), vacia).tipo,
              AccionResuelta::Tipo::Nada);
    EXPECT_EQ(ResolverAccion(QStringLiteral("vymqfs:Ver"), vacia).tipo,
              AccionResuelta::Tipo::Procedimiento);

    // A non-numeric column, a column the row lacks (9), a negative number and inner blanks all
    // raise vb::Error, with or without a recognised prefix.
    for (const char *mala : {"vymqfs:Ver [Cx]", "vymqfs:Ver [C9]", "x[C-1]", "x[C 1 2]"})
        EXPECT_THROW(ResolverAccion(QString::fromUtf8(mala), f), vb::Error) << mala;
    // A column written with a leading zero is still column 0, and the filling ends.
    EXPECT_EQ(ResolverAccion(QStringLiteral("pagina[C00]"), f).accion, QStringLiteral("pagina12"));
}
