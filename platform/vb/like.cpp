#include "like.h"

#include "error.h"

namespace vb {

namespace {

QChar folded(QChar c, CompareMode mode)
{
    return mode == CompareMode::Text ? c.toCaseFolded() : c;
}

// Every '[' needs its ']' and every range its ends in order; VB rejects the whole pattern
// otherwise, whether or not matching would reach the fault.
void validate(QStringView pattern)
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != u'[')
            continue;
        const qsizetype close = pattern.indexOf(u']', i + 1);
        if (close < 0)
            raise(err::InvalidPatternString);
        for (qsizetype j = i + 1; j + 2 < close; ++j) {
            if (pattern[j + 1] == u'-' && !(j == i + 1 && pattern[j] == u'!')) {
                if (pattern[j] > pattern[j + 2])
                    raise(err::InvalidPatternString);
                j += 2;
            }
        }
        i = close;
    }
}

// Text mode ranges follow dictionary order, so "á" is in [a-z] as VB's text compare has it.
bool inRange(QChar c, QChar low, QChar high, CompareMode mode)
{
    if (mode == CompareMode::Binary)
        return c >= low && c <= high;
    const QString text(c);
    return compareStrings(text, QString(low), mode) >= 0 && compareStrings(text, QString(high), mode) <= 0;
}

// Whether `c` is in the list that starts after the '[' at `open`; `next` receives the position
// after its ']'.
bool inList(QStringView pattern, qsizetype open, QChar c, CompareMode mode, qsizetype &next)
{
    const qsizetype close = pattern.indexOf(u']', open + 1);
    qsizetype i = open + 1;
    const bool negate = i < close && pattern[i] == u'!';
    if (negate)
        ++i;
    const QChar ch = folded(c, mode);
    bool found = false;
    while (i < close && !found) {
        if (i + 2 < close && pattern[i + 1] == u'-') {
            found = inRange(c, pattern[i], pattern[i + 2], mode);
            i += 3;
        } else {
            found = ch == folded(pattern[i], mode);
            ++i;
        }
    }
    next = close + 1;
    return found != negate;
}

bool matchesOne(QStringView pattern, qsizetype p, QChar c, CompareMode mode, qsizetype &next)
{
    next = p + 1;
    switch (pattern[p].unicode()) {
    case u'?': return true;
    case u'#': return c >= u'0' && c <= u'9';
    case u'[': return inList(pattern, p, c, mode, next);
    default: return folded(pattern[p], mode) == folded(c, mode);
    }
}

bool isEmptyList(QStringView pattern, qsizetype p)
{
    return p + 1 < pattern.size() && pattern[p] == u'[' && pattern[p + 1] == u']';
}

} // namespace

bool Like(const QString &text, const QString &pattern, CompareMode mode)
{
    const QStringView pat(pattern);
    validate(pat);
    // Greedy matching that backtracks only to the last '*': linear in practice, never exponential.
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starP = -1;
    qsizetype starT = 0;
    while (t < text.size()) {
        if (p < pat.size() && pat[p] == u'*') {
            starP = ++p;
            starT = t;
            continue;
        }
        if (p < pat.size() && isEmptyList(pat, p)) {
            p += 2; // "[]" matches the empty string
            continue;
        }
        qsizetype next = 0;
        if (p < pat.size() && matchesOne(pat, p, text[t], mode, next)) {
            ++t;
            p = next;
            continue;
        }
        if (starP < 0)
            return false;
        p = starP;
        t = ++starT;
    }
    while (p < pat.size() && (pat[p] == u'*' || isEmptyList(pat, p)))
        p += pat[p] == u'*' ? 1 : 2;
    return p == pat.size();
}

} // namespace vb
