#pragma once

#include "shell/launchers/ribbonlaunchers.h"

#include <functional>

namespace ribbon {
class ComandosDocumento;
class ObjectLauncher;
}
namespace ui {
class CommandBars;
class RibbonGroup;
class RibbonTab;
} // namespace ui

namespace shell {

// The business-object launcher, with the session's current company and user handed to it.
using LanzadorObjetos = std::function<ribbon::ObjectLauncher &()>;

// The navigation core's calls into the ribbon, carried out on the main window's command bars.
// Object commands go to `crearObjeto` (the business-object launcher of the ribbon module); the
// hosted document's print controls and ribbon group to `comandosDocumento`.
class VentanaLaunchers : public RibbonLaunchers {
public:
    // The home tab, selected when the Query tab goes away while in front.
    static constexpr int32_t kTabInicio = 904;

    using CrearObjeto = std::function<QString(const QString &comando)>;

    // `bars` and `comandosDocumento` outlive this object.
    VentanaLaunchers(ui::CommandBars &bars, ribbon::ComandosDocumento &comandosDocumento,
                     CrearObjeto crearObjeto);

    QString vymobj_MainCreateObject(const QString &comando) override;
    void HabilitarControl(int32_t id, bool habilitado) override;
    void MostrarGrupo(int32_t id, bool visible) override;
    void MostrarControl(int32_t id, bool visible) override;
    void ConfigurarMenuImpresion(bool activar) override;
    void VistaPreviaPropia(bool propia) override;
    void VaciarGrupoDocumento() override;
    void CrearRibbonDinamico(const QString &menu) override;
    void AgregarBotonDocumento(int32_t id, const QString &caption, int estilo) override;
    void NoMostrarCtrls(const QString &acciones) override;
    void MostrarGrupoDocumento(bool visible) override;
    void MostrarTabQuery(const QString &caption) override;
    void OcultarTabQuery() override;

    // Brings the Query tab to the front (the wait timer's state 6).
    void SeleccionarTabQuery();
    void SeleccionarTabInicio();

private:
    ui::RibbonTab *tab(int32_t id) const;
    ui::RibbonGroup *grupo(int32_t id) const;

    ui::CommandBars &m_bars;
    ribbon::ComandosDocumento &m_comandosDocumento;
    CrearObjeto m_crearObjeto;
};

} // namespace shell
