/*
 * Builds the account-search filters for one document type and checks the accounts chosen for it,
 * according to its classification and whether it is issued. The filters and the check share one
 * list of result account types. ExpandirTiposCuenta grows that list from 4 and 5 by walking
 * sisTipoCuenta level by level, and CuentasTDoc keeps it after its first use. FiltroCuentas wraps
 * a kind's SQL condition in filtro tags for the picker, and ConsejoSinCoincidencias gives the
 * advice number shown when that filter finds nothing. ValidarCuentas reads the four chosen
 * accounts in one query and returns the same message numbers when a type breaks its role's rule.
 */
#include "cuentastdoc.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QStringList>

#include <array>

namespace doctypecfg {

namespace {

// Only whole numbers reach the statement's IN list.
QString soloNumeros(const QString &lista)
{
    // Each comma-separated part is trimmed and parsed, and parts that are not integers are
    // dropped, so " 1, x,07" becomes "1,7".
    QStringList limpios;
    for (const QString &parte : lista.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int valor = parte.trimmed().toInt(&ok);
        if (ok)
            limpios << QString::number(valor);
    }
    return limpios.join(u',');
}

} // namespace

QString ExpandirTiposCuenta(db::Connection &conexion, const QString &tipos)
{
    QString pendientes = soloNumeros(tipos);
    // pendientes holds the level still to query, and resultado starts with the cleaned input, so
    // the input is always part of the result.
    QString resultado = pendientes;
    try {
        while (!pendientes.isEmpty()) {
            // One query per level asks for the children of every type found at the previous level;
            // the loop ends at the first level that has none.
            auto rs = conexion.openResultset(
                QStringLiteral("Select TCuID From sisTipoCuenta Where TCuClaseEmpresa = 1 "
                               "And TCuHijaDe In (")
                + pendientes + u')');
            QStringList hijos;
            for (; !rs->eof(); rs->moveNext())
                hijos << QString::number(vb::CLng(rs->value(0)));
            pendientes = hijos.join(u',');
            if (!pendientes.isEmpty())
                resultado += (resultado.isEmpty() ? QString() : QStringLiteral(",")) + pendientes;
        }
    } catch (const vb::Error &) {
    }
    // After a database error the levels read until then are returned, and nothing is raised.
    return resultado;
}

CuentasTDoc::CuentasTDoc(db::Connection &conexion, int16_t empresa, int16_t clasificacion,
                         bool emitido)
    : m_conexion(conexion), m_empresa(empresa), m_clasificacion(clasificacion), m_emitido(emitido)
{
}

const QString &CuentasTDoc::tiposResultado()
{
    // The expansion starts from "4,5", so its result is never empty and the query runs only on the
    // first call.
    if (m_tiposResultado.isEmpty())
        m_tiposResultado = ExpandirTiposCuenta(m_conexion, QStringLiteral("4,5"));
    return m_tiposResultado;
}

QString CuentasTDoc::FiltroCuentas(TipoCuentaTDoc tipo)
{
    QString clausula;
    switch (tipo) {
    case TipoCuentaTDoc::PagaCobra:
        // Classifications other than 7, 9, 4 and 2 leave the clause empty, so the
        // paying/collecting search gets no filter.
        if (m_clasificacion == 9 || m_clasificacion == 7)
            clausula = QStringLiteral("And CueTipo IN (12)");
        else if (m_clasificacion == 4 || m_clasificacion == 2)
            clausula = QStringLiteral("And CueTipo IN (20,21)");
        break;
    case TipoCuentaTDoc::Principal:
        // Example for company 3, issued: "And CueTipo IN (29) And (CueMoneda = 0 Or CueMoneda =
        // (Select EmpMonedaContabilidad From cceEmpresas Where EmpID = 3))".
        clausula = (m_emitido ? QStringLiteral("And CueTipo IN (29)")
                              : QStringLiteral("And CueTipo IN (15,33,35)"))
                   + QStringLiteral(" And (CueMoneda = 0 Or CueMoneda = (Select "
                                    "EmpMonedaContabilidad From cceEmpresas Where EmpID = ")
                   + QString::number(m_empresa) + QStringLiteral("))");
        break;
    case TipoCuentaTDoc::Redondeo:
    case TipoCuentaTDoc::Descuento:
        // Rounding and discount share one rule: the type must be a result type and must not be one
        // of the main-account types.
        clausula = QStringLiteral("And CueTipo IN (") + tiposResultado()
                   + QStringLiteral(") And Not CueTipo IN(15,29,33,35)");
        break;
    case TipoCuentaTDoc::PrimeraCuota:
        break;
    }
    return clausula.isEmpty() ? QString()
                              : QStringLiteral("<filtro>") + clausula + QStringLiteral("</filtro>");
}

int32_t CuentasTDoc::ConsejoSinCoincidencias(TipoCuentaTDoc tipo) const
{
    switch (tipo) {
    case TipoCuentaTDoc::PagaCobra:
        switch (m_clasificacion) {
        case 7:
            return 355;
        case 9:
            return 360;
        case 2:
            return 356;
        case 4:
            return 361;
        default:
            return 0;
        }
    case TipoCuentaTDoc::Principal:
        return 351;
    case TipoCuentaTDoc::Redondeo:
        return 352;
    case TipoCuentaTDoc::Descuento:
        return 353;
    case TipoCuentaTDoc::PrimeraCuota:
        return 0;
    }
    return 0;
}

int32_t CuentasTDoc::ValidarCuentas(int32_t principal, int32_t redondeo, int32_t descuento,
                                    int32_t pagaCobra)
{
    const std::array<vb::Variant, 4> ids{vb::Variant(principal), vb::Variant(redondeo),
                                         vb::Variant(descuento), vb::Variant(pagaCobra)};
    auto rs = m_conexion.openResultset(
        QStringLiteral("Select CueID, CueTipo From cceCuentas Where CueID IN (?, ?, ?, ?)"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, ids);
    // Only accounts that exist come back, so an id without a row is not checked. An id equal to
    // pagaCobra is judged only by that role, because the branches are tried in this order.
    for (; !rs->eof(); rs->moveNext()) {
        const int32_t id = vb::CLng(rs->value(0));
        const int32_t tipo = vb::CLng(rs->value(1));
        if (id == pagaCobra) {
            if ((m_clasificacion == 7 || m_clasificacion == 9) && tipo != 12)
                return m_clasificacion == 7 ? 355 : 360;
            if ((m_clasificacion == 2 || m_clasificacion == 4) && tipo != 20 && tipo != 21)
                return m_clasificacion == 2 ? 356 : 361;
        } else if (id == principal) {
            const bool valida = m_emitido ? tipo == 29 : (tipo == 15 || tipo == 33 || tipo == 35);
            if (!valida)
                return 351;
        } else if (id == redondeo || id == descuento) {
            // Commas wrap both sides so that type 5 matches in ",4,5,17," while 15 does not match
            // on its trailing 5.
            const bool enLista
                = (u',' + tiposResultado() + u',').contains(u',' + QString::number(tipo) + u',');
            if (!enLista || tipo == 29 || tipo == 15 || tipo == 33 || tipo == 35)
                return id == redondeo ? 352 : 353;
        }
    }
    return 0;
}

} // namespace doctypecfg
