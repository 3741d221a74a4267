/*
 * Loads and saves the user's preferences in a common::Preferencias store under fixed keys. Cargar
 * reads raw text, fills in defaults for the first two panels and reads the pending-tasks settings
 * last. The visited-companies and alerts-off lists stay as text. Their readers turn items into
 * numbers on each call, and their writers rebuild the text.
 */
#include "clsuserprms.h"

#include "common/preferencias.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QStringList>

#include <limits>

namespace shell {

namespace {

const QString kUltimaEmpresa = QStringLiteral("ultimaempresa");
// Six keys for the seven panels: Cargar and Grabar leave panel 6 alone.
const std::array<QString, 6> kClavesPanel{
    QStringLiteral("panel_escritorio"), QStringLiteral("panel_contable"),
    QStringLiteral("panel_gen2"),       QStringLiteral("panel_gen3"),
    QStringLiteral("panel_gen4"),       QStringLiteral("panel_gen5")};
const QString kMisCotizaciones = QStringLiteral("panel_miscotizaciones");
const QString kTareasPendientes = QStringLiteral("panel_tareaspendientes");
const QString kGraficoCot = QStringLiteral("panel_grafMisCot");
const QString kAlertasOff = QStringLiteral("AlertasOff");
const QString kVistaInicial = QStringLiteral("VistaInicial");
const QString kPrefijoGrafico = QStringLiteral("cotizacion=");

// A list item as a company id: whole numbers of the id range above 0, else 0.
int32_t idValido(const QString &item)
{
    const QString text = item.trimmed();
    bool ok = false;
    // The number must cover the whole trimmed text, so "12abc" gives 0. Values beyond the id range
    // also give 0; for example "2147483648" is not truncated.
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value <= 0 || value > std::numeric_limits<int32_t>::max())
        return 0;
    return int32_t(value);
}

} // namespace

void clsUserPrms::Cargar(common::Preferencias &store)
{
    // The visited list is stored as read, with no checks. IdsVisitadas and PrimeraVisitada filter
    // it when it is read.
    EmpresasVisitadas = store.LeerValor(kUltimaEmpresa);
    for (std::size_t i = 0; i < kClavesPanel.size(); ++i)
        m_configPanel[i] = store.LeerValor(kClavesPanel[i]).trimmed();
    // Only panels 0 and 1 get default layouts when empty.
    if (m_configPanel[0].isEmpty())
        m_configPanel[0] = QStringLiteral("columna1=1&columna2=10_14&columna3=");
    if (m_configPanel[1].isEmpty())
        m_configPanel[1] = QStringLiteral("columna1=15&columna2=6_5&columna3=");
    CFGMiCotizacion = store.LeerValor(kMisCotizaciones).trimmed();
    CFGTareasPendientes = store.LeerValor(kTareasPendientes).trimmed();
    CFGGraficoCot = store.LeerValor(kGraficoCot).trimmed();
    // A chart setting not starting with "cotizacion=" is dropped and saved back empty.
    if (!CFGGraficoCot.startsWith(kPrefijoGrafico))
        CFGGraficoCot.clear();
    EmpresasAlertasOff = store.LeerValor(kAlertasOff);
    VistaInicial = vb::CByte(vb::Variant(vb::Val(store.LeerValor(kVistaInicial))));
    // Must follow the read of CFGTareasPendientes, because it parses that member.
    LeerConfigTareasPendientes();
}

void clsUserPrms::Grabar(common::Preferencias &store) const
{
    store.GrabarValor(kUltimaEmpresa, EmpresasVisitadas);
    for (std::size_t i = 0; i < kClavesPanel.size(); ++i)
        store.GrabarValor(kClavesPanel[i], m_configPanel[i]);
    store.GrabarValor(kMisCotizaciones, CFGMiCotizacion);
    store.GrabarValor(kTareasPendientes, CFGTareasPendientes);
    store.GrabarValor(kGraficoCot, CFGGraficoCot);
    store.GrabarValor(kAlertasOff, EmpresasAlertasOff);
    store.GrabarValor(kVistaInicial, QString::number(VistaInicial));
    // Guardar comes once, after every value is written.
    store.Guardar();
}

