#pragma once

#include "vb/variant.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace common {

// An entry control the flat input box places instead of a plain text box.
class InputControl {
public:
    virtual ~InputControl() = default;
    virtual QWidget *widget() = 0;                  // the control's widget (parented by the box)
    virtual vb::Variant value() const = 0;          // a Date or a Double; Empty when nothing valid is typed
    // A Date for a date box; a number, or the input box's default text, for an amount box.
    virtual void setValue(const vb::Variant &v) = 0;
    virtual QString text() const = 0;
    // Calls `handler` with the character code of every key the control's own key press event
    // raises. A date box raises it after it has committed what was typed, so Enter (13) finds
    // the typed date as the value.
    virtual void onKeyPress(std::function<void(int keyAscii)> handler) = 0;
};

// The kinds of entry control the input box asks for.
enum class InputControlKind { Date, Amount };

// Creates a control whose widget has the given parent. The caller owns the returned object and
// deletes it before the parent goes; the object may be the widget itself.
using InputControlFactory = std::function<std::unique_ptr<InputControl>(QWidget *parent)>;

// Where the date and amount controls make themselves known: their library registers a factory
// for its kind when it is loaded (a static InputControlRegistration in one of its sources), and
// the input box asks here, so the box needs no link to the controls. When no factory of a kind
// is registered yet, create() loads the control's library (libdatectl.so or libcalcctl.so from
// the component registry's library folder) and asks again; without it the answer is nullptr.
//
//   static const common::InputControlRegistration reg(common::InputControlKind::Date,
//       [](QWidget *parent) { return std::make_unique<DateInput>(parent); });
class InputControls {
public:
    static void registerFactory(InputControlKind kind, InputControlFactory factory);
    // nullptr when no control of that kind is registered or can be loaded.
    static std::unique_ptr<InputControl> create(InputControlKind kind, QWidget *parent);
};

struct InputControlRegistration {
    InputControlRegistration(InputControlKind kind, InputControlFactory factory)
    {
        InputControls::registerFactory(kind, std::move(factory));
    }
};

} // namespace common
