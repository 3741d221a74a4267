#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <memory>

class QObject;

namespace db {
class Connection;
}

// The small routines the configuration library's classes and forms share.
namespace doctypecfg {

// The library's forms are parentless modal dialogs: a form records its owner here at load
// (null) and gives the kept one back at unload. Answers the owner recorded before.
QObject *EstablecerVentanaPadre(QObject *ventana, QObject *propietario);
// A column value as text; "" for Null, Empty and values without a text form.
QString ValorATexto(const vb::Variant &valor);
// "code name" when the company shows account codes, else the name alone.
QString ArmarNombreCuenta(const QString &codigo, const QString &nombre, bool mostrarCodigo);
// A signed whole number typed in a box: not blank, numeric, without "," or ".".
bool ValidarEntero(const QString &texto);
// The session user's rights letters on `objeto` in `empresa`, trimmed, into `derechos`. False,
// `derechos` unchanged, when the rights component fails.
bool ValidarPermiso(db::Connection &conexion, const QString &objeto, int32_t empresa,
                    const QString &appKey, QString &derechos);

} // namespace doctypecfg

namespace doctypecfg {

// The connection a class was given; raises vb::Error 91 when it was given none.
db::Connection &conexionRequerida(const std::shared_ptr<db::Connection> &conexion);
// Whether the user holds "T" on "ConfigurarComprobantes" in `empresa`; when not, or when the
// rights cannot be read, tells so with text 912 under `titulo`.
bool PermiteConfigurar(db::Connection &conexion, int32_t empresa, const QString &appKey,
                       const QString &titulo);

// A type's stored configuration row in a branch.
struct ConfiguracionGuardada {
    bool existe = false;
    QString valores; // the whole text, trimmed
    QString serie;
    int32_t numero = 0;
    int32_t numeroTope = 0;
};
// Raises vb::Error when the database fails.
ConfiguracionGuardada LeerConfiguracionGuardada(db::Connection &conexion, int32_t tipo,
                                                int32_t sucursal);

} // namespace doctypecfg
