#pragma once

#include "ui/commandbarcontrol.h"

#include <QString>

#include <vector>

namespace ribbon {

// Initial check mark of a control; the help-style pair follows the help type of the session.
enum class Marca { Ninguna, Marcada, AyudaClasica, AyudaHtml };

// One control of the catalogue: kind, id, caption as a text number of section "Main", and its
// settings. Settings are chained on a copy so that a row reads like the catalogue's own line:
// Boton(1180, 152).grande().separador().tooltip(246).
struct ControlSpec {
    ui::ControlType tipo = ui::ControlType::Button;
    int id = 0;
    int texto = 0;
    ui::ButtonStyle estilo = ui::ButtonStyle::Automatic;
    bool inicioGrupo = false;
    int icono = 0;      // 0: the icon of the control's own id
    int parametro = -1; // -1: no parameter text
    int ancho = 0;
    int alto = 0;
    int textoTooltip = 0;
    int textoDescripcion = 0;
    bool negrita = false;
    Marca marca = Marca::Ninguna;
    std::vector<ControlSpec> items;

    ControlSpec grande() const
    {
        return with([](ControlSpec &c) { c.estilo = ui::ButtonStyle::IconAbove; });
    }
    ControlSpec chico() const
    {
        return with([](ControlSpec &c) { c.estilo = ui::ButtonStyle::IconAndCaption; });
    }
    ControlSpec soloIcono() const
    {
        return with([](ControlSpec &c) { c.estilo = ui::ButtonStyle::Icon; });
    }
    ControlSpec soloTexto() const
    {
        return with([](ControlSpec &c) { c.estilo = ui::ButtonStyle::Caption; });
    }
    ControlSpec separador() const
    {
        return with([](ControlSpec &c) { c.inicioGrupo = true; });
    }
    ControlSpec icon(int n) const
    {
        return with([n](ControlSpec &c) { c.icono = n; });
    }
    ControlSpec param(int n) const
    {
        return with([n](ControlSpec &c) { c.parametro = n; });
    }
    ControlSpec width(int n) const
    {
        return with([n](ControlSpec &c) { c.ancho = n; });
    }
    ControlSpec height(int n) const
    {
        return with([n](ControlSpec &c) { c.alto = n; });
    }
    ControlSpec tooltip(int n) const
    {
        return with([n](ControlSpec &c) { c.textoTooltip = n; });
    }
    ControlSpec descripcion(int n) const
    {
        return with([n](ControlSpec &c) { c.textoDescripcion = n; });
    }
    ControlSpec bold() const
    {
        return with([](ControlSpec &c) { c.negrita = true; });
    }
    ControlSpec marcada(Marca m = Marca::Marcada) const
    {
        return with([m](ControlSpec &c) { c.marca = m; });
    }
    ControlSpec con(std::vector<ControlSpec> lista) const
    {
        ControlSpec c = *this;
        c.items = std::move(lista);
        return c;
    }

private:
    template <typename F> ControlSpec with(F change) const
    {
        ControlSpec c = *this;
        change(c);
        return c;
    }
};

struct GroupSpec {
    int texto = 0; // 0: an empty caption
    int id = 0;
    bool centrado = false;
    bool agrupado = false; // small controls in framed clusters
    bool oculto = false;
    std::vector<ControlSpec> controles;
};

struct TabSpec {
    QString constructor; // the builder's name, as its error message gives it
    int texto = 0;
    int posicion = 0;
    int id = 0; // 0: the toolkit's default
    bool oculto = false;
    std::vector<GroupSpec> grupos;
};

// The nine tabs in build order: Inicio, Contactos/Tareas, Cuentas, Comprobantes, Asientos,
// Informes, Herramientas, Ayuda and the Query tab "Consulta".
const std::vector<TabSpec> &CatalogoTabs();

// The application menu: the company buttons, the three popups with a page (each with its
// heading label and buttons), the recent-company list and the two buttons at its foot.
struct MenuPageSpec {
    ControlSpec popup;
    int idEncabezado = 0; // the heading label repeating the popup's caption
    std::vector<ControlSpec> botones;
};
struct SystemMenuSpec {
    std::vector<ControlSpec> botones;
    std::vector<MenuPageSpec> paginas;
    int textoUltimas = 0;                  // caption of the recent-company list
    std::vector<int> idsEmpresasRecientes; // placeholders the session fills
    std::vector<ControlSpec> pie;
};
const SystemMenuSpec &CatalogoMenuSistema();

// Ids that run a command when executed anywhere on the catalogue: every control except pure
// popups (kinds 2 and 3) and labels, sorted, each once.
std::vector<int> IdsEjecutables();

// Tab, group and control ids of the shell's own ribbon.
namespace ids {
constexpr int TabAsientos = 905;
constexpr int TabAyuda = 906;
constexpr int TabQuery = 2000;
constexpr int GrupoBienvenidos = 1031;
constexpr int GrupoPatrimonio = 1125;
constexpr int GrupoHerramientasQuery = 2003;
constexpr int GrupoDocumento = 2005;
constexpr int MenuBaseDatos = 1015;
constexpr int Buscador = 3001;
constexpr int HistoriaAdelante = 107;
constexpr int HistoriaAtras = 108;
constexpr int PaginaInicio = 109;
constexpr int PrimerIdDocumento = 10001; // ids above 10000 belong to the hosted document
} // namespace ids

} // namespace ribbon
