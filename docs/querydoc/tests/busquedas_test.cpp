// The account and contact look-ups of the filter panel against fake pickers and a fresh database.
#include "modelofiltros.h"

#include "common/busquedasfiltro.h"

#include "db/connection.h"
#include "db/dbsetup.h"
#include "vb/error.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace querydoc;
using common::BusquedasFiltro;

namespace {

// Each test gets a fresh database file in its own temporary home, seeded below, plus a Servicios
// whose callbacks log what they are asked and answer from the fixture's fields.
class Busquedas : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString archivo = QDir(home.path()).filePath(QStringLiteral("datos.db"));
        dbsetup::createDatabase(archivo, false);
        conexion = std::make_unique<db::Connection>(dbsetup::connectString(archivo));
        // Project and department names carry extra blanks so the tests can show that look-ups trim
        // them. Account 40000 is above 32767, contact 11 belongs to user 5, contact 12 to user 6,
        // and contact 13 is marked deleted.
        for (const char *sql : {
                 "INSERT INTO cceEmpresas (EmpID, EmpNombre, EmpMonedaContabilidad) VALUES (1, 'E', 1)",
                 "INSERT INTO cceCuentas (CueID, CueIDEmpresa, CueCodigo, CueNombre, CueTipo, CueMoneda)"
                 " VALUES (120, 1, '1.1', 'Caja', 8, 1), (40000, 1, '4.1', 'Ventas', 29, 1)",
                 "INSERT INTO cceProyectos (ProCodigo, ProNombre, ProAbreviacion) VALUES (3, 'Obra', '  Obra  ')",
                 "INSERT INTO cceDepartamentos (DepCodigo, DepNombre, DepAbreviacion) VALUES (2, 'Taller', ' Taller ')",
                 "INSERT INTO genEntes (EntID, EntGuardarComo, EntOwner, EntFechaEliminado) VALUES "
                 "(10, ' Ferretería Sur ', NULL, NULL), (11, 'Propio', '5', NULL), "
                 "(12, 'Ajeno', '6', NULL), (13, 'Borrado', NULL, '2025-01-01')",
             })
            conexion->execute(QString::fromUtf8(sql));

        // The connection is handed out by reference, and later tests swap this callback for one
        // that throws in order to reach the error paths.
        servicios.conexion = [this]() -> db::Connection & { return *conexion; };
        servicios.empresa = 1;
        // User 5 owns contact 11, which decides what BuscarContacto may show.
        servicios.usuario = 5;
        servicios.mostrarCodigos = [] { return true; };
        // These callbacks read the fixture fields through this at call time, so a test can change
        // an answer between calls.
        servicios.pedirProyecto = [this] { return pedirProyecto; };
        servicios.elegirCuenta = [this](const QString &texto, bool pedir,
                                        BusquedasFiltro::CuentaElegida &eleccion) {
            log << QStringLiteral("cuenta %1 %2").arg(texto).arg(pedir);
            // With no cuentaElegida set, the picker reports that nothing was chosen.
            if (!cuentaElegida)
                return false;
            eleccion = *cuentaElegida;
            return true;
        };
        servicios.elegirEnte = [this](const QString &texto) {
            log << QStringLiteral("ente ") + texto;
            // enteElegido is returned as it stands; its default value is what the tests treat as a
            // closed picker.
            return enteElegido;
        };
        servicios.asegurarConexion = [this] { log << QStringLiteral("conexion"); };
        // Answering 0 means nothing was re-established, so a failed step is reported rather than
        // run again.
        servicios.reconexion = [] { return int16_t(0); };
        servicios.informarError = [this](const QString &prompt, const vb::Error &) {
            log << QStringLiteral("error ") + prompt;
        };
        // esperas rises when the wait pointer turns on and falls when it turns off, so 0 at the
        // end means every on had a matching off.
        servicios.cursorEspera = [this](bool espera) { esperas += espera ? 1 : -1; };
        servicios.reintentarEnte = [this] { log << QStringLiteral("reintentar"); };
        // The box text is built as code - name [project/department] so the tests can see which
        // names were passed in.
        servicios.textoCuenta = [](const QString &codigo, const QString &nombre, bool, const QString &p,
                                   const QString &d) {
            return QStringLiteral("%1 - %2 [%3/%4]").arg(codigo, nombre, p, d);
        };
    }

    QTemporaryDir home;
    std::unique_ptr<db::Connection> conexion;
    BusquedasFiltro::Servicios servicios;
    bool pedirProyecto = false;
    std::optional<BusquedasFiltro::CuentaElegida> cuentaElegida;
    BusquedasFiltro::EnteElegido enteElegido;
    QStringList log;
    int esperas = 0;
    // The box the look-ups fill: valor holds the shown text and etiqueta holds the ids.
    modelo::Texto caja;
};

} // namespace

