#pragma once

#include <QCheckBox>

namespace ui {

// A standard check box: Value 0 (clear), 1 (ticked) or 2 (greyed). Only code greys it; a
// click from the user always leaves it clear or ticked, so a greyed box clicked becomes ticked.
class CheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

    int Value() const;
    // 0, 1 or 2; false for any other value, which leaves the box as it was.
    bool setValue(int value);

protected:
    void nextCheckState() override;
};

} // namespace ui
