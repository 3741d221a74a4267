#pragma once

#include "colors.h"

#include <QLabel>
#include <QString>

namespace ui {

// A clickable text in link colours: ForeColor at rest, HoverColor (underlined) under the
// mouse. A disabled link shows grey and does not raise Click.
class vymHiperLink : public QLabel {
    Q_OBJECT
public:
    explicit vymHiperLink(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    VbColor ForeColor() const { return m_foreColor; }
    void setForeColor(VbColor color);
    VbColor HoverColor() const { return m_hoverColor; }
    void setHoverColor(VbColor color);
    VbColor BackColor() const { return m_backColor; }
    void setBackColor(VbColor color);
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    // Position in a control array; -1 for a lone link.
    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    // Everything but the index and visibility, as a new element of a control array gets.
    void copyPropertiesFrom(const vymHiperLink &other);

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyLook();

    VbColor m_foreColor = rgb(0, 0, 192);
    VbColor m_hoverColor = rgb(0, 102, 204);
    VbColor m_backColor = sys::ButtonFace;
    QString m_tag;
    int m_index = -1;
    bool m_hover = false;
};

} // namespace ui
