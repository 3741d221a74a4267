/*
 * Tests the not-installed notices: ParaQueSirve maps a document, program or component name to what
 * it is for, TextoNoInstalado builds the notice text from it, AvisarNoInstalado shows that notice
 * as an error box, and ProgramaNoInstalado tells whether a known program is missing from its
 * folder.
 */
#include "common/noinstalado.h"

#include "common/dialogservice.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// Records each error box as "title|prompt|details", so one string comparison checks all three.
class Cajas : public common::DialogService {
public:
    int MsgInfo(const QString &, int, const QString &) override { return 1; }
    QString MsgInPut(const QString &, const QString &, QString *, int, int) override { return {}; }
    void MsgError(const QString &prompt, const QString &title, const QString &,
                  const QString &details) override
    {
        mostradas << title + "|" + prompt + "|" + details;
    }
    void setMsgIdioma(uint8_t) override {}
    uint8_t msgIdioma() const override { return 1; }
    QStringList mostradas;
};

TEST(NoInstalado, APartIsNamedByWhatItIsForAndItsTechnicalNameOnlyInTheDetails)
{
    // A document with or without its file extension, a program with its folder, a component.
    const std::pair<const char *, const char *> casos[] = {
        {"vymLedger.vbd", "el plan de cuentas"},
        {"VYMLEDGER", "el plan de cuentas"},
        {"/opt/pelmo/Aplicaciones/diary", "la agenda de contactos"},
        {"bulkimport10.exe", "la importación de planes de cuentas"},
        {"clsGeneradorAsientos", "el generador de asientos"},
    };
    // The purpose is found with or without ".vbd", in any case, and behind a leading folder.
    for (const auto &[nombre, paraQue] : casos)
        EXPECT_EQ(common::ParaQueSirve(nombre), QString::fromUtf8(paraQue)) << nombre;
    // An unknown name has no purpose, and the notice then names none in parentheses.
    EXPECT_TRUE(common::ParaQueSirve("vymDesconocido").isEmpty());
    EXPECT_EQ(common::TextoNoInstalado("vymDesconocido"),
              "Esta función pertenece a un componente de la suite que no se instala con este "
              "sistema.");

    Cajas cajas;
    common::AvisarNoInstalado(cajas, "clsGeneradorAsientos", "clsGeneradorAsientos.Ejecutar");
    // The title is the purpose with its first letter raised, and the details name the call that
    // was made.
    EXPECT_EQ(cajas.mostradas,
              QStringList{"El generador de asientos|Esta función (el generador de asientos) "
                          "pertenece a un componente de la suite que no se instala con este "
                          "sistema.|No instalado: clsGeneradorAsientos.Ejecutar"});
}

// Only a known part of the suite that is absent is "not installed"; programs are installed without
// the ".exe" their callers name.
TEST(NoInstalado, AProgramIsNotInstalledOnlyWhenKnownAndAbsent)
{
    QTemporaryDir dir;
    const QDir carpeta(dir.path());
    // Only "diary" exists in the folder, without ".exe".
    QFile instalado(carpeta.filePath("diary"));
    ASSERT_TRUE(instalado.open(QIODevice::WriteOnly));
    instalado.close();
    // Known programs absent from the folder count as not installed, named with ".exe" or without.
    EXPECT_TRUE(common::ProgramaNoInstalado(carpeta.filePath("itemloader.exe")));
    EXPECT_TRUE(common::ProgramaNoInstalado(carpeta.filePath("layoutstudio")));
    // "diary.exe" finds the file "diary", so the ".exe" is dropped before looking.
    EXPECT_FALSE(common::ProgramaNoInstalado(carpeta.filePath("diary.exe")));
    EXPECT_FALSE(common::ProgramaNoInstalado(carpeta.filePath("diary")));
    // Absent but unknown, so it is not reported as missing.
    EXPECT_FALSE(common::ProgramaNoInstalado(carpeta.filePath("otro.exe"))) << "not of the suite";
}

} // namespace
