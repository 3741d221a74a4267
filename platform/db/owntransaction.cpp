#include "owntransaction.h"

#include "connection.h"
#include "vb/error.h"

namespace db {

OwnTransaction::OwnTransaction(Connection &connection)
    : m_connection(connection), m_outerDepth(connection.transactionDepth())
{
    if (m_outerDepth == 0)
        m_connection.beginTrans();
    else
        m_connection.saveTrans();
}

OwnTransaction::~OwnTransaction()
{
    if (m_done || !open())
        return;
    try {
        if (m_outerDepth == 0)
            m_connection.rollbackTrans();
        else
            m_connection.rollbackToSave();
    } catch (const vb::Error &) {
    }
}

bool OwnTransaction::open() const
{
    // Whoever rolled the whole transaction back meanwhile also ended this unit of work.
    return m_connection.transactionDepth() > m_outerDepth;
}

void OwnTransaction::commit()
{
    // Work already undone by someone else must not pass for committed: these raise then.
    if (m_outerDepth == 0)
        m_connection.commitTrans();
    else
        m_connection.releaseSave();
    m_done = true;
}

} // namespace db
