#pragma once

#include "shellcontext.h"

#include "vb/variant.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace shell {

class DeferredTimers;

// One row of a stored popup menu (sisMenu), in MenOrden order.
struct MenuRow {
    vb::Variant caption; // MenCaption
    vb::Variant accion;  // MenAccion, may be Null
    vb::Variant mostrar; // MenMostrar, Null or a number
};

using MenuRowSource = std::function<std::vector<MenuRow>(int32_t menuId)>;

// The rows of one stored menu from the database.
std::vector<MenuRow> LeerSisMenu(db::Connection &connection, int32_t menuId);

// An item of the shell's popup menu: every item is a command-bar button with id 1000 whose
// parameter is the action; `beginGroup` draws a separator next to it.
struct PopupItem {
    QString caption;
    QString action;
    bool beginGroup = false;
};

// The shell's popup menus: the calendar of months and the stored menus. Each request builds the
// menu and arms the popup timer with "-1"; the timer shows it at the position the request gave
// (in twips; negative means at the mouse pointer).
class PopupMenus {
public:
    static constexpr int kItemId = 1000;
    static constexpr double kTwipsPerPixel = 15.0;

    PopupMenus(ShellContext context, DeferredTimers &timers, MenuRowSource rows,
               std::function<QDate()> today);

    void AccionCargarMenuPopUp(const QString &menu, uint8_t panel);
    void AccionCargarMenuCalendario(const QString &date);

    void setPosicion(double x, double y)
    {
        m_x = x;
        m_y = y;
    }
    double x() const { return m_x; }
    double y() const { return m_y; }
    const std::vector<PopupItem> &items() const { return m_items; }
    // Whether a request has built the menu (the shell's context menu exists).
    bool construido() const { return m_construido; }

private:
    void cargarMenu(const QString &menu, uint8_t panel);
    void cargarCalendario(const QString &date);
    void addMonth(vb::Date month);

    ShellContext m_context;
    DeferredTimers &m_timers;
    MenuRowSource m_rows;
    std::function<QDate()> m_today;
    std::vector<PopupItem> m_items;
    bool m_construido = false;
    double m_x = -1;
    double m_y = -1;
};

} // namespace shell
