/*
 * Drives a shown vymSMail composer through its child widgets: kind combo, address box, recipient
 * grid, subject and message. One fixture helper types text and presses Enter, as a user adds
 * recipients. Another writes a shell script as the sender program; the script stores its single
 * argument in a file the test waits for, so the exact tagged text handed over can be compared.
 * FakeDialogs answers and records every box, so tests check both the grid and the messages.
 */
#include "demodb.h"
#include "fakedialogs.h"

#include "mailctl/vymsmail.h"

#include "grid/flexgrid.h"
#include "grid/gridtypes.h"
#include "ui/propertybag.h"
#include "ui/twips.h"
#include "ui/vymcomboflat.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using mailctl::vymSMail;

class Composer : public testing::Test {
protected:
    // NewMail readies the composer; without it SendMail fails and AddAttach throws, as
    // WhatCannotBeHandedOverIsReportedAndNotSent shows.
    void SetUp() override
    {
        mail.show();
        mail.NewMail();
    }
    // Types into the recipient box of the given kind and presses Enter.
    void enter(int kind, const QString &text)
    {
        mail.cfTipo()->setListIndex(kind);
        mail.tDir()->setText(text);
        QTest::keyClick(mail.tDir(), Qt::Key_Return);
    }
    int rows() const { return mail.vsPara()->Rows(); }
    QString cell(int row, int col) const { return mail.vsPara()->TextMatrix(row, col); }
    // Column 1's data holds the recipient's kind marker and column 0's holds the contact id.
    vb::Variant data(int row, int col) const { return mail.vsPara()->Cell(grid::cpData, row, col); }

    // A sender program that keeps its one argument in a file beside it.
    QString fakeEnvoy()
    {
        const QString path = dir.filePath(QStringLiteral("envoy"));
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes to a .tmp file and renames it, so the test never reads a half-written
        // .arg file.
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.arg\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        mail.setProgramaEnvio(path);
        return path + QStringLiteral(".arg");
    }
    QString sentText(const QString &argFile)
    {
        // Waits up to 120000 ms for the program to run, then removes the file so the next send can
        // be awaited the same way.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(argFile); }, 120000));
        QFile file(argFile);
        file.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(file.readAll());
        file.remove();
        return text;
    }
    QString newFile(const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("datos");
        return path;
    }

    QTemporaryDir dir;
    mailtest::FakeDialogs dialogs;
    // Declared after dialogs, so the fake already exists when the composer receives its address,
    // and is destroyed after it.
    vymSMail mail{nullptr, &dialogs};
};

TEST_F(Composer, StartsWithContactSearchAndAnEmptyListOfThreeColumns)
{
    EXPECT_EQ(mail.cfTipo()->ListCount(), 3);
    // Item 0 is the category kind; kPorContacto is the starting selection.
    EXPECT_EQ(mail.cfTipo()->List(0), "Categoría");
    EXPECT_EQ(mail.cfTipo()->ListIndex(), vymSMail::kPorContacto);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(mail.vsPara()->FixedRows(), 0);
    EXPECT_EQ(mail.vsPara()->Cols(), 3);
    // Column 2 holds the address but stays hidden.
    EXPECT_TRUE(mail.vsPara()->ColHidden(2));
    // 40000 does not fit int16_t, so setUsuario throws; -32768, its lowest value, is accepted.
    EXPECT_THROW(mail.setUsuario(40000), vb::Error);
    mail.setUsuario(-32768);
}

