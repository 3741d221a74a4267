#pragma once

#include "cajaarticulo.h"

#include <QLineEdit>

namespace querydoc {

// The article box until the article search control takes its place: a text box that searches
// the company's articles for the typed text when Enter reaches it (through the suite's article
// picker unless told otherwise) and shows the chosen article as "code - name" (and variety).
class ArticuloProvisional : public QLineEdit, public CajaArticulo {
public:
    explicit ArticuloProvisional(QWidget *parent = nullptr);

    // The search behind Enter: the id of the article chosen for a text, 0 for none.
    std::function<int32_t(const QString &texto)> seleccionar;

    QWidget &widget() override { return *this; }
    void setConexion(std::shared_ptr<db::Connection> conexion) override { m_conexion = std::move(conexion); }
    void setEmpresa(int16_t empresa) override { m_empresa = empresa; }
    void setIdioma(uint8_t idioma) override { m_idioma = idioma; }
    bool pedirIncluirVariedad() const override { return m_pedir; }
    void setPedirIncluirVariedad(bool pedir) override { m_pedir = pedir; }
    bool omitirVariedad() const override { return m_omitir; }
    void setOmitirVariedad(bool omitir) override { m_omitir = omitir; }
    void setTabIndex(int16_t tabIndex) override { m_tabIndex = tabIndex; }

    bool visible() const override { return !isHidden(); }
    int16_t tabIndex() const override { return m_tabIndex; }
    QString tag() const override { return m_tag; }
    void setTag(const QString &tag) override { m_tag = tag; }
    int32_t id() const override { return m_id; }
    int16_t variedad() const override { return m_variedad; }
    bool incluirVariedades() const override { return m_incluir; }
    void setIncluirVariedades(bool incluir) override { m_incluir = incluir; }
    QString texto() const override { return text(); }
    void setTexto(const QString &texto) override { setText(texto); }
    void FindArticuloByID(int32_t id, int16_t variedad) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void textoCambiado();

    std::shared_ptr<db::Connection> m_conexion;
    int16_t m_empresa = 0;
    uint8_t m_idioma = 1;
    bool m_pedir = false;
    bool m_omitir = false;
    bool m_incluir = false;
    int16_t m_tabIndex = 0;
    QString m_tag;
    int32_t m_id = 0;
    int16_t m_variedad = 0;
    bool m_cargando = false;
};

} // namespace querydoc
