#pragma once

#include <QString>

namespace db {

// Cursor kinds of OpenResultset, numbered as the data-access constants scripts pass.
enum class CursorType : int {
    ForwardOnly = 0,
    Keyset = 1,
    Dynamic = 2,
    Static = 3,
};

// Concurrency of a result set, numbered as the data-access constants scripts pass.
// Values: an update succeeds only while the stored row still holds the values that were read.
enum class LockType : int {
    ReadOnly = 1,
    Pessimistic = 2,
    RowVersion = 3,
    Values = 4,
    Batch = 5,
};

// Column data types as ODBC numbers them; the grid relies on Bit being -7.
enum class ColumnType : int {
    Char = 1,
    Numeric = 2,
    Decimal = 3,
    Integer = 4,
    SmallInt = 5,
    Float = 6,
    Real = 7,
    Double = 8,
    Date = 9,
    Time = 10,
    Timestamp = 11,
    VarChar = 12,
    LongVarChar = -1,
    Binary = -2,
    VarBinary = -3,
    LongVarBinary = -4,
    BigInt = -5,
    TinyInt = -6,
    Bit = -7,
};

// What a result set knows about one of its columns.
struct ColumnInfo {
    QString name;
    ColumnType type = ColumnType::VarChar;
    int size = 0;            // characters for text, bytes for the rest
    QString baseTable;       // the table the column comes from; empty for expressions
    QString baseColumn;      // its name in that table
    bool isKey = false;      // part of the base table's primary key
    bool isIdentity = false; // filled by the engine on insert
};

// The edit state of a result set, numbered as the data-access EditMode.
enum class EditMode : int {
    None = 0,
    InProgress = 1, // Edit
    Add = 2,        // AddNew
};

} // namespace db
