#include "owntransaction.h"

#include "connection.h"
#include "vb/error.h"

namespace db {

OwnTransaction::OwnTransaction(Connection &connection)
    : m_connection(connection), m_own(connection.transactionDepth() == 0)
{
    if (m_own)
        m_connection.beginTrans();
}

OwnTransaction::~OwnTransaction()
{
    if (m_own && !m_done) {
        try {
            m_connection.rollbackTrans();
        } catch (const vb::Error &) {
        }
    }
}

void OwnTransaction::commit()
{
    if (m_own)
        m_connection.commitTrans();
    m_done = true;
}

} // namespace db
