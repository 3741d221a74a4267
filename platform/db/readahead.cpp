/*
 * Hands a statement's rows to the caller. At first it calls the read function directly; after the
 * count given to readAheadAfter, it hands out batches that a worker thread fills. The two threads
 * share m_ready, m_spare, m_failure and the flags under m_mutex: the thread waits on m_roomFree
 * for room, and the caller waits on m_rowsReady for a batch. Batches the caller has used return
 * through m_spare to be refilled, and a failure is kept until every earlier row has been fetched.
 */
#include "db/readahead.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace db {

namespace {

// Rows are handed over a batch at a time, so that the two threads meet once every few hundred
// rows; a few thousand rows ahead is enough to keep the caller from waiting without holding a
// long set in memory.
constexpr std::size_t kBatchRows = 256;
// The thread pauses once 16 batches of 256, that is 4096 rows, wait unread.
constexpr std::size_t kBatchesAhead = 16;

} // namespace

ReadAhead::ReadAhead(int columns, ReadRow read) : m_columns(columns), m_read(std::move(read)) {}

ReadAhead::~ReadAhead()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_roomFree.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void ReadAhead::readAheadAfter(int rows)
{
    // A count of 0 becomes 1, so the thread still starts after the next row; the default of -1
    // never starts it.
    m_rowsBeforeThread = std::max(rows, 1);
}

bool ReadAhead::fetch(RowStore &rows)
{
    if (readsDirectly()) {
        bool row = false;
        try {
            row = m_read(rows);
        } catch (...) {
            // Marking the end turns readsDirectly false, so later fetches find no batch and return
            // false instead of reading the statement again.
            m_ended = true;
            throw;
        }
        if (!row)
            m_ended = true;
        else if (m_rowsBeforeThread > 0 && --m_rowsBeforeThread == 0)
            startThread();
        return row;
    }
    // When no batch is held or the held one is used up, the used one goes back to the thread and
    // the next is taken.
    while (!m_current || m_currentRow == m_current->rowCount()) {
        m_current = nextBatch(std::move(m_current));
        m_currentRow = 0;
        if (!m_current)
            return endOfRows();
    }
    for (int c = 0; c < m_columns; ++c)
        rows.push(std::move(m_current->at(m_currentRow, c)));
    ++m_currentRow;
    return true;
}

bool ReadAhead::fetchBatch(RowStore &rows)
{
    // A batch partly handed out by fetch must finish row by row, or the swap below would lose its
    // remaining rows.
    const bool partPassed = m_current && m_currentRow < m_current->rowCount();
    if (readsDirectly() || partPassed) {
        rows.clear();
        return fetch(rows);
    }
    Batch next = nextBatch(std::move(m_current));
    if (!next) {
        rows.clear();
        return endOfRows();
    }
    rows.swap(*next);
    m_current = std::move(next);
    // m_current now holds the caller's old rows, all marked passed, so the next call sends them to
    // m_spare.
    m_currentRow = m_current->rowCount();
    return true;
}

bool ReadAhead::endOfRows()
{
    // std::exchange makes the failure raise once; later fetches return false.
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
    return false;
}

void ReadAhead::readRest()
{
    if (m_thread.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            // Lifting the bound lets the thread queue every row; waiting for m_ended ensures it
            // has.
            m_readAll = true;
        }
        m_roomFree.notify_one();
        {
            std::unique_lock lock(m_mutex);
            m_rowsReady.wait(lock, [this] { return m_ended; });
        }
        m_thread.join();
        return;
    }
    if (m_ended)
        return;
    auto batch = std::make_unique<RowStore>(m_columns);
    try {
        while (m_read(*batch)) {
        }
    } catch (...) {
        // Rows read before the failure are still queued; endOfRows raises it after them.
        m_failure = std::current_exception();
    }
    m_ended = true;
    if (batch->rowCount() > 0)
        m_ready.push_back(std::move(batch));
}

void ReadAhead::startThread()
{
    try {
        m_thread = std::thread([this] { readOnThread(); });
    } catch (const std::system_error &) {
        // No thread to be had: the caller goes on reading the rows itself.
    }
}

void ReadAhead::readOnThread()
{
    for (;;) {
        Batch batch;
        {
            std::unique_lock lock(m_mutex);
            m_roomFree.wait(lock, [this] {
                return m_stop || m_readAll || m_ready.size() < kBatchesAhead;
            });
            if (m_stop)
                return;
            if (m_spare.empty()) {
                batch = std::make_unique<RowStore>(m_columns);
            } else {
                batch = std::move(m_spare.back());
                m_spare.pop_back();
            }
        }
        // A reused batch is emptied here, on the reading thread.
        batch->clear();
        bool more = false;
        std::exception_ptr failure;
        try {
            more = fill(*batch, kBatchRows);
        } catch (...) {
            failure = std::current_exception();
        }
        {
            std::lock_guard lock(m_mutex);
            if (batch->rowCount() > 0)
                m_ready.push_back(std::move(batch));
            if (!more) {
                m_failure = failure;
                // Set under the same lock as the last batch, so the caller sees the failure only
                // after those rows.
                m_ended = true;
            }
        }
        m_rowsReady.notify_one();
        if (!more)
            return;
    }
}

bool ReadAhead::fill(RowStore &batch, std::size_t rows)
{
    while (std::size_t(batch.rowCount()) < rows) {
        if (!m_read(batch))
            return false;
    }
    return true;
}

ReadAhead::Batch ReadAhead::nextBatch(Batch used)
{
    Batch next;
    {
        std::unique_lock lock(m_mutex);
        if (used)
            m_spare.push_back(std::move(used));
        m_rowsReady.wait(lock, [this] { return !m_ready.empty() || m_ended; });
        if (!m_ready.empty()) {
            next = std::move(m_ready.front());
            m_ready.pop_front();
        }
    }
    if (next)
        m_roomFree.notify_one();
    else if (m_thread.joinable())
        m_thread.join(); // it has read its last row
    return next;
}

} // namespace db
