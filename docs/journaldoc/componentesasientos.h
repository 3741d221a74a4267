#pragma once

#include "hostasientos.h"

#include "vb/dispatch.h"
#include "vb/variant.h"

#include <QString>

#include <memory>
#include <vector>

namespace db {
class Connection;
}

namespace journaldoc {

// An outside component created by identifier for one use and reached by member name; one that
// is not installed raises 429 when created.
class ComponenteExterno {
public:
    explicit ComponenteExterno(const QString &identificador);

    vb::Variant Llamar(const QString &miembro, std::vector<vb::Variant> args = {});
    void Escribir(const QString &propiedad, const vb::Variant &valor);
    void Asignar(const QString &propiedad, const vb::Variant &objeto);
    vb::Variant Leer(const QString &propiedad);
    const vb::DispatchRef &Objeto() const { return m_objeto; }

private:
    vb::DispatchRef m_objeto;
};

// The suite's frequent-movements components as the document uses them: storing a movement
// built from an entry, the user's recent movements, the wizard and making the entries of a
// movement.
class FrecuentesComponentes : public MovimientosFrecuentes {
public:
    explicit FrecuentesComponentes(std::shared_ptr<db::Connection> conexion);

    int32_t Grabar(const MovimientoFrecuente &movimiento, int16_t usuario) override;
    QString Recientes(int16_t usuario, int32_t empresa) override;
    // Opens the wizard of a new movement of the company; returns when it closes.
    void MostrarAsistente(int32_t empresa, int16_t usuario);
    // Makes the entries of movement `id` (0: the user picks one); their ids joined by ",", or "".
    QString GenerarAsientos(int32_t id, int32_t empresa);

private:
    vb::Variant conexion() const;

    std::shared_ptr<db::Connection> m_conexion;
};

} // namespace journaldoc
