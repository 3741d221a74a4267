#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace db {
class Connection;
}

// The forms the configuration classes open: the property forms, which the libraries of the
// properties editor and of the document-type catalogue register here, and the printers and
// roll dialogs of the workstation. The classes only fill a form's variables, show it modally
// and read the results.
namespace doctypecfg {

// The variables of frmPropsTDoc, the editor of one document type's configuration in a branch.
// "-1" as the configuration makes the editor start from the default string of a new type.
struct DatosPropsTDoc {
    std::shared_ptr<db::Connection> mrdoCBase;
    QString mstrAppKey;
    QString mstrValoresCFG;
    int16_t mintCodigo = 0;
    QString mstrNomComprobante;
    int16_t mintClasificacion = 0;
    uint8_t mbytMueveStock = 0;
    uint8_t mbytMuevePesos = 0;
    QString mstrSerie;
    int32_t mlngNumero = 0;
    int32_t mlngNumeroTope = 0;
    int16_t mintIDEmpresa = 0;
    int32_t mlngIDSucursal = 0;
    bool mblnMostrarCodigoCta = false;
    bool mblnEmitido = false;
    uint8_t mbytTipoLLamado = 0;
    uint8_t mbytGrupoStock = 0;
    // Results, read after the form closed.
    bool mblnModificado = false;
    bool mblnEliminado = false;
    bool mblnCFGContactos_Todos = false;
};

// The variables of frmPropsRecibos, the receipt properties dialog; after it closed they hold
// the edited values. "-1" as the configuration starts from the receipt default string.
struct DatosPropsRecibos {
    std::shared_ptr<db::Connection> ConexionRDO;
    QString mstrAppKey;
    int16_t IDEmpresa = 0;
    int16_t IDSucursal = 0;
    uint8_t mbytTipoLLamado = 0;
    bool MostrarCodigoCta = false;
    int16_t DocCodigo = 0;
    QString DocNombre;
    QString ValoresCFG;
    QString DOCSerie;
    int32_t DOCNumero = 0;
    int32_t DOCNumeroTope = 0;
    uint8_t NDENumeracion = 0;
    uint8_t NCRNumeracion = 0;
    QString NDESerie;
    QString NCRSerie;
    int32_t NDENumero = 0;
    int32_t NDENumeroTope = 0;
    int32_t NCRNumero = 0;
    int32_t NCRNumeroTope = 0;
    // Results.
    bool HayCambios = false;
    bool mblnEliminado = false;
};

// The variables of frmImpresoras, the workstation printers dialog: the printers of every type
// of the branch, opened on `mlngIDDocumento` (0: every type).
struct DatosImpresoras {
    std::shared_ptr<db::Connection> mrdoCBase;
    int32_t mlngIDSucursal = 0;
    int32_t mlngIDDocumento = 0;
    QString mstrNomComprobante;
    QString mstrImpresora;
    bool mblnModificado = false; // result: the printer file was saved
};

// The variables of frmCambiarRollo, the ticket-printer roll change dialog.
struct DatosCambiarRollo {
    std::shared_ptr<db::Connection> mrdoCBase;
    int32_t mlngIDSucursal = 0;
    int32_t mlngTipoComp = 0;
    bool mblnModificado = false; // result: the printer file was saved
};

// The variables of frmTiposDeComprobantes, the catalogue of the company's document types with
// the new-type wizard (`mbytModalidad` not 0 opens the wizard).
struct DatosCatalogo {
    std::shared_ptr<db::Connection> mrdoCBase;
    int16_t mintEmpresa = 0;
    int32_t mlngSucursal = 0;
    QString mstrAppKey;
    uint8_t mbytModalidad = 0;
    uint8_t mbytTipoLLamado = 0;
    QString mstrNombreConocido;
    int32_t mlngTipoComprobante = 0; // in: the row to select; out: the type returned
    // Results.
    QString mstrNombreTComprobante;
    bool mblnConfigurado = false;
    int32_t mlngTCompCFG = 0; // the first type of the calling mode configured in the branch
};

class FormularioCatalogo {
public:
    virtual ~FormularioCatalogo() = default;
    virtual void Mostrar(DatosCatalogo &datos) = 0;
};

class FormularioPropsTDoc {
public:
    virtual ~FormularioPropsTDoc() = default;
    // Shows the form modally on `datos` and leaves the results in it.
    virtual void Mostrar(DatosPropsTDoc &datos) = 0;
};

class FormularioPropsRecibos {
public:
    virtual ~FormularioPropsRecibos() = default;
    virtual void Mostrar(DatosPropsRecibos &datos) = 0;
};

class FormularioImpresoras {
public:
    virtual ~FormularioImpresoras() = default;
    virtual void Mostrar(DatosImpresoras &datos) = 0;
};

class FormularioCambiarRollo {
public:
    virtual ~FormularioCambiarRollo() = default;
    virtual void Mostrar(DatosCambiarRollo &datos) = 0;
};

// The form of `Interfaz` that shows the window `Ventana` modally on the caller's data.
template <class Interfaz, class Ventana, class Datos> class FormaModal : public Interfaz {
public:
    void Mostrar(Datos &datos) override
    {
        Ventana forma(datos);
        forma.exec();
    }
};

using FabricaCatalogo = std::function<std::unique_ptr<FormularioCatalogo>()>;
using FabricaPropsTDoc = std::function<std::unique_ptr<FormularioPropsTDoc>()>;
using FabricaPropsRecibos = std::function<std::unique_ptr<FormularioPropsRecibos>()>;
using FabricaImpresoras = std::function<std::unique_ptr<FormularioImpresoras>()>;
using FabricaCambiarRollo = std::function<std::unique_ptr<FormularioCambiarRollo>()>;

// Registers the form a library provides; an empty function removes it.
void registrarCatalogo(FabricaCatalogo fabrica);
void registrarPropsTDoc(FabricaPropsTDoc fabrica);
void registrarPropsRecibos(FabricaPropsRecibos fabrica);
void registrarImpresoras(FabricaImpresoras fabrica);
void registrarCambiarRollo(FabricaCambiarRollo fabrica);
// A new form; raises vb::Error 429 when none is registered.
std::unique_ptr<FormularioCatalogo> nuevoCatalogo();
std::unique_ptr<FormularioPropsTDoc> nuevoPropsTDoc();
std::unique_ptr<FormularioPropsRecibos> nuevoPropsRecibos();
std::unique_ptr<FormularioImpresoras> nuevoImpresoras();
std::unique_ptr<FormularioCambiarRollo> nuevoCambiarRollo();

} // namespace doctypecfg
