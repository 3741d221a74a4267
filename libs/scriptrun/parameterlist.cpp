#include "parameterlist.h"

#include "scriptmarkup.h"

#include "vb/error.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace scriptrun {
namespace {

using markup::Context;

[[noreturn]] void refuse(const QString &name, const QString &why)
{
    throw vb::Error(vb::err::InvalidProcedureCall,
                    QStringLiteral("El parámetro «%1» no puede reemplazarse: %2.").arg(name, why),
                    QStringLiteral("scriptrun"));
}

bool isBracketed(const QString &name)
{
    return name.size() > 2 && name.startsWith(u'[') && name.endsWith(u']') && name.count(u']') == 1;
}

bool isPlainNumber(const QString &value)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][-+]?\\d+)?\\s*$"));
    return number.match(value).hasMatch();
}

// The length of the script marker that starts at `at`, 0 when none does.
qsizetype markerLengthAt(const QString &text, qsizetype at)
{
    for (const QString *marker :
         {&markup::kCodeOpen, &markup::kCodeClose, &markup::kEvalOpen, &markup::kEvalClose})
        if (QStringView(text).mid(at).startsWith(*marker, Qt::CaseInsensitive))
            return marker->size();
    return 0;
}

// The text that stands for `value` at a place of the given context.
QString escaped(const QString &name, const QString &value, Context context)
{
    switch (context) {
    case Context::Page:
        return value;
    case Context::String: {
        QString out = value;
        out.replace(u'"', QLatin1String("\"\""));
        out.replace(u'\r', QLatin1String("\" & vbCr & \""));
        out.replace(u'\n', QLatin1String("\" & vbLf & \""));
        return out;
    }
    case Context::Code:
        if (!isBracketed(name))
            refuse(name,
                   QStringLiteral("solo un nombre entre corchetes puede usarse en el código"));
        if (!isPlainNumber(value))
            refuse(name,
                   QStringLiteral("el código espera un número y el valor es «%1»").arg(value));
        return value;
    case Context::Comment: {
        QString out = value;
        out.replace(u'\r', u' ');
        out.replace(u'\n', u' ');
        return out;
    }
    case Context::DateLiteral:
        if (value.contains(u'#') || value.contains(u'\r') || value.contains(u'\n'))
            refuse(name,
                   QStringLiteral("el valor «%1» no es válido dentro de una fecha").arg(value));
        return value;
    case Context::Marker:
        break;
    }
    refuse(name, QStringLiteral("su nombre toca una marca de script"));
}

} // namespace

void ParameterList::add(const QString &name, const QString &value)
{
    if (!m_firstFilled) {
        m_slots.first() = Slot{name, value};
        m_firstFilled = true;
    } else {
        m_slots.append(Slot{name, value});
    }
}

QString ParameterList::substitute(const QString &source) const
{
    // Contexts are read once from the source; an inserted value takes the context of the place
    // it went to. For the final marker check each character remembers whose value it is
    // (`inserted`) and whose value, maybe empty, went in right before it (`joinedAfter`).
    QString text = source;
    std::vector<Context> contexts;
    std::vector<int> inserted;    // slot index, -1 for the source
    std::vector<int> joinedAfter; // slot index, -1 when the character follows what preceded it
    bool classified = false;      // only once a placeholder occurs

    // A value may hold the name of a later slot, so repeated names can grow the text
    // exponentially: the text may grow by what the values bring once, and a margin more.
    qsizetype limit = source.size() + kMaxGrowth;
    for (const Slot &slot : m_slots)
        limit += slot.value.size();

    for (int index = 0; index < m_slots.size(); ++index) {
        const Slot &slot = m_slots[index];
        if (slot.name.isEmpty())
            continue;
        QString out;
        std::vector<Context> outContexts;
        std::vector<int> outInserted;
        std::vector<int> outJoinedAfter;
        auto keep = [&](qsizetype from, qsizetype to) {
            out += QStringView(text).mid(from, to - from);
            outContexts.insert(outContexts.end(), contexts.begin() + from, contexts.begin() + to);
            outInserted.insert(outInserted.end(), inserted.begin() + from, inserted.begin() + to);
            outJoinedAfter.insert(outJoinedAfter.end(), joinedAfter.begin() + from,
                                  joinedAfter.begin() + to);
        };
        qsizetype from = 0;
        for (qsizetype at; (at = text.indexOf(slot.name, from, Qt::CaseInsensitive)) >= 0;
             from = at + slot.name.size()) {
            if (!classified) {
                contexts = markup::classify(source);
                inserted.assign(contexts.size(), -1);
                joinedAfter.assign(contexts.size(), -1);
                classified = true;
            }
            const Context context = contexts[at];
            for (qsizetype k = at; k < at + slot.name.size(); ++k)
                if (contexts[k] != context)
                    refuse(slot.name, QStringLiteral("su nombre cruza el límite de un script"));
            const QString value = escaped(slot.name, slot.value, context);
            if (out.size() + (at - from) + value.size() > limit)
                refuse(slot.name,
                       QStringLiteral("el texto resultante superaría %1 caracteres").arg(limit));
            keep(from, at);
            out += value;
            outContexts.insert(outContexts.end(), size_t(value.size()), context);
            outInserted.insert(outInserted.end(), size_t(value.size()), index);
            outJoinedAfter.insert(outJoinedAfter.end(), size_t(value.size()), -1);
            const qsizetype next = at + slot.name.size();
            if (next < text.size())
                joinedAfter[next] = index;
        }
        if (from == 0)
            continue;
        keep(from, text.size());
        text = std::move(out);
        contexts = std::move(outContexts);
        inserted = std::move(outInserted);
        joinedAfter = std::move(outJoinedAfter);
    }

    if (!classified)
        return text;
    // No marker may come from a value, alone or joined with the text around it, nor be closed
    // up by a value that left nothing between two parts of the source.
    const std::vector<Context> result = markup::classify(text);
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (result[k] != Context::Marker)
            continue;
        const qsizetype end = k + std::max<qsizetype>(markerLengthAt(text, k), 1);
        for (qsizetype i = k; i < end; ++i) {
            const int slot = inserted[i] >= 0 ? inserted[i] : i > k ? joinedAfter[i] : -1;
            if (slot >= 0)
                refuse(m_slots[slot].name, QStringLiteral("su valor formaría una marca de script"));
        }
        k = end - 1;
    }
    return text;
}

} // namespace scriptrun
