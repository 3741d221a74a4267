/*
 * Wraps a zip reader as a scriptable object. Directory lists the archive named by ZipFile into a
 * 1-based entry table; the File* properties read that table and FileSelected marks entries in it.
 * Unzip then passes the option record, the target folder and the selected names to the extraction
 * operation. While Unzip runs, a SignalClient turns the operation's requests into this object's
 * signals. callLibrary wraps each library call so that failures surface as VB errors carrying this
 * library's source. setZipFile empties the table, so Directory must run again before entries can
 * be read or selected.
 */
#include "clsunzip.h"

#include "archivesupport.h"

#include "automation/registry.h"
#include "vb/conversion.h"
#include "vb/datetime.h"
#include "vb/error.h"

#include <zip.h>

#include <algorithm>
#include <limits>

namespace {

// Answers the operation's questions by raising clsUnZip signals. Each reply starts from a default
// (no cancel, do not overwrite), so a handler that sets nothing, or throws, leaves that default in
// place.
class SignalClient : public ziplib::UnzipClient {
public:
    explicit SignalClient(clsUnZip &unzip) : m_unzip(unzip) {}

    void progress(const QString &message) override
    {
        ziplib::guardedHandler([&] { emit m_unzip.Progress(1, message); });
    }
    bool cancelEntry(const QString &entryName) override
    {
        bool cancel = false;
        ziplib::guardedHandler([&] { emit m_unzip.Cancel(entryName, cancel); });
        return cancel;
    }
    int overwrite(const QString &fileName) override
    {
        int response = clsUnZip::euzDoNotOverwrite;
        ziplib::guardedHandler([&] { emit m_unzip.OverWritePrompt(fileName, response); });
        return response;
    }
    std::optional<QString> password() override
    {
        QString text;
        bool cancel = false;
        ziplib::guardedHandler([&] { emit m_unzip.PWDRequest(text, cancel); });
        // A handler that sets cancel yields no password; otherwise the text goes back as written,
        // empty or not.
        if (cancel)
            return std::nullopt;
        return text;
    }

private:
    clsUnZip &m_unzip;
};

// Narrows a 64-bit size to a VB Long, raising Overflow instead of wrapping. A 3221225472-byte
// entry exceeds 2147483647 and raises.
int32_t checkedLong(int64_t value)
{
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        vb::raise(vb::err::Overflow);
    return int32_t(value);
}

// Percent saved by compression, rounded. Sizes come from the archive as it claims them: the
// product is taken wide enough for any of them, and a damaged entry's ratio is held to a Long.
int32_t compressionRatio(int64_t size, int64_t packedSize)
{
    // An empty entry, or a negative claimed size, reports 0 rather than dividing by zero.
    if (size <= 0)
        return 0;
    // Rounds the packed percentage half up, then subtracts it from 100. Size 1000 with packed 250
    // gives (25000 + 500) / 1000 = 25, ratio 75. Size 3 with packed 1 gives 101 / 3 = 33, ratio
    // 67. A packed size above the size gives a negative ratio.
    const __int128 ratio = 100 - (__int128(packedSize) * 100 + size / 2) / size;
    return int32_t(std::clamp<__int128>(ratio, std::numeric_limits<int32_t>::min(),
                                        std::numeric_limits<int32_t>::max()));
}

const QString kErrorSource = QStringLiteral("pelmounzip100.VBUnzip");

} // namespace

// Checks a 1-based index against the current table, so with no listing every index raises error 9.
const clsUnZip::Entry &clsUnZip::entry(int32_t index) const
{
    if (index < 1 || index > FileCount())
        vb::raise(vb::err::SubscriptOutOfRange);
    return m_entries[size_t(index - 1)];
}

clsUnZip::Entry &clsUnZip::entryRef(int32_t index)
{
    // Routes the writable lookup through the const one so both share the single bounds check.
    return const_cast<Entry &>(std::as_const(*this).entry(index));
}

int32_t clsUnZip::FileSize(int32_t index) const
{
    return checkedLong(entry(index).size);
}

int32_t clsUnZip::FilePackedSize(int32_t index) const
{
    return checkedLong(entry(index).packedSize);
}

void clsUnZip::setZipFile(const QString &file)
{
    m_zipFile = file;
    // Old entries and their selections belong to the previous archive; after a change of file,
    // indexes are invalid until Directory runs.
    m_entries.clear();
}

