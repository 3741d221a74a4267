#pragma once

#include "common/asientos.h"

#include <QList>

#include <optional>

namespace db {
class Connection;
}

// The suite's journal-entry library over cceAsientos and cceAsientoCuenta.
//
// A line keeps its account-currency amount in ACuDebe or ACuHaber (the other is Null, which tells
// the side) and its accounting-currency amount in ACuImporteMC. Keys come from the table counter
// "cceAsientos"; lines are numbered 1..n on every save. The stamp AsiFechaModificado is the
// guard between workstations: a save is written only where the stored stamp is still the one
// this set read (by Cargar, or the header's own for an entry never loaded here), and it writes a
// later stamp in whole seconds.
class clsAsientos : public common::Asientos {
public:
    // `conexion` must outlive the set.
    explicit clsAsientos(db::Connection &conexion);

    common::AsientoDatos &Asiento() override { return m_asiento; }
    void Cargar(int32_t id) override;
    int32_t GrabarAsiento() override;
    int32_t GrabarSaldosIniciales() override;
    int32_t GrabarCabezal() override;
    bool HayCuentasCerradas(vb::Date fecha) override;
    bool HayCuentasCerradasEn(vb::Date fecha, const QString &cuentas) override;
    QString EnviarAPapelera(int32_t id, int16_t monedaContable, vb::Date fechaModificado) override;
    uint8_t HayDiferenciasCambioPosteriores(vb::Date fecha, int32_t id, int32_t empresa,
                                            int16_t monedaContable) override;
    void EliminarAsiento(int32_t id) override;

private:
    // The stamp a save of the held entry must still find stored.
    vb::Date selloEsperado() const;
    void comprobarBalance(const std::vector<common::AsientoLinea> &lineas, int32_t empresa);
    void comprobarCabecera() const;
    // Writes the header of a stored entry under the stamp test; raises kModificado or kNoExiste.
    void actualizarCabecera(vb::Date esperado, vb::Date nuevo);
    void insertarCabecera(vb::Date nuevo);
    void insertarLineas();
    std::vector<common::AsientoLinea> lineasGuardadas(int32_t id);
    bool cuentasCerradas(vb::Date fecha, const QList<int32_t> &cuentas);
    int16_t libroDelSistema(const QString &parametro);
    bool existe(const QString &sql, std::span<const vb::Variant> params);

    db::Connection &m_conexion;
    common::AsientoDatos m_asiento;
    // The entry Cargar read and the stamp it had then.
    int32_t m_idLeido = 0;
    vb::Date m_selloLeido;
};

// The opening-balance helper (clsSaldosIniciales).
namespace clsSaldosIniciales {
// The side and amount with which a balance of an account type of sign `signo` (1 or -1, as
// sisTipoCuenta.TCuSigno) enters the opening-balance entry: debit when signo × saldo > 0.
common::SaldoInicial CalcularSaldo(int16_t signo, double saldo);
} // namespace clsSaldosIniciales