TEST_F(Composer, TypedAddressesAreCheckedAddedOnceAndDeletedWithTheKey)
{
    enter(vymSMail::kCorreo, QStringLiteral("ana@correo.uy"));
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, 0), "ana@correo.uy");
    // A typed address fills all three columns, and its kind marker is kDireccionEscrita.
    EXPECT_EQ(cell(0, 1), "ana@correo.uy");
    EXPECT_EQ(cell(0, 2), "ana@correo.uy");
    EXPECT_EQ(vb::CLng(data(0, 1)), vymSMail::kDireccionEscrita);
    EXPECT_TRUE(mail.tDir()->text().isEmpty());

    // The same address again is refused with an info box and adds no row.
    enter(vymSMail::kCorreo, QStringLiteral("ana@correo.uy"));
    EXPECT_EQ(rows(), 1);
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_EQ(dialogs.infos[0].prompt, "Dirección ya ingresada.");

    // "ana@correo" has no ".", so the address check fails and the text is left selected.
    enter(vymSMail::kCorreo, QStringLiteral("ana@correo"));
    EXPECT_EQ(rows(), 1);
    ASSERT_EQ(dialogs.infos.size(), 2);
    EXPECT_EQ(dialogs.infos[1].prompt, "La dirección de correo ingresada no es válida.");
    EXPECT_EQ(dialogs.infos[1].buttons, 16);
    EXPECT_EQ(mail.tDir()->selectedText(), "ana@correo") << "left highlighted to type over";

    enter(vymSMail::kCorreo, QStringLiteral("bea@c.com"));
    ASSERT_EQ(rows(), 2);
    mail.vsPara()->setRow(0);
    // Shift+Delete leaves the row; a plain Delete removes the current one.
    QTest::keyClick(mail.vsPara(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(rows(), 2);
    QTest::keyClick(mail.vsPara(), Qt::Key_Delete);
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, 1), "bea@c.com");
    // The second Delete empties the grid, and the third, on an empty grid, changes nothing.
    QTest::keyClick(mail.vsPara(), Qt::Key_Delete);
    QTest::keyClick(mail.vsPara(), Qt::Key_Delete);
    EXPECT_EQ(rows(), 0);

    // No Connect was made, so the contact search fails and is reported.
    enter(vymSMail::kPorContacto, QStringLiteral("ana"));
    ASSERT_EQ(dialogs.errors.size(), 1) << "no connection to search in";
    EXPECT_EQ(dialogs.errors[0].prompt, "Error al buscar el contacto.");

    // Enter in an empty box adds nothing and moves on to the subject.
    mail.tDir()->clear();
    mail.cfTipo()->setListIndex(vymSMail::kCorreo);
    QTest::keyClick(mail.tDir(), Qt::Key_Return);
    EXPECT_EQ(mail.focusWidget(), mail.tAsunto()) << "Enter in an empty box goes on to the subject";
}

