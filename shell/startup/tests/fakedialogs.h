/*
 * Test double for the dialog service: it records each info prompt with its button value and each
 * error prompt, answers every info box with a fixed code, and returns nothing from input.
 */
#pragma once

#include "common/dialogservice.h"

#include <QStringList>

// Records what the start-up shows and answers message boxes with a fixed code.
class FakeDialogs : public common::DialogService {
public:
    // Returned by each MsgInfo; tests change it to choose the reply.
    int answer = 6;
    QStringList infos;
    QList<int> styles;
    QStringList errors;

    int MsgInfo(const QString &prompt, int buttons, const QString &) override
    {
        infos.append(prompt);
        styles.append(buttons);
        return answer;
    }
    QString MsgInPut(const QString &, const QString &, QString *, int, int) override { return {}; }
    void MsgError(const QString &prompt, const QString &, const QString &, const QString &) override
    {
        errors.append(prompt);
    }
    void setMsgIdioma(uint8_t) override {}
    uint8_t msgIdioma() const override { return 1; }
};
