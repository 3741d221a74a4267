#pragma once

#include <QString>

#include <cstdint>

// The advanced parameters are data: every genParametros row whose ParDescripcion begins with
// "·|" or "+|" describes how its value is shown, checked and stored. These are the rules the
// advanced parameters window applies to one value, free of the window so they can be checked
// alone.
namespace listsetup {

// Type codes of a descriptor's third field; any other code has no check and no storage.
enum class TipoParametro : int {
    Ninguno = 0,
    Entero = 1,
    Importe = 2,
    Texto = 3,
    Fecha = 4,
    Busqueda = 5,
};

// One parsed ParDescripcion.
struct DescriptorParametro {
    // "+": the value is an item of the company's parameter string; "·": it is in its own row.
    bool enEmpresa = false;
    // "·": the description shown; "+": the key of the item (the row's ParTexto is shown).
    QString descripcionOClave;
    TipoParametro tipo = TipoParametro::Ninguno;
    QString sqlBusqueda; // type 5: the look-up template (code, description)
    QString fragmento;   // type 5: what stands for "[1]" when a stored code is described
};

// Whether `descripcion` marks an advanced parameter.
bool EsParametroAvanzado(const QString &descripcion);

// Splits a descriptor at "|": missing trailing fields are empty, fields after the fifth are
// ignored, and a third field that is not a code from 1 to 5 gives TipoParametro::Ninguno.
DescriptorParametro LeerDescriptor(const QString &descripcion);

// The formats that edited values take: amounts in the company's currency format, dates in the
// system's date format.
struct FormatosValor {
    QString importe;
    QString fecha;
};

// The workstation's decimal separator: the second character of one half written as text.
QChar SeparadorDecimal();
// The character that, typed while an amount is edited, stands for the decimal separator.
QChar SeparadorMiles();

// The outcome of checking an edited value.
struct ValidacionValor {
    bool aceptado = false;
    QString texto;   // what the cell shows once accepted
    int mensaje = 0; // language text of the refusal (408, 409, 410); 0 for no message
    // The refusal's own message where no language text says it: a company text that the
    // parameter string cannot carry (AvisoSeparadores).
    QString aviso;
};

// Why a company text holding "|" or ":" is refused.
QString AvisoSeparadores();

// Checks the text an edit of a type 1 to 4 value ends with (look-ups are checked by searching).
// Blank texts are accepted unchanged; a whole number beyond 32 bits is refused without message.
ValidacionValor ValidarValor(TipoParametro tipo, bool enEmpresa, const QString &editado,
                             const FormatosValor &formatos);

// The text stored for a value shown as `texto` (and, for look-ups, the hidden `codigo`): digits
// for whole numbers and codes, an amount with "." and at most four decimals, the text itself,
// a date as "yyyymmdd" ("" when emptied).
QString TextoAlmacenado(TipoParametro tipo, const QString &texto, int32_t codigo);

// Whether a type's own-row value lives in ParValor (whole numbers and codes) or ParTexto.
bool SeGuardaEnParValor(TipoParametro tipo);

// What the grid shows for a stored text (look-ups show nothing until described). Raises a VB
// error for a date text whose parts are not numbers.
QString TextoMostrado(TipoParametro tipo, const QString &almacenado, const QString &formatoImporte);

// The code stored for a look-up: the number the text reads as, 0 when empty.
int32_t CodigoAlmacenado(const QString &almacenado);

// Fills "[1]" with `uno` and "[2]", "[3]", "[4]" with the session's company, branch and user;
// "[5]" with the row's shown text.
QString SustituirParametros(QString sql, const QString &uno, int32_t empresa, int32_t sucursal,
                            int32_t usuario, const QString &textoFila);

// The LIKE pattern of a typed search text: the system's transformation of typed text, blanks and
// "*" as "%", no quote left, and "%" at the end. Never holds a quote, so it cannot leave the
// literal it is placed in.
QString PatronBusqueda(const QString &escrito);

// The search statement of a look-up: codes as -1 and texts as the pattern.
QString SqlBusqueda(QString sqlSeleccionar, const QString &patron);

// The statement that describes a stored code: codes as the number, texts as nothing.
QString SqlDescripcion(QString sqlDescripcion, int32_t codigo);

} // namespace listsetup
