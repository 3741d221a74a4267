#pragma once

#include "../sesionasistente.h"

#include "common/dialogservice.h"
#include "suite/clsutilidades.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace tuneup::prueba {

// Records every box; questions get the queued answers (Yes when none is queued).
class DialogosFalsos : public common::DialogService {
public:
    int MsgInfo(const QString &prompt, int buttons, const QString &title) override;
    QString MsgInPut(const QString &, const QString &, QString *, int, int) override { return {}; }
    void MsgError(const QString &prompt, const QString &, const QString &, const QString &) override
    {
        errores << prompt;
    }
    void setMsgIdioma(uint8_t) override {}
    uint8_t msgIdioma() const override { return 1; }

    QStringList mensajes;
    QStringList errores;
    std::deque<int> respuestas;
};

// The suite's utility component with a counter that can be made to fail, a connection opened
// on the test's database, and programs and help recorded instead of started.
class UtilidadesPrueba : public clsUtilidades {
public:
    int32_t TableCounter(db::Connection &connection, const QString &table) override;
    bool ConectarBD(db::Connection &connection, const QString &appKey, int32_t mode) override;
    bool EjecutarPrograma(const QString &path, const QString &arguments, bool wait) override;
    void MostrarAyuda(const QString &appKey, int32_t kind, int32_t topic) override;

    bool contadorFalla = false;
    QString archivo; // the database ConectarBD opens; "" fails
    QStringList ejecutados;
    bool programasArrancan = true; // false: as where the programs are missing
};

// Texts that show their number and keep their markers: "T23:[p]" and the like.
QString TextoPrueba(int32_t numero);

// A fresh demo database and an assistant session on its company 1 with the key "VYM04".
class BaseAsistente : public ::testing::Test {
protected:
    void SetUp() override;

    // A company of its own with nothing set up (no branch, workstation or price type).
    int32_t nuevaEmpresa(int32_t id);
    // The values of a statement's first column joined by "|" ("NULL" for Null).
    QString columna(const QString &sql);
    int contar(const QString &sql);
    std::shared_ptr<db::Connection> otraConexion() const;

    QTemporaryDir dir;
    QString archivo;
    DialogosFalsos dialogos;
    UtilidadesPrueba utilidades;
    SesionAsistente sesion;
};

} // namespace tuneup::prueba
