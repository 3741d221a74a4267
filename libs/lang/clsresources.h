#pragma once

#include "textlibrary.h"

#include "automation/object.h"

#include <QString>

#include <cstdint>

namespace lang {

// The one creatable class of a language library: the texts of the section named by IDAppName.
// Published by name (IDAppName, IDSLng, resLoad); callers bind late.
class clsResources : public automation::Object<clsResources> {
public:
    // `library` outlives every instance: it is a static of the library that registers the class.
    explicit clsResources(const TextLibrary &library) : m_library(library) {}

    static const automation::Members<clsResources> &members();

    QString IDAppName() const { return m_appName; }
    void setIDAppName(const QString &name) { m_appName = name; }
    // The secondary language: kept for the callers, no text depends on it.
    uint8_t IDSLng() const { return m_secondaryLanguage; }
    void setIDSLng(uint8_t language) { m_secondaryLanguage = language; }

    QString resLoad(int32_t idResource) const { return m_library.resLoad(m_appName, idResource); }

private:
    const TextLibrary &m_library;
    QString m_appName;
    uint8_t m_secondaryLanguage = 0;
};

} // namespace lang
