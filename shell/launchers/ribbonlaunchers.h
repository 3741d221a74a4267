#pragma once

#include <QString>

#include <cstdint>

namespace shell {

// The shell's calls into the ribbon (command bars and dispatcher) and the launchers of business
// objects, backup and options. The ribbon module implements it; navigation only calls it.
class RibbonLaunchers {
public:
    virtual ~RibbonLaunchers() = default;

    // Runs an object command ("WEmpresas<prm>Manage:=EM0</prm>"); the company page to change
    // to, or "" when the command changes no company.
    virtual QString vymobj_MainCreateObject(const QString &comando) = 0;
    // Enables a command-bar control found by id anywhere on the bars; unknown ids are skipped.
    virtual void HabilitarControl(int32_t id, bool habilitado) = 0;

    // The Query tab (2000) as document hosting adapts it.
    virtual void MostrarGrupo(int32_t id, bool visible) = 0;
    virtual void MostrarControl(int32_t id, bool visible) = 0;
    virtual void ConfigurarMenuImpresion(bool activar) = 0;
    // Whether the hosted document shows its print preview in windows of its own (a chart).
    virtual void VistaPreviaPropia(bool propia) = 0;
    // Removes the document group's controls, empties its caption and hides it.
    virtual void VaciarGrupoDocumento() = 0;
    // Builds the document group from a document's published menu text.
    virtual void CrearRibbonDinamico(const QString &menu) = 0;
    virtual void AgregarBotonDocumento(int32_t id, const QString &caption, int estilo) = 0;
    // Hides the standard controls a document's published actions mark unsupported.
    virtual void NoMostrarCtrls(const QString &acciones) = 0;
    virtual void MostrarGrupoDocumento(bool visible) = 0;
    // Captions the Query tab and makes it visible.
    virtual void MostrarTabQuery(const QString &caption) = 0;
    // Hides the Query tab; when it was the selected tab, the home tab (904) is selected.
    virtual void OcultarTabQuery() = 0;
};

} // namespace shell
