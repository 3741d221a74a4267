#include "ziplib/archivesupport.h"
#include "ziplib/clsunzip.h"
#include "ziplib/clszip.h"
#include "ziplib/filespec.h"
#include "ziplib/textconversion.h"

#include "automation/registry.h"
#include "vb/error.h"
#include "vb/tests/vbtest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ZipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // a.txt has CRLF line ends for the conversion tests.
        write("src/a.txt", "line one\r\nline two\r\n");
        // The explicit length keeps the NUL byte, which makes b.dat binary to looksLikeText, so
        // conversion leaves it alone.
        write("src/b.dat", QByteArray("bin\0ary", 7));
        write("src/sub/c.txt", "deep\n");
        write("src/sub/deeper/d.txt", "deeper\n");
        // Relative specs and archive names in the tests depend on this current folder.
        QDir::setCurrent(dir.path());
    }

    void write(const QString &relative, const QByteArray &data)
    {
        const QString path = dir.filePath(relative);
        // Parent folders are created first, so nested relative paths can be written directly.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    QByteArray read(const QString &relative)
    {
        QFile f(dir.filePath(relative));
        // A file that cannot be opened reads as an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Names are joined with backslashes, in the form FileDirectory returns them, and sorted, so
    // archive order does not matter.
    QStringList listing(const QString &archive)
    {
        clsUnZip unzip;
        unzip.setZipFile(archive);
        unzip.Directory();
        QStringList names;
        // clsUnZip entry indexes start at 1.
        for (int i = 1; i <= unzip.FileCount(); ++i)
            names << (unzip.FileDirectory(i).isEmpty() ? unzip.Filename(i)
                                                       : unzip.FileDirectory(i) + "\\" + unzip.Filename(i));
        names.sort();
        return names;
    }

    QTemporaryDir dir;
};

TEST_F(ZipTest, NewObjectDefaultsAndOptionMapping)
{
    clsZip zip;
    EXPECT_FALSE(zip.StoreFolderNames());
    EXPECT_FALSE(zip.StoreDirectories());
    EXPECT_FALSE(zip.RecurseSubDirs());
    // The test pins these two flags at 1 for a new object and at 0 once the matching options are
    // set.
    EXPECT_EQ(zip.options().fJunkDir, 1);
    EXPECT_EQ(zip.options().fNoDirEntries, 1);
    EXPECT_TRUE(zip.Success());

    zip.setStoreDirectories(true);
    zip.setStoreFolderNames(true);
    zip.setRecurseSubDirs(true);
    zip.setUpdateOnlyIfNewer(true);
    zip.setFreshenFiles(true);
    EXPECT_EQ(zip.options().fNoDirEntries, 0);
    EXPECT_EQ(zip.options().fJunkDir, 0);
    EXPECT_EQ(zip.options().fRecurse, 2);
    EXPECT_EQ(zip.options().fUpdate, 1);
    EXPECT_TRUE(zip.RecurseSubDirs());

    zip.setMessageLevel(clsZip::ezpPartialMessages);
    // An out-of-range level is expected to leave the previous level in place.
    zip.setMessageLevel(7);
    EXPECT_EQ(zip.MessageLevel(), clsZip::ezpPartialMessages);
    EXPECT_EQ(zip.options().fQuiet, 1);
}

TEST_F(ZipTest, FileSpecsAreCheckedAndLimited)
{
    clsZip zip;
    zip.setFilename(dir.filePath("many.zip"));
    // Indexes start at 1, so index 1 of an empty list must raise.
    EXPECT_THROW(zip.FileSpec(1), vb::Error);
    for (int i = 0; i < 1023; ++i)
        zip.AddFileSpec(QStringLiteral("nothing%1").arg(i));
    // After 1023 additions, the last spec sits at index 1023.
    EXPECT_EQ(zip.FileSpec(1023), "nothing1022");
    try {
        zip.Zip();
        FAIL();
    } catch (const vb::Error &e) {
        // The error number is compared as the library is expected to raise it.
        EXPECT_EQ(e.number(), 9);
    }
    // An operation that never ran is not a success.
    EXPECT_FALSE(zip.Success());
}

TEST_F(ZipTest, RoundTripWithFolderNamesAndSelection)
{
    clsZip zip;
    zip.setFilename(dir.filePath("out.zip"));
    zip.setStoreFolderNames(true);
    zip.setRecurseSubDirs(true);
    zip.AddFileSpec("src");
    QStringList progress;
    // Progress is expected once per file, always with level 1.
    QObject::connect(&zip, &clsZip::Progress, [&](int32_t n, const QString &m) {
        EXPECT_EQ(n, 1);
        progress << m;
    });
    zip.Zip();
    ASSERT_TRUE(zip.Success());
    // Four files give four messages; no folder entries are stored, because StoreDirectories is not
    // set.
    EXPECT_EQ(progress.size(), 4);
    EXPECT_EQ(listing(dir.filePath("out.zip")),
              QStringList({"src\\a.txt", "src\\b.dat", "src\\sub\\c.txt", "src\\sub\\deeper\\d.txt"}));

    clsUnZip unzip;
    unzip.setZipFile(dir.filePath("out.zip"));
    unzip.Directory();
    ASSERT_EQ(unzip.FileCount(), 4);
    unzip.Directory(); // listing again replaces the table instead of repeating it
    ASSERT_EQ(unzip.FileCount(), 4);
    for (int i = 1; i <= unzip.FileCount(); ++i) {
        // A deselected entry must not be extracted, as the checks after Unzip confirm.
        if (unzip.Filename(i) == "c.txt")
            unzip.setFileSelected(i, false);
        if (unzip.Filename(i) == "d.txt") {
            EXPECT_EQ(unzip.FileDirectory(i), "src\\sub\\deeper");
            // "deeper\n" is 7 bytes.
            EXPECT_EQ(unzip.FileSize(i), 7);
        }
    }
    unzip.setUnzipFolder(dir.filePath("out"));
    unzip.setUseFolderNames(true);
    ASSERT_TRUE(unzip.Unzip());
    EXPECT_EQ(read("out/src/a.txt"), read("src/a.txt"));
    EXPECT_EQ(read("out/src/b.dat"), read("src/b.dat"));
    EXPECT_FALSE(QFile::exists(dir.filePath("out/src/sub/c.txt")));
    EXPECT_TRUE(QFile::exists(dir.filePath("out/src/sub/deeper/d.txt")));

    unzip.setZipFile(dir.filePath("out.zip"));
    // Setting the archive again empties the table until Directory runs.
    EXPECT_EQ(unzip.FileCount(), 0);
}

TEST_F(ZipTest, WithoutFolderNamesEntriesAreBareAndNoRecursion)
{
    clsZip zip;
    zip.setFilename(dir.filePath("flat.zip"));
    zip.AddFileSpec("src/*.txt");
    zip.Zip();
    ASSERT_TRUE(zip.Success());
    // Without recursion, only the top-level .txt file matches, stored under its bare name.
    EXPECT_EQ(listing(dir.filePath("flat.zip")), QStringList({"a.txt"}));

    zip.setRecurseSubDirs(true);
    zip.Zip();
    // Recursion adds sub/c.txt and sub/deeper/d.txt, both stored bare.
    EXPECT_EQ(listing(dir.filePath("flat.zip")), QStringList({"a.txt", "c.txt", "d.txt"}));
}

TEST_F(ZipTest, PasswordRequestsConfirmAndCancel)
{
    clsZip zip;
    zip.setFilename(dir.filePath("secret.zip"));
    zip.setAddPWD(true);
    zip.AddFileSpec("src/a.txt");
    QList<bool> confirms;
    // One request asks for the password and a second confirms it, each with a limit of 256.
    QObject::connect(&zip, &clsZip::PWDRequest, [&](QString &pwd, int32_t max, bool confirm, bool &) {
        EXPECT_EQ(max, 256);
        confirms << confirm;
        pwd = "  clave  ";
    });
    zip.Zip();
    ASSERT_TRUE(zip.Success());
    EXPECT_EQ(confirms, QList<bool>({false, true}));

    clsUnZip unzip;
    unzip.setZipFile(dir.filePath("secret.zip"));
    unzip.Directory();
    ASSERT_EQ(unzip.FileCount(), 1);
    EXPECT_TRUE(unzip.FileEncrypted(1));
    unzip.setUnzipFolder(dir.filePath("plain"));
    int asked = 0;
    QObject::connect(&unzip, &clsUnZip::PWDRequest, [&](QString &pwd, bool &) {
        ++asked;
        // Unpadded "clave" must open an archive made with "  clave  ", so the spaces around the
        // password are expected to be dropped when zipping.
        pwd = "clave";
    });
    ASSERT_TRUE(unzip.Unzip());
    // One encrypted entry means exactly one request.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(read("plain/a.txt"), read("src/a.txt"));

    // Cancelling the first request refuses the confirmation at once and fails the archive.
    clsZip cancelled;
    cancelled.setFilename(dir.filePath("never.zip"));
    cancelled.setAddPWD(true);
    cancelled.AddFileSpec("src/a.txt");
    int requests = 0;
    QObject::connect(&cancelled, &clsZip::PWDRequest, [&](QString &, int32_t, bool, bool &cancel) {
        ++requests;
        cancel = true;
    });
    cancelled.Zip();
    EXPECT_FALSE(cancelled.Success());
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("never.zip")));
}

