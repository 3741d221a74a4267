/*
 * Copies the seed's rows from a reference database into a target, one table at a time in
 * seedTables order. For each table, bringTable reads every reference row with SELECT *. A
 * TableWriter built from those column names checks by key whether the target already has the row
 * and inserts it if not. For System tables it also updates every column that is neither a key nor
 * a user column. Untouched tables are skipped, and any failure is raised again with the table name
 * and the row's key in front.
 */
#include "db/systemcontent.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <vector>

namespace dbsetup {
namespace {

// Builds the WHERE body for a key: {"A","B"} gives "A = ? AND B = ?", and an empty list gives an
// empty string.
QString conditions(const QStringList &columns)
{
    QStringList parts;
    for (const QString &column : columns)
        parts << column + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}

// A count of 3 gives "?, ?, ?".
QString placeholders(qsizetype count)
{
    return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
}

// The statements that bring one table's rows, built once from the reference's columns.
class TableWriter {
public:
    TableWriter(const SeedTable &table, const QStringList &columns) : m_table(table)
    {
        // The key's values go in the order its conditions name them.
        for (const QString &name : table.key)
            for (int c = 0; c < columns.size(); ++c)
                if (columns[c].compare(name, Qt::CaseInsensitive) == 0)
                    m_keyColumns.push_back(c);
        // The update sets every column that is neither a key nor a user column, in the reference's
        // column order, matched without regard to case. m_setColumns keeps that same order so the
        // values bind to the right assignments.
        QStringList assignments;
        for (int c = 0; c < columns.size(); ++c) {
            if (table.key.contains(columns[c], Qt::CaseInsensitive)
                || table.userColumns.contains(columns[c], Qt::CaseInsensitive))
                continue;
            m_setColumns.push_back(c);
            assignments << columns[c] + QStringLiteral(" = ?");
        }
        const QString where = conditions(table.key);
        m_exists = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table.name, where);
        // The insert names every reference column in the order it was read, so the whole row
        // vector binds as it is.
        m_insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table.name, columns.join(QStringLiteral(", ")),
                            placeholders(columns.size()));
        // A table whose columns are all key or user columns gets no update statement, and write
        // then leaves an existing row alone.
        if (!assignments.isEmpty())
            m_update = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                           .arg(table.name, assignments.join(QStringLiteral(", ")), where);
    }

    // Counts the target's rows with this key, binding the key values in the order the conditions
    // name them. A count of zero inserts the whole row. Otherwise, only a System table with an
    // update statement rewrites the row, binding the SET values first and the key last to match
    // SET ... WHERE. An existing AddedWhenMissing row is left as it is.
    void write(db::Connection &target, const std::vector<vb::Variant> &row)
    {
        const std::vector<vb::Variant> key = pick(row, m_keyColumns);
        auto found = target.openResultset(m_exists, db::CursorType::ForwardOnly,
                                          db::LockType::ReadOnly, key);
        if (vb::CLng(found->value(0)) == 0) {
            target.execute(m_insert, row);
        } else if (m_table.rows == SeedRows::System && !m_update.isEmpty()) {
            std::vector<vb::Variant> values = pick(row, m_setColumns);
            values.insert(values.end(), key.begin(), key.end());
            target.execute(m_update, values);
        }
    }

    // The row's key, for messages.
    QString keyText(const std::vector<vb::Variant> &row) const
    {
        QStringList parts;
        for (int c : m_keyColumns)
            parts << vb::CStr(row[c]);
        return parts.join(QStringLiteral(", "));
    }

private:
    static std::vector<vb::Variant> pick(const std::vector<vb::Variant> &row,
                                         const std::vector<int> &columns)
    {
        std::vector<vb::Variant> values;
        for (int c : columns)
            values.push_back(row[c]);
        return values;
    }

    // A reference to the caller's SeedTable, which here comes from seedTables' static list, so it
    // outlives the writer.
    const SeedTable &m_table;
    std::vector<int> m_keyColumns;
    std::vector<int> m_setColumns;
    QString m_exists;
    QString m_insert;
    QString m_update;
};

