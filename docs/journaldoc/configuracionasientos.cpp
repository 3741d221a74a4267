/*
 * Loads the journal document's settings into a ConfiguracionAsientos: system parameters from
 * genParametros, the company's row from cceEmpresas, and a fallback default book from genLibros.
 * It also derives the opening date from registered entries and documents. Every query goes through
 * one helper that opens a forward-only, read-only resultset with positional parameters. With an
 * InformarCarga callback each vb::Error is reported under a message number, and loading goes on or
 * returns false; without one it propagates. CargarConfiguracionEmpresa needs cfg.empresa set, and
 * its opening date uses cfg.libros, which only CargarParametrosSistema fills.
 */
#include "configuracionasientos.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"

#include <cmath>
#include <optional>
#include <vector>

namespace journaldoc {

namespace {

// The initializer list is copied into a vector because openResultset takes one; the caller owns
// the returned resultset.
std::unique_ptr<db::Resultset> abrir(db::Connection &c, const QString &sql,
                                     std::initializer_list<vb::Variant> parametros)
{
    const std::vector<vb::Variant> p(parametros);
    return c.openResultset(sql, db::CursorType::ForwardOnly, db::LockType::ReadOnly, p);
}

} // namespace

namespace {

// Names are trimmed and lowered before they are compared, so a row for any of the eight names
// matches in any case. If a name comes back in two rows, the later row's value is the one kept.
void leerParametros(db::Connection &conexion, ConfiguracionAsientos &cfg)
{
    auto rs = abrir(conexion,
                    // Parameter names are matched regardless of case, as they are below.
                    QStringLiteral("Select ParNombre, ParTexto, ParValor from genParametros Where "
                                   "Lower(ParNombre) In ('defbddatecharsqls', 'defbddateformat', "
                                   "'sis_libroasientoresumen', 'sis_libroasientoapertura', "
                                   "'sis_libroadc', 'sis_libroasientoprimeraapertura', "
                                   "'sis_multiusuario', 'sis_libroasientocierre')"),
                    {});
    for (; !rs->eof(); rs->moveNext()) {
        const QString nombre = vb::CStr(rs->value(0)).trimmed().toLower();
        const vb::Variant texto = rs->value(1);
        const vb::Variant valor = rs->value(2);
        // Writes a book code only for a non-null value, so a null leaves the code the
        // configuration already had.
        const auto libro = [&](int16_t &destino) {
            if (!valor.isNull())
                destino = vb::CInt(valor);
        };
        if (nombre == QLatin1String("defbddatecharsqls")) {
            if (!texto.isNull())
                cfg.delimitadorFechaSQL = vb::CStr(texto).trimmed();
        } else if (nombre == QLatin1String("defbddateformat")) {
            if (!texto.isNull())
                cfg.formatoFechaSQL = vb::CStr(texto).trimmed();
        } else if (nombre == QLatin1String("sis_libroasientoresumen")) {
            libro(cfg.libros.resumen);
        } else if (nombre == QLatin1String("sis_libroasientoapertura")) {
            libro(cfg.libros.apertura);
        } else if (nombre == QLatin1String("sis_libroadc")) {
            libro(cfg.libros.diferenciaCambio);
        } else if (nombre == QLatin1String("sis_libroasientoprimeraapertura")) {
            libro(cfg.libros.primeraApertura);
        } else if (nombre == QLatin1String("sis_libroasientocierre")) {
            libro(cfg.libros.cierre);
        } else if (nombre == QLatin1String("sis_multiusuario")) {
            // A null value counts as multi-user on, unlike the books, where null keeps the earlier
            // value; any non-zero number is on, zero is off.
            cfg.multiusuario = valor.isNull() || vb::CDbl(valor) != 0;
        }
    }
}

// The company's values; a company without a row or a name is an error of the reading.
void leerEmpresa(db::Connection &conexion, ConfiguracionAsientos &cfg,
                 const InformarCarga &informar)
{
    auto rs = abrir(conexion, QStringLiteral("Select * from cceEmpresas Where EmpID = ?"),
                    {vb::Variant(cfg.empresa)});
    // These carry the numbers of "no current record" (3021) and "invalid use of Null" (94);
    // CargarConfiguracionEmpresa catches them and reports them as 920.
    if (rs->eof())
        throw vb::Error(3021, QStringLiteral("No hay registro actual."));
    if (rs->value(QStringLiteral("EmpNombre")).isNull())
        throw vb::Error(94, QStringLiteral("Uso no válido de Null"));
    // Applies a column only when it is not null, so a null column leaves its field at the value
    // set before reading.
    const auto leer = [&](const char *columna, auto aplicar) {
        const vb::Variant v = rs->value(QString::fromLatin1(columna));
        if (!v.isNull())
            aplicar(v);
    };
    cfg.nombreEmpresa = vb::CStr(rs->value(QStringLiteral("EmpNombre")));
    leer("EmpMostrarCodigoCta", [&](const vb::Variant &v) { cfg.mostrarCodigoCuenta = vb::CDbl(v) != 0; });
    leer("EmpMonedaContabilidad", [&](const vb::Variant &v) { cfg.monedaContable = vb::CInt(v); });
    leer("EmpValoresUsuarioYAuroriza",
         [&](const vb::Variant &v) { cfg.valoresUsuarioYAutoriza = vb::CStr(v).trimmed(); });
    leer("EmpTipoTCComprobantes", [&](const vb::Variant &v) { cfg.tipoCotizacion = vb::CInt(v); });
    leer("EmpFCierreEjercicio", [&](const vb::Variant &v) { cfg.fechaCierre = vb::CDate(v); });
    leer("EmpClase",
         [&](const vb::Variant &v) { cfg.claseEmpresa = static_cast<uint8_t>(vb::CInt(v)); });
    // EmpPrms is split on "|". Each item starting with "lib:" in any case loses that prefix and,
    // when the rest is a number, sets the default book, truncated to 16 bits. The last numeric
    // item wins; for example, "x|LIB: 12|y" gives book 12.
    leer("EmpPrms", [&](const vb::Variant &v) {
        for (QString item : vb::CStr(v).split(QLatin1Char('|'))) {
            if (!item.left(4).toLower().startsWith(QLatin1String("lib:")))
                continue;
            item.remove(QStringLiteral("lib:"), Qt::CaseInsensitive);
            bool numero = false;
            const double libro = item.trimmed().toDouble(&numero);
            if (numero)
                cfg.libroDefecto = static_cast<int16_t>(libro);
        }
    });
    leer("EmpFechaCotizacion", [&](const vb::Variant &v) {
        cfg.modoFechaCotizacion = static_cast<uint8_t>(vb::CInt(v));
    });
    // The company's resultset is closed before further queries run on the same connection.
    rs->close();
    // When EmpPrms gave no book or gave 0, the lowest-coded non-system book of genLibros becomes
    // the default; if there is no such book, the default stays 0.
    if (cfg.libroDefecto == 0) {
        auto libro = abrir(conexion,
                           QStringLiteral("Select LibCodigo From genLibros Where LibDelSistema = 0 "
                                          "Order By LibCodigo"),
                           {});
        if (!libro->eof())
            cfg.libroDefecto = vb::CInt(libro->value(0));
    }
    // An opening date that cannot be found is reported as 909, and the values read so far are
    // kept. Without a callback the error is rethrown, and CargarConfiguracionEmpresa returns false
    // without a report.
    try {
        cfg.fechaApertura = FechaAsientoApertura(conexion, cfg);
    } catch (const vb::Error &e) {
        if (!informar)
            throw;
        informar(909, e);
    }
}

} // namespace

void CargarParametrosSistema(db::Connection &conexion, ConfiguracionAsientos &cfg,
                             const InformarCarga &informar)
{
    try {
        leerParametros(conexion, cfg);
    } catch (const vb::Error &e) {
        if (!informar)
            throw;
        informar(926, e);
    }
}

bool CargarConfiguracionEmpresa(db::Connection &conexion, ConfiguracionAsientos &cfg,
                                const InformarCarga &informar)
{
    // Defaults set before reading: a closing day of 1 January and "00" for the user/authoriser
    // switches; they stay when the columns are null or are never reached.
    cfg.fechaCierre = vb::DateSerial(1900, 1, 1);
    cfg.valoresUsuarioYAutoriza = QStringLiteral("00");
    // Any vb::Error from reading the company, including one rethrown from the opening date,
    // becomes false, reported as 920 only when a callback is given.
    try {
        leerEmpresa(conexion, cfg, informar);
        return true;
    } catch (const vb::Error &e) {
        if (informar)
            informar(920, e);
        return false;
    }
}

// First looks for the latest registered (AsiEstado = 1) entry in the first-opening or opening
// book. Otherwise it takes the earliest date among registered entries and documents not in state 9
// (or null), and falls back to today. The opening is the day after the closing day in that date's
// year, or in the year before when the date falls earlier. For example, with closing on 30/6 and a
// first date of 15/3 in year Y, the candidate 1/7 of Y lies after it, so the result is 1/7 of Y-1.
vb::Date FechaAsientoApertura(db::Connection &conexion, const ConfiguracionAsientos &cfg)
{
    auto ultima = abrir(conexion,
                        QStringLiteral("Select Max(AsiFechaAsiento) From cceAsientos Where AsiTipo "
                                       "IN(?, ?) And AsiEstado = 1 And AsiEmpresa = ?"),
                        {vb::Variant(cfg.libros.primeraApertura), vb::Variant(cfg.libros.apertura),
                         vb::Variant(cfg.empresa)});
    // A null maximum means no registered opening entry exists, so the search goes on to the first
    // activity.
    if (!ultima->eof() && !ultima->value(0).isNull())
        return vb::CDate(ultima->value(0));

    std::optional<vb::Date> primera;
    auto actividad = abrir(
        conexion,
        QStringLiteral("Select Min(AsiFechaAsiento) From cceAsientos Where AsiEmpresa = ? And "
                       "AsiEstado = 1 Union Select Min(ComFecha) From cceComprobantes Where "
                       "ComIDEmpresa = ? And (ComEstado <> 9 Or ComEstado Is Null)"),
        {vb::Variant(cfg.empresa), vb::Variant(cfg.empresa)});
    for (; !actividad->eof(); actividad->moveNext()) {
        if (actividad->value(0).isNull())
            continue;
        const vb::Date d = vb::CDate(actividad->value(0));
        if (!primera || d.serial < primera->serial)
            primera = d;
    }
    const vb::Date fecha = primera.value_or(vb::Today());
    const int anio = vb::Year(fecha);
    // DateSerial with the closing day's month and day in the first date's year, plus one serial
    // day, gives the day after closing.
    vb::Date apertura{vb::DateSerial(anio, vb::Month(cfg.fechaCierre), vb::Day(cfg.fechaCierre)).serial + 1};
    // floor drops the time of day, so a first date falling on the opening day itself keeps that
    // year's opening.
    if (std::floor(fecha.serial) < apertura.serial)
        apertura = vb::Date{vb::DateSerial(anio - 1, vb::Month(cfg.fechaCierre),
                                           vb::Day(cfg.fechaCierre)).serial + 1};
    return apertura;
}

} // namespace journaldoc
