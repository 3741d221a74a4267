#include "documentcommands.h"

#include "commandcatalogue.h"
#include "enabling.h"
#include "shelltexts.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "ui/commandbar.h"
#include "ui/commandbars.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <array>
#include <utility>

namespace ribbon {

namespace {

constexpr int kVistaPrevia = 2011;
constexpr int kIconoVistaAbierta = 2040;
constexpr int kOpciones = 2042;
constexpr int kHojaActual = 2043;
constexpr int kTodas1PorPagina = 2044;
constexpr int kTodasLasHojas = 2045;
constexpr int kPines = 2026;
constexpr int kPinSumar = 2027;
constexpr int kPinLimpiar = 2041;
constexpr int kBotonAlternar = 90;

const QString kFinLinea = QStringLiteral("\r\n");

int32_t numero(const QString &texto)
{
    return vb::CLng(vb::Variant(vb::Val(texto)));
}

} // namespace

ComandosDocumento::ComandosDocumento(ui::CommandBars &bars, TextoRecurso texto, Enviar enviar,
                                     common::DialogService &dialogs)
    : m_bars(bars), m_texto(std::move(texto)), m_enviar(std::move(enviar)), m_dialogs(dialogs)
{
}

void ComandosDocumento::AccionImprimirDocumento()
{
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

void ComandosDocumento::AccionVistaPreviaDocumento()
{
    ui::CommandBarControl *toggle = m_bars.FindControl(kVistaPrevia);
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
    if (ui::RibbonBar *ribbon = m_bars.Ribbon())
        if (ui::RibbonTab *tab = ribbon->FindTab(ids::TabQuery))
            for (int g = 0; g < tab->GroupCount(); ++g)
                for (ui::CommandBarControl *c : tab->Group(g)->Controls())
                    c->setEnabled(habilitar);
    if (toggle)
        toggle->setEnabled(true);
}

void ComandosDocumento::MarcarOpcionImpresion(int32_t id)
{
    ui::CommandBarControl *popup = m_bars.FindControl(kOpciones);
    if (!popup)
        return;
    static const std::array<std::pair<int, int>, 3> textos
        = {{{kHojaActual, 534}, {kTodasLasHojas, 535}, {kTodas1PorPagina, 536}}};
    for (const auto &[opcion, texto] : textos)
        if (opcion == id)
            popup->setCaption(m_texto(texto));
    for (ui::CommandBarControl *item : popup->PopupBar()->Controls())
        item->setChecked(item->Id() == id);
}

int32_t ComandosDocumento::OpcionImpresionMarcada() const
{
    ui::CommandBarControl *popup = m_bars.FindControl(kOpciones);
    if (!popup || !popup->PopupBar())
        return -1;
    for (ui::CommandBarControl *item : popup->PopupBar()->Controls())
        if (item->Checked())
            return item->Id();
    return -1;
}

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

void ComandosDocumento::AccionBotonDocumento(int32_t id)
{
    try {
        m_enviar(vb::Variant(id));
        ui::CommandBarControl *control = m_bars.FindControl(id);
        if (!control)
            return;
        if (control->Type() == ui::ControlType::CheckBox
            || control->Parameter() == QString::number(kBotonAlternar))
            control->setChecked(!control->Checked());
        else if (control->Type() == ui::ControlType::RadioButton && control->Parent())
            control->Parent()->CheckRadio(control);
    } catch (const vb::Error &) {
        // Silent by design, as every document command button.
    }
}

void ComandosDocumento::NoMostrarCtrls(const QString &acciones)
{
    static const std::array<std::pair<const char *, std::vector<int>>, 6> tabla = {{
        {"AYUDA", {2009}},
        {"BUSCAR", {2018}},
        {"FILTRAR", {2020, 2023}},
        {"ORDENAR", {2033, 2034}},
        {"GRABAR", {2024, 2025}},
        {"MODOIMPRESION", {2042}},
    }};
    try {
        if (ui::RibbonBar *ribbon = m_bars.Ribbon())
            if (ui::RibbonGroup *grupo = ribbon->FindGroup(ids::GrupoHerramientasQuery))
                for (ui::CommandBarControl *c : grupo->Controls())
                    c->setVisible(true);
        std::vector<int> ocultar;
        for (const QString &linea : acciones.split(kFinLinea)) {
            const qsizetype at = linea.indexOf(QStringLiteral(":="));
            if (at < 0)
                vb::raise(vb::err::SubscriptOutOfRange);
            if (vb::Val(linea.mid(at + 2)) != 0)
                continue;
            const QString nombre = linea.left(at).toUpper();
            for (const auto &[accion, controles] : tabla)
                if (nombre == QLatin1String(accion))
                    ocultar.insert(ocultar.end(), controles.begin(), controles.end());
        }
        for (int id : ocultar)
            if (ui::CommandBarControl *c = m_bars.FindControl(id))
                c->setVisible(false);
    } catch (const vb::Error &error) {
        const QString texto = common::TextoError(error);
        m_dialogs.MsgError(QStringLiteral("Error NoMostrarCtrls: ") + texto, kTituloApp, kTituloApp,
                           texto);
    }
}

ui::CommandBarControl *ComandosDocumento::agregarItemRibbon(const QString &linea,
                                                            ui::RibbonGroup *grupo,
                                                            ui::CommandBarControls *controles)
{
    try {
        const QStringList campos = linea.split(QLatin1Char('|'));
        if (campos.size() < 4)
            return nullptr;
        const uint8_t codigo = vb::CByte(vb::Variant(vb::Val(campos.at(3))));
        const std::optional<ui::ControlType> tipo
            = ui::controlTypeFromNumber(codigo == kBotonAlternar ? 1 : codigo);
        if (!tipo)
            return nullptr;
        ui::CommandBarControls *destino = grupo ? &grupo->Controls() : controles;
        if (!destino)
            return nullptr;
        ui::CommandBarControl *c = destino->Add(*tipo, numero(campos.at(0)), campos.at(2));
        c->setParameter(QString::number(codigo));
        if (campos.size() > 4 && numero(campos.at(4)) > 0)
            c->setStyle(static_cast<ui::ButtonStyle>(numero(campos.at(4))));
        if (campos.size() > 5 && numero(campos.at(5)) > 0)
            c->setBeginGroup(true);
        if (campos.size() > 6 && numero(campos.at(6)) > 0)
            c->setIconId(IDControlAdministracion(numero(campos.at(6))));
        if (campos.size() > 7 && !campos.at(7).isEmpty()
            && (*tipo == ui::ControlType::CheckBox || *tipo == ui::ControlType::RadioButton))
            c->setChecked(numero(campos.at(7)) == 1);
        if (campos.size() > 8 && numero(campos.at(8)) > 0)
            c->setWidth(numero(campos.at(8)));
        // A line short of the width field still adds its control but is not taken as a popup.
        return campos.size() > 8 ? c : nullptr;
    } catch (const vb::Error &) {
        return nullptr;
    }
}

void ComandosDocumento::CrearRibbonDinamico(ui::RibbonGroup &grupo, const QString &menu)
{
    if (menu.isEmpty())
        return;
    const QStringList lineas = menu.split(kFinLinea);
    grupo.setCaption(lineas.at(0));
    ui::CommandBarControl *actual = nullptr;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const QString &linea = lineas.at(i);
        const QStringList campos = linea.split(QLatin1Char('|'));
        const int32_t padre = campos.size() < 2 ? 0 : numero(campos.at(1));
        if (padre == 0) {
            ui::CommandBarControl *c = agregarItemRibbon(linea, &grupo, nullptr);
            if (c && ui::isPopupType(c->Type()))
                actual = c;
            continue;
        }
        // A child before any popup, or of a parent nobody bears, ends the build here.
        if (!actual)
            return;
        if (padre != actual->Id()) {
            actual = m_bars.FindControl(padre);
            if (!actual || !ui::isPopupType(actual->Type()))
                return;
        }
        agregarItemRibbon(linea, nullptr, &actual->PopupBar()->Controls());
    }
    m_bars.RecalcLayout();
}

} // namespace ribbon
