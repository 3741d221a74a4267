/*
 * Runs the Query tab for a hosted report. It turns print, preview, pin and document-button clicks
 * into codes sent through m_enviar, hides Query controls the document does not support, and builds
 * a ribbon group from the document's menu text. The class keeps no state of its own apart from
 * m_vistaPreviaPropia. The preview toggle's icon id records whether the preview is open, and the
 * checked item of popup 2042 records the print option, so the print and preview actions read what
 * MarcarOpcionImpresion and ConfigurarMenuImpresion wrote. Controls are found by id on every call,
 * and a missing control makes its step do nothing.
 */
#include "documentcommands.h"

#include "commandcatalogue.h"
#include "documentmenu.h"
#include "enabling.h"
#include "shelltexts.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "ui/commandbar.h"
#include "ui/commandbars.h"
#include "vb/error.h"

#include <array>
#include <utility>

namespace ribbon {

namespace {

// Control ids of the Query tab; 2011 is also the toggle's icon while the preview is closed, and
// 2040 its icon while it is open.
constexpr int kVistaPrevia = 2011;
constexpr int kIconoVistaAbierta = 2040;
constexpr int kOpciones = 2042;
// The three items of popup kOpciones; whichever is checked decides the print or preview code.
constexpr int kHojaActual = 2043;
constexpr int kTodas1PorPagina = 2044;
constexpr int kTodasLasHojas = 2045;
// The column-total popup, whose caption mirrors the last pin action chosen.
constexpr int kPines = 2026;
constexpr int kPinSumar = 2027;
constexpr int kPinLimpiar = 2041;
} // namespace

ComandosDocumento::ComandosDocumento(ui::CommandBars &bars, TextoRecurso texto, Enviar enviar,
                                     common::DialogService &dialogs)
    : m_bars(bars), m_texto(std::move(texto)), m_enviar(std::move(enviar)), m_dialogs(dialogs)
{
}

void ComandosDocumento::AccionImprimirDocumento()
{
    // OpcionImpresionMarcada gives -1 when there is no popup or nothing is checked, and then
    // nothing is printed.
    switch (OpcionImpresionMarcada()) {
    case kHojaActual:
        m_enviar(vb::Variant(QStringLiteral("IMP_IMP1HOJA")));
        break;
    case kTodasLasHojas:
        m_enviar(vb::Variant(QStringLiteral("IMP_IMPNHOJAS1")));
        break;
    case kTodas1PorPagina:
        m_enviar(vb::Variant(QStringLiteral("IMP_IMPNHOJAS2")));
        break;
    default:
        break;
    }
}

// The open or closed state is read from the toggle's icon. Example: icon 2011 with 2043 checked
// sends IMP_VPR1HOJA, then ConfigurarMenuImpresion(false) sets icon 2040 and text 537 and disables
// the tab; clicking again sends IMP_OCULTARVP and restores the tab.
void ComandosDocumento::AccionVistaPreviaDocumento()
{
    // The one-sheet preview is sent whatever option is checked, and the icon and tab are left as
    // they are.
    if (m_vistaPreviaPropia) {
        m_enviar(vb::Variant(QStringLiteral("IMP_VPR1HOJA")));
        return;
    }
    ui::CommandBarControl *toggle = m_bars.FindControl(kVistaPrevia);
    // Without the toggle the state cannot be read, so no code is sent.
    if (!toggle)
        return;
    const bool cerrada = toggle->IconId() == kVistaPrevia;
    if (cerrada) {
        switch (OpcionImpresionMarcada()) {
        case kHojaActual:
            m_enviar(vb::Variant(QStringLiteral("IMP_VPR1HOJA")));
            break;
        case kTodasLasHojas:
            m_enviar(vb::Variant(QStringLiteral("IMP_VPRNHOJAS1")));
            break;
        case kTodas1PorPagina:
            m_enviar(vb::Variant(QStringLiteral("IMP_VPRNHOJAS2")));
            break;
        default:
            // No print option: nothing is previewed, so the tab stays as it is.
            ConfigurarMenuImpresion(true);
            return;
        }
    } else {
        m_enviar(vb::Variant(QStringLiteral("IMP_OCULTARVP")));
    }
    ConfigurarMenuImpresion(!cerrada);
}

void ComandosDocumento::ConfigurarMenuImpresion(bool habilitar)
{
    ui::CommandBarControl *toggle = m_bars.FindControl(kVistaPrevia);
    if (toggle) {
        toggle->setIconId(habilitar ? kVistaPrevia : kIconoVistaAbierta);
        toggle->setCaption(m_texto(habilitar ? 538 : 537));
    }
    // Every control in every group of the Query tab follows `habilitar`, so while the preview is
    // open nothing else on the tab can be clicked.
    if (ui::RibbonBar *ribbon = m_bars.Ribbon())
        if (ui::RibbonTab *tab = ribbon->FindTab(ids::TabQuery))
            for (int g = 0; g < tab->GroupCount(); ++g)
                for (ui::CommandBarControl *c : tab->Group(g)->Controls())
                    c->setEnabled(habilitar);
    // The loop above also disables the toggle if it sits in that tab; it is turned back on so the
    // preview can still be closed.
    if (toggle)
        toggle->setEnabled(true);
}

void ComandosDocumento::MarcarOpcionImpresion(int32_t id)
{
    ui::CommandBarControl *popup = m_bars.FindControl(kOpciones);
    if (!popup)
        return;
    // Each print option's caption text, shown on the popup when that option is chosen.
    static const std::array<std::pair<int, int>, 3> textos
        = {{{kHojaActual, 534}, {kTodasLasHojas, 535}, {kTodas1PorPagina, 536}}};
    for (const auto &[opcion, texto] : textos)
        if (opcion == id)
            popup->setCaption(m_texto(texto));
    // Every item's check is set from the id, so an id outside the popup clears all checks and
    // leaves the caption unchanged.
    for (ui::CommandBarControl *item : popup->PopupBar()->Controls())
        item->setChecked(item->Id() == id);
}

int32_t ComandosDocumento::OpcionImpresionMarcada() const
{
    ui::CommandBarControl *popup = m_bars.FindControl(kOpciones);
    if (!popup || !popup->PopupBar())
        return -1;
    // The first checked item is the answer.
    for (ui::CommandBarControl *item : popup->PopupBar()->Controls())
        if (item->Checked())
            return item->Id();
    return -1;
}

// 2041 sends PIN_OFF and resets the popup caption; 2027 sends PIN_SUMA, and any other id, such as
// 2028, sends PIN_CONTAR. The caption changes only after a send succeeds, because a raised error
// skips the rest.
void ComandosDocumento::AccionPinDocumento(int32_t id)
{
    try {
        ui::CommandBarControl *pines = m_bars.FindControl(kPines);
        if (id == kPinLimpiar) {
            m_enviar(vb::Variant(QStringLiteral("PIN_OFF")));
            if (pines)
                pines->setCaption(m_texto(539));
            return;
        }
        m_enviar(vb::Variant(id == kPinSumar ? QStringLiteral("PIN_SUMA")
                                             : QStringLiteral("PIN_CONTAR")));
        ui::CommandBarControl *control = m_bars.FindControl(id);
        if (pines && control)
            pines->setCaption(control->Caption());
    } catch (const vb::Error &) {
        // Silent by design: the document reports its own failures.
    }
}

// The id itself is sent as the value. The check mark changes only after the send succeeds: a check
// box, or a button whose parameter is kCodigoBotonAlternar, flips; a radio button asks its parent
// to check it.
void ComandosDocumento::AccionBotonDocumento(int32_t id)
{
    try {
        m_enviar(vb::Variant(id));
        ui::CommandBarControl *control = m_bars.FindControl(id);
        if (!control)
            return;
        if (control->Type() == ui::ControlType::CheckBox
            || control->Parameter() == QString::number(kCodigoBotonAlternar))
            control->setChecked(!control->Checked());
        else if (control->Type() == ui::ControlType::RadioButton && control->Parent())
            control->Parent()->CheckRadio(control);
    } catch (const vb::Error &) {
        // Silent by design, as every document command button.
    }
}

void ComandosDocumento::NoMostrarCtrls(const QString &acciones)
{
    // Action names the document may report, with the Query controls that depend on each.
    static const std::array<std::pair<const char *, std::vector<int>>, 6> tabla = {{
        {"AYUDA", {2009}},
        {"BUSCAR", {2018}},
        {"FILTRAR", {2020, 2023}},
        {"ORDENAR", {2033, 2034}},
        {"GRABAR", {2024, 2025}},
        {"MODOIMPRESION", {2042}},
    }};
    try {
        // What an earlier document hid comes back first.
        if (ui::RibbonBar *ribbon = m_bars.Ribbon())
            if (ui::RibbonGroup *grupo = ribbon->FindGroup(ids::GrupoHerramientasQuery))
                for (ui::CommandBarControl *c : grupo->Controls())
                    c->setVisible(true);
        std::vector<int> ocultar;
        // Names are compared upper-cased. Example: "Filtrar:=0\r\nBuscar:=1" hides 2020 and 2023
        // and keeps 2018 shown. A line without ":=" raises, which skips all hiding and reaches the
        // dialog below.
        for (const AccionPublicada &accion : LeerAccionesDocumento(acciones)) {
            if (accion.soportada)
                continue;
            const QString nombre = accion.nombre.toUpper();
            for (const auto &[clave, controles] : tabla)
                if (nombre == QLatin1String(clave))
                    ocultar.insert(ocultar.end(), controles.begin(), controles.end());
        }
        // The tab's own control, not a same-id entry of a popup: 2023 is also an item of the
        // filter split button, found first by a search that looks inside popups, and hiding that
        // item would leave the "Quitar filtro" button shown and lose the item for good.
        for (int id : ocultar)
            if (ui::CommandBarControl *c = m_bars.FindControl(id, false))
                c->setVisible(false);
    } catch (const vb::Error &error) {
        common::MostrarError(m_dialogs, QStringLiteral("Error NoMostrarCtrls: "), error,
                             kTituloApp);
    }
}

ui::CommandBarControl *ComandosDocumento::agregarItemRibbon(const ItemMenuDocumento &item,
                                                            ui::CommandBarControls &destino)
{
    ui::CommandBarControl *c = destino.Add(item.tipo, item.id, item.caption);
    // The type code is kept as the parameter text; AccionBotonDocumento compares it with
    // kCodigoBotonAlternar to decide on toggling.
    c->setParameter(QString::number(item.codigoTipo));
    if (item.estilo)
        c->setStyle(static_cast<ui::ButtonStyle>(*item.estilo));
    if (item.inicioGrupo)
        c->setBeginGroup(true);
    if (item.comandoAdministracion)
        c->setIconId(IDControlAdministracion(*item.comandoAdministracion));
    if (item.marcado)
        c->setChecked(*item.marcado);
    if (item.ancho)
        c->setWidth(*item.ancho);
    return item.completo ? c : nullptr;
}

// Top-level lines (parent 0) go into the group, and a popup among them becomes the current parent.
// A child naming another parent is searched for by id across the bars. Lines whose item could not
// be read add nothing. A top-level item that was not fully read is never made the current parent.
void ComandosDocumento::CrearRibbonDinamico(ui::RibbonGroup &grupo, const QString &menu)
{
    const std::optional<MenuDocumento> leido = LeerMenuDocumento(menu);
    if (!leido)
        return;
    grupo.setCaption(leido->caption);
    ui::CommandBarControl *actual = nullptr;
    for (const LineaMenuDocumento &linea : leido->lineas) {
        if (linea.padre == 0) {
            ui::CommandBarControl *c
                = linea.item ? agregarItemRibbon(*linea.item, grupo.Controls()) : nullptr;
            if (c && ui::isPopupType(c->Type()))
                actual = c;
            continue;
        }
        // A child before any popup, or of a parent no popup bears, ends the build here.
        if (!actual)
            return;
        if (linea.padre != actual->Id()) {
            actual = m_bars.FindControl(linea.padre);
            if (!actual || !actual->PopupBar())
                return;
        }
        if (linea.item)
            agregarItemRibbon(*linea.item, actual->PopupBar()->Controls());
    }
    m_bars.RecalcLayout();
}

} // namespace ribbon
