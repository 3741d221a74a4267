#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <vector>

// The statements of the journal-entry document's views and search.
namespace journaldoc {

// A statement and the values bound to its "?" placeholders.
struct Sentencia {
    QString sql;
    std::vector<vb::Variant> parametros;
};

// The join of entries, lines, accounts, books, projects and cost centres.
QString ClausulaFromAsientos();
// The columns the views read of that join. Naming them instead of taking every column of six
// tables keeps a month of 100,000 lines quick to read.
QString ColumnasAsientos();
// A date literal: the delimiter, the date in `formato`, the delimiter.
QString FormatoFechaSQL(vb::Date fecha, const QString &delimitador, const QString &formato);
// A number with a decimal point whatever the workstation's separator.
QString NumeroSQL(double numero);

// The statement of a built-in view (1 to 4, or a month view with `primerDia` the first day of
// its month) without the common tail; "" for a code without one.
QString SentenciaVista(int codigo, vb::Date hoy, vb::Date primerDia, int32_t empresa,
                       const QString &delimitador, const QString &formato);
// The tail of every built-in view: the company, no deleted entries, by date and id.
QString ColaVistas(int32_t empresa);
// One entry by id, or the entries of `lista` (ids joined by ",") when it is not empty.
QString SentenciaPorID(int32_t id, const QString &lista, int32_t empresa);

// The criteria of the find dialog.
struct CriteriosBusqueda {
    bool todos = true; // all given criteria must hold, else any
    QString fechaDesde;
    QString fechaHasta;
    int16_t libro = 0;
    QString leyenda; // "*" stands for any text
    int32_t cuenta = 0;
    int16_t proyecto = 0;
    int16_t departamento = 0;
    double importeDesde = 0; // 0: not given
    double importeHasta = 0;
    uint8_t estado = 0; // 0 all, 1 draft, 2 incomplete, 3 normal
};

// The search statement. The legend is bound, so any text is looked for literally; a date text
// that is no date raises type mismatch.
Sentencia SentenciaBusqueda(const CriteriosBusqueda &c, int32_t empresa, const QString &delimitador,
                            const QString &formato);

} // namespace journaldoc
