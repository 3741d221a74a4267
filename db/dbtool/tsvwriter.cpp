/*
 * Turns one variant into the text of a tab-separated cell according to its type; any type not
 * listed goes through the general string conversion.
 */
#include "tsvwriter.h"

#include "db/datetext.h"
#include "vb/conversion.h"
#include "vb/numbertext.h"

QString tsvField(const vb::Variant &value)
{
    switch (value.type()) {
    case vb::VarType::Null:
        return QStringLiteral("NULL");
    case vb::VarType::Boolean:
        return value.asBool() ? QStringLiteral("1") : QStringLiteral("0");
    case vb::VarType::Single:
        return QString::number(value.asSingle(), 'g', 7);
    case vb::VarType::Double:
        return QString::number(value.asDouble(), 'g', 15);
    case vb::VarType::Currency:
        return vb::numbertext::fromCurrency(value.asCurrency(), u'.');
    case vb::VarType::Date:
        return db::dateText(value.asDate());
    case vb::VarType::String:
        return QString(value.asString())
            .replace(u'\\', QLatin1String("\\\\"))
            .replace(u'\t', QLatin1String("\\t"))
            .replace(u'\n', QLatin1String("\\n"))
            .replace(u'\r', QLatin1String("\\r"));
    default:
        return vb::CStr(value);
    }
}
