#pragma once

#include "filtrosimpresion.h"

#include "common/busquedasfiltro.h"
#include "common/clsgenerico.h"
#include "common/controlfiltro.h"

#include <QLineEdit>
#include <QObject>

#include <functional>

namespace chartdoc {

// A text box whose typed text a look-up resolves into a key kept in its tag. Any change of the
// text drops the key, so a resolved box is always written text first, tag second.
class CajaClave : public QLineEdit, public common::TextoFiltro {
public:
    explicit CajaClave(QWidget *parent = nullptr);
    bool visible() const override { return !isHidden(); }
    int16_t tabIndex() const override { return m_tabIndex; }
    void setTabIndex(int16_t tabIndex) { m_tabIndex = tabIndex; }
    QString tag() const override { return m_tag; }
    void setTag(const QString &tag) override { m_tag = tag; }
    QString texto() const override { return text(); }
    void setTexto(const QString &texto) override { setText(texto); }

private:
    int16_t m_tabIndex = 0;
    QString m_tag;
};

// The filter panel's account box `tCuenta` or contact box `tEnte`: resolved through the suite's
// pickers on Enter and on leaving, and reached by the script as a clsGenerico of the same name.
class CajaBusqueda : public QObject, public common::EventosGenerico {
    Q_OBJECT

public:
    enum class Clase { Cuenta, Ente };

    struct Servicios {
        std::function<common::BusquedasFiltro()> busquedas;
        std::function<void(int)> subirTabIndex;
        std::function<void(int tabIndex)> siguienteControl;
    };

    // The box goes into `panel`, hidden.
    CajaBusqueda(Clase clase, QWidget *panel, Servicios servicios);

    CajaClave &caja() const { return *m_caja; }
    // The account picker's project and cost-centre switch, as the script set it.
    bool pedirProyecto() const { return m_pedirProyecto; }
    // What leaving the box does: a box that needs a look-up runs it; false keeps the focus.
    bool Validate();
    void CargarFiltrosImpresion(QList<FiltroImpresion> &lista) const;

    // common::EventosGenerico
    void LoadCuenta(int32_t cuenta, int16_t proyecto, int16_t departamento) override;
    void LoadEnte(int32_t ente) override;
    void PropertyGET(const QString &nombre, vb::Variant &valor) override;
    void PropertySET(const QString &nombre, vb::Variant &valor) override;
    void SetFocus() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // Enter: true when the key is used up.
    bool enter();

    Clase m_clase;
    CajaClave *m_caja;
    QWidget *m_panel;
    Servicios m_servicios;
    bool m_pedirProyecto = false;
};

} // namespace chartdoc
