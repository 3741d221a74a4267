/*
 * Reads zip archives through libzip. listArchive reports each entry's header data as claimed.
 * runUnzipOperation opens the archive and hands it to an Extraction, which walks the entries in
 * archive order, filters them by the include list, asks the client about cancelling, and extracts
 * or tests each one. Entry data streams in 64 KiB blocks through copyEntry, is checked against its
 * declared size, and is written through QSaveFile, so a failed entry replaces nothing. Entry
 * statuses combine by keeping the numerically largest, and Aborted ends the walk at once. Password
 * and overwrite answers persist across the entries of one Extraction.
 */
#include "zipreader.h"

#include "archivesupport.h"
#include "filespec.h"
#include "textconversion.h"
#include "zipstatus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <zip.h>

#include <memory>
#include <optional>

namespace ziplib {

namespace {

// Deleter for EntryPtr, so every opened entry is closed on each return path.
struct EntryCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};
using EntryPtr = std::unique_ptr<zip_file_t, EntryCloser>;

ArchivePtr openArchive(const QString &path, int &status)
{
    int error = 0;
    // Opened read-only. libzip's error code is discarded, and any failure reports NoArchive.
    ArchivePtr archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    status = archive ? unzipstatus::Ok : unzipstatus::NoArchive;
    return archive;
}

QString methodName(zip_uint16_t method)
{
    switch (method) {
    case ZIP_CM_STORE: return QStringLiteral("Stored");
    case ZIP_CM_DEFLATE: return QStringLiteral("Deflated");
    case ZIP_CM_DEFLATE64: return QStringLiteral("Deflate64");
    case ZIP_CM_BZIP2: return QStringLiteral("BZip2");
    case ZIP_CM_LZMA: return QStringLiteral("LZMA");
    case ZIP_CM_XZ: return QStringLiteral("XZ");
    default: return QStringLiteral("Unknown");
    }
}

enum class CopyResult { Ok, ReadError, WriteError };

// Passes an entry to `take` block by block, so that no entry is ever held whole, whatever size
// the archive claims for it. The entry must give exactly the bytes its header declares; reading
// to the end makes libzip check the CRC, and a mismatch shows as a read error.
template <class Take>
CopyResult copyEntry(zip_file_t *file, const zip_stat_t &st, Take &&take)
{
    constexpr qsizetype kBlockSize = 64 * 1024;
    const bool sizeKnown = st.valid & ZIP_STAT_SIZE;
    QByteArray block(kBlockSize, Qt::Uninitialized);
    zip_uint64_t total = 0;
    for (;;) {
        // zip_fread returns a negative value on error and 0 at the end of the data.
        const zip_int64_t n = zip_fread(file, block.data(), zip_uint64_t(block.size()));
        if (n < 0)
            return CopyResult::ReadError;
        if (n == 0)
            break;
        total += zip_uint64_t(n);
        // Reading stops as soon as the data passes the declared size, so a false header cannot
        // make more than that size be written.
        if (sizeKnown && total > st.size)
            return CopyResult::ReadError;
        if (!take(QByteArrayView(block.constData(), qsizetype(n))))
            return CopyResult::WriteError;
    }
    // Short data also fails: a header that claims 4 GiB over 10 bytes of data gives ReadError.
    return sizeKnown && total != st.size ? CopyResult::ReadError : CopyResult::Ok;
}

class Extraction {
public:
    Extraction(const UnzipOptionRecord &options, zip_t *archive, const QString &folder, UnzipClient &client)
        : m_options(options), m_archive(archive), m_folder(folder), m_client(client)
    {
    }

    int run(const QStringList &includes)
    {
        // Include names must equal whole entry paths; case is folded on both sides unless C_flag
        // is set. An empty list selects every entry.
        QSet<QString> wanted;
        for (const QString &name : includes)
            wanted.insert(m_options.C_flag ? name : name.toLower());
        const zip_int64_t count = zip_get_num_entries(m_archive, 0);
        int matched = 0;
        for (zip_int64_t i = 0; i < count; ++i) {
            const QString path = QString::fromUtf8(zip_get_name(m_archive, zip_uint64_t(i), 0));
            if (!wanted.isEmpty() && !wanted.contains(m_options.C_flag ? path : path.toLower()))
                continue;
            ++matched;
            // The client is asked before each matched entry, and a cancel stops the walk at once.
            if (m_client.cancelEntry(displayName(path)))
                return unzipstatus::Aborted;
            note(handleEntry(zip_uint64_t(i), path));
            if (m_status == unzipstatus::Aborted)
                return m_status;
        }
        // NoMatch is returned only when names were given and none of them matched.
        if (matched == 0 && !wanted.isEmpty())
            return unzipstatus::NoMatch;
        return m_status;
    }

private:
    void note(int status)
    {
        if (status > m_status)
            m_status = status;
    }

