/*
 * Tests the numbering boxes and the account helpers of the document-type configuration. The
 * numbering functions are pure: TextosNumeracionIniciales turns a stored series, number and cap
 * into box texts, ValidarNumeracion checks the typed texts against the stored series, and
 * AplicarNumeracion writes them back. The account tests run on the demo database of
 * BaseDemoConIdioma, covering the list of change entries, name lookup by ID, the no-match message
 * and the suite's picker fed with the filters of CuentasTDoc.
 */
#include "fixture.h"

#include "doctypecfg/cuentacfg.h"
#include "doctypecfg/cuentastdoc.h"
#include "doctypecfg/numeracioncfg.h"
#include "doctypecfg/recursos.h"

#include "vb/error.h"

namespace doctypecfg::prueba {
namespace {

TEST(Numeracion, LasCajasMuestranElNumeroSiguiente)
{
    // The stored number is the last one used, so 499 shows as 500; the cap 900 shows unchanged.
    const TextosNumeracion t = TextosNumeracionIniciales({QStringLiteral("A"), 499, 900});
    EXPECT_EQ(t.serie + u'/' + t.numero + u'/' + t.tope, QStringLiteral("A/500/900"));
    // Without a series nothing is shown, whatever the numbers hold.
    const TextosNumeracion vacias = TextosNumeracionIniciales({QString(), 499, 900});
    EXPECT_TRUE(vacias.serie.isEmpty() && vacias.numero.isEmpty() && vacias.tope.isEmpty());
    // Showing 2147483647 plus 1 would overflow a 32-bit number, so the call must throw rather than
    // wrap.
    try {
        TextosNumeracionIniciales({QStringLiteral("A"), 2147483647, 900});
        FAIL() << "the largest number cannot be shown plus 1";
    } catch (const vb::Error &e) {
        EXPECT_EQ(e.number(), 6);
    }
}

// The cases are ordered by the check that fails first: empty series, invalid series, number, then
// cap.
TEST(Numeracion, ValidacionEnOrden)
{
    using F = FallaNumeracion;
    // A series typed at the column's full width could sit at, or come to, its last series, which
    // has no next; one the counter rolled there itself stays as it was, but for that last one.
    const struct {
        const char *serie, *numero, *tope;
        F esperado;
        // The stored series matters only for ten-letter series: one equal to it, after trimming
        // and upper-casing, passes, except the last series "ZZZZZZZZZZ".
        const char *guardada = "A";
    } casos[] = {
        {"", "1", "1", F::SerieVacia},     {"  ", "1", "1", F::SerieVacia},
        {"1", "1", "1", F::SerieNoValida}, {"01", "x", "1", F::SerieNoValida},
        {"A1", "1", "1", F::SerieNoValida}, {"Ñ", "1", "1", F::SerieNoValida},
        {"A B", "1", "1", F::SerieNoValida}, {"ABCDEFGHIJK", "1", "1", F::SerieNoValida},
        {" zz ", "1", "1", F::Ninguna},    {"ABCDEFGHI", "1", "1", F::Ninguna},
        {"ZZZZZZZZZ", "1", "1", F::Ninguna}, {"ZZZZZZZZZZ", "1", "1", F::SerieNoValida},
        {"ABCDEFGHIJ", "1", "1", F::SerieNoValida},
        {"abcdefghij ", "1", "1", F::Ninguna, "ABCDEFGHIJ"},
        {"ABCDEFGHIK", "1", "1", F::SerieNoValida, "ABCDEFGHIJ"},
        {"ZZZZZZZZZZ", "1", "1", F::SerieNoValida, "ZZZZZZZZZZ"},
        {"A", "", "1", F::Numero},         {"A", "x", "1", F::Numero},
        {"A", "1", "", F::Tope},           {"A", "1", "1", F::Ninguna},
        {"A", "0", "5", F::Ninguna},       {"A", "5", "4", F::Numero},
        {"A", "1e10", "1", F::Numero},     {"A", "1", "9e9", F::Tope},
    };
    // Streaming every field names the failing row, since the loop shares one assertion.
    for (const auto &c : casos)
        EXPECT_EQ(ValidarNumeracion({QString::fromUtf8(c.serie), QString::fromUtf8(c.numero),
                                     QString::fromUtf8(c.tope)},
                                    QString::fromUtf8(c.guardada)),
                  c.esperado)
            << c.serie << '/' << c.numero << '/' << c.tope << '/' << c.guardada;
}

// AplicarNumeracion returns true only when something differs, and writes the number minus one.
TEST(Numeracion, AplicarDevuelveSoloLoQueCambio)
{
    Numeracion v{QStringLiteral("A"), 499, 900};
    // "a/500/900" upper-cases to "A" and 500 stores as 499, matching v, so false and v is
    // untouched.
    EXPECT_FALSE(
        AplicarNumeracion({QStringLiteral("a"), QStringLiteral("500"), QStringLiteral("900")}, v));
    EXPECT_EQ(v.serie, QStringLiteral("A"));
    // Box 600 is stored as 599.
    EXPECT_TRUE(
        AplicarNumeracion({QStringLiteral("b"), QStringLiteral("600"), QStringLiteral("900")}, v));
    EXPECT_EQ(v.serie, QStringLiteral("B"));
    EXPECT_EQ(v.numero, 599);
    // Box 0 stores -1, so the next number shown is 0 again.
    EXPECT_TRUE(
        AplicarNumeracion({QStringLiteral("B"), QStringLiteral("0"), QStringLiteral("7")}, v));
    EXPECT_EQ(v.numero, -1);
    EXPECT_EQ(v.tope, 7);

    // The series goes back as the numbering forms numbers with it and rolls it over: without
    // the blanks around it. One stored with them comes back without them.
    EXPECT_FALSE(
        AplicarNumeracion({QStringLiteral(" b "), QStringLiteral("0"), QStringLiteral("7")}, v));
    // " ab " trims and upper-cases to "AB", which differs from "B".
    EXPECT_TRUE(
        AplicarNumeracion({QStringLiteral(" ab "), QStringLiteral("0"), QStringLiteral("7")}, v));
    EXPECT_EQ(v.serie, QStringLiteral("AB"));
    // A stored series with blanks differs from its trimmed box text, so the save reports a change
    // and stores it trimmed.
    v.serie = QStringLiteral(" AB ");
    EXPECT_TRUE(
        AplicarNumeracion({QStringLiteral(" AB "), QStringLiteral("0"), QStringLiteral("7")}, v));
    EXPECT_EQ(v.serie, QStringLiteral("AB"));
}

class Cuentas : public BaseDemoConIdioma {
protected:
    // Formats each change as "name=code" so whole lists compare as strings.
    static QStringList entradas(const std::vector<CambioCuenta> &cambios)
    {
        QStringList s;
        for (const CambioCuenta &c : cambios)
            s << QStringLiteral("%1=%2").arg(c.nombre).arg(c.codigo);
        return s;
    }
};

// Codes read as a prefix and an ID: group 15 gives 115 and folder 340 gives 2340.
TEST_F(Cuentas, ListaDeCambiosConGruposYCarpetas)
{
    ejecutar(QStringLiteral("INSERT INTO cceGruposdeCuentas (GDCCodigo, GDCEmpresa, GDCNombre) "
                            "VALUES (15, 1, 'Bancos')"));
    // The folder has no children yet is still expected in the list.
    ejecutar(QStringLiteral("INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, "
                            "CueTipo, CueMoneda, CueHijaDe, CueEsCarpeta) "
                            "VALUES (340, 1, '9', 'Carpeta vacía', 1, 1, NULL, 1)"));
    const QStringList todas = entradas(CambiosDeCuenta(*conexion, 1, false));
    // The "any account" entry, code 0, comes first.
    EXPECT_EQ(todas.first(), QStringLiteral("Todas o cualquiera=0"));
    EXPECT_TRUE(todas.contains(QStringLiteral("Bancos=115")));
    EXPECT_TRUE(todas.contains(QStringLiteral("Carpeta vacía=2340")));
    EXPECT_TRUE(todas.contains(QStringLiteral("Activo=21")));
    // Account 2 is not a folder, so it never appears.
    EXPECT_FALSE(todas.contains(QStringLiteral("Caja=22"))); // not a folder

    // A credit's field: only what holds an account of type 12 (Deudores por ventas, under
    // Activo, in group 2), and no "any account" entry.
    const QStringList credito = entradas(CambiosDeCuenta(*conexion, 1, true));
    // With the credit flag the list keeps only entries holding a type-12 account, so Bancos, the
    // empty folder and the "any" entry drop out.
    EXPECT_EQ(credito,
              QStringList({QStringLiteral("Activo=21"), QStringLiteral("Cuentas de clientes=12")}));
}

TEST_F(Cuentas, NombreYMensajeSinCoincidencias)
{
    // True puts the account code before the name.
    EXPECT_EQ(NombreCuentaPorID(*conexion, 5, 1, true), QStringLiteral("1.4 Deudores por ventas"));
    EXPECT_EQ(NombreCuentaPorID(*conexion, 5, 1, false), QStringLiteral("Deudores por ventas"));
    EXPECT_EQ(NombreCuentaPorID(*conexion, 1, 1, true), QString()); // a folder
    EXPECT_EQ(NombreCuentaPorID(*conexion, 5, 2, true), QString()); // another company

    const QString sinCoincidencias
        = QStringLiteral("No hay cuentas que coincidan con los datos ingresados para la búsqueda.");
    const QString filtro = QStringLiteral("<filtro>And CueTipo IN (12)</filtro>");
    // The extra sentence appears only for text "00", a filter limited to type 12 and class 9; each
    // other case below changes one of these and gets the plain message.
    EXPECT_EQ(MensajeSinCoincidencias(QStringLiteral("00"), filtro, 9),
              sinCoincidencias
                  + QStringLiteral("\r\n\r\nPara las Notas de Crédito emitidas, la "
                                   "cuenta con que se cobra debe ser del tipo "
                                   "“Créditos varios”."));
    EXPECT_EQ(MensajeSinCoincidencias(QStringLiteral("00"), QString(), 9), sinCoincidencias);
    EXPECT_EQ(MensajeSinCoincidencias(QStringLiteral("01"), filtro, 9), sinCoincidencias);
    EXPECT_EQ(MensajeSinCoincidencias(QStringLiteral("00"), filtro, 1), sinCoincidencias);
}

TEST_F(Cuentas, ElBuscadorDeLaSuitePasaElFiltroComoCondicion)
{
    // An exact code picks without a window; the filter keeps out what it does not admit.
    CuentasTDoc emitido(*conexion, 1, 1, true);
    // The filter of issued type 1 for its main account, passed to the picker as a condition.
    const QString principal = emitido.FiltroCuentas(TipoCuentaTDoc::Principal);
    int32_t id = 0;
    // An exact code that the filter admits returns 1 and sets the ID, here account 11.
    EXPECT_EQ(nuevoBuscadorCuentas()->Buscar(*conexion, 1, QStringLiteral("4.1"), principal, id),
              1);
    EXPECT_EQ(id, 11);
    // Code 1.1 exists, but the main filter keeps it out, so -1.
    EXPECT_EQ(nuevoBuscadorCuentas()->Buscar(*conexion, 1, QStringLiteral("1.1"), principal, id),
              -1);
    const QString redondeo = emitido.FiltroCuentas(TipoCuentaTDoc::Redondeo);
    // The rounding filter admits 4.2, ID 19, and rejects 4.1, which the main filter took.
    EXPECT_EQ(nuevoBuscadorCuentas()->Buscar(*conexion, 1, QStringLiteral("4.2"), redondeo, id), 1);
    EXPECT_EQ(id, 19);
    EXPECT_EQ(nuevoBuscadorCuentas()->Buscar(*conexion, 1, QStringLiteral("4.1"), redondeo, id),
              -1);
}

} // namespace
} // namespace doctypecfg::prueba
