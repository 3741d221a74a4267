#include "cellvalue.h"

#include "vb/conversion.h"
#include "vb/format.h"

namespace grid {

bool readNumber(const QString &text, double &number)
{
    if (text.isEmpty())
        return false;
    const std::optional<double> parsed = vb::parseNumber(text);
    if (!parsed)
        return false;
    number = *parsed;
    return true;
}

QString formatCellText(const QString &text, const QString &pattern)
{
    if (pattern.isEmpty() || text.isEmpty())
        return text;
    if (const std::optional<double> number = vb::parseNumber(text))
        return vb::Format(vb::Variant(*number), pattern);
    if (const std::optional<vb::Date> date = vb::parseDate(text))
        return vb::Format(vb::Variant(*date), pattern);
    return text;
}

} // namespace grid
