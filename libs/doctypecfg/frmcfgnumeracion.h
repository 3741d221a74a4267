#pragma once

#include "formacfg.h"
#include "numeracioncfg.h"

#include <memory>

class QLabel;
class QLineEdit;

namespace db {
class Connection;
}
namespace ui {
class vymButtonFlat;
}

namespace doctypecfg {

// The automatic numbering of one document kind: the series to start with, the number to start
// from and the limit at which the series steps. Set the properties, show it modally, and read
// Serie, Numero and Tope back when HayCambios. Touches neither the database nor any file.
class frmCFGNumeracion : public FormaCFG {
    Q_OBJECT
public:
    explicit frmCFGNumeracion(QWidget *parent = nullptr);
    ~frmCFGNumeracion() override;

    // Kept for the caller; the dialog does not use it.
    void setConexionRDO(std::shared_ptr<db::Connection> conexion)
    {
        m_conexion = std::move(conexion);
    }
    QString NombreDocumento() const { return m_nombre; }
    void setNombreDocumento(const QString &nombre) { m_nombre = nombre; }
    QString Serie() const { return m_valores.serie; }
    void setSerie(const QString &serie) { m_valores.serie = serie; }
    int32_t Numero() const { return m_valores.numero; }
    void setNumero(int32_t numero) { m_valores.numero = numero; }
    int32_t Tope() const { return m_valores.tope; }
    void setTope(int32_t tope) { m_valores.tope = tope; }
    bool HayCambios() const { return m_hayCambios; }
    void setHayCambios(bool hayCambios) { m_hayCambios = hayCambios; }

    QLineEdit *txtSerie() const { return m_txtSerie; }
    QLineEdit *txtNumero() const { return m_txtNumero; }
    QLineEdit *txtTope() const { return m_txtTope; }
    ui::vymButtonFlat *btnFinalizar() const { return m_btnFinalizar; }
    ui::vymButtonFlat *btnCancelar() const { return m_btnCancelar; }
    QString Titulo() const;

    void Aplicar();

protected:
    void showEvent(QShowEvent *event) override;
    void alPulsarEnter(QWidget *control) override;

private:
    void InicializarFormulario();
    bool ValidarDatos();
    TextosNumeracion textos() const;

    std::shared_ptr<db::Connection> m_conexion;
    QString m_nombre;
    Numeracion m_valores;
    bool m_hayCambios = false;
    bool m_inicializado = false;
    QLabel *m_lblTitulo;
    QLabel *m_lblSerie;
    QLabel *m_lblNumero;
    QLabel *m_lblTope;
    QLineEdit *m_txtSerie;
    QLineEdit *m_txtNumero;
    QLineEdit *m_txtTope;
    ui::vymButtonFlat *m_btnFinalizar;
    ui::vymButtonFlat *m_btnCancelar;
};

} // namespace doctypecfg
