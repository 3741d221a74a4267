#pragma once

#include "vb/variant.h"

namespace web {
class BrowserPane;
}

namespace shell {

// Writes one command to the document that fills the pane, through its "accion" property: a
// command code as text, a control's id as a number. The document declares the property, so that
// every write reaches it, the same code twice in a row too. Raises 91 when the pane hosts no
// document and 438 when the document takes no commands.
void EnviarAccionDocumento(web::BrowserPane &pane, const vb::Variant &codigo);

} // namespace shell
