#pragma once

#include "filtrosimpresion.h"

#include "common/clsgenerico.h"

#include <QObject>

#include <functional>
#include <memory>

namespace db {
class Connection;
}
namespace itemfinder {
class vymTArticulo;
}

namespace chartdoc {

// The filter panel's article box `ctrArticulo`, which does its own searching. The script reaches
// it as "tArticulo" (clsGenerico).
class ArticuloFiltro : public QObject, public common::EventosGenerico {
    Q_OBJECT

public:
    struct Servicios {
        std::function<void(int)> subirTabIndex;
        std::function<void(int tabIndex)> siguienteControl;
    };

    // The box goes into `panel`, hidden.
    ArticuloFiltro(QWidget *panel, Servicios servicios);

    itemfinder::vymTArticulo &ctrArticulo() const { return *m_ctrArticulo; }
    // The searches run on `conexion` for the company, in the language given; false when the box
    // could not load its texts.
    bool conectar(std::shared_ptr<db::Connection> conexion, int32_t empresa, uint8_t idioma);
    void CargarFiltrosImpresion(QList<FiltroImpresion> &lista) const;

    // The filter-state file's line: id, variety, 1 or 0 for including varieties, text.
    QStringList estado() const;
    // The box emptied, then the article found again when the id is not 0.
    void restaurar(const QStringList &campos);

    // common::EventosGenerico
    void FindArticuloByID(int32_t &id, int16_t &variedad) override;
    void PropertyGET(const QString &nombre, vb::Variant &valor) override;
    void PropertySET(const QString &nombre, vb::Variant &valor) override;
    void SetFocus() override;

private:
    itemfinder::vymTArticulo *m_ctrArticulo;
    QWidget *m_panel;
    Servicios m_servicios;
    std::shared_ptr<db::Connection> m_conexion; // the box keeps a plain pointer
    int m_tabIndex = 0;
};

} // namespace chartdoc
