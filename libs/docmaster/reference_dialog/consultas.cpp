/*
 * Builds and runs the reference dialog's database queries: each function assembles statement text,
 * opens a resultset on the caller's connection and turns the first row or rows into plain values.
 * The local helpers add the shared filters, so only references and documents whose state is in the
 * normal list, or unset, are counted, and optionally only lines on one side. Dates enter
 * statements as literals built from two general parameters, while the reference number in
 * BuscarReferencia is bound as a parameter. Errors from the connection are not caught here.
 */
#include "consultas.h"

#include "docmaster/common/parametros.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/format.h"

namespace docmaster {

namespace {

// A filter fragment that starts with " And": it keeps references whose state is in the list
// EstadosNormalesSQL gives, or that have no state.
QString condicionReferencias()
{
    return QStringLiteral(" And (RefEstado IN (") + EstadosNormalesSQL()
           + QStringLiteral(") OR RefEstado Is Null)");
}

QString condicionDocumentos()
{
    return QStringLiteral(" And (ComEstado IN (") + EstadosNormalesSQL()
           + QStringLiteral(") OR ComEstado Is Null)");
}

// A line belongs to a side when that side's column is not null: CCuDebe for the debit side,
// CCuHaber for the credit side.
QString mismoLado(bool alDebe)
{
    return QStringLiteral(" And ")
           + (alDebe ? QStringLiteral("CCuDebe") : QStringLiteral("CCuHaber"))
           + QStringLiteral(" Is Not Null");
}

} // namespace

// Both general parameters are read on every call, and the separator goes on both sides of the
// formatted date.
QString ArmarFechaSQL(vb::Date fecha)
{
    const QString separador = vb::CStr(ParametroGeneral(QStringLiteral("SeparadorFecha")));
    return separador
           + vb::Format(vb::Variant(fecha),
                        vb::CStr(ParametroGeneral(QStringLiteral("FormatoFecha"))))
           + separador;
}

vb::Currency MontoYaAsignado(db::Connection &conexion, int32_t idReferencia, int32_t idComprobante,
                             bool alDebe)
{
    // Sums the line amounts linked to the reference and leaves out the lines of the document being
    // edited. The caller can then add the amount it is about to assign without counting that
    // document's current lines.
    auto fila = conexion.openResultset(
        QStringLiteral(" Select Sum(CCuImporteCuenta) as Suma  From cceReferencias, "
                       "cceComprobanteCuenta, cceComprobantes "
                       " Where RefID = CCuIDReferencia And CCuIDComprobante = ComID And RefID = ")
        + QString::number(idReferencia) + QStringLiteral(" And CCuIDComprobante <> ")
        + QString::number(idComprobante) + condicionDocumentos() + mismoLado(alDebe));
    // No row, or a null sum because no other line uses the reference, gives zero instead of
    // converting null.
    if (fila->eof() || fila->value(0).isNull())
        return vb::Currency{0};
    return vb::CCur(fila->value(0));
}

std::optional<ReferenciaEncontrada> BuscarReferencia(db::Connection &conexion, int32_t cuenta,
                                                     const QString &numero,
                                                     std::optional<int32_t> excluir)
{
    // The number is the one bound value for the "?" placeholder. It is passed by address, so this
    // Variant must outlive the call.
    const vb::Variant texto(numero);
    auto fila = conexion.openResultset(
        QStringLiteral(" Select * from cceReferencias, cceComprobanteCuenta, cceComprobantes  "
                       "Where RefID= CCuIDReferencia "
                       " And CCuIDComprobante = ComID  And RefIDCuenta = ")
            + QString::number(cuenta) + QStringLiteral(" And RefReferencia = ?")
            + (excluir ? QStringLiteral(" And RefID <> ") + QString::number(*excluir) : QString())
            + condicionReferencias() + condicionDocumentos(),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&texto, 1});
    // Only the first row is read. When several account lines join the reference, the side and
    // values come from whichever row the forward-only cursor returns first.
    if (fila->eof())
        return std::nullopt;
    const auto col
        = [&](const char *n) -> const vb::Variant & { return fila->value(QString::fromLatin1(n)); };
    ReferenciaEncontrada r;
    r.ID = vb::CLng(col("RefID"));
    r.Numero = vb::CStr(col("RefReferencia")).trimmed();
    r.Importe = vb::CDbl(col("RefImporte"));
    r.Fecha = vb::CDate(col("RefFecha"));
    r.Vencimiento = col("RefVencimiento");
    r.QPagos = col("RefQPagos");
    // The side is taken from this row's account line: a non-null debit column means debit.
    r.AlDebe = !col("CCuDebe").isNull();
    // A null state never counts as conciliated; otherwise the state number is compared with 10.
    r.Conciliada = !col("RefEstado").isNull() && vb::CInt(col("RefEstado")) > 10;
    return r;
}