    QString targetPath(const QString &entryPath) const
    {
        // With ndflag, "../../etc/passwd" lands at folder/etc/passwd; without it, only "passwd" is
        // kept.
        QString relative = m_options.ndflag ? safeEntryPath(entryPath)
                                            : safeEntryPath(QFileInfo(entryPath).fileName());
        if (m_options.SpaceToUnderscore)
            relative.replace(u' ', u'_');
        // A path that reduces to nothing gets no target; handleEntry reports it as a warning.
        return relative.isEmpty() ? QString() : QDir(m_folder).filePath(relative);
    }

    int handleEntry(zip_uint64_t index, const QString &path)
    {
        const bool isFolder = path.endsWith(u'/');
        if (isFolder) {
            // Folders are created only when extracting with folder names; test mode creates
            // nothing.
            if (!m_options.ntflag && m_options.ndflag) {
                const QString target = targetPath(path);
                if (!target.isEmpty())
                    QDir().mkpath(target);
            }
            return unzipstatus::Ok;
        }
        const QString target = targetPath(path);
        if (target.isEmpty())
            return unzipstatus::Warning;
        // A kept existing file counts as Ok, not as a failure.
        if (!m_options.ntflag && QFileInfo::exists(target) && !mayOverwrite(index, target))
            return unzipstatus::Ok;

        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_archive, index, 0, &st) != 0)
            return unzipstatus::Error;
        EntryPtr file;
        const int opened = openEntry(index, st, file);
        if (opened != unzipstatus::Ok)
            return opened;
        return m_options.ntflag ? testEntry(file.get(), st, path) : extractEntry(file.get(), st, path, target);
    }

    int testEntry(zip_file_t *file, const zip_stat_t &st, const QString &path)
    {
        // The bytes are thrown away; reading them to the end still runs the size and CRC checks.
        if (copyEntry(file, st, [](QByteArrayView) { return true; }) != CopyResult::Ok)
            return entryFailed(path);
        say(QStringLiteral("testing: ") + displayName(path) + QStringLiteral("   OK"));
        return unzipstatus::Ok;
    }

    int extractEntry(zip_file_t *file, const zip_stat_t &st, const QString &path, const QString &target)
    {
        QDir().mkpath(QFileInfo(target).absolutePath());
        // Nothing replaces the target until the whole entry is written and its CRC checked.
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly))
            return unzipstatus::Error;
        const auto writeAll = [&](QByteArrayView bytes) {
            // An empty chunk counts as written, because the converter may return nothing for a
            // block.
            return bytes.isEmpty() || out.write(bytes.data(), bytes.size()) == bytes.size();
        };
        // Whether the entry is text is told from its first block, as the zip tools tell it.
        std::optional<LineEndConverter> converter;
        bool firstBlock = true;
        const CopyResult copied = copyEntry(file, st, [&](QByteArrayView block) {
            // The text decision uses only the first block; later blocks follow it even if they
            // contain a NUL.
            if (firstBlock && m_options.naflag && looksLikeText(block))
                converter.emplace(LineEndConverter::Target::Crlf);
            firstBlock = false;
            return converter ? writeAll(converter->convert(block)) : writeAll(block);
        });
        // Only bad data is reported by message; write and commit failures return Error silently,
        // and an uncommitted QSaveFile leaves the target unchanged.
        if (copied == CopyResult::ReadError)
            return entryFailed(path);
        if (copied != CopyResult::Ok || (converter && !writeAll(converter->finish())) || !out.commit())
            return unzipstatus::Error;
        // The time is set after the commit by reopening the file; if it cannot be opened, the time
        // is simply not set.
        if (st.valid & ZIP_STAT_MTIME) {
            QFile written(target);
            if (written.open(QIODevice::ReadWrite))
                written.setFileTime(QDateTime::fromSecsSinceEpoch(st.mtime), QFileDevice::FileModificationTime);
        }
        say(QStringLiteral("inflating: ") + displayName(target));
        return unzipstatus::Ok;
    }

    bool mayOverwrite(zip_uint64_t index, const QString &target)
    {
        // This check comes first: a file on disk that is not older than the entry is kept even
        // when overwriting all.
        if (m_options.ExtractOnlyNewer) {
            zip_stat_t st;
            zip_stat_init(&st);
            if (zip_stat_index(m_archive, index, 0, &st) == 0 && (st.valid & ZIP_STAT_MTIME)
                && QFileInfo(target).lastModified().toSecsSinceEpoch() >= qint64(st.mtime))
                return false;
        }
        if (m_options.noflag || m_overwriteAll)
            return true;
        if (m_overwriteNone || !m_options.PromptToOverwrite)
            return false;
        // "All" and "none" are remembered for the rest of this Extraction; any other answer keeps
        // the file.
        switch (m_client.overwrite(displayName(target))) {
        case OverwriteThisFile: return true;
        case OverwriteAllFiles: m_overwriteAll = true; return true;
        case OverwriteNone: m_overwriteNone = true; return false;
        default: return false;
        }
    }

    int openEntry(zip_uint64_t index, const zip_stat_t &st, EntryPtr &file)
    {
        const bool encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        if (!encrypted) {
            file.reset(zip_fopen_index(m_archive, index, 0));
            return file ? unzipstatus::Ok : unzipstatus::Error;
        }
        // The password of the previous entry is tried first; a wrong one is asked again once.
        for (int attempt = 0; attempt < 2 && !file; ++attempt) {
            // The first attempt reuses the previous entry's password if there is one, so entries
            // sharing a password ask once; the second attempt always asks again.
            if (m_password.isEmpty() || attempt > 0) {
                const std::optional<QString> answer = askPassword();
                // A refused question fails this entry with BadPassword.
                if (!answer)
                    return unzipstatus::BadPassword;
                // At most 255 bytes of the UTF-8 password are kept.
                m_password = answer->toUtf8().left(255);
            }
            file.reset(zip_fopen_index_encrypted(m_archive, index, 0, m_password.constData()));
        }
        return file ? unzipstatus::Ok : unzipstatus::BadPassword;
    }

    int entryFailed(const QString &path)
    {
        say(QStringLiteral("error: ") + displayName(path));
        return unzipstatus::Error;
    }

    std::optional<QString> askPassword()
    {
        return m_questions.ask([&] { return m_client.password(); });
    }

    void say(const QString &message)
    {
        // Messages are dropped when fQuiet is 2 or more.
        if (m_options.fQuiet < 2)
            m_client.progress(message);
    }

    // Held by reference: the record must outlive the Extraction, which runUnzipOperation's scope
    // ensures.
    const UnzipOptionRecord &m_options;
    zip_t *m_archive;
    QString m_folder;
    UnzipClient &m_client;
    QByteArray m_password;
    ClientQuestions m_questions;
    bool m_overwriteAll = false;
    bool m_overwriteNone = false;
    int m_status = unzipstatus::Ok;
};

} // namespace

