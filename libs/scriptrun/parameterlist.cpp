#include "parameterlist.h"

#include "scriptmarkup.h"

#include "vb/error.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace scriptrun {
namespace {

using markup::Context;

constexpr size_t kContexts = size_t(Context::DateLiteral) + 1;

// Where a character of the substituted text came from.
struct Origin {
    int inserted = -1;    // the slot whose value it is, -1 for the source
    int joinedAfter = -1; // the slot whose value, maybe empty, went in right before it; else -1
};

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
    // it went to. For the final marker check each character remembers where it came from.
    QString text = source;
    std::vector<Context> contexts;
    std::vector<Origin> origins;
    bool classified = false; // only once a placeholder occurs

    // A value may hold the name of a later slot, so repeated names can grow the text
    // exponentially: the text may grow by what the values bring once, and a margin more.
    qsizetype limit = source.size() + kMaxGrowth;
    for (const Slot &slot : m_slots)
        limit += slot.value.size();

    for (int index = 0; index < m_slots.size(); ++index) {
        const Slot &slot = m_slots[index];
        if (slot.name.isEmpty())
            continue;
        // The occurrences are checked and the result measured before anything is copied, so a
        // refused slot costs no copy and an accepted one is written once into room made for it.
        std::vector<qsizetype> found;
        std::array<std::optional<QString>, kContexts> values; // the value as each context takes it
        auto valueAt = [&](qsizetype at) -> const QString & {
            std::optional<QString> &value = values[size_t(contexts[at])];
            if (!value)
                value = escaped(slot.name, slot.value, contexts[at]);
            return *value;
        };
        qsizetype size = 0;
        qsizetype from = 0;
        for (qsizetype at; (at = text.indexOf(slot.name, from, Qt::CaseInsensitive)) >= 0;
             from = at + slot.name.size()) {
            if (!classified) {
                contexts = markup::classify(source);
                origins.assign(contexts.size(), Origin{});
                classified = true;
            }
            const Context context = contexts[at];
            for (qsizetype k = at; k < at + slot.name.size(); ++k)
                if (contexts[k] != context)
                    refuse(slot.name, QStringLiteral("su nombre cruza el límite de un script"));
            const qsizetype grown = size + (at - from) + valueAt(at).size();
            if (grown > limit)
                refuse(slot.name,
                       QStringLiteral("el texto resultante superaría %1 caracteres").arg(limit));
            size = grown;
            found.push_back(at);
        }
        if (found.empty())
            continue;
        size += text.size() - from;

        QString out;
        std::vector<Context> outContexts;
        std::vector<Origin> outOrigins;
        out.reserve(size);
        outContexts.reserve(size_t(size));
        outOrigins.reserve(size_t(size));
        auto keep = [&](qsizetype begin, qsizetype end) {
            out += QStringView(text).mid(begin, end - begin);
            outContexts.insert(outContexts.end(), contexts.begin() + begin, contexts.begin() + end);
            outOrigins.insert(outOrigins.end(), origins.begin() + begin, origins.begin() + end);
        };
        from = 0;
        for (const qsizetype at : found) {
            keep(from, at);
            const QString &value = valueAt(at);
            out += value;
            outContexts.insert(outContexts.end(), size_t(value.size()), contexts[at]);
            outOrigins.insert(outOrigins.end(), size_t(value.size()), Origin{index, -1});
            from = at + slot.name.size();
            if (from < text.size())
                origins[from].joinedAfter = index;
        }
        keep(from, text.size());
        text = std::move(out);
        contexts = std::move(outContexts);
        origins = std::move(outOrigins);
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
            const int slot = origins[i].inserted >= 0 ? origins[i].inserted
                             : i > k                  ? origins[i].joinedAfter
                                                      : -1;
            if (slot >= 0)
                refuse(m_slots[slot].name, QStringLiteral("su valor formaría una marca de script"));
        }
        k = end - 1;
    }
    return text;
}

} // namespace scriptrun
