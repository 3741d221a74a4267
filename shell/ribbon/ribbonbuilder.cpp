/*
 * Builds the ribbon from the command catalogue in one pass. ConfigurarRibbon makes a short-lived
 * Constructor, whose construir runs the application menu, tab, status bar and search box builders
 * in that order. Each builder is wrapped so that a vb::Error is reported and the next builder
 * still runs. The agregar and aplicar pair turns each ControlSpec into a control and recurses into
 * its popup items; agregarTab and menuPrincipal both use it. The pointers the window needs later
 * are gathered in a RibbonConstruido, which is moved out at the end.
 */
#include "ribbonbuilder.h"

#include "commandcatalogue.h"
#include "shelltexts.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "ui/commandbars.h"
#include "ui/imageset.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"

namespace ribbon {

namespace {

using ui::ControlType;

// One width shared by the application menu's captions, page headers and recent-company buttons, so
// that they line up.
constexpr int kAnchoMenu = 290;

// Holds the command bars, the text lookup, the help style and the dialog service by reference for
// a single build; m_resultado collects what construir returns.
class Constructor {
public:
    Constructor(ui::CommandBars &bars, const TextoRecurso &texto, uint8_t tipoAyuda,
                common::DialogService &dialogs)
        : m_bars(bars), m_texto(texto), m_tipoAyuda(tipoAyuda), m_dialogs(dialogs)
    {
    }

    RibbonConstruido construir()
    {
        m_bars.setIcons(&ui::ImageSet::shared());
        m_resultado.ribbon = m_bars.AddRibbonBar(kTituloApp);
        m_resultado.ribbon->EnableFrameTheme(true);
        m_resultado.ribbon->AddSystemButton()->setIconId(101);
        m_resultado.ribbon->setShowQuickAccessCustomize(false);

        // The menu fills the system button added just above. The catalogue's builder name for each
        // tab labels that tab's error message.
        protegido(QStringLiteral("AgregarMenuPrincipal"), [this] { menuPrincipal(); });
        for (const TabSpec &tab : CatalogoTabs())
            protegido(tab.constructor, [this, &tab] { agregarTab(tab); });
        protegido(QStringLiteral("AgregarStatusBar"), [this] { barraEstado(); });
        // The search box is not wrapped by protegido: its failure is shown with its own
        // 'CrearComboBuscador' message instead of the "Error <name>:" prefix.
        try {
            buscador();
        } catch (const vb::Error &error) {
            m_dialogs.MsgError(QStringLiteral("Error - Error en la función 'CrearComboBuscador'."),
                               kTituloApp, kTituloApp, common::TextoError(error));
        }
        // The quick-access buttons are added after all builders have run, and they have no
        // captions.
        for (int id : {ids::HistoriaAtras, ids::HistoriaAdelante, ids::PaginaInicio})
            m_resultado.ribbon->QuickAccessControls().Add(ControlType::Button, id, QString());
        m_bars.RecalcLayout();
        // Moving the result out empties m_resultado. This is harmless because the Constructor is a
        // temporary in ConfigurarRibbon and is not used again.
        return std::move(m_resultado);
    }

private:
    // Runs one build step and shows any vb::Error as "Error <nombre>: ..."; exceptions of any
    // other type still propagate out of construir.
    template <typename F> void protegido(const QString &nombre, F paso)
    {
        try {
            paso();
        } catch (const vb::Error &error) {
            common::MostrarError(m_dialogs,
                                 QStringLiteral("Error ") + nombre + QStringLiteral(": "), error,
                                 kTituloApp);
        }
    }

    // Text id 0 means no text: it gives an empty string without calling the lookup, so specs can
    // leave captions and tooltips at 0.
    QString texto(int id) const { return id ? m_texto(id) : QString(); }

    // Returns the new control so that callers can restyle it after the spec has been applied.
    ui::CommandBarControl *agregar(ui::CommandBarControls &lista, const ControlSpec &spec)
    {
        ui::CommandBarControl *c = lista.Add(spec.tipo, spec.id, texto(spec.texto));
        aplicar(c, spec);
        return c;
    }