// Errors while the library works reach the caller with the library's source, as callers expect.
template <class F>
auto clsUnZip::callLibrary(F &&f)
{
    try {
        return ziplib::vbErrorsOnly(std::forward<F>(f));
    } catch (const vb::Error &e) {
        // Keeps a VB error's number and description but replaces its source; any other exception
        // than those vbErrorsOnly converts passes through unchanged.
        throw vb::Error(e.number(), e.description(), kErrorSource);
    }
}

int32_t clsUnZip::Directory()
{
    return callLibrary([&] {
        int status = 0;
        // The table is cleared only after the listing returns, so a listing that raises keeps the
        // previous entries.
        const std::vector<ziplib::ArchiveEntry> listed = ziplib::listArchive(m_zipFile, status);
        // A second listing replaces the first instead of repeating every entry.
        m_entries.clear();
        for (const ziplib::ArchiveEntry &e : listed) {
            QString path = e.path;
            path.replace(u'/', u'\\');
            // Splits at the last separator: "docs/sub/a.txt" becomes folder "docs\sub" and name
            // "a.txt", and a root entry gets an empty folder. Entries ending in a separator are
            // skipped, so FileCount can be less than the archive's entry count.
            const qsizetype cut = path.lastIndexOf(u'\\');
            Entry record;
            record.name = cut < 0 ? path : path.mid(cut + 1);
            if (record.name.isEmpty())
                continue; // a folder entry
            record.folder = cut < 0 ? QString() : path.left(cut);
            record.size = e.size;
            record.packedSize = e.packedSize;
            record.ratio = compressionRatio(e.size, e.packedSize);
            record.method = e.method;
            record.date = vb::fromQDateTime(e.modified);
            record.crc = e.crc;
            record.encrypted = e.encrypted;
            m_entries.push_back(std::move(record));
        }
        return int32_t(status);
    });
}

bool clsUnZip::Unzip()
{
    if (m_zipFile.isEmpty())
        return false;
    return callLibrary([&] {
        QStringList includes;
        // all_of is also true for an empty table, so without a listing, or with every entry
        // selected, no names are passed.
        const bool all = std::all_of(m_entries.begin(), m_entries.end(), [](const Entry &e) { return e.selected; });
        if (!all) {
            for (const Entry &e : m_entries) {
                if (!e.selected)
                    continue;
                // Rebuilds the archive path with '/' separators: folder "docs\sub" and name
                // "a.txt" give "docs/sub/a.txt".
                QString folder = e.folder;
                folder.replace(u'\\', u'/');
                includes << (folder.isEmpty() ? e.name : folder + u'/' + e.name);
            }
        }
        // Only a partial selection can exceed the limit; more than 1023 names raises error 9
        // before any signal is raised.
        if (includes.size() > kMaxIncludeNames)
            vb::raise(vb::err::SubscriptOutOfRange);
        if (!all && includes.isEmpty())
            return true; // nothing selected: nothing to do
        SignalClient client(*this);
        // True only when the operation returns status 0.
        return ziplib::runUnzipOperation(m_options, m_zipFile, m_unzipFolder, includes, client) == 0;
    });
}

void clsUnZip::GetVersion(int32_t &major, int32_t &minor, int32_t &revision, vb::Date &, QString &extraInfo) const
{
    // Splits the libzip version at dots; a missing part reads as 0, so "1.9" gives 1, 9, 0. The
    // date argument is left as passed, and extraInfo becomes ten spaces.
    const QStringList parts = QString::fromLatin1(zip_libzip_version()).split(u'.');
    major = parts.value(0).toInt();
    minor = parts.value(1).toInt();
    revision = parts.value(2).toInt();
    extraInfo = QString().leftJustified(10, u' ');
}