// BuscarCuenta checks the connection, opens the picker with the typed text, and on a valid choice
// fills valor through textoCuenta and etiqueta as account:project:department.
TEST_F(Busquedas, TheTypedAccountIsResolvedThroughThePicker)
{
    BusquedasFiltro b(servicios);
    EXPECT_TRUE(b.BuscarCuenta(caja)) << "an empty box has nothing to resolve";
    EXPECT_TRUE(log.isEmpty());

    caja.valor = QStringLiteral("caj");
    EXPECT_FALSE(b.BuscarCuenta(caja)) << "nothing chosen";
    EXPECT_EQ(caja.valor, QStringLiteral("caj"));
    EXPECT_TRUE(caja.etiqueta.isEmpty());
    EXPECT_EQ(log, (QStringList{QStringLiteral("conexion"), QStringLiteral("cuenta caj 0")}))
        << "the connection is checked before the picker opens";

    // A chosen id that cceCuentas does not hold fails and keeps the typed text.
    cuentaElegida = BusquedasFiltro::CuentaElegida{999, 0, {}, 0, {}};
    EXPECT_FALSE(b.BuscarCuenta(caja)) << "an id the accounts do not hold";
    EXPECT_EQ(caja.valor, QStringLiteral("caj"));

    // With pedirProyecto true, the picker is asked for a project too, which shows as the trailing
    // 1 in the logged call.
    pedirProyecto = true;
    cuentaElegida = BusquedasFiltro::CuentaElegida{40000, 3, QStringLiteral("Obra"), 2,
                                                   QStringLiteral("Taller")};
    EXPECT_TRUE(b.BuscarCuenta(caja));
    EXPECT_EQ(caja.valor, QStringLiteral("4.1 - Ventas [Obra/Taller]"));
    EXPECT_EQ(caja.etiqueta, QStringLiteral("40000:3:2")) << "ids above 32767 unchanged";
    EXPECT_TRUE(log.last().endsWith(QStringLiteral(" 1")));
    EXPECT_EQ(esperas, 0) << "the pointer is back to the default";
}

// CargarCuenta fills the box from ids without a picker or a connection check. Account 0 or an
// unknown account leaves the box unchanged, and an unknown project or department gives an empty
// name while its id still goes into etiqueta.
TEST_F(Busquedas, TheScriptLoadsAnAccountWithProjectAndCostCentre)
{
    BusquedasFiltro b(servicios);
    caja.valor = QStringLiteral("antes");
    b.CargarCuenta(caja, 0, 0, 0);
    b.CargarCuenta(caja, 555, 3, 2);
    EXPECT_EQ(caja.valor, QStringLiteral("antes")) << "nothing to load, or an account that does not exist";

    b.CargarCuenta(caja, 120, 7, 0);
    EXPECT_EQ(caja.valor, QStringLiteral("1.1 - Caja [/]")) << "project 7 does not exist";
    EXPECT_EQ(caja.etiqueta, QStringLiteral("120:7:0"));

    b.CargarCuenta(caja, 120, 3, 2);
    EXPECT_EQ(caja.valor, QStringLiteral("1.1 - Caja [Obra/Taller]")) << "names are trimmed";
    EXPECT_EQ(caja.etiqueta, QStringLiteral("120:3:2"));
    EXPECT_TRUE(log.isEmpty());
}

// BuscarContacto shows a contact only when it is not deleted and has no owner or is owned by user
// 5; any miss clears both valor and etiqueta and returns false.
TEST_F(Busquedas, AContactTheUserMayNotSeeLeavesTheBoxEmpty)
{
    BusquedasFiltro b(servicios);
    struct Caso {
        int32_t id;
        bool encontrado;
        const char *texto;
    } casos[] = {
        {10, true, "Ferretería Sur"}, // no owner: every user's
        {11, true, "Propio"},
        {12, false, ""}, // another user's
        {13, false, ""}, // deleted
        {99, false, ""},
    };
    for (const Caso &caso : casos) {
        // Each case starts from a filled box, to show that a miss clears it instead of leaving the
        // old text.
        caja.valor = QStringLiteral("previo");
        caja.etiqueta = QStringLiteral("1");
        EXPECT_EQ(b.BuscarContacto(caja, caso.id), caso.encontrado) << caso.id;
        EXPECT_EQ(caja.valor, QString::fromUtf8(caso.texto)) << caso.id;
        EXPECT_EQ(caja.etiqueta, caso.encontrado ? QString::number(caso.id) : QString()) << caso.id;
    }
}

