#include "db/readahead.h"

#include "vb/error.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// A statement of `rows` numbered rows that fails instead of giving row `failAt` (0 = never),
// and records who read it and when.
class Numbers {
public:
    explicit Numbers(int rows, int failAt = 0) : m_rows(rows), m_failAt(failAt) {}

    db::ReadAhead::ReadRow reader()
    {
        return [this](db::RowStore &store) {
            EXPECT_EQ(m_reading.fetch_add(1), 0) << "read on two threads at once";
            EXPECT_FALSE(m_ended) << "read after the end";
            const int next = m_read + 1;
            bool row = next <= m_rows;
            if (next == m_failAt) {
                m_ended = true;
                --m_reading;
                vb::raise(vb::err::Overflow);
            }
            if (row) {
                store.push(vb::Variant(int32_t(next)));
                m_read = next;
                if (std::this_thread::get_id() != m_caller)
                    ++m_readElsewhere;
            } else {
                m_ended = true;
            }
            --m_reading;
            return row;
        };
    }
    int read() const { return m_read; }
    int readElsewhere() const { return m_readElsewhere; }

private:
    const int m_rows;
    const int m_failAt;
    const std::thread::id m_caller = std::this_thread::get_id();
    std::atomic<int> m_reading = 0;
    std::atomic<int> m_read = 0;
    std::atomic<int> m_readElsewhere = 0;
    std::atomic<bool> m_ended = false;
};

// Fetches up to `count` rows (all with -1); the numbers fetched.
std::vector<int> fetch(db::ReadAhead &ahead, int count = -1)
{
    std::vector<int> numbers;
    db::RowStore rows(1);
    while (count-- != 0 && ahead.fetch(rows))
        numbers.push_back(rows.at(rows.rowCount() - 1, 0).asLong());
    return numbers;
}

std::vector<int> range(int from, int to)
{
    std::vector<int> numbers;
    for (int n = from; n <= to; ++n)
        numbers.push_back(n);
    return numbers;
}

// Asked to, a long set is read on a thread of its own once its first rows were fetched.
TEST(ReadAhead, ALongSetIsReadOnAThreadOfItsOwnInOrder)
{
    for (const int rows : {0, 5, 10, 11, 5000}) {
        for (const bool readAhead : {false, true}) {
            Numbers statement(rows);
            db::ReadAhead ahead(1, statement.reader());
            if (readAhead)
                ahead.readAheadAfter(10);
            EXPECT_EQ(fetch(ahead), range(1, rows)) << rows;
            db::RowStore more(1);
            EXPECT_FALSE(ahead.fetch(more));
            EXPECT_EQ(statement.readElsewhere(), readAhead ? std::max(0, rows - 10) : 0) << rows;
        }
    }
}

// Rows read ahead change hands a batch at a time, in order, also mixed with single fetches.
TEST(ReadAhead, BatchesHandOverTheRowsReadAhead)
{
    Numbers statement(5000);
    db::ReadAhead ahead(1, statement.reader());
    ahead.readAheadAfter(10);
    std::vector<int> numbers;
    int largestBatch = 0;
    db::RowStore batch(1);
    for (int i = 0;; ++i) {
        if (i % 3 == 2) {
            const std::vector<int> one = fetch(ahead, 1);
            numbers.insert(numbers.end(), one.begin(), one.end());
            continue;
        }
        if (!ahead.fetchBatch(batch))
            break;
        largestBatch = std::max(largestBatch, batch.rowCount());
        for (int r = 0; r < batch.rowCount(); ++r)
            numbers.push_back(batch.at(r, 0).asLong());
    }
    EXPECT_EQ(batch.rowCount(), 0);
    EXPECT_EQ(numbers, range(1, 5000));
    EXPECT_GT(largestBatch, 1);
}

// The rows before a failure are all given; the failure raises once, where it happened, and the
// set then ends; whether it was met while the caller read, on the thread, or when the caller
// asked for the rest at once.
TEST(ReadAhead, AFailureRaisesAtTheRowItHappenedOn)
{
    for (const int failAt : {3, 2000}) {
        for (const bool readRest : {false, true}) {
            Numbers statement(5000, failAt);
            db::ReadAhead ahead(1, statement.reader());
            ahead.readAheadAfter(10);
            EXPECT_EQ(fetch(ahead, 2), range(1, 2));
            if (readRest)
                ahead.readRest();
            EXPECT_EQ(fetch(ahead, failAt - 3), range(3, failAt - 1));
            db::RowStore rows(1);
            try {
                ahead.fetch(rows);
                ADD_FAILURE() << "no failure at " << failAt;
            } catch (const vb::Error &e) {
                EXPECT_EQ(e.number(), vb::err::Overflow);
            }
            EXPECT_FALSE(ahead.fetch(rows)) << failAt << readRest;
            EXPECT_EQ(statement.read(), failAt - 1);
        }
    }
}

// Asking for the rest reads every row now, so that the statement can end; the caller then
// fetches them in order from memory.
TEST(ReadAhead, TheRestIsReadAtOnceWhenAsked)
{
    for (const int fetchedFirst : {4, 1500}) {
        Numbers statement(5000);
        db::ReadAhead ahead(1, statement.reader());
        ahead.readAheadAfter(10);
        EXPECT_EQ(fetch(ahead, fetchedFirst), range(1, fetchedFirst));
        ahead.readRest();
        EXPECT_EQ(statement.read(), 5000);
        EXPECT_EQ(fetch(ahead), range(fetchedFirst + 1, 5000));
    }
}

// A caller that goes away early stops the thread, which is waiting for room or reading a batch;
// the statement is not read once the reader is gone.
TEST(ReadAhead, LeavingEarlyStopsTheReading)
{
    for (const int fetchedFirst : {11, 100}) {
        Numbers statement(1'000'000);
        {
            db::ReadAhead ahead(1, statement.reader());
            ahead.readAheadAfter(10);
            EXPECT_EQ(fetch(ahead, fetchedFirst), range(1, fetchedFirst));
        }
        const int readWhenLeft = statement.read();
        EXPECT_LT(readWhenLeft, 100'000) << "read far past what the caller wanted";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(statement.read(), readWhenLeft);
    }
}

} // namespace
