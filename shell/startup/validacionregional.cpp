/*
 * Checks a regional settings object at startup: the number and currency separators must agree, and
 * the short-date format must read back what it writes. Each problem is put to the user through the
 * dialog service, with message texts fetched by number from the resource callback and the title
 * given at construction. ValidarConfiguracionRegional may rewrite the settings it receives, while
 * ValidarFormatoFecha only reads the settings in force.
 */
#include "validacionregional.h"

#include "common/dialogservice.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/regional.h"

namespace shell::startup {

namespace {

constexpr int kSiNoExclamacion = 52;
constexpr int kAceptarExclamacion = 48;
constexpr int kRespuestaNo = 7;
constexpr int32_t kSeparadoresDistintos = 833;
constexpr int32_t kFechaCortaIncompatible = 834;

QString texto(QChar c)
{
    // A null separator becomes empty text, so the sample leaves it out instead of inserting a NUL
    // character.
    return c.isNull() ? QString() : QString(c);
}

} // namespace

ValidacionRegional::ValidacionRegional(common::DialogService &dialogos,
                                       std::function<QString(int32_t)> textoRecurso, QString titulo)
    : m_dialogos(dialogos), m_textoRecurso(std::move(textoRecurso)), m_titulo(std::move(titulo))
{
}

QString ValidacionRegional::FormatoMuestra(const vb::RegionalSettings &r)
{
    // Example: thousands '.' and decimal ',' give "#.###,##"; with a null thousands separator the
    // currency pair is shown instead.
    const bool deNumeros = !r.thousandsSeparator.isNull();
    const QChar miles = deNumeros ? r.thousandsSeparator : r.currencyThousandsSeparator;
    const QChar decimal = deNumeros ? r.decimalSeparator : r.currencyDecimalSeparator;
    return u'#' + texto(miles) + QStringLiteral("###") + texto(decimal) + QStringLiteral("##");
}

bool ValidacionRegional::ValidarConfiguracionRegional(vb::RegionalSettings &r) const
{
    if (r.currencyThousandsSeparator == r.thousandsSeparator
        && r.currencyDecimalSeparator == r.decimalSeparator)
        return true;
    const QString mensaje = m_textoRecurso(kSeparadoresDistintos)
                                .replace(QStringLiteral("[p]"), FormatoMuestra(r));
    if (m_dialogos.MsgInfo(mensaje, kSiNoExclamacion, m_titulo) == kRespuestaNo)
        return false;
    // The side copied here is the same side FormatoMuestra chose, so the sample the user accepted
    // is what is kept.
    if (!r.thousandsSeparator.isNull()) {
        r.currencyThousandsSeparator = r.thousandsSeparator;
        r.currencyDecimalSeparator = r.decimalSeparator;
    } else {
        r.thousandsSeparator = r.currencyThousandsSeparator;
        r.decimalSeparator = r.currencyDecimalSeparator;
    }
    return true;
}

bool ValidacionRegional::ValidarFormatoFecha() const
{
    try {
        // Round trip: a known date is turned into text with the current short-date format, and
        // IsDate must accept that text; a conversion that throws returns false without a message.
        const QString fecha = vb::CStr(vb::Variant(vb::DateSerial(2006, 12, 30)));
        if (vb::IsDate(vb::Variant(fecha)))
            return true;
    } catch (const vb::Error &) {
        return false;
    }
    m_dialogos.MsgInfo(m_textoRecurso(kFechaCortaIncompatible).replace(QStringLiteral("[s]"), m_titulo),
                       kAceptarExclamacion, m_titulo);
    return false;
}

} // namespace shell::startup
