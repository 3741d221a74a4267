/*
 * Decides whether the status bar shows the update notice by comparing dotted version texts, then
 * sets the notice and user panes to match. HayActualizacion cuts each version at its first dot and
 * compares the parts as numbers. ConfigurarStatusBar calls it first and touches no pane when it
 * returns null.
 */
#include "statusbar.h"

#include "ui/commandbars.h"
#include "vb/conversion.h"

namespace ribbon {

namespace {

const QChar kPunto = QLatin1Char('.');

// The number vb::Val reads from the text; both sides of each comparison go through it.
double valor(const QString &texto)
{
    return vb::Val(texto);
}

} // namespace

// Example: web "12.34", components "1.30", database "12.0": the components parts give 30 < 34, so
// the notice is shown. A web version without a dot never shows it, and a component version without
// a dot is compared whole.
std::optional<bool> HayActualizacion(const QString &web, const QString &componentes,
                                     const QString &bd)
{
    if (!web.contains(kPunto))
        return false;
    if (!bd.contains(kPunto))
        return std::nullopt; // its database part cannot be cut out
    const QString webComponentes = web.section(kPunto, 1);
    const QString instalados
        = componentes.contains(kPunto) ? componentes.section(kPunto, 1) : componentes;
    return valor(instalados) < valor(webComponentes)
           || valor(bd.section(kPunto, 0, 0)) < valor(web.section(kPunto, 0, 0));
}

void ConfigurarStatusBar(ui::CommandBars &bars, const QString &webVersion,
                         const QString &versionComponentes, const QString &versionBD,
                         bool homeMultiUsuario, int32_t idUsuario, const QString &nombreUsuario)
{
    const std::optional<bool> aviso = HayActualizacion(webVersion, versionComponentes, versionBD);
    if (!aviso)
        return;
    // The user panes show for a multi-user home or for any positive user id.
    const bool usuario = homeMultiUsuario || idUsuario > 0;
    ui::StatusBar &barra = bars.statusBar();
    // Each pane is looked up, and a pane the bar lacks is skipped.
    if (ui::StatusBarPane *pane = barra.FindPane(5000))
        pane->setVisible(*aviso);
    if (ui::StatusBarPane *pane = barra.FindPane(5003)) {
        pane->setText(nombreUsuario.trimmed());
        pane->setVisible(usuario);
    }
    if (ui::StatusBarPane *pane = barra.FindPane(5004))
        pane->setVisible(usuario);
}

} // namespace ribbon
