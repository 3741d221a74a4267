#pragma once

#include <QString>

#include <cstdint>

namespace common {
class Preferencias;
}

namespace journaldoc {

// A request for work that must run after the event that asked for it: the text the deferred
// action's timer carries, "kind" or "kind|id".
struct AccionDiferida {
    static constexpr int kSaldosIniciales = 1;
    static constexpr int kAsistenteFrecuentes = 2;
    static constexpr int kAsientosFrecuente = 3;

    int tipo = 0;
    int32_t id = 0; // kind 3: the frequent movement

    static AccionDiferida Leer(const QString &tag);
};

// The user's choices in this document, kept per user (not per company).
struct PreferenciasAsientos {
    // New entries that balance are stored as drafts ("AsiSaveB" "1").
    bool grabarBorrador = false;
    // "AsiOrder": 0 accounts by code or name, 1 by order of entry; other values pass unchanged.
    uint8_t ordenCuentas = 0;
};

// Reads both keys; a value that cannot be read leaves its field as it was.
void LeerPreferencias(common::Preferencias &store, PreferenciasAsientos &p);
// Writes both keys and keeps them; failures are ignored.
void GrabarPreferencias(common::Preferencias &store, const PreferenciasAsientos &p);

} // namespace journaldoc
