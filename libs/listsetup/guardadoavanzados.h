#pragma once

#include "listsetup/parametrosavanzados.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace listsetup {

// One line of the advanced parameters grid, as editing leaves it.
struct FilaAvanzada {
    QString nombre; // ParNombre: the parameter's identity
    QString descripcion;
    TipoParametro tipo = TipoParametro::Ninguno;
    QString texto;      // the value as shown
    int32_t codigo = 0; // look-ups: the chosen code
    bool modificado = false;
    bool enEmpresa = false;
    QString clave; // company parameters: the key in the company string
    QString sqlBusqueda;
    QString fragmento;
    QString sqlSeleccionar; // the search statement, codes and texts still to fill
    QString sqlDescripcion; // the statement that describes a stored code
};

// The first line whose ParNombre equals `nombre` without regard to case; -1 when none.
int GetRowParametro(const QList<FilaAvanzada> &filas, const QString &nombre);

// Saves every changed line: own parameters into their genParametros rows, then company ones
// into the company's string (GuardarParametrosEmpresa). All of it runs in one transaction (the
// caller's when it holds one): on any error nothing is written and the error is raised again.
// Nothing runs when no line changed.
void AplicarCambios(db::Connection &connection, int32_t empresa, const QList<FilaAvanzada> &filas);

} // namespace listsetup
