#include "numbertext.h"

#include "vb/conversion.h"
#include "vb/format.h"

#include <QStringList>

namespace calcctl {

namespace {

bool isDigitPlaceholder(QChar c)
{
    return c == u'0' || c == u'#';
}

// Where the decimal places of a pattern section are written: from its point to the end of the
// placeholders after it; without a point, the empty span after its last digit placeholder.
// nullopt for a section with no digit placeholder (a literal text).
struct DecimalSpan {
    qsizetype start;
    qsizetype end;
};
std::optional<DecimalSpan> decimalSpan(const QString &section)
{
    const qsizetype point = section.indexOf(u'.');
    if (point < 0) {
        qsizetype last = section.size();
        while (last > 0 && !isDigitPlaceholder(section.at(last - 1)))
            --last;
        if (last == 0)
            return std::nullopt;
        return DecimalSpan{last, last};
    }
    qsizetype end = point + 1;
    while (end < section.size() && isDigitPlaceholder(section.at(end)))
        ++end;
    return DecimalSpan{point, end};
}

} // namespace

QString numberText(double value)
{
    return vb::CStr(vb::Variant(value));
}

std::optional<double> readNumber(const QString &text)
{
    return vb::parseNumber(text);
}

QString formatNumber(double value, const QString &pattern)
{
    return vb::Format(vb::Variant(value), pattern);
}

int patternDecimals(const QString &pattern)
{
    const std::optional<DecimalSpan> span = decimalSpan(pattern.section(u';', 0, 0));
    return span && span->end > span->start ? static_cast<int>(span->end - span->start - 1) : 0;
}

QString withDecimals(const QString &pattern, int decimals)
{
    const QString places
        = decimals > 0 ? QStringLiteral(".") + QString(decimals, u'0') : QString();
    QStringList sections = pattern.split(u';');
    for (QString &section : sections) {
        if (const std::optional<DecimalSpan> span = decimalSpan(section))
            section.replace(span->start, span->end - span->start, places);
    }
    return sections.join(u';');
}

} // namespace calcctl
