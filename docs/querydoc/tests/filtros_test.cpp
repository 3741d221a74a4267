// The filter panel's rules over plain models of its controls: the filter-state text, the
// printed description, the Enter walk and the month periods.
#include "modelofiltros.h"

#include "querydoc/descripcionfiltros.h"
#include "querydoc/estadofiltros.h"
#include "querydoc/focofiltros.h"
#include "common/periodos.h"

#include "vb/regional.h"

#include <gtest/gtest.h>

using namespace querydoc;

namespace {

// The field separator the filter-state writer puts between fields; tests compare against it and
// count it.
const QString S = QStringLiteral("@\u00B7\u00AC");

// Test texts write the field separator as "|".
QString conSeparador(const char *texto)
{
    // Turns each "|" into S, so "1|abc|" becomes 1, S, abc, S; a literal "|" cannot appear as data
    // in such texts.
    return QString::fromUtf8(texto).replace(QLatin1Char('|'), S);
}

// Each test starts from Spanish regional settings; llamadas records every procedure the restore
// runs through ejecutar as name, a space and the arguments.
class EstadoFiltros : public ::testing::Test {
protected:
    void SetUp() override { vb::setRegional(vb::RegionalSettings::spanishDefaults()); }

    QStringList llamadas;
    EjecutarProcedimiento ejecutar = [this](const QString &nombre, const QString &argumentos) {
        llamadas.append(nombre + QLatin1Char(' ') + argumentos);
    };
};

// A panel with every kind of control holding a value.
void llenar(modelo::Panel &p)
{
    p.cuenta.vis = p.ente.vis = p.periodo.vis = p.articulo.vis = true;
    p.cuenta.valor = QStringLiteral("570001 Caja");
    p.cuenta.etiqueta = QStringLiteral("120:7:0");
    p.ente.valor = QStringLiteral("Ferretería Sur");
    p.ente.etiqueta = QStringLiteral("44");
    p.texto(0).valor = QStringLiteral("abc");
    p.texto(3).valor = QStringLiteral("x");
    p.texto(3).etiqueta = QStringLiteral("t3");
    p.combo(0).items = {QStringLiteral("Uno"), QStringLiteral("Dos")};
    // Position 1 selects "Dos", which the description later prints.
    p.combo(0).posicion = 1;
    p.combo(0).etiqueta = QStringLiteral("c0");
    p.combo(2).items = {QStringLiteral("A")};
    p.periodo.items = {QStringLiteral("Marzo 2026"), QStringLiteral("Febrero 2026")};
    p.periodo.posicion = 1;
    p.fecha(0).setValor(QDate(2026, 2, 1));
    p.fecha(1).setValor(QDate(2026, 2, 28));
    p.fecha(1).etiqueta = QStringLiteral("hasta");
    // A check value of 1 is described as "Si" and 2 as "No".
    p.check(1).v = 1;
    p.check(2).v = 2;
    p.importe(1).setImporte(0.5);
    p.importe(2).setImporte(-1234567.25);
    // Sets article 120, variety 7; restoring it makes ejecutar record "Articulo_Change 120, 7".
    p.articulo.FindArticuloByID(120, 7);
    p.articulo.incluir = true;
}

// The same panel layout with nothing entered.
void vaciar(modelo::Panel &p)
{
    // The bare calls such as p.texto(0) give this panel the same indexed controls as llenar's,
    // with no values, so a restore has a control for each line.
    p.cuenta.vis = p.ente.vis = p.periodo.vis = p.articulo.vis = true;
    p.texto(0);
    p.texto(3);
    p.combo(0).items = {QStringLiteral("Uno"), QStringLiteral("Dos")};
    p.combo(2).items = {QStringLiteral("A")};
    p.periodo.items = {QStringLiteral("Marzo 2026"), QStringLiteral("Febrero 2026")};
    p.fecha(0);
    p.fecha(1);
    p.check(1);
    p.check(2);
    p.importe(1);
    p.importe(2);
}

} // namespace

