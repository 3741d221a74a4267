#pragma once

#include "choicelist.h"

#include <QString>

#include <cstdint>

namespace common {
class DialogService;
}
namespace db {
class Connection;
}

// The suite's account search and pick dialog over the company's chart of accounts.
//
// Only accounts that take postings are offered (no folders, no disabled accounts). A caller may
// narrow them further with `setCondicion`: an SQL condition of its own, trusted and kept apart
// from what the user types, which only ever filters the loaded rows as text. Callers that pass
// their condition inside the search text ("<filtro>…</filtro>") have it checked word by word
// (see SepararFiltro).
class clsCuentas {
public:
    explicit clsCuentas(common::DialogService *dialogs = nullptr) : m_dialogs(dialogs) {}

    void setCondicion(const QString &trustedSqlCondition) { m_condition = trustedSqlCondition; }

    // Shows the picker for the typed text: 1 when an account was chosen (IDCuenta), -1 without a
    // window when no account matches the search, 0 when the window closed without a choice. A
    // text equal to one account's code picks it without a window unless there are projects or
    // cost centres to ask for; then the window opens with that account chosen. The four analytic
    // arguments are filled when `askProjectAndCostCentre`. Raises vb::Error 5 for a filter it
    // does not admit.
    int16_t ElegirCuenta(db::Connection &connection, int32_t companyId, QString &searchText, int16_t &project,
                         QString &projectName, int16_t &costCentre, QString &costCentreName,
                         bool askProjectAndCostCentre, bool option);
    int32_t IDCuenta() const { return m_chosen; }

    // The set-up assistant's accounts maintenance: "ID=<id>" edits that account's code, name and
    // opening balance, "TC=<type>" adds an account of that type ("CR=R" and other items are
    // ignored). 1 when the window saved, 0 when it closed without saving. Raises vb::Error for a
    // text that names no account of the company.
    int16_t ABMCuentas(db::Connection &connection, int32_t companyId, const QString &parameters);

    // The accounts wizard belongs to a component outside this system: says so.
    void MostrarAsistente(db::Connection &connection, int32_t &company, QString &pages);

    // The rows the picker offers: id, code, name; `filtros` conditions as SepararFiltro gives them.
    suite::ChoiceList cuentas(db::Connection &connection, int32_t companyId,
                              const QStringList &filtros = {}) const;

private:
    common::DialogService *m_dialogs;
    QString m_condition;
    int32_t m_chosen = 0;
};
