/*
 * Turns the session state into an ordered list of enabling rules and applies them to the built
 * ribbon. CalcularCondiciones reduces the state to user, company and authorization flags.
 * ReglasHabilitacion builds rules from those flags, the engine type and the company class.
 * AplicarHabilitacion walks the list in order and sends each rule to a control, a tab, a group,
 * the controls of every tab, or the items of the system menu or its database submenu, so a later
 * rule for the same target overrides an earlier one. IDControlAdministracion maps a hosted
 * document's administration number to an icon id.
 */
#include "enabling.h"

#include "commandcatalogue.h"

#include "ui/commandbar.h"
#include "ui/commandbars.h"

#include <array>

namespace ribbon {

namespace {

// Builds a control rule by id. An absent habilitado or visible leaves that property as it is, and
// icono 0 leaves the icon.
Regla control(int id, std::optional<bool> habilitado, std::optional<bool> visible, int icono = 0)
{
    return Regla{Alcance::Control, id, habilitado, visible, icono, 0};
}
// A rule that only shows or hides the control, leaving its enabled state untouched.
Regla visible(int id, bool mostrar)
{
    return control(id, std::nullopt, mostrar);
}
// A rule for any scope, with no icon or caption text; for the two menu scopes, id 0 makes it that
// menu's default rule.
Regla de(Alcance alcance, int id, std::optional<bool> habilitado,
         std::optional<bool> mostrar = std::nullopt)
{
    return Regla{alcance, id, habilitado, mostrar, 0, 0};
}

// Writes only what the rule carries: an empty optional or a zero icon or text id keeps the
// control's current value. A control the bars could not find arrives as null and is skipped.
void aplicarAControl(const Regla &regla, ui::CommandBarControl *c, const TextoRecurso &texto)
{
    if (!c)
        return;
    if (regla.visible)
        c->setVisible(*regla.visible);
    if (regla.habilitado)
        c->setEnabled(*regla.habilitado);
    if (regla.icono)
        c->setIconId(regla.icono);
    // The caption comes from texto by resource number; the rule holds only that number.
    if (regla.textoCaption)
        c->setCaption(texto(regla.textoCaption));
}

// Each item of a menu takes the last rule that names it, else the menu's default rule.
void aplicarAMenu(const std::vector<Regla> &reglas, Alcance alcance, ui::CommandBarControls &items,
                  const TextoRecurso &texto)
{
    // Items with neither a named rule nor a default rule keep their current state.
    for (ui::CommandBarControl *item : items) {
        const Regla *elegida = nullptr;
        // An exact id match always replaces the choice, while an id-0 rule is taken only while
        // nothing is chosen. A named rule therefore beats the default whatever their order, and of
        // two named rules the later wins. For example, item 106 first takes the system default and
        // then its own rule.
        for (const Regla &r : reglas)
            if (r.alcance == alcance && (r.id == item->Id() || (r.id == 0 && !elegida)))
                elegida = &r;
        if (elegida)
            aplicarAControl(*elegida, item, texto);
    }
}

} // namespace

// In multi-user mode a positive user id is needed; in single-user mode user id 0 and a connection.
// For example, idUsuario 3 with multiUsuario false gives false, and so does empresa.
Condiciones CalcularCondiciones(const EstadoSesion &e)
{
    Condiciones c;
    c.usuario = (e.idUsuario > 0 && e.multiUsuario)
                || (e.idUsuario == 0 && !e.multiUsuario && e.hayConexion);
    c.empresa = e.idEmpresa > 0 && c.usuario;
    // Only a text of exactly two characters counts: "11" and "01" give true, while "1" or "110"
    // give false.
    c.autoriza = e.valoresUsuarioYAutoriza.size() == 2
                 && e.valoresUsuarioYAutoriza.at(1) == QLatin1Char('1');
    return c;
}

std::vector<Regla> ReglasHabilitacion(const EstadoSesion &e)
{
    const Condiciones c = CalcularCondiciones(e);
    const bool clase1 = e.clase == 1;
    const bool clase2 = e.clase == 2;
    // Only engine type 1 counts as not full. Its rules hide 1017 and 1020, and compaction (1018)
    // is also hidden with SQL Server.
    const bool motorCompleto = e.tipoMotorBD != 1;
    const bool compactable = motorCompleto && !e.esSQLServer;
    const bool autorizaMulti = c.autoriza && e.multiUsuario;

    std::vector<Regla> reglas = {
        control(ids::Buscador, c.empresa, std::nullopt),
        de(Alcance::Tab, ids::TabAsientos, std::nullopt, clase1),
        de(Alcance::ContenidoTabs, ids::TabAyuda, c.empresa),

        de(Alcance::MenuSistema, 0, c.empresa),
        de(Alcance::MenuSistema, 106, true),
        de(Alcance::MenuSistema, 1011, c.usuario),
        de(Alcance::MenuSistema, ids::MenuBaseDatos, true),
        de(Alcance::MenuSistema, 5004, e.multiUsuario && c.usuario, e.multiUsuario),

        de(Alcance::MenuBaseDatos, 0, c.usuario),
        de(Alcance::MenuBaseDatos, 1016, c.usuario),
        de(Alcance::MenuBaseDatos, 1017, c.usuario, motorCompleto),
        // A hidden compaction keeps whatever enabled state it had.
        de(Alcance::MenuBaseDatos, 1018,
           compactable ? std::optional<bool>(c.usuario) : std::nullopt, compactable),
        de(Alcance::MenuBaseDatos, 1019, true, true),
        de(Alcance::MenuBaseDatos, 1020, c.usuario, motorCompleto),
        de(Alcance::MenuBaseDatos, 1021, true),

        visible(1005, clase1),
        visible(1009, clase1),
        visible(1025, clase1),
        visible(1037, clase1),
        visible(1180, clase2),
        visible(1181, clase2),
        control(1182, autorizaMulti && c.usuario, autorizaMulti, 1210),
        visible(1119, !e.existeAsientoPrimeraApertura && clase1),
        visible(1114, autorizaMulti && clase1),
    };
    // Class-1-only controls. With clase 0 (no company) every class rule hides its target.
    for (int id : {1121, 1122, 1188, 1132, 1131, 1136, 1133})
        reglas.push_back(visible(id, clase1));
    reglas.push_back(de(Alcance::Grupo, ids::GrupoPatrimonio, std::nullopt, clase1));
    for (int id : {1190, 1191, 1192})
        reglas.push_back(visible(id, clase1));
    // The welcome group is shown only when advertencia is exactly 1.
    reglas.push_back(de(Alcance::Grupo, ids::GrupoBienvenidos, std::nullopt, e.advertencia == 1));
    reglas.push_back(visible(1033, c.empresa));
    Regla avisos = control(1039, std::nullopt, std::nullopt);
    // The alerts control gets only a caption: text 110 when alerts are off for the company, 111
    // otherwise. Its enabled and visible states stay.
    avisos.textoCaption = e.alertasOff ? 110 : 111;
    reglas.push_back(avisos);
    return reglas;
}

void AplicarHabilitacion(const std::vector<Regla> &reglas, ui::CommandBars &bars,
                         const TextoRecurso &texto)
{
    // Without a ribbon every rule is skipped, control rules included.
    ui::RibbonBar *ribbon = bars.Ribbon();
    if (!ribbon)
        return;
    // The system button may be null; the two menu scopes are then skipped.
    ui::CommandBarControl *sistema = ribbon->SystemButton();
    for (const Regla &r : reglas) {
        switch (r.alcance) {
        case Alcance::Control:
            aplicarAControl(r, bars.FindControl(r.id), texto);
            break;
        case Alcance::Tab:
            // Tabs and groups take only visibility; a habilitado in their rule is ignored.
            if (ui::RibbonTab *tab = ribbon->FindTab(r.id); tab && r.visible)
                tab->setVisible(*r.visible);
            break;
        case Alcance::Grupo:
            if (ui::RibbonGroup *grupo = ribbon->FindGroup(r.id); grupo && r.visible)
                grupo->setVisible(*r.visible);
            break;
        case Alcance::ContenidoTabs:
            // Applies the rule to each control of each group of every tab except the one whose id
            // the rule names. With TabAyuda, that tab's controls keep their state.
            for (int t = 0; t < ribbon->TabCount(); ++t) {
                ui::RibbonTab *tab = ribbon->Tab(t);
                if (tab->Id() == r.id)
                    continue;
                for (int g = 0; g < tab->GroupCount(); ++g)
                    for (ui::CommandBarControl *c : tab->Group(g)->Controls())
                        aplicarAControl(r, c, texto);
            }
            break;
        case Alcance::MenuSistema:
            // Applied once, with every rule of the menu, when its default rule comes up.
            if (sistema && r.id == 0)
                aplicarAMenu(reglas, Alcance::MenuSistema, sistema->PopupBar()->Controls(), texto);
            break;
        case Alcance::MenuBaseDatos:
            // When the system menu holds no item with the database menu's id, its rules are
            // skipped.
            if (sistema && r.id == 0)
                if (ui::CommandBarControl *base
                    = sistema->PopupBar()->Controls().Find(ids::MenuBaseDatos, false))
                    aplicarAMenu(reglas, Alcance::MenuBaseDatos, base->PopupBar()->Controls(),
                                 texto);
            break;
        }
    }
}

int32_t IDControlAdministracion(int32_t numero)
{
    static constexpr std::array<int32_t, 36> iconos = {
        1067, 1068, 1137, 1065, 1208, 0,    1007, 1200, 1201, 1202, 1204, 1203,
        1205, 1206, 1209, 0,    0,    1210, 1056, 0,    0,    1211, 0,    0,
        0,    1146, 0,    1213, 1212, 0,    1004, 1214, 1057, 1075, 1103, 1104,
    };
    // Numbers outside 1 to 36 give 0, as do the zero entries of the table. Number 1 reads the
    // first entry.
    return numero >= 1 && numero <= 36 ? iconos[static_cast<size_t>(numero - 1)] : 0;
}

} // namespace ribbon
