// The scheduled-task list and the frequent-movements data on a database built from the schema:
// which movements are due, and that a movement with nothing to make leaves its schedule as it was.
#include "automation/registry.h"
#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/rdobinding.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"
#include "vb/regional.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Looks the member up by name on every call and invokes it with the given kind; the two helpers
// below only fix the kind, so property assignments go through this one directly.
vb::Variant call(const vb::DispatchRef &d, const QString &name, vb::CallKind kind,
                 std::vector<vb::Variant> args = {})
{
    return d->invoke(d->memberId(name), kind, args);
}

vb::Variant metodo(const vb::DispatchRef &d, const QString &name,
                   std::vector<vb::Variant> args = {})
{
    return call(d, name, vb::CallKind::Method, std::move(args));
}

vb::Variant leer(const vb::DispatchRef &d, const QString &name)
{
    return call(d, name, vb::CallKind::PropertyGet);
}

// A date counted in days from today, so every row and expectation moves with the day the test
// runs: dia(-2) is the day before yesterday.
vb::Date dia(int desdeHoy)
{
    return vb::DateAdd(QStringLiteral("d"), desdeHoy, vb::Today());
}

// The short-date text of dia(desdeHoy) under the settings SetUp installs; the tests compare the
// Fecha and FechaDesde properties, read as strings, with it.
QString corta(int desdeHoy)
{
    return vb::FormatDateTime(vb::Variant(dia(desdeHoy)), vb::kShortDate);
}

class AgendaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before anything formats or reads a date, so corta and the components follow
        // the same settings whatever the machine's own are.
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
        // Each test gets its own database file in a fresh temporary directory, so no rows carry
        // over between tests; every movement a test needs is inserted by the test itself.
        const QString file = QDir(dir.path()).filePath(QStringLiteral("datos.db"));
        dbsetup::createDatabase(file, false);
        conexion = std::make_shared<db::Connection>(dbsetup::connectString(file));
        rdo = db::connectionObject(conexion);
    }

    // A movement of `empresa` and its schedule; no rule for an empty one.
    void movimiento(int id, int empresa, const QString &usuario, int estado, const QString &regla,
                    int desdeHoy, int activa = 1)
    {
        // usuario goes into the SQL unquoted, so the text NULL stores no user, while an empty
        // regla becomes NULL here; the name is 'Mov ' plus the id, which the Descripcion check
        // relies on.
        conexion->execute(
            QStringLiteral(
                "INSERT INTO genMovimientosFrecuentes (MFrID, MFrNombre, MFrRecurrencia, "
                "MFrEmpresa, MFrUsuario, MFrEstado) VALUES (%1, 'Mov %1', %2, %3, %4, %5)")
                .arg(id)
                .arg(regla.isEmpty() ? QStringLiteral("NULL") : "'" + regla + "'")
                .arg(empresa)
                .arg(usuario)
                .arg(estado));
        // The schedule's start date is stored as yyyymmdd text; activa 0 switches the schedule off
        // while the movement itself stays active.
        conexion->execute(
            QStringLiteral("INSERT INTO genAgendaMovFrecuentes (AMFIDMovimiento, "
                           "AMFFechaDesde, AMFActiva) VALUES (%1, '%2', %3)")
                .arg(id)
                .arg(vb::Format(vb::Variant(dia(desdeHoy)), QStringLiteral("yyyymmdd")))
                .arg(activa));
    }

    // Loads company 1 for user 2: movement 7 of company 2 never appears, and with ajenos 1
    // movement 3 of user 3 joins, as the first test shows.
    vb::DispatchRef tareas(int ajenos)
    {
        vb::DispatchRef lista = automation::Registry::instance().create(
            QStringLiteral("vymobjects.clsTareasAgendadas"));
        call(lista, QStringLiteral("Conexion"), vb::CallKind::PropertySet, {vb::Variant(rdo)});
        metodo(lista, QStringLiteral("Cargar"),
               {vb::Variant(int32_t(1)), vb::Variant(int32_t(2)), vb::Variant(int16_t(ajenos))});
        return lista;
    }

    // Reads each task's movement id in list order; Tarea is one-based, from 1 to Cantidad.
    std::vector<int32_t> ids(const vb::DispatchRef &lista)
    {
        std::vector<int32_t> r;
        for (int32_t i = 1; i <= vb::CLng(leer(lista, QStringLiteral("Cantidad"))); ++i)
            r.push_back(
                vb::CLng(leer(metodo(lista, QStringLiteral("Tarea"), {vb::Variant(i)}).asObject(),
                              QStringLiteral("IDMovimiento"))));
        return r;
    }

    // The data of movement `id` as the frequent-movements component loads it.
    vb::DispatchRef datos(int32_t id)
    {
        // The connection object goes in by PropertySet and the company number by PropertyLet; an
        // id that fails to load fails the EXPECT here rather than later at Datos.
        vb::DispatchRef mov = automation::Registry::instance().create(
            QStringLiteral("vymobjects.clsMovFrecuentes"));
        call(mov, QStringLiteral("Conexion"), vb::CallKind::PropertySet, {vb::Variant(rdo)});
        call(mov, QStringLiteral("Empresa"), vb::CallKind::PropertyLet, {vb::Variant(int32_t(1))});
        EXPECT_TRUE(vb::CBool(metodo(mov, QStringLiteral("CargarMovimiento"), {vb::Variant(id)})));
        return leer(mov, QStringLiteral("Datos")).asObject();
    }

    // Its state and next date.
    std::pair<int, QString> cargado(int32_t id)
    {
        // Reads both through a freshly loaded component, so what is compared is what the database
        // holds after Ejecutar, not what a loaded list kept.
        const vb::DispatchRef d = datos(id);
        return {vb::CInt(leer(leer(d, QStringLiteral("Movimiento")).asObject(),
                              QStringLiteral("Estado"))),
                vb::CStr(leer(leer(d, QStringLiteral("Agenda")).asObject(),
                              QStringLiteral("FechaDesde")))};
    }

    QTemporaryDir dir;
    std::shared_ptr<db::Connection> conexion;
    vb::DispatchRef rdo;
};

