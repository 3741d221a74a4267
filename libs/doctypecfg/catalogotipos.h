#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

// The company's document types as the catalogue lists them, and the rules of deleting one.
namespace doctypecfg {

// A type's configuration in the catalogue's branch. Only receipts and classes with a stock
// group have one; a debit or credit note waits for a receipt type configured in the branch.
enum class EstadoCatalogo { NoCorresponde, Configurado, SinConfigurar, PendienteRecibo };

struct FilaCatalogo {
    int32_t codigo = 0;
    QString nombre;
    int16_t clasificacion = 0;
    QString nombreClasificacion;
    QString abreviacion;
    uint8_t numObligatoria = 0;
    uint8_t impuestos = 0;
    int16_t emitido = 0;
    EstadoCatalogo estado = EstadoCatalogo::NoCorresponde;
    bool configurado() const { return estado == EstadoCatalogo::Configurado; }
};

// The types of `empresa` by name with their state in `sucursal` (below 1: no branch, every row
// not configured). Raises vb::Error on a database failure.
std::vector<FilaCatalogo> LeerCatalogo(db::Connection &conexion, int32_t empresa, int32_t sucursal);

// The first configured row that is not a receipt (calling mode 1) or is one (2); 0 for any
// other mode or when no row fits.
int32_t PrimerTipoConfigurado(const std::vector<FilaCatalogo> &filas, uint8_t tipoLlamado);

// Why a type may not be deleted: the text to show (0 when it may go) and, for text 763, the
// type whose configuration names it.
struct ReglaEliminar {
    int32_t texto = 0;
    QString nombre;
};
// Documents of the type (761), frequent movements with a state that use it (762), or a type
// of the company configured in any branch to issue it automatically (763): a receipt named
// by field 45 of a document type of class 7 or 9, a note named by field 18 or 12 of a receipt.
ReglaEliminar ReglaEliminarTipo(db::Connection &conexion, int32_t empresa, int32_t tipo,
                                int16_t clasificacion);

// Deletes the type and its configuration in every branch, both or neither.
void EliminarTipo(db::Connection &conexion, int32_t tipo);

// Whether another type of `empresa` than `excluido` has the name (1) or the abbreviation (2);
// 0 when neither. The first clash found decides.
int32_t TipoRepetido(db::Connection &conexion, int32_t empresa, int32_t excluido,
                     const QString &nombre, const QString &abreviacion);

// A known name or an existing type the new-type wizard offers for what the user typed.
struct Coincidencia {
    enum Clase { Diccionario = 1, Configurado = 2, SinConfigurar = 3 };
    Clase clase = Diccionario;
    int32_t codigo = 0; // the existing type; 0 for a known name
    QString nombre;
    QString comentario;
    int16_t clasificacion = 0;
    QString nombreClasificacion;
};

// The words of a search text that count: pieces of more than two letters, a hyphen
// separating as a blank does.
QStringList PalabrasBusqueda(const QString &texto);
// The known names and the types of `empresa` of the kind `emitido` (1 issued, -1 received)
// whose name or classification holds the whole text (`entero`) or any of its words; "*"
// stands for any text. Ordered by name and classification. Raises vb::Error on a failure.
std::vector<Coincidencia> BuscarCoincidencias(db::Connection &conexion, int32_t empresa,
                                              int32_t sucursal, const QString &texto, bool entero,
                                              int16_t emitido);

// The trimmed name of a branch; empty when there is none or it cannot be read.
QString NombreSucursal(db::Connection &conexion, int32_t sucursal);

} // namespace doctypecfg
