#pragma once

class QWidget;

// What the window tests do to a dialog as a user would.
namespace doctypecfg::prueba {

// Shown and active, so that focus moves as on a desktop.
void mostrar(QWidget &w);
void enter(QWidget *w);

} // namespace doctypecfg::prueba
