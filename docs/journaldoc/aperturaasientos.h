#pragma once

#include "common/asientos.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace journaldoc {

class HostAsientos;

// The company's opening-balance entry: whether a registered one exists, the accounts closed on
// or after the opening date, and building it from the balances stored on the accounts.
class AperturaAsientos {
public:
    // `host` outlives the object.
    explicit AperturaAsientos(HostAsientos &host);

    bool HayAsientoApertura() const { return m_hayApertura; }
    // Looks the registered opening-balance entry up and shows or hides the notice.
    void ActualizarAsientoApertura();
    // The ids, joined by ",", of the company's accounts (no folders, of the company's class)
    // closed on or after the opening date; `cuentas` (ids joined by ",") narrows the search.
    QString CuentasCerradasApertura(const QString &cuentas = {});
    // With a non-empty list, asks and reopens those accounts; false only when the user cancels.
    bool AbrirCuentas(const QString &cuentas);
    // Builds and stores the opening-balance entry; its id, or 0 when nothing was stored.
    int32_t RealizarAsientoSaldosIniciales();

    // The currency of `cuenta` in a list of "id|currency" items joined by "@"; 0 when absent.
    static int16_t MonedaCuenta(const QString &lista, int32_t cuenta);
    // Gives every foreign currency of the lines one rate: its accounting-currency total over its
    // own total.
    static void UnificarTasasApertura(std::vector<common::AsientoLinea> &lineas,
                                      const QString &lista, int16_t monedaContable);
    // Each side has a line and both totals read the same in `formatoImporte`.
    static bool AsientoBalanceado(const std::vector<common::AsientoLinea> &lineas,
                                  const QString &formatoImporte);

private:
    bool confirmarApertura();
    void reabrir(const QString &cuentas);
    // Builds the entry from the balances and stores it; 0 when no account has a balance.
    int32_t grabarSaldos();

    HostAsientos &m_host;
    bool m_hayApertura = false;
};

} // namespace journaldoc
