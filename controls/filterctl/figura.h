#pragma once

#include "ui/colors.h"

#include <QWidget>

namespace filterctl {

// The panel's thin borders: a one-pixel rectangle outline, or a line filling its own box. It
// takes no mouse input, so clicks reach whatever lies under it.
class Figura : public QWidget {
    Q_OBJECT
public:
    enum class Forma { Rectangulo, Linea };

    Figura(Forma forma, QWidget *parent);

    ui::VbColor BorderColor() const { return m_borderColor; }
    void setBorderColor(ui::VbColor color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Forma m_forma;
    ui::VbColor m_borderColor = 0;
};

} // namespace filterctl
