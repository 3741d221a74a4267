#pragma once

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

// Wildcard match of an entry name, as the zip tools match names given for deletion.
bool matchesPattern(const QString &name, const QString &pattern, Qt::CaseSensitivity cs);

} // namespace ziplib
