#pragma once

#include "choicelist.h"

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace suite {

// How a chooser column is shown.
struct ChoiceColumn {
    QString header;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool hidden = false;
    int widthPixels = 0; // 0: fit the contents
    QString format;
};

// Parses "|<Name|>Amount" into one column description per field.
std::vector<ChoiceColumn> parseHeaders(const QString &headers, int columnCount);

// The chooser's window: a filter box, the list and the two buttons.
class frmSeleccionLista : public QDialog {
    Q_OBJECT
public:
    frmSeleccionLista(const ChoiceList &list, std::vector<ChoiceColumn> columns, bool showFilter,
                      int filterColumn, int firstColumn, QWidget *parent = nullptr);

    // The chosen row of the list, or -1.
    int chosenRow() const { return m_chosen; }
    QTableWidget *table() const { return m_table; }
    QLineEdit *filter() const { return m_filter; }

    // Chooses the current row; does nothing when no row is current.
    void accept() override;

private:
    void refill();

    const ChoiceList &m_list;
    std::vector<ChoiceColumn> m_columns;
    int m_filterColumn;
    QLineEdit *m_filter;
    QTableWidget *m_table;
    std::vector<int> m_visibleRows;
    int m_chosen = -1;
};

} // namespace suite
