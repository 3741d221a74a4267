#pragma once

#include "automation/object.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace db {
class Connection;
}

namespace notesbox {

class clsComentario;

// The comments library's entry point: checks the current user's rights, then opens the comment
// window for one comment or the list of classifications. Created by
// "notesbox.clsfrmComentario" or directly; creation raises vb::Error 9000 when the language
// texts cannot be loaded.
class clsfrmComentario : public automation::Object<clsfrmComentario> {
public:
    clsfrmComentario();
    ~clsfrmComentario() override;
    clsfrmComentario(const clsfrmComentario &) = delete;
    clsfrmComentario &operator=(const clsfrmComentario &) = delete;

    void Connect(std::shared_ptr<db::Connection> connection)
    {
        m_connection = std::move(connection);
    }
    void KeyApp(const QString &key) { m_keyApp = key; }
    void Usuario(int16_t usuario) { m_usuario = usuario; }
    void Empresa(int16_t empresa) { m_empresa = empresa; }

    // Opens the comment window on `obj` after the right to add ("A", for Id 0) or modify ("M",
    // for Id 1 or more). 1 when the user confirmed a save or a deletion (obj then holds it, still
    // to be stored), 0 otherwise or when refused, -1 without a connection or for a stored
    // comment that is gone.
    int32_t IngresoComentario(clsComentario &obj, const QString &strNombre = {});
    // Opens the classification list after the "T" right: the classification saved last (or the
    // list's id at its last deletion), 0 when refused or nothing was written, -1 without a key
    // or a connection.
    int32_t IngresoClasificacionComentario(int32_t &lngID, QString &strNomClasificacion);

    static const automation::Members<clsfrmComentario> &members();

private:
    std::shared_ptr<db::Connection> m_connection;
    QString m_keyApp;
    int16_t m_usuario = 0;
    int16_t m_empresa = 0;
};

} // namespace notesbox
