/*
 * Adds files to a zip archive, or deletes entries from it, through libzip, asking the ZipClient
 * about cancelling, a password and a comment as it goes. runZipOperation builds one ZipOperation,
 * which expands the specs or matches entry names, opens the archive, changes it entry by entry and
 * finally calls close(). libzip writes the changes to disk only in zip_close, which close() calls.
 * Progress lines go to the client unless fQuiet is set.
 */
#include "zipwriter.h"

#include "archivesupport.h"
#include "filespec.h"
#include "textconversion.h"
#include "zipstatus.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace ziplib {

namespace {

// Zip stores times with two-second resolution: a file counts as newer only past that.
bool isNewerThanEntry(zip_t *archive, zip_int64_t index, const QFileInfo &file)
{
    // An entry whose time cannot be read counts as older, so update and freshen replace it.
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_MTIME))
        return true;
    // The file must be strictly more than one second past the stored time: with a stored time of
    // 100, a file at 101 is not newer and one at 102 is.
    return file.lastModified().toSecsSinceEpoch() > qint64(st.mtime) + 1;
}

class ZipOperation {
public:
    // The option record is held by reference and must outlive the operation; runZipOperation keeps
    // both alive for one call.
    ZipOperation(const ZipOptionRecord &options, const QString &archivePath, ZipClient &client)
        : m_options(options), m_archivePath(archivePath), m_client(client)
    {
    }

    int deleteEntries(const QStringList &specs)
    {
        // Deleting from an archive that does not exist has nothing to match; the flags of 0 passed
        // to open() would also make zip_open fail on a missing file.
        if (!QFileInfo::exists(m_archivePath))
            return zipstatus::NothingToDo;
        int status = open(0);
        if (status != zipstatus::Ok)
            return status;
        const EntryPatterns patterns(specs, Qt::CaseSensitive);
        int deleted = 0;
        const zip_int64_t count = zip_get_num_entries(m_archive.get(), 0);
        // zip_delete only marks an entry, so the indexes and the count stay valid while the loop
        // runs.
        for (zip_int64_t i = 0; i < count; ++i) {
            const QString name = QString::fromUtf8(zip_get_name(m_archive.get(), zip_uint64_t(i), 0));
            if (!patterns.matches(name))
                continue;
            // Cancelling returns Aborted at once, without reaching close().
            if (m_client.cancelEntry(name))
                return zipstatus::Aborted;
            zip_delete(m_archive.get(), zip_uint64_t(i));
            say(QStringLiteral("deleting: ") + displayName(name));
            ++deleted;
        }
        // When no name matched, close() is not called.
        if (deleted == 0)
            return zipstatus::NothingToDo;
        return close();
    }

    int addEntries(const QStringList &specs)
    {
        SpecOptions specOptions;
        // Any nonzero fRecurse turns recursion on.
        specOptions.recurse = m_options.fRecurse != 0;
        specOptions.storeFolderNames = m_options.fJunkDir == 0;
        specOptions.storeFolderEntries = m_options.fNoDirEntries == 0;
        specOptions.includeHidden = m_options.fSystem != 0;
        // Expanding first lets an empty match return before a password is asked for or the archive
        // is opened.
        const std::vector<SpecMatch> matches = expandFileSpecs(specs, specOptions);
        if (matches.empty())
            return zipstatus::NothingToDo;

        if (m_options.fEncrypt) {
            const int status = askPassword();
            if (status != zipstatus::Ok)
                return status;
        }
        // ZIP_CREATE makes a new archive when the path does not exist yet.
        int status = open(ZIP_CREATE);
        if (status != zipstatus::Ok)
            return status;
        int written = 0;
        for (const SpecMatch &match : matches) {
            status = addEntry(match, written);
            if (status != zipstatus::Ok)
                return status;
        }
        if (m_options.fComment) {
            if (const std::optional<QString> comment = askComment()) {
                // The comment is cut to kCommentMaxBytes bytes of UTF-8, which fits the 16-bit
                // length that libzip takes.
                const QByteArray bytes = comment->toUtf8().left(kCommentMaxBytes);
                zip_set_archive_comment(m_archive.get(), bytes.constData(), zip_uint16_t(bytes.size()));
            }
        }
        // With fComment set, the archive is closed even if no file was written and the client
        // declined the comment.
        if (written == 0 && !m_options.fComment)
            return zipstatus::NothingToDo;
        return close();
    }

private:
    int open(int flags)
    {
        int error = 0;
        m_archive.reset(zip_open(QFile::encodeName(m_archivePath).constData(), flags, &error));
        // A file that is not a zip, or an inconsistent one, counts as a damaged archive; any other
        // failure counts as CannotOpen.
        if (!m_archive)
            return error == ZIP_ER_NOZIP || error == ZIP_ER_INCONS ? zipstatus::BadArchive
                                                                  : zipstatus::CannotOpen;
        return zipstatus::Ok;
    }

    int close()
    {
        // libzip writes to a temporary file and renames it: a failure leaves the old archive.
        if (zip_close(m_archive.get()) != 0)
            return zipstatus::WriteError;
        // On success zip_close frees the handle, so the pointer gives it up here instead of
        // freeing it again.
        m_archive.release();
        return zipstatus::Ok;
    }

