/*
 * Builds and stores a company's opening entry from its account balances.
 * RealizarAsientoSaldosIniciales drives the steps: it checks again for an active opening entry,
 * finds accounts closed on or after the opening date, asks before reopening them, and then reopens
 * them and saves the entry inside one transaction. grabarSaldos turns each account balance into a
 * line, evens out the exchange rate of each foreign currency, and marks the entry normal only when
 * it balances. Configuration, connection, dialogs and texts all come from the host, and
 * m_hayApertura holds the result of the last check.
 */
#include "aperturaasientos.h"

#include "hostasientos.h"
#include "sentenciasasientos.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "suite/asientos/clsasientos.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"

#include <QSet>
#include <QStringList>

namespace journaldoc {

namespace {

// Null or empty values count as 0, so missing balances or currencies are never passed to CDbl.
double numeroONada(const vb::Variant &v)
{
    return v.isNull() || v.isEmpty() ? 0 : vb::CDbl(v);
}

// An id list as it goes into a statement: whole numbers only, so no text reaches the SQL.
QString listaDeIds(const QString &cuentas)
{
    // Parts are trimmed and empty parts skipped. For example, " 12, 7,," gives "12,7", while
    // "12,x" raises TypeMismatch at "x".
    QStringList ids;
    for (const QString &parte : cuentas.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong id = parte.trimmed().toLongLong(&ok);
        if (!ok)
            vb::raise(vb::err::TypeMismatch, QStringLiteral("CuentasCerradasApertura"));
        ids << QString::number(id);
    }
    return ids.join(QLatin1Char(','));
}

} // namespace

AperturaAsientos::AperturaAsientos(HostAsientos &host) : m_host(host) {}

void AperturaAsientos::ActualizarAsientoApertura()
{
    // Cleared first, so a query that throws leaves it false.
    m_hayApertura = false;
    const ConfiguracionAsientos &cfg = m_host.Configuracion();
    const vb::Variant params[]
        = {vb::Variant(cfg.libros.primeraApertura), vb::Variant(cfg.empresa)};
    auto rs = m_host.Conexion().openResultset(
        QStringLiteral("Select AsiID From cceAsientos Where AsiTipo = ? And AsiEstado = 1 And "
                       "AsiEmpresa = ?"),
        db::CursorType::Dynamic, db::LockType::ReadOnly, params);
    m_hayApertura = !rs->eof();
    rs->close();
    // The warning is shown only when the company has no active opening entry.
    m_host.MostrarAvisoApertura(!m_hayApertura);
}

QString AperturaAsientos::CuentasCerradasApertura(const QString &cuentas)
{
    const ConfiguracionAsientos &cfg = m_host.Configuracion();
    // The opening date goes into the text through FormatoFechaSQL and is not bound as a parameter.
    // Only accounts of the company's class that are not folders are matched.
    QString sql
        = QStringLiteral("Select cueID From cceCuentas, sisTipoCuenta Where CueIDEmpresa = "
                         "? And CueFechaCerrada >= ")
          + FormatoFechaSQL(cfg.fechaApertura, cfg.delimitadorFechaSQL, cfg.formatoFechaSQL)
          + QStringLiteral(" And TCuClaseEmpresa = ? And CueTipo = TCuID And CueEsCarpeta = 0");
    // An empty list adds no restriction, so every account closed on or after the date is returned.
    if (!cuentas.isEmpty())
        sql += QStringLiteral(" And CueID IN (%1)").arg(listaDeIds(cuentas));
    const vb::Variant params[] = {vb::Variant(cfg.empresa), vb::Variant(int16_t(cfg.claseEmpresa))};
    auto rs = m_host.Conexion().openResultset(sql, db::CursorType::Dynamic, db::LockType::ReadOnly,
                                              params);
    QStringList ids;
    for (; !rs->eof(); rs->moveNext())
        ids << QString::number(vb::CLng(rs->value(0)));
    return ids.join(QLatin1Char(','));
}

bool AperturaAsientos::confirmarApertura()
{
    // Any answer other than 2 counts as consent.
    return m_host.Dialogos().MsgInfo(
               QStringLiteral(
                   "Existen cuentas que están cerradas con fecha posterior o igual a la "
                   "fecha del asiento de saldos iniciales.\r\rLas mismas serán abiertas."),
               65, QStringLiteral("Atención"))
           != 2;
}

void AperturaAsientos::reabrir(const QString &cuentas)
{
    // Reopening also sets both balances to zero, not just the closing date.
    m_host.Conexion().execute(QStringLiteral("Update cceCuentas Set CueSaldo = 0, CueSaldoMConta = "
                                             "0, CueFechaCerrada = Null Where CueID IN (%1)")
                                  .arg(listaDeIds(cuentas)));
}

bool AperturaAsientos::AbrirCuentas(const QString &cuentas)
{
    // With nothing to reopen there is nothing to confirm, so this counts as success.
    if (cuentas.isEmpty())
        return true;
    if (!confirmarApertura())
        return false;
    reabrir(cuentas);
    return true;
}

int16_t AperturaAsientos::MonedaCuenta(const QString &lista, int32_t cuenta)
{
    // The list holds "account|currency" items joined by '@'. For example, with "10|1@11|2",
    // account 11 gives 2, and an account not in the list gives 0.
    for (const QString &item : lista.split(QLatin1Char('@'), Qt::SkipEmptyParts)) {
        const QStringList partes = item.split(QLatin1Char('|'));
        if (partes.size() >= 2 && vb::Val(partes[0]) == cuenta)
            return static_cast<int16_t>(vb::Val(partes[1]));
    }
    return 0;
}

// For each foreign currency this sums the lines' amounts in that currency and in accounting
// currency, and reprices every line at the single rate those totals give. For example, 100→1000
// and 50→600 give a rate of 1600/150 ≈ 10.667, so the lines become ≈1066.67 and ≈533.33 and their
// total is unchanged.
void AperturaAsientos::UnificarTasasApertura(std::vector<common::AsientoLinea> &lineas,
                                             const QString &lista, int16_t monedaContable)
{
    QSet<int16_t> hechas;
    for (const common::AsientoLinea &linea : lineas) {
        const int16_t moneda = MonedaCuenta(lista, linea.Cuenta);
        // Lines in the accounting currency or with no currency keep their amounts, and each
        // currency is handled only once.
        if (moneda <= 0 || moneda == monedaContable || hechas.contains(moneda))
            continue;
        hechas.insert(moneda);
        double enMoneda = 0;
        double enContabilidad = 0;
        for (const common::AsientoLinea &otra : lineas) {
            if (MonedaCuenta(lista, otra.Cuenta) == moneda) {
                enMoneda += otra.ImporteMonedaCuenta;
                enContabilidad += otra.Importe;
            }
        }
        // A currency whose total is zero or negative keeps its original amounts, which also avoids
        // dividing by zero.
        if (enMoneda <= 0)
            continue;
        const double tasa = enContabilidad / enMoneda;
        for (common::AsientoLinea &otra : lineas) {
            if (MonedaCuenta(lista, otra.Cuenta) == moneda)
                otra.Importe = otra.ImporteMonedaCuenta * tasa;
        }
    }
}

bool AperturaAsientos::AsientoBalanceado(const std::vector<common::AsientoLinea> &lineas,
                                         const QString &formatoImporte)
{
    double debe = 0, haber = 0;
    int enDebe = 0, enHaber = 0;
    for (const common::AsientoLinea &linea : lineas) {
        (linea.Debe ? debe : haber) += linea.Importe;
        ++(linea.Debe ? enDebe : enHaber);
    }
    // Both sides need at least one line. The totals are compared as formatted text, so, for
    // example, with a two-decimal format, 100.004 and 100.001 both read "100.00" and count as
    // equal.
    return enDebe > 0 && enHaber > 0
           && vb::Format(vb::Variant(debe), formatoImporte)
                  == vb::Format(vb::Variant(haber), formatoImporte);
}

int32_t AperturaAsientos::RealizarAsientoSaldosIniciales()
{
    // Checks again just before saving, so two opening entries cannot be registered.
    ActualizarAsientoApertura();
    if (m_hayApertura) {
        // Another workstation registered it meanwhile: there can be only one.
        m_host.Dialogos().MsgInfo(m_host.Texto(835), 48, m_host.Texto(0));
        return 0;
    }
    const QString cerradas = CuentasCerradasApertura();
    if (!cerradas.isEmpty() && !confirmarApertura())
        return 0;

    db::Connection &conexion = m_host.Conexion();
    // Reopening the accounts and storing the entry stand or fall together.
    conexion.beginTrans();
    int32_t id = 0;
    // Any error rolls back the reopening as well and is passed on to the caller.
    try {
        if (!cerradas.isEmpty())
            reabrir(cerradas);
        id = grabarSaldos();
    } catch (...) {
        conexion.rollbackTrans();
        throw;
    }
    if (id > 0) {
        conexion.commitTrans();
        return id;
    }
    // An id of 0 means nothing was stored, for example when no balances exist, so the reopened
    // accounts are rolled back too. An answer of 6 opens the help page.
    conexion.rollbackTrans();
    if (m_host.Dialogos().MsgInfo(m_host.Texto(855), 36, m_host.Texto(0)) == 6)
        m_host.Navegar(
            QStringLiteral("vymNav:navhelp?Main|asientos\\asiento_de_saldos_iniciales.htm"));
    return 0;
}

int32_t AperturaAsientos::grabarSaldos()
{
    const ConfiguracionAsientos &cfg = m_host.Configuracion();
    const vb::Variant params[] = {vb::Variant(cfg.empresa), vb::Variant(int16_t(cfg.claseEmpresa))};
    // Only accounts whose balance is non-zero in either currency become lines.
    auto rs = m_host.Conexion().openResultset(
        QStringLiteral("Select cueID, CueSaldo, CueSaldoMConta, CueMoneda, CueFechaCerrada, "
                       "TCuSigno From cceCuentas, sisTipoCuenta Where CueIDEmpresa = ? And "
                       "((CueSaldo Is Not Null and CueSaldo <> 0) or (CueSaldoMConta Is Not Null "
                       "and CueSaldoMConta <> 0)) And TCuClaseEmpresa = ? And CueTipo = TCuID And "
                       "CueEsCarpeta = 0"),
        db::CursorType::Dynamic, db::LockType::ReadOnly, params);
    std::vector<common::AsientoLinea> lineas;
    QStringList monedas;
    for (; !rs->eof(); rs->moveNext()) {
        const int16_t signo = vb::CInt(rs->value(QStringLiteral("TCuSigno")));
        // The account-type sign decides the side. Debe comes from the accounting-currency balance
        // and applies to both amounts.
        const auto enContabilidad = clsSaldosIniciales::CalcularSaldo(
            signo, numeroONada(rs->value(QStringLiteral("CueSaldoMConta"))));
        const auto enMoneda = clsSaldosIniciales::CalcularSaldo(
            signo, numeroONada(rs->value(QStringLiteral("CueSaldo"))));
        common::AsientoLinea linea;
        linea.Cuenta = vb::CLng(rs->value(QStringLiteral("cueID")));
        linea.Debe = enContabilidad.Debe;
        linea.Importe = enContabilidad.Importe;
        linea.ImporteMonedaCuenta = enMoneda.Importe;
        const double moneda = numeroONada(rs->value(QStringLiteral("CueMoneda")));
        // Accounts without a positive currency are recorded in the accounting currency, so
        // UnificarTasasApertura leaves them untouched.
        monedas << QStringLiteral("%1|%2")
                       .arg(linea.Cuenta)
                       .arg(moneda > 0 ? static_cast<int>(moneda) : cfg.monedaContable);
        lineas.push_back(linea);
    }
    rs->close();
    if (lineas.empty())
        return 0;

    auto asientos = m_host.NuevoAsientos();
    common::AsientoDatos &asiento = asientos->Asiento();
    common::AsientoCabecera &c = asiento.Cabecera;
    c.ID = 0;
    // The entry starts as unfinished and becomes normal only after the balance check passes.
    c.Estado = common::kAsientoInconcluso;
    c.Empresa = cfg.empresa;
    c.FechaIngreso = vb::Now();
    c.FechaAsiento = cfg.fechaApertura;
    c.Leyenda = m_host.Texto(95);
    c.Libro = cfg.libros.primeraApertura;
    c.Usuario = cfg.usuario;
    // Rates are evened out before the balance check, because the check reads the repriced Importe
    // values.
    UnificarTasasApertura(lineas, monedas.join(QLatin1Char('@')), cfg.monedaContable);
    if (AsientoBalanceado(lineas, m_host.FormatoImporte(cfg.monedaContable)))
        c.Estado = common::kAsientoNormal;
    asiento.Lineas = std::move(lineas);
    return asientos->GrabarSaldosIniciales();
}

} // namespace journaldoc
