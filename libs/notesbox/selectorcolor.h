#pragma once

#include <QToolButton>

#include <cstdint>

class QMenu;

namespace notesbox {

// A colour pop-up: a tool button showing its colour in a strip, whose pop-up holds an "Auto"
// entry (back to a fixed colour) and a grid of colour swatches. Colours are RGB numbers.
class SelectorColor : public QToolButton {
    Q_OBJECT
public:
    SelectorColor(const QString &autoCaption, int32_t autoColor, QWidget *parent = nullptr);

    int32_t Color() const { return m_color; }
    // Shows the colour and announces it (also when it is the same), as a swatch click does.
    void setColor(int32_t rgb);
    // What the "Auto" entry does.
    void elegirAuto() { setColor(m_autoColor); }

    // The swatch colours, in the grid's order.
    static const QList<int32_t> &paleta();

signals:
    void colorChanged(int32_t rgb);

private:
    void pintarIcono();

    QMenu *m_menu;
    int32_t m_color;
    int32_t m_autoColor;
};

} // namespace notesbox
