#pragma once

namespace db {

class Connection;

// Begins a transaction unless the caller already holds one, and undoes only its own: work done
// inside a caller's transaction stays the caller's to commit or undo. Without commit() the own
// transaction is rolled back when the guard goes.
class OwnTransaction {
public:
    explicit OwnTransaction(Connection &connection);
    ~OwnTransaction();
    OwnTransaction(const OwnTransaction &) = delete;
    OwnTransaction &operator=(const OwnTransaction &) = delete;

    void commit();

private:
    Connection &m_connection;
    bool m_own;
    bool m_done = false;
};

} // namespace db
