#pragma once

class QBoxLayout;
class QDialog;

namespace suite {

// The "Aceptar" and "Cancelar" flat buttons at the foot of a chooser, wired to the dialog's
// accept and reject, added to `layout`.
void addChoiceButtons(QDialog &dialog, QBoxLayout &layout);

} // namespace suite
