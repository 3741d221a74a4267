#pragma once

#include "common/controlfiltro.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <map>

namespace querydoc {

// The base interfaces are shared with the other documents' filter panels.
using common::ControlFiltro;
using common::TextoFiltro;

class ComboFiltro : public virtual ControlFiltro {
public:
    virtual int16_t listIndex() const = 0; // -1: nothing chosen
    // Throws for a position beyond the list.
    virtual void setListIndex(int16_t posicion) = 0;
    virtual QString texto() const = 0;
};

class FechaFiltro : public virtual ControlFiltro {
public:
    virtual bool hasValue() const = 0;
    virtual QDate valor() const = 0;
    virtual void setValor(QDate fecha) = 0; // shows the date and marks the box as holding one
};

class CheckFiltro : public virtual ControlFiltro {
public:
    virtual int valor() const = 0; // 0 unchecked, 1 checked, 2 grayed
    virtual void setValor(int valor) = 0;
    virtual QString caption() const = 0;
};

class ImporteFiltro : public virtual ControlFiltro {
public:
    virtual bool hasValue() const = 0;
    virtual double importe() const = 0; // 0 when the display holds no number
    virtual void setImporte(double importe) = 0;
};

class ArticuloFiltro : public virtual ControlFiltro {
public:
    virtual int32_t id() const = 0;
    virtual int16_t variedad() const = 0;
    virtual bool incluirVariedades() const = 0;
    virtual void setIncluirVariedades(bool incluir) = 0;
    virtual QString texto() const = 0;
    virtual void setTexto(const QString &texto) = 0;
    // Loads the article (and variety, when 1 or more) as if the user had chosen it.
    virtual void FindArticuloByID(int32_t id, int16_t variedad) = 0;
};

class EtiquetaFiltro : public virtual ControlFiltro {
public:
    virtual QString caption() const = 0;
};

// One panel's filter controls; single boxes that the panel lacks are null. Arrays are by index,
// visited from the lowest.
struct ControlesFiltro {
    TextoFiltro *cuenta = nullptr;
    TextoFiltro *ente = nullptr;
    std::map<int, TextoFiltro *> textos;
    std::map<int, ComboFiltro *> combos;
    ComboFiltro *periodo = nullptr;
    std::map<int, FechaFiltro *> fechas;
    std::map<int, CheckFiltro *> checks;
    std::map<int, ImporteFiltro *> importes;
    ArticuloFiltro *articulo = nullptr;
    std::map<int, EtiquetaFiltro *> etiquetas;
};

} // namespace querydoc
