#pragma once

#include "vb/dispatch.h"
#include "vb/variant.h"

#include <QHash>
#include <QString>

#include <array>

namespace vbscript {
class ScriptControl;
}

namespace querydoc {

// The objects a report script reaches the document through, in the order the script control
// gets them; "global" objects lend their members to the script without their name.
struct NombreObjetoScript {
    const char *nombre;
    bool global;
};
inline constexpr std::array<NombreObjetoScript, 17> kObjetosScript{{
    {"rdoCBase", true},  {"VBA", true},      {"Query", false},     {"vsData", false},
    {"tCuenta", false},  {"odFecha", false}, {"tEnte", false},     {"Combo", false},
    {"Texto", false},    {"Calculadora", false}, {"cfPeriodo", true}, {"Check", true},
    {"Label", false},    {"tArticulo", false},   {"Boton", false},    {"MnuGrid", false},
    {"imgIcons", true},
}};

// The document's table of script objects. The document fills the slots it serves itself (the
// connection, the functions object, "Query"); the filter panel, the result grid and its pop-up
// menu fill theirs when they are part of the document. A slot left empty is not added, so a
// script that uses it gets the script's own "variable undefined" error.
class ObjetosScript {
public:
    // Raises error 5 for a name that is not one of the table's.
    void asignar(const QString &nombre, vb::DispatchRef objeto);
    vb::DispatchRef objeto(const QString &nombre) const { return m_objetos.value(nombre.toLower()); }
    // Adds the filled slots to `control`, in the table's order.
    void agregarA(vbscript::ScriptControl &control) const;
    void vaciar() { m_objetos.clear(); }

private:
    QHash<QString, vb::DispatchRef> m_objetos; // keys lower case
};

} // namespace querydoc
