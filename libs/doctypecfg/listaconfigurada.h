#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace doctypecfg {

// The types a configuration class loaded for a branch, and the one selected. Never empty:
// before the first type is added it holds one placeholder whose ID is 0, which Count does not
// count but which Seleccionar(0) and IDIndex(0) still reach. `Registro` has ID and Nombre.
template <class Registro> class ListaConfigurada {
public:
    ListaConfigurada() { reiniciar(); }

    void reiniciar()
    {
        m_registros.assign(1, Registro());
        m_seleccionado = -1;
    }
    // The record of the next type: the placeholder for the first one.
    Registro &agregar()
    {
        if (m_registros.front().ID > 0)
            m_registros.emplace_back();
        return m_registros.back();
    }
    bool seleccionar(int32_t id)
    {
        m_seleccionado = -1;
        for (std::size_t i = 0; i < m_registros.size(); ++i) {
            if (m_registros[i].ID == id) {
                m_seleccionado = static_cast<int>(i);
                return true;
            }
        }
        return false;
    }
    int16_t count() const
    {
        return m_registros.front().ID == 0 ? 0 : static_cast<int16_t>(m_registros.size());
    }
    int32_t idIndex(int16_t posicion) const
    {
        return valida(posicion) ? m_registros[posicion].ID : -1;
    }
    QString nombreIndex(int16_t posicion) const
    {
        return valida(posicion) ? m_registros[posicion].Nombre : QString();
    }
    const Registro *seleccionado() const
    {
        return m_seleccionado >= 0 ? &m_registros[m_seleccionado] : nullptr;
    }
    Registro *seleccionado()
    {
        return m_seleccionado >= 0 ? &m_registros[m_seleccionado] : nullptr;
    }
    std::vector<Registro> &registros() { return m_registros; }

private:
    bool valida(int16_t posicion) const
    {
        return posicion >= 0 && posicion < static_cast<int>(m_registros.size());
    }

    std::vector<Registro> m_registros;
    int m_seleccionado = -1;
};

} // namespace doctypecfg
