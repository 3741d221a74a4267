#include "dialogbuttons.h"

#include "ui/vymbuttonflat.h"

#include <QBoxLayout>
#include <QDialog>
#include <QKeyEvent>

namespace suite {
namespace {

// The flat buttons are no push buttons, so the dialog has no default button for Enter to press:
// an Enter that no control of the dialog took accepts it, as Aceptar does.
class EnterAcepta : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                static_cast<QDialog *>(watched)->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void addChoiceButtons(QDialog &dialog, QBoxLayout &layout)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *ok = new ui::vymButtonFlat(&dialog);
    ok->setCaption(QStringLiteral("&Aceptar"));
    auto *cancel = new ui::vymButtonFlat(&dialog);
    cancel->setCaption(QStringLiteral("&Cancelar"));
    row->addWidget(ok);
    row->addWidget(cancel);
    layout.addLayout(row);
    QObject::connect(ok, &ui::vymButtonFlat::Click, &dialog, &QDialog::accept);
    QObject::connect(cancel, &ui::vymButtonFlat::Click, &dialog, &QDialog::reject);
    dialog.installEventFilter(new EnterAcepta(&dialog));
}

} // namespace suite
