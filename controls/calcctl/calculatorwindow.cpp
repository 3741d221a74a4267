#include "calculatorwindow.h"

#include "calcctl.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace calcctl {

CalculatorWindow::CalculatorWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Calculadora"));
    auto *layout = new QVBoxLayout(this);
    auto *hint = new QLabel(
        QStringLiteral("F4, un operador o el botón de la casilla abren la calculadora."), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    m_box = new calcctl(this);
    m_box->setMinimumWidth(200);
    layout->addWidget(m_box);
    // Room below the box for the pop-up calculator, which opens under its right edge.
    layout->addStretch();
    setMinimumSize(240, 200);
}

void CalculatorWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Once the window is placed, so that the calculator opens under the box.
    QTimer::singleShot(0, m_box, [box = m_box] { box->AbrirCalculadora(); });
}

} // namespace calcctl
