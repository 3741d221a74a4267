/*
 * Tests helper routines: text of errors and values, joining a code with a name, setting a dialog's
 * owner window, looking up permissions through an injected security object, and reconnecting while
 * asking the user through fake dialogs. The last two tests run on the demo database fixture, whose
 * dialog double keeps every message shown and answers with its respuesta field.
 */
#include "fixture.h"

#include "docmaster/common/recursos.h"
#include "docmaster/common/rutinas.h"

#include "db/dbsetup.h"
#include "vb/error.h"

#include <QDir>
#include <QFile>
#include <QWidget>

#include <functional>

namespace docmaster::prueba {
namespace {

TEST(Rutinas, TextsOfErrorsValuesAndCodes)
{
    // Error number 0 gives empty text whatever its description; any other number gives "number -
    // description".
    EXPECT_EQ(TextoError(vb::Error(0, QStringLiteral("nada"))), "");
    EXPECT_EQ(TextoError(vb::Error(8000, QStringLiteral("Sin clave"))), "8000 - Sin clave");
    EXPECT_EQ(ValorATexto(vb::Variant::null()), "");
    EXPECT_EQ(ValorATexto(vb::Variant(int32_t(12))), "12");
    // Both parts are trimmed and joined with a single space.
    EXPECT_EQ(ArmarCodigoNombre(QStringLiteral("  1.1.01 "), QStringLiteral(" Caja  ")),
              "1.1.01 Caja");
}

TEST(Rutinas, TheOwnerOfADialogIsSetAndThePreviousOneAnswered)
{
    QWidget duena;
    QWidget otra;
    QWidget ventana;
    // The first call answers nullptr because the window had no owner yet; the second answers the
    // previous owner.
    EXPECT_EQ(EstablecerVentanaPadre(&ventana, &duena), nullptr);
    EXPECT_EQ(EstablecerVentanaPadre(&ventana, &otra), &duena);
    // While it has an owner, the widget is still a top-level window.
    EXPECT_TRUE(ventana.isWindow());
    // A null window is answered with nullptr.
    EXPECT_EQ(EstablecerVentanaPadre(nullptr, &otra), nullptr);
    ventana.setParent(nullptr);
}

// Security double: an empty object name raises error 5; otherwise it answers padded text built
// from the key and the company.
class SeguridadLetras : public common::SeguridadPrueba {
public:
    QString Permisos(db::Connection &, const QString &appKey, const QString &objeto,
                     int32_t empresa) override
    {
        if (objeto.isEmpty())
            throw vb::Error(5);
        return QStringLiteral(" E%1%2 ").arg(appKey).arg(empresa);
    }
};

TEST_F(BaseDemo, RightsAreTrimmedAndAFailureMeansNone)
{
    // Installs the double through the security factory used by ObtenerPermiso.
    setFabricaSeguridad([] { return std::make_unique<SeguridadLetras>(); });
    // The double's " EVYM042 " comes back trimmed to "EVYM042".
    EXPECT_EQ(
        ObtenerPermiso(*conexion, QStringLiteral("CobranzaCreditos"), QStringLiteral("VYM04"), 2),
        "EVYM042");
    // An empty key and object makes the double throw, and ObtenerPermiso answers "".
    EXPECT_EQ(ObtenerPermiso(*conexion, QString(), QStringLiteral("VYM04"), 2), "");
}

TEST_F(BaseDemo, ReconnectingAsksOnlyWhileTheConnectionStaysLost)
{
    // An open connection, without the lost flag, answers 0.
    EXPECT_EQ(RestablecerConexion(*conexion), 0);
    // A lost connection that opens again at the first attempt: no question, no message.
    EXPECT_EQ(RestablecerConexion(*conexion, kConexionPerdida), 1);
    conexion->close();
    // A closed connection that reopens on the first attempt answers 1 and shows no message.
    EXPECT_EQ(RestablecerConexion(*conexion), 1);
    EXPECT_TRUE(dialogos.mensajes.isEmpty());

    // A database that cannot be opened: the user gives up at the first question.
    db::Connection perdida(dbsetup::connectString(dir.filePath(QStringLiteral("otra.db")), true));
    perdida.execute(QStringLiteral("CREATE TABLE t (a int)"));
    QFile::remove(dir.filePath(QStringLiteral("otra.db")));
    QDir().mkdir(dir.filePath(QStringLiteral("otra.db")));
    perdida.close();
    // Answer 2 gives up: the result is -1 after a single question with buttons 17.
    dialogos.respuesta = 2;
    EXPECT_EQ(RestablecerConexion(perdida), -1);
    ASSERT_EQ(dialogos.mensajes.size(), 1);
    EXPECT_TRUE(dialogos.mensajes[0].endsWith(" | 17 | ¿Restablecer Conexión?"));

    // Retrying until the database is back tells the user it worked.
    dialogos.mensajes.clear();
    dialogos.respuesta = 1;
    int preguntas = 0;
    // Dialog double that runs a hook on each question with buttons 17, then answers as the base
    // double does.
    class Reparar : public DialogosFalsos {
    public:
        std::function<void()> alPreguntar;
        int MsgInfo(const QString &p, int b, const QString &t) override
        {
            if (b == 17)
                alPreguntar();
            return DialogosFalsos::MsgInfo(p, b, t);
        }
    } reparar;
    // On the second question the directory is removed, so the next attempt can open the database.
    reparar.alPreguntar = [&] {
        if (++preguntas == 2)
            QDir().rmdir(dir.filePath(QStringLiteral("otra.db")));
    };
    setDialogo(&reparar);
    EXPECT_EQ(RestablecerConexion(perdida), 1);
    EXPECT_EQ(preguntas, 2);
    // Two questions and then a success message with buttons 64.
    ASSERT_EQ(reparar.mensajes.size(), 3);
    EXPECT_EQ(
        reparar.mensajes[2],
        "La conexión al servidor de datos se ha restablecido con éxito. | 64 | ZEZEdevevidovov");
}

} // namespace
} // namespace docmaster::prueba
