#pragma once

#include "vb/variant.h"

#include <QString>

#include <functional>

namespace querydoc {

// The current row of the current result grid, as an action string reads it.
struct FilaActual {
    // False while no data row is current (the current row is above the first data row).
    std::function<bool()> hayFila;
    // The cell of the current row in a column: its shown text and its numeric value. Raises a
    // VB error for a column the grid does not have.
    std::function<QString(int columna)> texto;
    std::function<vb::Variant(int columna)> valor;
};

// What an action string asks for once its column placeholders are filled.
struct AccionResuelta {
    enum class Tipo {
        Nada,          // a placeholder needs a data row and none is current: dropped silently
        Procedimiento, // run a procedure of the report script
        Navegar,       // hand the text to the navigation timer
    };
    Tipo tipo = Tipo::Nada;
    QString procedimiento; // up to and including the first blank
    QString argumentos;    // from that blank on
    // The action as it stands once filled (a call without its "vymqfs:"): where a navigation
    // goes, and what a failure names.
    QString accion;
};

// Fills the "[C<n>]" placeholders of an action string (only when it holds one written with a
// capital C) and tells what it asks for: a "vymqfs:" call of a script procedure, or a
// navigation. Each placeholder is replaced once, left to right, by the cell's number when its
// text reads as one and by its text otherwise; inserted values are never read again.
//
// In a script call a value goes in as a script literal (inside a quoted argument only its
// quotes are doubled), so a cell can give values but never code. A navigation whose values hold
// the markers of the shell's parameter blocks ("<prm>", "</prm>", ";;", ":=", "|") is refused.
// Raises a VB error for a placeholder whose column is no whole number, for a column the grid
// lacks, and for a refused navigation.
AccionResuelta ResolverAccion(const QString &accion, const FilaActual &fila);

} // namespace querydoc