    // Each spec field is applied only when it is set, so the control otherwise keeps the bars'
    // default. For parametro, a negative value means none, so 0 is still set as "0".
    void aplicar(ui::CommandBarControl *c, const ControlSpec &spec)
    {
        if (spec.estilo != ui::ButtonStyle::Automatic)
            c->setStyle(spec.estilo);
        if (spec.inicioGrupo)
            c->setBeginGroup(true);
        if (spec.icono)
            c->setIconId(spec.icono);
        if (spec.parametro >= 0)
            c->setParameter(QString::number(spec.parametro));
        if (spec.ancho)
            c->setWidth(spec.ancho);
        if (spec.alto)
            c->setHeight(spec.alto);
        if (spec.textoTooltip)
            c->setToolTipText(texto(spec.textoTooltip));
        if (spec.textoDescripcion)
            c->setDescriptionText(texto(spec.textoDescripcion));
        if (spec.negrita)
            c->setDefaultItem(true);
        switch (spec.marca) {
        case Marca::Ninguna:
            break;
        case Marca::Marcada:
            c->setChecked(true);
            break;
        // The two help items mirror each other. tipoAyuda 1 checks the HTML item; any other value,
        // such as 0, checks the classic item and leaves the HTML item unchecked.
        case Marca::AyudaClasica:
            c->setChecked(m_tipoAyuda != 1);
            break;
        case Marca::AyudaHtml:
            c->setChecked(m_tipoAyuda == 1);
            break;
        }
        // Sub-items go into the control's popup bar through agregar, so nested menus can go to any
        // depth.
        if (!spec.items.empty()) {
            ui::CommandBar *popup = c->PopupBar();
            for (const ControlSpec &item : spec.items)
                agregar(popup->Controls(), item);
        }
    }

    void agregarTab(const TabSpec &spec)
    {
        // Tabs are inserted at their catalogue position rather than appended. A tab id of 0 keeps
        // the default id.
        ui::RibbonTab *tab = m_resultado.ribbon->InsertTab(spec.posicion, texto(spec.texto));
        if (spec.id)
            tab->setId(spec.id);
        if (spec.oculto)
            tab->setVisible(false);
        for (const GroupSpec &g : spec.grupos) {
            ui::RibbonGroup *grupo = tab->AddGroup(texto(g.texto), g.id);
            grupo->setControlsCentering(g.centrado);
            grupo->setControlsGrouping(g.agrupado);
            if (g.oculto)
                grupo->setVisible(false);
            // The group with id GrupoDocumento is kept for the window; if no tab defines it, the
            // pointer stays null.
            if (g.id == ids::GrupoDocumento)
                m_resultado.grupoDocumento = grupo;
            for (const ControlSpec &c : g.controles)
                agregar(grupo->Controls(), c);
        }
    }

    // Fills the system button's popup in this order: plain buttons, then each page as a popup,
    // then a recent-companies label with numbered company buttons, then the footer controls.
    void menuPrincipal()
    {
        const SystemMenuSpec &menu = CatalogoMenuSistema();
        ui::CommandBarControl *boton = m_resultado.ribbon->SystemButton();
        boton->setCaption(m_texto(3));
        ui::CommandBar *barra = boton->PopupBar();
        barra->setIconSize(32);
        ui::CommandBarControls &lista = barra->Controls();
        for (const ControlSpec &c : menu.botones)
            agregar(lista, c);
        for (const MenuPageSpec &pagina : menu.paginas) {
            ui::CommandBarControl *popup = agregar(lista, pagina.popup);
            ui::CommandBar *pag = popup->PopupBar();
            pag->setIconSize(32);
            // The header repeats the popup's caption as a bold, caption-style label at the menu
            // width.
            ui::CommandBarControl *encabezado
                = pag->Controls().Add(ControlType::Label, pagina.idEncabezado, popup->Caption());
            encabezado->setDefaultItem(true);
            encabezado->setStyle(ui::ButtonStyle::Caption);
            encabezado->setWidth(kAnchoMenu);
            for (const ControlSpec &b : pagina.botones) {
                // Page buttons are forced to caption-and-description style, overriding any estilo
                // given in their spec.
                agregar(pag->Controls(), b)->setStyle(ui::ButtonStyle::CaptionAndDescription);
            }
        }
        ui::CommandBarControl *ultimas
            = lista.Add(ControlType::Label, 0, m_texto(menu.textoUltimas));
        ultimas->setBeginGroup(true);
        ultimas->setDefaultItem(true);
        ultimas->setWidth(kAnchoMenu);
        // Recent-company buttons get placeholder captions "Empresa 1", "Empresa 2" and so on, in
        // id order; n starts at 0 and is incremented before use.
        int n = 0;
        for (int id : menu.idsEmpresasRecientes)
            lista.Add(ControlType::Button, id, QStringLiteral("Empresa %1").arg(++n))
                ->setWidth(kAnchoMenu);
        for (const ControlSpec &c : menu.pie)
            agregar(lista, c);
    }

