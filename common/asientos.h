#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <vector>

// The suite's journal-entry library as the system's components call it: one entry set per
// operation, bound to the shared connection, holding one entry (header and lines) at a time.
namespace common {

// Entry states (cceAsientos.AsiEstado). Entries in the recycle bin are never loaded.
enum EstadoAsiento : int16_t {
    kAsientoBorrador = 0,
    kAsientoNormal = 1,
    kAsientoInconcluso = 2,
    kAsientoEnPapelera = 9,
};

struct AsientoCabecera {
    int32_t ID = 0; // 0 makes the entry a new one
    int32_t Empresa = 0;
    vb::Date FechaAsiento;
    vb::Date FechaIngreso;
    QString Leyenda;
    int16_t Libro = 0; // a genLibros code
    int32_t Usuario = 0;
    int32_t UsuarioModificacion = 0;
    int32_t UsuarioVerificador = 0;
    int16_t Estado = kAsientoNormal;
    vb::Date FechaEstado;
    // The stamp that guards against concurrent changes; every accepted save gives a later one.
    vb::Date FechaModificado;
    uint8_t Verificado = 0;
};

struct AsientoLinea {
    int32_t Cuenta = 0;
    int16_t Proyecto = 0;
    int16_t Departamento = 0;
    bool Debe = true;
    double ImporteMonedaCuenta = 0; // in the account's currency
    double Importe = 0;             // in the company's accounting currency
    int16_t Orden = 0;              // 1..n, given on save
};

struct AsientoDatos {
    AsientoCabecera Cabecera;
    std::vector<AsientoLinea> Lineas;
};

// How one account's balance enters the opening-balance entry.
struct SaldoInicial {
    bool Debe = false;
    double Importe = 0;
};

// The errors the library raises (vb::Error), numbered like a component's own errors: the
// component error base plus the number of the message whose text they carry.
namespace errasientos {
constexpr int32_t kBase = static_cast<int32_t>(0x80040000);
constexpr int32_t kCuentasCerradasRegistro = kBase + 811;
constexpr int32_t kCuentasCerradasEliminar = kBase + 812;
constexpr int32_t kModificado = kBase + 820;
constexpr int32_t kSaldosInicialesExistente = kBase + 837;
constexpr int32_t kNoBalanceado = kBase + 901;
constexpr int32_t kNoExiste = kBase + 902;
constexpr int32_t kDatosInvalidos = kBase + 903;
constexpr int32_t kSinClave = kBase + 904;
} // namespace errasientos

class Asientos {
public:
    virtual ~Asientos() = default;

    // The entry held: the one loaded, or the one being built (empty at first).
    virtual AsientoDatos &Asiento() = 0;
    // Loads a stored entry; raises errasientos::kNoExiste when there is none (or it is in the bin).
    virtual void Cargar(int32_t id) = 0;
    // Saves header and lines in one transaction (joining the caller's); a header ID of 0 makes a
    // new entry. Gives the entry's id and leaves the new stamp, the id and the lines' Orden in
    // Asiento(). Raises errasientos::kModificado, and stores nothing, when the stored stamp is no
    // longer the one read; kNoBalanceado for a normal entry that does not balance.
    virtual int32_t GrabarAsiento() = 0;
    // As GrabarAsiento, in the first-opening book; refuses a second normal opening-balance entry.
    virtual int32_t GrabarSaldosIniciales() = 0;
    // Saves only the header of a stored entry; non-zero when saved.
    virtual int32_t GrabarCabezal() = 0;
    // True when an account of the held entry is closed on or after `fecha`.
    virtual bool HayCuentasCerradas(vb::Date fecha) = 0;
    // True when one of the accounts (ids joined by ",") is closed on or after `fecha`.
    virtual bool HayCuentasCerradasEn(vb::Date fecha, const QString &cuentas) = 0;
    // Moves the entry to the recycle bin; the ids of the entries removed, joined by ",", or "".
    virtual QString EnviarAPapelera(int32_t id, int16_t monedaContable, vb::Date fechaModificado)
        = 0;
    // 0 the opening-balance entry may change; 1 exchange-difference entries dated after `fecha`
    // exist; 2 a fiscal-year close exists.
    virtual uint8_t HayDiferenciasCambioPosteriores(vb::Date fecha, int32_t id, int32_t empresa,
                                                    int16_t monedaContable)
        = 0;
    // Deletes the entry for good, inside the caller's transaction.
    virtual void EliminarAsiento(int32_t id) = 0;
};

} // namespace common
