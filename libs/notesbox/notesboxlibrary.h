#pragma once

#include <QString>

#include <cstdint>
#include <exception>

namespace common {
class DialogService;
class Seguridad;
} // namespace common

namespace db {
class Connection;
}

// What the comments library's public classes and windows share: the message title, the one
// dialog service, the language texts and the rights query. One set per loaded library, used
// from the user-interface thread only.
namespace notesbox {

// The library's dialog service: the dialog library's clsDialog, created on first use and kept.
common::DialogService &dialogoLibreria();
// Puts another service in its place (a test's fake; the caller keeps ownership and removes it
// before it goes); null brings the library's own back.
void setDialogoLibreria(common::DialogService *service);

// The title of the public classes' message boxes: that of the public object created last.
QString tituloLibreria();
void setTituloLibreria(const QString &title);

// Loads the section "Comentarios" of the billing texts for one more user of the library; raises
// vb::Error 9000 when the language library cannot be created (the loader has told the user).
void CargarIdiomaLibreria();
// Gives back one load.
void LiberarIdioma();
// Text `id` of the section "Comentarios"; "RNF " and the number while nothing is loaded.
QString TextoRecurso(int32_t id);

// The error box of the windows' procedures: text 300 with the procedure's name, the box's title
// (empty: the dialog's own), the window named as the form, the error's number and description as
// the details.
void MostrarErrorProcedimiento(const QString &procedimiento, const QString &titulo,
                               const std::exception &error, const QString &formulario = {});

// The rights object of the users component, created on first use; a test may put a fake in its
// place (the caller keeps ownership; null brings the library's own back).
void setSeguridadLibreria(common::Seguridad *seguridad);
// Drops the library's own rights object (the next query creates another).
void liberarSeguridadLibreria();

// The current user's rights letters on `objeto` in `empresa`, trimmed, into `letras`. False, with
// `letras` untouched, when the rights component fails. `extra` is the user number callers pass
// along; the rights component reads the session's user itself.
bool ConsultarDerechosUsuario(db::Connection &connection, const QString &objeto, int32_t empresa,
                              const QString &appKey, QString &letras, int32_t extra);

// Whether the current user may keep the classification list ("T" on "Comentarios" at the
// company); refuses with text 911 under `titulo`.
bool PermiteClasificaciones(db::Connection &connection, const QString &appKey, int32_t empresa,
                            int32_t usuario, const QString &titulo);

// The rights object that governs a comment: a contact's comment (kind 1) outside any company
// belongs to the contacts at company 0, every other one to "Comentarios" at its company.
struct ObjetoDerechos {
    QString nombre;
    int32_t empresa;
};
ObjetoDerechos objetoDerechosComentario(int16_t tipo, int32_t empresa);

} // namespace notesbox