    int askPassword()
    {
        // The password is asked for twice. Declining either time aborts, and two different answers
        // give BadParameters.
        const std::optional<QString> first = requestPassword(false);
        if (!first)
            return zipstatus::Aborted;
        const std::optional<QString> again = requestPassword(true);
        if (!again)
            return zipstatus::Aborted;
        if (*again != *first)
            return zipstatus::BadParameters;
        // The password is kept as at most 255 UTF-8 bytes. An empty answer leaves m_password
        // empty, and addEntry then sets no encryption.
        m_password = first->toUtf8().left(kPasswordBufferSize - 1);
        return zipstatus::Ok;
    }

    std::optional<QString> requestPassword(bool confirm)
    {
        // The client is told the buffer size as the maximum length, and whether this is the
        // confirming ask.
        return m_questions.ask([&] { return m_client.password(kPasswordBufferSize, confirm); });
    }

    std::optional<QString> askComment()
    {
        return m_questions.ask([&] { return m_client.comment(); });
    }

    int addEntry(const SpecMatch &match, int &written)
    {
        zip_t *archive = m_archive.get();
        const QByteArray name = match.entryName.toUtf8();
        const zip_int64_t existing = zip_name_locate(archive, name.constData(), 0);
        const QFileInfo file(match.sourcePath);
        // Freshen only touches entries already in the archive. Update and freshen both skip an
        // entry whose file is not newer.
        if (m_options.fFreshen && existing < 0)
            return zipstatus::Ok;
        if ((m_options.fUpdate || m_options.fFreshen) && existing >= 0 && !isNewerThanEntry(archive, existing, file))
            return zipstatus::Ok;
        // The client is asked only about entries that will really be written.
        if (m_client.cancelEntry(match.entryName))
            return zipstatus::Aborted;

        // A folder already in the archive is not added again, yet it is still reported and counted
        // as written.
        if (match.isFolder) {
            if (existing < 0 && zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8) < 0)
                return zipstatus::WriteError;
            say(QStringLiteral("adding: ") + displayName(match.entryName));
            ++written;
            return zipstatus::Ok;
        }

        QFile source(match.sourcePath);
        if (!source.open(QIODevice::ReadOnly))
            return zipstatus::ReadError;
        QByteArray data = source.readAll();
        // Line ends are converted only when the data looks like text; with both flags set,
        // fCRLF_LF wins.
        if ((m_options.fCRLF_LF || m_options.fLF_CRLF) && looksLikeText(data))
            data = LineEndConverter::convertAll(m_options.fCRLF_LF ? LineEndConverter::Target::Lf
                                                                   : LineEndConverter::Target::Crlf,
                                                data);
        // The archive keeps its own copy of the bytes until it is written.
        void *copy = data.isEmpty() ? nullptr : malloc(size_t(data.size()));
        if (copy)
            memcpy(copy, data.constData(), size_t(data.size()));
        // With a last argument of 1, libzip frees the buffer with free() once it is done, which is
        // why the copy comes from malloc. An empty file gives a null buffer of length 0.
        zip_source_t *zsource = zip_source_buffer(archive, copy, zip_uint64_t(data.size()), 1);
        // When no source was made, the buffer still has to be freed here.
        if (!zsource) {
            free(copy);
            return zipstatus::WriteError;
        }
        // ZIP_FL_OVERWRITE replaces an entry of the same name instead of failing.
        const zip_int64_t index = zip_file_add(archive, name.constData(), zsource,
                                               ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A source that was not added is still owned here; freeing it frees its buffer too.
            zip_source_free(zsource);
            return zipstatus::WriteError;
        }
        // The entry takes the file's modification time, which isNewerThanEntry compares against on
        // a later update.
        zip_file_set_mtime(archive, zip_uint64_t(index), time_t(file.lastModified().toSecsSinceEpoch()), 0);
        // Entries get traditional PKWARE encryption only when a password was set.
        if (!m_password.isEmpty()
            && zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, m_password.constData()) != 0)
            return zipstatus::WriteError;
        say((existing >= 0 ? QStringLiteral("updating: ") : QStringLiteral("adding: ")) + displayName(match.entryName));
        ++written;
        return zipstatus::Ok;
    }

    void say(const QString &message)
    {
        // fQuiet silences progress messages but not the password or comment questions.
        if (!m_options.fQuiet)
            m_client.progress(message);
    }

    const ZipOptionRecord &m_options;
    QString m_archivePath;
    ZipClient &m_client;
    ArchivePtr m_archive;
    QByteArray m_password;
    ClientQuestions m_questions;
};

} // namespace

int runZipOperation(const ZipOptionRecord &options, const QString &archivePath,
                    const QStringList &specs, ZipClient &client)
{
    // An empty archive path is rejected before anything is opened.
    if (archivePath.isEmpty())
        return zipstatus::BadParameters;
    ZipOperation operation(options, archivePath, client);
    // fDeleteEntries chooses deletion; otherwise the specs are added under the update, freshen and
    // encryption options.
    return options.fDeleteEntries ? operation.deleteEntries(specs) : operation.addEntries(specs);
}

} // namespace ziplib
