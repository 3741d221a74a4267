#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

namespace db::tsql {

// A statement in SQLite's dialect. A procedure call ("EXEC name args") comes back as the
// procedure's name and a SELECT that evaluates its arguments.
struct Translation {
    QString sql;
    QString procedure;
};

// Rewrites SQL Server statements for SQLite through tokens and a tree of parenthesised groups
// (never by pattern matching over the text). Constructs SQLite cannot express raise
// err::Untranslatable with the position. Translations are cached by statement text; safe to
// share between threads.
class Translator {
public:
    static Translator &instance();

    Translation translate(const QString &sql);

private:
    static constexpr int kCacheLimit = 20000;
    QMutex m_mutex;
    QHash<QString, Translation> m_cache;
};

// The uncached rewrite.
Translation translateStatement(const QString &sql);

} // namespace db::tsql
