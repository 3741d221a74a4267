// The assistant's start (command line, texts, connection, the shell's user and the right "T")
// and its launchers against fake components.
#include "prueba.h"

#include "../lanzadores.h"
#include "../modulo.h"

#include "automation/object.h"
#include "common/languagetext.h"
#include "common/testing/seguridadprueba.h"
#include "db/connection.h"
#include "vb/conversion.h"

namespace tuneup::prueba {
namespace {

// One command-line case: its name, the line's text, and the key and company expected from it.
struct Linea {
    const char *nombre;
    const char *texto;
    const char *clave;
    int32_t empresa;
};

class LineaComandos : public ::testing::TestWithParam<Linea> {};

TEST_P(LineaComandos, Lee)
{
    const ArgumentosAsistente a = LeerLineaComandos(QString::fromUtf8(GetParam().texto));
    EXPECT_EQ(a.appKey, QString::fromUtf8(GetParam().clave));
    EXPECT_EQ(a.empresa, GetParam().empresa);
}

// Names match whatever their case, and the key is upper-cased. Values are trimmed, but a blank
// before a name leaves that item unrecognized. The last repeat of a name wins. Unknown items are
// ignored, and a value ends at a second "=", so "EMP=5=7" gives 5.
INSTANTIATE_TEST_SUITE_P(
    Asistente, LineaComandos,
    ::testing::Values(Linea{"Normal", "EMP=12|KEY=vym01", "VYM01", 12},
                      Linea{"NombresEnMinusculas", "key=vym01|emp=12", "VYM01", 12},
                      Linea{"BlancoAntesDelNombre", "EMP=12| KEY=vym01", "", 12},
                      Linea{"BlancosDelValor", "EMP=12|KEY=  vym01  ", "VYM01", 12},
                      Linea{"GanaElUltimo", "EMP=12|KEY=vym01|EMP=14", "VYM01", 14},
                      Linea{"Vacia", "", "", 0},
                      Linea{"OtrosNombres", "EMP=3|USR=x|KEY=vym04|X", "VYM04", 3},
                      Linea{"ValorHastaElSegundoIgual", "EMP=5=7|KEY=a=b", "A", 5}),
    [](const ::testing::TestParamInfo<Linea> &info) { return std::string(info.param.nombre); });

// A company that is not a number, or a known name without "=", throws vb::Error. An unknown name
// without one, like "X" above, does not.
TEST(LineaComandosErrores, CompanyThatIsNoNumberAndItemsWithoutValue)
{
    for (const char *texto : {"EMP=abc|KEY=vym01", "EMP|KEY=vym01", "EMP=1|KEY"}) {
        EXPECT_THROW(LeerLineaComandos(QString::fromUtf8(texto)), vb::Error) << texto;
    }
}

// The users component as the shell's session leaves it: the token names the user, whose rights
// letters on the company the test chooses.
class SeguridadSesion : public common::SeguridadPrueba {
public:
    // Only "token-valido" logs in. Every token is recorded, so a test can see whether a login was
    // attempted at all.
    uint8_t IniciarSesionConToken(db::Connection &, const QString &, const QString &t) override
    {
        tokens << t;
        conectado = t == QStringLiteral("token-valido");
        return conectado ? 1 : 0;
    }
    // Records each query as "object/company". Rights letters are answered only after a successful
    // login.
    QString Permisos(db::Connection &, const QString &, const QString &objeto,
                     int32_t empresa) override
    {
        consultas << QStringLiteral("%1/%2").arg(objeto).arg(empresa);
        return conectado ? letras : QString();
    }
    // After a login the user number is 5, which the session's usuario takes.
    common::UsuarioSesion UsuarioActual(db::Connection &, const QString &) override
    {
        return conectado ? common::UsuarioSesion{5, 1, QStringLiteral("admin")}
                         : common::UsuarioSesion{};
    }

    // The default letters are padded with blanks and include "T", the right the start requires.
    QString letras = QStringLiteral(" AMT ");
    bool conectado = false;
    QStringList tokens;
    QStringList consultas;
};

class Inicio : public BaseAsistente {
protected:
    // Replaces the session with a fresh one, keeping only the fixture's workstation-name function.
    // It then runs the start with the fake services and the given token.
    bool iniciar(const QString &linea, const QString &token = QStringLiteral("token-valido"))
    {
        SesionAsistente nueva;
        nueva.nombreEstacion = sesion.nombreEstacion;
        sesion = nueva;
        ServiciosInicio servicios{utilidades, seguridad, dialogos, idioma, token};
        return IniciarAsistente(sesion, linea, servicios);
    }

