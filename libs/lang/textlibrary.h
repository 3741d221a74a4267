#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace lang {

// One application section: the texts of one caller, keyed by id.
struct Section {
    QString name;         // as callers name it; matched without regard to case and blanks
    QString resourcePath; // the compiled-in data file of its texts
    // The shell's section answers a missing text with the caller's own number (the id less 1000).
    // Its data file, like every other, is keyed by the id as passed.
    bool keyedByOwnNumber = false;
};

// The texts of one language library: its sections, and the library's own rules for turning a
// caller's id into a text. Both language libraries are instances of this with their own data.
class TextLibrary {
public:
    TextLibrary(std::vector<Section> sections, QString blankMarker = {});

    // The text of `id` in the section called `sectionName`, or the number as text when there is
    // none; never fails.
    QString resLoad(const QString &sectionName, int32_t id) const;

    const std::vector<Section> &sections() const { return m_sections; }

private:
    const Section *findSection(const QString &sectionName) const;
    const QHash<int32_t, QString> &texts(const Section &section) const;

    std::vector<Section> m_sections;
    // A stored text that stands for the empty text (the billing library's convention).
    QString m_blankMarker;
    mutable QMutex m_cacheMutex;
    mutable std::map<QString, QHash<int32_t, QString>> m_cache; // by section name
};

// Reads a data file of texts: a JSON object from id (as text) to text. Empty on a bad file.
QHash<int32_t, QString> readTexts(const QString &path);

} // namespace lang
