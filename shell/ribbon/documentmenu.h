#pragma once

#include "ui/commandbarcontrol.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ribbon {

// The type code a document publishes for a toggle button: created as a plain button whose
// check mark flips on every click.
constexpr uint8_t kCodigoBotonAlternar = 90;

// One control of a hosted document's published menu: the line
// "id|parent|caption|type|style|begin-group|admin icon|checked|width".
struct ItemMenuDocumento {
    int32_t id = 0;
    QString caption;
    uint8_t codigoTipo = 0; // as published; the control keeps it as its parameter
    ui::ControlType tipo = ui::ControlType::Button;
    // The optional fields, each only when the line gives it a value that applies.
    std::optional<int32_t> estilo;
    bool inicioGrupo = false;
    std::optional<int32_t> comandoAdministracion;
    std::optional<bool> marcado; // check boxes and radio buttons only
    std::optional<int32_t> ancho;
    // All nine fields were read: only such a line yields a control that later lines can name as
    // their popup. A shorter line, or one whose optional field overflows, still makes its control
    // with the fields read before.
    bool completo = false;
};

struct LineaMenuDocumento {
    // The popup the control goes into; 0 directly in the group (also for a line without "|" or
    // with an unreadable parent).
    int32_t padre = 0;
    // Nothing when the line makes no control: fewer than four fields, an id out of range, a type
    // code above 255 or one the ribbon has no control for.
    std::optional<ItemMenuDocumento> item;
};

// The "ptyMenu" text: the group's caption on the first line, one control per following line,
// lines joined by CR LF.
struct MenuDocumento {
    QString caption;
    std::vector<LineaMenuDocumento> lineas;
};

// Nothing for an empty text; every other text has at least its caption.
std::optional<MenuDocumento> LeerMenuDocumento(const QString &menu);
LineaMenuDocumento LeerLineaMenuDocumento(const QString &linea);

// One line "Name:=value" of the "ptyAcciones" text; a value whose number value is 0 marks the
// standard control as not supported.
struct AccionPublicada {
    QString nombre; // as written
    bool soportada = true;
};

// The "ptyAcciones" text, lines joined by CR LF. A line without ":=" (an empty one too, such as
// after a trailing CR LF) makes the whole text unusable: raises vb::Error 9.
std::vector<AccionPublicada> LeerAccionesDocumento(const QString &acciones);

} // namespace ribbon
