// The alerts program's stand-in as a caller reaches it: by identifier and member names.
#include "vigia/vigia.h"

#include "automation/registry.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A caller's event sink: answers that only the sessions in `corriendo` still run, and
// remembers what it was asked.
class Sink : public automation::Object<Sink> {
public:
    // The dispatch table is built once with a single method. In AppCorriendo, argument 0 is the
    // key and argument 2 is the by-reference answer.
    static const automation::Members<Sink> &members()
    {
        static const auto table
            = automation::Members<Sink>(QStringLiteral("Sink"))
                  .method(QStringLiteral("AppCorriendo"), [](Sink &self, automation::Args a) {
                      const int32_t clave = vb::CLng(a.at(0));
                      // The key is recorded before the call may raise, so a failing sink still
                      // counts the question.
                      self.preguntas.push_back(clave);
                      if (self.falla)
                          vb::raise(vb::err::InvalidProcedureCall);
                      // The answer is written into argument 2 in place, where the caller reads it
                      // as Corriendo; the return value stays empty.
                      a.at(2) = vb::Variant(self.corriendo.contains(clave));
                      return vb::Variant();
                  });
        return table;
    }
    QList<int32_t> corriendo;
    std::vector<int32_t> preguntas;
    bool falla = false;
};

class VigiaTest : public ::testing::Test {
protected:
    // Resolves the member id by name on every call and invokes it as a method. The caller's vector
    // is passed by value, so anything the callee writes back is lost.
    vb::Variant llamar(const QString &miembro, std::vector<vb::Variant> args)
    {
        return objeto->invoke(objeto->memberId(miembro), vb::CallKind::Method, args);
    }
    void iniciar(int32_t clave, const QString &appKey = QStringLiteral("vym01"))
    {
        // The six values go in the order Iniciar expects: key, AppKey, user 3, company 7,
        // MovimientosAjenos 1 and MultiUsuario false, which the first test checks field by field.
        llamar(QStringLiteral("Iniciar"),
               {vb::Variant(clave), vb::Variant(appKey), vb::Variant(int16_t(3)),
                vb::Variant(int32_t(7)), vb::Variant(uint8_t(1)), vb::Variant(false)});
    }
    void conectar(Sink *sink)
    {
        std::vector<vb::Variant> args{vb::Variant(vb::DispatchRef(sink))};
        // The sink is assigned through PropertySet, the object assignment that the Eventos
        // property accepts.
        objeto->invoke(objeto->memberId(QStringLiteral("Eventos")), vb::CallKind::PropertySet,
                       args);
    }
    bool ocupado(int32_t clave)
    {
        return vb::CBool(llamar(QStringLiteral("Ocupado"), {vb::Variant(clave)}));
    }

    // The object is created by its registered name, and `vigia` refers to that same object. Tests
    // can therefore call it through dispatch and still read sesiones() or use the alert hooks
    // directly.
    vb::DispatchRef objeto = automation::Registry::instance().create(QStringLiteral("Vigia.Vigia"));
    vigia::Vigia &vigia = dynamic_cast<vigia::Vigia &>(*objeto);
};

TEST_F(VigiaTest, WatchesSessionsWithTheirValuesUntilStopped)
{
    iniciar(4711);
    iniciar(815, QStringLiteral("otra"));
    ASSERT_EQ(vigia.sesiones().size(), 2u);
    const vigia::Vigia::Sesion &sesion = vigia.sesiones().at(4711);
    EXPECT_EQ(sesion.appKey, QStringLiteral("vym01"));
    EXPECT_EQ(sesion.usuario, 3);
    EXPECT_EQ(sesion.empresa, 7);
    EXPECT_TRUE(sesion.movimientosAjenos);
    EXPECT_FALSE(sesion.multiUsuario);

    // The key is passed as the string "4711"; CLng turns it into 4711, so that session closes.
    llamar(QStringLiteral("Cerrar"), {vb::Variant(QStringLiteral("4711"))});
    EXPECT_FALSE(vigia.sesiones().contains(4711));
    EXPECT_TRUE(vigia.sesiones().contains(815));
    // A single argument fails Iniciar's check for exactly six arguments.
    EXPECT_THROW(llamar(QStringLiteral("Iniciar"), {vb::Variant(int32_t(1))}), vb::Error);
}

TEST_F(VigiaTest, BusyOnlyWhileAlertsOfThatSessionAreOpen)
{
    iniciar(4711);
    EXPECT_FALSE(ocupado(4711));
    vigia.abrirAlerta(4711);
    vigia.abrirAlerta(99); // not watched: no alert of it can open
    EXPECT_TRUE(ocupado(4711));
    EXPECT_FALSE(ocupado(99));

    // Stopping the watch leaves the open alerts to the user.
    llamar(QStringLiteral("Cerrar"), {vb::Variant(int32_t(4711))});
    EXPECT_TRUE(ocupado(4711));
    vigia.cerrarAlertas(4711);
    EXPECT_FALSE(ocupado(4711));
}

TEST_F(VigiaTest, CheckAsksTheApplicationAndForgetsSessionsThatNoLongerRun)
{
    auto *sink = new Sink;
    sink->corriendo = {1};
    conectar(sink);
    iniciar(1);
    iniciar(2);
    iniciar(3, QStringLiteral("otra"));

    // Sessions 1 and 2 share "vym01" and are asked in key order. Session 1 is in corriendo and
    // stays; session 2 is not and is erased.
    llamar(QStringLiteral("Disparar"),
           {vb::Variant(int32_t(55)), vb::Variant(QStringLiteral("vym01"))});
    EXPECT_EQ(sink->preguntas, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(vigia.sesiones().contains(1));
    EXPECT_FALSE(vigia.sesiones().contains(2));
    EXPECT_TRUE(vigia.sesiones().contains(3)); // another application's session is not asked
}

TEST_F(VigiaTest, SessionsStayWatchedWhenTheApplicationCannotBeAsked)
{
    iniciar(1);
    llamar(QStringLiteral("Disparar"),
           {vb::Variant(int32_t(1)), vb::Variant(QStringLiteral("vym01"))});
    EXPECT_TRUE(vigia.sesiones().contains(1)); // no sink

    auto *sink = new Sink;
    sink->falla = true;
    conectar(sink);
    // With falla set, the sink records key 1 and then raises. appCorriendo catches the error and
    // treats the session as running.
    llamar(QStringLiteral("Disparar"),
           {vb::Variant(int32_t(1)), vb::Variant(QStringLiteral("vym01"))});
    EXPECT_EQ(sink->preguntas.size(), 1u);
    EXPECT_TRUE(vigia.sesiones().contains(1));
}

} // namespace