TEST_F(EstadoFiltros, TheExampleIsWrittenWithAPointDecimalOnACommaWorkstation)
{
    modelo::Panel p;
    p.texto(1).valor = QStringLiteral("abc");
    p.check(1);
    p.importe(1).setImporte(1500.5);
    // Sections come in the order Filter, TextBox, CheckBox, Calculadora, each line being index, S,
    // value, S, with CRLF endings; check 1 left at its default is written as 0, and the amount is
    // written with a point although the settings use a comma.
    const QString esperado = conSeparador("[Filter]\r\n0[/Filter]\r\n"
                                            "[TextBox]\r\n1|abc|\r\n[/TextBox]\r\n"
                                            "[CheckBox]\r\n1|0|\r\n[/CheckBox]\r\n"
                                            "[Calculadora]\r\n1|1500.5|\r\n[/Calculadora]");
    EXPECT_EQ(ObtenerEstadoFiltros(p.c, 0), esperado);

    modelo::Panel vacio;
    // The second argument is what the [Filter] section holds.
    EXPECT_EQ(ObtenerEstadoFiltros(vacio.c, 2), QStringLiteral("[Filter]\r\n2[/Filter]\r\n"))
        << "only the grid-filter state when no filter control is visible";
}

TEST_F(EstadoFiltros, EverySectionAndKindComesBackOnACommaWorkstation)
{
    modelo::Panel origen;
    llenar(origen);
    const QString texto = ObtenerEstadoFiltros(origen.c, 1);
    // Dates are written in ISO form.
    EXPECT_TRUE(texto.contains(conSeparador("[Date]\r\n0|2026-02-01|"))) << qPrintable(texto);
    // The Articulo section follows the Calculadora closing tag with no line break.
    EXPECT_TRUE(texto.contains(QStringLiteral("[/Calculadora][Articulo]")));

    modelo::Panel destino;
    vaciar(destino);
    RestaurarEstadoFiltros(destino.c, texto, ejecutar);

    EXPECT_EQ(destino.cuenta.valor, QStringLiteral("570001 Caja"));
    EXPECT_EQ(destino.cuenta.etiqueta, QStringLiteral("120:7:0")) << "the tag is written after the text";
    EXPECT_EQ(destino.ente.valor, QStringLiteral("Ferretería Sur"));
    EXPECT_EQ(destino.ente.etiqueta, QStringLiteral("44"));
    EXPECT_EQ(destino.texto(0).valor, QStringLiteral("abc"));
    EXPECT_EQ(destino.texto(3).valor, QStringLiteral("x"));
    EXPECT_EQ(destino.texto(3).etiqueta, QStringLiteral("t3"));
    EXPECT_EQ(destino.combo(0).posicion, 1);
    EXPECT_EQ(destino.combo(0).etiqueta, QStringLiteral("c0"));
    // combo(2) has an item, but llenar set no position for it.
    EXPECT_EQ(destino.combo(2).posicion, -1) << "nothing chosen comes back as nothing chosen";
    EXPECT_EQ(destino.periodo.posicion, 1);
    EXPECT_EQ(destino.fecha(0).fecha, QDate(2026, 2, 1));
    EXPECT_EQ(destino.fecha(1).fecha, QDate(2026, 2, 28));
    EXPECT_EQ(destino.fecha(1).etiqueta, QStringLiteral("hasta"));
    EXPECT_EQ(destino.check(1).v, 1);
    EXPECT_EQ(destino.check(2).v, 2);
    EXPECT_DOUBLE_EQ(destino.importe(1).monto, 0.5) << "0,5 must survive a comma-decimal workstation";
    EXPECT_DOUBLE_EQ(destino.importe(2).monto, -1234567.25);
    EXPECT_EQ(destino.articulo.idArticulo, 120);
    EXPECT_EQ(destino.articulo.idVariedad, 7);
    EXPECT_TRUE(destino.articulo.incluir);
    EXPECT_EQ(llamadas, QStringList{QStringLiteral("Articulo_Change 120, 7")});

    EXPECT_EQ(ObtenerEstadoFiltros(destino.c, 1), texto) << "a restored panel writes the same text";
}

