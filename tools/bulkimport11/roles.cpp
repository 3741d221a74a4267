/*
 * Keeps the column each journal-entry role takes, checks whether a set of roles is complete enough
 * to leave the association step, and recognises the standard six-column layout so that its roles
 * are filled in without the user. ReconocerFormatoEstandar builds its roles through
 * Roles::asignar, which keeps a column to one role.
 */
#include "roles.h"

#include "vb/conversion.h"

namespace bulkimport {

// `rol` must be 0 to 8, or at() throws std::out_of_range. Example: with Cuenta on column 2,
// asignar(Leyenda, 2) sets Cuenta to 0 and Leyenda to 2; column 0 only clears this role.
void Roles::asignar(RolColumna rol, int columna)
{
    // A column holds one role: whatever it held is released.
    if (columna != 0)
        for (int &c : m_columnas)
            if (c == columna)
                c = 0;
    m_columnas.at(rol) = columna;
}

int MensajeRoles(const Roles &r)
{
    const bool tipo = r.columna(TipoDH) != 0;
    const bool valor = r.columna(ValorDH) != 0;
    const bool debe = r.columna(Debe) != 0;
    const bool haber = r.columna(Haber) != 0;
    // The order of the checks decides the message: with no date and no amounts, 1080 is given.
    if (!r.columna(Fecha))
        return 1080;
    if (!r.columna(Cuenta))
        return 1081;
    if (!r.columna(Leyenda))
        return 1082;
    if (!tipo && !valor && !debe && !haber)
        return 1083;
    // Example: TipoDH and Debe both set gives 1084, before 1085 or 1086 are looked at.
    if ((tipo || valor) && (debe || haber))
        return 1084;
    if (tipo != valor)
        return 1085;
    if (debe != haber)
        return 1086;
    return 0;
}

Reconocimiento ReconocerFormatoEstandar(const QStringList &encabezados,
                                        const std::vector<QStringList> &filas,
                                        const QString &mesAnio)
{
    Reconocimiento r;
    const auto estandar = [&r] {
        r.roles.asignar(Cuenta, 2);
        r.roles.asignar(Leyenda, 3);
        r.roles.asignar(TipoDH, 4);
        r.roles.asignar(ValorDH, 5);
        r.roles.asignar(MonedaExtranjera, 6);
        r.valorDebe = QStringLiteral("D");
        r.reconocido = true;
    };
    // Field 0 is column 1 and field 3 is column 4, the side: a numeric first field and a "D" side,
    // in any letter case, take the YYYYMMDD branch.
    if (!filas.empty() && filas.front().size() == 6 && vb::IsNumeric(vb::Variant(filas.front()[0]))
        && filas.front()[3].toUpper() == QStringLiteral("D")) {
        estandar();
        r.roles.asignar(Fecha, 1);
        r.formatoFecha = QStringLiteral("YYYYMMDD");
        return r;
    }
    // Unlike EsEncabezadoEstandar, these headings must match in exact letter case.
    if (encabezados.size() < 6
        || encabezados.mid(0, 6).join(u'\t')
               != QStringLiteral("Fecha\tCuenta\tConcepto\tDebeHaber\tMonto1\tMonto2"))
        return r;
    // Only the first row with a date decides: 10 characters give DD/MM/YYYY, a number of one or
    // two digits gives "DD/" followed by `mesAnio`; anything else leaves Fecha at 0 and
    // `formatoFecha` empty.
    for (const QStringList &fila : filas) {
        const QString fecha = fila.value(0).trimmed();
        if (fecha.isEmpty())
            continue;
        if (fecha.size() == 10) {
            r.roles.asignar(Fecha, 1);
            r.formatoFecha = QStringLiteral("DD/MM/YYYY");
        } else if (vb::IsNumeric(vb::Variant(fecha)) && fecha.size() <= 2) {
            r.roles.asignar(Fecha, 1);
            r.formatoFecha = QStringLiteral("DD/") + mesAnio;
        }
        break;
    }
    // Once the headings match, the layout is taken as recognised even when no date layout was
    // found.
    estandar();
    return r;
}

} // namespace bulkimport
