#pragma once

namespace db {

class Connection;

// A unit of work that undoes only its own writes: it begins a transaction when the caller holds
// none, and otherwise sets a savepoint in the caller's transaction. Without commit() its work is
// undone when the guard goes; inside a caller's transaction what it kept after commit() stays
// the caller's to commit or undo.
class OwnTransaction {
public:
    explicit OwnTransaction(Connection &connection);
    ~OwnTransaction();
    OwnTransaction(const OwnTransaction &) = delete;
    OwnTransaction &operator=(const OwnTransaction &) = delete;

    void commit();

private:
    // Whether the transaction or savepoint this guard opened is still open.
    bool open() const;

    Connection &m_connection;
    int m_outerDepth;
    bool m_done = false;
};

} // namespace db
