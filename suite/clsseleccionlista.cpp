/*
 * Runs a statement, loads every row into a ChoiceList, and lets the user pick one in a modal
 * window set up from the chooser's public settings. The picked row is kept so Valor can read its
 * cells afterwards. Mostrar loads the rows and calls choose, which lays out the columns and shows
 * the form. patronBusqueda turns typed words into a LIKE pattern for BuscarEntes and other
 * callers.
 */
#include "clsseleccionlista.h"

#include "clsutilidades.h"
#include "frmseleccionlista.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "ui/hourglass.h"
#include "ui/twips.h"

#include <QApplication>

int clsSeleccionLista::Mostrar(db::Connection &connection, const QString &sql, std::span<const vb::Variant> params)
{
    // Cleared first so a call ending in kNoRows or kClosed leaves Valor returning Empty, not the
    // previous choice.
    m_chosen.clear();
    suite::ChoiceList list;
    {
        // The inner block ends the hourglass once the rows are loaded, before the window opens.
        ui::HourglassCursor busy;
        auto rs = connection.openResultset(sql, db::CursorType::ForwardOnly, db::LockType::ReadOnly, params);
        QStringList names;
        for (int c = 0; c < rs->columnCount(); ++c)
            names << rs->column(c).name;
        std::vector<std::vector<vb::Variant>> rows;
        for (; !rs->eof(); rs->moveNext()) {
            std::vector<vb::Variant> row;
            row.reserve(size_t(names.size()));
            for (int c = 0; c < names.size(); ++c)
                row.push_back(rs->value(c));
            rows.push_back(std::move(row));
        }
        list.setRows(std::move(names), std::move(rows));
    }
    if (list.rowCount() == 0)
        return kNoRows;
    // With SeleccionUnica, a lone row counts as chosen without showing the window.
    const int chosen = (SeleccionUnica && list.rowCount() == 1) ? 0 : choose(list);
    if (chosen < 0)
        return kClosed;
    m_chosen = list.row(chosen);
    return kChosen;
}

int clsSeleccionLista::choose(const suite::ChoiceList &list)
{
    std::vector<suite::ChoiceColumn> columns = suite::parseHeaders(Encabezados, list.columnCount());
    // Settings for a column beyond the parsed headers are ignored; widths come in twips.
    for (const auto &[column, width] : suite::parseColumnSettings(AnchosColumnas)) {
        if (column < int(columns.size()))
            columns[size_t(column)].widthPixels = ui::twipsToPixels(width.toInt());
    }
    for (const auto &[column, format] : suite::parseColumnSettings(FormatosColumnas)) {
        if (column < int(columns.size()))
            columns[size_t(column)].format = format;
    }
    suite::frmSeleccionLista form(list, std::move(columns), MostrarFiltro, ColumnaBusqueda, ColumnaInicial,
                                  QApplication::activeWindow());
    form.setWindowTitle(Titulo);
    form.resize(std::max(ui::twipsToPixels(int(AnchoVentana)), 240), 360);
    form.exec();
    // Stored back in twips, so showing this chooser again opens it at the width the user left.
    AnchoVentana = ui::pixelsToTwips(form.width());
    return form.chosenRow();
}

QString clsSeleccionLista::patronBusqueda(const QString &typed)
{
    // TextoBusqueda escapes the wildcards but keeps "*", so only blanks and "*" become "%": "ana
    // 50%" gives "ana%50[%]%".
    QString pattern = clsUtilidades().TextoBusqueda(typed.trimmed());
    pattern.replace(u' ', u'%');
    pattern.replace(u'*', u'%');
    return pattern + u'%';
}

int clsSeleccionLista::BuscarEntes(db::Connection &connection, const QString &text, int32_t userId)
{
    const QString pattern = patronBusqueda(text);
    if (Titulo.isEmpty())
        Titulo = QStringLiteral("Entes Ingresados");
    if (Encabezados.isEmpty())
        Encabezados = QStringLiteral("|>Código|<Nombre");
    // Bound in order: the pattern to the LIKE, then the user to EntOwner; rows with no owner match
    // for any user.
    const vb::Variant params[] = {vb::Variant(pattern), vb::Variant(userId)};
    return Mostrar(connection,
                   QStringLiteral("SELECT EntID, EntID AS Codigo, EntGuardarComo FROM genEntes "
                                  "WHERE EntGuardarComo LIKE ? AND (EntOwner IS NULL OR EntOwner = ?) "
                                  "AND EntFechaEliminado IS NULL ORDER BY EntGuardarComo"),
                   params);
}

vb::Variant clsSeleccionLista::Valor(int32_t column) const
{
    if (column < 0 || column >= int32_t(m_chosen.size()))
        return {};
    return m_chosen[size_t(column)];
}
