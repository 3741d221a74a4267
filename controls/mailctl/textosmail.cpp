/*
 * Returns one of the control's Spanish texts by number from a fixed table built on first use; the
 * language argument is ignored, so every language gets the same texts.
 */
#include "textosmail.h"

#include <QHash>

namespace mailctl {

QString CargarTextoRes(uint8_t, int n)
{
    static const QHash<int, QString> espanol = {
        {1, QStringLiteral("&Para:")},
        {2, QStringLiteral("&Asunto:")},
        {3, QStringLiteral("&Mensaje:")},
        {10, QStringLiteral("Categoría")},
        {11, QStringLiteral("Contacto")},
        {12, QStringLiteral("Correo")},
        {801, QStringLiteral("La dirección de correo ingresada no es válida.")},
        {802, QStringLiteral("No ingresó un asunto para el mail.\r¿Confirma continuar?")},
        {803, QStringLiteral("Debe seleccionar por lo menos un destinatario.")},
        {804, QStringLiteral("No hay entes con dirección de mail ingresados para esa categoría.")},
        {902, QStringLiteral("Error al buscar el contacto.")},
        {903, QStringLiteral("Error al buscar la categoría.")},
        {904, QStringLiteral("Error al intentar enviar el mail.")},
    };
    // A number the table lacks, such as 4 or 805, yields an empty string rather than an error.
    return espanol.value(n);
}

} // namespace mailctl