    SeguridadSesion seguridad;
    // A text source whose every lookup answers an empty Variant.
    common::LanguageText idioma{[](const QString &, const QString &) { return vb::Variant(); },
                                dialogos, QStringLiteral("tuneup")};
};

// A successful start makes one login and one rights query, on object Empresa for company 1. It
// takes user 5, upper-cases the key, keeps the title and opens the connection, without any
// message.
TEST_F(Inicio, TheShellsUserWithTheRightTOpensTheAssistant)
{
    ASSERT_TRUE(iniciar("EMP=1|KEY=vym01"));
    EXPECT_EQ(seguridad.tokens, QStringList{"token-valido"});
    EXPECT_EQ(seguridad.consultas, QStringList{"Empresa/1"});
    EXPECT_EQ(sesion.usuario, 5);
    EXPECT_EQ(sesion.appKey, "VYM01");
    EXPECT_EQ(sesion.titulo, "tuneup");
    EXPECT_TRUE(sesion.cnn->isOpen());
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
}

TEST_F(Inicio, RightsAreCaseSensitiveAndARefusalIsTold)
{
    // Lower-case "amt" and "AME" without "T" are both refused with the same message, so rights
    // letters are case-sensitive.
    for (const char *letras : {"amt", "AME"}) {
        dialogos.mensajes.clear();
        seguridad.letras = QString::fromLatin1(letras);
        EXPECT_FALSE(iniciar("EMP=1|KEY=vym01")) << letras;
        EXPECT_EQ(
            dialogos.mensajes,
            QStringList{"Su usuario no está habilitado para acceder a esta opción del sistema."});
    }
    dialogos.mensajes.clear();
    seguridad.letras = "AMT";
    // A token that does not log in leaves no user and gets the same single refusal message.
    EXPECT_FALSE(iniciar("EMP=1|KEY=vym01", "token-gastado")) << "no user without a valid token";
    EXPECT_EQ(dialogos.mensajes.size(), 1);
}

TEST_F(Inicio, EndsSilentlyWithoutKeyOrCompanyAndReportsWhatFails)
{
    // An empty line, company 0 or a key name starting with a blank ends the start with no box and
    // no login attempt.
    EXPECT_FALSE(iniciar(""));
    EXPECT_FALSE(iniciar("EMP=0|KEY=vym01"));
    EXPECT_FALSE(iniciar(" KEY=vym01|EMP=1"));
    EXPECT_TRUE(dialogos.mensajes.isEmpty());
    EXPECT_TRUE(dialogos.errores.isEmpty());
    EXPECT_TRUE(seguridad.tokens.isEmpty());

    // A company that is not a number shows error 13 in the Main box.
    EXPECT_FALSE(iniciar("EMP=abc|KEY=vym01"));
    ASSERT_EQ(dialogos.errores.size(), 1);
    EXPECT_TRUE(dialogos.errores[0].startsWith("Error Main: 13 - "))
        << dialogos.errores[0].toStdString();

    dialogos.errores.clear();
    // With no database file the connection fails. The error is shown and no login is tried, so
    // connecting comes before logging in.
    utilidades.archivo.clear();
    EXPECT_FALSE(iniciar("EMP=1|KEY=vym01"));
    ASSERT_EQ(dialogos.errores.size(), 1) << "a failed connection is told";
    EXPECT_TRUE(seguridad.tokens.isEmpty());
}

TEST(Ayuda, Contexts)
{
    // The context name is trimmed before it is looked up. An empty or unknown name answers 0.
    EXPECT_EQ(ContextoAyuda("  primerestadocuenta "), 631);
    EXPECT_EQ(ContextoAyuda(""), 0);
    EXPECT_EQ(ContextoAyuda("Otro"), 0);
}

// The document-type catalogue as its launcher drives it: records what it is given and answers
// the document type chosen.
class CatalogoFalso : public automation::Object<CatalogoFalso> {
public:
    // The member table is built once, as a function-local static. guardar makes a property setter
    // that records "name=value", writing "obj" for an object. Organizar writes respuesta back into
    // its first argument.
    static const automation::Members<CatalogoFalso> &members()
    {
        using A = automation::Args;
        auto guardar = [](const char *nombre) {
            return [nombre](CatalogoFalso &c, A, const vb::Variant &v) {
                c.dado << QStringLiteral("%1=%2").arg(QLatin1String(nombre),
                                                      v.isObject() ? "obj" : vb::CStr(v));
            };
        };
        static const auto tabla = automation::Members<CatalogoFalso>("clsOrganizar")
                                      .property("Connect", {}, {}, guardar("Connect"))
                                      .property("KeyApp", {}, guardar("KeyApp"))
                                      .property("Empresa", {}, guardar("Empresa"))
                                      .property("Sucursal", {}, guardar("Sucursal"))
                                      .property("TipoLlamado", {}, guardar("TipoLlamado"))
                                      .method("Organizar", [](CatalogoFalso &c, A a) {
                                          a.at(0) = vb::Variant(c.respuesta);
                                          return vb::Variant();
                                      });
        return tabla;
    }
    QStringList dado;
    int32_t respuesta = 0;
};

class Lanzador : public BaseAsistente {};

// The factory records each identifier it is asked for and always hands back the same fake.
TEST_F(Lanzador, DocumentTypeCatalogueGetsTheBranchAndAnswersTheChosenType)
{
    vb::DispatchRef objeto(new CatalogoFalso);
    auto *catalogo = static_cast<CatalogoFalso *>(objeto.get());
    QStringList pedidos;
    Lanzadores lanzadores(sesion,
                          [&](const QString &identificador) {
                              pedidos << identificador;
                              return objeto;
                          },
                          {});
    // respuesta starts at 0, which counts as no type chosen, so the launcher answers false.
    EXPECT_FALSE(lanzadores.ABMTipoComprobante(2)) << "no type chosen";
    catalogo->respuesta = 17;
    catalogo->dado.clear();
    EXPECT_TRUE(lanzadores.ABMTipoComprobante(2));
    EXPECT_EQ(pedidos.first(), "CFGComprobantes.clsOrganizar");
    // The properties arrive in this order. Connect gets an object, the key and company come from
    // the session, the branch comes from the argument 2, and TipoLlamado is 1.
    EXPECT_EQ(catalogo->dado, (QStringList{"Connect=obj", "KeyApp=VYM04", "Empresa=1", "Sucursal=2",
                                           "TipoLlamado=1"}));
    EXPECT_TRUE(dialogos.errores.isEmpty());
}

TEST_F(Lanzador, AMissingComponentOrProgramIsToldAndChangesNothing)
{
    // Every component creation fails with error 429, so each launcher answers false and shows its
    // own box.
    Lanzadores lanzadores(sesion,
                          [](const QString &identificador) -> vb::DispatchRef {
                              throw vb::Error(429, {}, identificador);
                          },
                          {});
    EXPECT_FALSE(lanzadores.ABMTipoComprobante(1));
    EXPECT_FALSE(lanzadores.ABMGenerico(16, 0));
    EXPECT_FALSE(lanzadores.ABMCuentas("ID=3"));
    ASSERT_EQ(dialogos.errores.size(), 3);
    EXPECT_TRUE(dialogos.errores[0].startsWith("Error ABMTipoComprobante: 429"));
    EXPECT_TRUE(dialogos.errores[1].startsWith("Error ABMGenerico: 429"));
    EXPECT_TRUE(dialogos.errores[2].startsWith("Error ABMCuentas: 429"));

    // ActivarEXE goes through EjecutarPrograma with a path ending in the Aplicaciones folder and
    // program name, followed by the arguments.
    lanzadores.ActivarEXE("itemloader.exe", "EMP=1|KEY=VYM04");
    ASSERT_EQ(utilidades.ejecutados.size(), 1);
    EXPECT_TRUE(utilidades.ejecutados[0].endsWith("Aplicaciones/itemloader.exe EMP=1|KEY=VYM04"))
        << utilidades.ejecutados[0].toStdString();
}

TEST_F(Lanzador, AccountsMaintenanceAnswersTrueOnlyWhenSaved)
{
    int16_t respuesta = 0;
    QStringList parametros;
    // The maintenance function receives the company and the parameters unchanged. Its answer of 0
    // makes the launcher answer false, and 1 makes it answer true.
    Lanzadores lanzadores(sesion, {}, [&](db::Connection &, int32_t empresa, const QString &p) {
        parametros << QStringLiteral("%1:%2").arg(empresa).arg(p);
        return respuesta;
    });
    EXPECT_FALSE(lanzadores.ABMCuentas("TC=9|CR=R"));
    respuesta = 1;
    EXPECT_TRUE(lanzadores.ABMCuentas("ID=3"));
    EXPECT_EQ(parametros, (QStringList{"1:TC=9|CR=R", "1:ID=3"}));
}

// "ID=3" needs the letter M and "TC=9|CR=R" needs the letter A, both read for the object Cuentas.
// Each refusal shows text 999 once.
TEST_F(Lanzador, AccountsOpenOnlyForTheRightToChangeOrAdd)
{
    QStringList abiertas;
    Lanzadores lanzadores(sesion, {}, [&](db::Connection &, int32_t, const QString &p) {
        abiertas << p;
        return int16_t(1);
    });
    QString letras;
    QStringList objetos;
    sesion.permisos = [&](const QString &objeto) {
        objetos << objeto;
        return letras;
    };
    struct Caso {
        const char *letras;
        bool cambiar; // "ID=3": rename, opening balance
        bool agregar; // "TC=9|CR=R": a new account
    };
    for (const Caso &c : {Caso{"", false, false}, Caso{"ET", false, false},
                          Caso{"M", true, false}, Caso{"A", false, true}, Caso{"AM", true, true}}) {
        SCOPED_TRACE(c.letras);
        letras = QString::fromLatin1(c.letras);
        abiertas.clear();
        dialogos.mensajes.clear();
        EXPECT_EQ(lanzadores.ABMCuentas("ID=3"), c.cambiar);
        EXPECT_EQ(lanzadores.ABMCuentas("TC=9|CR=R"), c.agregar);
        EXPECT_EQ(abiertas.size(), int(c.cambiar) + int(c.agregar));
        // Every launch that did not open must have left exactly one message.
        const int negadas = 2 - int(abiertas.size());
        ASSERT_EQ(dialogos.mensajes.size(), negadas);
        for (const QString &m : dialogos.mensajes)
            EXPECT_EQ(m, sesion.textoRecurso(999));
    }
    EXPECT_TRUE(objetos.contains("Cuentas"));
    EXPECT_TRUE(dialogos.errores.isEmpty());
}

} // namespace
} // namespace tuneup::prueba
