/*
 * Fills the import window's context from the command line and the shared services. It sets up the
 * text lookup, reads the key and company, loads the language, connects, checks permission,
 * requires a postable account and asks before adding to existing entries. It then reads the
 * company's name, accounting currency and journal. Every refusal or error returns false, mostly
 * after a message; only a failed company read is shown and still returns true.
 */
#include "inicioimportacion.h"

#include "sesionimportacion.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "common/seguridad.h"
#include "common/utilidades.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <memory>

namespace bulkimport {

namespace {

// Style and answer codes given to and compared with the dialog service's message boxes.
constexpr int kExclamacion = 48;
constexpr int kSiNoExclamacion = 52;
constexpr int kNo = 7;

} // namespace

bool IniciarImportacion(const QString &lineaComandos, ServiciosImportacion &s,
                        ContextoImportacion &ctx)
{
    ctx.titulo = QStringLiteral("Asistente de Importación");
    ctx.dialogs = &s.dialogs;
    common::LanguageText &idioma = s.idioma;
    // The language the texts are asked in: 1 until the library's setting is read.
    auto lengua = std::make_shared<int>(1);
    ctx.texto = [&idioma, lengua](int local) {
        const int numero = NumeroIdioma(local);
        // A negative number means the local id has no resource, and the text is empty.
        if (numero < 0)
            return QString();
        const QString texto = idioma.TextoRecurso(numero);
        // The library answers "RNF n" for a missing resource, and the fallback text in the current
        // language replaces it.
        return texto == QStringLiteral("RNF %1").arg(numero) ? TextoNoEncontrado(numero, *lengua)
                                                             : texto;
    };
    try {
        const ArgumentosImportacion argumentos = LeerLineaComandos(lineaComandos);
        // A missing key or company returns false with no message.
        if (argumentos.appKey.isEmpty() || argumentos.empresa == 0)
            return false;
        ctx.empresa = argumentos.empresa;
        if (idioma.CargarIdioma(argumentos.appKey, QStringLiteral("VYM01"),
                                QStringLiteral("bulkimport11"))
            == 0)
            return false;
        // An unreadable language setting leaves language 1 in place.
        try {
            *lengua = common::NumeroIdioma(s.utilidades.LeerConfiguracionApp(
                argumentos.appKey, QStringLiteral("Idioma")));
        } catch (const vb::Error &) {
        }
        // Until here, messages use the fixed Spanish title; from now on they use text 0 in the
        // loaded language.
        ctx.titulo = ctx.texto(0);
        ctx.cnn = std::make_shared<db::Connection>();
        if (!s.utilidades.ConectarBD(*ctx.cnn, argumentos.appKey, 15)) {
            s.dialogs.MsgError(QStringLiteral("No se pudo abrir la base de datos de la aplicación ")
                                   + argumentos.appKey + u'.',
                               ctx.titulo, ctx.titulo, QString());
            return false;
        }
        db::Connection &cnn = *ctx.cnn;
        // With a token, the session opens before the permission and current-user reads below.
        if (!s.token.isEmpty())
            s.seguridad.IniciarSesionConToken(cnn, argumentos.appKey, s.token);
        // Permissions are read only when the key is VYM01, compared case-insensitively; other keys
        // pass an empty string to `PuedeImportar`.
        const QString permisos
            = argumentos.appKey.toUpper() == QStringLiteral("VYM01") ? s.seguridad.Permisos(
                  cnn, argumentos.appKey, QStringLiteral("PasajeAsientos"), ctx.empresa)
                                                                     : QString();
        ctx.usuario = s.seguridad.UsuarioActual(cnn, argumentos.appKey).id;
        if (!PuedeImportar(argumentos.appKey, permisos)) {
            s.dialogs.MsgInfo(ctx.texto(107), kExclamacion, ctx.titulo);
            return false;
        }
        // The company's chart and entries; a database error here is told, not swallowed.
        const vb::Variant empresa(ctx.empresa);
        // Each TOP 1 only asks whether a row exists: any non-folder account, then any entry in
        // state 1.
        try {
            auto cuentas = cnn.openResultset(
                QStringLiteral("SELECT TOP 1 CueID FROM cceCuentas WHERE CueIDEmpresa = ? AND "
                               "CueEsCarpeta = 0"),
                db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&empresa, 1});
            if (cuentas->eof()) {
                s.dialogs.MsgInfo(ctx.texto(109), kExclamacion, ctx.titulo);
                return false;
            }
            auto asientos = cnn.openResultset(
                QStringLiteral(
                    "SELECT TOP 1 AsiID FROM cceAsientos WHERE AsiEmpresa = ? AND AsiEstado = 1"),
                db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&empresa, 1});
            // Existing entries stop the import only when the user answers No.
            if (!asientos->eof()
                && s.dialogs.MsgInfo(PreguntaAsientosIngresados(cnn, ctx.empresa, ctx.texto(108)),
                                     kSiNoExclamacion, ctx.titulo)
                       == kNo)
                return false;
        } catch (const vb::Error &error) {
            s.dialogs.MsgError(QStringLiteral("Error VerificarDatosIniciales: ")
                                   + common::TextoError(error),
                               ctx.titulo, ctx.titulo, common::TextoError(error));
            return false;
        }
        // When this read fails or finds no row, the name stays empty and currency and journal stay
        // 0.
        try {
            auto fila = cnn.openResultset(
                QStringLiteral("SELECT EmpNombre, EmpMonedaContabilidad, EmpPrms FROM cceEmpresas "
                               "WHERE EmpID = ?"),
                db::CursorType::ForwardOnly, db::LockType::ReadOnly, {&empresa, 1});
            if (!fila->eof()) {
                ctx.nombreEmpresa = vb::CStr(fila->value(0)).trimmed();
                if (!fila->value(1).isNull())
                    ctx.monedaContable = vb::CInt(fila->value(1));
                ctx.libro = LibroDeParametros(fila->value(2).isNull() ? QString()
                                                                      : vb::CStr(fila->value(2)));
            }
        } catch (const vb::Error &error) {
            s.dialogs.MsgError(ctx.texto(201), QString(), ctx.titulo, common::TextoError(error));
        }
        return true;
    } catch (const vb::Error &error) {
        s.dialogs.MsgError(QStringLiteral("Error general al activar la aplicación bulkimport11."),
                           QString(), ctx.titulo, common::TextoError(error));
        return false;
    }
}

} // namespace bulkimport
