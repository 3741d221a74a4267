// Rules of the text library that the shipped texts do not reach.
#include "lang/textlibrary.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(TextLibrary, BlankMarkerStandsForTheEmptyTextAndUnreadableDataForNoTexts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("texts.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One text equals the billing marker, the other is ordinary.
    file.write(R"({"1001": "#BLANCO#", "1002": "Texto"})");
    file.close();

    // With a marker, a stored marker comes back empty and the lowercase section name still
    // matches; without one, the marker is an ordinary text.
    const lang::TextLibrary billing({{"Seccion", path}}, QStringLiteral("#BLANCO#"));
    EXPECT_EQ(billing.resLoad("seccion", 1001), "");
    EXPECT_EQ(billing.resLoad("seccion", 1002), "Texto");
    const lang::TextLibrary accounting({{"Seccion", path}});
    EXPECT_EQ(accounting.resLoad("Seccion", 1001), "#BLANCO#");

    // An unreadable file gives no texts, so ids answer as numbers.
    const lang::TextLibrary broken({{"Seccion", dir.filePath("missing.json")}});
    EXPECT_EQ(broken.resLoad("Seccion", 1002), "1002");
}

} // namespace
