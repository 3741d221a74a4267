#pragma once

#include "db/rowstore.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace db {

// The rows of a statement, read for the caller as it asks for them. Once a set has proved long,
// reading moves to a thread of its own that stays a few thousand rows ahead: a view of a month
// of journal lines is then read from the engine while the caller lays out the rows already read,
// instead of one after the other.
//
// `read` steps the statement and appends one row to the store it is given, returning false at
// the end; it runs on the caller's thread or on the reading thread, never on both at once, and
// not at all once the end or a failure was reached. A failure it raises reaches the caller at
// the fetch of the row it happened on, after every row read before it.
class ReadAhead {
public:
    using ReadRow = std::function<bool(RowStore &)>;

    // Reads on the caller's thread until told to read ahead.
    ReadAhead(int columns, ReadRow read);
    // Stops the reading thread; the statement is no longer used when it returns.
    ~ReadAhead();
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;

    // Moves reading to a thread of its own once `rows` more rows were fetched: short sets, which
    // are most of them, never start one. For a caller that works on each row as it fetches it;
    // one that only stores them gains nothing from a second thread.
    void readAheadAfter(int rows);
    // Appends the next row to `rows`; false at the end.
    bool fetch(RowStore &rows);
    // Replaces the rows in `rows` with the next ones: a row, or a batch read ahead (whose values
    // then change hands without being copied). False, with `rows` left empty, at the end.
    bool fetchBatch(RowStore &rows);
    // Reads every row left into memory now, so that the statement can end; later fetches give
    // them (and the failure that ended them, in its place).
    void readRest();

private:
    using Batch = std::unique_ptr<RowStore>;

    void startThread();
    // What a fetch past the last row gives: false, or the failure that ended reading, once.
    bool endOfRows();
    void readOnThread();
    // Reads rows into `batch` until it is full or the statement ends; false at the end.
    bool fill(RowStore &batch, std::size_t rows);
    // The next batch read ahead, waiting for the thread; null once none are left. `used`, if
    // any, goes back to the thread to be emptied and refilled there, where its values were made.
    Batch nextBatch(Batch used);
    // Whether fetch reads the statement itself: no thread, and nothing read ahead.
    bool readsDirectly() const { return !m_thread.joinable() && !m_ended && m_ready.empty(); }

    const int m_columns;
    const ReadRow m_read;
    int m_rowsBeforeThread = -1; // -1: never

    // The batch being handed out, and its next row; owned by the caller's thread. After
    // fetchBatch it holds the caller's previous rows, all passed.
    Batch m_current;
    int m_currentRow = 0;

    std::mutex m_mutex;
    std::condition_variable m_rowsReady; // a batch was read, or reading ended
    std::condition_variable m_roomFree;  // the caller took a batch, or wants the rest now
    std::deque<Batch> m_ready;
    std::vector<Batch> m_spare; // batches the caller is done with, for the thread to refill
    std::exception_ptr m_failure;
    bool m_ended = false;   // read returned false or raised
    bool m_readAll = false; // the caller wants every row now, without bound
    bool m_stop = false;    // the caller is going away
    std::thread m_thread;
};

} // namespace db
