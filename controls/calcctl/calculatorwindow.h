#pragma once

#include <QWidget>

namespace calcctl {

class calcctl;

// The system's calculator as a window of its own, for a desktop without a calculator program:
// an amount box whose pop-up calculator opens as soon as the window is shown. The box keeps the
// result; F4, an operator or the box's button calculate again.
class CalculatorWindow : public QWidget {
    Q_OBJECT
public:
    // A top-level window over `parent` (may be null); it deletes itself when closed.
    explicit CalculatorWindow(QWidget *parent = nullptr);

    calcctl *box() const { return m_box; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    calcctl *m_box;
};

} // namespace calcctl
