#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace ziplib {

// One entry of an archive as the listing reports it.
struct ArchiveEntry {
    QString path;             // '/' separated, as stored
    int64_t size = 0;         // uncompressed
    int64_t packedSize = 0;   // compressed
    QString method;
    QDateTime modified;
    uint32_t crc = 0;
    bool encrypted = false;
    bool isFolder = false;
};

// The extraction options, field for field as the unzip tools' option record has them.
struct UnzipOptionRecord {
    int ExtractOnlyNewer = 0;
    int SpaceToUnderscore = 0;
    int PromptToOverwrite = 0;
    int fQuiet = 0;
    int ntflag = 0; // test only
    int ndflag = 0; // keep folder names
    int noflag = 0; // overwrite without asking
    int naflag = 0; // text entries get CRLF line ends
    int C_flag = 0; // include names match with regard to case
};

// Answers to an overwrite question, as the unzip tools take them.
enum OverwriteResponse {
    DoNotOverwrite = 100,
    OverwriteThisFile = 102,
    OverwriteAllFiles = 103,
    OverwriteNone = 104,
};

class UnzipClient {
public:
    virtual ~UnzipClient() = default;
    virtual void progress(const QString &message) = 0;
    virtual bool cancelEntry(const QString &entryName) = 0;
    virtual int overwrite(const QString &fileName) = 0; // an OverwriteResponse
    virtual std::optional<QString> password() = 0;
};

// Lists the archive; nothing when it cannot be read (status in `status`).
std::vector<ArchiveEntry> listArchive(const QString &archivePath, int &status);

// Extracts (or, with ntflag, tests) the entries whose paths are in `includes` (all when empty).
// Entry paths never reach outside `folder`. Returns a status of ziplib::unzipstatus.
int runUnzipOperation(const UnzipOptionRecord &options, const QString &archivePath,
                      const QString &folder, const QStringList &includes, UnzipClient &client);

} // namespace ziplib
