#include "parameterlist.h"

#include "scriptmarkup.h"

#include "vb/error.h"

#include <QRegularExpression>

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
    // it went to, and `inserted` remembers whose value each character is for the final marker
    // check.
    QString text = source;
    std::vector<Context> contexts;
    std::vector<int> inserted; // slot index, -1 for the source
    bool classified = false;   // only once a placeholder occurs

    for (int index = 0; index < m_slots.size(); ++index) {
        const Slot &slot = m_slots[index];
        if (slot.name.isEmpty())
            continue;
        QString out;
        std::vector<Context> outContexts;
        std::vector<int> outInserted;
        qsizetype from = 0;
        for (qsizetype at; (at = text.indexOf(slot.name, from, Qt::CaseInsensitive)) >= 0;
             from = at + slot.name.size()) {
            if (!classified) {
                contexts = markup::classify(source);
                inserted.assign(contexts.size(), -1);
                classified = true;
            }
            const Context context = contexts[at];
            for (qsizetype k = at; k < at + slot.name.size(); ++k)
                if (contexts[k] != context)
                    refuse(slot.name, QStringLiteral("su nombre cruza el límite de un script"));
            const QString value = escaped(slot.name, slot.value, context);
            out += QStringView(text).mid(from, at - from);
            outContexts.insert(outContexts.end(), contexts.begin() + from, contexts.begin() + at);
            outInserted.insert(outInserted.end(), inserted.begin() + from, inserted.begin() + at);
            out += value;
            outContexts.insert(outContexts.end(), size_t(value.size()), context);
            outInserted.insert(outInserted.end(), size_t(value.size()), index);
        }
        if (from == 0)
            continue;
        out += QStringView(text).mid(from);
        outContexts.insert(outContexts.end(), contexts.begin() + from, contexts.end());
        outInserted.insert(outInserted.end(), inserted.begin() + from, inserted.end());
        text = std::move(out);
        contexts = std::move(outContexts);
        inserted = std::move(outInserted);
    }

    if (!classified)
        return text;
    // No marker may come from a value, alone or joined with the text around it.
    const std::vector<Context> result = markup::classify(text);
    for (size_t k = 0; k < result.size(); ++k)
        if (result[k] == Context::Marker && inserted[k] >= 0)
            refuse(m_slots[inserted[k]].name,
                   QStringLiteral("su valor formaría una marca de script"));
    return text;
}

} // namespace scriptrun