TEST_F(EstadoFiltros, ValuesHoldingTheSeparatorOrLineEndsComeBackExactly)
{
    const QStringList valores{QStringLiteral("a@\u00B7\u00ACb"), QStringLiteral("uno\r\ndos\nfin\r"),
                              QStringLiteral("\u00B7.\u00B7r\u00B7"), QStringLiteral("@\u00B7\u00AC")};
    for (const QString &valor : valores) {
        modelo::Panel origen;
        origen.cuenta.vis = true;
        origen.cuenta.valor = valor;
        origen.cuenta.etiqueta = valor;
        origen.texto(2).valor = valor;
        origen.texto(2).etiqueta = QStringLiteral("t");
        origen.texto(5).valor = QStringLiteral("después");
        const QString texto = ObtenerEstadoFiltros(origen.c, 0);
        // The count is 5 for every value, even one equal to S, so separators inside values are not
        // written as S.
        EXPECT_EQ(texto.count(S), 5) << "only the writer's own separators";

        modelo::Panel destino;
        destino.cuenta.vis = true;
        destino.texto(2);
        destino.texto(5);
        RestaurarEstadoFiltros(destino.c, texto, ejecutar);
        EXPECT_EQ(destino.cuenta.valor, valor);
        EXPECT_EQ(destino.cuenta.etiqueta, valor);
        EXPECT_EQ(destino.texto(2).valor, valor);
        EXPECT_EQ(destino.texto(2).etiqueta, QStringLiteral("t"));
        EXPECT_EQ(destino.texto(5).valor, QStringLiteral("después"));
    }
}

TEST_F(EstadoFiltros, SectionsAreFoundInAnyCaseAndOrderAndOthersAreIgnored)
{
    modelo::Panel p;
    vaciar(p);
    // Section names match regardless of case, a closing tag may differ in case from its opening
    // one, and the unknown Grafico section is skipped.
    const QString texto = conSeparador("[Grafico]\r\n9|zz\r\n[/Grafico]\r\n"
                                         "[combobox]\r\n0|1||Dos\r\n[/COMBOBOX]\r\n"
                                         "[textbox]\r\n0|uno|\r\n0|dos|\r\n[/textbox]\r\n"
                                         "[TextBox]\r\n3|ignorada|\r\n[/TextBox]\r\n");
    RestaurarEstadoFiltros(p.c, texto, ejecutar);
    EXPECT_EQ(p.combo(0).posicion, 1);
    EXPECT_EQ(p.texto(0).valor, QStringLiteral("dos")) << "two lines for one index: the later wins";
    EXPECT_TRUE(p.texto(3).valor.isEmpty()) << "only the first section of a name is read";
    // Printing reads the first index-0 line of the first TextBox section, "uno", whereas the
    // restore keeps the later "dos".
    EXPECT_EQ(AplicarValoresFiltro({}, SeccionFiltro(texto, seccion::Texto), clase::Texto, 0),
              QStringLiteral("uno"))
        << "for printing the first line of the index gives the value";
}

