#pragma once

#include "vb/variant.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace common {
class Utilidades;
} // namespace common

namespace db {
class Connection;
}

namespace notesbox {

// One row of ClasificacionComentarios; colours are plain RGB numbers.
struct Clasificacion {
    int32_t codigo = 0;
    QString nombre; // trimmed
    int32_t colorFuente = 0;
    int32_t colorFondo = 0;
    std::optional<vb::Date> modificado;
};

// The statements of the classification list and the rules around them: unique names, no
// deletion of a classification in use, new keys from the table counter, and the Modificado
// stamp that guards against overwriting another user's save. Questions and notices carry
// `titulo`; a failing statement shows the error box of the procedure it
// belongs to ("Error en la función '[p]'.") and counts as a refusal.
class Clasificaciones {
public:
    // The view id of the generic lists that classification rows carry.
    static constexpr int16_t kTipoVista = 76;

    // Both services outlive this object; messages go to the library's dialog service.
    Clasificaciones(db::Connection &connection, common::Utilidades &utilidades, QString titulo);

    // Every classification in name order; raises vb::Error when the statement fails.
    QList<Clasificacion> Cargar();
    // The classification `codigo`, or nothing; raises vb::Error when the statement fails.
    std::optional<Clasificacion> Buscar(int32_t codigo);

    // Whether no comment uses `codigo`; nothing, after its error box, when the check fails, so
    // that the caller refuses.
    std::optional<bool> PermitirEliminar(int32_t codigo);
    // Whether no other classification than `excluido` has `nombre` (trimmed), compared as the
    // database compares names; nothing, after its error box, when the check fails.
    std::optional<bool> VerificarValoresDuplicados(const QString &nombre, int32_t excluido);

    enum class Eliminacion { Eliminada, EnUso, NoExiste, Fallo };
    // The deletion behind the delete command, after its confirmation: refused with text 103 when
    // in use, text 104 when gone, an error box when a statement fails; deletes otherwise.
    Eliminacion Eliminar(int32_t codigo);

    enum class Grabacion { Grabada, Descartada, Fallo };
    // Writes a new classification (`id` 0, which then becomes the new key) or the one `id`,
    // whose editing began with the stamp `fechaModificado`. Another stamp in the row asks text
    // 105: Yes overwrites, No writes nothing (Descartada: the caller reloads and browses). Fallo
    // after text 114 (no key), text 104 (row gone) or an error box.
    Grabacion GrabarDatos(int32_t &id, const QString &nombre, int32_t colorFuente,
                          int32_t colorFondo, const std::optional<vb::Date> &fechaModificado);

private:
    QString texto(int32_t id) const;

    db::Connection &m_connection;
    common::Utilidades &m_utilidades;
    QString m_titulo;
};

} // namespace notesbox
