// The rules of one advanced parameter: its descriptor, the checks of an edited value, what is
// shown and what is stored, and the statements of its look-up.
#include "listsetup/edicionavanzados.h"
#include "listsetup/parametrosavanzados.h"

#include "vb/regional.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets googletest print a QString in a failed expectation as its UTF-8 text between quotes,
// instead of as the object's bytes.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace listsetup;

namespace {

// A workstation that writes one half as "0.5".
vb::RegionalSettings puntoDecimal()
{
    vb::RegionalSettings r = vb::RegionalSettings::spanishDefaults();
    // Only the separators differ from the Spanish defaults. Both the plain and the currency pairs
    // are swapped, so whichever pair the amount code reads, it meets "." as the decimal separator
    // and "," as the thousands separator.
    r.decimalSeparator = u'.';
    r.thousandsSeparator = u',';
    r.currencyDecimalSeparator = u'.';
    r.currencyThousandsSeparator = u',';
    return r;
}

class ParametroAvanzado : public ::testing::Test {
protected:
    // The regional settings are shared state that the functions under test read. Setting them in
    // both SetUp and TearDown keeps a test that switches to puntoDecimal from changing the results
    // of the next test.
    void SetUp() override { vb::setRegional(vb::RegionalSettings::spanishDefaults()); }
    void TearDown() override { vb::setRegional(vb::RegionalSettings::spanishDefaults()); }

    // These are the amount and date formats handed to ValidarValor and TextoMostrado. Under the
    // Spanish defaults, the amount format turns the typed "1234,5" into "1.234,50" and the stored
    // "12.5" into "12,50".
    const FormatosValor formatos{QStringLiteral("#,##0.00"), QStringLiteral("dd/mm/yyyy")};
};

} // namespace

// A descriptor is split on "|". A leading "+" sets enEmpresa and "·" leaves it false. The second
// field is a description or key, the third the type, the fourth the look-up statement and the
// fifth the fragment. A sixth field such as "sobra" is ignored.
TEST_F(ParametroAvanzado, DescriptorFieldsByPosition)
{
    // Recognition needs a "·" or "+" marker followed at once by "|". A plain pair of numbers is
    // not a descriptor, and neither is "·Libro", which lacks the separator.
    EXPECT_TRUE(EsParametroAvanzado(QStringLiteral("·|Libro|5")));
    EXPECT_TRUE(EsParametroAvanzado(QStringLiteral("+|LIB|5")));
    EXPECT_FALSE(EsParametroAvanzado(QStringLiteral("15784893|11829830")));
    EXPECT_FALSE(EsParametroAvanzado(QStringLiteral("·Libro")));

    // The look-up statement keeps its "[Texto]" and "[1]" placeholders untouched; they are filled
    // only later, by SustituirParametros and SqlBusqueda.
    const DescriptorParametro libro = LeerDescriptor(QStringLiteral(
        "+|LIB|5|Select A, B From T Where B Like '[Texto]%' [1]|And A = [Codigo]|sobra"));
    EXPECT_TRUE(libro.enEmpresa);
    EXPECT_EQ(libro.descripcionOClave, QStringLiteral("LIB"));
    EXPECT_EQ(libro.tipo, TipoParametro::Busqueda);
    EXPECT_EQ(libro.sqlBusqueda, QStringLiteral("Select A, B From T Where B Like '[Texto]%' [1]"));
    EXPECT_EQ(libro.fragmento, QStringLiteral("And A = [Codigo]"));

    // Two fields: a description and no type, so no check and nothing stored.
    const DescriptorParametro corto = LeerDescriptor(QStringLiteral("·|Sólo descripción"));
    EXPECT_FALSE(corto.enEmpresa);
    EXPECT_EQ(corto.descripcionOClave, QStringLiteral("Sólo descripción"));
    EXPECT_EQ(corto.tipo, TipoParametro::Ninguno);
    EXPECT_TRUE(corto.sqlBusqueda.isEmpty());
    EXPECT_EQ(LeerDescriptor(QStringLiteral("·|X|9")).tipo, TipoParametro::Ninguno);
    EXPECT_EQ(LeerDescriptor(QStringLiteral("·|X|")).tipo, TipoParametro::Ninguno);
}

