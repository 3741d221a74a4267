#pragma once

#include "recurrence/datesteps.h"

#include "vb/datetime.h"

#include "vb/variant.h"

#include <QList>
#include <QString>

#include <string>

namespace recurrence::testing {

// "2024-03-01 09:00" or "2024-03-01" as a VB date.
inline vb::Date at(const char *text)
{
    const QString t = QString::fromLatin1(text);
    const vb::Date day = vb::DateSerial(t.mid(0, 4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt());
    return t.size() > 10 ? atTime(day, t.mid(11, 2).toInt(), t.mid(14, 2).toInt()) : day;
}

inline QList<vb::Date> dates(std::initializer_list<const char *> texts)
{
    QList<vb::Date> result;
    for (const char *t : texts)
        result.append(at(t));
    return result;
}

// The general date texts joined by "|", as the class lists them; std::string so that a failing
// comparison prints readable text.
inline std::string texts(const QList<vb::Date> &list)
{
    QStringList parts;
    for (const vb::Date d : list)
        parts.append(generalDate(d));
    return parts.join(u'|').toStdString();
}

} // namespace recurrence::testing