// ValidateEnte accepts a blank box, or one whose etiqueta already names a contact, without calling
// any service.
TEST_F(Busquedas, TheTypedContactIsChosenOrTypedAgain)
{
    BusquedasFiltro b(servicios);
    caja.valor = QStringLiteral("   ");
    EXPECT_TRUE(b.ValidateEnte(caja));
    caja.valor = QStringLiteral("cualquiera");
    caja.etiqueta = QStringLiteral("10");
    EXPECT_TRUE(b.ValidateEnte(caja)) << "the box already holds a contact";
    EXPECT_TRUE(log.isEmpty());

    // After setTexto the box no longer counts as holding a contact, so the connection is checked
    // and the picker opens with the text trimmed to ferr.
    caja.setTexto(QStringLiteral(" ferr "));
    EXPECT_FALSE(b.ValidateEnte(caja));
    EXPECT_EQ(log, (QStringList{QStringLiteral("conexion"), QStringLiteral("ente ferr"),
                                QStringLiteral("reintentar")}));

    log.clear();
    // With -1 as the first field the look-up still fails, but without the retry call.
    enteElegido = {-1, 0, {}};
    EXPECT_FALSE(b.ValidateEnte(caja));
    EXPECT_FALSE(log.contains(QStringLiteral("reintentar"))) << "only a closed picker asks again";

    // A first field of 1 is a choice: the box takes the chosen name, and the id goes into
    // etiqueta.
    enteElegido = {1, 10, QStringLiteral("Ferretería Sur")};
    EXPECT_TRUE(b.ValidateEnte(caja));
    EXPECT_EQ(caja.valor, QStringLiteral("Ferretería Sur"));
    EXPECT_EQ(caja.etiqueta, QStringLiteral("10"));
    EXPECT_EQ(esperas, 0);
}

// A throwing step is reported through informarError with a prompt that names the step.
TEST_F(Busquedas, AFailedLookUpIsReportedOrRetriedAfterAReconnection)
{
    int fallos = 1;
    servicios.elegirCuenta = [](const QString &, bool, BusquedasFiltro::CuentaElegida &) -> bool {
        throw vb::Error(3146, QStringLiteral("sin enlace"));
    };
    // The first reconnection makes contact 12 ownerless, so BuscarContacto can only succeed for it
    // when the step runs again after reconexion answers 1.
    servicios.reconexion = [&fallos, this] {
        if (fallos-- > 0) {
            conexion->execute(QStringLiteral("UPDATE genEntes SET EntOwner = NULL WHERE EntID = 12"));
            return int16_t(1);
        }
        return int16_t(0);
    };
    BusquedasFiltro b(servicios);
    caja.valor = QStringLiteral("x");
    EXPECT_FALSE(b.BuscarCuenta(caja));
    EXPECT_TRUE(log.contains(QStringLiteral("error Error HelpCuentas: ")));
    EXPECT_EQ(esperas, 0);

    // The static flag lives in the lambda, so only the first connection request made through this
    // callback throws.
    servicios.conexion = [this]() -> db::Connection & {
        static bool primera = true;
        if (std::exchange(primera, false))
            throw vb::Error(3146, QStringLiteral("sin enlace"));
        return *conexion;
    };
    BusquedasFiltro reintento(servicios);
    EXPECT_TRUE(reintento.BuscarContacto(caja, 12)) << "the step runs again once re-established";
    log.clear();
    // A connection that always throws, with reconexion answering 0, ends in exactly one reported
    // error.
    servicios.conexion = []() -> db::Connection & { throw vb::Error(3146); };
    BusquedasFiltro sinEnlace(servicios);
    EXPECT_FALSE(sinEnlace.BuscarContacto(caja, 10));
    EXPECT_EQ(log, QStringList{QStringLiteral("error Error BuscarContacto: ")});
    log.clear();
    sinEnlace.CargarCuenta(caja, 120, 0, 0);
    EXPECT_TRUE(log.isEmpty()) << "loading an account fails silently";
}
