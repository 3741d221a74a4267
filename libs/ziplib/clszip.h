/*
 * Declares the zip writer object. Boolean properties read and write fields of a
 * ziplib::ZipOptionRecord, some of them inverted. File specs accumulate in a list, and Success
 * reflects the status that the last Zip stored.
 */
#pragma once

#include "zipwriter.h"

#include "automation/object.h"

#include <QObject>
#include <QStringList>

// Writes zip archives: adds files by name or wildcard, updates or freshens an archive, deletes
// entries. The client hears about the work through the signals, raised while Zip or Delete runs.
class clsZip : public QObject, public automation::Object<clsZip> {
    Q_OBJECT
public:
    enum EZPMsgLevel { ezpAllMessages = 0, ezpPartialMessages = 1, ezpNoMessages = 2 };
    // runOperation raises error 9 when the list holds more specs than this.
    static constexpr int kMaxFileSpecs = 1022;

    clsZip();

    QString Filename() const { return m_filename; }
    void setFilename(const QString &name) { m_filename = name; }

    bool AddPWD() const { return m_options.fEncrypt != 0; }
    void setAddPWD(bool on) { m_options.fEncrypt = on; }
    bool AddComment() const { return m_options.fComment != 0; }
    void setAddComment(bool on) { m_options.fComment = on; }
    bool IncludeSystemAndHiddenFiles() const { return m_options.fSystem != 0; }
    void setIncludeSystemAndHiddenFiles(bool on) { m_options.fSystem = on; }
    bool StoreVolumeLabel() const { return m_options.fVolume != 0; }
    void setStoreVolumeLabel(bool on) { m_options.fVolume = on; }
    // Stored inverted: True keeps directory entries, so fNoDirEntries is 0.
    bool StoreDirectories() const { return m_options.fNoDirEntries == 0; }
    void setStoreDirectories(bool on) { m_options.fNoDirEntries = on ? 0 : 1; }
    // Also inverted: True keeps folder names by clearing fJunkDir.
    bool StoreFolderNames() const { return m_options.fJunkDir == 0; }
    void setStoreFolderNames(bool on) { m_options.fJunkDir = on ? 0 : 1; }
    bool RecurseSubDirs() const { return m_options.fRecurse != 0; }
    // On stores 2, and the getter accepts any nonzero value.
    void setRecurseSubDirs(bool on) { m_options.fRecurse = on ? 2 : 0; }
    bool UpdateOnlyIfNewer() const { return m_options.fUpdate != 0; }
    void setUpdateOnlyIfNewer(bool on) { m_options.fUpdate = on; }
    bool FreshenFiles() const { return m_options.fFreshen != 0; }
    void setFreshenFiles(bool on) { m_options.fFreshen = on; }
    // Derived from the fVerbose and fQuiet pair rather than stored as a number.
    int MessageLevel() const;
    void setMessageLevel(int level);
    bool ConvertCRLFToLF() const { return m_options.fCRLF_LF != 0; }
    void setConvertCRLFToLF(bool on) { m_options.fCRLF_LF = on; }
    bool ConvertLFToCRLF() const { return m_options.fLF_CRLF != 0; }
    void setConvertLFToCRLF(bool on) { m_options.fLF_CRLF = on; }
    // Only an fGrow of exactly 1 reads as True.
    bool AllowAppend() const { return m_options.fGrow == 1; }
    void setAllowAppend(bool on) { m_options.fGrow = on; }

    void ClearFileSpecs() { m_specs.clear(); }
    int32_t AddFileSpec(const QString &spec);
    int32_t FileSpecCount() const { return int32_t(m_specs.size()); }
    // Error 9 outside 1..FileSpecCount.
    QString FileSpec(int32_t index) const;

    void Zip();
    // m_result starts at 0, so Success is True before any Zip has run.
    bool Success() const { return m_result == 0; }
    void Delete();

    // The option record as the last operation left it.
    const ziplib::ZipOptionRecord &options() const { return m_options; }

    static const automation::Members<clsZip> &members();

signals:
    void Cancel(const QString &message, bool &cancel);
    // maxPWDLength is the operation's limit; the signal client keeps at most one character less of
    // the reply.
    void PWDRequest(QString &pwd, int32_t maxPWDLength, bool confirm, bool &cancel);
    void CommentRequest(QString &comment, bool &cancel);
    void Progress(int32_t count, const QString &message);

private:
    int runOperation(bool deleting);

    QString m_filename;
    ziplib::ZipOptionRecord m_options;
    QStringList m_specs;
    // Written only by Zip; Delete leaves it unchanged.
    int m_result = 0;
};
