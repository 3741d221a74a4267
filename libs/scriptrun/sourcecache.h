#pragma once

#include "vb/dispatch.h"
#include "vb/variant.h"

#include <QList>
#include <QString>

#include <memory>

namespace db {
class Connection;
}

namespace scriptrun {

// The database link of the runners of one thread: the connection itself when the caller handed
// one over (sources are then looked up with a bound parameter), or only its script object when
// a script handed one (the name is then sent as an escaped literal).
struct SourceConnection {
    std::shared_ptr<db::Connection> connection;
    vb::DispatchRef object; // what scripts see as "rdoCBase"
};

// The page sources read during one expansion, so each is read from genFuentes at most once.
class SourceCache {
public:
    // The text of the source a request names: a number is a FueID, anything else a FueNombre
    // (trimmed for the cache, as given for the query). "" for a source that does not exist.
    QString load(const vb::Variant &request, const SourceConnection &link);

private:
    struct Entry {
        int16_t id;
        QString name;
        QString text;
    };
    std::vector<Entry> m_entries{Entry{0, QString(), QString()}};
};

} // namespace scriptrun
