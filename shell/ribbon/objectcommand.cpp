/*
 * Parses the text forms used by object commands. These are the object name before "<prm>", the
 * "Method:=values" form, the two-letter code list joined by "|", and the key pairs joined by ";;".
 * Numeric values go through the vb conversion helpers, so a value that does not fit its width
 * raises a vb::Error instead of being cut.
 */
#include "objectcommand.h"

#include "vb/conversion.h"
#include "vb/error.h"

#include <cmath>

namespace ribbon {

namespace {

const QString kOpenTag = QStringLiteral("<prm>");
const QString kCloseTag = QStringLiteral("</prm>");

vb::Variant leadingNumber(const QString &value)
{
    // Val reads only the leading number, so "7abc" gives 7 and "abc" gives 0 before CLng, CInt or
    // CByte rounds it.
    return vb::Variant(vb::Val(value));
}

} // namespace

std::optional<ObjectCommand> ParseObjectCommand(const QString &comando)
{
    // The tag search ignores case: "WEmpresas<PRM>x" splits at "<PRM>".
    const qsizetype at = comando.indexOf(kOpenTag, 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    // The object name is trimmed; the parameter text keeps its blanks but loses every tag.
    return ObjectCommand{comando.left(at).trimmed(), QuitarTagsPrm(comando.mid(at))};
}

QString QuitarTagsPrm(QString text)
{
    text.remove(kCloseTag, Qt::CaseInsensitive);
    text.remove(kOpenTag, Qt::CaseInsensitive);
    return text;
}

QString MethodForm::requireValores() const
{
    if (!valores)
        vb::raise(vb::err::SubscriptOutOfRange);
    return *valores;
}

MethodForm SplitMethod(const QString &parametros)
{
    // Only the text between the first and second ":=" becomes the values: "A:=b:=c" gives metodo
    // "A" and valores "b". "A:=" gives empty but present values, unlike "A".
    const QStringList parts = parametros.split(QStringLiteral(":="));
    MethodForm form{parts.at(0).trimmed(), std::nullopt};
    if (parts.size() > 1)
        form.valores = parts.at(1).trimmed();
    return form;
}

CodeList::CodeList(const QString &valores)
{
    // The first two characters, upper-cased, are the key and the rest is the value; a repeated
    // code overwrites the earlier entry. has() does not upper-case the asked code, so lookups must
    // pass it upper-case.
    for (const QString &item : valores.split(QLatin1Char('|')))
        m_values.insert(item.left(2).toUpper(), item.mid(2));
}

int32_t CodeList::Long(const QString &code, int32_t defaultValue) const
{
    return has(code) ? vb::CLng(leadingNumber(m_values.value(code))) : defaultValue;
}

int16_t CodeList::Integer(const QString &code, int16_t defaultValue) const
{
    return has(code) ? vb::CInt(leadingNumber(m_values.value(code))) : defaultValue;
}

uint8_t CodeList::Byte(const QString &code, uint8_t defaultValue) const
{
    return has(code) ? vb::CByte(leadingNumber(m_values.value(code))) : defaultValue;
}

QString CodeList::Text(const QString &code, const QString &defaultValue) const
{
    return has(code) ? m_values.value(code).trimmed() : defaultValue;
}

KeyPairs ParseKeyPairs(const QString &parametros)
{
    KeyPairs pairs;
    // Items without ":=" are skipped and unknown keys ignored. A value stops at any further ":=",
    // and a repeated key keeps its last value.
    for (const QString &item : parametros.split(QStringLiteral(";;"))) {
        const qsizetype at = item.indexOf(QStringLiteral(":="));
        if (at < 0)
            continue;
        const QString key = item.left(at).toLower();
        const QString value = item.mid(at + 2).section(QStringLiteral(":="), 0, 0);
        if (key == QLatin1String("ide"))
            pairs.ide = vb::CLng(vb::Variant(value));
        else if (key == QLatin1String("idt"))
            pairs.idt = vb::CByte(vb::Variant(value));
        else if (key == QLatin1String("mprms"))
            pairs.mprms = value;
    }
    return pairs;
}

} // namespace ribbon
