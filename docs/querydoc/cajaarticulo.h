#pragma once

#include "controlesfiltro.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;
namespace db {
class Connection;
}

namespace querydoc {

// The article box of the filter panel as the document uses it. Its events are the document's
// callbacks.
class CajaArticulo : public virtual ArticuloFiltro {
public:
    virtual QWidget &widget() = 0;
    virtual void setConexion(std::shared_ptr<db::Connection> conexion) = 0;
    virtual void setEmpresa(int32_t empresa) = 0;
    virtual void setIdioma(uint8_t idioma) = 0;
    // The background around the box's text, as the panel's.
    virtual void setColorFondo(int32_t color) = 0;
    virtual bool pedirIncluirVariedad() const = 0;
    virtual void setPedirIncluirVariedad(bool pedir) = 0;
    virtual bool omitirVariedad() const = 0;
    virtual void setOmitirVariedad(bool omitir) = 0;
    virtual void setTabIndex(int16_t tabIndex) = 0;

    // Raised on every change of the typed text, before the box drops the article it held.
    std::function<void()> Change;
    // A key typed in the box; set to 0 to discard it. Enter comes after the box's own search for
    // typed text, when it holds an article or shows no text.
    std::function<void(int &keyAscii)> KeyPress;
    // After the box's own Enter handling put the focus back on its text.
    std::function<void()> GotFocus2;
};

} // namespace querydoc
