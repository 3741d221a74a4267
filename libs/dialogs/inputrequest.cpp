/*
 * Converts between the input box's default text and the value of its date or amount control. The
 * default's prefix chooses the kind, and the rest becomes the control's first value; the control's
 * value later becomes the answer text.
 */
#include "inputrequest.h"

#include "vb/conversion.h"
#include "vb/format.h"

namespace dialogs {

namespace {
bool startsWithPrefix(const QString &text, QLatin1String prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}
} // namespace

// For example, "CALCCTL:12.5" gives Amount and leaves "12.5" in defaultValue. Text with neither
// prefix is left unchanged.
InputKind takeInputKind(QString &defaultValue)
{
    static const QLatin1String datePrefix("vymdate:");
    static const QLatin1String amountPrefix("calcctl:");
    if (startsWithPrefix(defaultValue, datePrefix)) {
        defaultValue.remove(0, datePrefix.size());
        return InputKind::Date;
    }
    if (startsWithPrefix(defaultValue, amountPrefix)) {
        defaultValue.remove(0, amountPrefix.size());
        return InputKind::Amount;
    }
    return InputKind::Text;
}

vb::Variant initialValue(InputKind kind, const QString &defaultValue)
{
    switch (kind) {
    case InputKind::Date:
        // Text that is not a date gives an empty value instead of a failed conversion.
        if (!vb::IsDate(vb::Variant(defaultValue)))
            return {};
        return vb::Variant(vb::CDate(vb::Variant(defaultValue)));
    case InputKind::Amount: // the amount box reads the text, decimal places and all
    case InputKind::Text:
        break;
    }
    return vb::Variant(defaultValue);
}

QString answerText(const vb::Variant &value)
{
    if (value.type() == vb::VarType::Date)
        return vb::FormatDateTime(value, vb::kShortDate);
    if (value.isEmpty() || value.isNull())
        return {};
    // Text is converted to a number and back to text.
    return vb::CStr(vb::Variant(vb::CDbl(value)));
}

} // namespace dialogs
