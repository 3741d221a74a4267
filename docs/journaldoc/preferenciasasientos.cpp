/*
 * Turns a deferred action's tag text into its kind and id, and moves the document's two per-user
 * preferences to and from the preference store. Each read is guarded on its own, so a failing read
 * keeps that field's previous value.
 */
#include "preferenciasasientos.h"

#include "common/preferencias.h"
#include "vb/conversion.h"

#include <QStringList>

#include <cmath>

namespace journaldoc {

namespace {

const QString kGrabarBorrador = QStringLiteral("AsiSaveB");
const QString kOrdenCuentas = QStringLiteral("AsiOrder");

} // namespace

AccionDiferida AccionDiferida::Leer(const QString &tag)
{
    AccionDiferida accion;
    const QStringList partes = tag.split(QLatin1Char('|'));
    accion.tipo = static_cast<int>(vb::Val(partes.value(0)));
    if (partes.size() > 1) {
        const double id = vb::Val(partes.at(1));
        // An id outside the int32 range keeps 0 instead of overflowing the cast; otherwise it is
        // rounded, e.g. "3|12.6" gives kind 3 and id 13.
        if (std::abs(id) <= 2147483647.0)
            accion.id = static_cast<int32_t>(std::lround(id));
    }
    return accion;
}

void LeerPreferencias(common::Preferencias &store, PreferenciasAsientos &p)
{
    try {
        // Only the stored text "1" sets the flag; any other text clears it.
        p.grabarBorrador = store.LeerValor(kGrabarBorrador) == u"1";
    } catch (...) {
    }
    try {
        // A byte: a value out of its range is not taken.
        const double orden = std::round(vb::Val(store.LeerValor(kOrdenCuentas)));
        if (orden >= 0 && orden <= 255)
            p.ordenCuentas = static_cast<uint8_t>(orden);
    } catch (...) {
    }
}

void GrabarPreferencias(common::Preferencias &store, const PreferenciasAsientos &p)
{
    try {
        store.GrabarValor(kGrabarBorrador,
                          p.grabarBorrador ? QStringLiteral("1") : QStringLiteral("0"));
        store.GrabarValor(kOrdenCuentas, QString::number(p.ordenCuentas));
        // Guardar keeps both values; a throw from any of the three calls skips the calls after it
        // silently.
        store.Guardar();
    } catch (...) {
    }
}

} // namespace journaldoc
