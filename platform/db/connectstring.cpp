/*
 * Splits a connect string into pairs with lower-cased, trimmed keys. A plain value ends at the
 * next semicolon and is trimmed. A braced value runs to the closing brace untrimmed, so
 * "Database={a;b}" gives "a;b". Any text between a closing brace and the next semicolon is
 * dropped.
 */
#include "db/connectstring.h"

namespace db {

QHash<QString, QString> parseConnectString(const QString &text)
{
    QHash<QString, QString> pairs;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype eq = text.indexOf(u'=', i);
        if (eq < 0)
            break;
        const QString key = text.mid(i, eq - i).trimmed().toLower();
        qsizetype j = eq + 1;
        while (j < n && text[j] == u' ')
            ++j;
        QString value;
        if (j < n && text[j] == u'{') {
            const qsizetype close = text.indexOf(u'}', j + 1);
            value = text.mid(j + 1, (close < 0 ? n : close) - j - 1);
            j = close < 0 ? n : close + 1;
            while (j < n && text[j] != u';')
                ++j;
        } else {
            const qsizetype semi = text.indexOf(u';', j);
            value = text.mid(j, (semi < 0 ? n : semi) - j).trimmed();
            j = semi < 0 ? n : semi;
        }
        // An empty key is ignored; a repeated key keeps its last value, as QHash::insert replaces.
        if (!key.isEmpty())
            pairs.insert(key, value);
        i = j + 1;
    }
    return pairs;
}

} // namespace db
