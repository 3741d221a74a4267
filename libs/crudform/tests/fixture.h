#pragma once

#include "common/dialogservice.h"
#include "common/testing/seguridadprueba.h"
#include "db/connection.h"
#include "suite/clsutilidades.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

namespace crudform::prueba {

// Records every box instead of showing it; questions take the queued answers (Yes when none;
// Cancel for Retry/Cancel). `alMostrar` runs while a box would be on screen.
class DialogosFalsos : public common::DialogService {
public:
    struct Mensaje {
        QString texto;
        int botones;
        QString titulo;
    };
    int MsgInfo(const QString &prompt, int buttons, const QString &title) override;
    QString MsgInPut(const QString &, const QString &, QString *, int, int) override { return {}; }
    void MsgError(const QString &prompt, const QString &title, const QString &appForm,
                  const QString &errDesc) override;
    void setMsgIdioma(uint8_t) override {}
    uint8_t msgIdioma() const override { return 1; }

    std::vector<Mensaje> mensajes;
    QStringList errores; // prompt, " | ", details
    std::deque<int> respuestas;
    std::function<void()> alMostrar;
};

// The rights component of a session with fixed letters and user.
class SeguridadFalsa : public common::SeguridadPrueba {
public:
    uint8_t IniciarSesion(db::Connection &, const QString &, const QString &,
                          const QString &) override
    {
        return 1;
    }
    common::UsuarioSesion UsuarioActual(db::Connection &, const QString &) override
    {
        return {usuario, 1, {}};
    }
    QString Permisos(db::Connection &, const QString &, const QString &objeto,
                     int32_t empresa) override;

    static QString letras;
    static int32_t usuario;
    static QStringList consultas; // "object/company" of each Permisos call
};

// The suite's utility with a counter that can be made to fail and a record of what it opens.
class UtilidadesPrueba : public clsUtilidades {
public:
    int32_t TableCounter(db::Connection &connection, const QString &table) override;
    bool EjecutarPrograma(const QString &path, const QString &, bool) override;
    void MostrarAyuda(const QString &, int32_t kind, int32_t topic) override;

    static bool contadorFalla;
    static QStringList ejecutados;
};

// A fresh demo database and the library's services replaced by the fakes above.
class BaseDemo : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The first column of a statement's rows, as text joined by "|".
    QString columna(const QString &sql);
    int contar(const QString &sql);

    QTemporaryDir dir;
    QString archivo;
    std::shared_ptr<db::Connection> conexion;
    DialogosFalsos dialogos;
};

} // namespace crudform::prueba
