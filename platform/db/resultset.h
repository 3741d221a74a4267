#pragma once

#include "db/types.h"
#include "vb/variant.h"

#include <QString>

#include <memory>
#include <vector>

namespace db {

class Session;
struct ResultData;

// The rows of one statement, with a current row, shaped like the data-access result set.
//
// Several sets may be open on one connection and one may be updated while another is iterated:
// each shows the rows as they were when it opened. Most sets read their rows when they open; a
// forward-only read-only set (the common read from front to back) reads a row at a time where
// the backend allows it, and reads whatever the caller asks of it later (RowCount, MoveLast,
// moving back) when asked. What callers see differs only where no caller of the system goes: a
// statement that fails on a later row (an expression the engine cannot compute for that row)
// raises on the MoveNext that reaches the row rather than on opening; and such a set moved back
// before rows it has dropped reads its statement again, showing the rows as they are now (and
// fails with err::NotOpen once the connection is closed).
//
// A set opened with a lock other than ReadOnly writes, through the primary key, each base table
// whose whole key is among its columns; over a join, an edit writes the one table that owns the
// columns assigned (Delete removes from the first such table). Update checks by values: it fails
// with err::RowChanged when the stored row no longer holds what was read, and nothing is written.
class Resultset {
public:
    Resultset(std::shared_ptr<Session> session, std::unique_ptr<ResultData> data, LockType lock);
    ~Resultset();
    Resultset(const Resultset &) = delete;
    Resultset &operator=(const Resultset &) = delete;

    bool eof() const;
    bool bof() const;
    void moveNext();
    void movePrevious();
    void moveFirst();
    void moveLast();
    int rowCount() const;
    // 0-based position of the current row; -1 before the first, rowCount() after the last.
    int absolutePosition() const { return m_row; }

    int columnCount() const;
    const ColumnInfo &column(int ordinal) const; // err::ColumnNotFound outside the range
    // Ordinal of a column by name without regard to case; -1 when there is none.
    int columnIndex(const QString &name) const;
    // err::ColumnNotFound for an unknown name.
    int requireColumn(const QString &name) const;

    // The current row's value (the edit buffer while editing); err::NoCurrentRow at EOF/BOF.
    // The reference is valid until the set moves, edits or closes.
    const vb::Variant &value(int ordinal) const;
    const vb::Variant &value(const QString &name) const { return value(requireColumn(name)); }
    // Only while editing; err::NotUpdatable for a column that is not of the updatable table.
    void setValue(int ordinal, const vb::Variant &value);
    void setValue(const QString &name, const vb::Variant &value)
    {
        setValue(requireColumn(name), value);
    }

    bool isUpdatable() const;
    EditMode editMode() const { return m_editMode; }
    void edit();
    void addNew();
    void update();
    void cancelUpdate();
    void deleteRow();
    void close();
    bool isClosed() const { return m_data == nullptr; }

private:
    void requireOpen() const;
    void requireCurrentRow() const;
    void requireUpdatable() const;
    void readNextRows();
    void readRest() const;
    void readAgain();
    void rereadInsertedRow();

    std::shared_ptr<Session> m_session;
    std::unique_ptr<ResultData> m_data;
    LockType m_lock;
    int m_row = 0;
    EditMode m_editMode = EditMode::None;
    int m_table = -1; // the table the pending edit writes (ResultData::tables)
    std::vector<vb::Variant> m_buffer;
    std::vector<bool> m_changed;
};

} // namespace db