const QString &clsUserPrms::ConfigPanel(int panel) const
{
    // The check comes first because std::array indexing itself is unchecked.
    if (panel < 0 || panel >= kPaneles)
        vb::raise(vb::err::SubscriptOutOfRange);
    return m_configPanel[std::size_t(panel)];
}

void clsUserPrms::setConfigPanel(int panel, const QString &configuracion)
{
    if (panel < 0 || panel >= kPaneles)
        vb::raise(vb::err::SubscriptOutOfRange);
    m_configPanel[std::size_t(panel)] = configuracion;
}

void clsUserPrms::LeerConfigTareasPendientes()
{
    // Defaults are reset on each call, so a shorter or empty text never keeps older values.
    TPDiasFuturos = 2;
    TPAltoVentana = 320;
    TPMovFrecAjenos = 0;
    if (CFGTareasPendientes.isEmpty())
        return;
    // The text has the form days_height_others. For example, "5_400_1" gives 5, 400 and 1. A
    // missing or non-numeric part keeps its default and does not stop later parts, so "5_x_1"
    // gives 5, 320 and 1.
    const QStringList parts = CFGTareasPendientes.split(QLatin1Char('_'));
    const auto numero = [&parts](qsizetype i) -> const QString * {
        return i < parts.size() && vb::IsNumeric(vb::Variant(parts[i])) ? &parts[i] : nullptr;
    };
    // With "5_99999_1" the days become 5. The height overflows CInt, so the height stays 320 and
    // others stays 0.
    try {
        if (const QString *dias = numero(0))
            TPDiasFuturos = vb::CInt(vb::Variant(*dias));
        if (const QString *alto = numero(1))
            TPAltoVentana = vb::CInt(vb::Variant(*alto));
        if (const QString *ajenos = numero(2))
            TPMovFrecAjenos = vb::CByte(vb::Variant(*ajenos));
    } catch (const vb::Error &) {
        // A part out of range keeps the defaults from there on.
    }
}

void clsUserPrms::AgregarEmpresaVisitada(int32_t idEmpresa)
{
    // Non-positive ids leave the list unchanged.
    if (idEmpresa <= 0)
        return;
    QStringList lista{QString::number(idEmpresa)};
    // The old ids follow in order, minus the new one. Adding 3 to "7_3_9" gives "3_7_9".
    for (int32_t id : IdsVisitadas()) {
        if (lista.size() == 5)
            break;
        const QString texto = QString::number(id);
        if (!lista.contains(texto))
            lista << texto;
    }
    EmpresasVisitadas = lista.join(QLatin1Char('_'));
}

QList<int32_t> clsUserPrms::IdsVisitadas() const
{
    QList<int32_t> ids;
    for (const QString &part : EmpresasVisitadas.split(QLatin1Char('_'), Qt::SkipEmptyParts)) {
        if (const int32_t id = idValido(part))
            ids << id;
    }
    return ids;
}

int32_t clsUserPrms::PrimeraVisitada() const
{
    // Only the first raw part is read. "abc_5" gives 0, while IdsVisitadas would give 5.
    const QString primera = EmpresasVisitadas.section(QLatin1Char('_'), 0, 0);
    return idValido(primera);
}

bool clsUserPrms::AlertasOff(int32_t idEmpresa) const
{
    // A list of just "0" counts as empty.
    const QString list = EmpresasAlertasOff == QLatin1String("0") ? QString() : EmpresasAlertasOff;
    if (list.isEmpty())
        return false;
    for (const QString &item : list.split(QLatin1Char(','))) {
        // Val reads the leading number of each item, so "12abc" matches company 12.
        if (vb::Val(item) == idEmpresa)
            return true;
    }
    return false;
}

void clsUserPrms::OffOnEmpAlertas(int32_t idEmpresa, bool apagar)
{
    if (apagar) {
        // An id already present is appended again. Switching alerts on removes every copy.
        if (!EmpresasAlertasOff.isEmpty())
            EmpresasAlertasOff += QLatin1Char(',');
        EmpresasAlertasOff += QString::number(idEmpresa);
        return;
    }
    QStringList quedan;
    for (const QString &item : EmpresasAlertasOff.split(QLatin1Char(','))) {
        if (vb::Val(item) != idEmpresa)
            quedan << item;
    }
    EmpresasAlertasOff = quedan.join(QLatin1Char(','));
}

} // namespace shell
