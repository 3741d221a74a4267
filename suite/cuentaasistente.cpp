/*
 * Reads and saves accounts of an accounting company. LeerCuentaAsistente parses "name=value" pairs
 * joined by "|" and, given an id, loads that account, checking it belongs to the company.
 * GuardarCuentaAsistente checks the code and name and refuses a code held by another account of
 * the company. It then inserts the account with a key from the cceCuentas table counter, or
 * updates it, all in one transaction. Both raise vb::Error on failure.
 */
#include "cuentaasistente.h"

#include "clsutilidades.h"
#include "db/owntransaction.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QStringList>

namespace suite {

CuentaAsistente LeerCuentaAsistente(db::Connection &connection, int32_t companyId,
                                    const QString &parameters)
{
    CuentaAsistente cuenta;
    for (const QString &item : parameters.split(u'|')) {
        // Names are trimmed and matched in any case, unknown ones are ignored, and a later pair
        // overrides an earlier one: " id = 12 | tc=3" gives id 12 and type 3.
        const QString nombre = item.section(u'=', 0, 0).trimmed().toUpper();
        const QString valor = item.section(u'=', 1).trimmed();
        if (nombre == QStringLiteral("ID"))
            cuenta.id = vb::CLng(vb::Variant(valor));
        else if (nombre == QStringLiteral("TC"))
            cuenta.tipo = vb::CInt(vb::Variant(valor));
    }
    // Without an id, a type alone describes a new account and is returned without reading; with
    // neither, the parameters are rejected.
    if (cuenta.id == 0) {
        if (cuenta.tipo == 0)
            throw vb::Error(
                5, QStringLiteral("Los parámetros no indican una cuenta: %1").arg(parameters),
                QStringLiteral("clsCuentas"));
        return cuenta;
    }
    const vb::Variant valores[] = {vb::Variant(cuenta.id), vb::Variant(companyId)};
    auto rs = connection.openResultset(
        QStringLiteral("SELECT CueCodigo, CueNombre, CueTipo, CueSaldo FROM cceCuentas WHERE CueID "
                       "= ? AND CueIDEmpresa = ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, valores);
    if (rs->eof())
        throw vb::Error(5, QStringLiteral("La cuenta %1 no es de la empresa.").arg(cuenta.id),
                        QStringLiteral("clsCuentas"));
    cuenta.codigo = vb::CStr(rs->value(0)).trimmed();
    cuenta.nombre = vb::CStr(rs->value(1)).trimmed();
    cuenta.tipo = vb::CInt(rs->value(2));
    // A null balance leaves saldo unset, and saving writes an unset saldo back as NULL.
    if (!rs->value(3).isNull())
        cuenta.saldo = vb::CCur(rs->value(3));
    return cuenta;
}

void GuardarCuentaAsistente(db::Connection &connection, int32_t companyId, CuentaAsistente &cuenta)
{
    // Trimmed in place, so the caller's struct keeps the trimmed values.
    cuenta.nombre = cuenta.nombre.trimmed();
    cuenta.codigo = cuenta.codigo.trimmed();
    if (cuenta.nombre.isEmpty() || cuenta.codigo.isEmpty())
        throw vb::Error(5, QStringLiteral("La cuenta necesita un código y un nombre."),
                        QStringLiteral("clsCuentas"));
    db::OwnTransaction transaccion(connection);
    const vb::Variant empresa(companyId);
    // Excluding the account's own id lets an update keep its own code.
    const vb::Variant duplicado[] = {empresa, vb::Variant(cuenta.codigo), vb::Variant(cuenta.id)};
    auto existe = connection.openResultset(
        QStringLiteral(
            "SELECT CueID FROM cceCuentas WHERE CueIDEmpresa = ? AND CueCodigo = ? AND CueID <> ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, duplicado);
    if (!existe->eof())
        throw vb::Error(5, QStringLiteral("El código %1 ya es de otra cuenta.").arg(cuenta.codigo),
                        QStringLiteral("clsCuentas"));
    existe->close();
    auto moneda = connection.openResultset(
        QStringLiteral("SELECT EmpMonedaContabilidad FROM cceEmpresas WHERE EmpID = ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&empresa, 1});
    if (moneda->eof())
        throw vb::Error(5, QStringLiteral("La empresa %1 no existe.").arg(companyId),
                        QStringLiteral("clsCuentas"));
    // The company's accounting currency becomes a new account's currency; on update it decides
    // whether CueSaldoMConta follows the balance.
    const vb::Variant monedaContable = moneda->value(0);
    moneda->close();
    // The same balance, or NULL, fills both CueSaldo and CueSaldoMConta.
    const vb::Variant saldo = cuenta.saldo ? vb::Variant(*cuenta.saldo) : vb::Variant::null();
    if (cuenta.id == 0) {
        clsUtilidades utilidades;
        const int32_t clave = utilidades.TableCounter(connection, QStringLiteral("cceCuentas"));
        // TableCounter signals any failure with -1; this turns it into an error, leaving the
        // transaction uncommitted.
        if (clave < 1)
            throw vb::Error(8000, QStringLiteral("Resultado de la función get_TableCounter = -1"),
                            QStringLiteral("clsUtilidades"));
        const vb::Variant fila[] = {vb::Variant(clave),
                                    empresa,
                                    vb::Variant(cuenta.codigo),
                                    vb::Variant(cuenta.nombre),
                                    vb::Variant(cuenta.tipo),
                                    monedaContable,
                                    saldo,
                                    saldo};
        connection.execute(
            QStringLiteral("INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, "
                           "CueTipo, CueMoneda, CueEsCarpeta, CueSaldo, CueSaldoMConta) "
                           "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?)"),
            fila);
        // The new key is written back so the caller learns the account's id.
        cuenta.id = clave;
    } else {
        const vb::Variant fila[] = {vb::Variant(cuenta.codigo),
                                    vb::Variant(cuenta.nombre),
                                    saldo,
                                    monedaContable,
                                    saldo,
                                    vb::Variant(cuenta.id),
                                    empresa};
        // An update keeps the type and currency; CueSaldoMConta takes the balance only when the
        // account's currency is the company's accounting currency.
        connection.execute(
            QStringLiteral(
                "UPDATE cceCuentas SET CueCodigo = ?, CueNombre = ?, CueSaldo = ?, "
                "CueSaldoMConta = CASE WHEN CueMoneda = ? THEN ? ELSE CueSaldoMConta END "
                "WHERE CueID = ? AND CueIDEmpresa = ?"),
            fila);
    }
    // Reached only when every step above succeeded; any exception skips the commit.
    transaccion.commit();
}

} // namespace suite