// Example: "A-09" gives ultimos "09" and valor 9, so the result is "A-" + "10". "X99" gives
// "X100", because the width of 2 in arg is only a minimum. With two characters or fewer the whole
// text is replaced by the number, so "9" gives "10" and "07" gives "8".
QString NumeroSiguiente(const QString &numero)
{
    const QString ultimos = numero.right(2);
    bool esNumero = false;
    const int valor = ultimos.toInt(&esNumero);
    // toInt accepts surrounding spaces, so the trimmed comparison rejects endings such as " 5".
    // Text that does not parse is returned unchanged, including an empty string.
    if (!esNumero || ultimos.trimmed() != ultimos)
        return numero;
    if (numero.size() > 2)
        return numero.left(numero.size() - 2)
               + QStringLiteral("%1").arg(valor + 1, 2, 10, QLatin1Char('0'));
    return QString::number(valor + 1);
}

std::optional<NumeroSugerido> SugerirReferencia(db::Connection &conexion, int32_t cuenta,
                                                vb::Date fecha, bool alDebe,
                                                uint8_t nrosCorrelativos, const QString &actual)
{
    const QString idCuenta = QString::number(cuenta);
    {
        // First query: the newest reference of the account on this side, dated after fecha minus
        // five days, whose assigned sum differs from its own amount by more than 0.05.
        auto pendiente = conexion.openResultset(
            QStringLiteral(" Select Top 1 RefReferencia  from cceReferencias, "
                           "cceComprobanteCuenta, cceComprobantes Where RefID "
                           "= CCuIDReferencia  And CCuIDComprobante = ComID And RefIDCuenta = ")
            + idCuenta + QStringLiteral(" And RefFecha > ")
            + ArmarFechaSQL(vb::Date{fecha.serial - 5})
            + QStringLiteral(" And RefReferencia Is Not Null") + condicionReferencias()
            + condicionDocumentos() + mismoLado(alDebe)
            + QStringLiteral(" Group by RefID, RefReferencia, RefImporte Having Abs "
                             "(Sum(CCuImporteCuenta) - RefImporte) > "
                             "0.05 Order by RefID DESC"));
        if (!pendiente->eof())
            return NumeroSugerido{vb::CStr(pendiente->value(0)).trimmed(), true};
    }
    // Correlative numbering applies only to the side the account setting names: 1 for credit
    // lines, 2 for debit lines. Any other value, including 0, stops here.
    const bool aplica = (nrosCorrelativos == 1 && !alDebe) || (nrosCorrelativos == 2 && alDebe);
    if (!aplica)
        return std::nullopt;
    QString mayor;
    // Looks only at the 500 highest reference ids of the whole table. Among those it takes the
    // account's five newest on this side, leaving out state 9.
    auto ultimos = conexion.openResultset(
        QStringLiteral(" Select Top 5 RefReferencia, RefID from cceReferencias, "
                       "cceComprobanteCuenta  Where RefID = "
                       "CCuIDReferencia  AND RefId > (SELECT Max(RefID)-500 FROM cceReferencias) "
                       "And RefIDCuenta = ")
        + idCuenta
        + QStringLiteral(
            " And RefReferencia Is Not Null And (RefEstado <> 9 Or RefEstado Is Null) ")
        + mismoLado(alDebe)
        + QStringLiteral(" Group by RefID, RefReferencia  Order by RefID DESC"));
    // Keeps the greatest number by case-sensitive string order, not by numeric order; for example,
    // "A-9" beats "A-10".
    for (; !ultimos->eof(); ultimos->moveNext()) {
        const QString numero = vb::CStr(ultimos->value(0));
        if (QString::compare(numero, mayor, Qt::CaseSensitive) > 0)
            mayor = numero.trimmed();
    }
    // With no earlier number, the caller's current text is incremented instead; an empty current
    // text stays empty.
    return NumeroSugerido{NumeroSiguiente(mayor.isEmpty() ? actual : mayor), false};
}

} // namespace docmaster
