// The progress window of the start-up tasks, driven with a scripted task list and
// frequent-movements component: how often a task is carried out, cancelling, the window going
// away in the middle of its work, its texts, animation and colours.
#include "shell/window/frmprogress.h"

#include "automation/object.h"
#include "db/connection.h"
#include "db/dbsetup.h"
#include "db/rdobinding.h"
#include "db/resultset.h"
#include "ui/vymbuttonflat.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"
#include "vb/format.h"
#include "vb/regional.h"
#include "vymobjects/clsmovfrecuentes.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

using namespace shell;
using automation::Args;
using automation::Members;

namespace {

// Session key the tests hand to every session; the window's Tag is frmProgress::kTagPrefijo
// followed by this key, which is how ventanaProgreso finds the window among the top-level widgets.
const QString kClave = QStringLiteral("4711");

// Returns today moved by desdeHoy days as a short-date string, so dia(-1) is yesterday and dia(0)
// is today; the format follows the regional settings each test sets up first.
QString dia(int desdeHoy)
{
    return vb::FormatDateTime(vb::Variant(vb::DateAdd(QStringLiteral("d"), desdeHoy, vb::Today())),
                              vb::kShortDate);
}

// One task as the list reports it, and the next dates its movement shows after each time it is
// carried out (the last one stays).
struct TareaGuion {
    // Movement id: the list reports it as IDMovimiento, Ejecutar counts by it, and
    // CargarMovimiento looks it up.
    int32_t id;
    // Date the list reports for the task.
    QString fecha;
    // Entry n-1 is the next date after the task has been carried out n times; once the entries run
    // out, the last one keeps being answered.
    std::vector<QString> siguientes;
    // Reported as the movement's Estado; a case sets it to 1 for a movement that is no longer
    // active.
    uint8_t estado = 0;
};

// What the components saw and what they do when a task is carried out.
struct Guion {
    std::vector<TareaGuion> tareas;
    // Positions are 1-based, as Ejecutar receives them.
    std::vector<int32_t> ejecutadas; // task positions, in order
    // Incremented by Ejecutar; MovimientosFalsos reads it to choose the next date.
    std::map<int32_t, int> veces;    // by movement id
    // Called inside Ejecutar after the task has been recorded and counted, so a callback that
    // stops the window still sees the task counted.
    std::function<void(int32_t posicion)> alEjecutar;
};

// Answers as one TareaAgendada from its own copy of a TareaGuion; Descripcion is "Mov " plus the
// id, which the progress message shows.
class TareaFalsa : public automation::Object<TareaFalsa> {
public:
    explicit TareaFalsa(const TareaGuion &t) : m_t(t) {}
    static const Members<TareaFalsa> &members()
    {
        using T = TareaFalsa;
        // Built on the first call and shared by every instance afterwards.
        static const auto table
            = Members<T>(QStringLiteral("TareaAgendada"))
                  .property(QStringLiteral("IDMovimiento"),
                            [](T &t, Args) { return vb::Variant(t.m_t.id); })
                  .property(QStringLiteral("Descripcion"),
                            [](T &t, Args) {
                                return vb::Variant(QStringLiteral("Mov %1").arg(t.m_t.id));
                            })
                  .property(QStringLiteral("Fecha"),
                            [](T &t, Args) { return vb::Variant(t.m_t.fecha); });
        return table;
    }

private:
    TareaGuion m_t;
};

// Answers as clsTareasAgendadas from a Guion held by reference, so the Guion must outlive every
// object that crear hands out.
class TareasFalsas : public automation::Object<TareasFalsas> {
public:
    explicit TareasFalsas(Guion &g) : m_g(g) {}
    static const Members<TareasFalsas> &members()
    {
        using T = TareasFalsas;
        static const auto table
            = Members<T>(QStringLiteral("clsTareasAgendadas"))
                  .property(QStringLiteral("Conexion"), {}, {},
                            [](T &, Args, const vb::Variant &) {})
                  .method(QStringLiteral("Cargar"), [](T &, Args) { return vb::Variant(); })
                  .property(QStringLiteral("Cantidad"),
                            [](T &t, Args) { return vb::Variant(int32_t(t.m_g.tareas.size())); })
                  .method(QStringLiteral("Tarea"),
                          [](T &t, Args a) {
                              // Tarea takes a 1-based position; at() throws std::out_of_range for
                              // a position outside the list.
                              return vb::Variant(vb::DispatchRef(new TareaFalsa(
                                  t.m_g.tareas.at(std::size_t(vb::CLng(a.at(0)) - 1)))));
                          })
                  .method(QStringLiteral("Ejecutar"), [](T &t, Args a) {
                      // Ejecutar records the position, counts one more run against the task's id,
                      // runs the callback and then reports 1.
                      const int32_t i = vb::CLng(a.at(0));
                      t.m_g.ejecutadas.push_back(i);
                      ++t.m_g.veces[t.m_g.tareas.at(std::size_t(i - 1)).id];
                      if (t.m_g.alEjecutar)
                          t.m_g.alEjecutar(i);
                      return vb::Variant(int32_t(1));
                  });
        return table;
    }

private:
    Guion &m_g;
};

// Holds the Movimiento and Agenda parts that MovimientosFalsos.Datos hands back as one object.
class DatosFalsos : public automation::Object<DatosFalsos> {
public:
    DatosFalsos(vb::DispatchRef movimiento, vb::DispatchRef agenda)
        : m_movimiento(std::move(movimiento)), m_agenda(std::move(agenda))
    {
    }
    static const Members<DatosFalsos> &members()
    {
        using T = DatosFalsos;
        static const auto table
            = Members<T>(QStringLiteral("Datos"))
                  .objectProperty(QStringLiteral("Movimiento"),
                                  [](T &t, Args) { return vb::Variant(t.m_movimiento); })
                  .objectProperty(QStringLiteral("Agenda"),
                                  [](T &t, Args) { return vb::Variant(t.m_agenda); });
        return table;
    }

private:
    vb::DispatchRef m_movimiento;
    vb::DispatchRef m_agenda;
};

// Answers as clsMovFrecuentes: CargarMovimiento only remembers the id, and each read of Datos
// rebuilds the parts from the current Guion.
class MovimientosFalsos : public automation::Object<MovimientosFalsos> {
public:
    explicit MovimientosFalsos(Guion &g) : m_g(g) {}
    static const Members<MovimientosFalsos> &members()
    {
        using T = MovimientosFalsos;
        static const auto table
            = Members<T>(QStringLiteral("clsMovFrecuentes"))
                  .property(QStringLiteral("Conexion"), {}, {},
                            [](T &, Args, const vb::Variant &) {})
                  .property(QStringLiteral("Empresa"), {}, [](T &, Args, const vb::Variant &) {})
                  .method(QStringLiteral("CargarMovimiento"),
                          [](T &t, Args a) {
                              t.m_id = vb::CLng(a.at(0));
                              return vb::Variant(true);
                          })
                  .objectProperty(QStringLiteral("Datos"), [](T &t, Args) { return t.datos(); });
        return table;
    }

private:
    // Finds the task for m_id (the last one wins if ids repeat) and answers its Estado and its
    // next FechaDesde.
    vb::Variant datos() const
    {
        const TareaGuion *t = nullptr;
        for (const TareaGuion &x : m_g.tareas)
            if (x.id == m_id)
                t = &x;
        auto *movimiento
            = new vymobjects::ParteDatos(QStringLiteral("Movimiento"), {QStringLiteral("Estado")});
        auto *agenda
            = new vymobjects::ParteDatos(QStringLiteral("Agenda"), {QStringLiteral("FechaDesde")});
        // Wraps both parts in references before filling them.
        vb::DispatchRef m(movimiento), g(agenda);
        movimiento->fijar(QStringLiteral("Estado"), vb::Variant(t->estado));
        // Datos may only be read after Ejecutar has counted this id; at() throws std::out_of_range
        // otherwise.
        const int hechas = m_g.veces.at(m_id);
        // Chooses entry min(runs, size) - 1: with siguientes {a, b, c}, one run gives a, three
        // give c, and five still give c.
        agenda->fijar(
            QStringLiteral("FechaDesde"),
            vb::Variant(t->siguientes.at(std::min<std::size_t>(hechas, t->siguientes.size()) - 1)));
        return vb::Variant(vb::DispatchRef(new DatosFalsos(m, g)));
    }

