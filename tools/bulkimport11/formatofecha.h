#pragma once

#include "vb/variant.h"

#include <QString>

#include <optional>

namespace bulkimport {

// Where a part of the date stands in the layout (and so in the cell text): 1-based position of
// its first letter, 0 when the layout lacks the part; the length reaches to its last letter.
struct CampoFecha {
    int posicion = 0;
    int largo = 0;
};

// The date layout the user types for the date column: Y marks year digits, M month digits, D day
// digits, any other character stands for itself ("YYYYMMDD", "DD/MM/YYYY", "DD/02/2006").
class FormatoFecha {
public:
    // Takes the layout upper-cased and finds its parts.
    void setFormato(const QString &formato);
    const QString &formato() const { return m_formato; }
    CampoFecha anio() const { return m_anio; }
    CampoFecha mes() const { return m_mes; }
    CampoFecha dia() const { return m_dia; }

    // The date of a cell text under the layout; none when the text gives no date. With all three
    // parts the fields are read by position and must name a day of the calendar (31/02 is no date), a
    // four-digit year a century too early (1906 read in 2024) is moved forward and two-digit
    // years follow the runtime's window; without them the cell's characters replace the
    // layout's placeholders and the result must read as a date. `anioActual` is this year.
    std::optional<vb::Date> ConvertirFecha(const QString &texto, int anioActual) const;

private:
    QString m_formato;
    CampoFecha m_anio;
    CampoFecha m_mes;
    CampoFecha m_dia;
};

} // namespace bulkimport
