#include "rutinas.h"

#include "recursos.h"

#include "vb/conversion.h"
#include "vb/error.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

namespace doctypecfg {

namespace {

constexpr char kPropiedadPropietario[] = "doctypecfgPropietario";

} // namespace

QObject *EstablecerVentanaPadre(QObject *ventana, QObject *propietario)
{
    if (!ventana)
        return nullptr;
    QObject *anterior = ventana->property(kPropiedadPropietario).value<QPointer<QObject>>();
    ventana->setProperty(kPropiedadPropietario,
                         QVariant::fromValue(QPointer<QObject>(propietario)));
    return anterior;
}

QString ValorATexto(const vb::Variant &valor)
{
    if (valor.isNull() || valor.isEmpty())
        return {};
    try {
        return vb::CStr(valor);
    } catch (const vb::Error &) {
        return {};
    }
}

QString ArmarNombreCuenta(const QString &codigo, const QString &nombre, bool mostrarCodigo)
{
    return mostrarCodigo ? codigo + u' ' + nombre : nombre;
}

bool ValidarEntero(const QString &texto)
{
    const QString limpio = texto.trimmed();
    return !limpio.isEmpty() && vb::IsNumeric(limpio) && !limpio.contains(u',')
           && !limpio.contains(u'.');
}

bool ValidarPermiso(db::Connection &conexion, const QString &objeto, int32_t empresa,
                    const QString &appKey, QString &derechos)
{
    try {
        derechos = nuevaSeguridad()->Permisos(conexion, appKey, objeto, empresa).trimmed();
        return true;
    } catch (const vb::Error &) {
        return false;
    }
}

} // namespace doctypecfg

#include "columnas.h"

#include "common/dialogservice.h"
#include "db/connection.h"
#include "db/resultset.h"

#include <array>

namespace doctypecfg {

db::Connection &conexionRequerida(const std::shared_ptr<db::Connection> &conexion)
{
    if (!conexion)
        throw vb::Error(91, QStringLiteral("Falta la conexión con la base de datos."));
    return *conexion;
}

bool PermiteConfigurar(db::Connection &conexion, int32_t empresa, const QString &appKey,
                       const QString &titulo)
{
    QString derechos;
    if (ValidarPermiso(conexion, QStringLiteral("ConfigurarComprobantes"), empresa, appKey,
                       derechos)
        && derechos.contains(u'T'))
        return true;
    dialogo().MsgInfo(TextoRecurso(912), 48, titulo);
    return false;
}

ConfiguracionGuardada LeerConfiguracionGuardada(db::Connection &conexion, int32_t tipo,
                                                int32_t sucursal)
{
    const std::array<vb::Variant, 2> claves{vb::Variant(tipo), vb::Variant(sucursal)};
    auto rs = conexion.openResultset(
        QStringLiteral(
            "Select TCVValoresCFG, TCVSerie, TCVNumero, TCVNumeroTope "
            "From TipoComprobanteValores Where TCVTipoComprobante = ? And TCVSucursal = ?"),
        db::CursorType::ForwardOnly, db::LockType::ReadOnly, claves);
    ConfiguracionGuardada guardada;
    if (!rs->eof()) {
        guardada.existe = true;
        guardada.valores = textoColumna(*rs, QStringLiteral("TCVValoresCFG"));
        guardada.serie = textoColumna(*rs, QStringLiteral("TCVSerie"));
        guardada.numero = enteroColumna(*rs, QStringLiteral("TCVNumero"));
        guardada.numeroTope = enteroColumna(*rs, QStringLiteral("TCVNumeroTope"));
    }
    return guardada;
}

} // namespace doctypecfg
