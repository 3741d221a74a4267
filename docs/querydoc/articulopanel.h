#pragma once

#include "cajaarticulo.h"
#include "controlespanel.h"

#include "itemfinder/vymtarticulo.h"

namespace querydoc {

// The panel's article box: the article search control answering the document's interface. The
// control's events reach the document's callbacks; F4 and F12 stay the control's own.
class ArticuloPanel : public ControlDePanel<itemfinder::vymTArticulo>, public CajaArticulo {
public:
    explicit ArticuloPanel(QWidget *parent = nullptr);

    QWidget &widget() override { return *this; }
    // Raises vb::Error 9000 when the control cannot load its texts; the connection stays set.
    void setConexion(std::shared_ptr<db::Connection> conexion) override;
    void setEmpresa(int32_t empresa) override { vymTArticulo::setEmpresa(empresa); }
    void setIdioma(uint8_t idioma) override { vymTArticulo::setIdioma(idioma); }
    void setColorFondo(int32_t color) override { setBackgroundColor(color); }
    bool pedirIncluirVariedad() const override { return PedirIncluirVariedad(); }
    void setPedirIncluirVariedad(bool pedir) override { vymTArticulo::setPedirIncluirVariedad(pedir); }
    bool omitirVariedad() const override { return OmitirVariedad(); }
    void setOmitirVariedad(bool omitir) override { vymTArticulo::setOmitirVariedad(omitir); }
    void setTabIndex(int16_t tabIndex) override { ControlDePanel::setTabIndex(tabIndex); }

    int32_t id() const override { return ID(); }
    int16_t variedad() const override { return Variedad(); }
    bool incluirVariedades() const override { return IncluirVariedades(); }
    void setIncluirVariedades(bool incluir) override { vymTArticulo::setIncluirVariedades(incluir); }
    QString texto() const override { return Text(); }
    void setTexto(const QString &texto) override { setText(texto); }
    void FindArticuloByID(int32_t id, int16_t variedad) override
    {
        vymTArticulo::FindArticuloByID(id, variedad);
    }

private:
    // The control keeps a plain pointer; this keeps the connection alive as long as the box.
    std::shared_ptr<db::Connection> m_conexion;
};

} // namespace querydoc
