/*
 * Holds a chooser's rows and narrows them by typed words. setRows caches each cell's lower-cased
 * display text once, both per cell and joined per row, so matching searches those caches instead
 * of formatting cells on every keystroke. setRows must run before matching, and the caches stay
 * aligned with m_rows index for index.
 */
#include "choicelist.h"

#include "vb/conversion.h"
#include "vb/format.h"

namespace suite {

void ChoiceList::setRows(QStringList columnNames, std::vector<std::vector<vb::Variant>> rows)
{
    m_columnNames = std::move(columnNames);
    m_rows = std::move(rows);
    m_texts.clear();
    m_texts.reserve(m_rows.size());
    m_rowTexts.clear();
    m_rowTexts.reserve(m_rows.size());
    for (const auto &row : m_rows) {
        QStringList texts;
        for (const vb::Variant &cell : row)
            texts << displayText(cell, {}).toLower();
        // Cells are joined with tabs, so a word without a tab cannot match across two cells, as
        // "ab" over the cells "a" and "b".
        m_rowTexts.push_back(texts.join(u'\t'));
        m_texts.push_back(std::move(texts));
    }
}

std::vector<int> ChoiceList::matching(const QString &filter, const std::vector<int> &columns) const
{
    // An empty or all-space filter gives no words, and all_of over no words is true, so every row
    // matches.
    const QStringList words = filter.toLower().split(u' ', Qt::SkipEmptyParts);
    std::vector<int> searched;
    for (const int column : columns) {
        if (column >= 0 && column < columnCount())
            searched.push_back(column);
    }
    std::vector<int> result;
    for (int r = 0; r < rowCount(); ++r) {
        QString haystack;
        if (searched.empty()) {
            haystack = m_rowTexts[size_t(r)];
        } else {
            const QStringList &texts = m_texts[size_t(r)];
            for (const int column : searched)
                haystack += texts.value(column) + u'\t';
        }
        const bool all = std::all_of(words.begin(), words.end(),
                                     [&](const QString &w) { return haystack.contains(w); });
        if (all)
            result.push_back(r);
    }
    return result;
}

QString ChoiceList::displayText(const vb::Variant &value, const QString &format)
{
    if (value.isNull() || value.isEmpty())
        return {};
    return format.isEmpty() ? vb::CStr(value) : vb::Format(value, format);
}

// Items with no colon, with the colon first, or with a non-numeric or negative column are skipped.
// The value keeps everything after the first colon, untrimmed, so "13:a:b" gives (13, "a:b").
// Repeated columns are all kept, in order.
std::vector<std::pair<int, QString>> parseColumnSettings(const QString &text)
{
    std::vector<std::pair<int, QString>> settings;
    for (const QString &item : text.split(u'|', Qt::SkipEmptyParts)) {
        const qsizetype colon = item.indexOf(u':');
        if (colon <= 0)
            continue;
        bool ok = false;
        const int column = item.left(colon).trimmed().toInt(&ok);
        if (ok && column >= 0)
            settings.emplace_back(column, item.mid(colon + 1));
    }
    return settings;
}

} // namespace suite
