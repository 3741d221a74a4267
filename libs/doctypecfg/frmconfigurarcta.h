#pragma once

#include "formacfg.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace db {
class Connection;
}
namespace ui {
class vymButtonFlat;
class vymComboFlat;
} // namespace ui

namespace doctypecfg {

// One account field of a type's configuration: the account proposed, what the user of a
// document may change it to, and whether it is asked in a text box. Set the properties, show it
// modally and, when HayCambios, read IDCuenta, NombreCuenta, CambiarCuentaA and TipoControl.
// It reads the chart and the account groups and writes nothing.
class frmConfigurarCta : public FormaCFG {
    Q_OBJECT
public:
    explicit frmConfigurarCta(QWidget *parent = nullptr);
    ~frmConfigurarCta() override;

    QString mstrAppKey;
    void setConexionRDO(std::shared_ptr<db::Connection> conexion)
    {
        m_conexion = std::move(conexion);
    }
    int32_t IDCuenta() const { return m_idCuenta; }
    void setIDCuenta(int32_t id) { m_idCuenta = id; }
    QString NombreCuenta() const { return m_nombreCuenta; }
    void setNombreCuenta(const QString &nombre) { m_nombreCuenta = nombre; }
    int32_t CambiarCuentaA() const { return m_cambiarA; }
    void setCambiarCuentaA(int32_t codigo) { m_cambiarA = codigo; }
    uint8_t TipoControl() const { return m_tipoControl; }
    void setTipoControl(uint8_t tipo) { m_tipoControl = tipo; }
    int16_t IDEmpresa() const { return m_empresa; }
    void setIDEmpresa(int16_t empresa) { m_empresa = empresa; }
    bool MostrarCodigoCta() const { return m_mostrarCodigo; }
    void setMostrarCodigoCta(bool mostrar) { m_mostrarCodigo = mostrar; }
    bool HayCambios() const { return m_hayCambios; }
    void setHayCambios(bool hayCambios) { m_hayCambios = hayCambios; }
    QString FiltroCuentas() const { return m_filtro; }
    void setFiltroCuentas(const QString &filtro) { m_filtro = filtro; }
    void setEsUnCredito(bool credito) { m_esUnCredito = credito; }
    void setClasificacion(int16_t clasificacion) { m_clasificacion = clasificacion; }
    void setCuenta(const QString &cuenta) { m_cuenta = cuenta; }

    QLineEdit *txtCuenta() const { return m_txtCuenta; }
    QCheckBox *chkCambiarCtaPagaCobra() const { return m_chkCambiar; }
    ui::vymComboFlat *cmbCambiarCtaPagaCobra() const { return m_cmbCambiar; }
    QCheckBox *chkTipoControl() const { return m_chkTipoControl; }
    ui::vymButtonFlat *btnFinalizar() const { return m_btnFinalizar; }
    ui::vymButtonFlat *btnCancelar() const { return m_btnCancelar; }
    ui::vymButtonFlat *btnAyuda() const { return m_btnAyuda; }
    // The account id the text box holds; 0 when none.
    int32_t idEnCaja() const;

    void Aplicar();
    // Looks the typed text up unless the box holds a chosen account; `porEnter` moves on from
    // a chosen one.
    void VerificarCuenta(bool porEnter);

protected:
    void showEvent(QShowEvent *event) override;
    void alPulsarEnter(QWidget *control) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InicializarFormulario();
    void CargarComboGruposCtas();
    void chkCambiar_Click();
    int16_t MostrarAyudaCtas();
    bool ValidarDatos();
    void mostrarCuenta(const QString &nombre, int32_t id);

    std::shared_ptr<db::Connection> m_conexion;
    int32_t m_idCuenta = 0;
    QString m_nombreCuenta;
    int32_t m_cambiarA = 0;
    uint8_t m_tipoControl = 0;
    int16_t m_empresa = 0;
    bool m_mostrarCodigo = false;
    bool m_hayCambios = false;
    QString m_filtro;
    bool m_esUnCredito = false;
    int16_t m_clasificacion = 0;
    QString m_cuenta;
    bool m_inicializado = false;
    bool m_buscando = false;
    QLabel *m_lblTitulo;
    QLabel *m_lblCtaPagaCobra;
    QLineEdit *m_txtCuenta;
    QCheckBox *m_chkCambiar;
    ui::vymComboFlat *m_cmbCambiar;
    QCheckBox *m_chkTipoControl;
    ui::vymButtonFlat *m_btnFinalizar;
    ui::vymButtonFlat *m_btnCancelar;
    ui::vymButtonFlat *m_btnAyuda;
};

} // namespace doctypecfg
