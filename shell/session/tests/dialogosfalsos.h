#pragma once

// The system's dialogs as the session tests see them: every message is recorded, an
// information box with its button style ("prompt|style"), an error box by its prompt. An
// information box answers `respuesta`, after running `alMostrar` when there is one.
#include "common/dialogservice.h"

#include <QStringList>

#include <functional>

namespace sessiontest {

class Dialogos : public common::DialogService {
public:
    int MsgInfo(const QString &prompt, int buttons, const QString &) override
    {
        mensajes << prompt + QLatin1Char('|') + QString::number(buttons);
        if (alMostrar)
            alMostrar();
        return respuesta;
    }
    QString MsgInPut(const QString &, const QString &, QString *, int, int) override { return {}; }
    void MsgError(const QString &prompt, const QString &, const QString &, const QString &) override
    {
        mensajes << prompt;
    }
    void setMsgIdioma(uint8_t) override {}
    uint8_t msgIdioma() const override { return 1; }
    QStringList mensajes;
    int respuesta = 1;
    std::function<void()> alMostrar;
};

} // namespace sessiontest
