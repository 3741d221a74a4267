#pragma once

#include "automation/object.h"
#include "vb/variant.h"

#include <QString>

#include <memory>

namespace db {
class Connection;
}

namespace vymobjects {

// Registers frequent movements: makes the journal entry a movement stands for, dated today, and
// notes that the user applied it. Created as "vymobjects.clsAltaFrecuente".
class clsAltaFrecuente : public automation::Object<clsAltaFrecuente> {
public:
    void setConexion(const vb::Variant &conexion);
    int32_t Usuario() const { return m_usuario; }
    void setUsuario(int32_t usuario) { m_usuario = usuario; }
    // Makes the entries of movement `id` (0: the user picks one of the company's) and gives
    // their ids joined by ",", or "" when nothing was made.
    QString GenerarAsientos(int32_t id, int32_t empresa);

    static const automation::Members<clsAltaFrecuente> &members();

private:
    // The movement the user picks; 0 when none.
    int32_t elegir(int32_t empresa);

    std::shared_ptr<db::Connection> m_conexion;
    int32_t m_usuario = 0;
};

// The user's recent frequent movements. Created as "vymobjects.clsNombreFrecuente".
class clsNombreFrecuente : public automation::Object<clsNombreFrecuente> {
public:
    static const automation::Members<clsNombreFrecuente> &members();
};

} // namespace vymobjects
