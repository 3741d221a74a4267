#pragma once

#include <QString>

#include <cstdint>
#include <memory>

namespace db {
class Connection;
}

namespace doctypecfg {

// What ConfigurarImpresora opens: with `cfgCompleta` 2 the roll change dialog on type
// `seleccionado`, otherwise the printers dialog, on that type unless `cfgCompleta` is 1 or no
// type is selected (`seleccionado` below 1: every type). True when the dialog saved the
// printer file. Raises vb::Error when the dialog cannot be opened.
bool AbrirDialogoImpresoras(uint8_t cfgCompleta, const std::shared_ptr<db::Connection> &conexion,
                            int32_t sucursal, int32_t seleccionado, const QString &nombre,
                            const QString &impresora);

// Registers the library's own printers and roll dialogs as the forms the function above opens
// (done when the library loads; tests that replaced them call it again).
void registrarDialogosPuesto();

} // namespace doctypecfg
