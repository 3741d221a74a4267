#pragma once

#include "itemfinder/consulta.h"

#include <QString>

#include <cstdint>

namespace itemfinder {

// Item numbers of the advanced search's lists.
enum CampoBusqueda : int32_t {
    cbuNombre = 0,
    cbuNombreCorto = 1,
    cbuTipoArticulo = 2,
    cbuMarca = 3,
    cbuNombreProveedor = 4,
    cbuCodigoProveedor = 5,
    cbuCategoriaDescuento = 6,
    cbuUnidadMedida = 7,
    cbuDescripcionCorta = 8,
    cbuDescripcionLarga = 9,
    cbuTodosLosCampos = 10,
};
enum TipoComparacion : int32_t { tcoAlPrincipio = 1, tcoTotal = 2, tcoCualquierParte = 3 };
// The in-use, on-sale and barcode lists: 1 yes (with barcode), 2 no (without), 3 either.
enum Eleccion : int32_t { eleSi = 1, eleNo = 2, eleIndistinto = 3 };

// What the user chose in the advanced search window.
struct CriteriosBusqueda {
    int32_t campo = cbuNombre;
    int32_t tipo = tcoCualquierParte;
    QString texto;
    int32_t enUso = eleSi;
    int32_t enVenta = eleSi;
    int32_t codigoBarras = eleIndistinto;
};

// The condition over the article columns that the choices make, the text as bound LIKE or
// equality values (so "%" and "_" typed in it still act as pattern characters). Every choice
// "Indistinto" with no text gives "1=1": every article of the company.
Consulta ArmarCondicion(const CriteriosBusqueda &criterios);

} // namespace itemfinder
