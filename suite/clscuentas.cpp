#include "clscuentas.h"

#include "cuentaasistente.h"
#include "filtrocuentas.h"
#include "frmcuentaasistente.h"
#include "frmelegircuenta.h"

#include "common/dialogservice.h"
#include "common/noinstalado.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"

#include <QApplication>

namespace {

std::vector<suite::AnalyticOption> analyticOptions(db::Connection &connection, const QString &sql)
{
    std::vector<suite::AnalyticOption> options;
    auto rs = connection.openResultset(sql);
    for (; !rs->eof(); rs->moveNext()) {
        bool numeric = false;
        const int code = vb::CStr(rs->value(0)).trimmed().toInt(&numeric);
        if (numeric && code > 0 && code <= 32767)
            options.push_back({int16_t(code), rs->value(1).isNull() ? QString() : vb::CStr(rs->value(1)).trimmed()});
    }
    return options;
}

// The row whose code is `code` as a whole, without regard to case; -1 when none.
int rowOfCode(const suite::ChoiceList &accounts, const QString &code)
{
    if (code.isEmpty())
        return -1;
    for (int r = 0; r < accounts.rowCount(); ++r) {
        if (vb::CStr(accounts.row(r)[1]).trimmed().compare(code, Qt::CaseInsensitive) == 0)
            return r;
    }
    return -1;
}

} // namespace

suite::ChoiceList clsCuentas::cuentas(db::Connection &connection, int32_t companyId,
                                      const QStringList &filtros) const
{
    QString sql = QStringLiteral(
        "SELECT CueID, CueCodigo, CueNombre FROM cceCuentas WHERE CueIDEmpresa = ? "
        "AND CueEsCarpeta = 0 AND (CueDeshabilitada IS NULL OR CueDeshabilitada = 0)");
    if (!m_condition.trimmed().isEmpty())
        sql += QStringLiteral(" AND (") + m_condition + u')';
    // A filter's conditions start with "And". Each filter keeps brackets of its own, so that an
    // "Or" in one (typed markers included) reaches neither the conditions above nor another filter.
    for (const QString &filtro : filtros)
        sql += QStringLiteral(" AND (1 = 1 ") + filtro + u')';
    sql += QStringLiteral(" ORDER BY CueCodigo");
    const vb::Variant company(companyId);
    auto rs = connection.openResultset(sql, db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&company, 1});
    std::vector<std::vector<vb::Variant>> rows;
    for (; !rs->eof(); rs->moveNext())
        rows.push_back({rs->value(0), rs->value(1), rs->value(2)});
    suite::ChoiceList list;
    list.setRows({QStringLiteral("CueID"), QStringLiteral("CueCodigo"), QStringLiteral("CueNombre")}, std::move(rows));
    return list;
}

int16_t clsCuentas::ElegirCuenta(db::Connection &connection, int32_t companyId, QString &searchText,
                                 int16_t &project, QString &projectName, int16_t &costCentre,
                                 QString &costCentreName, bool askProjectAndCostCentre, bool)
{
    m_chosen = 0;
    const suite::BusquedaCuentas busqueda = suite::SepararFiltro(searchText);
    const suite::ChoiceList accounts = cuentas(connection, companyId, busqueda.condiciones);
    const QString &typed = busqueda.texto;
    if (accounts.matching(typed, {1, 2}).empty())
        return -1;
    std::vector<suite::AnalyticOption> projects;
    std::vector<suite::AnalyticOption> costCentres;
    if (askProjectAndCostCentre) {
        projects = analyticOptions(connection, QStringLiteral("SELECT ProCodigo, ProNombre FROM cceProyectos ORDER BY ProNombre"));
        costCentres = analyticOptions(connection, QStringLiteral("SELECT DepCodigo, DepNombre FROM cceDepartamentos ORDER BY DepNombre"));
    }
    // A code typed whole names its one account (codes are unique in a company). It is taken
    // without the chooser while there is no project or cost centre to ask for; otherwise the
    // chooser opens on that account, so that the line does not lose its project and cost centre.
    const int whole = rowOfCode(accounts, typed);
    if (whole >= 0 && projects.empty() && costCentres.empty()) {
        m_chosen = vb::CLng(accounts.row(whole)[0]);
        return 1;
    }
    suite::frmElegirCuenta form(accounts, typed, projects, costCentres, askProjectAndCostCentre,
                                QApplication::activeWindow());
    if (whole >= 0)
        form.takeAccount(whole);
    if (form.exec() != QDialog::Accepted || form.chosenRow() < 0)
        return 0;
    m_chosen = vb::CLng(accounts.row(form.chosenRow())[0]);
    if (askProjectAndCostCentre) {
        project = form.project().code;
        projectName = form.project().name;
        costCentre = form.costCentre().code;
        costCentreName = form.costCentre().name;
    }
    return 1;
}

void clsCuentas::MostrarAsistente(db::Connection &, int32_t &, QString &)
{
    if (m_dialogs)
        common::AvisarNoInstalado(*m_dialogs, QStringLiteral("clsCuentas"),
                                  QStringLiteral("clsCuentas.MostrarAsistente"));
}

int16_t clsCuentas::ABMCuentas(db::Connection &connection, int32_t companyId, const QString &parameters)
{
    suite::frmCuentaAsistente form(connection, companyId,
                                   suite::LeerCuentaAsistente(connection, companyId, parameters),
                                   m_dialogs, QApplication::activeWindow());
    return form.exec() == QDialog::Accepted ? 1 : 0;
}
