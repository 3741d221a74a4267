#include "textosgrafica.h"

#include "vb/error.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace chartdoc {

namespace {

constexpr int kRecursoNoEncontrado = 326;

const QHash<int32_t, QString> &tabla()
{
    static const QHash<int32_t, QString> textos = [] {
        QHash<int32_t, QString> leidos;
        QFile archivo(QStringLiteral(":/chartdoc/textos.json"));
        if (archivo.open(QIODevice::ReadOnly)) {
            const QJsonObject objeto = QJsonDocument::fromJson(archivo.readAll()).object();
            for (auto it = objeto.begin(); it != objeto.end(); ++it)
                leidos.insert(it.key().toInt(), it.value().toString());
        }
        return leidos;
    }();
    return textos;
}

} // namespace

QString CargarTextoRes(int32_t id, int16_t idioma)
{
    const int32_t clave = id + 1000 * (idioma == 0 ? 1 : idioma);
    const auto it = tabla().constFind(clave);
    if (it == tabla().constEnd())
        throw vb::Error(
            kRecursoNoEncontrado,
            QStringLiteral("No se encontró el recurso con el identificador %1").arg(clave));
    return *it;
}

} // namespace chartdoc