// Each row holds the type, whether the line lives in the company string, the text typed, whether
// it is accepted, the text kept afterwards and the message number expected, with 0 meaning none. A
// refused edit keeps the typed text as it is.
TEST_F(ParametroAvanzado, EditedValuesAreCheckedByType)
{
    struct Caso {
        TipoParametro tipo;
        bool enEmpresa;
        const char *editado;
        bool aceptado;
        const char *texto;
        int mensaje;
    };
    // Worked under the Spanish defaults: "2,5" reads as two and a half, and "1234,5" is
    // reformatted through "#,##0.00". A day and month typed with one digit each are padded to two
    // through "dd/mm/yyyy". Blank input is accepted as typed for integers, amounts and dates.
    const Caso casos[] = {
        // Whole numbers: halves go to the even neighbour.
        {TipoParametro::Entero, false, "2,5", true, "2", 0},
        {TipoParametro::Entero, false, "3,5", true, "4", 0},
        {TipoParametro::Entero, false, "-7", true, "-7", 0},
        {TipoParametro::Entero, false, "doce", false, "doce", 408},
        {TipoParametro::Entero, false, "  ", true, "  ", 0},
        // Beyond 32 bits: refused without a message.
        {TipoParametro::Entero, false, "9999999999", false, "9999999999", 0},
        {TipoParametro::Importe, false, "1234,5", true, "1.234,50", 0},
        {TipoParametro::Importe, false, "1,2,3x", false, "1,2,3x", 409},
        {TipoParametro::Importe, false, "", true, "", 0},
        {TipoParametro::Fecha, false, "5/3/2026", true, "05/03/2026", 0},
        {TipoParametro::Fecha, false, "31/02/2026x", false, "31/02/2026x", 410},
        {TipoParametro::Fecha, false, " ", true, " ", 0},
        {TipoParametro::Texto, false, "a|b:c", true, "a|b:c", 0},
        // The company string cannot carry its own separators.
        {TipoParametro::Texto, true, "a|b", false, "a|b", 0},
        {TipoParametro::Texto, true, "10:30", false, "10:30", 0},
        {TipoParametro::Texto, true, "libre, sin separadores", true, "libre, sin separadores", 0},
        {TipoParametro::Ninguno, false, "lo que sea", true, "lo que sea", 0},
    };
    for (const Caso &caso : casos) {
        const ValidacionValor v
            = ValidarValor(caso.tipo, caso.enEmpresa, QString::fromUtf8(caso.editado), formatos);
        EXPECT_EQ(v.aceptado, caso.aceptado) << caso.editado;
        EXPECT_EQ(v.texto, QString::fromUtf8(caso.texto)) << caso.editado;
        EXPECT_EQ(v.mensaje, caso.mensaje) << caso.editado;
    }
    // A refused company text carries AvisoSeparadores() as its notice while its message stays 0.
    // The same text outside the company string is accepted and has no notice.
    EXPECT_EQ(ValidarValor(TipoParametro::Texto, true, QStringLiteral("a|b"), formatos).aviso,
              AvisoSeparadores());
    EXPECT_TRUE(
        ValidarValor(TipoParametro::Texto, false, QStringLiteral("a|b"), formatos).aviso.isEmpty());
}

