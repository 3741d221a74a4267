#include "textlibrary.h"

#include "vb/strings.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

namespace lang {

QHash<int32_t, QString> readTexts(const QString &path)
{
    QHash<int32_t, QString> texts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool ok = false;
        const int32_t id = it.key().toInt(&ok);
        if (ok)
            texts.insert(id, it.value().toString());
    }
    return texts;
}

TextLibrary::TextLibrary(std::vector<Section> sections, QString blankMarker)
    : m_sections(std::move(sections)), m_blankMarker(std::move(blankMarker))
{
}

const Section *TextLibrary::findSection(const QString &sectionName) const
{
    // Callers pad section names with blanks and write them in any case.
    const QString wanted = vb::Trim(sectionName);
    for (const Section &section : m_sections) {
        if (section.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &section;
    }
    return nullptr;
}

const QHash<int32_t, QString> &TextLibrary::texts(const Section &section) const
{
    // Each data file is parsed once, on first use, and kept for the life of the library.
    QMutexLocker lock(&m_cacheMutex);
    auto it = m_cache.find(section.name);
    if (it == m_cache.end())
        it = m_cache.emplace(section.name, readTexts(section.resourcePath)).first;
    return it->second;
}

QString TextLibrary::resLoad(const QString &sectionName, int32_t id) const
{
    QString result;
    // The number a missing text comes back as; wide, so that reducing the smallest id cannot
    // overflow.
    int64_t missing = id;
    if (const Section *section = findSection(sectionName)) {
        result = texts(*section).value(id);
        if (section->keyedByOwnNumber)
            missing -= 1000;
    }
    if (result.isEmpty())
        result = QString::number(missing);
    if (!m_blankMarker.isEmpty() && result == m_blankMarker)
        result.clear();
    return result;
}

} // namespace lang
