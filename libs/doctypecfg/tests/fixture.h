#pragma once

#include "doctypecfg/formularios.h"
#include "doctypecfg/recursos.h"

#include "common/dialogservice.h"
#include "common/testing/seguridadprueba.h"
#include "db/connection.h"
#include "suite/clsutilidades.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>

namespace doctypecfg::prueba {

// Records every box instead of showing it.
class DialogosFalsos : public common::DialogService {
public:
    int MsgInfo(const QString &prompt, int buttons, const QString &title) override;
    QString MsgInPut(const QString &, const QString &, QString *, int, int) override { return {}; }
    void MsgError(const QString &prompt, const QString &title, const QString &appForm,
                  const QString &errDesc) override;
    void setMsgIdioma(uint8_t) override {}
    uint8_t msgIdioma() const override { return 1; }

    QStringList mensajes;  // prompt, " | ", buttons, " | ", title
    int respuestaSiNo = 6; // the answer to Yes/No questions
    QStringList errores;   // prompt, " | ", details
};

// The rights component of a session with fixed letters.
class SeguridadFalsa : public common::SeguridadPrueba {
public:
    uint8_t IniciarSesion(db::Connection &, const QString &, const QString &,
                          const QString &) override
    {
        return 1;
    }
    common::UsuarioSesion UsuarioActual(db::Connection &, const QString &) override
    {
        return {1, 1, {}};
    }
    QString Permisos(db::Connection &, const QString &, const QString &objeto,
                     int32_t empresa) override;

    static QString letras;
    static QStringList consultas; // "object/company" of each Permisos call
};

// The suite's utility with the installation's base folder in the test's temporary home.
class UtilidadesPrueba : public clsUtilidades {
public:
    QString RutaBase() override;
};

// A property form that records what it was given and answers what the test set.
class PropsTDocFalso : public FormularioPropsTDoc {
public:
    void Mostrar(DatosPropsTDoc &datos) override;

    static std::function<void(DatosPropsTDoc &)> respuesta;
    static std::vector<DatosPropsTDoc> recibidos;
};

class PropsRecibosFalso : public FormularioPropsRecibos {
public:
    void Mostrar(DatosPropsRecibos &datos) override;

    static std::function<void(DatosPropsRecibos &)> respuesta;
    static std::vector<DatosPropsRecibos> recibidos;
};

class ImpresorasFalso : public FormularioImpresoras {
public:
    void Mostrar(DatosImpresoras &datos) override;

    static std::function<void(DatosImpresoras &)> respuesta;
    static std::vector<DatosImpresoras> recibidos;
};

class CambiarRolloFalso : public FormularioCambiarRollo {
public:
    void Mostrar(DatosCambiarRollo &datos) override;

    static std::function<void(DatosCambiarRollo &)> respuesta;
    static std::vector<DatosCambiarRollo> recibidos;
};

// The printer file of the test run (the library keeps its path for the life of the process).
QString rutaArchivoPrueba();
void escribirArchivo(const QString &contenido);
QString leerArchivo(const QString &ruta);
// Sets entries of the printer file: id, key, value.
void impresoras(std::initializer_list<std::array<QString, 3>> filas);
// One value of the printer file as saved.
QString enArchivo(int32_t id, const QString &clave);

// An account picker that answers what the test set and records what it was asked
// ("company|text|filter").
class BuscadorFalso : public BuscadorCuentas {
public:
    int16_t Buscar(db::Connection &, int32_t empresa, const QString &texto, const QString &filtro,
                   int32_t &idCuenta) override;
    // Resets the answers and makes this the library's picker (BaseLibreria removes it).
    static void instalar();

    static inline int16_t resultado = 1;
    static inline int32_t id = 0;
    static inline QStringList pedidos;
    // Runs while the picker is open, as the focus leaving the box would.
    static inline std::function<void()> mientras;
};

// The library's services replaced by the fakes above, without a printer file.
class BaseLibreria : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    DialogosFalsos dialogos;
};

// The same with a fresh demo database.
class BaseDemo : public BaseLibreria {
protected:
    void SetUp() override;
    void TearDown() override;

    void ejecutar(const QString &sql);
    // Stores the configuration string of type `tipo` in branch 1.
    void guardarValores(int32_t tipo, const QString &valores);

    QTemporaryDir dir;
    std::shared_ptr<db::Connection> conexion;
};

// The demo database with the library's language held, as a class of the library holds it.
class BaseDemoConIdioma : public BaseDemo {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace doctypecfg::prueba
