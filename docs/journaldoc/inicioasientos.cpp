/*
 * Starts the document and lays out its areas. `InicializarIngreso` loads the user's rights first,
 * because the links and the right to enter both come from them; only a user who may enter gets the
 * recent-entries view and the opening notice. `UbicarAreas` only computes rectangles, in twips,
 * from the measurements it is given.
 */
#include "inicioasientos.h"

#include "aperturaasientos.h"
#include "grillaasientos.h"
#include "hostasientos.h"
#include "vistasasientos.h"

#include "vb/like.h"

namespace journaldoc {

Inicio InicializarIngreso(HostAsientos &host, GrillaAsientos &grilla, DerechosAsientos &derechos,
                          VistasAsientos &vistas, const AperturaAsientos &apertura)
{
    const ConfiguracionAsientos &cfg = host.Configuracion();
    Inicio inicio;
    derechos.CargarPermisos(kObjetoPermisos, cfg.empresa);
    // "?1" matches any two characters whose second is '1'. For example, "01" on a multi-user
    // system shows the authoriser, while "10" or a single-user system hides it.
    inicio.mostrarAutoriza
        = vb::Like(cfg.valoresUsuarioYAutoriza, QStringLiteral("?1")) && cfg.multiusuario;
    // The authoriser box is filled even for a user who will be turned away next.
    grilla.CargarAutoriza();
    inicio.enlaces = derechos.Enlaces();
    // A user without the right returns with `estado` still at its default of 1, but with the links
    // already decided.
    if (!derechos.PuedeIngresar())
        return inicio;

    vistas.setVista(kVistaRecientes);
    vistas.CargarVista();
    // Row-change handling is off here, so selecting the first data row does not run it.
    grilla.setCambioFila(false);
    grilla.Seleccionar(grilla.FixedRows(), 1, 1);
    vistas.setVista(kVistaRecientes);
    host.MostrarAvisoApertura(!apertura.HayAsientoApertura());
    inicio.estado = 0;
    return inicio;
}

// Every area keeps a 60-twip margin on each side. Example: with the menu at top 0 and height 400,
// `bajoMenu` is 460; with the notice shown at height 500, the grid starts at 960 and ends 30 twips
// above the bottom.
Areas UbicarAreas(const MedidasAreas &m)
{
    Areas a;
    a.fondo = QRect(0, 0, m.ancho, m.alto);
    a.menu = QRect(60, m.menu.top(), m.ancho - 120, m.menu.height());
    const int bajoMenu = m.menu.top() + m.menu.height() + 60;
    a.avisoVisible = !m.hayApertura;
    if (a.avisoVisible)
        a.aviso = QRect(60, bajoMenu, m.ancho - 120, m.altoAviso);
    // With an opening-balance entry there is no notice, and the grid sits a further 60 below the
    // menu gap; otherwise it starts right at the notice's bottom edge.
    const int top = bajoMenu + (m.hayApertura ? 60 : m.altoAviso);
    a.grilla = QRect(60, top, m.ancho - 120, m.alto - top - 30);
    a.previa = QRect(30, m.menu.top(), m.ancho - 60, m.alto - m.menu.top());
    // The help link is right-aligned inside the notice. Example: width 12000 gives 11880 − 1575 −
    // 60 = 10245, unless the notice text ends further right, in which case the link moves 60 past
    // that text.
    a.izquierdaAyuda = (m.ancho - 120) - a.anchoAyuda - 60;
    if (m.finTextoAviso > a.izquierdaAyuda)
        a.izquierdaAyuda = m.finTextoAviso + 60;
    a.maxLeftImg = static_cast<int16_t>(m.finEnlaceVista + 30);
    return a;
}

} // namespace journaldoc
