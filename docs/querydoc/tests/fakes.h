/*
 * Stands in for the dialog service in tests: MsgInfo and MsgError each append a line with their
 * arguments to log, and MsgInfo answers with the front of respuestas, popping it, or with 1 once
 * the queue is empty. MsgInPut returns an empty string, setMsgIdioma does nothing and msgIdioma
 * returns 1.
 */
#pragma once

#include "common/dialogservice.h"

#include <QStringList>

#include <deque>

namespace querydoctest {

// Records every box; MsgInfo answers from a queue (1, OK, when it runs dry).
class FakeDialogos : public common::DialogService {
public:
    int MsgInfo(const QString &prompt, int buttons, const QString &title) override
    {
        log << QStringLiteral("MsgInfo(%1|%2|%3)").arg(prompt).arg(buttons).arg(title);
        if (respuestas.empty())
            return 1;
        const int respuesta = respuestas.front();
        respuestas.pop_front();
        return respuesta;
    }
    QString MsgInPut(const QString &, const QString &, QString *, int, int) override { return {}; }
    void MsgError(const QString &prompt, const QString &title, const QString &appForm,
                  const QString &details) override
    {
        log << QStringLiteral("MsgError(%1|%2|%3|%4)").arg(prompt, title, appForm, details);
    }
    void setMsgIdioma(uint8_t) override {}
    uint8_t msgIdioma() const override { return 1; }

    QStringList log;
    std::deque<int> respuestas;
};

} // namespace querydoctest
