#pragma once

#include "common/dialogservice.h"
#include "common/testing/seguridadprueba.h"
#include "vb/dispatch.h"
#include "vb/variant.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace db {
class Connection;
}

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace opcionestest {

// Records every box and answers questions from a queue (OK once it is empty).
class FakeDialogs : public common::DialogService {
public:
    int MsgInfo(const QString &prompt, int buttons, const QString &title) override;
    QString MsgInPut(const QString &, const QString &, QString *, int, int) override { return {}; }
    void MsgError(const QString &prompt, const QString &title, const QString &appForm,
                  const QString &errDesc) override;
    void setMsgIdioma(uint8_t) override {}
    uint8_t msgIdioma() const override { return 1; }

    QStringList infos;  // "prompt|buttons|title"
    QStringList errors; // "prompt|title|details"
    QList<int> answers;
};

// Rights letters by object.
class FakeSeguridad : public common::SeguridadPrueba {
public:
    QString Permisos(db::Connection &, const QString &, const QString &object, int32_t) override
    {
        return letters.value(object);
    }
    QHash<QString, QString> letters;
};

// A component that takes any member and writes each call into a shared log ("Let Empresa=1",
// "Call ActivarABM(72,0,)"), answering reads and calls from a table of results by member name.
class Grabador : public vb::Dispatch {
public:
    Grabador(QString nombre, QStringList &log, QHash<QString, vb::Variant> respuestas)
        : m_nombre(std::move(nombre)), m_log(log), m_respuestas(std::move(respuestas))
    {
    }
    int memberId(const QString &name) const override;
    vb::Variant invoke(int memberId, vb::CallKind kind, std::span<vb::Variant> args) override;
    QString className() const override { return m_nombre; }

private:
    QString m_nombre;
    QStringList &m_log;
    QHash<QString, vb::Variant> m_respuestas;
    mutable QStringList m_miembros;
};

// A temporary home, a fresh demo database, the library's session on it for company 1 and the
// fakes in the library's place. The language texts are loaded for the test's life.
class OpcionesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    vb::Variant valor(const QString &sql) const;
    void ejecutar(const QString &sql) const;
    // Makes every update of the parameter's row fail, as a lost or refused write would.
    void fallarAlActualizar(const QString &parametro) const;
    // Registers a recording component under `identificador` (once per process; later calls
    // change its answers). An answer named "<ausente>" makes its creation fail with 429.
    void registrar(const QString &identificador, QHash<QString, vb::Variant> respuestas = {});

    QTemporaryDir home;
    QString file;
    std::shared_ptr<db::Connection> conexion;
    FakeDialogs dialogs;
    FakeSeguridad seguridad;
    QStringList log;
    bool idiomaCargado = false;
};

} // namespace opcionestest
