/*
 * Tests the per-workstation printer settings of document types: roll-change checks (CambioRollo),
 * the printer grid (GrillaImpresoras) and the single-type save GrabarCFGImpresora. Each test seeds
 * stored rows through the fixture's impresoras with (type, key, value) triples, acts, then reads
 * single values back with enArchivo. The Impresoras fixture installs a fake printer source before
 * every test, so printer and tray lists are fixed. Across the tests, branch-1 types that store the
 * same printer and tray share one roll and ticket flag.
 */
#include "fixture.h"

#include "doctypecfg/archivocfg.h"
#include "doctypecfg/impresorascfg.h"
#include "doctypecfg/rollocfg.h"

#include "vb/error.h"

namespace doctypecfg::prueba {
namespace {

// The demo's branch 1 configures the types 1 to 5 (all issued; 5 is the receipt), named
// "Factura contado", "Factura crédito", "Nota de crédito", "Nota de débito" and "Recibo".

// Two printers: one with trays (one of them numbered too high to offer, one with a 24-character
// name), one that reports none.
FuenteImpresoras dosImpresoras()
{
    // The list returns 'Laser ' with a trailing space. The grid is expected to show it as 'Laser',
    // and the tray lambda trims the name it gets, so either form finds the trays.
    return {[] {
                return QStringList{QStringLiteral("Laser "), QStringLiteral("Ticket")};
            },
            [](const QString &nombre) {
                // Any name other than Laser, Ticket included, gets an empty vector: the printer
                // that reports no trays.
                std::vector<ui::PrinterTray> bandejas;
                // Tray 1001 is expected to be left out of every list built from these, while trays
                // 1 and 4 appear as 'number- name'.
                if (nombre.trimmed() == QLatin1String("Laser"))
                    bandejas = {{1, QStringLiteral("Superior")},
                                {4, QStringLiteral("Alimentación manual 24c")},
                                {1001, QStringLiteral("Privada")}};
                return bandejas;
            }};
}

class Rollo : public BaseDemoConIdioma {};

TEST_F(Rollo, EntradaYConsecutivo)
{
    using F = CambioRollo::Falta;
    // Each case pairs a series and a number with the first fault expected. A blank or space-only
    // series fails before the number is looked at. A blank number is Numero. Anything that is not
    // a plain integer, whether it has a dot, a comma or letters, is NumeroNoEntero.
    const struct {
        const char *serie, *numero;
        F esperado;
    } casos[] = {{"", "1", F::Serie},
                 {" ", "1", F::Serie},
                 {"A", " ", F::Numero},
                 {"A", "1.5", F::NumeroNoEntero},
                 {"A", "1,5", F::NumeroNoEntero},
                 {"A", "x", F::NumeroNoEntero},
                 {"A", "124", F::Nada}};
    for (const auto &c : casos)
        EXPECT_EQ(
            CambioRollo::ValidarEntrada(QString::fromUtf8(c.serie), QString::fromUtf8(c.numero)),
            c.esperado)
            << c.serie << '-' << c.numero;

    // Type 1 stores a well-formed roll, A-123. Type 2's roll, A-1-2, has two dashes, which the
    // checks below treat as nothing usable.
    impresoras({{QStringLiteral("1"), QStringLiteral("Rollo"), QStringLiteral("A-123")},
                {QStringLiteral("2"), QStringLiteral("Rollo"), QStringLiteral("A-1-2")}});
    const CambioRollo rollo(1);
    // Compared with type 1's A-123, 'a' with 124 is 123 + 1 and the series matches regardless of
    // case, so no question is returned. A-125 skips a number and yields the full prompt quoting
    // both rolls.
    EXPECT_EQ(rollo.PreguntaNoConsecutivo(QStringLiteral("a"), QStringLiteral("124")), QString());
    EXPECT_EQ(rollo.PreguntaNoConsecutivo(QStringLiteral("A"), QStringLiteral("125")),
              QStringLiteral("La numeración del nuevo rollo no parece ser consecutiva a la "
                             "numeración del rollo anterior.\r\nNueva = 'A-125'   Anterior = "
                             "'A-123'.\r\n\r\n¿Igualmente desea continuar con la sustitución "
                             "del rollo?"));
    // A different series counts as not consecutive whatever the number.
    EXPECT_TRUE(rollo.PreguntaNoConsecutivo(QStringLiteral("B"), QStringLiteral("1"))
                    .contains(QStringLiteral("Nueva = 'B-1'")));
    // Nothing usable stored: no question.
    EXPECT_EQ(CambioRollo(2).PreguntaNoConsecutivo(QStringLiteral("Z"), QStringLiteral("9")),
              QString());
    // Type 3 has no stored roll at all.
    EXPECT_EQ(CambioRollo(3).PreguntaNoConsecutivo(QStringLiteral("Z"), QStringLiteral("9")),
              QString());
}

TEST_F(Rollo, SeCompartePorImpresoraYBandeja)
{
    // Types 1, 2 and 5 share printer P with tray 2, and type 3 uses tray 3. Type 6 is not one of
    // branch 1's types.
    impresoras({{QStringLiteral("1"), QStringLiteral("Impresora"), QStringLiteral("P")},
                {QStringLiteral("1"), QStringLiteral("Bandeja"), QStringLiteral("2")},
                {QStringLiteral("2"), QStringLiteral("Impresora"), QStringLiteral("P")},
                {QStringLiteral("2"), QStringLiteral("Bandeja"), QStringLiteral("2")},
                {QStringLiteral("5"), QStringLiteral("Impresora"), QStringLiteral("P")},
                {QStringLiteral("5"), QStringLiteral("Bandeja"), QStringLiteral("2")},
                {QStringLiteral("3"), QStringLiteral("Impresora"), QStringLiteral("P")},
                {QStringLiteral("3"), QStringLiteral("Bandeja"), QStringLiteral("3")},
                {QStringLiteral("6"), QStringLiteral("Impresora"), QStringLiteral("P")},
                {QStringLiteral("6"), QStringLiteral("Bandeja"), QStringLiteral("2")}});
    CambioRollo rollo(2);
    // The title quotes the printer and tray stored for the type given to the constructor, here P
    // and 2.
    EXPECT_EQ(rollo.textoTitulo(), QStringLiteral("Ingrese serie y número del nuevo rollo a "
                                                  "utilizar en la impresora P (2)."));
    // The series and number are trimmed (' a ' and '124 ' become 'a-124'). The roll is written to
    // every branch-1 type on P tray 2, and to no other.
    ASSERT_TRUE(rollo.Actualizar(*conexion, 1, QStringLiteral(" a "), QStringLiteral("124 ")));
    EXPECT_EQ(enArchivo(1, QStringLiteral("Rollo")), QStringLiteral("a-124"));
    EXPECT_EQ(enArchivo(2, QStringLiteral("Rollo")), QStringLiteral("a-124"));
    EXPECT_EQ(enArchivo(5, QStringLiteral("Rollo")), QStringLiteral("a-124")); // the receipt
    EXPECT_EQ(enArchivo(3, QStringLiteral("Rollo")), QString());               // another tray
    EXPECT_EQ(enArchivo(6, QStringLiteral("Rollo")), QString()); // not configured in the branch

    // A type with neither printer nor tray shares with the others that have none.
    CambioRollo(4).Actualizar(*conexion, 1, QStringLiteral("C"), QStringLiteral("1"));
    EXPECT_EQ(enArchivo(4, QStringLiteral("Rollo")), QStringLiteral("C-1"));
    // Saving type 4's roll, in the group with no printer or tray, leaves the P/2 group's roll
    // untouched.
    EXPECT_EQ(enArchivo(1, QStringLiteral("Rollo")), QStringLiteral("a-124"));
}

// Fixture around one GrillaImpresoras. SetUp installs dosImpresoras after the base setup, so every
// grid loaded in a test sees the two fake printers.
class Impresoras : public BaseDemoConIdioma {
protected:
    void SetUp() override
    {
        BaseDemoConIdioma::SetUp();
        setFuenteImpresoras(dosImpresoras());
    }
    // Returns the grid row whose id matches, or -1 if none does. Rows are found by type id because
    // the grid keeps its own order (see CargaOrdenadaConLoGuardado).
    int fila(int32_t id) const
    {
        for (int r = 0; r < static_cast<int>(grilla.filas().size()); ++r)
            if (grilla.filas().at(r).id == id)
                return r;
        return -1;
    }
    // Does not check for -1: callers must pass an id the grid loaded.
    const FilaImpresora &de(int32_t id) const { return grilla.filas().at(fila(id)); }
    // Drives one cell edit in the grid's order. AntesDeEditar may refuse the cell, and
    // ValidarEdicion may refuse the text or check state. DespuesDeEditar runs only after both
    // accept. The list filled by AntesDeEditar is thrown away here.
    bool editar(int32_t id, int col, const QString &texto, bool marcado = false)
    {
        const int r = fila(id);
        QString lista;
        if (!grilla.AntesDeEditar(r, col, lista) || !grilla.ValidarEdicion(r, col, texto, marcado))
            return false;
        grilla.DespuesDeEditar(r, col);
        return true;
    }

