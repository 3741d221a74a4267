#include "articulopanel.h"

namespace querydoc {

ArticuloPanel::ArticuloPanel(QWidget *parent) : ControlDePanel(parent)
{
    // Framed like the panel's text boxes: a flat box has no border and vanishes on the panel.
    setAppearance(1);
    connect(this, &vymTArticulo::Change, this, [this] {
        if (CajaArticulo::Change)
            CajaArticulo::Change();
    });
    connect(this, &vymTArticulo::KeyPress, this, [this](int &keyAscii) {
        if (CajaArticulo::KeyPress)
            CajaArticulo::KeyPress(keyAscii);
    });
    connect(this, &vymTArticulo::GotFocus2, this, [this] {
        if (CajaArticulo::GotFocus2)
            CajaArticulo::GotFocus2();
    });
}

void ArticuloPanel::setConexion(std::shared_ptr<db::Connection> conexion)
{
    m_conexion = std::move(conexion);
    setConnect(m_conexion.get());
}

} // namespace querydoc
