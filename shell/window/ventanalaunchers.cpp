/*
 * Carries out the navigation core's ribbon requests on the window's command bars. Controls are
 * found by id across the bars, and groups and tabs through the ribbon; print-menu and
 * dynamic-document work goes to the document commands. Ribbon lookups yield null when the bars
 * have no ribbon, and the methods then do nothing. Object creation needs the callback given at
 * construction.
 */
#include "ventanalaunchers.h"

#include "shell/ribbon/commandcatalogue.h"
#include "shell/ribbon/documentcommands.h"

#include "ui/commandbar.h"
#include "ui/commandbarcontrol.h"
#include "ui/commandbars.h"
#include "vb/error.h"

namespace shell {

VentanaLaunchers::VentanaLaunchers(ui::CommandBars &bars,
                                   ribbon::ComandosDocumento &comandosDocumento,
                                   CrearObjeto crearObjeto)
    : m_bars(bars), m_comandosDocumento(comandosDocumento), m_crearObjeto(std::move(crearObjeto))
{
}

QString VentanaLaunchers::vymobj_MainCreateObject(const QString &comando)
{
    // With no callback, objects cannot be created from this window; the error names the command
    // and gives frmNavegador as its source.
    if (!m_crearObjeto)
        throw vb::Error(vb::err::CannotCreateObject, comando, QStringLiteral("frmNavegador"));
    return m_crearObjeto(comando);
}

void VentanaLaunchers::HabilitarControl(int32_t id, bool habilitado)
{
    // Applies to every control with this id, so a command placed on several bars changes on all of
    // them; when none is found, nothing happens.
    for (ui::CommandBarControl *control : m_bars.FindControls(id))
        control->setEnabled(habilitado);
}

void VentanaLaunchers::MostrarGrupo(int32_t id, bool visible)
{
    if (ui::RibbonGroup *g = grupo(id))
        g->setVisible(visible);
}

void VentanaLaunchers::MostrarControl(int32_t id, bool visible)
{
    for (ui::CommandBarControl *control : m_bars.FindControls(id))
        control->setVisible(visible);
}

void VentanaLaunchers::ConfigurarMenuImpresion(bool activar)
{
    m_comandosDocumento.ConfigurarMenuImpresion(activar);
}

void VentanaLaunchers::VistaPreviaPropia(bool propia)
{
    m_comandosDocumento.setVistaPreviaPropia(propia);
}

void VentanaLaunchers::VaciarGrupoDocumento()
{
    // The group itself is kept, with no controls, no caption and hidden, so later calls can add
    // buttons to it and show it again.
    if (ui::RibbonGroup *g = grupo(ribbon::ids::GrupoDocumento)) {
        g->Controls().DeleteAll();
        g->setCaption(QString());
        g->setVisible(false);
    }
}

void VentanaLaunchers::CrearRibbonDinamico(const QString &menu)
{
    if (ui::RibbonGroup *g = grupo(ribbon::ids::GrupoDocumento))
        m_comandosDocumento.CrearRibbonDinamico(*g, menu);
}

void VentanaLaunchers::AgregarBotonDocumento(int32_t id, const QString &caption, int estilo)
{
    if (ui::RibbonGroup *g = grupo(ribbon::ids::GrupoDocumento)) {
        ui::CommandBarControl *boton = g->Add(ui::ControlType::Button, id, caption);
        // `estilo` is cast straight to ButtonStyle, so callers must pass one of that enum's
        // values.
        boton->setStyle(static_cast<ui::ButtonStyle>(estilo));
    }
}

void VentanaLaunchers::NoMostrarCtrls(const QString &acciones)
{
    m_comandosDocumento.NoMostrarCtrls(acciones);
}

void VentanaLaunchers::MostrarGrupoDocumento(bool visible)
{
    MostrarGrupo(ribbon::ids::GrupoDocumento, visible);
}

void VentanaLaunchers::MostrarTabQuery(const QString &caption)
{
    if (ui::RibbonTab *t = tab(ribbon::ids::TabQuery)) {
        t->setCaption(caption);
        t->setVisible(true);
    }
}

void VentanaLaunchers::OcultarTabQuery()
{
    ui::RibbonTab *query = tab(ribbon::ids::TabQuery);
    if (!query)
        return;
    // Read before hiding, so the home tab is brought forward only when the Query tab was the one
    // in front.
    const bool seleccionada = query->Selected();
    query->setVisible(false);
    if (seleccionada)
        SeleccionarTabInicio();
}

void VentanaLaunchers::SeleccionarTabQuery()
{
    if (ui::RibbonTab *query = tab(ribbon::ids::TabQuery))
        query->setSelected(true);
}

void VentanaLaunchers::SeleccionarTabInicio()
{
    if (ui::RibbonTab *inicio = tab(kTabInicio))
        inicio->setSelected(true);
}

ui::RibbonTab *VentanaLaunchers::tab(int32_t id) const
{
    return m_bars.Ribbon() ? m_bars.Ribbon()->FindTab(id) : nullptr;
}

ui::RibbonGroup *VentanaLaunchers::grupo(int32_t id) const
{
    return m_bars.Ribbon() ? m_bars.Ribbon()->FindGroup(id) : nullptr;
}

} // namespace shell
