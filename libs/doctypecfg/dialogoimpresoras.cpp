#include "dialogoimpresoras.h"

#include "formularios.h"
#include "frmcambiarrollo.h"
#include "frmimpresoras.h"

namespace doctypecfg {

namespace {

class FormaImpresoras : public FormularioImpresoras {
public:
    void Mostrar(DatosImpresoras &datos) override
    {
        frmImpresoras forma(datos);
        forma.exec();
    }
};

class FormaCambiarRollo : public FormularioCambiarRollo {
public:
    void Mostrar(DatosCambiarRollo &datos) override
    {
        frmCambiarRollo forma(datos);
        forma.exec();
    }
};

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
        nuevoCambiarRollo()->Mostrar(datos);
        return datos.mblnModificado;
    }
    DatosImpresoras datos;
    datos.mrdoCBase = conexion;
    datos.mlngIDSucursal = sucursal;
    datos.mlngIDDocumento = cfgCompleta == 1 || seleccionado < 1 ? 0 : seleccionado;
    datos.mstrNomComprobante = nombre;
    datos.mstrImpresora = impresora;
    nuevoImpresoras()->Mostrar(datos);
    return datos.mblnModificado;
}

} // namespace doctypecfg