TEST_F(ZipTest, UpdateFreshenAndDelete)
{
    clsZip zip;
    zip.setFilename(dir.filePath("u.zip"));
    zip.AddFileSpec("src/a.txt");
    zip.Zip();
    ASSERT_TRUE(zip.Success());

    zip.ClearFileSpecs();
    zip.AddFileSpec("src/a.txt");
    zip.AddFileSpec("src/b.dat");
    zip.setFreshenFiles(true);
    zip.Zip(); // freshening adds nothing new and a.txt is not newer
    EXPECT_EQ(listing(dir.filePath("u.zip")), QStringList({"a.txt"}));

    zip.setFreshenFiles(false);
    zip.setUpdateOnlyIfNewer(true);
    zip.Zip();
    EXPECT_TRUE(zip.Success());
    EXPECT_EQ(listing(dir.filePath("u.zip")), QStringList({"a.txt", "b.dat"}));

    zip.ClearFileSpecs();
    // For Delete, the spec is a pattern of entry names, not a path on disk.
    zip.AddFileSpec("*.txt");
    zip.Delete();
    EXPECT_TRUE(zip.Success());
    EXPECT_EQ(listing(dir.filePath("u.zip")), QStringList({"b.dat"}));
}

TEST_F(ZipTest, CancellingAnEntryAbortsAndLeavesNoArchive)
{
    clsZip zip;
    zip.setFilename(dir.filePath("c.zip"));
    // src/sub is a folder, so without recursion only the two files are offered.
    zip.AddFileSpec("src/*");
    QStringList asked;
    QObject::connect(&zip, &clsZip::Cancel, [&](const QString &name, bool &cancel) {
        asked << name;
        // The second entry is cancelled, so exactly two names are asked.
        cancel = asked.size() == 2;
    });
    zip.Zip();
    EXPECT_FALSE(zip.Success());
    EXPECT_EQ(asked, QStringList({"a.txt", "b.dat"}));
    EXPECT_FALSE(QFile::exists(dir.filePath("c.zip")));
}

