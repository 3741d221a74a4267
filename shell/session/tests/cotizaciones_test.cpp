/*
 * Tests `CotizacionesInicio::DebeDescargar` against the two `genParametros` rows it reads: the
 * switch 'defDownAuto' and the last date 'defDateDownAuto'. The fixture rewrites both rows for
 * each case. Each case then asks a single object twice, to show that it decides to download at
 * most once.
 */
#include "dbfixture.h"

#include "shell/session/cotizacionesinicio.h"

#include "vb/datetime.h"
#include "vb/format.h"

using namespace shell;
using namespace sessiontest;

namespace {

class Cotizaciones : public BaseDatos {
protected:
    // 'defDownAuto' and 'defDateDownAuto' as a case gives them; a null text leaves the date row
    // out.
    void parametros(const vb::Variant &descarga, const vb::Variant &fecha)
    {
        // The value goes in as a positional parameter, so a null stores a null.
        const std::array<vb::Variant, 1> valor{descarga};
        conexion->execute(
            QStringLiteral("UPDATE genParametros SET ParValor = ? WHERE ParNombre = 'defDownAuto'"),
            valor);
        // The date row is deleted first, so each case sees exactly one date row or none.
        conexion->execute(
            QStringLiteral("DELETE FROM genParametros WHERE ParNombre = 'defDateDownAuto'"));
        if (fecha.isNull())
            return;
        const std::array<vb::Variant, 1> texto{fecha};
        conexion->execute(QStringLiteral("INSERT INTO genParametros (ParNombre, ParTexto) VALUES "
                                         "('defDateDownAuto', ?)"),
                          texto);
    }
};

QString dia(int desdeHoy)
{
    // Dates are stored as short-date text, the way the tested code reads them; -1 means yesterday.
    return vb::FormatDateTime(vb::Variant(vb::DateAdd(QStringLiteral("d"), desdeHoy, vb::Today())),
                              vb::kShortDate);
}

} // namespace

TEST_F(Cotizaciones, DownloadsOncePerRunWhenSwitchedOnAndNotYetToday)
{
    struct Caso {
        const char *nombre;
        vb::Variant descarga;
        vb::Variant fecha;
        bool descargar;
    };
    // The cases show that a value of 2 and an unreadable date still download, while 0, a null
    // switch or today's date do not.
    const Caso casos[] = {
        {"switched off", vb::Variant(int32_t(0)), vb::Variant(dia(-1)), false},
        {"no value", vb::Variant::null(), vb::Variant(dia(-1)), false},
        {"downloaded today", vb::Variant(int32_t(1)), vb::Variant(dia(0)), false},
        {"downloaded yesterday", vb::Variant(int32_t(1)), vb::Variant(dia(-1)), true},
        {"never downloaded", vb::Variant(int32_t(1)), vb::Variant::null(), true},
        {"date that is no date", vb::Variant(int32_t(2)), vb::Variant(QStringLiteral("ayer")),
         true},
    };
    const QDate hoy = vb::toQDate(vb::Today());
    for (const Caso &caso : casos) {
        parametros(caso.descarga, caso.fecha);
        CotizacionesInicio cotizaciones;
        EXPECT_EQ(cotizaciones.DebeDescargar(*conexion, hoy), caso.descargar) << caso.nombre;
        // Later checks of the run (a company change) never download again.
        parametros(vb::Variant(int32_t(1)), vb::Variant(dia(-1)));
        EXPECT_FALSE(cotizaciones.DebeDescargar(*conexion, hoy)) << caso.nombre;
    }
}
