#pragma once

#include "choicelist.h"

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <span>

namespace db {
class Connection;
}

// The suite's list chooser: shows the rows of a statement and lets the user choose one.
//
// Settings, in the order callers give them:
//   MostrarFiltro    a box above the list narrows the rows as the user types
//   SeleccionUnica   a statement with exactly one row chooses it without showing the window
//   Titulo           the window's title
//   Encabezados      the column headers as "|<Name|>Amount": one field per column, "<" left,
//                    ">" right, "^" centred; a column with an empty header is hidden
//   ColumnaBusqueda  the column the typed filter searches (out of range: every column)
//   ColumnaInicial   the column shown first when the list is wider than the window
//   AnchoVentana     the window's width in twips (read back after showing)
//   AnchosColumnas   "column:twips|…"; FormatosColumnas "column:VB format|…"
class clsSeleccionLista {
public:
    static constexpr int kChosen = 1;
    static constexpr int kClosed = 0;
    static constexpr int kNoRows = -1;

    uint8_t Idioma = 1;
    bool MostrarFiltro = false;
    bool SeleccionUnica = false;
    QString Titulo;
    QString Encabezados;
    int32_t ColumnaBusqueda = -1;
    int32_t ColumnaInicial = 0;
    double AnchoVentana = 7500;
    QString AnchosColumnas;
    QString FormatosColumnas;

    // Runs the statement (values bound from `params`) and shows its rows: kChosen when the user
    // chose one, kNoRows when there were none, kClosed when the window closed without a choice.
    int Mostrar(db::Connection &connection, const QString &sql, std::span<const vb::Variant> params = {});
    // Searches the contacts visible to the user whose names begin with the typed words.
    int BuscarEntes(db::Connection &connection, const QString &text, int32_t userId);
    // The typed words as a LIKE pattern for texts that begin with them: every character is
    // literal, blanks and "*" stand for any text, and any text may follow.
    static QString patronBusqueda(const QString &typed);
    // A cell of the chosen row (0-based column); Empty when nothing was chosen or out of range.
    vb::Variant Valor(int32_t column) const;

    // The window, shown modally over the loaded rows; the chosen row or -1. For tests to drive.
    int choose(const suite::ChoiceList &list);

private:
    std::vector<vb::Variant> m_chosen;
};
