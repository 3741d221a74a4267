#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>

namespace common {
class Utilidades;
}
namespace db {
class Connection;
}

// The suite's utility component as the configuration forms call it: one object of the
// library, created on first use; the catalogue and the document-type dialog release it after
// use and the next use creates it again.
namespace doctypecfg {

common::Utilidades &UtilidadesCFG();
void LiberarUtilidadesCFG();

// The next free code of `tabla`; raises vb::Error 8000 (source "clsUtilidades") when none can
// be had, so that the caller writes nothing.
int32_t ContadorTabla(db::Connection &conexion, const QString &tabla);
vb::Date FechaServidorCFG(db::Connection &conexion);
QString RutaBaseCFG();
// A help topic of the configuration forms.
void MostrarAyudaCFG(const QString &appKey, int32_t tema);
QString TextoBusquedaCFG(const QString &texto);

} // namespace doctypecfg
