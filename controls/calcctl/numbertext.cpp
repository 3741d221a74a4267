#include "numbertext.h"

#include "vb/conversion.h"
#include "vb/format.h"

namespace calcctl {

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

} // namespace calcctl
