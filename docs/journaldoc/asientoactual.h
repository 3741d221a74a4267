#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <initializer_list>

// What the journal-entry document keeps of the entry at the grid's current row, and the fixed
// values its routines share.
namespace journaldoc {

// The secured object whose rights letters gate the document.
inline const QString kObjetoPermisos = QStringLiteral("PasajeAsientos");
// The line key of a grid row that holds no stored line.
inline const QString kClaveRenglonVacio = QStringLiteral("-1|0|0|0|999");
// Fore colour of the cells the grid model highlights when it finishes an entry.
constexpr uint32_t kColorResaltado = 0xC0;
// Back colour of each entry's header row.
constexpr uint32_t kColorCabezal = 0xE5E5E5;
// The debit-account column's width as the grid starts, in twips; it is never narrower on screen.
constexpr int kAnchoCuentaDebe = 1000;

// The grid's columns.
enum ColumnaGrilla : int {
    kColCuenta = 0,
    kColHaberCuenta = 1,
    kColDebe = 2,
    kColHaber = 3,
    kColTasa = 4,
    kColImporteME = 5
};

// Entry state of a row not yet stored (only in the grid).
constexpr int16_t kEstadoSinGrabar = -1;

// The current-entry record: the entry whose rows are being loaded, or the one at the grid's
// current row once read back.
struct AsientoActual {
    int32_t id = 0;
    int16_t estado = 0;
    vb::Date fecha;
    vb::Date fechaModificado;
    QString leyenda;
    int16_t libro = 0;
    int32_t autoriza = 0;
    int32_t filaCabezal = -1;
};

// The fields of a line row's key: account, project, cost centre, currency and order.
struct ClaveRenglon {
    int32_t cuenta = 0;
    int16_t proyecto = 0;
    int16_t departamento = 0;
    int16_t moneda = 0;
    int16_t orden = 0;
};

// What a line row is written with.
struct RenglonAsiento {
    int32_t fila = 0;
    bool debe = true;
    QString textoCuenta;
    ClaveRenglon clave;
    double importeMonedaCuenta = 0;
    double importe = 0; // in the accounting currency
    double tasa = 0;
    QString fechaCerrada; // the account's closing date as text, "" when open
    // The entry's finish follows (a line a view loads): the line takes the white bottom border
    // the finish gives every line with its data, and the finish finds nothing more to change.
    bool bordeBlanco = false;
};

// Whole numbers joined by `separador`, as the grid's data texts keep them.
QString UnirEnteros(std::initializer_list<long long> numeros, char separador);
// The line key text: "account|project|cost centre|currency|order".
QString TextoClave(const ClaveRenglon &clave);

// The leading number of a cell's data as the document reads it: a text without one counts 0.
double NumeroDato(const vb::Variant &dato);
// A cell's data as text; "" for none.
QString TextoDato(const vb::Variant &dato);
// Whether two modification stamps are the same second; a stamp read back from a grid cell may
// carry rounding noise.
bool MismoSello(vb::Date a, vb::Date b);

} // namespace journaldoc