// TextoAlmacenado turns a shown text into the form written to the database, whatever the
// workstation's separators. Each row holds the type, the shown text, the look-up code and the
// stored text expected.
TEST_F(ParametroAvanzado, StoredTextsAreTheSameOnEveryWorkstation)
{
    struct Caso {
        TipoParametro tipo;
        const char *texto;
        int32_t codigo;
        const char *almacenado;
    };
    // A blank integer or amount is stored as "0". "1.234,50" loses its thousands separator, takes
    // "." and drops trailing zeros to give "1234.5". "0,123456" rounds at the fourth decimal to
    // "0.1235". A date is trimmed and stored as year, month and day digits. A look-up stores its
    // code and ignores its text, and Ninguno stores nothing.
    const Caso casos[] = {
        {TipoParametro::Entero, "42", 0, "42"},
        {TipoParametro::Entero, "", 0, "0"},
        {TipoParametro::Importe, "1.234,50", 0, "1234.5"},
        {TipoParametro::Importe, "12", 0, "12"},
        {TipoParametro::Importe, "0,123456", 0, "0.1235"},
        {TipoParametro::Importe, "", 0, "0"},
        {TipoParametro::Texto, "tal cual ", 0, "tal cual "},
        {TipoParametro::Fecha, " 05/03/2026 ", 0, "20260305"},
        {TipoParametro::Fecha, "", 0, ""},
        {TipoParametro::Busqueda, "Apertura", 2, "2"},
        {TipoParametro::Busqueda, "", 0, "0"},
        {TipoParametro::Ninguno, "x", 0, ""},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(TextoAlmacenado(caso.tipo, QString::fromUtf8(caso.texto), caso.codigo),
                  QString::fromUtf8(caso.almacenado))
            << caso.texto;
    // Integer and look-up values are held in ParValor, where the database tests read them back; an
    // amount is not.
    EXPECT_TRUE(SeGuardaEnParValor(TipoParametro::Entero));
    EXPECT_TRUE(SeGuardaEnParValor(TipoParametro::Busqueda));
    EXPECT_FALSE(SeGuardaEnParValor(TipoParametro::Importe));

    // A "." workstation reads and writes the same texts.
    vb::setRegional(puntoDecimal());
    // Under the "." workstation, "1,234.50" gives the same "1234.5" that "1.234,50" gives under
    // the Spanish defaults. The stored "12.5" is shown back as "12.50", so a saved value reads the
    // same on either workstation.
    EXPECT_EQ(TextoAlmacenado(TipoParametro::Importe, QStringLiteral("1,234.50"), 0),
              QStringLiteral("1234.5"));
    EXPECT_EQ(TextoMostrado(TipoParametro::Importe, QStringLiteral("12.5"), formatos.importe),
              QStringLiteral("12.50"));
}

// TextoMostrado goes the other way from TextoAlmacenado: it reads the stored text and writes it
// with the current separators and formats.
TEST_F(ParametroAvanzado, StoredTextsAreShownInTheWorkstationsForm)
{
    EXPECT_EQ(SeparadorDecimal(), QLatin1Char(','));
    EXPECT_EQ(SeparadorMiles(), QLatin1Char('.'));
    EXPECT_EQ(TextoMostrado(TipoParametro::Importe, QStringLiteral("12.5"), formatos.importe),
              QStringLiteral("12,50"));
    EXPECT_EQ(TextoMostrado(TipoParametro::Importe, QStringLiteral("doce"), formatos.importe),
              QString());
    // Stored year, month and day digits are shown through "dd/mm/yyyy". An empty stored date stays
    // empty, while digits that do not form a date throw.
    EXPECT_EQ(TextoMostrado(TipoParametro::Fecha, QStringLiteral("20260305"), formatos.importe),
              QStringLiteral("05/03/2026"));
    EXPECT_EQ(TextoMostrado(TipoParametro::Fecha, QString(), formatos.importe), QString());
    EXPECT_THROW(TextoMostrado(TipoParametro::Fecha, QStringLiteral("2026xx05"), formatos.importe),
                 std::exception);
    EXPECT_EQ(TextoMostrado(TipoParametro::Entero, QStringLiteral("7"), formatos.importe),
              QStringLiteral("7"));
    // A look-up shows no text from its stored value, since its name comes from the description
    // statement. CodigoAlmacenado reads the stored code back, and an empty text gives 0.
    EXPECT_EQ(TextoMostrado(TipoParametro::Busqueda, QStringLiteral("7"), formatos.importe),
              QString());
    EXPECT_EQ(CodigoAlmacenado(QStringLiteral("7")), 7);
    EXPECT_EQ(CodigoAlmacenado(QString()), 0);

    vb::setRegional(puntoDecimal());
    EXPECT_EQ(SeparadorDecimal(), QLatin1Char('.'));
    EXPECT_EQ(SeparadorMiles(), QLatin1Char(','));
}

// SustituirParametros puts the fragment in "[1]", the three numbers in "[2]", "[3]" and "[4]" in
// that order, and the last string in "[5]". It leaves "[Texto]" for later; with no fragment, "[1]"
// vanishes and leaves two blanks before "Or".
TEST_F(ParametroAvanzado, LookUpStatementsFillTheirPlaceholders)
{
    const QString plantilla = QStringLiteral(
        "Select C, N From T Where E = [2] And S = [3] And U = [4] And N Like '[Texto]%' [1] "
        "Or X = '[5]'");
    const QString busqueda
        = SustituirParametros(plantilla, QString(), 1, 3, 7, QStringLiteral("v"));
    EXPECT_EQ(busqueda, QStringLiteral("Select C, N From T Where E = 1 And S = 3 And U = 7 And N "
                                       "Like '[Texto]%'  Or X = 'v'"));
    // The description statement takes the fragment in "[1]". SqlDescripcion then writes 12 into
    // "[Codigo]" and an empty text into "[Texto]", so the Like matches any name and the code alone
    // picks the row. The empty fifth string leaves "X = ''".
    const QString descripcion
        = SustituirParametros(plantilla, QStringLiteral("And C = [Codigo]"), 1, 3, 7, QString());
    EXPECT_EQ(SqlDescripcion(descripcion, 12),
              QStringLiteral("Select C, N From T Where E = 1 And S = 3 And U = 7 And N Like '%' "
                             "And C = 12 Or X = ''"));
    // SqlBusqueda writes -1 for both "[C]" and "[Codigo]" and puts the pattern, unchanged, in both
    // "[T]" and "[Texto]".
    EXPECT_EQ(SqlBusqueda(QStringLiteral("[C] [Codigo] '[T]' '[Texto]'"), QStringLiteral("ab%")),
              QStringLiteral("-1 -1 'ab%' 'ab%'"));

    // Blanks and "*" become "%", wildcards of the typed text are taken literally, and no quote
    // is left to end the literal the pattern goes into.
    EXPECT_EQ(PatronBusqueda(QStringLiteral("  caja chica ")), QStringLiteral("caja%chica%"));
    EXPECT_EQ(PatronBusqueda(QStringLiteral("a*b")), QStringLiteral("a%b%"));
    // The typed "%" is bracketed so that it matches only itself, and the closing "%" is still
    // added. An empty text gives "%" alone.
    EXPECT_EQ(PatronBusqueda(QStringLiteral("50%")), QStringLiteral("50[%]%"));
    EXPECT_EQ(PatronBusqueda(QString()), QStringLiteral("%"));
    EXPECT_FALSE(PatronBusqueda(QStringLiteral("x' Or 1=1 --")).contains(u'\''));
}

// TerminarEdicion validates like ValidarValor and writes into the line only when the text is
// accepted. It sets modificado only when the accepted text differs from the one held, so " 2 "
// against "2" leaves the line unmarked. The callback fails the test if it is ever called.
TEST_F(ParametroAvanzado, EndingAnEditMarksOnlyRealChanges)
{
    const BuscadorForaneo sinBusqueda
        = [](const QString &, const QString &, int32_t &, QString &) -> bool {
        ADD_FAILURE() << "no search expected";
        return false;
    };
    FilaAvanzada entero;
    entero.tipo = TipoParametro::Entero;
    entero.texto = QStringLiteral("2");
    EXPECT_TRUE(TerminarEdicion(entero, QStringLiteral(" 2 "), formatos, sinBusqueda).aceptado);
    EXPECT_FALSE(entero.modificado);
    // A refused edit returns its message and leaves both texto and modificado as they were.
    const ResultadoEdicion letras
        = TerminarEdicion(entero, QStringLiteral("dos"), formatos, sinBusqueda);
    EXPECT_FALSE(letras.aceptado);
    EXPECT_EQ(letras.mensaje, 408);
    EXPECT_EQ(entero.texto, QStringLiteral("2"));
    EXPECT_FALSE(entero.modificado);
    // "3,5" rounds to "4", which is a real change, so texto is replaced and the line is marked.
    EXPECT_TRUE(TerminarEdicion(entero, QStringLiteral("3,5"), formatos, sinBusqueda).aceptado);
    EXPECT_EQ(entero.texto, QStringLiteral("4"));
    EXPECT_TRUE(entero.modificado);

    FilaAvanzada texto;
    texto.tipo = TipoParametro::Texto;
    texto.enEmpresa = true;
    const ResultadoEdicion separador
        = TerminarEdicion(texto, QStringLiteral("a:b"), formatos, sinBusqueda);
    EXPECT_FALSE(separador.aceptado);
    EXPECT_EQ(separador.aviso, AvisoSeparadores());
    EXPECT_FALSE(texto.modificado);
}

// A look-up edit compares the typed text, blanks aside, with the name shown. Any other text
// becomes a pattern, which is handed to the search callback along with the statement and the
// line's description; the callback's choice sets the code and the text.
TEST_F(ParametroAvanzado, LookUpEditsSearchWithTheTypedPattern)
{
    FilaAvanzada libro;
    libro.tipo = TipoParametro::Busqueda;
    libro.descripcion = QStringLiteral("Libro de cierre");
    libro.texto = QStringLiteral("Cierre");
    libro.codigo = 3;
    libro.sqlSeleccionar = QStringLiteral(
        "Select LibCodigo, LibNombre From genLibros Where LibNombre Like '[Texto]%'");
    QStringList consultas;
    bool elegir = false;
    const BuscadorForaneo buscar
        = [&](const QString &sql, const QString &titulo, int32_t &codigo, QString &descripcion) {
              consultas << sql;
              EXPECT_EQ(titulo, QStringLiteral("Libro de cierre"));
              if (elegir) {
                  codigo = 2;
                  descripcion = QStringLiteral("Apertura");
              }
              return elegir;
          };

    // The value shown, blanks aside: accepted without a search.
    EXPECT_TRUE(TerminarEdicion(libro, QStringLiteral(" Cierre "), formatos, buscar).aceptado);
    EXPECT_TRUE(consultas.isEmpty());
    EXPECT_FALSE(libro.modificado);

    // Nothing chosen: the edit stays open and the line as it was.
    EXPECT_FALSE(TerminarEdicion(libro, QStringLiteral("ap"), formatos, buscar).aceptado);
    ASSERT_EQ(consultas.size(), 1);
    // "ap" becomes the pattern "ap%", and the template's own "%" after "[Texto]" doubles it.
    EXPECT_EQ(consultas[0], QStringLiteral("Select LibCodigo, LibNombre From genLibros Where "
                                           "LibNombre Like 'ap%%'"));
    EXPECT_EQ(libro.codigo, 3);
    EXPECT_FALSE(libro.modificado);

    elegir = true;
    EXPECT_TRUE(TerminarEdicion(libro, QStringLiteral("ap"), formatos, buscar).aceptado);
    EXPECT_EQ(libro.texto, QStringLiteral("Apertura"));
    EXPECT_EQ(libro.codigo, 2);
    EXPECT_TRUE(libro.modificado);

    // Blank clears the code.
    libro.modificado = false;
    EXPECT_TRUE(TerminarEdicion(libro, QStringLiteral("  "), formatos, buscar).aceptado);
    EXPECT_EQ(libro.codigo, 0);
    EXPECT_EQ(libro.texto, QString());
    EXPECT_TRUE(libro.modificado);
    // A cleared look-up is stored as "0", just like a blank look-up passed straight to
    // TextoAlmacenado.
    EXPECT_EQ(TextoAlmacenado(libro.tipo, libro.texto, libro.codigo), QStringLiteral("0"));
}

// TeclaEnImporte turns the thousands key into the decimal separator: under the Spanish defaults
// "." types ",", and under the "." workstation "," types ".". The decimal key and digits pass
// through unchanged.
TEST_F(ParametroAvanzado, TheThousandsKeyEntersTheDecimalSeparator)
{
    EXPECT_EQ(TeclaEnImporte(u'.'), QLatin1Char(','));
    EXPECT_EQ(TeclaEnImporte(u'7'), QLatin1Char('7'));
    vb::setRegional(puntoDecimal());
    EXPECT_EQ(TeclaEnImporte(u','), QLatin1Char('.'));
    EXPECT_EQ(TeclaEnImporte(u'.'), QLatin1Char('.'));
}
