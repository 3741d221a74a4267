#pragma once

#include <QString>

#include <cstdint>

namespace doctypecfg {

// What this workstation's printer file says of one document type.
struct ImpresoraPuesto {
    QString impresora;
    int16_t bandeja = 0;
    uint8_t ticketera = 0; // 1: a ticket printer
    QString rollo;
};

// The settings of type `codigo` in the file's text `xml`; missing values read as empty or 0.
// Raises vb::Error 6 for a tray or ticket flag beyond its range.
ImpresoraPuesto LeerImpresoraPuesto(const QString &xml, int32_t codigo);
// Whether a printer name is the choice that hides a type at this workstation.
bool OcultoEnPuesto(const QString &impresora);

// The settings into a record of the configuration classes. At a load the roll number is kept
// only for a ticket printer (`rolloSiTicketera`); a reread after the dialog shows it always.
template <class Registro>
void AplicarImpresora(Registro &registro, const ImpresoraPuesto &puesto,
                      bool rolloSiTicketera = false)
{
    registro.Impresora = puesto.impresora;
    registro.BandejaImpresora = puesto.bandeja;
    registro.ImpresoraTicketera = puesto.ticketera;
    if (!rolloSiTicketera || puesto.ticketera == 1)
        registro.RolloSerieNro = puesto.rollo;
}

} // namespace doctypecfg
