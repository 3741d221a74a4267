/*
 * Holds the helpers the whole assistant shares through the session: the open connection, resource
 * texts, error reporting, the current time, new table keys, single-value counts and text
 * replacement.
 */
#include "sesionasistente.h"

#include "common/dialogservice.h"
#include "common/languagetext.h"
#include "common/utilidades.h"
#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/datetime.h"

namespace tuneup {

db::Connection &SesionAsistente::conexion() const
{
    // A missing or closed connection raises 91, so callers fail through their usual error report.
    if (!cnn || !cnn->isOpen())
        vb::raise(91, QStringLiteral("tuneup"));
    return *cnn;
}

QString SesionAsistente::textoRecurso(int32_t numero) const
{
    if (texto)
        return texto(numero);
    // Before IniciarAsistente sets a text function, every text reads as "RNF" and its number.
    return QStringLiteral("RNF ") + QString::number(numero);
}

void SesionAsistente::reportar(const QString &rutina, const std::exception &error) const
{
    // Without dialogs the error is dropped with no report.
    if (!dialogs)
        return;
    const QString mensaje = QStringLiteral("Error ") + rutina + QStringLiteral(": ");
    // vb::Error gets the common formatting; any other exception shows its what() text as both
    // message tail and detail.
    if (const auto *vbError = dynamic_cast<const vb::Error *>(&error)) {
        common::MostrarError(*dialogs, mensaje, *vbError, titulo);
        return;
    }
    const QString texto = QString::fromUtf8(error.what());
    dialogs->MsgError(mensaje + texto, titulo, titulo, texto);
}

vb::Variant SesionAsistente::ahora()
{
    return vb::Variant(vb::Now());
}

int32_t NuevaClave(const SesionAsistente &sesion, const QString &tabla, const QString &fuente)
{
    const int32_t clave
        = sesion.utilidades ? sesion.utilidades->TableCounter(sesion.conexion(), tabla) : -1;
    // A -1 from the counter, or missing utilities, raises 8000 naming the caller's source.
    if (clave == -1)
        throw vb::Error(8000, QStringLiteral("Resultado de la función get_TableCounter = -1"),
                        fuente);
    return clave;
}

int32_t Contar(db::Connection &cnn, const QString &sql)
{
    auto rs = cnn.openResultset(sql);
    // No row or a null first value counts as 0.
    if (rs->eof() || rs->value(0).isNull())
        return 0;
    return vb::CLng(rs->value(0));
}

QString Reemplazar(QString texto, const QString &marcador, const QString &valor)
{
    return texto.replace(marcador, valor, Qt::CaseSensitive);
}

} // namespace tuneup