    // Adds a stretching date pane, then three icon panes, then the keyboard lock panes. The same
    // date text is also used as the idle text.
    void barraEstado()
    {
        ui::StatusBar &barra = m_bars.statusBar();
        barra.setVisible(true);
        // The date is taken once, at build time, in long format.
        const QString hoy = vb::FormatDateTime(vb::Variant(vb::Today()), vb::kLongDate);
        ui::StatusBarPane *fecha = barra.AddPane(0);
        fecha->setStretch(true);
        fecha->setNoBorders(true);
        fecha->setText(hoy);
        struct Panel {
            int id;
            int texto;
            int tooltip;
        };
        // Each panel's id is also its icon id. Text id 0 leaves the pane text empty through
        // texto().
        for (const Panel &p : {Panel{5000, 0, 13}, Panel{5003, 14, 15}, Panel{5004, 0, 16}}) {
            ui::StatusBarPane *pane = barra.AddPane(p.id);
            pane->setIconId(p.id);
            pane->setText(texto(p.texto));
            pane->setToolTip(texto(p.tooltip));
        }
        for (int id : {ui::StatusBar::CapsLockPane, ui::StatusBar::NumLockPane,
                       ui::StatusBar::ScrollLockPane})
            barra.AddPane(id);
        barra.setIdleText(hoy);
    }

    // Puts a combo box on the ribbon's own controls and gives it a popup bar as its drop-down;
    // RibbonConstruido owns that bar. The bar holds two galleries, for results and for recent
    // actions. A hidden action button and a label five wide as a spacer follow the combo.
    void buscador()
    {
        ui::CommandBarControls &barra = m_resultado.ribbon->Controls();
        ui::CommandBarControl *combo = barra.Add(ControlType::ComboBox, ids::Buscador, QString());
        m_resultado.desplegableBuscador = std::make_unique<ui::CommandBar>(
            &m_bars, ui::BarType::Popup, QStringLiteral("Combo Popup"));
        // Each gallery starts at height 0 with no scroll bar; LlenarListasBuscador sets the
        // heights later. The item height of 25 matches kAltoItem in that function's sizing.
        auto lista = [this](int id, int items) {
            ui::CommandBarControl *galeria = m_resultado.desplegableBuscador->Controls().Add(
                ControlType::Gallery, id, QString());
            galeria->setWidth(185);
            galeria->setHeight(0);
            galeria->setShowScrollBar(false);
            galeria->setItemsId(items);
            galeria->setItemHeight(25);
            return galeria;
        };
        // The results gallery is added first, so the recents gallery follows it in the drop-down's
        // controls.
        m_resultado.resultados = lista(3002, 3004);
        combo->setDropDownBar(m_resultado.desplegableBuscador.get());
        m_resultado.ultimas = lista(3003, 3005);
        combo->setWidth(180);
        combo->setEditHint(m_texto(252));
        m_resultado.buscador = combo;
        m_resultado.botonAccion = barra.Add(ControlType::Button, 3006, QString());
        m_resultado.botonAccion->setVisible(false);
        barra.Add(ControlType::Label, 1, QString())->setWidth(5);
    }

    ui::CommandBars &m_bars;
    const TextoRecurso &m_texto;
    uint8_t m_tipoAyuda;
    common::DialogService &m_dialogs;
    RibbonConstruido m_resultado;
};

} // namespace

// The special members are defaulted here, where CommandBar is a complete type, because the
// unique_ptr member cannot be destroyed or moved where the type is incomplete.
RibbonConstruido::RibbonConstruido() = default;
RibbonConstruido::~RibbonConstruido() = default;
RibbonConstruido::RibbonConstruido(RibbonConstruido &&) noexcept = default;
RibbonConstruido &RibbonConstruido::operator=(RibbonConstruido &&) noexcept = default;

RibbonConstruido ConfigurarRibbon(ui::CommandBars &bars, const TextoRecurso &texto,
                                  uint8_t tipoAyuda, common::DialogService &dialogs)
{
    return Constructor(bars, texto, tipoAyuda, dialogs).construir();
}

} // namespace ribbon
