#include "dialogbuttons.h"

#include "ui/vymbuttonflat.h"

#include <QBoxLayout>
#include <QDialog>

namespace suite {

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
}

} // namespace suite
