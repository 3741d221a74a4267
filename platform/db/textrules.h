#pragma once

#include <QString>
#include <QStringView>

namespace db {

// SQL Server's default text rules, which the SQLite engine imitates.

// Compares without regard to case (beyond ASCII too) and ignoring trailing blanks: -1, 0 or 1.
int compareText(QStringView a, QStringView b);

// LIKE with %, _, [abc], [a-z], [^abc] and an optional escape character, without regard to case.
bool likeMatch(QStringView text, QStringView pattern, QChar escape = QChar());

} // namespace db
