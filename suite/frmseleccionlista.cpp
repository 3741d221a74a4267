/*
 * Provides the general list chooser. parseHeaders turns a '|'-separated header text into one
 * column description per column, and frmSeleccionLista shows a ChoiceList through those
 * descriptions. As the user types, refill keeps m_visibleRows as the list indices on screen and
 * rebuilds the table from them. accept turns the current table row back into a list index in
 * m_chosen, which the caller reads after the dialog closes.
 */
#include "frmseleccionlista.h"

#include "dialogbuttons.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace suite {

// Each field may start with one marker: '<' (left, the default, only stripped), '>' (right) or '^'
// (centred). Example: "|<Nombre|>Importe" with 4 columns gives the fields "", "<Nombre" and
// ">Importe". Column 0 is hidden, column 1 is "Nombre" aligned left, column 2 is "Importe" aligned
// right, and column 3 has no field, so it is hidden.
std::vector<ChoiceColumn> parseHeaders(const QString &headers, int columnCount)
{
    // The max keeps a negative count from becoming a huge size; the loop then runs zero times.
    std::vector<ChoiceColumn> columns(size_t(std::max(columnCount, 0)));
    const QStringList fields = headers.split(u'|');
    for (int c = 0; c < columnCount; ++c) {
        ChoiceColumn &column = columns[size_t(c)];
        QString field = c < fields.size() ? fields[c] : QString();
        if (field.startsWith(u'<')) {
            field.remove(0, 1);
        } else if (field.startsWith(u'>')) {
            column.alignment = Qt::AlignRight;
            field.remove(0, 1);
        } else if (field.startsWith(u'^')) {
            column.alignment = Qt::AlignHCenter;
            field.remove(0, 1);
        }
        column.header = field;
        // Without any headers every column shows; with headers, an untitled one is a key.
        column.hidden = !headers.isEmpty() && field.isEmpty();
    }
    return columns;
}

frmSeleccionLista::frmSeleccionLista(const ChoiceList &list, std::vector<ChoiceColumn> columns, bool showFilter,
                                     int filterColumn, int firstColumn, QWidget *parent)
    : QDialog(parent), m_list(list), m_columns(std::move(columns)), m_filterColumn(filterColumn)
{
    auto *layout = new QVBoxLayout(this);
    m_filter = new QLineEdit(this);
    m_filter->setPlaceholderText(QStringLiteral("Buscar…"));
    m_filter->setVisible(showFilter);
    layout->addWidget(m_filter);

    m_table = new QTableWidget(this);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->setColumnCount(int(m_columns.size()));
    QStringList headers;
    for (const ChoiceColumn &c : m_columns)
        headers << c.header;
    m_table->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < int(m_columns.size()); ++c) {
        // A hidden column still gets its cells filled, so its values stay in the rows; only its
        // display is turned off.
        m_table->setColumnHidden(c, m_columns[size_t(c)].hidden);
        if (m_columns[size_t(c)].widthPixels > 0)
            m_table->setColumnWidth(c, m_columns[size_t(c)].widthPixels);
    }
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table);

    addChoiceButtons(*this, *layout);

    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    connect(m_filter, &QLineEdit::textChanged, this, &frmSeleccionLista::refill);

    refill();
    // The scroll needs a real cell to aim at, so it is skipped for column 0, for a column out of
    // range and when no row matched.
    if (firstColumn > 0 && firstColumn < m_table->columnCount() && m_table->rowCount() > 0)
        m_table->scrollToItem(m_table->item(0, firstColumn), QAbstractItemView::PositionAtTop);
    (showFilter ? static_cast<QWidget *>(m_filter) : m_table)->setFocus();
}

void frmSeleccionLista::refill()
{
    // Only the one column the caller named is searched, so the text in the other columns never
    // makes a row match.
    m_visibleRows = m_list.matching(m_filter->text(), {m_filterColumn});
    m_table->setRowCount(int(m_visibleRows.size()));
    for (int r = 0; r < int(m_visibleRows.size()); ++r) {
        const auto &row = m_list.row(m_visibleRows[size_t(r)]);
        // A row shorter than the column list leaves its last cells empty; values past the last
        // column are not shown.
        for (int c = 0; c < int(m_columns.size()) && c < int(row.size()); ++c) {
            auto *item = new QTableWidgetItem(ChoiceList::displayText(row[size_t(c)], m_columns[size_t(c)].format));
            // The column's horizontal alignment is combined with vertical centring.
            item->setTextAlignment(m_columns[size_t(c)].alignment | Qt::AlignVCenter);
            m_table->setItem(r, c, item);
        }
    }
    if (!m_visibleRows.empty())
        m_table->selectRow(0);
}

void frmSeleccionLista::accept()
{
    const int current = m_table->currentRow();
    if (current < 0 || current >= int(m_visibleRows.size()))
        return;
    m_chosen = m_visibleRows[size_t(current)];
    QDialog::accept();
}

} // namespace suite