TEST_F(ZipTest, FailuresAreReportedAsFailures)
{
    clsZip zip;
    zip.setFilename(dir.filePath("none.zip"));
    zip.AddFileSpec("no-such-file");
    zip.Zip();
    EXPECT_FALSE(zip.Success());

    write("broken.zip", "this is not an archive");
    zip.setFilename(dir.filePath("broken.zip"));
    zip.ClearFileSpecs();
    zip.AddFileSpec("src/a.txt");
    zip.Zip();
    EXPECT_FALSE(zip.Success());
    // A failed add must leave an unreadable archive byte for byte unchanged.
    EXPECT_EQ(read("broken.zip"), "this is not an archive");

    clsUnZip unzip;
    // Unzip with no archive set must fail rather than raise.
    EXPECT_FALSE(unzip.Unzip());
    unzip.setZipFile(dir.filePath("missing.zip"));
    EXPECT_FALSE(unzip.Unzip());
    // Entries cannot be read before a listing exists.
    EXPECT_THROW(unzip.Filename(1), vb::Error);
}

TEST_F(ZipTest, LineEndConversion)
{
    clsZip zip;
    zip.setFilename(dir.filePath("lf.zip"));
    zip.setConvertCRLFToLF(true);
    zip.AddFileSpec("src/a.txt");
    zip.AddFileSpec("src/b.dat");
    zip.Zip();
    ASSERT_TRUE(zip.Success());

    clsUnZip unzip;
    unzip.setZipFile(dir.filePath("lf.zip"));
    unzip.setUnzipFolder(dir.filePath("lf"));
    ASSERT_TRUE(unzip.Unzip());
    EXPECT_EQ(read("lf/a.txt"), "line one\nline two\n");
    // b.dat contains a NUL, so it is stored unchanged.
    EXPECT_EQ(read("lf/b.dat"), read("src/b.dat"));

    unzip.setConvertCRToCRLF(true);
    unzip.setOverwriteExisting(true);
    unzip.setUnzipFolder(dir.filePath("crlf"));
    ASSERT_TRUE(unzip.Unzip());
    // A lone LF becomes CRLF again on extraction.
    EXPECT_EQ(read("crlf/a.txt"), "line one\r\nline two\r\n");
}

