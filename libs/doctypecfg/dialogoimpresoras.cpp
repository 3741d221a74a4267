/*
 * Binds the printers and roll-change windows to the form registry. It then opens one of them on
 * the caller's branch and type and returns whether it saved.
 */
#include "dialogoimpresoras.h"

#include "formularios.h"
#include "frmcambiarrollo.h"
#include "frmimpresoras.h"

namespace doctypecfg {

namespace {

using FormaImpresoras = FormaModal<FormularioImpresoras, frmImpresoras, DatosImpresoras>;

using FormaCambiarRollo = FormaModal<FormularioCambiarRollo, frmCambiarRollo, DatosCambiarRollo>;

// Runs the registration once, when the library loads, before any caller asks for a form.
[[maybe_unused]] const bool registrados = [] {
    registrarDialogosPuesto();
    return true;
}();

} // namespace

void registrarDialogosPuesto()
{
    registrarImpresoras([] { return std::make_unique<FormaImpresoras>(); });
    registrarCambiarRollo([] { return std::make_unique<FormaCambiarRollo>(); });
}

bool AbrirDialogoImpresoras(uint8_t cfgCompleta, const std::shared_ptr<db::Connection> &conexion,
                            int32_t sucursal, int32_t seleccionado, const QString &nombre,
                            const QString &impresora)
{
    if (cfgCompleta == 2) {
        DatosCambiarRollo datos;
        datos.mrdoCBase = conexion;
        datos.mlngIDSucursal = sucursal;
        datos.mlngTipoComp = seleccionado;
        // Mostrar returns only after the modal window has closed; the window leaves its result in
        // datos.
        nuevoCambiarRollo()->Mostrar(datos);
        return datos.mblnModificado;
    }
    DatosImpresoras datos;
    datos.mrdoCBase = conexion;
    datos.mlngIDSucursal = sucursal;
    // Example: cfgCompleta 0 with seleccionado 5 opens on type 5, while cfgCompleta 1, or
    // seleccionado 0, opens on every type (0).
    datos.mlngIDDocumento = cfgCompleta == 1 || seleccionado < 1 ? 0 : seleccionado;
    datos.mstrNomComprobante = nombre;
    datos.mstrImpresora = impresora;
    nuevoImpresoras()->Mostrar(datos);
    return datos.mblnModificado;
}

} // namespace doctypecfg
