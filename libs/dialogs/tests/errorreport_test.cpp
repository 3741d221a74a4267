/*
 * Tests the error report helpers without showing any box: the five-line report text, the file name
 * made from source and time, writing the report to disk, the mail link, and the detail built from
 * pending database errors. A fixed moment makes every date in the output predictable. The fixture
 * saves and restores the global regional settings and clears the error source.
 */
#include "dialogs/errorreport.h"

#include "dialogs/pendingerrors.h"

#include "vb/regional.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// This is 7 March 2024 at 09:05:04; the expected dates below give this moment in the Spanish
// day/month/year form.
const QDateTime kWhen(QDate(2024, 3, 7), QTime(9, 5, 4));

struct ReportFixture : testing::Test {
    void SetUp() override
    {
        saved = vb::regional();
        vb::setRegional(vb::RegionalSettings::spanishDefaults());
    }
    void TearDown() override
    {
        vb::setRegional(saved);
        dialogs::setPendingErrorSource({});
    }
    vb::RegionalSettings saved;
    // The padding around description, detail and source shows that the report trims them.
    const dialogs::ErrorReportFields fields{"Error - Guardar", "  No se pudo guardar.  ",
                                            " 3604 - clave duplicada ", " frmAsiento "};
};

TEST_F(ReportFixture, FiveLabelledLinesWithoutAFinalLineEnd)
{
    // Language 1 gives Spanish labels and 2 gives English ones; the last line has no line end.
    EXPECT_EQ(dialogs::ArmarTextoError(fields, 1, kWhen),
              "Fecha:07/03/2024 09:05:04\r\n"
              "Título:Error - Guardar\r\n"
              "Descripción:No se pudo guardar.\r\n"
              "Detalle:3604 - clave duplicada\r\n"
              "Fuente:frmAsiento");
    EXPECT_TRUE(dialogs::ArmarTextoError(fields, 2, kWhen)
                    .startsWith("Date:07/03/2024 09:05:04\r\nTitle:Error - Guardar\r\nDescription:"));
}

TEST_F(ReportFixture, FileNameIsSourceDateDigitsAndExtension)
{
    // The digits are year, month, day, hour, minute and second, two places each: 24 03 07 09 05
    // 04.
    EXPECT_EQ(dialogs::reportFileName("frmAsiento", kWhen), "frmAsiento240307090504.txt");
    // An empty source leaves just the digits and the extension.
    EXPECT_EQ(dialogs::reportFileName("", kWhen), "240307090504.txt");
}

TEST_F(ReportFixture, FileHoldsTheReportAndOneLineEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("r.txt");
    ASSERT_TRUE(dialogs::writeReportFile(path, "a\r\nb"));
    // A second write replaces the file rather than appending to it, and adds one CR LF to the
    // text.
    ASSERT_TRUE(dialogs::writeReportFile(path, "Título:x")); // replaces
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "Título:x\r\n");
}

TEST_F(ReportFixture, UnwritablePlaceLeavesNoFile)
{
    // A path below a plain file cannot be written, whatever the user's rights.
    QTemporaryDir dir;
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir.filePath("blocker/r.txt");
    EXPECT_FALSE(dialogs::writeReportFile(path, "x"));
    EXPECT_FALSE(QFile::exists(path));
    // The failed write leaves nothing in the directory but the blocker.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList({"blocker"}));
}

TEST_F(ReportFixture, MailLinkEscapesWhatWouldCutItShort)
{
    const QString link = dialogs::reportMailLink("soporte@example.com", fields, 1);
    // Spaces, parentheses and the colon are percent-encoded, and the body keeps the detail's
    // spaces as given.
    EXPECT_EQ(link, "mailto:soporte@example.com?subject=Error%20en%20frmAsiento%20%28Error%20-%20Guardar%29"
                    "&Body=Detalle%3A%203604%20-%20clave%20duplicada%20");
    const dialogs::ErrorReportFields noDetail{"T", "a&b", "  ", "x"};
    // With a blank detail the body falls back to the description. Its ampersand is encoded as %26
    // so it cannot start a new parameter.
    EXPECT_TRUE(dialogs::reportMailLink("s@e", noDetail, 2).endsWith("&Body=Description%3Aa%26b"));
}

TEST_F(ReportFixture, DetailTakesPendingDatabaseErrorsFirstAndOnlyOnce)
{
    QStringList pending{"Violación de clave", "Tiempo de espera agotado"};
    dialogs::setPendingErrorSource([&pending] { return std::exchange(pending, {}); });
    EXPECT_EQ(dialogs::CargarDetalle("91 - objeto"),
              "Violación de clave\r\nTiempo de espera agotado\r\n91 - objeto");
    // The first call emptied the source, so only the description remains.
    EXPECT_EQ(dialogs::CargarDetalle("91 - objeto"), "91 - objeto");
    EXPECT_EQ(dialogs::CargarDetalle(""), "");
    // The engine's record of the error being reported is not repeated above it.
    pending = {"Violación de clave", "No se puede abrir otra base de datos."};
    // The pending entry that the description already carries is dropped; the other one stays
    // first.
    EXPECT_EQ(dialogs::CargarDetalle("40000 - No se puede abrir otra base de datos."),
              "Violación de clave\r\n40000 - No se puede abrir otra base de datos.");
}

TEST_F(ReportFixture, FailingErrorSourceCountsAsNoErrors)
{
    dialogs::setPendingErrorSource([]() -> QStringList { throw std::runtime_error("desconectado"); });
    // The exception is swallowed, and the detail is just the description.
    EXPECT_EQ(dialogs::CargarDetalle("x"), "x");
}

} // namespace
