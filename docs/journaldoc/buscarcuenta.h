#pragma once

#include "modelolinea.h"

#include "vb/variant.h"

#include <QString>

#include <functional>
#include <optional>

namespace journaldoc {

class HostAsientos;

// What the account picker gave for a typed text; an id of 0 or less when nothing was chosen.
struct EleccionCuenta {
    int32_t id = 0;
    int16_t proyecto = 0;
    int16_t departamento = 0;
    QString nombreProyecto{};
    QString nombreDepartamento{};
};

// Turns what an account box holds into one account of the company's chart: the picker chooses,
// the chart gives code, name, currency and closing date, and an account closed for the entry's
// date is refused with its message.
class BuscarCuenta {
public:
    using Elegir = std::function<EleccionCuenta(const QString &texto)>;

    // `host` outlives the object; without `elegir` the suite's account picker is shown, asking
    // for project and cost centre.
    explicit BuscarCuenta(HostAsientos &host, Elegir elegir = {});

    // The account, or none when nothing was chosen, it is a folder, or it is closed on or after
    // `fechaAsiento` (told by message 854).
    std::optional<CuentaLinea> Buscar(const QString &texto, vb::Date fechaAsiento);

private:
    EleccionCuenta elegirConSelector(const QString &texto);

    HostAsientos &m_host;
    Elegir m_elegir;
};

} // namespace journaldoc