// The recurrence rule given to every scheduled movement that has one; its contents are read only
// by the components.
const QString kDiaria = QStringLiteral("000001000000000000");

TEST_F(AgendaTest, LoadsTheCompanysActiveMovementsDueUpToToday)
{
    movimiento(1, 1, QStringLiteral("NULL"), 0, kDiaria, -2);
    movimiento(2, 1, QStringLiteral("2"), 0, kDiaria, 0);
    movimiento(3, 1, QStringLiteral("3"), 0, kDiaria, -1);       // another user's
    movimiento(4, 1, QStringLiteral("NULL"), 1, kDiaria, -1);    // not active
    movimiento(5, 1, QStringLiteral("NULL"), 0, kDiaria, -1, 0); // schedule switched off
    movimiento(6, 1, QStringLiteral("NULL"), 0, kDiaria, 1);     // not due yet
    movimiento(7, 2, QStringLiteral("NULL"), 0, kDiaria, -1);    // another company's
    movimiento(8, 1, QStringLiteral("2"), 0, QString(), -1);

    // The expected order follows the due dates, the day before yesterday first and today last;
    // movements 3 to 7 each fail one condition, and 8 stays in though it has no rule.
    EXPECT_EQ(ids(tareas(0)), (std::vector<int32_t>{1, 8, 2}));
    const vb::DispatchRef todas = tareas(1);
    // With ajenos 1 only movement 3 joins, in its place by date; the inactive, switched-off,
    // future and other-company movements still stay out.
    EXPECT_EQ(ids(todas), (std::vector<int32_t>{1, 3, 8, 2}));
    const vb::DispatchRef primera
        = metodo(todas, QStringLiteral("Tarea"), {vb::Variant(int32_t(1))}).asObject();
    EXPECT_EQ(vb::CStr(leer(primera, QStringLiteral("Descripcion"))), QStringLiteral("Mov 1"));
    EXPECT_EQ(vb::CStr(leer(primera, QStringLiteral("Fecha"))), corta(-2));
    // Only four tasks are loaded, so index 5 is out of range and raises vb::Error.
    EXPECT_THROW(metodo(todas, QStringLiteral("Tarea"), {vb::Variant(int32_t(5))}), vb::Error);
}

// A movement without lines makes no entry: a task that moved its schedule on would lose the
// occurrence for good, so it reports "not carried out" and keeps its date.
TEST_F(AgendaTest, ATaskIsNotCarriedOutAndKeepsItsSchedule)
{
    movimiento(1, 1, QStringLiteral("NULL"), 0, kDiaria, -2);
    movimiento(8, 1, QStringLiteral("NULL"), 0, QString(), -1);
    const vb::DispatchRef lista = tareas(0);
    auto ejecutar = [&](int32_t i) {
        return vb::CLng(
            metodo(lista, QStringLiteral("Ejecutar"), {vb::Variant(i), vb::Variant(int32_t(1))}));
    };

    // Both return 0: neither movement has lines to make an entry from, the one without a rule
    // included.
    EXPECT_EQ(ejecutar(1), 0);
    EXPECT_EQ(ejecutar(2), 0);
    // State 0 and the start date unchanged: the schedule was not moved on.
    EXPECT_EQ(cargado(1), std::make_pair(0, corta(-2)));
    EXPECT_EQ(cargado(8), std::make_pair(0, corta(-1)));
    // Reloading shows both still due, in the same order.
    EXPECT_EQ(ids(tareas(0)), (std::vector<int32_t>{1, 8}));
    // Index 3 is past the two loaded tasks.
    EXPECT_THROW(ejecutar(3), vb::Error);
}

TEST_F(AgendaTest, TheMovementsKindIsLoaded)
{
    movimiento(1, 1, QStringLiteral("NULL"), 0, kDiaria, 1);
    movimiento(2, 1, QStringLiteral("NULL"), 0, kDiaria, 1);
    // Only movement 2 changes kind; movement 1 is expected to read kind 1 from its default, and
    // the Modalidad set here is not checked.
    conexion->execute(
        QStringLiteral("UPDATE genMovimientosFrecuentes SET MFRTipo = 2, MFRModalidad = 7 "
                       "WHERE MFrID = 2"));
    // The id is streamed so a failing check shows which movement it was.
    for (const auto &[id, tipo] : {std::pair{1, 1}, std::pair{2, 2}})
        EXPECT_EQ(vb::CInt(leer(leer(datos(id), QStringLiteral("Movimiento")).asObject(),
                                QStringLiteral("Tipo"))),
                  tipo)
            << id;
}

} // namespace
