#pragma once

#include "notesbox/clsfrmcomentario.h"

#include "common/dialogservice.h"
#include "common/testing/seguridadprueba.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace db {
class Connection;
}

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace notesboxtest {

// Records every box and answers questions from a queue (Yes once it is empty).
class FakeDialogs : public common::DialogService {
public:
    struct Box {
        QString prompt;
        int buttons;
        QString title;
        QString form = {}; // error boxes: the window named as their form
    };
    int MsgInfo(const QString &prompt, int buttons, const QString &title) override;
    QString MsgInPut(const QString &, const QString &, QString *, int, int) override { return {}; }
    void MsgError(const QString &prompt, const QString &title, const QString &appForm,
                  const QString &errDesc) override;
    void setMsgIdioma(uint8_t) override {}
    uint8_t msgIdioma() const override { return 1; }

    QList<Box> infos;
    QList<Box> errors; // buttons unused; title holds the details after a "|"
    QList<int> answers;
};

// Rights letters by object and company; remembers what was asked.
class FakeSeguridad : public common::SeguridadPrueba {
public:
    uint8_t IniciarSesion(db::Connection &, const QString &, const QString &,
                          const QString &) override
    {
        return 1;
    }
    uint8_t CambiarClave(db::Connection &, const QString &, int32_t, const QString &,
                         const QString &) override
    {
        return kErrorClave;
    }
    QString Permisos(db::Connection &, const QString &appKey, const QString &object,
                     int32_t companyId) override;

    QHash<QPair<QString, int32_t>, QString> letters;
    QList<QPair<QString, int32_t>> asked;
    QList<QString> keys;
};

// A temporary home, a fresh demo database built from the project's own files, and the fakes
// put in the library's place.
class NotesboxTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    int64_t count(const QString &sql);
    // The text of the section "Comentarios" as the library reads it.
    static QString texto(int id);

    QTemporaryDir home;
    QString file;
    std::shared_ptr<db::Connection> connection;
    FakeDialogs dialogs;
    FakeSeguridad seguridad;
    // Holds the library's language texts for the test.
    std::unique_ptr<notesbox::clsfrmComentario> entrada;
};

} // namespace notesboxtest