    Guion &m_g;
    int32_t m_id = 0;
};

// Null both before the tagged window appears and after it has gone; the cast relies on only the
// progress window carrying this tag.
frmProgress *ventanaProgreso()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->property("Tag").toString() == frmProgress::kTagPrefijo + kClave)
            return static_cast<frmProgress *>(w);
    }
    return nullptr;
}

// Runs a local event loop, so the window can keep working, and checks every 10 ms whether it has
// gone, giving up after ms; returns true only if the window is gone.
bool esperarCierre(int ms = 10000)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!ventanaProgreso())
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return !ventanaProgreso();
}

class ProgresoTest : public ::testing::Test {
protected:
    // Each test starts from the Spanish regional defaults, which the short dates from dia follow.
    void SetUp() override { vb::setRegional(vb::RegionalSettings::spanishDefaults()); }

    // Builds a session with the test key, optional colours, the three resource texts the window
    // uses, and a factory that answers both component classes from the fixture's guion.
    SesionTareas sesion(const QString &colores = {})
    {
        SesionTareas s;
        s.idEmpresa = 1;
        s.idUsuario = 2;
        s.colores = colores;
        s.claveSesion = kClave;
        s.TextoRecurso = [](int32_t id) {
            switch (id) {
            case 620:
                return QStringLiteral("Tareas agendadas fijas y automáticas");
            case 621:
                // Template for the progress message: [p] takes the description and [iQ] and [iT]
                // take the position and the total, so task 1 of 2 reads "Procesando 'Mov 7'\r1 de
                // 2 movimientos".
                return QStringLiteral("Procesando '[p]'\r[iQ] de [iT] movimientos");
            case 710:
                return QStringLiteral("&Cancelar");
            default:
                // Any other resource id yields a recognisable "RNF id" text instead of failing.
                return QStringLiteral("RNF %1").arg(id);
            }
        };
        // Captures this, so the objects that crear makes share the fixture's guion, which each
        // test resets and reads.
        s.crear = [this](const QString &clase) -> vb::DispatchRef {
            if (clase == QLatin1String("clsTareasAgendadas"))
                return vb::DispatchRef(new TareasFalsas(guion));
            if (clase == QLatin1String("clsMovFrecuentes"))
                return vb::DispatchRef(new MovimientosFalsos(guion));
            // Any other class name raises CannotCreateObject, as a real creation failure would.
            vb::raise(vb::err::CannotCreateObject, clase);
        };
        return s;
    }

