// The shell's link to the alerts program, against a recording stand-in and against the suite's
// own in-process alerts program.
#include "shell/tests/fakes.h"
#include "shell/window/alertas.h"

#include "automation/registry.h"
#include "vb/conversion.h"
#include "vb/error.h"
#include "vigia/vigia.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace shell;
using namespace shelltest;

namespace {

// One recorded call to the fake: the member's name and a copy of the arguments as they were
// passed.
struct Llamada {
    QString miembro;
    std::vector<vb::Variant> args;
};

// The alerts program as the shell sees it: records every call; answers Ocupado as told; with
// `falla` every call raises, as a program that went away.
class FakeVigia : public vb::Dispatch {
public:
    // Ids are positions in m_nombres plus one, looked up without regard to case, and unknown names
    // are appended. For example, "Cerrar" asked first gets 1, "cerrar" later also gets 1, and
    // "Iniciar" then gets 2. The list is mutable because this lookup is const.
    int memberId(const QString &name) const override
    {
        const qsizetype i = m_nombres.indexOf(name, Qt::CaseInsensitive);
        if (i >= 0)
            return int(i) + 1;
        m_nombres << name;
        return int(m_nombres.size());
    }
    // A failing fake raises before recording anything, so llamadas stays empty. A property
    // assignment is treated as binding the event sink and is not recorded. Every other call is
    // recorded, and only Ocupado answers with a value.
    vb::Variant invoke(int id, vb::CallKind kind, std::span<vb::Variant> args) override
    {
        if (falla)
            vb::raise(vb::err::CannotCreateObject, QStringLiteral("Vigia"));
        // This reverses memberId's plus one, so an id that memberId never handed out is out of
        // range here.
        const QString miembro = m_nombres.at(id - 1);
        if (kind == vb::CallKind::PropertySet) {
            // The assigned value is the last argument. When the shell assigns nothing, eventos
            // becomes empty, which is what the Liberar checks rely on.
            eventos = args.back().asObject();
            return {};
        }
        llamadas.push_back({miembro, std::vector<vb::Variant>(args.begin(), args.end())});
        return miembro == QLatin1String("Ocupado") ? vb::Variant(ocupado) : vb::Variant();
    }
    QString className() const override { return QStringLiteral("Vigia"); }

    // The recorded names in call order, with repeats kept, so the tests can compare exact call
    // sequences.
    QStringList miembros() const
    {
        QStringList nombres;
        for (const Llamada &llamada : llamadas)
            nombres << llamada.miembro;
        return nombres;
    }
    // The shell's answer to AppCorriendo through the sink it bound.
    bool appCorriendo(const vb::Variant &clave, const QString &appKey)
    {
        // The third argument starts as true and is read back after the call. A false result can
        // therefore only come from the sink writing it through the span.
        std::vector<vb::Variant> args{clave, vb::Variant(appKey), vb::Variant(true)};
        eventos->invoke(eventos->memberId(QStringLiteral("AppCorriendo")), vb::CallKind::Method,
                        args);
        return vb::CBool(args[2]);
    }

    std::vector<Llamada> llamadas;
    vb::DispatchRef eventos;
    bool ocupado = false;
    bool falla = false;

private:
    mutable QStringList m_nombres;
};

class AlertasTest : public ::testing::Test {
protected:
    // InitClassAlertas must have bound the sink through a property assignment; every test that
    // calls appCorriendo needs it.
    void SetUp() override
    {
        s.empresa.ID = 7;
        s.userPrms.TPMovFrecAjenos = 1;
        alertas.InitClassAlertas();
        ASSERT_TRUE(vigia->eventos);
    }

