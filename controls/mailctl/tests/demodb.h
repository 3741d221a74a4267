#pragma once

#include "db/connection.h"

#include <QTemporaryDir>

namespace mailtest {

// A fresh demo database: its contacts with e-mail addresses in three categories, and one more
// supplier, "O'Brien, Juan", whose name has a quote.
class DemoDb {
public:
    DemoDb();

    QTemporaryDir dir;
    db::Connection connection;
};

} // namespace mailtest
