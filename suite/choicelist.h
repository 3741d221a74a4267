#pragma once

#include "vb/variant.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace suite {

// The rows a chooser offers and the narrowing the user types, apart from any window.
class ChoiceList {
public:
    void setRows(QStringList columnNames, std::vector<std::vector<vb::Variant>> rows);
    int columnCount() const { return static_cast<int>(m_columnNames.size()); }
    const QStringList &columnNames() const { return m_columnNames; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const std::vector<vb::Variant> &row(int index) const { return m_rows[size_t(index)]; }

    // The rows whose text in `columns` contains every word of `filter`, without regard to case;
    // in their original order. Columns out of range are left out; when none is left, every
    // column is searched.
    std::vector<int> matching(const QString &filter, const std::vector<int> &columns) const;

    // A cell as text for display; "" for Null.
    static QString displayText(const vb::Variant &value, const QString &format);

private:
    QStringList m_columnNames;
    std::vector<std::vector<vb::Variant>> m_rows;
    std::vector<QStringList> m_texts; // lower-cased cell texts, for filtering
    std::vector<QString> m_rowTexts;  // the same, joined per row: the search of every column
};

// Column settings written as "column:value|column:value" ("13:1000|14:2600").
std::vector<std::pair<int, QString>> parseColumnSettings(const QString &text);

} // namespace suite
