#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ziplib {

// The options of one archive operation, field for field as the zip tools' option record has them
// (clsZip maps its properties onto these and reads them back from here).
struct ZipOptionRecord {
    int fEncrypt = 0;
    int fSystem = 0;        // include hidden files
    int fVolume = 0;        // volume labels: there are none on this platform
    int fNoDirEntries = 0;
    int fVerbose = 0;
    int fQuiet = 0;
    int fCRLF_LF = 0;
    int fLF_CRLF = 0;
    int fJunkDir = 0;
    int fGrow = 0;
    int fDeleteEntries = 0;
    int fUpdate = 0;
    int fFreshen = 0;
    int fComment = 0;
    int fRecurse = 0;       // 2: walk folders
};

// What the archive operation asks of its client while it runs.
class ZipClient {
public:
    virtual ~ZipClient() = default;
    virtual void progress(const QString &message) = 0;
    // True stops the operation.
    virtual bool cancelEntry(const QString &entryName) = 0;
    // The archive comment, or nothing when the client declined.
    virtual std::optional<QString> comment() = 0;
    // The password (at most maxLength characters are used), or nothing when the client declined.
    virtual std::optional<QString> password(int maxLength, bool confirm) = 0;
};

constexpr int kPasswordBufferSize = 256;
constexpr int kCommentMaxBytes = 255;

// Adds, updates, freshens or deletes (fDeleteEntries) the entries the specs name. Returns a
// status of ziplib::zipstatus. A failed operation leaves the archive as it was.
int runZipOperation(const ZipOptionRecord &options, const QString &archivePath,
                    const QStringList &specs, ZipClient &client);

} // namespace ziplib
