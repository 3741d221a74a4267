#pragma once

#include "common/dialogservice.h"

#include <QStringList>

// A dialog service for tests that shows nothing: each error box is kept as
// "title|prompt|details" and each message box as "title|prompt|style", and every question is
// answered OK.
namespace common {

class DialogosGrabados : public DialogService {
public:
    int MsgInfo(const QString &prompt, int buttons, const QString &title) override
    {
        messages << title + QLatin1Char('|') + prompt + QLatin1Char('|') + QString::number(buttons);
        return 1;
    }
    QString MsgInPut(const QString &, const QString &, QString *, int, int) override { return {}; }
    void MsgError(const QString &prompt, const QString &title, const QString &,
                  const QString &errDesc) override
    {
        errors << title + QLatin1Char('|') + prompt + QLatin1Char('|') + errDesc;
    }
    void setMsgIdioma(uint8_t) override {}
    uint8_t msgIdioma() const override { return 1; }

    QStringList errors;
    QStringList messages;
};

} // namespace common