TEST_F(Composer, CategoriesAndContactsComeFromTheDatabase)
{
    mailtest::DemoDb demo;
    mail.Connect(&demo.connection);
    mail.setUsuario(1);

    // "cli" matches one category, whose two contacts become two kContacto rows.
    enter(vymSMail::kCategoria, QStringLiteral("cli")); // one match, chosen without the window
    ASSERT_EQ(rows(), 2);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(vb::CLng(data(row, 1)), vymSMail::kContacto);
    EXPECT_TRUE(mail.tDir()->text().isEmpty());
    // Contacts already listed are not added twice.
    enter(vymSMail::kCategoria, QStringLiteral("cli"));
    EXPECT_EQ(rows(), 2) << "a category added again adds nobody";

    // The contact row shows the name in column 0, the address in hidden column 2, and the id as
    // data.
    enter(vymSMail::kPorContacto, QStringLiteral("o'b"));
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(cell(2, 0), "O'Brien, Juan");
    EXPECT_EQ(cell(2, 2), "juan@obrien.ie");
    EXPECT_EQ(vb::CStr(data(2, 0)), "300");

    // An unmatched search adds nothing and leaves the typed text selected.
    enter(vymSMail::kPorContacto, QStringLiteral("nadie"));
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(mail.tDir()->selectedText(), "nadie");
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(Composer, ValidationAsksForASubjectAndRequiresARecipient)
{
    // The first question gets 7 instead of the fake's default 6, so validation stops at the
    // subject.
    dialogs.answers = {7};
    EXPECT_FALSE(mail.ValidateMail());
    ASSERT_EQ(dialogs.infos.size(), 1);
    EXPECT_EQ(dialogs.infos[0].prompt, "No ingresó un asunto para el mail.\r¿Confirma continuar?");
    EXPECT_EQ(dialogs.infos[0].buttons, 36);
    // The second call gets the default answer, passes the subject, and then fails for lack of a
    // recipient.
    EXPECT_FALSE(mail.ValidateMail()) << "Yes, but nobody to send to";
    EXPECT_EQ(dialogs.infos.last().prompt, "Debe seleccionar por lo menos un destinatario.");

    enter(vymSMail::kCorreo, QStringLiteral("ana@b.uy"));
    // A subject of one space raises no question.
    mail.setAsunto(QStringLiteral(" "));
    dialogs.infos.clear();
    EXPECT_TRUE(mail.ValidateMail());
    EXPECT_TRUE(dialogs.infos.isEmpty());
}

TEST_F(Composer, SendsTheTaggedMailToTheSenderProgram)
{
    const QString argFile = fakeEnvoy();
    // Even an empty mail carries both the subject tag and the body tag.
    EXPECT_TRUE(mail.SendMail(false));
    EXPECT_EQ(sentText(argFile), "<qvAsuntoqv></qvAsuntoqv><qvbodyqv></qvbodyqv>");

    enter(vymSMail::kCorreo, QStringLiteral("ana@b.uy"));
    enter(vymSMail::kCorreo, QStringLiteral("carl@d.com"));
    const QString kept = newFile(QStringLiteral("informe 1.pdf"));
    const QString gone = newFile(QStringLiteral("borrado.pdf"));
    // AddAttach refuses a missing file. A file removed after being attached is left out of what is
    // sent.
    EXPECT_TRUE(mail.AddAttach(QStringLiteral("Informe"), kept));
    EXPECT_TRUE(mail.AddAttach(QStringLiteral("Borrado"), gone));
    EXPECT_FALSE(mail.AddAttach(QStringLiteral("Falta"), dir.filePath(QStringLiteral("no.pdf"))));
    QFile::remove(gone);
    // Quotes and tag text in the subject reach the program unchanged.
    mail.setAsunto(QStringLiteral("Informe \"mensual\" <qvToqv>x@y.z</qvToqv>"));
    mail.tMsg()->setPlainText(QStringLiteral("Hola"));
    // The hidden body follows the message after "\r\n".
    mail.setBodyHide(QStringLiteral("--\nFirma"));
    EXPECT_TRUE(mail.SendMail(true));
    EXPECT_EQ(sentText(argFile),
              "<qvAsuntoqv>Informe \"mensual\" "
              "<qvToqv>x@y.z</qvToqv></qvAsuntoqv><qvbodyqv>Hola\r\n--\nFirma"
              "</qvbodyqv><qvToqv>ana@b.uy</qvToqv><qvToqv>carl@d.com</qvToqv><qvAttqv>"
                  + kept + "</qvAttqv>");

    // After NewMail the hidden body is kept; with an empty message, it alone fills the body.
    mail.tMsg()->clear();
    mail.NewMail();
    EXPECT_TRUE(mail.SendMail(false));
    EXPECT_TRUE(sentText(argFile).contains(QStringLiteral("<qvbodyqv>--\nFirma</qvbodyqv>")));
    mail.tMsg()->setPlainText(QStringLiteral("Solo"));
    // With no hidden body, the message alone fills the body.
    mail.setBodyHide(QString());
    EXPECT_TRUE(mail.SendMail(false));
    EXPECT_TRUE(sentText(argFile).contains(QStringLiteral("<qvbodyqv>Solo</qvbodyqv>")));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(Composer, WhatCannotBeHandedOverIsReportedAndNotSent)
{
    const QString argFile = fakeEnvoy();
    // This composer never had NewMail called, so it has no attachment list.
    vymSMail fresh(nullptr, &dialogs);
    fresh.setProgramaEnvio(mail.programaEnvio());
    EXPECT_FALSE(fresh.SendMail(false)) << "no attachment list before NewMail";
    EXPECT_THROW(fresh.AddAttach(QStringLiteral("x"), newFile(QStringLiteral("x"))), vb::Error);

    // A 128 KiB message is longer than one program argument may be, so it is reported and not
    // sent.
    mail.tMsg()->setPlainText(QString(128 * 1024, u'x'));
    EXPECT_FALSE(mail.SendMail(false)) << "longer than one program argument may be";

    mail.tMsg()->clear();
    // A missing program is reported with its path in the detail.
    mail.setProgramaEnvio(dir.filePath(QStringLiteral("no-existe")));
    EXPECT_FALSE(mail.SendMail(false));

    ASSERT_EQ(dialogs.errors.size(), 3);
    for (const auto &error : dialogs.errors)
        EXPECT_EQ(error.prompt, "Error al intentar enviar el mail.");
    EXPECT_TRUE(dialogs.errors[2].detail.contains(QStringLiteral("no-existe")));
    // Waits so that any run of the script would have left its file; none of the three failed sends
    // did.
    QTest::qWait(200);
    EXPECT_FALSE(QFile::exists(argFile));
}

TEST_F(Composer, RaisesGoOnEnterInTheMessageAndKeepsItsBackColour)
{
    QSignalSpy go(&mail, &vymSMail::Go);
    mail.tMsg()->setFocus();
    // Enter in the message raises Go once and still inserts its newline.
    QTest::keyClick(mail.tMsg(), Qt::Key_Return);
    EXPECT_EQ(go.count(), 1);
    EXPECT_EQ(mail.tMsg()->toPlainText(), "\n") << "the key is not swallowed";

    // The default back colour writes nothing; a set colour is written and read back by another
    // composer.
    ui::PropertyBag bag;
    mail.WriteProperties(bag);
    EXPECT_TRUE(bag.isEmpty());
    mail.setBackColor(0x00FF00);
    mail.WriteProperties(bag);
    vymSMail other(nullptr, &dialogs);
    other.ReadProperties(bag);
    EXPECT_EQ(other.BackColor(), 0x00FF00);
}

TEST_F(Composer, StretchesTheBoxesAndKeepsSubjectAndMessageAtTheBottom)
{
    // Sizes are given in twips; the subject's top sits 555 + 360 twips above the bottom edge, and
    // the grid fills what is left above it.
    mail.resize(ui::twipsToPixels(9000), ui::twipsToPixels(4500));
    const int W = ui::twipsToPixels(9000);
    EXPECT_EQ(mail.tDir()->geometry().right() + 1, W);
    EXPECT_EQ(mail.vsPara()->width(), W);
    EXPECT_EQ(mail.tAsunto()->geometry().right() + 1, W);
    EXPECT_EQ(mail.tMsg()->geometry().right() + 1, W);
    EXPECT_EQ(mail.tMsg()->geometry().bottom() + 1, ui::twipsToPixels(4500));
    EXPECT_EQ(mail.tAsunto()->y(), ui::twipsToPixels(4500 - 555 - 360));
    EXPECT_EQ(mail.vsPara()->height(), ui::twipsToPixels(4500 - 555 - 360 - 105 - 360));
}

// The default sender lies under the installation's Aplicaciones folder, not a lib folder.
TEST_F(Composer, TheDefaultSenderIsInTheInstallationsApplicationsFolder)
{
    EXPECT_TRUE(mail.programaEnvio().endsWith(QStringLiteral("/Aplicaciones/envoy")));
    EXPECT_FALSE(mail.programaEnvio().contains(QStringLiteral("/lib/")));
}

} // namespace
