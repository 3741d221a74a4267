#pragma once

#include "controlesfiltro.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>

namespace querydoc {

// The filter-state text: the values of the panel's visible filter controls in one text, kept per
// result tab, stored inside saved report files and read back for the printed description.
// Sections "[Name]" … "[/Name]" with CR LF lines whose fields are joined by "@·¬". Amounts are
// written with a point decimal and dates as yyyy-MM-dd, so a text reads the same on every
// workstation; a field's "·", CR and LF are escaped ("·.", "·r", "·n"), so a value holding the
// separator or a line end comes back exactly.

// The kinds of the apply operations: for a single control 1 account, 2 contact, 3 period,
// 5 article; for an array 1 text, 2 check, 3 combo, 4 date, 6 amount.
namespace clase {
constexpr uint8_t Texto = 1;
constexpr uint8_t Check = 2;
constexpr uint8_t Ente = 2;
constexpr uint8_t Combo = 3;
constexpr uint8_t Fecha = 4;
constexpr uint8_t Articulo = 5;
constexpr uint8_t Importe = 6;
} // namespace clase

// Runs a script procedure with an argument text when the script defines it.
using EjecutarProcedimiento = std::function<void(const QString &nombre, const QString &argumentos)>;

// The text of the controls as they are now, starting with the grid-filter state; "" when a
// control cannot be read.
QString ObtenerEstadoFiltros(const ControlesFiltro &controles, uint8_t estadoFiltroGrilla);

// Puts the values of a whole filter-state text back into the controls; an empty text changes
// nothing, controls the text does not mention keep their values except the article box, which
// is emptied first. Loading an article runs "Articulo_Change" with its id and variety. Raises
// error 5 when a section's closing tag comes only before its opening tag.
void RestaurarEstadoFiltros(const ControlesFiltro &controles, const QString &texto,
                            const EjecutarProcedimiento &ejecutar);

// One section's content applied to its single control, "" back; with no control, the value the
// section shows for printing. Every step that fails is skipped.
QString AplicarValorFiltro(ControlFiltro *control, const QString &seccion, uint8_t clase,
                           const EjecutarProcedimiento &ejecutar = {});

// One section's content applied to the members of an array (`indice` -1: every line; otherwise
// only that member's line), "" back; with no array (`miembro` empty), the value that member's
// line shows for printing.
using MiembroFiltro = std::function<ControlFiltro *(int indice)>;
QString AplicarValoresFiltro(const MiembroFiltro &miembro, const QString &seccion, uint8_t clase,
                             int16_t indice);

template <typename T>
MiembroFiltro miembrosDe(const std::map<int, T *> &controles)
{
    return [&controles](int indice) -> ControlFiltro * {
        const auto it = controles.find(indice);
        return it == controles.end() ? nullptr : it->second;
    };
}

// The section tags the writer uses, for the readers of single sections.
namespace seccion {
inline const QString Cuenta = QStringLiteral("Cuenta");
inline const QString Ente = QStringLiteral("Ente");
inline const QString Texto = QStringLiteral("TextBox");
inline const QString Combo = QStringLiteral("ComboBox");
inline const QString Periodo = QStringLiteral("Periodo");
inline const QString Fecha = QStringLiteral("Date");
inline const QString Check = QStringLiteral("CheckBox");
inline const QString Importe = QStringLiteral("Calculadora");
inline const QString Articulo = QStringLiteral("Articulo");
} // namespace seccion

// The content of the named section of `estado` (tags found without regard to case); "" when it
// is missing. Raises error 5 when its closing tag comes only before its opening tag.
QString SeccionFiltro(const QString &estado, const QString &nombre);

} // namespace querydoc
