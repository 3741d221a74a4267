#pragma once

#include "reglasreferencia.h"

#include <QDialog>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;

namespace calcctl {
class calcctl;
}
namespace datectl {
class vymDate;
}
namespace ui {
class vymButtonFlat;
}

namespace docmaster {

// "Datos de la Referencia": the modal window in which the user enters, finds or is offered the
// reference of an account line. It edits the caller's record in place and writes nothing to the
// database; its rules live in ReglasReferencia, and this window only carries keys, focus and
// looks between them and the widgets. The inputs are set before it is shown.
class frmReferencia : public QDialog, private CajasReferencia {
    Q_OBJECT
public:
    explicit frmReferencia(QWidget *parent = nullptr);
    ~frmReferencia() override;

    // The connection and the record stay the caller's and must outlive the window.
    db::Connection *ConexionRDO = nullptr;
    clsDReferencia *objReferencia = nullptr;
    double prm_dblImporteAAsignar = 0;
    int32_t prm_lngIDComprobante = 0;
    bool prm_blnAlDebe = false;
    uint8_t prm_bytEditar = 1;
    // True only when the user accepted and the record was written.
    bool prm_blnOK = false;

    // Null until the window is first shown.
    const ReglasReferencia *reglas() const { return m_reglas.get(); }
    QLineEdit *tNumero() const { return m_tNumero; }
    calcctl::calcctl *tImporte() const { return m_tImporte; }
    QLineEdit *tPagos() const { return m_tPagos; }
    datectl::vymDate *dFLibrado() const { return m_dFLibrado; }
    datectl::vymDate *dFVence() const { return m_dFVence; }
    QLabel *titulo1() const { return m_titulo1; }
    QLabel *titulo2() const { return m_titulo2; }
    QLabel *lConciliada() const { return m_lConciliada; }
    QLabel *etiquetaNumero() const { return m_etNumero; }
    QLabel *marca(int indice) const { return m_marcas.at(indice); }
    ui::vymButtonFlat *REbOK() const { return m_ok; }
    ui::vymButtonFlat *REbExit() const { return m_exit; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString numero() const override;
    void setNumero(const QString &texto) override;
    double importe() const override;
    void setImporte(double valor) override;
    void setFormatoImporte(const QString &formato) override;
    QString pagos() const override;
    void setPagos(const QString &texto) override;
    std::optional<vb::Date> librado() const override;
    void setLibrado(vb::Date fecha) override;
    std::optional<vb::Date> vence() const override;
    void setVence(vb::Date fecha) override;

    void Cargar();
    // Runs one rule and shows what it left.
    template <typename Regla> void ejecutar(Regla &&regla);
    void aplicar();
    QWidget *widgetDe(ReglasReferencia::Caja caja) const;
    void enterEn(ReglasReferencia::Caja caja);
    void AceptarDatos();

    std::unique_ptr<ReglasReferencia> m_reglas;
    // While a rule runs, the number box losing the focus (to a message box, or where the rule
    // sends it) checks nothing.
    bool m_ocupado = false;

    QWidget *m_cabezal;
    QLabel *m_titulo1;
    QLabel *m_titulo2;
    QLabel *m_lConciliada;
    QLabel *m_etNumero;
    QLineEdit *m_tNumero;
    QLabel *m_etImporte;
    calcctl::calcctl *m_tImporte;
    QLabel *m_etPagos;
    QLineEdit *m_tPagos;
    QLabel *m_etLibrado;
    datectl::vymDate *m_dFLibrado;
    QLabel *m_etVence;
    datectl::vymDate *m_dFVence;
    std::array<QLabel *, 3> m_marcas{};
    QWidget *m_botonera;
    ui::vymButtonFlat *m_ok;
    ui::vymButtonFlat *m_exit;
};

} // namespace docmaster