    // Runs the tasks at start and waits for the window to go.
    void ejecutar()
    {
        EjecutarTareasAgendadas(sesion(), nullptr);
        // A failed ASSERT here only ends this helper; the failure is still recorded against the
        // test.
        ASSERT_TRUE(esperarCierre());
    }

    Guion guion;
};

TEST_F(ProgresoTest, NoDueTaskShowsNoWindow)
{
    // The guion holds no tasks, so the list reports Cantidad 0.
    EjecutarTareasAgendadas(sesion(), nullptr);
    EXPECT_EQ(ventanaProgreso(), nullptr);
    EXPECT_TRUE(guion.ejecutadas.empty());
}

TEST_F(ProgresoTest, AComponentThatCannotBeCreatedShowsNoWindow)
{
    SesionTareas s = sesion();
    // Every creation fails, so Resolver has no components to work with.
    s.crear = [](const QString &clase) -> vb::DispatchRef {
        vb::raise(vb::err::CannotCreateObject, clase);
    };
    frmProgress ventana(s, nullptr);
    EXPECT_FALSE(ventana.Resolver());
}

// A missed occurrence is carried out again while the next date has come and moves forward.
TEST_F(ProgresoTest, RepeatsAMissedTaskOncePerOccurrence)
{
    struct Caso {
        const char *nombre;
        TareaGuion primera;
        std::vector<int32_t> ejecutadas;
    };
    // In the first case the first next date, 30 days ago, is still due, so the task runs again;
    // the next date, today, is due too; the one after, 30 days ahead, is not, so task 7 runs three
    // times before task 8. In the other cases the next date stays put, goes back, the movement is
    // inactive or there is no date, so the task runs only once.
    const std::vector<Caso> casos = {
        {"missed three times", {7, dia(-60), {dia(-30), dia(0), dia(30)}}, {1, 1, 1, 2}},
        {"next date does not advance", {7, dia(-5), {dia(-5)}}, {1, 2}},
        {"next date goes back", {7, dia(-5), {dia(-9)}}, {1, 2}},
        {"movement no longer active", {7, dia(-60), {dia(-30)}, 1}, {1, 2}},
        {"movement without a next date", {7, dia(-60), {QString()}}, {1, 2}},
    };
    for (const Caso &caso : casos) {
        // Cleared for each case, so the run counts and executions of one case never carry into the
        // next.
        guion = {};
        // Task 8 is dated yesterday and then moves 6 days ahead, so it always runs once, at
        // position 2.
        guion.tareas = {caso.primera, {8, dia(-1), {dia(6)}}};
        std::vector<QString> mensajes;
        // Reads the window's message during each run, while the window is still showing that task.
        guion.alEjecutar = [&](int32_t) { mensajes.push_back(ventanaProgreso()->Mensaje()); };
        ejecutar();
        EXPECT_EQ(guion.ejecutadas, caso.ejecutadas) << caso.nombre;
        // Only the case with three repeats has four messages: entries 0 to 2 belong to task 7 and
        // entry 3 to task 8.
        if (caso.ejecutadas.size() == 4) {
            // The counter shows the same position each time the task repeats.
            EXPECT_EQ(mensajes[0], QStringLiteral("Procesando 'Mov 7'\r1 de 2 movimientos"));
            EXPECT_EQ(mensajes[2], mensajes[0]);
            EXPECT_EQ(mensajes[3], QStringLiteral("Procesando 'Mov 8'\r2 de 2 movimientos"));
        }
    }
}

