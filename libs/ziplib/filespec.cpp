/*
 * Turns user file specs (plain files, folders, or names with wildcards in their last component)
 * into a list of disk paths, archive entry names and folder flags. expandFileSpecs turns
 * backslashes into '/', sorts each spec into one of three cases, and feeds every result to a
 * single Collector. The Collector builds entry names with safeEntryPath, or takes only the bare
 * file name, and keeps the first match for each entry name. Folder walks go depth first, in name
 * order, with subfolders first. EntryPatterns compiles wildcard patterns into regular expressions
 * once and tests archive entry names against them.
 */
#include "filespec.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace ziplib {

namespace {

bool hasWildcard(const QString &text)
{
    return text.contains(u'*') || text.contains(u'?') || text.contains(u'[');
}

// Only a leading dot counts here; whether the listing returns such entries at all depends on the
// QDir::Hidden filter.
bool isHidden(const QFileInfo &info)
{
    return info.fileName().startsWith(u'.');
}

// Gathers matches in the order they are added, keyed by entry name, so the order of the specs
// decides which match wins a name.
class Collector {
public:
    explicit Collector(const SpecOptions &options) : m_options(options) {}

    void addFile(const QFileInfo &info, const QString &givenPath)
    {
        add(info.absoluteFilePath(), entryNameFor(givenPath, false), false);
    }

    // A folder entry is recorded only when both options are set; without folder names it would be
    // just a bare name plus '/'.
    void addFolder(const QFileInfo &info, const QString &givenPath)
    {
        if (m_options.storeFolderEntries && m_options.storeFolderNames)
            add(info.absoluteFilePath(), entryNameFor(givenPath, true), true);
    }

    // Walks a folder given by the user, keeping the path as they wrote it in the entry names.
    void walkFolder(const QString &givenPath, const QString &pattern)
    {
        // An empty path lists the current folder, and the child paths then start without a "./"
        // prefix.
        const QDir folder(givenPath.isEmpty() ? QStringLiteral(".") : givenPath);
        QDir::Filters filters = QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot;
        if (m_options.includeHidden)
            filters |= QDir::Hidden;
        const QFileInfoList entries = folder.entryInfoList(filters, QDir::Name | QDir::DirsFirst);
        for (const QFileInfo &info : entries) {
            // Dot-named entries are dropped even where the platform does not flag them as hidden.
            if (!m_options.includeHidden && isHidden(info))
                continue;
            const QString childPath = givenPath.isEmpty() ? info.fileName()
                                                           : givenPath + u'/' + info.fileName();
            if (info.isDir()) {
                // Symlinked folders are never descended, so a link that points back up the tree
                // cannot make the walk loop.
                if (!m_options.recurse || info.isSymLink())
                    continue;
                // A pattern walk adds no folder entries, so a pattern never brings in folders on
                // its own.
                if (pattern.isEmpty())
                    addFolder(info, childPath);
                walkFolder(childPath, pattern);
            } else if (pattern.isEmpty() || QDir::match(pattern, info.fileName())) {
                addFile(info, childPath);
            }
        }
    }

    std::vector<SpecMatch> take() { return std::move(m_matches); }

private:
    // For example, "src/sub/c.txt" becomes "src/sub/c.txt" with folder names and "c.txt" without
    // them, and the folder "src/sub" becomes "src/sub/". Without folder names, two files of the
    // same name in different folders share one entry name.
    QString entryNameFor(const QString &givenPath, bool folder) const
    {
        QString name = m_options.storeFolderNames ? safeEntryPath(givenPath)
                                                  : QFileInfo(givenPath).fileName();
        if (folder)
            name += u'/';
        return name;
    }

    void add(const QString &source, const QString &entry, bool folder)
    {
        // A spec such as "." or "/" reduces to an empty name, or to "/" for a folder, and is
        // skipped; a repeated name keeps its first match.
        if (entry.isEmpty() || entry == u"/" || m_seen.contains(entry))
            return;
        m_seen.insert(entry);
        m_matches.push_back({source, entry, folder});
    }

    SpecOptions m_options;
    std::vector<SpecMatch> m_matches;
    QSet<QString> m_seen;
};

} // namespace

std::vector<SpecMatch> expandFileSpecs(const QStringList &specs, const SpecOptions &options)
{
    Collector collector(options);
    // Each spec is taken by value so that replacing its separators leaves the caller's list
    // unchanged.
    for (QString spec : specs) {
        spec.replace(u'\\', u'/');
        const QFileInfo info(spec);
        const QString name = info.fileName();
        // Only the last component is checked for wildcards; wildcard characters in the folder part
        // are used literally.
        if (hasWildcard(name)) {
            const QString folder = spec.contains(u'/') ? spec.left(spec.lastIndexOf(u'/')) : QString();
            const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
            QDir::Filters filters = QDir::Files;
            if (options.includeHidden)
                filters |= QDir::Hidden;
            for (const QFileInfo &file : dir.entryInfoList({name}, filters, QDir::Name)) {
                if (options.includeHidden || !isHidden(file))
                    collector.addFile(file, folder.isEmpty() ? file.fileName() : folder + u'/' + file.fileName());
            }
            // The walk matches the top-level files a second time, but they produce the same entry
            // names and the Collector drops them as duplicates.
            if (options.recurse)
                collector.walkFolder(folder, name);
        } else if (info.isDir()) {
            QString folder = spec;
            // Trailing slashes are removed down to one character, so "src//" becomes "src" and a
            // lone "/" is kept.
            while (folder.size() > 1 && folder.endsWith(u'/'))
                folder.chop(1);
            collector.addFolder(info, folder);
            if (options.recurse)
                collector.walkFolder(folder, {});
        } else if (info.isFile()) {
            collector.addFile(info, spec);
        }
    }
    return collector.take();
}

// For example, "C:\win\file" becomes "C:/win/file", then "/win/file", then "win/file".
// "a/./b/../c" gives "a/b/c", because ".." is dropped rather than resolved.
QString safeEntryPath(const QString &path)
{
    QString text = path;
    text.replace(u'\\', u'/');
    // Only a letter followed by a colon is taken as a drive.
    if (text.size() >= 2 && text[1] == u':' && text[0].isLetter())
        text = text.mid(2);
    QStringList kept;
    for (const QString &part : text.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"." || part == u"..")
            continue;
        kept << part;
    }
    return kept.join(u'/');
}

EntryPatterns::EntryPatterns(const QStringList &patterns, Qt::CaseSensitivity cs)
{
    const auto options = cs == Qt::CaseInsensitive ? QRegularExpression::CaseInsensitiveOption
                                                   : QRegularExpression::NoPatternOption;
    for (QString pattern : patterns) {
        // Backslashes in patterns become '/', so that they compare like stored entry names.
        pattern.replace(u'\\', u'/');
        m_patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(pattern), options);
    }
}

bool EntryPatterns::matches(const QString &name) const
{
    // With no patterns, any_of returns false, so nothing matches.
    return std::any_of(m_patterns.begin(), m_patterns.end(),
                       [&](const QRegularExpression &re) { return re.match(name).hasMatch(); });
}

} // namespace ziplib
