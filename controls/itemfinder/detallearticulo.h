#pragma once

#include "vb/variant.h"

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace itemfinder {

// What the article card shows of one article (and variety).
struct DetalleArticulo {
    QString titulo;      // "(code) name"
    QString precio;      // "type: symbol amount", or ""
    QString descripcion; // the long description, else the short one
    QString carpeta;     // the company's image folder
    QString archivo;     // the photo's file name
};

// The card's statement: the article with its variety, company and current cash price. The
// price type's conditions sit in the join, so an article without a qualifying price still
// shows, with no price line.
QString SentenciaDetalle(int32_t articulo, int16_t variedad);

// "type: symbol amount", the amount in the currency's format text.
QString LineaPrecio(const QString &abreviacion, const QString &simbolo, const vb::Variant &precio,
                    const QString &formato);

// Reads the card; a failure part-way keeps what was read (the card opens with it).
DetalleArticulo LeerDetalle(db::Connection &conexion, int32_t articulo, int16_t variedad);

// Where the photo is looked for first: the folder's "TPV" subfolder, or the file name alone
// when there is no folder or no file.
QString RutaFoto(const QString &carpeta, const QString &archivo);
// The second place: directly in the folder.
QString RutaFotoAlternativa(const QString &carpeta, const QString &archivo);

} // namespace itemfinder
