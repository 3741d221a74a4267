#pragma once

#include "itemfinder/buscadorarticulo.h"

#include "db/connection.h"
#include "db/resultset.h"

#include <optional>
#include <vector>

// The rows of a statement, every column.
inline std::vector<std::vector<vb::Variant>> run(db::Connection &conexion,
                                                 const itemfinder::Consulta &consulta)
{
    std::vector<std::vector<vb::Variant>> filas;
    auto rs = conexion.openResultset(consulta.sql, db::CursorType::ForwardOnly,
                                     db::LockType::ReadOnly, consulta.params);
    for (; !rs->eof(); rs->moveNext()) {
        std::vector<vb::Variant> fila;
        for (int c = 0; c < rs->columnCount(); ++c)
            fila.push_back(rs->value(c));
        filas.push_back(std::move(fila));
    }
    return filas;
}

// Chooses like the suite's chooser would with a scripted user: one row chooses itself, more
// rows take the row `elegir` (or nothing when it is out of range).
class ElectorDePrueba : public itemfinder::ElectorFilas {
public:
    std::optional<std::vector<vb::Variant>>
    Elegir(db::Connection &conexion, const itemfinder::Consulta &consulta,
           const itemfinder::PresentacionLista &presentacion) override
    {
        ultimaConsulta = consulta;
        ultimaPresentacion = presentacion;
        filas = run(conexion, consulta);
        if (cancelar || filas.empty())
            return std::nullopt;
        const size_t i = filas.size() == 1 ? 0 : size_t(elegir);
        if (i >= filas.size())
            return std::nullopt;
        return filas[i];
    }
    int elegir = -1;
    bool cancelar = false;
    itemfinder::Consulta ultimaConsulta;
    itemfinder::PresentacionLista ultimaPresentacion;
    std::vector<std::vector<vb::Variant>> filas;
};