const automation::Members<clsUnZip> &clsUnZip::members()
{
    using automation::Args;
    using vb::Variant;
    // Built once on first call and shared by every instance. Indexed properties read argument 0 as
    // a 1-based index through CLng.
    static const auto table = [] {
        automation::Members<clsUnZip> m("clsUnZip");
        using Get = bool (clsUnZip::*)() const;
        using Set = void (clsUnZip::*)(bool);
        const std::tuple<const char *, Get, Set> flags[] = {
            {"ExtractOnlyNewer", &clsUnZip::ExtractOnlyNewer, &clsUnZip::setExtractOnlyNewer},
            {"SpaceToUnderScore", &clsUnZip::SpaceToUnderScore, &clsUnZip::setSpaceToUnderScore},
            {"PromptToOverwrite", &clsUnZip::PromptToOverwrite, &clsUnZip::setPromptToOverwrite},
            {"TestZip", &clsUnZip::TestZip, &clsUnZip::setTestZip},
            {"UseFolderNames", &clsUnZip::UseFolderNames, &clsUnZip::setUseFolderNames},
            {"OverwriteExisting", &clsUnZip::OverwriteExisting, &clsUnZip::setOverwriteExisting},
            {"ConvertCRToCRLF", &clsUnZip::ConvertCRToCRLF, &clsUnZip::setConvertCRToCRLF},
            {"CaseSensitiveFileNames", &clsUnZip::CaseSensitiveFileNames, &clsUnZip::setCaseSensitiveFileNames},
        };
        // Each flag becomes a property whose setter converts the assigned value with CBool.
        for (const auto &[name, get, set] : flags) {
            m.property(QString::fromLatin1(name), [get = get](clsUnZip &u, Args) { return Variant((u.*get)()); },
                       [set = set](clsUnZip &u, Args, const Variant &v) { (u.*set)(vb::CBool(v)); });
        }
        m.property("MessageLevel", [](clsUnZip &u, Args) { return Variant(int32_t(u.MessageLevel())); },
                   [](clsUnZip &u, Args, const Variant &v) { u.setMessageLevel(vb::CLng(v)); });
        m.property("FileCount", [](clsUnZip &u, Args) { return Variant(u.FileCount()); });
        m.property("Filename", [](clsUnZip &u, Args a) { return Variant(u.Filename(vb::CLng(a.at(0)))); });
        m.property("FileDirectory", [](clsUnZip &u, Args a) { return Variant(u.FileDirectory(vb::CLng(a.at(0)))); });
        m.property("FileSize", [](clsUnZip &u, Args a) { return Variant(u.FileSize(vb::CLng(a.at(0)))); });
        m.property("FilePackedSize", [](clsUnZip &u, Args a) { return Variant(u.FilePackedSize(vb::CLng(a.at(0)))); });
        m.property("FileCompressionRatio", [](clsUnZip &u, Args a) { return Variant(u.FileCompressionRatio(vb::CLng(a.at(0)))); });
        m.property("FileDate", [](clsUnZip &u, Args a) { return Variant(u.FileDate(vb::CLng(a.at(0)))); });
        m.property("FileCRC", [](clsUnZip &u, Args a) { return Variant(u.FileCRC(vb::CLng(a.at(0)))); });
        m.property("FileCompressionMethod", [](clsUnZip &u, Args a) { return Variant(u.FileCompressionMethod(vb::CLng(a.at(0)))); });
        m.property("FileEncrypted", [](clsUnZip &u, Args a) { return Variant(u.FileEncrypted(vb::CLng(a.at(0)))); });
        m.property("FileSelected", [](clsUnZip &u, Args a) { return Variant(u.FileSelected(vb::CLng(a.at(0)))); },
                   [](clsUnZip &u, Args a, const Variant &v) { u.setFileSelected(vb::CLng(a.at(0)), vb::CBool(v)); });
        m.method("Directory", [](clsUnZip &u, Args) { return Variant(u.Directory()); });
        m.method("Unzip", [](clsUnZip &u, Args) { return Variant(u.Unzip()); });
        m.property("UnzipFolder", [](clsUnZip &u, Args) { return Variant(u.UnzipFolder()); },
                   [](clsUnZip &u, Args, const Variant &v) { u.setUnzipFolder(vb::CStr(v)); });
        m.property("ZipFile", [](clsUnZip &u, Args) { return Variant(u.ZipFile()); },
                   [](clsUnZip &u, Args, const Variant &v) { u.setZipFile(vb::CStr(v)); });
        m.method("GetVersion", [](clsUnZip &u, Args a) {
            // Exactly five arguments are required. The first three and the fifth are written back
            // as out values. The date (argument 3) is read only when it holds a Date and is never
            // written back.
            a.expect(5, 5);
            int32_t major = 0, minor = 0, revision = 0;
            vb::Date date = a.at(3).type() == vb::VarType::Date ? a.at(3).asDate() : vb::Date{};
            QString extra;
            u.GetVersion(major, minor, revision, date, extra);
            a.at(0) = Variant(major);
            a.at(1) = Variant(minor);
            a.at(2) = Variant(revision);
            a.at(4) = Variant(extra);
            return Variant();
        });
        return m;
    }();
    return table;
}

// The factory lambda creates a clsUnZip with default options and an empty entry table.
ACC_REGISTER_CLASS(ziplib_clsUnZip, "ziplib.clsUnZip", [] { return new clsUnZip; });
