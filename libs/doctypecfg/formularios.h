#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace db {
class Connection;
}

// The property forms the configuration classes open. The forms live in the libraries of the
// properties editor and of the document-type catalogue, which register them here; the classes
// only fill the forms' variables, show them modally and read the results.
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

using FabricaPropsTDoc = std::function<std::unique_ptr<FormularioPropsTDoc>()>;
using FabricaPropsRecibos = std::function<std::unique_ptr<FormularioPropsRecibos>()>;

// Registers the form a library provides; an empty function removes it.
void registrarPropsTDoc(FabricaPropsTDoc fabrica);
void registrarPropsRecibos(FabricaPropsRecibos fabrica);
// A new form; raises vb::Error 429 when no library has registered one.
std::unique_ptr<FormularioPropsTDoc> nuevoPropsTDoc();
std::unique_ptr<FormularioPropsRecibos> nuevoPropsRecibos();

} // namespace doctypecfg
