#include "tsvwriter.h"

#include "db/datetext.h"
#include "vb/conversion.h"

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
    case vb::VarType::Currency: {
        const int64_t scaled = value.asCurrency().scaled;
        const uint64_t magnitude = scaled < 0 ? uint64_t(-(scaled + 1)) + 1 : uint64_t(scaled);
        QString text = QString::number(magnitude / 10000);
        if (const uint64_t fraction = magnitude % 10000) {
            QString digits = QString::number(fraction).rightJustified(4, u'0');
            while (digits.endsWith(u'0'))
                digits.chop(1);
            text += u'.' + digits;
        }
        return scaled < 0 ? u'-' + text : text;
    }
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