// However the window is stopped during task 2 of 5, task 2 is the last one carried out.
TEST_F(ProgresoTest, StoppingDuringATaskLetsOnlyThatTaskFinish)
{
    // The four ways to stop: the cancel button, a queued close, a queued delete, and a delete made
    // directly inside Ejecutar.
    const std::vector<std::pair<const char *, std::function<void(frmProgress *)>>> maneras = {
        {"cancel button", [](frmProgress *w) { w->bfCancel()->click(); }},
        {"closed from outside", [](frmProgress *w) { QTimer::singleShot(0, w, &QWidget::close); }},
        {"deleted from outside",
         [](frmProgress *w) {
             // The QPointer becomes null if the window has already gone when the queued call runs,
             // and deleting null does nothing.
             QTimer::singleShot(0, [p = QPointer<frmProgress>(w)] { delete p; });
         }},
        {"deleted inside the call", [](frmProgress *w) { delete w; }},
    };
    for (const auto &[nombre, detener] : maneras) {
        guion = {};
        // Five tasks dated yesterday whose next date is 10 days ahead, so each would run exactly
        // once if nothing stopped the window.
        for (int32_t id = 1; id <= 5; ++id)
            guion.tareas.push_back({id, dia(-1), {dia(10)}});
        // Keeps its own copy of the stopper and fires it only while task 2 is being carried out.
        guion.alEjecutar = [&, detener = detener](int32_t i) {
            if (i == 2)
                detener(ventanaProgreso());
        };
        ejecutar();
        EXPECT_EQ(guion.ejecutadas, (std::vector<int32_t>{1, 2})) << nombre;
    }
}

TEST_F(ProgresoTest, ShowsProgressAndStepsTheAnimationRoundTheFrames)
{
    // A window made directly: its Tag is still empty and the animation starts on frame 1.
    frmProgress ventana(sesion(), nullptr);
    EXPECT_EQ(ventana.Tag(), QString());
    EXPECT_EQ(ventana.lbCaption()->text(), QStringLiteral("Tareas agendadas fijas y automáticas"));
    EXPECT_EQ(ventana.bfCancel()->Caption(), QStringLiteral("&Cancelar"));
    EXPECT_TRUE(ventana.lbMsg()->text().isEmpty());
    EXPECT_EQ(ventana.FrameMostrado(), 1);

    // The description goes into [p] before the other placeholders are replaced, so its own [iQ]
    // becomes 2; the label shows the \r as a line break.
    ventana.SetAvance(QStringLiteral("Alquiler [iQ]"), 2, 5);
    // The description is put in first; its own placeholders are then replaced too.
    EXPECT_EQ(ventana.Mensaje(), QStringLiteral("Procesando 'Alquiler 2'\r2 de 5 movimientos"));
    EXPECT_EQ(ventana.lbMsg()->text(),
              QStringLiteral("Procesando 'Alquiler 2'\n2 de 5 movimientos"));
    EXPECT_EQ(ventana.FrameMostrado(), 2);
    // Each call steps the animation by one frame, not to the position passed: the first call went
    // to frame 2, and these CantidadFrames - 2 calls reach the last frame (with 8 frames, 6 calls
    // take it from 2 to 8); the next call wraps back to 1.
    for (int i = 2; i < ventana.CantidadFrames(); ++i)
        ventana.SetAvance(QString(), i, 5);
    EXPECT_EQ(ventana.FrameMostrado(), ventana.CantidadFrames());
    ventana.SetAvance(QString(), 1, 5);
    EXPECT_EQ(ventana.FrameMostrado(), 1);
}

