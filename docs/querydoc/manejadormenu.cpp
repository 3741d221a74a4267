/*
 * Carries out the "MnuGrid" events over two stores: the item list shared by reference, which holds
 * captions and actions, and the pop-up menu's entries, reached through the m_popup callback, which
 * hold checked, enabled and visible. SetCaption writes both, so the shown entry and later reads
 * agree. Getters leave value untouched when the id is not found.
 */
#include "manejadormenu.h"

#include "ui/commandbar.h"
#include "ui/commandbarcontrol.h"

namespace querydoc {

ItemMenu *ManejadorMenu::item(uint8_t id)
{
    // Same emptiness rule as AddNewMenu. The first item with a matching id wins, so later
    // duplicates are never reached.
    if (m_items.empty() || m_items.front().id == 0)
        return nullptr;
    for (ItemMenu &i : m_items) {
        if (i.id == id)
            return &i;
    }
    return nullptr;
}

ui::CommandBarControl *ManejadorMenu::entrada(uint8_t id) const
{
    // A missing callback, or a menu that is not built yet, gives null, so the getters below keep
    // the caller's value and the setters do nothing.
    ui::CommandBar *popup = m_popup ? m_popup() : nullptr;
    return popup ? popup->Controls().Find(id) : nullptr;
}

void ManejadorMenu::AddNewMenu(uint8_t id, const QString &caption, const QString &action,
                               const QString &, bool)
{
    ItemMenu nuevo;
    nuevo.id = id;
    nuevo.caption = caption;
    nuevo.accion = action;
    // A list whose first item has id 0 counts as empty: the new item replaces all of it.
    if (m_items.empty() || m_items.front().id == 0)
        m_items.assign(1, nuevo);
    else
        m_items.push_back(nuevo);
}

void ManejadorMenu::GetCaption(uint8_t id, QString &value)
{
    if (const ItemMenu *i = item(id))
        value = i->caption;
}

void ManejadorMenu::SetCaption(uint8_t id, const QString &value)
{
    // The entry is updated if it exists, and the stored item is updated independently, so either
    // one can be missing.
    if (ui::CommandBarControl *e = entrada(id))
        e->setCaption(value);
    if (ItemMenu *i = item(id))
        i->caption = value;
}

void ManejadorMenu::GetAction(uint8_t id, QString &value)
{
    if (const ItemMenu *i = item(id))
        value = i->accion;
}

void ManejadorMenu::SetAction(uint8_t id, const QString &value)
{
    // Actions live only in the item list; the pop-up entry is not touched.
    if (ItemMenu *i = item(id))
        i->accion = value;
}

void ManejadorMenu::GetChecked(uint8_t id, bool &value)
{
    // Checked state is read only from the pop-up entry, never from the item list.
    if (ui::CommandBarControl *e = entrada(id))
        value = e->Checked();
}

void ManejadorMenu::SetChecked(uint8_t id, bool value)
{
    if (ui::CommandBarControl *e = entrada(id))
        e->setChecked(value);
}

void ManejadorMenu::GetEnabled(uint8_t id, bool &value)
{
    if (ui::CommandBarControl *e = entrada(id))
        value = e->Enabled();
}

void ManejadorMenu::SetEnabled(uint8_t id, bool value)
{
    if (ui::CommandBarControl *e = entrada(id))
        e->setEnabled(value);
}

void ManejadorMenu::GetVisible(uint8_t id, bool &value)
{
    if (ui::CommandBarControl *e = entrada(id))
        value = e->Visible();
}

void ManejadorMenu::SetVisible(uint8_t id, bool value)
{
    if (ui::CommandBarControl *e = entrada(id))
        e->setVisible(value);
}

} // namespace querydoc
