#pragma once

#include "vb/dispatch.h"

#include <QString>

#include <initializer_list>
#include <vector>

namespace ribbon {

// An outside component reached by member name, the way the launchers drive it. Unknown members
// raise 438, as late binding does.
class Componente {
public:
    // Creates the class by its identifier through the component registry (429 when missing).
    static Componente crear(const QString &identificador);
    explicit Componente(vb::DispatchRef objeto) : m_objeto(std::move(objeto)) {}

    vb::Variant llamar(const QString &miembro, std::initializer_list<vb::Variant> args = {});
    vb::Variant leer(const QString &propiedad);
    void escribir(const QString &propiedad, const vb::Variant &valor);
    // Set obj.Propiedad = objeto.
    void asignar(const QString &propiedad, const vb::Variant &objeto);
    // A property whose value is itself an object ("Datos", then "Movimiento").
    Componente objeto(const QString &propiedad);

private:
    vb::Variant invocar(const QString &miembro, vb::CallKind kind, std::vector<vb::Variant> &args);
    vb::DispatchRef m_objeto;
};

} // namespace ribbon
