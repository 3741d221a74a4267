// The amount box as the flat input box's entry control.
#include "calcctl/calcctl.h"

#include "calcctl/numbertext.h"

#include "common/inputcontrol.h"
#include "vb/conversion.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <memory>
#include <optional>

namespace calcctl {

namespace {

// The decimal places a default writes: the digits after the full stop of the number it starts
// with; nullopt when that number has no full stop.
std::optional<int> decimalesEscritos(const QString &defecto)
{
    static const QRegularExpression numero(QStringLiteral("^\\s*[-+]?[0-9]*\\.([0-9]*)"));
    const QRegularExpressionMatch m = numero.match(defecto);
    if (!m.hasMatch())
        return std::nullopt;
    return static_cast<int>(m.capturedLength(1));
}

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
        if (v.isEmpty() || v.isNull()) {
            m_box->Clean();
            return;
        }
        if (!v.isString()) {
            m_box->setText(v);
            return;
        }
        // The input box's default text, read as Val reads it. Its decimal places are the ones
        // the caller wants shown (a rate in its currency's rate format): cut to the box's own,
        // the rate would be offered and answered cut.
        const QString &defecto = v.asString();
        if (const std::optional<int> decimales = decimalesEscritos(defecto))
            m_box->setFormato(withDecimals(m_box->Formato(), *decimales));
        m_box->setText(vb::Val(defecto));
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
