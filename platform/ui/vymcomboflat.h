#pragma once

#include "colors.h"

#include <QComboBox>
#include <QString>

#include <cstdint>

namespace ui {

// The system's flat combo box: a list of texts, each with a 32-bit datum (0 when none was
// given), either as a pick list or with an editable text. Choosing an item, by the user or by
// setting ListIndex from code, raises Click; typing raises Change.
class vymComboFlat : public QComboBox {
    Q_OBJECT
public:
    explicit vymComboFlat(QWidget *parent = nullptr);

    // Inserts at index, or appends when index is -1; NewIndex tells where it went.
    void AddItem(const QString &text, int index = -1);
    void AddItemData(const QString &text, int32_t data);
    void RemoveItem(int index);
    void Clear();
    // Position of the first item with this text (ignoring case) or datum; -1 when none.
    int FindItem(const QString &text) const;
    int FindData(int32_t data) const;

    int ListIndex() const { return currentIndex(); }
    void setListIndex(int index);
    int ListCount() const { return count(); }
    int NewIndex() const { return m_newIndex; }
    QString List(int index) const { return itemText(index); }
    int32_t ItemData(int index) const;
    void setItemData(int index, int32_t data);

    // The edit text of an editable combo, else the chosen item's text. On a pick list setting ""
    // blanks what is shown and keeps the choice (ListIndex) until another choice is made; any
    // other text chooses the item with that text, if there is one.
    QString Text() const;
    void setText(const QString &text);
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;

    VbColor BackColor() const { return m_backColor; }
    void setBackColor(VbColor color);
    VbColor ForeColor() const { return m_foreColor; }
    void setForeColor(VbColor color);
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    int TabIndex() const { return m_tabIndex; }
    void setTabIndex(int tabIndex) { m_tabIndex = tabIndex; }
    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    // Look, place and settings but not the items, the index or visibility, as a new element of
    // a control array gets.
    void copyPropertiesFrom(const vymComboFlat &other);

    // The width, in pixels, that shows the widest of `texts` whole beside the arrow.
    int widthFor(const QStringList &texts) const;

signals:
    void Click();
    void Change();
    void GotFocus();
    void LostFocus();
    // Setting keyCode or keyAscii to 0 swallows the key.
    void KeyDown(int &keyCode, int shift);
    void KeyPress(int &keyAscii);
    // Setting cancel keeps the focus in the combo.
    void Validate(bool &cancel);
    void ContextMenuRequested(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void applyColors();
    void showChoice();

    VbColor m_backColor = sys::WindowBackground;
    VbColor m_foreColor = sys::WindowText;
    QString m_tag;
    int m_tabIndex = 0;
    int m_index = -1;
    int m_newIndex = -1;
    bool m_textCleared = false;
};

} // namespace ui
