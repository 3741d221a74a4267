/*
 * Loads an application's start-up parameters from genParametros with one query bound to six
 * lower-case names, then assigns each returned row to a clsMain member according to its name. Both
 * sides compare trimmed and lower-cased, so every name constant here must stay lower case for its
 * row to be recognised.
 */
#include "parametros.h"

#include "shell/session/clsmain.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <array>

namespace shell::startup {

bool LoadParameter(db::Connection &conexion, const QString &keyApp, clsMain &main,
                   common::DialogService &dialogos, const QString &titulo)
{
    const QString key = keyApp.toUpper();
    const QString fechaDelimitador = QStringLiteral("defbddatecharsqls");
    const QString fechaFormato = QStringLiteral("defbddateformat");
    const QString pais = QStringLiteral("defpais");
    // The key is upper-cased first and the whole name lowered after, so "vym01" gives
    // "sis_colores_vym01"; the upper-cased key is used again below to check ParTexto.
    const QString colores = (QStringLiteral("sis_Colores_") + key).toLower();
    const QString webVersion = (QStringLiteral("sis_WebVersion") + key).toLower();
    const QString multiUsuario = QStringLiteral("sis_multiusuario");
    // Bound in order to the six placeholders of the In list; the count here and in the SQL must
    // agree.
    const std::array<vb::Variant, 6> nombres{vb::Variant(fechaDelimitador), vb::Variant(fechaFormato),
                                             vb::Variant(pais),           vb::Variant(colores),
                                             vb::Variant(webVersion),     vb::Variant(multiUsuario)};
    try {
        auto filas = conexion.openResultset(
            QStringLiteral("Select ParNombre, ParValor, ParTexto, ParDescripcion From genParametros "
                           "Where Lower(LTrim(RTrim(ParNombre))) In (?, ?, ?, ?, ?, ?)"),
            db::CursorType::ForwardOnly, db::LockType::ReadOnly, nombres);
        for (; !filas->eof(); filas->moveNext()) {
            // Trimmed and lowered so that a stored "  DEFPAIS " matches the constant "defpais".
            const QString nombre = vb::CStr(filas->value(0)).trimmed().toLower();
            const vb::Variant &valor = filas->value(1);
            const vb::Variant &texto = filas->value(2);
            const vb::Variant &descripcion = filas->value(3);
            // Each branch needs its own column non-Null, otherwise the member keeps its value;
            // when several rows share a name, the last one read wins. Only a value of exactly 1
            // turns multi-user on, and the colour set is taken only when ParTexto, trimmed and
            // upper-cased, equals the key.
            if (nombre == fechaDelimitador && !texto.isNull())
                main.BDDateCharSQLs = vb::CStr(texto).trimmed();
            else if (nombre == fechaFormato && !texto.isNull())
                main.BDDateFormat = vb::CStr(texto).trimmed();
            else if (nombre == multiUsuario && !valor.isNull())
                main.MultiUsuario = vb::CLng(valor) == 1;
            else if (nombre == pais && !valor.isNull())
                main.Pais = vb::CInt(valor);
            else if (nombre == colores && !texto.isNull() && !descripcion.isNull()
                     && vb::CStr(texto).trimmed().toUpper() == key)
                main.Colores = vb::CStr(descripcion).trimmed();
            else if (nombre == webVersion && !texto.isNull())
                main.WebVersion = vb::CStr(texto).trimmed();
        }
        filas->close();
        return true;
    } catch (const vb::Error &error) {
        // Any vb::Error from the query or the conversions, such as a missing table, becomes one
        // error box with this prefix and a false return.
        common::MostrarError(dialogos, QStringLiteral("Error LoadParameter: "), error, titulo);
        return false;
    }
}

} // namespace shell::startup
