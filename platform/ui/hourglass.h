#pragma once

namespace ui {

// Shows the busy cursor for the lifetime of the guard; guards nest, and each one restores
// what was there before it even when the work ends with an exception.
class HourglassCursor {
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor &) = delete;
    HourglassCursor &operator=(const HourglassCursor &) = delete;
};

} // namespace ui
