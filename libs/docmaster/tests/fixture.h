#pragma once

#include "common/dialogservice.h"
#include "common/testing/seguridadprueba.h"
#include "db/connection.h"
#include "suite/clsutilidades.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace docmaster::prueba {

// Records every box instead of showing it and answers what the test set.
class DialogosFalsos : public common::DialogService {
public:
    int MsgInfo(const QString &prompt, int buttons, const QString &title) override;
    QString MsgInPut(const QString &, const QString &, QString *, int, int) override { return {}; }
    void MsgError(const QString &prompt, const QString &, const QString &,
                  const QString &errDesc) override
    {
        errores << prompt + QStringLiteral(" | ") + errDesc;
    }
    void setMsgIdioma(uint8_t) override {}
    uint8_t msgIdioma() const override { return 1; }

    QStringList mensajes; // prompt, " | ", buttons, " | ", title
    QStringList errores;
    int respuesta = 1;
    // Runs while a box is open, as another workstation would meanwhile.
    std::function<void()> alMostrar;
};

// The suite's utility with a counter that the test may make fail.
class UtilidadesPrueba : public clsUtilidades {
public:
    int32_t TableCounter(db::Connection &connection, const QString &table) override;

    static bool contadorFalla;
};

// The library's services replaced by fakes, its settings store as at load, and a fresh demo
// database.
class BaseDemo : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

protected:
    void ejecutar(const QString &sql);
    vb::Variant valor(const QString &sql);
    // A posting account of the demo company.
    int32_t cuentaDemo();

    DialogosFalsos dialogos;
    QTemporaryDir dir;
    std::shared_ptr<db::Connection> conexion;
};

} // namespace docmaster::prueba