    GrillaImpresoras grilla;
};

TEST_F(Impresoras, BandejasYListas)
{
    // Trays are given as 'number|number- name' lines joined by CRLF, with tray 1001 left out. A
    // printer without trays gives an empty string.
    EXPECT_EQ(ObtenerBandejas(QStringLiteral("Laser")),
              QStringLiteral("1|1- Superior\r\n4|4- Alimentación manual 24c"));
    EXPECT_EQ(ObtenerBandejas(QStringLiteral("Ticket")), QString());
    grilla.Cargar(*conexion, 1);
    // The grid list starts with the opt-out entry and shows Laser trimmed.
    EXPECT_EQ(grilla.listaImpresoras(), QStringLiteral("(no utilizar en mi puesto)|Laser|Ticket"));
    // The grid's own tray list uses '#number;number- name' items separated by '|'.
    EXPECT_EQ(grilla.ObtenerListaBandejas(QStringLiteral("Laser")),
              QStringLiteral("#1;1- Superior|#4;4- Alimentación manual 24c"));
    EXPECT_EQ(grilla.ObtenerListaBandejas(QStringLiteral("Ticket")), QString());
    // The tray number is trimmed before lookup, so ' 4' finds tray 4. An unknown tray or printer
    // gives an empty name.
    EXPECT_EQ(grilla.ObtenerNombreBandeja(QStringLiteral("Laser"), QStringLiteral(" 4")),
              QStringLiteral("4- Alimentación manual 24c"));
    EXPECT_EQ(grilla.ObtenerNombreBandeja(QStringLiteral("Laser"), QStringLiteral("9")), QString());
    EXPECT_EQ(grilla.ObtenerNombreBandeja(QStringLiteral("Otra"), QStringLiteral("1")), QString());

    // With a source that reports no printers, the list keeps only the opt-out entry and saving
    // must not throw. Row -2 is still stored, with ticket flag 0.
    setFuenteImpresoras({[] { return QStringList(); },
                         [](const QString &) { return std::vector<ui::PrinterTray>(); }});
    GrillaImpresoras sinImpresoras;
    sinImpresoras.Cargar(*conexion, 1);
    EXPECT_EQ(sinImpresoras.listaImpresoras(), QStringLiteral("(no utilizar en mi puesto)"));
    EXPECT_NO_THROW(sinImpresoras.GrabarCFGTotal());
    EXPECT_EQ(enArchivo(-2, QStringLiteral("Ticketera")), QStringLiteral("0"));
}

TEST_F(Impresoras, CargaOrdenadaConLoGuardado)
{
    // Type 2 gets Laser tray 4, a ticket flag and roll B-77. Type 3 gets a ticket flag and the
    // malformed roll B-7-7. Special row -1 gets every key set.
    impresoras({{QStringLiteral("2"), QStringLiteral("Impresora"), QStringLiteral("Laser")},
                {QStringLiteral("2"), QStringLiteral("Bandeja"), QStringLiteral("4")},
                {QStringLiteral("2"), QStringLiteral("Ticketera"), QStringLiteral("1")},
                {QStringLiteral("2"), QStringLiteral("Rollo"), QStringLiteral("B-77")},
                {QStringLiteral("3"), QStringLiteral("Ticketera"), QStringLiteral("1")},
                {QStringLiteral("3"), QStringLiteral("Rollo"), QStringLiteral("B-7-7")},
                {QStringLiteral("-1"), QStringLiteral("Impresora"), QStringLiteral("Laser")},
                {QStringLiteral("-1"), QStringLiteral("Bandeja"), QStringLiteral("1")},
                {QStringLiteral("-1"), QStringLiteral("Ticketera"), QStringLiteral("1")},
                {QStringLiteral("-1"), QStringLiteral("Rollo"), QStringLiteral("X-1")}});
    grilla.Cargar(*conexion, 1);
    QStringList nombres;
    for (const FilaImpresora &f : grilla.filas())
        nombres << f.nombre;
    // The five branch types come first, then two rows that are not among them; the checks below
    // reach those two as ids -1 and -2.
    EXPECT_EQ(nombres,
              QStringList({QStringLiteral("Factura contado"), QStringLiteral("Factura crédito"),
                           QStringLiteral("Nota de crédito"), QStringLiteral("Nota de débito"),
                           QStringLiteral("Recibo"), QStringLiteral("Vale/Conformes"),
                           QStringLiteral("Vauchers")}));
    // The stored tray number 4 loads as that tray's display name from the fake source.
    EXPECT_EQ(de(2).bandeja, QStringLiteral("4- Alimentación manual 24c"));
    EXPECT_TRUE(de(2).ticketera);
    // B-77 splits at its single dash into series B and number 77.
    EXPECT_EQ(de(2).serie + u'|' + de(2).numero, QStringLiteral("B|77"));
    // A roll without exactly one "-" loads empty, and Aplicar then asks for it.
    EXPECT_TRUE(de(3).ticketera);
    EXPECT_EQ(de(3).serie + de(3).numero, QString());
    // The special rows load printer and tray only.
    EXPECT_EQ(de(-1).bandeja, QStringLiteral("1- Superior"));
    // Row -1's stored ticket flag 1 is not loaded, and row -2 has no ticket box at all.
    EXPECT_FALSE(de(-1).ticketera);
    EXPECT_FALSE(de(-2).conCasilla);
    // ValidarCFGTotal returns the first (row, column) still needing input. Here that is type 3's
    // empty series, because its ticket flag is set.
    const auto falta = grilla.ValidarCFGTotal();
    ASSERT_TRUE(falta);
    EXPECT_EQ(*falta, std::make_pair(fila(3), int(GrillaImpresoras::ColSerie)));
}

TEST_F(Impresoras, ReglasDeEdicionYRolloCompartido)
{
    using G = GrillaImpresoras;
    impresoras({{QStringLiteral("1"), QStringLiteral("Impresora"), QStringLiteral("Laser")},
                {QStringLiteral("1"), QStringLiteral("Bandeja"), QStringLiteral("1")},
                {QStringLiteral("3"), QStringLiteral("Impresora"), QStringLiteral("Ticket")},
                {QStringLiteral("3"), QStringLiteral("Ticketera"), QStringLiteral("1")},
                {QStringLiteral("3"), QStringLiteral("Rollo"), QStringLiteral("T-5")}});
    grilla.Cargar(*conexion, 1);

    // Nothing after the printer column while the row has no printer; the tray needs one too.
    EXPECT_FALSE(editar(4, G::ColSerie, QStringLiteral("A")));
    QString lista;
    EXPECT_FALSE(grilla.AntesDeEditar(fila(4), G::ColBandeja, lista));
    // For a printer with trays, AntesDeEditar fills the list with the same '#n;name' items as
    // ObtenerListaBandejas.
    EXPECT_TRUE(grilla.AntesDeEditar(fila(1), G::ColBandeja, lista));
    EXPECT_EQ(lista, QStringLiteral("#1;1- Superior|#4;4- Alimentación manual 24c"));

    // A new printer empties the tray and takes the roll of the first row on it.
    EXPECT_TRUE(editar(4, G::ColImpresora, QStringLiteral("Ticket")));
    EXPECT_EQ(de(4).bandeja, QString());
    EXPECT_TRUE(de(4).ticketera);
    EXPECT_EQ(de(4).serie + u'-' + de(4).numero, QStringLiteral("T-5"));
    // Moving type 1 from Laser tray 1 to Ticket empties its tray too.
    EXPECT_TRUE(editar(1, G::ColImpresora, QStringLiteral("Ticket")));
    EXPECT_EQ(de(1).bandeja, QString());

    // Editing the roll copies it to every row on the same printer and tray but row -1.
    EXPECT_TRUE(editar(-2, G::ColImpresora, QStringLiteral("Ticket")));
    EXPECT_TRUE(editar(-1, G::ColImpresora, QStringLiteral("Ticket")));
    // 'ABCD' is refused as a series and '1.5' as a number.
    EXPECT_FALSE(editar(3, G::ColSerie, QStringLiteral("ABCD")));
    EXPECT_FALSE(editar(3, G::ColNumero, QStringLiteral("1.5")));
    // The accepted number 6 is copied to rows 1, 4 and -2 on Ticket with no tray, but not to -1.
    // Row -2 gets it even though it has no ticket box.
    EXPECT_TRUE(editar(3, G::ColNumero, QStringLiteral("6")));
    for (const int32_t id : {1, 4, -2})
        EXPECT_EQ(de(id).numero, QStringLiteral("6")) << id;
    EXPECT_EQ(de(-1).numero, QString());
    EXPECT_FALSE(de(-2).ticketera); // it has no box

    // Unchecking keeps the roll aside and checking again brings it back; the row shares it.
    EXPECT_TRUE(editar(3, G::ColTicketera, QString(), false));
    EXPECT_EQ(de(3).serie + de(3).numero, QString());
    EXPECT_FALSE(de(4).ticketera);
    EXPECT_TRUE(editar(3, G::ColTicketera, QString(), true));
    EXPECT_EQ(de(3).serie + u'-' + de(3).numero, QStringLiteral("T-6"));

    // The row -1 takes any edit unchecked and shares nothing.
    EXPECT_TRUE(editar(-1, G::ColSerie, QStringLiteral("LARGA")));
    EXPECT_EQ(de(3).serie, QStringLiteral("T"));

    // Type 2 had no printer. Once Laser tray 4 is chosen, ValidarCFGTotal has nothing left to ask
    // for.
    EXPECT_TRUE(editar(2, G::ColImpresora, QStringLiteral("Laser")));
    EXPECT_TRUE(editar(2, G::ColBandeja, QStringLiteral("4- Alimentación manual 24c")));
    EXPECT_FALSE(grilla.ValidarCFGTotal());
    // The save stores the tray as its number and the roll as 'series-number'. Row -2 gets flag 0
    // and no roll, and row -1 gets its printer.
    grilla.GrabarCFGTotal();
    EXPECT_EQ(enArchivo(2, QStringLiteral("Bandeja")), QStringLiteral("4"));
    EXPECT_EQ(enArchivo(3, QStringLiteral("Ticketera")), QStringLiteral("1"));
    EXPECT_EQ(enArchivo(3, QStringLiteral("Rollo")), QStringLiteral("T-6"));
    EXPECT_EQ(enArchivo(-2, QStringLiteral("Ticketera")), QStringLiteral("0"));
    EXPECT_EQ(enArchivo(-2, QStringLiteral("Rollo")), QString());
    EXPECT_EQ(enArchivo(-1, QStringLiteral("Impresora")), QStringLiteral("Ticket"));
}

TEST_F(Impresoras, UnTipoOTodos)
{
    impresoras({{QStringLiteral("2"), QStringLiteral("Impresora"), QStringLiteral("Laser")},
                {QStringLiteral("2"), QStringLiteral("Bandeja"), QStringLiteral("4")},
                {QStringLiteral("6"), QStringLiteral("Impresora"), QStringLiteral("Laser")},
                {QStringLiteral("6"), QStringLiteral("Bandeja"), QStringLiteral("4")}});
    // Type 1 is saved with Laser tray 4 and series ' R ', which is trimmed. The roll and ticket
    // flag reach type 2, which stores the same printer and tray, but not type 6 outside the
    // branch, nor type 3.
    ImpresoraElegida e;
    e.impresora = QStringLiteral("Laser");
    e.bandeja = 4;
    e.ticketera = true;
    e.serie = QStringLiteral(" R ");
    e.numero = QStringLiteral("10");
    GrabarCFGImpresora(*conexion, 1, 1, e);
    EXPECT_EQ(enArchivo(1, QStringLiteral("Rollo")), QStringLiteral("R-10"));
    EXPECT_EQ(enArchivo(2, QStringLiteral("Ticketera")),
              QStringLiteral("1")); // same printer and tray
    EXPECT_EQ(enArchivo(2, QStringLiteral("Rollo")), QStringLiteral("R-10"));
    EXPECT_EQ(enArchivo(6, QStringLiteral("Rollo")), QString()); // not in the branch
    EXPECT_EQ(enArchivo(3, QStringLiteral("Rollo")), QString());

    // Empty printer and tray: the types with none stored share the ticket flag and roll.
    ImpresoraElegida vacia;
    // A default ImpresoraElegida has an empty printer and tray. Saving it for type 3 also writes
    // flag 0 to type 4, which stores neither, but not to type 1, which now has Laser.
    GrabarCFGImpresora(*conexion, 1, 3, vacia);
    EXPECT_EQ(enArchivo(3, QStringLiteral("Ticketera")), QStringLiteral("0"));
    EXPECT_EQ(enArchivo(4, QStringLiteral("Ticketera")), QStringLiteral("0"));
    EXPECT_EQ(enArchivo(1, QStringLiteral("Ticketera")), QStringLiteral("1"));

    // With mismaParaTodos, the printer is written to branch types 1 to 5 even though type 6 is the
    // one passed. Type 6 keeps Laser.
    ImpresoraElegida todos;
    todos.impresora = QStringLiteral("Ticket");
    todos.mismaParaTodos = true;
    GrabarCFGImpresora(*conexion, 1, 6, todos);
    for (const int32_t id : {1, 2, 3, 4, 5})
        EXPECT_EQ(enArchivo(id, QStringLiteral("Impresora")), QStringLiteral("Ticket")) << id;
    EXPECT_EQ(enArchivo(6, QStringLiteral("Impresora")), QStringLiteral("Laser"));
}

} // namespace
} // namespace doctypecfg::prueba