TEST_F(ProgresoTest, TakesTheSessionColoursOrKeepsItsDesign)
{
    frmProgress diseno(sesion(), nullptr);
    // With no colour string the window keeps its design: no filled background, and the button
    // keeps the system colours.
    EXPECT_FALSE(diseno.autoFillBackground());
    EXPECT_EQ(diseno.bfCancel()->BackColor(), ui::sys::ButtonFace);
    EXPECT_EQ(diseno.bfCancel()->ForeColor(), ui::sys::ButtonText);

    const ui::VbColor c0 = ui::rgb(10, 20, 30), c1 = ui::rgb(40, 50, 60), c2 = ui::rgb(70, 80, 90),
                      c3 = ui::rgb(100, 110, 120);
    // Colours are joined with '|'; the fifth field, 99, is not checked here. c0 colours the
    // background, the caption text and the button border; c1 the button text; c2 the message text;
    // c3 the picture area and the button background.
    frmProgress ventana(sesion(QStringLiteral("%1|%2|%3|%4|99").arg(c0).arg(c1).arg(c2).arg(c3)),
                        nullptr);
    EXPECT_EQ(ventana.palette().color(QPalette::Window), ui::toQColor(c0));
    EXPECT_EQ(ventana.Picture1()->palette().color(QPalette::Window), ui::toQColor(c3));
    EXPECT_EQ(ventana.bfCancel()->BackColor(), c3);
    EXPECT_EQ(ventana.bfCancel()->ForeColor(), c1);
    EXPECT_EQ(ventana.bfCancel()->BorderColor(), c0);
    EXPECT_EQ(ventana.lbCaption()->palette().color(QPalette::WindowText), ui::toQColor(c0));
    EXPECT_EQ(ventana.lbMsg()->palette().color(QPalette::WindowText), ui::toQColor(c2));
}

// The suite's scheduled-task list and frequent-movements component, created by identifier, on a
// database built from the schema: a daily movement missed twice is worked off in the window, but
// with no journal-entry library to generate its entries it is not carried out, and its schedule
// stays on its first missed day instead of losing the occurrences.
TEST_F(ProgresoTest, WorksOffTheDueTasksWithTheSuiteComponents)
{
    // A fresh database in a temporary folder; emptying the schedule first leaves the inserted
    // movement 9 as the only one listed.
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("datos.db"));
    dbsetup::createDatabase(file, true);
    auto conexion = std::make_shared<db::Connection>(dbsetup::connectString(file));
    conexion->execute(QStringLiteral("DELETE FROM genAgendaMovFrecuentes"));
    conexion->execute(
        QStringLiteral("INSERT INTO genMovimientosFrecuentes (MFrID, MFrNombre, "
                       "MFrRecurrencia, MFrEmpresa, MFrEstado) VALUES (9, 'Caja chica', "
                       "'000001000000000000', 1, 0)"));
    // Its schedule starts two days ago, bound as a date parameter.
    const std::array<vb::Variant, 1> desde{
        vb::Variant(vb::DateAdd(QStringLiteral("d"), -2, vb::Today()))};
    conexion->execute(QStringLiteral("INSERT INTO genAgendaMovFrecuentes (AMFIDMovimiento, "
                                     "AMFFechaDesde) VALUES (9, ?)"),
                      desde);

    SesionTareas s = sesion();
    // Clearing crear and giving the session a real connection makes it create the suite's
    // components by identifier.
    s.crear = {};
    s.conexion = db::connectionObject(conexion);
    EjecutarTareasAgendadas(s, nullptr);
    // The window has to exist as soon as the call returns, before any events are processed.
    ASSERT_NE(ventanaProgreso(), nullptr);
    ASSERT_TRUE(esperarCierre());
    auto rs = conexion->openResultset(QStringLiteral(
        "SELECT AMFFechaDesde FROM genAgendaMovFrecuentes WHERE AMFIDMovimiento = 9"));
    // After the window has gone, the start date is still two days ago: the occurrences the
    // movement missed were not lost.
    EXPECT_EQ(vb::toQDate(vb::CDate(rs->value(0))), QDate::currentDate().addDays(-2));
}

} // namespace
