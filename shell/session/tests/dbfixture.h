#pragma once

// A fresh demo database with two more companies (2 "Alfa" without a business line, 3 "Zeta")
// and a plain user "ana" holding the rights the test gives.
#include "db/connection.h"
#include "db/dbsetup.h"
#include "suite/clsseguridad.h"
#include "vb/regional.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace sessiontest {

inline const QString kClaveAna = QStringLiteral("Señ@ & +1%");

class BaseDatos : public ::testing::Test {
protected:
    void SetUp() override
    {
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        const QString file = QDir(dir.path()).filePath(QStringLiteral("datos.db"));
        dbsetup::createDatabase(file, true);
        conexion = std::make_unique<db::Connection>(dbsetup::connectString(file));
        for (const auto &[id, nombre, giro] :
             {std::tuple{2, "Alfa", vb::Variant()}, std::tuple{3, "Zeta", vb::Variant(int16_t(2))}}) {
            const std::array<vb::Variant, 3> fila{vb::Variant(int32_t(id)),
                                                  vb::Variant(QString::fromUtf8(nombre)), giro};
            conexion->execute(QStringLiteral("INSERT INTO cceEmpresas (EmpID, EmpNombre, EmpGiro, "
                                             "EmpMonedaContabilidad, EmpAdvertencia) "
                                             "VALUES (?, ?, ?, 1, '0')"),
                              fila);
        }
        ana = clsSeguridad::CrearUsuario(*conexion, QStringLiteral("ana"), kClaveAna, false);
    }

    // The log-in is the process's: no test leaves it to the next.
    void TearDown() override { seguridad.CerrarSesion(*conexion, QStringLiteral("vym01")); }

    void permitir(int32_t empresa, const QString &letras)
    {
        clsSeguridad::OtorgarPermisos(*conexion, ana, QStringLiteral("Empresa"), empresa, letras);
    }

    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conexion;
    clsSeguridad seguridad;
    int32_t ana = 0;
};

} // namespace sessiontest
