#pragma once

#include "ribbonbuilder.h"

#include "vb/variant.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace common {
class DialogService;
}
namespace ui {
class CommandBarControls;
}

namespace ribbon {

struct ItemMenuDocumento;

// The Query tab's side of a hosted report: sends the document its command codes, keeps the print,
// preview and column-total controls in step with it, hides what the document does not support and
// builds the document's own ribbon group from its published menu.
class ComandosDocumento {
public:
    // Writes a value to the hosted document's "accion" property; raises when the pane hosts no
    // such document.
    using Enviar = std::function<void(const vb::Variant &codigo)>;

    // The command bars outlive this object.
    ComandosDocumento(ui::CommandBars &bars, TextoRecurso texto, Enviar enviar,
                      common::DialogService &dialogs);

    void AccionImprimirDocumento();
    // Opens or closes the print preview (control 2011).
    void AccionVistaPreviaDocumento();
    // A chart shows its print preview in windows of its own, which the user closes there and the
    // chart never hides on command: for it the toggle only asks for the preview again and keeps
    // its look, so that the ribbon never claims a preview state the chart does not share.
    void setVistaPreviaPropia(bool propia) { m_vistaPreviaPropia = propia; }
    void MarcarOpcionImpresion(int32_t id);
    // The checked item of the print-option popup; -1 when none or no popup.
    int32_t OpcionImpresionMarcada() const;
    // While the preview is shown the toggle is the only enabled control of the Query tab.
    void ConfigurarMenuImpresion(bool habilitar);
    void AccionPinDocumento(int32_t id);
    // A control the document published: its id goes back as the command, check marks follow.
    void AccionBotonDocumento(int32_t id);
    // Hides the Query tab controls that the document's "ptyAcciones" text gives the value 0.
    void NoMostrarCtrls(const QString &acciones);

    // Builds the controls of the document group from the "ptyMenu" text: line 1 the caption, then
    // one control per line "id|parent|caption|type|style|begin-group|admin icon|checked|width".
    void CrearRibbonDinamico(ui::RibbonGroup &grupo, const QString &menu);

private:
    // The control of one menu line; returned only when later lines may name it as their popup.
    ui::CommandBarControl *agregarItemRibbon(const ItemMenuDocumento &item,
                                             ui::CommandBarControls &destino);

    ui::CommandBars &m_bars;
    TextoRecurso m_texto;
    Enviar m_enviar;
    common::DialogService &m_dialogs;
    bool m_vistaPreviaPropia = false;
};

} // namespace ribbon
