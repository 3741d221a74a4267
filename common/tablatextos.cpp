/*
 * Loads a JSON string table into a hash once, and Texto looks each text up by a key built from its
 * id and language.
 */
#include "tablatextos.h"

#include "vb/error.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace common {

namespace {

constexpr int kRecursoNoEncontrado = 326;

} // namespace

TablaTextos::TablaTextos(const QString &recurso)
{
    QFile archivo(recurso);
    if (!archivo.open(QIODevice::ReadOnly))
        return;
    const QJsonObject objeto = QJsonDocument::fromJson(archivo.readAll()).object();
    // A key that is not a number becomes 0, and a repeated key keeps the last text read.
    for (auto it = objeto.begin(); it != objeto.end(); ++it)
        m_textos.insert(it.key().toInt(), it.value().toString());
}

QString TablaTextos::Texto(int32_t id, int16_t idioma) const
{
    // For example id 5 in language 0 or 1 gives key 1005, and in language 2 key 2005.
    const int32_t clave = id + 1000 * (idioma == 0 ? 1 : idioma);
    const auto it = m_textos.constFind(clave);
    if (it == m_textos.constEnd())
        throw vb::Error(
            kRecursoNoEncontrado,
            QStringLiteral("No se encontró el recurso con el identificador %1").arg(clave));
    return *it;
}

} // namespace common