// The statements name the reference's columns, so a target column missing on some row makes that
// row's statement fail, and the rethrow then names the table and the key.
void bringTable(db::Connection &reference, db::Connection &target, const SeedTable &table)
{
    auto rows = reference.openResultset(QStringLiteral("SELECT * FROM %1").arg(table.name));
    QStringList columns;
    for (int c = 0; c < rows->columnCount(); ++c)
        columns << rows->column(c).name;
    TableWriter writer(table, columns);
    for (; !rows->eof(); rows->moveNext()) {
        std::vector<vb::Variant> row;
        for (int c = 0; c < rows->columnCount(); ++c)
            row.push_back(rows->value(c));
        try {
            writer.write(target, row);
        } catch (const vb::Error &e) {
            // Keeps the original error number and puts "table (key values): " in front of the
            // description, with the key values joined by ", ".
            throw vb::Error(
                e.number(),
                QStringLiteral("%1 (%2): %3").arg(table.name, writer.keyText(row), e.description()),
                QStringLiteral("dbsetup"));
        }
    }
}

} // namespace

// Splitting on commas drops empty parts, so the default "" gives an empty userColumns list and
// "MenID,MenOrden" gives two key columns.
SeedTable::SeedTable(const char *name, const char *key, SeedRows rows, const char *userColumns)
    : name(QString::fromLatin1(name)),
      key(QString::fromLatin1(key).split(u',', Qt::SkipEmptyParts)), rows(rows),
      userColumns(QString::fromLatin1(userColumns).split(u',', Qt::SkipEmptyParts))
{
}

// Built once on the first call, so the returned reference stays valid until the program ends.
const QList<SeedTable> &seedTables()
{
    // In the order the rows are written: a table before those whose keys point at it.
    static const QList<SeedTable> tables = {
        {"genParametros", "ParNombre", SeedRows::AddedWhenMissing},
        {"genAutonumerico", "AutTabla", SeedRows::AddedWhenMissing},
        {"genFuentes", "FueID", SeedRows::System},
        {"sisQueries", "QueID", SeedRows::System},
        {"sisMenu", "MenID,MenOrden", SeedRows::System},
        {"Acciones", "AccID", SeedRows::System},
        {"sisVentanasPanel", "VenCodigo", SeedRows::System},
        // The list window keeps the user's column widths in the definition.
        {"ABMGenerico", "ABMIDFormVista", SeedRows::System, "ABMColumnasAncho"},
        {"ABMGenericoControles", "ACoIDFormVista,ACoKeyControl", SeedRows::System},
        {"genForaneas", "ForTablaAControlar,ForOrdenSQL", SeedRows::System},
        {"sisTipoReferencia", "TReID", SeedRows::System},
        {"sisTipoCuenta", "TCuID", SeedRows::System},
        {"sisClasificacionComprobante", "CCoCodigo", SeedRows::System},
        {"DicTipoComprobante", "DicID", SeedRows::System},
        // Print layouts, which a document type names in its settings.
        {"ReportesCFG", "RepID", SeedRows::AddedWhenMissing},
        {"Reportes", "RepID", SeedRows::AddedWhenMissing},
        {"genMonedas", "MonID", SeedRows::Untouched},
        {"genTipoCotizacionMoneda", "TCMCodigo", SeedRows::Untouched},
        {"TipoArticulo", "TArID", SeedRows::Untouched},
        {"genCodigoTexto", "CTeIDTipoVista,CTeCodigo", SeedRows::Untouched},
        {"ClasificacionComentarios", "CCoCodigo", SeedRows::Untouched},
        {"sisVersionEsquema", "VEsNumero", SeedRows::Untouched},
    };
    return tables;
}

void bringSystemContent(db::Connection &reference, db::Connection &target)
{
    for (const SeedTable &table : seedTables())
        if (table.rows != SeedRows::Untouched)
            bringTable(reference, target, table);
}

} // namespace dbsetup
