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

// Matches `c` against the one-character element at pattern[p] (not a '%'); advances p past it.
bool matchOne(QChar c, QStringView pattern, qsizetype &p, QChar escape)
{
    const QChar pc = pattern[p];
    if (!escape.isNull() && pc == escape && p + 1 < pattern.size()) {
        p += 2;
        return fold(c) == fold(pattern[p - 1]);
    }
    if (pc == u'_') {
        ++p;
        return true;
    }
    if (pc == u'[') {
        qsizetype after = p + 1;
        bool valid = false;
        const bool matched = matchClass(pattern, after, fold(c), valid);
        if (valid) {
            p = after;
            return matched;
        }
    }
    ++p;
    return fold(c) == fold(pc);
}

} // namespace

int compareText(QStringView a, QStringView b)
{
    const int c = withoutTrailingBlanks(a).compare(withoutTrailingBlanks(b), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool likeMatch(QStringView text, QStringView pattern, QChar escape)
{
    const auto isWildcard = [&](qsizetype p) {
        return pattern[p] == u'%'
               && !(!escape.isNull() && pattern[p] == escape && p + 1 < pattern.size());
    };
    // Every element but '%' takes exactly one character, so a later '%' can absorb whatever an
    // earlier one could: going back to the last '%' alone is enough, and the match costs at most
    // text × pattern steps however many '%' there are.
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype afterWildcard = -1;
    qsizetype wildcardText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && isWildcard(p)) {
            afterWildcard = ++p;
            wildcardText = t;
            continue;
        }
        qsizetype next = p;
        if (p < pattern.size() && matchOne(text[t], pattern, next, escape)) {
            p = next;
            ++t;
            continue;
        }
        if (afterWildcard < 0)
            return false;
        p = afterWildcard;
        t = ++wildcardText;
    }
    while (p < pattern.size() && isWildcard(p))
        ++p;
    return p == pattern.size();
}

} // namespace db
