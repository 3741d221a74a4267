#pragma once

#include "choicelist.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace suite {

// One project or cost centre the picker offers.
struct AnalyticOption {
    int16_t code = 0;
    QString name;
};

// The account picker's window: the typed text narrows the accounts; project and cost centre
// are offered when the caller asks for them.
class frmElegirCuenta : public QDialog {
    Q_OBJECT
public:
    frmElegirCuenta(const ChoiceList &accounts, const QString &typed, const std::vector<AnalyticOption> &projects,
                    const std::vector<AnalyticOption> &costCentres, bool askAnalytic, QWidget *parent = nullptr);

    // The chosen row of the account list, or -1; the chosen project and cost centre (code 0: none).
    int chosenRow() const { return m_chosen; }
    AnalyticOption project() const;
    AnalyticOption costCentre() const;
    // The account of row `accountRow` is already known: it is chosen in the list and the
    // keyboard goes to the project or cost centre, which is what is left to ask.
    void takeAccount(int accountRow);

    QLineEdit *filter() const { return m_filter; }
    QTableWidget *table() const { return m_table; }
    QComboBox *projects() const { return m_projects; }
    QComboBox *costCentres() const { return m_costCentres; }

    void accept() override;

private:
    void refill();
    static void fill(QComboBox *combo, const std::vector<AnalyticOption> &options);

    const ChoiceList &m_accounts;
    std::vector<AnalyticOption> m_projectOptions;
    std::vector<AnalyticOption> m_costCentreOptions;
    QLineEdit *m_filter;
    QTableWidget *m_table;
    QComboBox *m_projects;
    QComboBox *m_costCentres;
    std::vector<int> m_visibleRows;
    int m_chosen = -1;
};

} // namespace suite
