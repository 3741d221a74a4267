/*
 * Builds the account picker: a filter box pre-filled with the caller's typed text, a two-column
 * table of code and name, and, when asked, project and cost-centre combo boxes. Every change of
 * the filter reruns refill, which rebuilds m_visibleRows (the indices into the shared ChoiceList
 * of the rows on screen) and the table from them. accept maps the current table row back through
 * m_visibleRows into m_chosen. project and costCentre map a combo index back into the option
 * vectors, where index 0 is the blank "none" entry that fill puts first.
 */
#include "frmelegircuenta.h"

#include "dialogbuttons.h"


#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace suite {

frmElegirCuenta::frmElegirCuenta(const ChoiceList &accounts, const QString &typed,
                                 const std::vector<AnalyticOption> &projects,
                                 const std::vector<AnalyticOption> &costCentres, bool askAnalytic, QWidget *parent)
    : QDialog(parent), m_accounts(accounts), m_projectOptions(projects), m_costCentreOptions(costCentres)
{
    setWindowTitle(QStringLiteral("Elegir cuenta"));
    auto *layout = new QVBoxLayout(this);
    m_filter = new QLineEdit(typed, this);
    m_filter->setPlaceholderText(QStringLiteral("Código o nombre de la cuenta"));
    layout->addWidget(m_filter);

    m_table = new QTableWidget(this);
    m_table->setColumnCount(2);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Cuenta")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table);

    auto *analytic = new QFormLayout;
    m_projects = new QComboBox(this);
    m_costCentres = new QComboBox(this);
    fill(m_projects, m_projectOptions);
    fill(m_costCentres, m_costCentreOptions);
    analytic->addRow(QStringLiteral("Proyecto"), m_projects);
    analytic->addRow(QStringLiteral("Centro de costo"), m_costCentres);
    m_projects->setVisible(askAnalytic);
    m_costCentres->setVisible(askAnalytic);
    // The combo boxes are children of the dialog, not of this layout, so deleting the unused
    // layout leaves them hidden at index 0, and project and costCentre then answer an empty
    // option.
    if (askAnalytic)
        layout->addLayout(analytic);
    else
        delete analytic;

    addChoiceButtons(*this, *layout);

    // A double click goes through the same accept as the buttons, so its row-range check applies
    // there too.
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    connect(m_filter, &QLineEdit::textChanged, this, &frmElegirCuenta::refill);
    // The filter got its text before this connection existed, so this first call is what lists the
    // initial matches.
    refill();
    resize(520, 420);
    m_filter->setFocus();
}

void frmElegirCuenta::fill(QComboBox *combo, const std::vector<AnalyticOption> &options)
{
    // The blank first item keeps combo index i pointing at option i-1: index 1 is options[0].
    combo->addItem(QString(), 0);
    for (const AnalyticOption &o : options)
        combo->addItem(o.name, int(o.code));
}

void frmElegirCuenta::refill()
{
    // Codes and names are matched as text: columns 1 (code) and 2 (name) of id, code, name; the
    // key the user never sees must not make an account match.
    m_visibleRows = m_accounts.matching(m_filter->text(), {1, 2});
    m_table->setRowCount(int(m_visibleRows.size()));
    for (int r = 0; r < int(m_visibleRows.size()); ++r) {
        const auto &row = m_accounts.row(m_visibleRows[size_t(r)]);
        // An empty format shows the value as it is stored.
        m_table->setItem(r, 0, new QTableWidgetItem(ChoiceList::displayText(row[1], {})));
        m_table->setItem(r, 1, new QTableWidgetItem(ChoiceList::displayText(row[2], {})));
    }
    // Selecting the top match lets Enter take it at once. With no rows nothing is current, and
    // accept returns without closing.
    if (!m_visibleRows.empty())
        m_table->selectRow(0);
}

AnalyticOption frmElegirCuenta::project() const
{
    const int i = m_projects->currentIndex();
    // For example, index 2 gives m_projectOptions[1]; index 0 (the blank entry) or -1 gives a
    // default option with code 0.
    return i > 0 ? m_projectOptions[size_t(i - 1)] : AnalyticOption{};
}

AnalyticOption frmElegirCuenta::costCentre() const
{
    const int i = m_costCentres->currentIndex();
    return i > 0 ? m_costCentreOptions[size_t(i - 1)] : AnalyticOption{};
}

void frmElegirCuenta::takeAccount(int accountRow)
{
    // A row that the current filter hides is not in m_visibleRows, so the call does nothing for
    // it.
    const auto shown = std::find(m_visibleRows.begin(), m_visibleRows.end(), accountRow);
    if (shown == m_visibleRows.end())
        return;
    // Focus goes to the cost centres only when there are no projects but there are cost centres;
    // in every other case it goes to the projects.
    m_table->selectRow(int(shown - m_visibleRows.begin()));
    (m_projectOptions.empty() && !m_costCentreOptions.empty() ? m_costCentres : m_projects)
        ->setFocus();
}

void frmElegirCuenta::accept()
{
    // A current row of -1, or one past the rows now shown, keeps the window open.
    const int current = m_table->currentRow();
    if (current < 0 || current >= int(m_visibleRows.size()))
        return;
    m_chosen = m_visibleRows[size_t(current)];
    QDialog::accept();
}

} // namespace suite
