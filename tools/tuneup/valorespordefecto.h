#pragma once

#include "vb/variant.h"

#include <cstdint>

namespace tuneup {

struct SesionAsistente;

// The rows a new company lacks, with the assistant's fixed defaults. Each routine makes its
// existence test and its insert in one transaction, so two workstations running it at once
// store one row; a failure is reported in the routine's error box and leaves nothing half
// written.

// The company's first branch ("Casa Central"); true once the company has a branch.
bool InsertarSucursal(const SesionAsistente &sesion);
// This workstation under the company's first branch; true when the workstation has a name and the
// company a branch (whether the row was added now or before).
bool InsertarTerminal(const SesionAsistente &sesion);
// The cash price type and, with it, the company's first price-list format.
void ValidarTipoPrecioContado(const SesionAsistente &sesion);

// For a company with exactly one tax, still in its first state: one article tax category and
// one recipe per rate of the tax, and the combinations of categories and recipes.
void ValidoImpuestosYRecetas(const SesionAsistente &sesion);
// A category "Artículo gravado al <rate>%"; its code, or -1 after a reported error.
int32_t InsertarCatImpTipoArticulo(const SesionAsistente &sesion, vb::Currency tasa);
// A recipe of one rate, with its rate row; its id, or -1 after a reported error.
int32_t InsertarRecetaImpuestos(const SesionAsistente &sesion, const QString &nombre,
                                int16_t idTasa, vb::Currency tasa, uint8_t posicion);
// The combination of the company unless it exists.
void InsertarRelacionCatImpuestoReceta(const SesionAsistente &sesion, int32_t categoriaArticulo,
                                       int32_t categoriaCliente, int32_t receta);

} // namespace tuneup
