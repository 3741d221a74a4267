#pragma once

#include "common/dialogservice.h"

#include <QList>
#include <QString>

namespace mailtest {

// Records every box; questions are answered from a queue (Yes once it is empty).
class FakeDialogs : public common::DialogService {
public:
    struct Box {
        QString prompt;
        int buttons = 0;
        QString title;
        QString detail;
    };
    int MsgInfo(const QString &prompt, int buttons, const QString &title) override
    {
        infos.append({prompt, buttons, title, {}});
        return answers.isEmpty() ? 6 : answers.takeFirst();
    }
    QString MsgInPut(const QString &, const QString &, QString *, int, int) override { return {}; }
    void MsgError(const QString &prompt, const QString &title, const QString &appForm,
                  const QString &errDesc) override
    {
        errors.append({prompt, 0, title + u'|' + appForm, errDesc});
    }
    void setMsgIdioma(uint8_t) override {}
    uint8_t msgIdioma() const override { return 1; }

    QList<Box> infos;
    QList<Box> errors; // title holds "title|calling form"
    QList<int> answers;
};

} // namespace mailtest
