// The date box as the flat input box's entry control.
#include "datectl/vymdate.h"

#include "common/inputcontrol.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <memory>

namespace datectl {

namespace {

// Adapts a `vymDate` to the generic input-control interface, converting between its date and a
// `vb::Variant`.
class DateInput : public common::InputControl {
public:
    explicit DateInput(QWidget *parent) : m_box(new vymDate(parent)) {}

    QWidget *widget() override { return m_box; }
    vb::Variant value() const override
    {
        // A box with no value yields an empty `Variant`, not a date.
        return m_box->HasValue() ? vb::Variant(m_box->Value()) : vb::Variant();
    }
    void setValue(const vb::Variant &v) override
    {
        // Empty or Null values clear the box instead of being converted.
        if (v.isEmpty() || v.isNull()) {
            m_box->Clear();
            return;
        }
        try {
            m_box->setValue(vb::CDate(v));
        } catch (const vb::Error &) {
            // Any value that `CDate` cannot convert raises `vb::Error`; it is caught here so the
            // caller never sees it.
            m_box->Clear(); // no date: the box starts empty
        }
    }
    QString text() const override { return m_box->Text(); }
    void onKeyPress(std::function<void(int)> handler) override
    {
        // Using the box as the context object ends the connection when the box is destroyed. The
        // handler receives a copy of `keyAscii`, so it cannot change the character.
        QObject::connect(m_box, &vymDate::KeyPress, m_box,
                         [handler = std::move(handler)](int &keyAscii) { handler(keyAscii); });
    }

private:
    vymDate *m_box; // owned by its Qt parent
};

// Registers the factory for the Date kind during static initialisation, before any input box asks
// for one.
const common::InputControlRegistration registration(
    common::InputControlKind::Date,
    [](QWidget *parent) { return std::make_unique<DateInput>(parent); });

} // namespace

} // namespace datectl
