/*
 * Reads and writes the user's help type as the text value HelpType under the shell's key in the
 * current user's registry hive, and writes 0 as 2.
 */
#include "tipoayuda.h"

#include "posicionventana.h"

#include "suite/clsregistrykeys.h"
#include "vb/conversion.h"
#include "vb/error.h"

namespace shell::startup {

namespace {

const QString kValorAyuda = QStringLiteral("HelpType");
constexpr uint8_t kAyudaNavegadorActual = 2;

} // namespace

void SetHelpType(uint8_t tipo)
{
    if (tipo == 0)
        tipo = kAyudaNavegadorActual;
    clsRegistryKeys registro;
    QString clave;
    if (!registro.AbrirClave(clsRegistryKeys::HKEY_CURRENT_USER, PosicionVentana::ClaveShell(), clave))
        return;
    registro.GrabarValor(clave, kValorAyuda, QString::number(tipo));
    registro.CerrarClave(clave);
}

uint8_t GetHelpType()
{
    clsRegistryKeys registro;
    QString clave;
    QString valor;
    if (registro.AbrirClave(clsRegistryKeys::HKEY_CURRENT_USER, PosicionVentana::ClaveShell(), clave)) {
        registro.LeerValor(clave, kValorAyuda, valor);
        registro.CerrarClave(clave);
    }
    // A key that cannot be opened leaves valor empty, so a missing key and an empty value both
    // give 0.
    if (valor.trimmed().isEmpty())
        return 0;
    try {
        return vb::CByte(vb::Variant(valor));
    } catch (const vb::Error &) {
        return 1;
    }
}

} // namespace shell::startup
