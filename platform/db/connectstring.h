#pragma once

#include <QHash>
#include <QString>

namespace db {

// The "key=value;key={value}" pairs of a connect string, keys in lower case.
QHash<QString, QString> parseConnectString(const QString &text);

} // namespace db
