/*
 * Builds the SQL text for the journal document's views, single-entry loads and search. The pieces
 * are the shared join, a named column list, date literals made with the caller's delimiter and
 * format, and numbers written with a decimal point. Ids, company and codes are spliced in as
 * numbers; only the search legend goes through a bound placeholder. View statements leave the
 * company filter and order to ColaVistas, except that codes 1 and 2 also filter by company inside
 * their subquery.
 */
#include "sentenciasasientos.h"

#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/format.h"

namespace journaldoc {

QString ClausulaFromAsientos()
{
    // The inner joins keep only lines of an existing entry with a known account; the left joins
    // keep lines whose book, project or cost centre has no match.
    return QStringLiteral(
        " From (((((cceAsientos "
        "INNER JOIN cceAsientoCuenta On cceAsientos.AsiID = cceAsientoCuenta.ACuIDAsiento)"
        "INNER JOIN cceCuentas ON cceAsientoCuenta.ACuCuenta = cceCuentas.CueID) "
        "LEFT JOIN genLibros ON genLibros.LibCodigo = cceAsientos.AsiTipo) "
        "LEFT JOIN cceProyectos ON cceAsientoCuenta.ACuProyecto = cceProyectos.ProCodigo) "
        "LEFT JOIN cceDepartamentos ON cceAsientoCuenta.ACuDepartamento = "
        "cceDepartamentos.DepCodigo) ");
}

QString ColumnasAsientos()
{
    return QStringLiteral(
        "cceAsientos.AsiID, AsiEstado, AsiFechaAsiento, AsiFechaModificado, AsiLeyenda, AsiTipo, "
        "LibNombre, AsiUsuarioVerificador, ACuDebe, ACuHaber, ACuImporteMC, ACuCuenta, "
        "ACuProyecto, "
        "ACuDepartamento, ACuOrden, CueMoneda, CueFechaCerrada, CueCodigo, CueNombre, "
        "ProAbreviacion, "
        "DepAbreviacion");
}

QString FormatoFechaSQL(vb::Date fecha, const QString &delimitador, const QString &formato)
{
    return delimitador + vb::Format(vb::Variant(fecha), formato) + delimitador;
}

QString NumeroSQL(double numero)
{
    // CStr writes the workstation's decimal separator, so "12,5" becomes "12.5" here.
    return vb::CStr(vb::Variant(numero)).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString ColaVistas(int32_t empresa)
{
    // State 9 is left out of every view and load.
    return QStringLiteral(" And AsiEmpresa = %1 And AsiEstado <> 9 Order By AsiFechaAsiento, AsiID")
        .arg(empresa);
}

QString SentenciaVista(int codigo, vb::Date hoy, vb::Date primerDia, int32_t empresa,
                       const QString &delimitador, const QString &formato)
{
    const auto d = [&](vb::Date f) { return FormatoFechaSQL(f, delimitador, formato); };
    const QString desde = ClausulaFromAsientos();
    switch (codigo) {
    case 1:
    case 2:
        // Codes 1 and 2 take the company's newest 5 or 10 entries by id, then every line of those
        // entries.
        return QStringLiteral("Select %1%2 Where ASiID IN (Select Top %3 ASiID From cceAsientos "
                              "Where AsiEmpresa = %4 And AsiEstado <> 9 Order By ASiID Desc)")
            .arg(ColumnasAsientos(), desde)
            .arg(codigo == 1 ? 5 : 10)
            .arg(empresa);
    // Dates strictly between yesterday and tomorrow.
    case 3:
        return QStringLiteral("Select ") + ColumnasAsientos() + desde
               + QStringLiteral(" Where AsiFechaAsiento > ")
               + d(vb::DateAdd(QStringLiteral("d"), -1, hoy))
               + QStringLiteral(" And AsiFechaAsiento < ")
               + d(vb::DateAdd(QStringLiteral("d"), 1, hoy));
    // The last 14 days up to today; BetWeen includes both ends.
    case 4:
        return QStringLiteral("Select ") + ColumnasAsientos() + desde
               + QStringLiteral(" Where AsiFechaAsiento BetWeen ")
               + d(vb::DateAdd(QStringLiteral("d"), -14, hoy)) + QStringLiteral(" And ") + d(hoy);
    default:
        break;
    }
    // Codes 10 to 21 are month views. The last day is one month after primerDia, less one day,
    // e.g. a first day in a 30-day month gives its 30th.
    if (codigo >= 10 && codigo <= 21) {
        const vb::Date ultimo
            = vb::DateAdd(QStringLiteral("d"), -1, vb::DateAdd(QStringLiteral("m"), 1, primerDia));
        return QStringLiteral("Select ") + ColumnasAsientos() + desde
               + QStringLiteral(" Where AsiFechaAsiento BetWeen ") + d(primerDia)
               + QStringLiteral(" And ") + d(ultimo);
    }
    // Any other code yields an empty string for the caller to test.
    return {};
}

QString SentenciaPorID(int32_t id, const QString &lista, int32_t empresa)
{
    // A non-empty list takes precedence, and id is then ignored; the list is inserted as given.
    const QString donde = lista.isEmpty() ? QStringLiteral(" Where AsiID = %1").arg(id)
                                          : QStringLiteral(" Where AsiID IN(%1)").arg(lista);
    return QStringLiteral("Select ") + ColumnasAsientos() + ClausulaFromAsientos() + donde
           + QStringLiteral(" And AsiEmpresa = %1 And AsiEstado <> 9 Order By AsiFechaAsiento, "
                            "AsiID, AcuDebe desc, CueCodigo")
                 .arg(empresa);
}

Sentencia SentenciaBusqueda(const CriteriosBusqueda &c, int32_t empresa, const QString &delimitador,
                            const QString &formato)
{
    const auto d = [&](const QString &texto) {
        // CDate throws type mismatch on a text that is no date, so no statement is returned.
        return FormatoFechaSQL(vb::CDate(vb::Variant(texto)), delimitador, formato);
    };
    Sentencia s;
    s.sql = QStringLiteral("Select ") + ColumnasAsientos() + ClausulaFromAsientos()
            + QStringLiteral(" Where AsiEmpresa = %1").arg(empresa);
    // estado 1, 2 and 3 map to stored states 0, 2 and 1; any other value takes every state but 9.
    switch (c.estado) {
    case 1:
        s.sql += QStringLiteral(" And AsiEstado = 0");
        break;
    case 2:
        s.sql += QStringLiteral(" And AsiEstado = 2");
        break;
    case 3:
        s.sql += QStringLiteral(" And AsiEstado = 1");
        break;
    default:
        s.sql += QStringLiteral(" And AsiEstado <> 9 ");
        break;
    }

    bool abierto = false;
    const QString conector = c.todos ? QStringLiteral(" And ") : QStringLiteral(" Or ");
    // The first criterion opens the group; later ones join it with the connector.
    const auto criterio = [&](const QString &texto) {
        s.sql += (abierto ? conector : QStringLiteral(" And (")) + texto;
        abierto = true;
    };

    if (!c.fechaDesde.isEmpty() && !c.fechaHasta.isEmpty())
        criterio(QStringLiteral("AsiFechaAsiento BetWeen ") + d(c.fechaDesde)
                 + QStringLiteral(" And ") + d(c.fechaHasta));
    else if (!c.fechaDesde.isEmpty())
        criterio(QStringLiteral("AsiFechaAsiento  >= ") + d(c.fechaDesde));
    else if (!c.fechaHasta.isEmpty())
        criterio(QStringLiteral("AsiFechaAsiento <= ") + d(c.fechaHasta));

    const bool desde = c.importeDesde != 0;
    const bool hasta = c.importeHasta != 0;
    // Used when only one bound is given: importeDesde as a lower bound, otherwise importeHasta as
    // an upper bound.
    const QString unImporte = QStringLiteral("CSQ.ACuImporteMC ")
                              + (desde ? QStringLiteral(">= ") + NumeroSQL(c.importeDesde)
                                       : QStringLiteral("<= ") + NumeroSQL(c.importeHasta));
    const QString entreImportes = QStringLiteral("CSQ.ACuImporteMC between ")
                                  + NumeroSQL(c.importeDesde) + QStringLiteral(" And ")
                                  + NumeroSQL(c.importeHasta);
    // Tests a second copy of the line table, so a whole entry is kept when any of its lines
    // passes, not just the matching line.
    const QString subconsulta = QStringLiteral(
        "cceAsientoCuenta.ACuIDAsiento IN (Select ACuIDAsiento From cceAsientoCuenta As CSQ ");
    if (c.cuenta > 0) {
        QString texto = subconsulta
                        + QStringLiteral(" Where (CSQ.AcuCuenta = %1 And CSQ.AcuProyecto = %2 And "
                                         "CSQ.AcuDepartamento = %3)")
                              .arg(c.cuenta)
                              .arg(c.proyecto)
                              .arg(c.departamento);
        if (desde && hasta)
            texto += (c.todos ? QStringLiteral(" And (") : QStringLiteral(" Or (")) + entreImportes
                     + QStringLiteral(")");
        else if (desde || hasta)
            texto += conector + unImporte;
        criterio(texto + QStringLiteral(")"));
    } else if (desde || hasta) {
        // Without an account, the amounts alone form the subquery.
        criterio(subconsulta + QStringLiteral(" Where ")
                 + (desde && hasta ? entreImportes : unImporte) + QStringLiteral(")"));
    }

    if (!c.leyenda.isEmpty()) {
        criterio(QStringLiteral("AsiLeyenda Like ?"));
        // "*" becomes "%" and a trailing "%" is added, so the legend matches from its start.
        s.parametros.emplace_back(QString(c.leyenda).replace(QLatin1Char('*'), QLatin1Char('%'))
                                  + QLatin1Char('%'));
    }
    if (c.libro > 0)
        criterio(QStringLiteral("AsiTipo = %1").arg(c.libro));

    // The group is closed only when some criterion opened it.
    if (abierto)
        s.sql += QLatin1Char(')');
    s.sql += QStringLiteral(" Order By AsiFechaAsiento, AsiID, AcuDebe desc, CueCodigo");
    return s;
}

} // namespace journaldoc
