#include "db/textrules.h"

namespace db {
namespace {

QStringView withoutTrailingBlanks(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.first(n);
}

QChar fold(QChar c)
{
    return c.toCaseFolded();
}

// Matches one bracket class at pattern[p] (just after '['); advances p past ']'.
// A '[' without its ']' is taken literally, as SQL Server does.
bool matchClass(QStringView pattern, qsizetype &p, QChar c, bool &valid)
{
    qsizetype k = p;
    bool negate = false;
    if (k < pattern.size() && pattern[k] == u'^') {
        negate = true;
        ++k;
    }
    bool found = false;
    bool first = true;
    while (k < pattern.size() && (pattern[k] != u']' || first)) {
        first = false;
        const QChar low = fold(pattern[k]);
        if (k + 2 < pattern.size() && pattern[k + 1] == u'-' && pattern[k + 2] != u']') {
            const QChar high = fold(pattern[k + 2]);
            if (c >= low && c <= high)
                found = true;
            k += 3;
        } else {
            if (c == low)
                found = true;
            ++k;
        }
    }
    if (k >= pattern.size()) {
        valid = false;
        return false;
    }
    valid = true;
    p = k + 1;
    return found != negate;
}

bool matchFrom(QStringView text, qsizetype t, QStringView pattern, qsizetype p, QChar escape)
{
    while (p < pattern.size()) {
        const QChar pc = pattern[p];
        if (!escape.isNull() && pc == escape && p + 1 < pattern.size()) {
            if (t >= text.size() || fold(text[t]) != fold(pattern[p + 1]))
                return false;
            p += 2;
            ++t;
        } else if (pc == u'%') {
            while (p < pattern.size() && pattern[p] == u'%')
                ++p;
            if (p == pattern.size())
                return true;
            for (qsizetype k = t; k <= text.size(); ++k)
                if (matchFrom(text, k, pattern, p, escape))
                    return true;
            return false;
        } else if (pc == u'_') {
            if (t >= text.size())
                return false;
            ++p;
            ++t;
        } else if (pc == u'[') {
            if (t >= text.size())
                return false;
            qsizetype after = p + 1;
            bool valid = false;
            const bool matched = matchClass(pattern, after, fold(text[t]), valid);
            if (valid) {
                if (!matched)
                    return false;
                p = after;
                ++t;
            } else {
                if (text[t] != u'[')
                    return false;
                ++p;
                ++t;
            }
        } else {
            if (t >= text.size() || fold(text[t]) != fold(pc))
                return false;
            ++p;
            ++t;
        }
    }
    return t == text.size();
}

} // namespace

int compareText(QStringView a, QStringView b)
{
    const int c = withoutTrailingBlanks(a).compare(withoutTrailingBlanks(b), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool likeMatch(QStringView text, QStringView pattern, QChar escape)
{
    return matchFrom(text, 0, pattern, 0, escape);
}

} // namespace db
