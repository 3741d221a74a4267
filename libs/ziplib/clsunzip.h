/*
 * Declares the unzip object. Option properties map directly onto fields of a
 * ziplib::UnzipOptionRecord, and entry properties read a private table that Directory fills. The
 * signals let the client answer the operation's questions through reference arguments.
 */
#pragma once

#include "zipreader.h"

#include "automation/object.h"
#include "vb/variant.h"

#include <QObject>

// Lists the entries of a zip archive, lets the client select some, and extracts or tests them.
// The client hears about the work through the signals, raised while Directory or Unzip runs.
class clsUnZip : public QObject, public automation::Object<clsUnZip> {
    Q_OBJECT
public:
    // Stored unchanged in fQuiet by setMessageLevel, which accepts any integer.
    enum EUZMsgLevel { euzAllMessages = 0, euzPartialMessages = 1, euzNoMessages = 2 };
    // Takes the reader's own values, so a response written by an OverWritePrompt handler passes to
    // the operation unchanged.
    enum EUZOverWriteResponse {
        euzDoNotOverwrite = ziplib::DoNotOverwrite,
        euzOverwriteThisFile = ziplib::OverwriteThisFile,
        euzOverwriteAllFiles = ziplib::OverwriteAllFiles,
        euzOverwriteNone = ziplib::OverwriteNone,
    };
    // Unzip raises error 9 when a partial selection names more entries than this.
    static constexpr int kMaxIncludeNames = 1023;

    // Getters treat any nonzero field as True; setters store 0 or 1.
    bool ExtractOnlyNewer() const { return m_options.ExtractOnlyNewer != 0; }
    void setExtractOnlyNewer(bool on) { m_options.ExtractOnlyNewer = on; }
    bool SpaceToUnderScore() const { return m_options.SpaceToUnderscore != 0; }
    void setSpaceToUnderScore(bool on) { m_options.SpaceToUnderscore = on; }
    bool PromptToOverwrite() const { return m_options.PromptToOverwrite != 0; }
    void setPromptToOverwrite(bool on) { m_options.PromptToOverwrite = on; }
    int MessageLevel() const { return m_options.fQuiet; }
    void setMessageLevel(int level) { m_options.fQuiet = level; }
    bool TestZip() const { return m_options.ntflag != 0; }
    void setTestZip(bool on) { m_options.ntflag = on; }
    bool UseFolderNames() const { return m_options.ndflag != 0; }
    void setUseFolderNames(bool on) { m_options.ndflag = on; }
    bool OverwriteExisting() const { return m_options.noflag != 0; }
    void setOverwriteExisting(bool on) { m_options.noflag = on; }
    bool ConvertCRToCRLF() const { return m_options.naflag != 0; }
    void setConvertCRToCRLF(bool on) { m_options.naflag = on; }
    bool CaseSensitiveFileNames() const { return m_options.C_flag != 0; }
    void setCaseSensitiveFileNames(bool on) { m_options.C_flag = on; }

    int32_t FileCount() const { return int32_t(m_entries.size()); }
    // Per entry, 1-based; error 9 outside the table.
    QString Filename(int32_t index) const { return entry(index).name; }
    QString FileDirectory(int32_t index) const { return entry(index).folder; }
    int32_t FileSize(int32_t index) const;
    int32_t FilePackedSize(int32_t index) const;
    int32_t FileCompressionRatio(int32_t index) const { return entry(index).ratio; }
    vb::Date FileDate(int32_t index) const { return entry(index).date; }
    // The unsigned CRC is reinterpreted as a Long, so values from 0x80000000 up read negative:
    // 0xFFFFFFFF gives -1.
    int32_t FileCRC(int32_t index) const { return int32_t(entry(index).crc); }
    QString FileCompressionMethod(int32_t index) const { return entry(index).method; }
    bool FileEncrypted(int32_t index) const { return entry(index).encrypted; }
    bool FileSelected(int32_t index) const { return entry(index).selected; }
    // Bounds-checked like the getters; the selection lasts until the next Directory or ZipFile
    // change clears the table.
    void setFileSelected(int32_t index, bool on) { entryRef(index).selected = on; }

    int32_t Directory();
    bool Unzip();

    QString UnzipFolder() const { return m_unzipFolder; }
    void setUnzipFolder(const QString &folder) { m_unzipFolder = folder; }
    QString ZipFile() const { return m_zipFile; }
    void setZipFile(const QString &file);

    void GetVersion(int32_t &major, int32_t &minor, int32_t &revision, vb::Date &date, QString &extraInfo) const;

    static const automation::Members<clsUnZip> &members();

signals:
    // The handler sets cancel to True to skip the named entry.
    void Cancel(const QString &message, bool &cancel);
    // response arrives as euzDoNotOverwrite, and the handler may replace it with another
    // EUZOverWriteResponse value.
    void OverWritePrompt(const QString &file, int &response);
    // Setting cancel gives the operation no password.
    void PWDRequest(QString &password, bool &cancel);
    // count is always 1 as raised by the signal client.
    void Progress(int32_t count, const QString &message);

private:
    struct Entry {
        QString name;
        QString folder; // '\' separated, empty at the archive's root
        int64_t size = 0;
        int64_t packedSize = 0;
        int32_t ratio = 0; // percent saved by compression
        QString method;
        vb::Date date;
        uint32_t crc = 0;
        bool encrypted = false;
        // New listings start fully selected, so Unzip extracts every entry unless the client
        // deselects some.
        bool selected = true;
    };
    const Entry &entry(int32_t index) const;
    Entry &entryRef(int32_t index);
    template <class F>
    auto callLibrary(F &&f);

    ziplib::UnzipOptionRecord m_options;
    std::vector<Entry> m_entries;
    QString m_zipFile;
    QString m_unzipFolder;
};
