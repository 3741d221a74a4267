#include "db/resultset.h"

#include "db/errors.h"
#include "db/session.h"
#include "vb/conversion.h"

#include <QStringList>

namespace db {
namespace {

const QString kSource = QStringLiteral("Resultset");

QString bracketed(const QString &name)
{
    return u'[' + QString(name).replace(u']', QLatin1String("]]")) + u']';
}

bool isLongType(ColumnType t)
{
    return t == ColumnType::LongVarChar || t == ColumnType::LongVarBinary;
}

bool isDateType(ColumnType t)
{
    return t == ColumnType::Timestamp || t == ColumnType::Date || t == ColumnType::Time;
}

// A value assigned to a column takes the column's type, as the data-access layer converts it.
vb::Variant coerced(const ColumnInfo &column, const vb::Variant &value)
{
    if (value.isNull() || value.isEmpty())
        return vb::Variant::null();
    if (column.type == ColumnType::Bit)
        return vb::Variant(vb::CBool(value));
    if (isDateType(column.type))
        return vb::Variant(vb::CDate(value));
    if (column.type == ColumnType::Decimal && value.isNumberType())
        return vb::Variant(vb::CCur(value));
    return value;
}

} // namespace

Resultset::Resultset(std::shared_ptr<Session> session, std::unique_ptr<ResultData> data,
                     LockType lock)
    : m_session(std::move(session)), m_data(std::move(data)), m_lock(lock)
{
}

Resultset::~Resultset() = default;

void Resultset::requireOpen() const
{
    if (!m_data)
        raise(err::NotOpen, QStringLiteral("El conjunto de resultados está cerrado"), kSource);
}

void Resultset::requireCurrentRow() const
{
    requireOpen();
    if (m_row < m_data->firstRow || m_row >= m_data->rowCount() || m_data->isDeleted(m_row))
        raise(err::NoCurrentRow, QStringLiteral("No hay fila actual"), kSource);
}

void Resultset::requireUpdatable() const
{
    requireOpen();
    if (!isUpdatable())
        raise(err::NotUpdatable, QStringLiteral("El conjunto de resultados no es actualizable"),
              kSource);
}

bool Resultset::eof() const
{
    requireOpen();
    return m_row >= m_data->rowCount();
}

bool Resultset::bof() const
{
    requireOpen();
    return m_row < 0 || m_data->rowCount() == 0;
}

// Deleted rows are passed over by every move.
void Resultset::moveNext()
{
    requireOpen();
    if (eof())
        raise(err::NoCurrentRow, QStringLiteral("No hay fila actual"), kSource);
    cancelUpdate();
    do {
        ++m_row;
        if (m_row == m_data->rowCount() && m_data->stream)
            readNextRows();
    } while (m_row < m_data->rowCount() && m_data->isDeleted(m_row));
}

// The rows passed are dropped and the next ones take their place.
void Resultset::readNextRows()
{
    m_data->firstRow += m_data->values.rowCount();
    try {
        if (!m_data->stream->fetchBatch(m_data->values))
            m_data->stream.reset();
    } catch (...) {
        m_data->stream.reset(); // a failed statement has no more rows: the set is at EOF
        throw;
    }
}

void Resultset::readRest() const
{
    if (!m_data->stream)
        return;
    try {
        while (m_data->stream->fetch(m_data->values)) {
        }
    } catch (...) {
        m_data->stream.reset();
        throw;
    }
    m_data->stream.reset();
}

// A streamed set moved back before the rows it keeps reads its statement again, and shows the
// rows as they are now.
void Resultset::readAgain()
{
    auto cursor = m_session->run(m_data->sql, m_data->params);
    m_data = ResultData::readAll(*cursor);
}

void Resultset::movePrevious()
{
    requireOpen();
    if (m_row < 0)
        raise(err::NoCurrentRow, QStringLiteral("No hay fila actual"), kSource);
    cancelUpdate();
    if (m_data->firstRow > 0 && m_row <= m_data->firstRow)
        readAgain();
    do
        --m_row;
    while (m_row >= 0 && m_data->isDeleted(m_row));
}

void Resultset::moveFirst()
{
    requireOpen();
    cancelUpdate();
    if (m_data->firstRow > 0)
        readAgain();
    m_row = 0;
    while (m_row < m_data->rowCount() && m_data->isDeleted(m_row))
        ++m_row;
}

void Resultset::moveLast()
{
    requireOpen();
    cancelUpdate();
    readRest();
    m_row = m_data->rowCount() - 1;
    while (m_row >= 0 && m_data->isDeleted(m_row))
        --m_row;
    if (m_row < 0)
        m_row = m_data->rowCount();
}

int Resultset::rowCount() const
{
    requireOpen();
    readRest();
    return m_data->rowCount() - m_data->deletedCount;
}

int Resultset::columnCount() const
{
    requireOpen();
    return int(m_data->columns.size());
}

const ColumnInfo &Resultset::column(int ordinal) const
{
    requireOpen();
    if (ordinal < 0 || ordinal >= int(m_data->columns.size()))
        raise(err::ColumnNotFound, QStringLiteral("No existe la columna %1").arg(ordinal), kSource);
    return m_data->columns[ordinal];
}

int Resultset::columnIndex(const QString &name) const
{
    requireOpen();
    // The plain comparison first: it answers the usual spelling without folding case, which
    // scripts pay for on every field they read of every row.
    for (int i = 0; i < int(m_data->columns.size()); ++i) {
        const QString &column = m_data->columns[i].name;
        if (column == name || column.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int Resultset::requireColumn(const QString &name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        raise(err::ColumnNotFound, QStringLiteral("No existe la columna '%1'").arg(name), kSource);
    return i;
}

const vb::Variant &Resultset::value(int ordinal) const
{
    // The common case checked in one place: callers read every field of every row.
    if (m_data && m_editMode == EditMode::None && ordinal >= 0
        && ordinal < int(m_data->columns.size()) && m_row >= m_data->firstRow
        && m_row < m_data->rowCount() && !m_data->isDeleted(m_row))
        return m_data->at(m_row, ordinal);
    column(ordinal);
    if (m_editMode != EditMode::None)
        return m_buffer[ordinal];
    requireCurrentRow();
    return m_data->at(m_row, ordinal);
}

void Resultset::setValue(int ordinal, const vb::Variant &value)
{
    const ColumnInfo &c = column(ordinal);
    if (m_editMode == EditMode::None)
        raise(err::NotEditing,
              QStringLiteral("Falta Edit o AddNew antes de asignar '%1'").arg(c.name), kSource);
    // An edit writes one table: the one that owns the first column assigned.
    const int table = m_data->tableOf(c);
    if (table < 0 || (m_table >= 0 && table != m_table)
        || (c.isIdentity && m_editMode == EditMode::Add))
        raise(err::NotUpdatable,
              QStringLiteral("La columna '%1' no se puede modificar").arg(c.name), kSource);
    m_table = table;
    m_buffer[ordinal] = coerced(c, value);
    m_changed[ordinal] = true;
}

bool Resultset::isUpdatable() const
{
    return m_data && m_lock != LockType::ReadOnly && !m_data->tables.empty();
}

void Resultset::edit()
{
    requireUpdatable();
    requireCurrentRow();
    const int n = int(m_data->columns.size());
    m_buffer.clear();
    for (int c = 0; c < n; ++c)
        m_buffer.push_back(m_data->at(m_row, c));
    m_changed.assign(n, false);
    m_editMode = EditMode::InProgress;
}

void Resultset::addNew()
{
    requireUpdatable();
    m_buffer.assign(m_data->columns.size(), vb::Variant::null());
    m_changed.assign(m_data->columns.size(), false);
    m_editMode = EditMode::Add;
}

void Resultset::cancelUpdate()
{
    m_editMode = EditMode::None;
    m_table = -1;
    m_buffer.clear();
    m_changed.clear();
}

// The WHERE clause that finds the current row as it was read: its key, and every other column
// of the table with the value read (optimistic concurrency by values).
static QString rowCondition(const ResultData &data, int table, int row,
                            std::vector<vb::Variant> &params)
{
    QStringList terms;
    for (std::size_t i = 0; i < data.columns.size(); ++i) {
        const ColumnInfo &c = data.columns[i];
        if (data.tableOf(c) != table || isLongType(c.type))
            continue;
        const QString name = bracketed(c.baseColumn);
        const vb::Variant &value = data.values.at(row, int(i));
        if (value.isNull()) {
            terms << name + QLatin1String(" IS NULL");
        } else if (value.type() == vb::VarType::Currency) {
            // Amounts compare at the four decimals they were read with.
            terms << QStringLiteral("ROUND(%1, 4) = ?").arg(name);
            params.push_back(value);
        } else {
            terms << name + QLatin1String(" = ?");
            params.push_back(value);
        }
    }
    return terms.join(QLatin1String(" AND "));
}

void Resultset::update()
{
    requireUpdatable();
    if (m_editMode == EditMode::None)
        raise(err::NotEditing, QStringLiteral("Update sin Edit ni AddNew"), kSource);
    const std::size_t n = m_data->columns.size();
    Backend &backend = m_session->backend();
    std::vector<vb::Variant> params;
    QStringList names;
    for (std::size_t i = 0; i < n; ++i)
        if (m_changed[i]) {
            names << bracketed(m_data->columns[i].baseColumn);
            params.push_back(m_buffer[i]);
        }
    if (m_table < 0)
        m_table = 0; // AddNew without values: a row of defaults in the set's first table
    const QString table = bracketed(m_data->tables[m_table].name);

    if (m_editMode == EditMode::Add) {
        QString sql;
        if (names.isEmpty())
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
        else
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(
                          table, names.join(QLatin1String(", ")),
                          QStringList(names.size(), QStringLiteral("?")).join(QLatin1String(", ")));
        m_session->run(sql, params);
        for (std::size_t i = 0; i < n; ++i)
            if (m_data->columns[i].isIdentity)
                m_buffer[i] = backend.lastIdentity();
        rereadInsertedRow();
        for (vb::Variant &v : m_buffer)
            m_data->values.push(std::move(v));
        m_data->deleted.push_back(false);
        // The new row becomes current, so its engine-filled key can be read.
        m_row = m_data->rowCount() - 1;
        cancelUpdate();
        return;
    }

    if (names.isEmpty()) {
        cancelUpdate();
        return;
    }
    QStringList assignments;
    for (const QString &name : names)
        assignments << name + QLatin1String(" = ?");
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(table, assignments.join(QLatin1String(", ")),
                                 rowCondition(*m_data, m_table, m_row, params));
    if (m_session->run(sql, params)->rowsAffected() == 0)
        // The edit stays pending: the caller may look at its values and cancel.
        raise(err::RowChanged,
              QStringLiteral("Otro usuario modificó o eliminó la fila después de leerla; no se "
                             "guardaron los cambios"),
              kSource);
    for (std::size_t c = 0; c < n; ++c)
        m_data->at(m_row, int(c)) = m_buffer[c];
    cancelUpdate();
}

// The engine fills defaults and may store values in its own form: the new row is read back
// through its key, so that a later Edit compares with what is really stored.
void Resultset::rereadInsertedRow()
{
    QStringList columns;
    std::vector<int> ordinals;
    for (int i = 0; i < int(m_data->columns.size()); ++i) {
        const ColumnInfo &c = m_data->columns[i];
        if (m_data->tableOf(c) == m_table) {
            columns << bracketed(c.baseColumn);
            ordinals.push_back(i);
        }
    }
    QStringList keys;
    std::vector<vb::Variant> params;
    for (int k : m_data->tables[m_table].keyOrdinals) {
        if (m_buffer[k].isNull())
            return; // a key the engine filled some other way: nothing to find the row by
        keys << bracketed(m_data->columns[k].baseColumn) + QLatin1String(" = ?");
        params.push_back(m_buffer[k]);
    }
    auto cursor = m_session->run(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                     .arg(columns.join(QLatin1String(", ")),
                                          bracketed(m_data->tables[m_table].name),
                                          keys.join(QLatin1String(" AND "))),
                                 params);
    RowStore row(cursor->columnCount());
    if (!cursor->fetch(row))
        return;
    for (std::size_t k = 0; k < ordinals.size(); ++k)
        m_buffer[ordinals[k]] = row.at(0, int(k));
}

void Resultset::deleteRow()
{
    requireUpdatable();
    requireCurrentRow();
    cancelUpdate();
    std::vector<vb::Variant> params;
    const QString sql
        = QStringLiteral("DELETE FROM %1 WHERE %2")
              .arg(bracketed(m_data->tables[0].name), rowCondition(*m_data, 0, m_row, params));
    if (m_session->run(sql, params)->rowsAffected() == 0)
        raise(err::RowChanged,
              QStringLiteral(
                  "Otro usuario modificó o eliminó la fila después de leerla; no se eliminó"),
              kSource);
    m_data->deleted[m_row] = true;
    ++m_data->deletedCount;
}

void Resultset::close()
{
    m_data.reset();
    m_session.reset();
    cancelUpdate();
}

} // namespace db
