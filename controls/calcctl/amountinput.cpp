// The amount box as the flat input box's entry control.
#include "calcctl/calcctl.h"

#include "calcctl/numbertext.h"

#include "common/inputcontrol.h"
#include "vb/conversion.h"

#include <QLineEdit>

#include <cmath>
#include <memory>

namespace calcctl {

namespace {

// A default with more decimals than the box's format shows would be cut to that format, and the
// answer read back cut: the box shows as many decimals as the default has, up to the four an
// amount holds.
QString formatoPara(double valor, const QString &formato)
{
    const qsizetype punto = formato.indexOf(QLatin1Char('.'));
    const int mostrados = punto < 0 ? 0 : static_cast<int>(formato.size() - punto - 1);
    int decimales = 0;
    double escala = 1;
    while (decimales < 4 && std::abs(std::round(valor * escala) - valor * escala) > 1e-6) {
        ++decimales;
        escala *= 10;
    }
    if (decimales <= mostrados)
        return formato;
    return QStringLiteral("#,##0.") + QString(decimales, QLatin1Char('0'));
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
        m_box->setFormato(formatoPara(vb::CDbl(v), m_box->Formato()));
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
