#pragma once

#include <QDialog>

#include <cstdint>

class QLabel;

namespace db {
class Connection;
}

namespace itemfinder {

// The article card: code and name, cash price, description and photo of one article (and
// variety). It reads one row and closes with Escape or its close caption.
class frmFoto : public QDialog {
    Q_OBJECT
public:
    explicit frmFoto(QWidget *parent = nullptr);

    db::Connection *prm_InConexion = nullptr; // the box's
    int32_t prm_InArticulo = 0;
    int16_t prm_InVariedad = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CargarDetalle();
    void Ubicar();

    QWidget *m_picFoto;
    QLabel *m_lblTitulo, *m_lblPrecio, *m_imgArticulo, *m_lblCaracteristicas, *m_lblCerrar;
    bool m_cargado = false;
};

} // namespace itemfinder
