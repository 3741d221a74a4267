#pragma once

#include "automation/object.h"
#include "vb/variant.h"

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace notesbox {

// What a comment belongs to.
enum ComentarioTipo_ENUM : int16_t {
    Cliente = 1,     // a contact, genEntes.EntID
    Articulo = 2,    // an article, Articulo.ArtID
    Comprobante = 3, // a document, cceComprobantes.ComID
};

// One free-text comment of a contact, an article or a document, and the only code that writes
// or deletes rows of Comentarios. The comment window edits it in memory; the host stores it
// afterwards with SaveComentario, which deletes the row when the text was emptied.
//
// Created by "notesbox.clsComentario" or directly; creation raises vb::Error 9000 when the
// language texts cannot be loaded.
//
// The "MapearError" argument of the three methods: on, an unexpected error is shown in the
// library's error box and the method returns; off, it reaches the caller as vb::Error.
class clsComentario : public automation::Object<clsComentario> {
public:
    clsComentario();
    ~clsComentario() override;
    clsComentario(const clsComentario &) = delete;
    clsComentario &operator=(const clsComentario &) = delete;

    int32_t Id = 0; // 0: not stored yet
    int16_t Tipo = 0;
    int32_t IDTipo = 0; // -1: the window stores without asking and reports no save
    int16_t Clasificacion = 0;
    vb::Date Fecha;
    QString Memo;
    int16_t Usuario = 0;
    vb::Date Modificado;
    int32_t Empresa = 0; // selects the rights only; not stored

    // Inserts or updates the row, or deletes it (without a question) when Memo is empty on a
    // stored comment. A new comment takes its key only once its row is written. Does nothing
    // without a connection.
    void SaveComentario(db::Connection *rdoConnect, bool mblnMapearError = false);
    // Deletes the row Id after the delete right ("E"); true only when a row was deleted.
    bool DeleteComentario(db::Connection *rdoConnect, bool blnMapearError = true);
    // The same with a mode: 0 errors to the caller, 1 errors shown, 2 errors shown and a
    // confirmation question first.
    bool DeleteComentario2(db::Connection *rdoConnect, uint8_t bytMapearError = 1);

    static const automation::Members<clsComentario> &members();

private:
    bool borrar(db::Connection *connection, bool mapearError, bool preguntar);
};

} // namespace notesbox
