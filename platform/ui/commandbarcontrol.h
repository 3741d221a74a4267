#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class CommandBar;
class CommandBars;
class CommandBarControls;

// Control kinds by the numbers the forms use.
enum class ControlType {
    Button = 1,
    Popup = 2,
    ButtonPopup = 3,
    SplitButtonPopup = 4,
    ComboBox = 5,
    Edit = 6,
    Label = 8,
    CheckBox = 9,
    Gallery = 10,
    RadioButton = 11,
    ColorSelector = 12, // a grid of colour swatches inside a popup
    ColorPopup = 13,    // a popup whose button shows its Color under the icon
};

// Button styles by number: 0 automatic, 1 caption only, 2 icon only, 3 icon and caption,
// 4 icon with the caption below, 5 caption with its description underneath.
enum class ButtonStyle { Automatic = 0, Caption = 1, Icon = 2, IconAndCaption = 3, IconAbove = 4, CaptionAndDescription = 5 };

bool isPopupType(ControlType type);
// The kind for a number read from text (a published menu line); nullopt for a number that
// names no kind, which callers treat as a control they cannot add.
std::optional<ControlType> controlTypeFromNumber(int number);

// One item of a gallery (and of a combo box list): the command it stands for.
struct GalleryItem {
    int id = 0;
    QString caption;
    QString parameter;
    bool isLabel = false; // a caption row that cannot be chosen
};

// A command on a bar, a ribbon group or a popup. The id is the only link between a control
// and what it does; several controls may share one. Popups own a bar of their own.
class CommandBarControl : public QObject {
    Q_OBJECT
public:
    CommandBarControl(CommandBars *host, CommandBarControls *container, ControlType type, int id,
                      const QString &caption);
    ~CommandBarControl() override;

    ControlType Type() const { return m_type; }
    int Id() const { return m_id; }
    void setId(int id);
    // Falls back to the action with the same id when the control has none of its own.
    QString Caption() const;
    void setCaption(const QString &caption);
    QString Parameter() const { return m_parameter; }
    void setParameter(const QString &parameter) { m_parameter = parameter; }
    // The icon shown: the control's explicit icon id, else its action's, else its own id.
    int IconId() const;
    void setIconId(int iconId);
    ButtonStyle Style() const { return m_style; }
    void setStyle(ButtonStyle style);
    bool Visible() const;
    void setVisible(bool visible);
    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Checked() const;
    void setChecked(bool checked);
    int Width() const { return m_width; }
    void setWidth(int width);
    int Height() const { return m_height; }
    void setHeight(int height);
    bool BeginGroup() const { return m_beginGroup; }
    void setBeginGroup(bool beginGroup);
    QString ToolTipText() const;
    void setToolTipText(const QString &text);
    QString DescriptionText() const;
    void setDescriptionText(const QString &text);
    // Shown in bold, as the default entry of its menu.
    bool DefaultItem() const { return m_defaultItem; }
    void setDefaultItem(bool defaultItem);
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    // The bar a popup opens (created on first use); null for other kinds.
    CommandBar *PopupBar();
    const CommandBar *PopupBar() const { return m_popup.get(); }
    // The controls this control sits among.
    CommandBarControls *Parent() const { return m_container; }
    // Position among its siblings, from 0.
    int Index() const;

    // Text of edit and combo controls; hint shown while a combo is empty.
    QString Text() const { return m_text; }
    void setText(const QString &text);
    QString EditHint() const { return m_editHint; }
    void setEditHint(const QString &hint);

    // Items of a gallery or combo list; ItemsId names the collection in notifications.
    int ItemsId() const { return m_itemsId; }
    void setItemsId(int id) { m_itemsId = id; }
    int ItemHeight() const { return m_itemHeight; }
    void setItemHeight(int height) { m_itemHeight = height; }
    bool ShowScrollBar() const { return m_scrollBar; }
    void setShowScrollBar(bool show);
    const std::vector<GalleryItem> &Items() const { return m_items; }
    void AddItem(const GalleryItem &item);
    void ClearItems();
    int SelectedItem() const { return m_selectedItem; }
    void setSelectedItem(int index) { m_selectedItem = index; }
    // For a combo whose drop-down is a popup bar of galleries.
    CommandBar *DropDownBar() const { return m_dropDown; }
    void setDropDownBar(CommandBar *bar);
    bool IsDroppedDown() const { return m_droppedDown; }
    // Opens or closes a combo's drop-down, raising the open and close notifications.
    void setDroppedDown(bool open);

    // The colour chosen in a colour selector, or shown by a colour popup (a VB colour long).
    int32_t Color() const { return m_color; }
    void setColor(int32_t color);

    // Raises the host's execute notification for this control, visible or not.
    void Execute();

private:
    void touch();
    // The control's place or presence changed: bars drawn now are redrawn.
    void layoutChanged();

    CommandBars *m_host;
    CommandBarControls *m_container;
    ControlType m_type;
    int m_id;
    QString m_caption;
    QString m_parameter;
    int m_iconId = 0;
    ButtonStyle m_style = ButtonStyle::Automatic;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_checked = false;
    int m_width = 0;
    int m_height = 0;
    bool m_beginGroup = false;
    QString m_toolTip;
    QString m_description;
    bool m_defaultItem = false;
    QString m_tag;
    std::unique_ptr<CommandBar> m_popup;
    QString m_text;
    QString m_editHint;
    int m_itemsId = 0;
    int m_itemHeight = 20;
    bool m_scrollBar = false;
    std::vector<GalleryItem> m_items;
    int m_selectedItem = -1;
    CommandBar *m_dropDown = nullptr;
    bool m_droppedDown = false;
    int32_t m_color = 0;
};

// An ordered list of controls, owned by a bar, a ribbon group or a popup's bar.
class CommandBarControls {
public:
    CommandBarControls(CommandBars *host, QObject *owner);
    ~CommandBarControls();
    CommandBarControls(const CommandBarControls &) = delete;
    CommandBarControls &operator=(const CommandBarControls &) = delete;

    // Inserts before position `before` (from 0), or appends when it is -1 or past the end.
    CommandBarControl *Add(ControlType type, int id, const QString &caption, int before = -1);
    int Count() const { return static_cast<int>(m_controls.size()); }
    // From 0; null when out of range.
    CommandBarControl *Item(int index) const;
    int indexOf(const CommandBarControl *control) const;
    // First control with this id, searching popups too when `recursive`.
    CommandBarControl *Find(int id, bool recursive = true) const;
    void Remove(CommandBarControl *control);
    void DeleteAll();
    // Checks `control` and clears every other radio button of this list.
    void CheckRadio(CommandBarControl *control);
    QObject *owner() const { return m_owner; }
    // Lists of popups and context menus are drawn when they open, so changing them needs no
    // redraw of the bars.
    bool drawnOnDemand() const;
    void layoutChanged();

    auto begin() const { return m_controls.begin(); }
    auto end() const { return m_controls.end(); }

private:
    CommandBars *m_host;
    QObject *m_owner;
    std::vector<CommandBarControl *> m_controls; // owned, deleted with the list
};

} // namespace ui
