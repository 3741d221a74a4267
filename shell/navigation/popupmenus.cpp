/*
 * Builds the shell's popup menu items, either from a stored menu's rows or as a twelve-month
 * calendar, and arms the popup timer once the items are ready. Each public request clears the item
 * list, marks the menu built, and fills it through cargarMenu or cargarCalendario. Only after that
 * does it arm the timer. A vb::Error while building is shown in a dialog and leaves the timer
 * unarmed. Rows come through the injected MenuRowSource, of which LeerSisMenu is the database
 * reader, and today's date comes through the injected callback.
 */
#include "popupmenus.h"

#include "shell/session/clsempresa.h"
#include "shell/window/deferredtimers.h"
#include "pagerequest.h"
#include "urltext.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"

namespace shell {

// The menu id is the query's single parameter. A menu with no rows gives an empty vector, which
// builds an empty popup.
std::vector<MenuRow> LeerSisMenu(db::Connection &connection, int32_t menuId)
{
    const vb::Variant id(menuId);
    const std::unique_ptr<db::Resultset> rs = connection.openResultset(
        QStringLiteral("Select * from sisMenu Where MenID = ? Order by MenOrden"),
        db::CursorType::Dynamic, db::LockType::Values, std::span<const vb::Variant>(&id, 1));
    std::vector<MenuRow> rows;
    for (; !rs->eof(); rs->moveNext())
        rows.push_back({rs->value(QStringLiteral("MenCaption")),
                        rs->value(QStringLiteral("MenAccion")),
                        rs->value(QStringLiteral("MenMostrar"))});
    rs->close();
    return rows;
}

PopupMenus::PopupMenus(ShellContext context, DeferredTimers &timers, MenuRowSource rows,
                       std::function<QDate()> today)
    : m_context(context), m_timers(timers), m_rows(std::move(rows)), m_today(std::move(today))
{
}

void PopupMenus::AccionCargarMenuPopUp(const QString &menu, uint8_t panel)
{
    try {
        cargarMenu(menu, panel);
        // Reached only when building finished without error, so a failed build never arms the
        // timer.
        m_timers.Arm(Timer::PopUp, QStringLiteral("-1"));
    } catch (const vb::Error &error) {
        common::MostrarError(m_context.dialogs, QStringLiteral("Error AccionCargarMenuPopUp: "), error, kTituloApp);
    }
}

void PopupMenus::AccionCargarMenuCalendario(const QString &date)
{
    try {
        cargarCalendario(date);
        m_timers.Arm(Timer::PopUp, QStringLiteral("-1"));
    } catch (const vb::Error &error) {
        common::MostrarError(m_context.dialogs, QStringLiteral("Error AccionCargarMenuCalendario: "), error, kTituloApp);
    }
}

void PopupMenus::cargarMenu(const QString &menu, uint8_t panel)
{
    m_items.clear();
    // Set before any row is read, so a request that fails part-way still reports the menu as
    // built, holding whatever items were added.
    m_construido = true;
    const int32_t menuId = vb::CLng(vb::Variant(menu));
    const bool claseDos = m_context.empresa.Clase == 2;
    for (const MenuRow &row : m_rows(menuId)) {
        // A row is dropped only when MenMostrar holds a number equal to 1 and the company's Clase
        // is 2; a Null or empty MenMostrar always shows the row.
        const bool hidden = !row.mostrar.isNull() && !row.mostrar.isEmpty()
                            && vb::CDbl(row.mostrar) == 1 && claseDos;
        if (hidden)
            continue;
        const QString caption = vb::CStr(row.caption).trimmed();
        if (caption == QLatin1String("-")) {
            // The flag goes on the item before the separator row; there must be one.
            if (m_items.empty())
                vb::raise(vb::err::SubscriptOutOfRange);
            m_items.back().beginGroup = true;
            continue;
        }
        PopupItem item{caption, {}, false};
        // An item whose MenAccion is Null or empty keeps an empty action. Otherwise [iPanel] in
        // the trimmed action becomes the panel number: panel 3 turns "x[iPanel]" into "x3".
        if (!row.accion.isNull() && !row.accion.isEmpty())
            item.action = ReplaceNoCase(vb::CStr(row.accion).trimmed(), QStringLiteral("[iPanel]"),
                                        QString::number(panel));
        m_items.push_back(item);
    }
}

void PopupMenus::addMonth(vb::Date month)
{
    const vb::Variant value(month);
    // The caption is the month name and year. The action is a vymcod: page request for Calendario
    // whose [prmValue] is the whole date as yyyymmdd, day included.
    m_items.push_back({vb::Format(value, QStringLiteral("Mmmm yyyy")),
                       QStringLiteral("vymcod:")
                           + BuildPageRequest(QStringLiteral("Calendario"),
                                              {{QStringLiteral("[prmValue]"),
                                                vb::Format(value, QStringLiteral("yyyymmdd"))}}),
                       false});
}

void PopupMenus::cargarCalendario(const QString &date)
{
    m_items.clear();
    m_construido = true;
    const vb::Date d = vb::CDate(vb::Variant(date));
    const vb::Date today = vb::fromQDate(m_today());
    const int ty = vb::Year(today), tm = vb::Month(today);
    const int dy = vb::Year(d), dm = vb::Month(d);

    // Today's month goes first, set off by a separator, when the list's first month (the one
    // before d) starts after the month following today. For example, with today in month M and d
    // in M+3, the list starts at M+2, which is later than M+1, so M is added.
    if (vb::DateSerial(dy, dm - 1, 1).serial > vb::DateSerial(ty, tm + 1, 1).serial) {
        addMonth(today);
        m_items.back().beginGroup = true;
    }
    // Twelve months: the one before d, d's own, and the ten after it.
    for (int k = -1; k <= 10; ++k)
        addMonth(vb::DateAdd(QStringLiteral("m"), k, d));
    const vb::Date last = vb::DateAdd(QStringLiteral("m"), 10, d);
    // Day 0 of the following month is the last day of the final listed month. When even that lies
    // before today's month, a separator and today's month close the list; for example, d in M-12
    // ends the list at M-2.
    if (vb::DateSerial(vb::Year(last), vb::Month(last) + 1, 0).serial
        < vb::DateSerial(ty, tm, 1).serial) {
        m_items.back().beginGroup = true;
        addMonth(today);
    }
}

} // namespace shell