std::vector<ArchiveEntry> listArchive(const QString &archivePath, int &status)
{
    std::vector<ArchiveEntry> entries;
    ArchivePtr archive = openArchive(archivePath, status);
    if (!archive)
        return entries;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    entries.reserve(size_t(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // An entry whose stat fails is left out, so list positions can differ from archive
        // indexes.
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st) != 0)
            continue;
        ArchiveEntry e;
        e.path = QString::fromUtf8(st.name);
        e.isFolder = e.path.endsWith(u'/');
        // Sizes are copied as the header claims them, without checking them against the data.
        e.size = int64_t(st.size);
        e.packedSize = int64_t(st.comp_size);
        e.method = methodName(st.comp_method);
        e.modified = QDateTime::fromSecsSinceEpoch(st.mtime);
        e.crc = st.crc;
        e.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        entries.push_back(std::move(e));
    }
    return entries;
}

int runUnzipOperation(const UnzipOptionRecord &options, const QString &archivePath,
                      const QString &folder, const QStringList &includes, UnzipClient &client)
{
    int status = unzipstatus::Ok;
    ArchivePtr archive = openArchive(archivePath, status);
    if (!archive)
        return status;
    // An empty folder means the current folder.
    Extraction extraction(options, archive.get(), folder.isEmpty() ? QStringLiteral(".") : folder, client);
    return extraction.run(includes);
}

} // namespace ziplib
