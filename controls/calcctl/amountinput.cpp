// The amount box as the flat input box's entry control.
#include "calcctl/calcctl.h"

#include "calcctl/numbertext.h"

#include "common/inputcontrol.h"

#include <QLineEdit>

#include <memory>

namespace calcctl {

namespace {

class AmountInput : public common::InputControl {
public:
    explicit AmountInput(QWidget *parent) : m_box(new calcctl(parent)) {}

    QWidget *widget() override { return m_box; }
    vb::Variant value() const override
    {
        if (!m_box->HasValue() || !readNumber(m_box->display()->text()))
            return {};
        return m_box->Text();
    }
    void setValue(const vb::Variant &v) override
    {
        if (v.isEmpty() || v.isNull())
            m_box->Clean();
        else
            m_box->setText(v);
    }
    QString text() const override { return m_box->display()->text(); }
    void onKeyPress(std::function<void(int)> handler) override
    {
        QObject::connect(m_box, &calcctl::KeyPress, m_box,
                         [handler = std::move(handler)](int &keyAscii) { handler(keyAscii); });
    }

private:
    calcctl *m_box; // owned by its Qt parent
};

const common::InputControlRegistration registration(
    common::InputControlKind::Amount,
    [](QWidget *parent) { return std::make_unique<AmountInput>(parent); });

} // namespace

} // namespace calcctl
