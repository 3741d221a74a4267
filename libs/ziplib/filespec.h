#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace ziplib {

// One file or folder found for the archive: where it is on disk and the name it gets inside.
struct SpecMatch {
    QString sourcePath;
    QString entryName; // '/' separated, a trailing '/' for folders
    bool isFolder = false;
};

struct SpecOptions {
    bool recurse = false;         // folders are walked, and patterns match in every subfolder
    bool storeFolderNames = false;
    bool storeFolderEntries = false;
    bool includeHidden = false;
};

// Expands file names and wildcard patterns (* ? [..] in the last component) into the files to
// add, in a stable order, without duplicates. Names that match nothing are skipped.
std::vector<SpecMatch> expandFileSpecs(const QStringList &specs, const SpecOptions &options);

// The name a path gets inside an archive: '/' separators, no drive, no leading '/', no '.' or
// '..' components, so that an entry can never point outside the folder it is extracted into.
QString safeEntryPath(const QString &path);

// Wildcard patterns of entry names, as the zip tools match names given for deletion. Each
// pattern is compiled once, for every entry of the archive it is tried on.
class EntryPatterns {
public:
    EntryPatterns(const QStringList &patterns, Qt::CaseSensitivity cs);
    // Whether the whole name matches any of the patterns.
    bool matches(const QString &name) const;

private:
    std::vector<QRegularExpression> m_patterns;
};

} // namespace ziplib
