#pragma once

#include "db/connection.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A fresh demo database in a folder of its own, with a currency amount format pinned so the
// price texts do not depend on the demo's currency settings.
class DemoDb : public testing::Test {
protected:
    void SetUp() override;

    QString carpeta() const { return m_dir.path(); }
    db::Connection &conexion() { return *m_conexion; }
    // The rows a listing of the whole demo company shows: every article offered by itself and
    // every variety.
    size_t filasDeLaEmpresa();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_conexion;
};
