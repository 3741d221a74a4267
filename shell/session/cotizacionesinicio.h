#pragma once

#include <QDate>

namespace db {
class Connection;
}

namespace shell {

// The automatic quote download at start: at most once per run of the program, and only when
// it is switched on ('defDownAuto') and the last automatic download ('defDateDownAuto', written
// by the download component) was not today.
class CotizacionesInicio {
public:
    // Whether the download is to run now. The first call of the run settles it: every later
    // call answers false, also after a company change. Errors end the check silently, the run
    // checked or not as far as it got.
    bool DebeDescargar(db::Connection &conexion, QDate hoy);

private:
    bool m_revisadas = false; // the quote-check flag
};

} // namespace shell