TEST_F(EstadoFiltros, WhatTheTextLacksOrTheControlsRejectLeavesThemAsTheyWere)
{
    modelo::Panel p;
    vaciar(p);
    p.texto(0).vis = false;
    p.texto(0).valor = QStringLiteral("oculta");
    p.fecha(0).setValor(QDate(2025, 1, 1));
    p.importe(1).setImporte(7);
    p.articulo.FindArticuloByID(7, 0);
    p.combo(2).posicion = 0;

    modelo::Panel origen;
    origen.texto(0).valor = QStringLiteral("otra");
    origen.importe(1).setImporte(0);
    EXPECT_FALSE(ObtenerEstadoFiltros(origen.c, 0).contains(QStringLiteral("[Date]")))
        << "a date box without a value is not written";

    // An empty text is the only case here that leaves the article box as it was; a text lacking an
    // Articulo section empties it.
    RestaurarEstadoFiltros(p.c, QString(), ejecutar);
    EXPECT_EQ(p.articulo.idArticulo, 7) << "an empty text changes nothing";

    // Combo 2 has one item, so position 9 is out of range; date 0 gets a text that is no date, and
    // index 9 names no date control.
    const QString texto = conSeparador("[ComboBox]\r\n2|9||\r\n[/ComboBox]\r\n"
                                         "[Date]\r\n0|no es fecha|\r\n9|2026-01-01|\r\n[/Date]\r\n"
                                         "[Calculadora]\r\n1|0|\r\n[/Calculadora]");
    RestaurarEstadoFiltros(p.c, texto, ejecutar);
    EXPECT_EQ(p.combo(2).posicion, 0) << "a position beyond the list";
    EXPECT_EQ(p.fecha(0).fecha, QDate(2025, 1, 1)) << "a text that is no date, a member that is missing";
    EXPECT_DOUBLE_EQ(p.importe(1).monto, 7) << "an amount of 0 is never restored";
    EXPECT_EQ(p.articulo.idArticulo, 0) << "a text without an article empties the box";
    EXPECT_TRUE(p.articulo.valor.isEmpty());
    EXPECT_TRUE(llamadas.isEmpty());

    RestaurarEstadoFiltros(p.c, conSeparador("[Articulo]\r\n0|0|1|x\r\n[/Articulo]\r\n"),
                           ejecutar);
    EXPECT_TRUE(llamadas.isEmpty()) << "an article id 0 loads nothing";
}

TEST_F(EstadoFiltros, TheDescriptionGivesEachControlsLabelAndPrintedValue)
{
    modelo::Panel p;
    llenar(p);
    // A control takes the trimmed title of the visible label with the highest tab below its own:
    // date tab 4 takes "Desde" from tab 3, while date 6, account 9 and amount 10 take "Hasta" from
    // tab 5, passing over the hidden label at tab 5.
    p.etiqueta(0).titulo = QStringLiteral(" Desde ");
    p.etiqueta(0).tab = 3;
    p.etiqueta(1).titulo = QStringLiteral("Hasta");
    p.etiqueta(1).tab = 5;
    p.etiqueta(2).titulo = QStringLiteral("Oculta");
    p.etiqueta(2).tab = 5;
    p.etiqueta(2).vis = false;
    p.fecha(0).tab = 4;
    p.fecha(1).tab = 6;
    p.check(1).titulo = QStringLiteral("Con saldo");
    p.check(1).tab = 7;
    p.check(2).titulo = QStringLiteral("Gris");
    p.check(2).tab = 8;
    p.cuenta.tab = 9;
    p.importe(1).tab = 10;
    p.combo(2).vis = false;
    p.texto(3).valor = QStringLiteral("  ");
    // The appended second CheckBox section is never read, so check 9 has no saved line and prints
    // with an empty value.
    const QString estado = ObtenerEstadoFiltros(p.c, 0) +
                           conSeparador("[CheckBox]\r\n9|1|\r\n[/CheckBox]\r\n");
    p.check(9).titulo = QStringLiteral("Sin línea");
    p.check(9).tab = 11;

    std::vector<std::pair<int, QString>> items;
    for (const ItemDescripcionFiltro &item : DescribirFiltros(p.c, estado))
        items.emplace_back(item.TabIndex, item.Descripcion);
    // Items come grouped by control kind, not in tab order; controls left at tab 0 have no label,
    // which gives a leading space, and amounts print with a decimal comma.
    const std::vector<std::pair<int, QString>> esperado{
        {4, QStringLiteral("Desde 01/02/2026")},
        {6, QStringLiteral("Hasta 28/02/2026")},
        {0, QStringLiteral(" Dos")},
        {7, QStringLiteral("Con saldo: Si")},
        {8, QStringLiteral("Gris: No")},
        {11, QStringLiteral("Sin línea: ")},
        {9, QStringLiteral("Hasta 570001 Caja")},
        {0, QStringLiteral(" Ferretería Sur")},
        {0, QStringLiteral(" abc")},
        {0, QStringLiteral(" Artículo 120")},
        {10, QStringLiteral("Hasta 0,5")},
        {0, QStringLiteral(" -1234567,25")},
    };
    EXPECT_EQ(items, esperado) << "the period is never described, a blank text box neither";

    modelo::Panel vacio;
    // An empty panel still yields one item, with tab 0 and no text.
    const auto nada = DescribirFiltros(vacio.c, QString());
    ASSERT_EQ(nada.size(), 1u);
    EXPECT_EQ(nada[0].TabIndex, 0);
    EXPECT_TRUE(nada[0].Descripcion.isEmpty());
}

