#pragma once

#include "asientoactual.h"

#include "vb/variant.h"

#include <QString>

#include <cstdint>

namespace journaldoc {

// The entries grid as the document's routines use it: an entry is a header row followed by one
// row per line, the last row is the new-entry row, and each cell carries hidden data beside its
// text (header row: column 0 the entry id, 2 the date, 3 the state, 4 the stamp, 5 "book:
// authoriser"; line row: column 0 the entry id, 1 the line key, 2 the account's closing date).
// The routines load entries and read them back only through this; the grid model implements it.
class GrillaAsientos {
public:
    virtual ~GrillaAsientos() = default;

    // Rows and selection.
    virtual int Rows() const = 0;
    virtual int FixedRows() const = 0;
    // Keeps the first `filas` rows.
    virtual void setRows(int filas) = 0;
    virtual int Row() const = 0;
    virtual void setRow(int fila) = 0;
    // Selects from (fila, colDesde) to (fila, colHasta).
    virtual void Seleccionar(int fila, int colDesde, int colHasta) = 0;
    // Inserts an empty row at `fila` (Rows() appends).
    virtual void InsertarFila(int fila) = 0;
    virtual vb::Variant Dato(int fila, int col) const = 0;
    virtual void setDato(int fila, int col, const vb::Variant &dato) = 0;
    virtual QString Texto(int fila, int col) const = 0;
    virtual void setRedraw(bool redibujar) = 0;
    // Columns 0 and 1, the debit and the credit accounts, share what the other columns leave of
    // the client width, less `margen` twips.
    virtual void AjustarColumnaCuenta(int margen) = 0;
    virtual void Enfocar() = 0;

    // The current-entry record.
    virtual AsientoActual &Actual() = 0;
    // Writes the header row of the current entry at its header row.
    virtual void EscribirFilaCabezal(const QString &nombreLibro) = 0;
    virtual void EscribirFilaLinea(const RenglonAsiento &renglon) = 0;
    // Finishes the entry whose rows were just added (order, totals, difference); true when it
    // inserted a row.
    virtual bool ActualizarAsiento() = 0;
    // Appends the empty row that reads "Nuevo Asiento".
    virtual void AgregarFilaNuevoAsiento() = 0;
    // Fills the current-entry record from the grid at its current row.
    virtual void CargarAsientoActual() = 0;
    virtual void LimpiarAsientoActual() = 0;
    // Removes every row whose column-0 data is `id`.
    virtual void QuitarFilasAsiento(int32_t id) = 0;
    // The mark of an entry state on a header row.
    virtual void FijarIconoEstado(int fila, int16_t estado) = 0;
    // The book of the entry whose header row is `fila`.
    virtual int16_t TipoAsientoFila(int fila) const = 0;
    // Reads the line key of a line row into `clave`; leaves it unchanged elsewhere.
    virtual void LeerClaveLinea(int fila, ClaveRenglon &clave) const = 0;
    // Whether a line of the current entry carries an account closed on or after `fecha`.
    virtual bool HayCuentasCerradasGrilla(vb::Date fecha) const = 0;
    virtual bool HayCuentasCerradasMoneda(vb::Date fecha, int16_t moneda) const = 0;
    // The current entry's rows, from `fila` on, whose line key carries `moneda`.
    virtual int ContarLineasMoneda(int fila, int16_t moneda) const = 0;

    // Editing.
    // Fills the authoriser box with the users who may authorise entries.
    virtual void CargarAutoriza() = 0;
    // Whether an entry is being edited (the header panel is open).
    virtual bool EnEdicion() const = 0;
    // Ends the editing of the entry in progress, storing it.
    virtual void TerminarEdicion() = 0;
    // The row-change flag: false while routines move the selection themselves.
    virtual void setCambioFila(bool activo) = 0;
    // The row-change handling for the current row.
    virtual void CambioFila() = 0;
};

} // namespace journaldoc
