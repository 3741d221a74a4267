#pragma once

#include <QHash>
#include <QString>

#include <cstdint>

namespace common {

// A document's own string table, kept as a JSON object "id": "text" in the document's
// resources: text `id` of language `idioma` is entry id + 1000 × idioma (language 1 while
// `idioma` is 0).
class TablaTextos {
public:
    // Reads the table at the resource path; an unreadable table is empty.
    explicit TablaTextos(const QString &recurso);

    // Raises error 326 for a text the table lacks.
    QString Texto(int32_t id, int16_t idioma) const;

private:
    QHash<int32_t, QString> m_textos;
};

} // namespace common