TEST(SiguienteFiltro, EnterGoesToTheNextFilterInTabOrderOrRunsTheQuery)
{
    using T = ParadaFoco::Tipo;
    // Each stop gives a kind and a tab; per the cases below, the third field false marks tab 3 as
    // without tab stop and the fourth field false hides tab 4.
    const std::vector<ParadaFoco> panel{
        {T::Filtro, 1},        {T::Otro, 2},                 {T::Filtro, 3, false},
        {T::Filtro, 4, true, false}, {T::Filtro, 6},         {T::Grilla, 9},
        {T::Filtro, 12},       {T::Filtro, 5},
    };
    struct Caso {
        int16_t activo;
        int esperado;
    } casos[] = {
        {0, 0},  // the first filter
        {1, 7},  // skips the button, the control without tab stop and the hidden one
        {5, 4},
        {6, -1}, // the last filter before the grid runs the query
        {9, -1}, // past the grid
        {12, -1},
    };
    // The result is an index into the vector: from tab 1 the next usable filter is tab 5, at index
    // 7; from tab 6 the next filter, tab 12, lies past the grid's tab 9, giving -1.
    for (const Caso &caso : casos)
        EXPECT_EQ(SiguienteFiltro(panel, 9, caso.activo), caso.esperado) << "from " << caso.activo;
    EXPECT_EQ(SiguienteFiltro(panel, 3, 1), -1) << "a grid placed before the next filter bounds it";
    EXPECT_EQ(FocoPrimerFiltro(panel), 0);
    // Gives -1 when the stop with the lowest tab is not a filter.
    EXPECT_EQ(FocoPrimerFiltro({{T::Otro, 1}, {T::Filtro, 2}}), -1);
}

TEST(Periodos, TwelveMonthsNewestFirstAndTheirRanges)
{
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
    // Items run from the given date's month back eleven months, and dato holds how many months
    // back each one is.
    const auto items = common::PeriodosMensuales(QDate(2026, 3, 31));
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0].texto, QStringLiteral("Marzo 2026"));
    EXPECT_EQ(items[1].texto, QStringLiteral("Febrero 2026"));
    EXPECT_EQ(items[1].dato, 1);
    EXPECT_EQ(items[11].texto, QStringLiteral("Abril 2025"));
    EXPECT_EQ(items[11].dato, 11);

    struct Caso {
        QDate hoy;
        int atras;
        QDate desde, hasta;
    } casos[] = {
        {QDate(2024, 3, 31), 1, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2026, 1, 15), 11, QDate(2025, 2, 1), QDate(2025, 2, 28)},
        {QDate(2026, 3, 31), 0, QDate(2026, 3, 1), QDate(2026, 3, 31)},
        {QDate(2026, 4, 1), 1, QDate(2026, 3, 1), QDate(2026, 3, 31)},
    };
    // RangoPeriodo gives the first and last day of the month that lies atras months before hoy's
    // month: leap February 2024 ends on the 29th, and 11 months back from January 2026 crosses
    // into February 2025.
    for (const Caso &caso : casos) {
        const auto [desde, hasta] = common::RangoPeriodo(caso.hoy, caso.atras);
        EXPECT_EQ(desde, caso.desde) << qPrintable(caso.hoy.toString(Qt::ISODate));
        EXPECT_EQ(hasta, caso.hasta) << qPrintable(caso.hoy.toString(Qt::ISODate));
    }
}
