#pragma once

#include "clsmenu.h"
#include "menupublicado.h"

#include <functional>
#include <vector>

namespace ui {
class CommandBar;
class CommandBarControl;
} // namespace ui

namespace querydoc {

// The document's side of "MnuGrid": captions and actions live in the document's list of the
// script's items; enabled, visible and checked live in the entries of the grid's pop-up menu,
// found by id among all its entries. An id that no item or entry has reads empty and changes
// nothing.
class ManejadorMenu : public EventosMenu {
public:
    // The grid's pop-up menu, null while it is not built.
    using Popup = std::function<ui::CommandBar *()>;
    ManejadorMenu(std::vector<ItemMenu> &items, Popup popup)
        : m_items(items), m_popup(std::move(popup))
    {
    }

    void AddNewMenu(uint8_t id, const QString &caption, const QString &action,
                    const QString &imgKey, bool bDefault) override;
    void GetChecked(uint8_t id, bool &value) override;
    void SetChecked(uint8_t id, bool value) override;
    void GetCaption(uint8_t id, QString &value) override;
    void SetCaption(uint8_t id, const QString &value) override;
    void GetAction(uint8_t id, QString &value) override;
    void SetAction(uint8_t id, const QString &value) override;
    void GetEnabled(uint8_t id, bool &value) override;
    void SetEnabled(uint8_t id, bool value) override;
    void GetVisible(uint8_t id, bool &value) override;
    void SetVisible(uint8_t id, bool value) override;

private:
    ItemMenu *item(uint8_t id);
    ui::CommandBarControl *entrada(uint8_t id) const;

    std::vector<ItemMenu> &m_items;
    Popup m_popup;
};

} // namespace querydoc
