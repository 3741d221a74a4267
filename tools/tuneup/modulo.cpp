/*
 * Reads the shell's command line and brings the session up in a fixed order: parsed arguments, the
 * billing texts, the database connection, the token login and the company right check, each
 * failure ending start-up with false. Also maps help topics to context numbers for the utilities'
 * help viewer.
 */
#include "modulo.h"

#include "sesionasistente.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "common/seguridad.h"
#include "common/utilidades.h"
#include "db/connection.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QStringList>

namespace tuneup {

namespace {

constexpr int kExclamacion = 48;

} // namespace

ArgumentosAsistente LeerLineaComandos(const QString &linea)
{
    ArgumentosAsistente argumentos;
    // Example: "emp=12|key= abc |X=1" gives company 12 and key "ABC"; X is skipped, and " KEY"
    // with a leading space would be too, since names are not trimmed.
    for (const QString &item : linea.split(u'|')) {
        // Splitting on every "=" keeps only the text up to a second "=" as the value.
        const QStringList partes = item.split(u'=');
        const QString nombre = partes.front().toUpper();
        if (nombre != QStringLiteral("KEY") && nombre != QStringLiteral("EMP"))
            continue;
        if (partes.size() < 2)
            vb::raise(9, QStringLiteral("tuneup"));
        const QString valor = partes.at(1).trimmed();
        if (nombre == QStringLiteral("KEY"))
            argumentos.appKey = valor.toUpper();
        else
            argumentos.empresa = vb::CLng(vb::Variant(valor));
    }
    return argumentos;
}

bool IniciarAsistente(SesionAsistente &sesion, const QString &lineaComandos,
                      ServiciosInicio &servicios)
{
    // Title, dialogs, utilities and texts are set before parsing, so a failure below can still be
    // reported and titled.
    sesion.titulo = QStringLiteral("tuneup");
    sesion.empresa = 0;
    sesion.appKey.clear();
    sesion.dialogs = &servicios.dialogs;
    sesion.utilidades = &servicios.utilidades;
    common::LanguageText &idioma = servicios.idioma;
    sesion.texto = [&idioma](int32_t numero) { return idioma.TextoRecurso(numero); };
    try {
        const ArgumentosAsistente argumentos = LeerLineaComandos(lineaComandos);
        sesion.appKey = argumentos.appKey;
        sesion.empresa = argumentos.empresa;
        // A missing key or a zero company ends the start silently.
        if (sesion.appKey.isEmpty() || sesion.empresa == 0)
            return false;
        // The assistant's texts are the billing library's, whatever key started it.
        if (servicios.idioma.CargarIdioma(QStringLiteral("VYM04"), QStringLiteral("VYM04"),
                                          QStringLiteral("tuneup"))
            == 0)
            return false;
        // The title comes from text 0 only once the texts are loaded; until then it stays
        // "tuneup".
        sesion.titulo = sesion.textoRecurso(0);

        // A connection already on the session is reused instead of replaced.
        if (!sesion.cnn)
            sesion.cnn = std::make_shared<db::Connection>();
        if (!servicios.utilidades.ConectarBD(*sesion.cnn, sesion.appKey, 15)) {
            servicios.dialogs.MsgError(
                QStringLiteral("No se pudo abrir la base de datos de la aplicación ")
                    + sesion.appKey
                    + QStringLiteral(". Se finalizará la ejecución de la aplicación."),
                sesion.titulo, sesion.titulo, QString());
            return false;
        }
        // The shell hands its user over with a one-use token; without it nobody is logged in
        // and the rights below are refused (a single-user installation needs none).
        if (!servicios.token.isEmpty())
            servicios.seguridad.IniciarSesionConToken(*sesion.cnn, sesion.appKey, servicios.token);
        const QString permisos
            = servicios.seguridad
                  .Permisos(*sesion.cnn, sesion.appKey, QStringLiteral("Empresa"), sesion.empresa)
                  .trimmed();
        sesion.usuario = servicios.seguridad.UsuarioActual(*sesion.cnn, sesion.appKey).id;
        common::Seguridad &seguridad = servicios.seguridad;
        // Captures the security service and the session by reference and asks for the rights again
        // on every call, so both must outlive the launchers that use it.
        sesion.permisos = [&seguridad, &sesion](const QString &objeto) {
            return seguridad.Permisos(*sesion.cnn, sesion.appKey, objeto, sesion.empresa).trimmed();
        };
        // The company right check uses the letters read once above; without "T" the user sees text
        // 999 and the program ends.
        if (!permisos.contains(u'T')) {
            servicios.dialogs.MsgInfo(sesion.textoRecurso(999), kExclamacion, sesion.titulo);
            return false;
        }
        return true;
    } catch (const vb::Error &error) {
        sesion.reportar(QStringLiteral("Main"), error);
        return false;
    }
}

int32_t ContextoAyuda(const QString &tema)
{
    // Example: " primerestadocuenta " matches after trimming and ignoring case, giving 631; any
    // other topic gives 0.
    return tema.trimmed().compare(QStringLiteral("PrimerEstadoCuenta"), Qt::CaseInsensitive) == 0
               ? 631
               : 0;
}

void MostrarAyuda(const SesionAsistente &sesion, const QString &tema)
{
    // Without utilities no help is shown.
    if (sesion.utilidades)
        sesion.utilidades->MostrarAyuda(sesion.appKey, 15, ContextoAyuda(tema));
}

} // namespace tuneup
