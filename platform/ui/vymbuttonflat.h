#pragma once

#include "colors.h"

#include <QAbstractButton>
#include <QString>

namespace ui {

// The system's flat push button: a face colour, a one-pixel border colour and a caption with
// an "&" hot key. Enter or Space on the focused button clicks it.
class vymButtonFlat : public QAbstractButton {
    Q_OBJECT
public:
    explicit vymButtonFlat(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString &caption);
    VbColor BackColor() const { return m_backColor; }
    void setBackColor(VbColor color);
    VbColor ForeColor() const { return m_foreColor; }
    void setForeColor(VbColor color);
    VbColor BorderColor() const { return m_borderColor; }
    void setBorderColor(VbColor color);
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    // Position in a control array; -1 for a lone button.
    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    // Everything but the index and visibility, as a new element of a control array gets.
    void copyPropertiesFrom(const vymButtonFlat &other);

    QSize sizeHint() const override;

signals:
    void Click();
    // Handlers may set keyCode (or keyAscii) to 0 to swallow the key.
    void KeyDown(int &keyCode, int shift);
    void KeyPress(int &keyAscii);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    VbColor m_backColor = sys::ButtonFace;
    VbColor m_foreColor = sys::ButtonText;
    VbColor m_borderColor = sys::ButtonShadow;
    QString m_tag;
    int m_index = -1;
    bool m_hover = false;
};

} // namespace ui