TEST_F(ZipTest, LineEndsAreConvertedAcrossBlocksOfALargeEntry)
{
    // A CRLF that straddles the extraction's 64 KiB blocks must stay one line end.
    const QByteArray head(64 * 1024 - 1, 'x');
    // The 65535 'x' bytes put the CR at the last byte of the first 64 KiB block and the LF at the
    // first byte of the next.
    write("big/long.txt", head + "\r\nnext\nlast\r");
    clsZip zip;
    zip.setFilename(dir.filePath("big.zip"));
    zip.AddFileSpec("big/long.txt");
    zip.Zip();
    ASSERT_TRUE(zip.Success());

    clsUnZip unzip;
    unzip.setZipFile(dir.filePath("big.zip"));
    unzip.setUnzipFolder(dir.filePath("bigout"));
    unzip.setConvertCRToCRLF(true);
    ASSERT_TRUE(unzip.Unzip());
    // The LF of "next\n" and the lone CR at the end each become CRLF.
    EXPECT_EQ(read("bigout/long.txt"), head + "\r\nnext\r\nlast\r\n");
}

TEST(ZipLineEnds, BlocksGiveWhatTheWholeTextGives)
{
    using Target = ziplib::LineEndConverter::Target;
    struct Case {
        QByteArray text, toLf, toCrlf;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", "a\nb\n", "a\r\nb\r\n"},
        {"a\nb", "a\nb", "a\r\nb"},
        {"a\rb\r", "a\rb\r", "a\r\nb\r\n"},
        {"\r\r\n\n", "\r\n\n", "\r\n\r\n\r\n"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        for (const auto &[target, expected] : {std::pair{Target::Lf, c.toLf}, std::pair{Target::Crlf, c.toCrlf}}) {
            EXPECT_EQ(ziplib::LineEndConverter::convertAll(target, c.text), expected) << c.text.toStdString();
            // Every cut into two blocks, and one byte at a time.
            for (qsizetype cut = 0; cut <= c.text.size(); ++cut) {
                ziplib::LineEndConverter converter(target);
                QByteArray out = converter.convert(QByteArrayView(c.text).first(cut));
                out += converter.convert(QByteArrayView(c.text).sliced(cut));
                out += converter.finish();
                EXPECT_EQ(out, expected) << c.text.toStdString() << " cut at " << cut;
            }
            ziplib::LineEndConverter converter(target);
            QByteArray out;
            // One byte per call carries a pending CR across every boundary.
            for (const char ch : c.text)
                out += converter.convert(QByteArrayView(&ch, 1));
            out += converter.finish();
            EXPECT_EQ(out, expected) << c.text.toStdString() << " byte by byte";
        }
    }
}

// Archives whose headers claim sizes their data does not have: listed as claimed, refused when
// extracted or tested, with nothing written and no allocation of the claimed size.
TEST_F(ZipTest, ClaimedSizesAreNotTrusted)
{
    struct Case {
        const char *file;
        int entries;
        // 0 means no error is expected.
        int sizeError;   // FileSize(1)
        int packedError; // FilePackedSize(1)
    };
    const Case cases[] = {
        {"zip-zip64-declared-size-2p62.zip", 1, vb::err::Overflow, 0},
        {"zip-declared-size-4g.zip", 2, vb::err::Overflow, 0},
        {"zip-zip64-packed-size-overflow.zip", 1, vb::err::Overflow, vb::err::Overflow},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        clsUnZip unzip;
        unzip.setZipFile(QStringLiteral(ACC_TEST_DATA_DIR "/data/") + c.file);
        // Listing must succeed even though the sizes are false.
        EXPECT_EQ(vbErrorOf([&] { unzip.Directory(); }), 0);
        ASSERT_EQ(unzip.FileCount(), c.entries);
        EXPECT_EQ(vbErrorOf([&] { unzip.FileSize(1); }), c.sizeError);
        EXPECT_EQ(vbErrorOf([&] { unzip.FilePackedSize(1); }), c.packedError);

        // Each holds an "a.txt": the copy already there survives the failed extraction.
        const QString folder = QString::fromLatin1(c.file) + ".out";
        write(folder + "/a.txt", "keep me");
        unzip.setUnzipFolder(dir.filePath(folder));
        unzip.setOverwriteExisting(true);
        EXPECT_FALSE(unzip.Unzip());
        // Only the earlier file remains, so a failed extraction leaves no partial or temporary
        // file.
        EXPECT_EQ(QDir(dir.filePath(folder)).entryList(QDir::Files), QStringList({"a.txt"}));
        EXPECT_EQ(read(folder + "/a.txt"), "keep me");
        // Test mode must refuse the entry as well.
        unzip.setTestZip(true);
        EXPECT_FALSE(unzip.Unzip());
    }

    // 2^40 bytes claimed packed into 2^62: the ratio is computed without overflowing.
    clsUnZip unzip;
    unzip.setZipFile(QStringLiteral(ACC_TEST_DATA_DIR "/data/zip-zip64-packed-size-overflow.zip"));
    unzip.Directory();
    // The packed size is 2^22 times the size, so the ratio is 100 - 419430400 = -419430300.
    EXPECT_EQ(unzip.FileCompressionRatio(1), 100 - (int64_t(1) << 22) * 100);
}

TEST_F(ZipTest, OverwritePromptAnswers)
{
    clsZip zip;
    zip.setFilename(dir.filePath("o.zip"));
    zip.AddFileSpec("src/a.txt");
    zip.Zip();
    write("dest/a.txt", "keep me");

    clsUnZip unzip;
    unzip.setZipFile(dir.filePath("o.zip"));
    unzip.setUnzipFolder(dir.filePath("dest"));
    unzip.setPromptToOverwrite(true);
    ASSERT_TRUE(unzip.Unzip()); // no handler: do not overwrite
    EXPECT_EQ(read("dest/a.txt"), "keep me");

    // With a handler that answers "this file", the existing copy is replaced.
    QObject::connect(&unzip, &clsUnZip::OverWritePrompt, [](const QString &, int &response) {
        response = clsUnZip::euzOverwriteThisFile;
    });
    ASSERT_TRUE(unzip.Unzip());
    EXPECT_EQ(read("dest/a.txt"), read("src/a.txt"));
}

TEST(ZipPaths, EntryPathsStayInsideTheTargetFolder)
{
    const std::pair<QString, QString> cases[] = {
        {"../../etc/passwd", "etc/passwd"},
        {"/abs/file", "abs/file"},
        {"C:\\win\\file", "win/file"},
        {"a/./b/../c", "a/b/c"},
        {"plain", "plain"},
    };
    for (const auto &[given, expected] : cases)
        EXPECT_EQ(ziplib::safeEntryPath(given), expected) << given.toStdString();
}

// A separate fixture name lets these tests, which need external tools, be selected or filtered on
// their own.
class ZipInteropTest : public ZipTest {};

TEST_F(ZipInteropTest, ArchivesOfTheCommandLineToolsAndOurs)
{
    // The test is skipped rather than failed where the tools are missing.
    if (QStandardPaths::findExecutable("zip").isEmpty() || QStandardPaths::findExecutable("unzip").isEmpty())
        GTEST_SKIP() << "zip and unzip are not installed";
    QProcess p;
    p.setWorkingDirectory(dir.path());
    // Quiet, recursive, with a password, run in the temporary folder so that the entries start
    // with "src".
    p.start("zip", {"-q", "-r", "-P", "secreto", "tool.zip", "src"});
    ASSERT_TRUE(p.waitForFinished());
    ASSERT_EQ(p.exitCode(), 0);
    EXPECT_EQ(listing(dir.filePath("tool.zip")),
              QStringList({"src\\a.txt", "src\\b.dat", "src\\sub\\c.txt", "src\\sub\\deeper\\d.txt"}));

    clsUnZip unzip;
    unzip.setZipFile(dir.filePath("tool.zip"));
    unzip.setUnzipFolder(dir.filePath("fromtool"));
    unzip.setUseFolderNames(true);
    QObject::connect(&unzip, &clsUnZip::PWDRequest, [](QString &pwd, bool &) { pwd = "secreto"; });
    ASSERT_TRUE(unzip.Unzip());
    EXPECT_EQ(read("fromtool/src/sub/c.txt"), "deep\n");

    clsZip zip;
    zip.setFilename(dir.filePath("ours.zip"));
    zip.setAddPWD(true);
    zip.setStoreFolderNames(true);
    zip.setRecurseSubDirs(true);
    zip.AddFileSpec("src");
    QObject::connect(&zip, &clsZip::PWDRequest, [](QString &pwd, int32_t, bool, bool &) { pwd = "secreto"; });
    zip.Zip();
    ASSERT_TRUE(zip.Success());
    // unzip -t checks every entry, and exit code 0 means all of them passed.
    p.start("unzip", {"-t", "-P", "secreto", "ours.zip"});
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
}

TEST(ZipErrors, OnlyVbErrorsLeaveALibraryCall)
{
    // std::bad_alloc is expected to come out as the OutOfMemory error.
    EXPECT_EQ(vbErrorOf([] { ziplib::vbErrorsOnly([]() -> int { throw std::bad_alloc(); }); }), vb::err::OutOfMemory);
    // Reserving beyond max_size throws std::length_error, which is also expected to come out as
    // OutOfMemory.
    EXPECT_EQ(vbErrorOf([] { ziplib::vbErrorsOnly([] { std::vector<char>().reserve(size_t(-1)); }); }),
              vb::err::OutOfMemory);
    EXPECT_EQ(vbErrorOf([] { ziplib::vbErrorsOnly([] { vb::raise(vb::err::Overflow); }); }), vb::err::Overflow);
    // A call that does not throw returns its value unchanged.
    EXPECT_EQ(ziplib::vbErrorsOnly([] { return 4; }), 4);
}

TEST(ZipRegistry, ClassesAreCreatedByIdentifier)
{
    vb::DispatchRef zip = automation::Registry::instance().create("ziplib.clsZip");
    ASSERT_TRUE(zip);
    EXPECT_EQ(zip->className(), "clsZip");
    std::vector<vb::Variant> none;
    // Success of a new object is true through dispatch as well as directly.
    EXPECT_TRUE(zip->invoke(zip->memberId("success"), vb::CallKind::PropertyGet, none).asBool());
    vb::DispatchRef unzip = automation::Registry::instance().create("ziplib.clsUnZip");
    ASSERT_TRUE(unzip);
}

} // namespace