    Session s;
    // The raw pointer is owned by vigiaRef, which is declared next so it is initialised first. The
    // factory hands the shell that same object on every call, and the tests inspect it.
    FakeVigia *vigia = new FakeVigia;
    vb::DispatchRef vigiaRef{vigia};
    Alertas alertas{s.context(), [this] { return vigiaRef; }};
};

// The shell first sends Cerrar with the session key and only then Iniciar, so a start never leaves
// an older watch of the same session in place. Iniciar takes six arguments, and each is checked
// for its variant type as well as its text. The company 7 and the Byte 1 come from SetUp.
TEST_F(AlertasTest, StartStopsFirstThenWatchesTheSessionUserAndCompany)
{
    alertas.IniciarAlertas();
    ASSERT_EQ(vigia->miembros(),
              (QStringList{QStringLiteral("Cerrar"), QStringLiteral("Iniciar")}));
    EXPECT_EQ(vb::CLng(vigia->llamadas[0].args.at(0)), 4711);
    const std::vector<vb::Variant> &args = vigia->llamadas[1].args;
    ASSERT_EQ(args.size(), 6u);
    const std::vector<std::pair<vb::VarType, QString>> esperados{
        {vb::VarType::Long, QStringLiteral("4711")},
        {vb::VarType::String, QStringLiteral("vym01")},
        {vb::VarType::Integer, QStringLiteral("3")},
        {vb::VarType::Long, QStringLiteral("7")},
        {vb::VarType::Byte, QStringLiteral("1")},
        {vb::VarType::Boolean, vb::CStr(vb::Variant(false))}};
    for (size_t i = 0; i < esperados.size(); ++i) {
        EXPECT_EQ(args[i].type(), esperados[i].first) << i;
        EXPECT_EQ(vb::CStr(args[i]), esperados[i].second) << i;
    }
}

// With company 0, or with company 7 in the list "3,7", a start sends only Cerrar. Two starts
// therefore give two Cerrar calls and no Iniciar.
TEST_F(AlertasTest, NoCompanyOrAlertsOffOnlyStops)
{
    s.empresa.ID = 0;
    alertas.IniciarAlertas();
    s.empresa.ID = 7;
    s.userPrms.EmpresasAlertasOff = QStringLiteral("3,7");
    alertas.IniciarAlertas();
    EXPECT_EQ(vigia->miembros(), (QStringList{QStringLiteral("Cerrar"), QStringLiteral("Cerrar")}));
}

TEST_F(AlertasTest, FireAsksForACheckOfTheApplication)
{
    alertas.DispararEventoAlerta(123);
    ASSERT_EQ(vigia->miembros(), QStringList{QStringLiteral("Disparar")});
    EXPECT_EQ(vb::CLng(vigia->llamadas[0].args.at(0)), 123);
    EXPECT_EQ(vb::CStr(vigia->llamadas[0].args.at(1)), QStringLiteral("vym01"));
}

TEST_F(AlertasTest, AppRunningAnswersTrueOnlyForThisSessionAndTheExactAppKey)
{
    struct Caso {
        vb::Variant clave;
        QString appKey;
        bool corriendo;
    };
    // The key matches whether it arrives as a Long or as the string "4711". The app key must match
    // exactly: case and trailing spaces count. Another key or 0 does not match.
    const std::vector<Caso> casos{
        {vb::Variant(int32_t(4711)), QStringLiteral("vym01"), true},
        {vb::Variant(QStringLiteral("4711")), QStringLiteral("vym01"), true},
        {vb::Variant(int32_t(4711)), QStringLiteral("VYM01"), false},
        {vb::Variant(int32_t(4711)), QStringLiteral("vym01 "), false},
        {vb::Variant(int32_t(4712)), QStringLiteral("vym01"), false},
        {vb::Variant(int32_t(0)), QStringLiteral("vym01"), false},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(vigia->appCorriendo(caso.clave, caso.appKey), caso.corriendo)
            << vb::CStr(caso.clave).toStdString() << " " << caso.appKey.toStdString();

    // Once let go, the program is told to drop the sink, and a sink it kept claims nothing.
    const vb::DispatchRef sink = vigia->eventos;
    alertas.Liberar();
    EXPECT_FALSE(vigia->eventos);
    // The sink the shell released is put back so it can be called directly. After Liberar it must
    // answer false even for this session.
    vigia->eventos = sink;
    EXPECT_FALSE(vigia->appCorriendo(vb::Variant(int32_t(4711)), QStringLiteral("vym01")));
}

TEST_F(AlertasTest, CloseCheckAsksOnlyWhenAlertsMayBeOpen)
{
    struct Caso {
        const char *nombre;
        QString alertasOff;
        bool multiUsuario;
        int16_t usuario;
        bool ocupado;
        bool preguntado;
        bool rechazado;
    };
    // In each row, `preguntado` says whether Ocupado was called and `rechazado` whether the close
    // is refused. A multi-user session without a user, or a company listed as alerts-off, skips
    // the question. A single-user session without a user still asks.
    const std::vector<Caso> casos{
        {"busy", {}, false, 3, true, true, true},
        {"idle", {}, false, 3, false, true, false},
        {"multi-user with user, busy", {}, true, 3, true, true, true},
        {"multi-user without user", {}, true, 0, true, false, false},
        {"single user without user, busy", {}, false, 0, true, true, true},
        {"alerts off for the company", QStringLiteral("7"), false, 3, true, false, false},
    };
    for (const Caso &caso : casos) {
        // The fixture is shared by all rows, so the recorded calls, the log and every input are
        // reset for each row.
        vigia->llamadas.clear();
        s.log.clear();
        s.userPrms.EmpresasAlertasOff = caso.alertasOff;
        s.main.MultiUsuario = caso.multiUsuario;
        s.main.IDUsuario = caso.usuario;
        vigia->ocupado = caso.ocupado;
        EXPECT_EQ(alertas.CierreRechazado(), caso.rechazado) << caso.nombre;
        EXPECT_EQ(vigia->miembros().contains(QStringLiteral("Ocupado")), caso.preguntado)
            << caso.nombre;
        const QStringList mensaje{QStringLiteral("MsgInfo(texto 825|48|Pelmo Zodavide 2009)")};
        // A refused close also logs exactly one information message; a close that is allowed logs
        // nothing.
        EXPECT_EQ(s.log, caso.rechazado ? mensaje : QStringList()) << caso.nombre;
    }
}

TEST_F(AlertasTest, AFailingAlertsProgramIsSilentAndNeverRefusesTheClose)
{
    // Every call raises, Ocupado included. The close is therefore allowed even though the fake
    // would answer busy, and the empty log shows that the errors raised no message.
    vigia->falla = true;
    vigia->ocupado = true;
    EXPECT_NO_THROW(alertas.IniciarAlertas());
    EXPECT_NO_THROW(alertas.DispararEventoAlerta(1));
    EXPECT_NO_THROW(alertas.CloseAlert());
    EXPECT_FALSE(alertas.CierreRechazado());
    EXPECT_TRUE(s.log.isEmpty()) << s.log.join('\n').toStdString();
}

// The start-up tasks window goes with the alerts, also when the alerts program was never there.
TEST(AlertasSinPrograma, StopUnloadsThisSessionsStartUpTasksWindow)
{
    Session s;
    // With an empty program reference, CloseAlert still closes this session's window. The tag
    // matches with case and surrounding spaces ignored, but "47111" is a different key.
    Alertas alertas(s.context(), [] { return vb::DispatchRef(); });
    // A window of an earlier run, closed and kept by its owner, beside the shown one.
    QWidget anterior;
    anterior.setProperty("Tag", QStringLiteral("ProgFijAuto4711"));
    auto *propia = new QWidget;
    propia->setAttribute(Qt::WA_DeleteOnClose);
    propia->setProperty("Tag", QStringLiteral("  progFIJauto4711 "));
    QPointer<QWidget> cargada(propia);
    QWidget ajena;
    ajena.setProperty("Tag", QStringLiteral("ProgFijAuto47111"));
    propia->show();
    ajena.show();

    alertas.CloseAlert();
    // The widget deletes itself on close only through a deferred delete. Flushing those events is
    // what lets the QPointer become null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(cargada.isNull());
    EXPECT_TRUE(ajena.isVisible());
}

TEST(AlertasSinPrograma, CreationFailureReachesTheCaller)
{
    Session s;
    Alertas alertas(s.context(), []() -> vb::DispatchRef {
        // Unlike the calls made on an existing program, creation errors are not swallowed:
        // InitClassAlertas passes the vb::Error on.
        throw vb::Error(vb::err::CannotCreateObject, {}, Alertas::kIdentificador);
    });
    try {
        alertas.InitClassAlertas();
        FAIL() << "no error";
    } catch (const vb::Error &error) {
        EXPECT_EQ(error.number(), vb::err::CannotCreateObject);
    }
}

// The suite's alerts program, created by identifier: it watches one session per start, and when
// it checks, this shell claims its own session and no other.
TEST(AlertasConPrograma, OneWatchPerStartAndTheProgramKeepsOnlyThisRunningSession)
{
    Session s;
    vb::DispatchRef programa;
    // The created program is kept in `programa` so the test can reach the concrete type behind the
    // reference.
    Alertas alertas(s.context(), [&] {
        programa = automation::Registry::instance().create(Alertas::kIdentificador);
        return programa;
    });
    alertas.InitClassAlertas();
    auto &vigia = dynamic_cast<vigia::Vigia &>(*programa);
    alertas.IniciarAlertas();
    // A second start sends Cerrar first, so the program still holds a single session.
    alertas.IniciarAlertas();
    ASSERT_EQ(vigia.sesiones().size(), 1u);
    EXPECT_EQ(vigia.sesiones().at(4711).empresa, 12);

    // A session of a copy of the shell that ended without stopping its watch.
    vigia.Iniciar(815, {QStringLiteral("vym01"), 3, 12, false, false});
    // Firing makes the program check each session through AppCorriendo. Session 815 gets a false
    // answer and is dropped, while 4711 stays.
    alertas.DispararEventoAlerta(9);
    ASSERT_EQ(vigia.sesiones().size(), 1u);
    EXPECT_TRUE(vigia.sesiones().contains(4711));

    vigia.abrirAlerta(4711);
    // An open alert for 4711 makes Ocupado true, so the close is refused.
    EXPECT_TRUE(alertas.CierreRechazado());
    alertas.CloseAlert();
    EXPECT_TRUE(vigia.sesiones().empty());
    alertas.Liberar();
    EXPECT_FALSE(vigia.eventos());
}

} // namespace

int main(int argc, char **argv)
{
    // The QApplication is needed for the widget test and for delivering its deferred delete.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
