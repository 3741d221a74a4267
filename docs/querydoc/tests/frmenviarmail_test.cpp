// The mail form of a report's PDF: what it attaches, what it refuses, and that sending is the
// sender program's.
#include "fakes.h"

#include "querydoc/frmenviarmail.h"

#include "mailctl/vymsmail.h"
#include "ui/vymbuttonflat.h"
#include "ui/vymcomboflat.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace querydoc;

namespace {

// Each test gets a fresh temporary folder holding a fake sender script; enviado is where that
// script leaves its argument, so the file existing is the sign that a mail was handed over.
class EnviarMail : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A sender program that keeps its one argument beside it.
        QFile script(dir.filePath(QStringLiteral("envoy")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The argument is written to a .tmp file first and only renamed to .arg once complete, so
        // a test that polls for the .arg file never reads half an argument.
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.arg\"\n");
        script.close();
        // Without the owner's execute bit the form could not start the script as a program.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        enviado = script.fileName() + QStringLiteral(".arg");
    }
    // Writes a small file beginning like a PDF and returns its full path, for use as an
    // attachment.
    QString archivo(const QString &nombre)
    {
        QFile f(dir.filePath(nombre));
        f.open(QIODevice::WriteOnly);
        f.write("%PDF");
        return f.fileName();
    }
    // Shows the form as its caller does, with the fake sender.
    void mostrar(frmEnviarMail &f, const QString &rutas)
    {
        f.mstrAsunto = QStringLiteral("Empresa - Ventas");
        // Several documents go in one string joined by CR LF, as the second test passes them.
        f.mstrPathDocAEnviar = rutas;
        f.gintUsuario = 1;
        f.correo()->setProgramaEnvio(dir.filePath(QStringLiteral("envoy")));
        f.show();
    }
    void destinatario(frmEnviarMail &f, const QString &direccion)
    {
        // The address box is set to plain addresses before typing; Return then enters the address
        // as a recipient, as the second test's expected argument shows.
        f.correo()->cfTipo()->setListIndex(mailctl::vymSMail::kCorreo);
        f.correo()->tDir()->setText(direccion);
        QTest::keyClick(f.correo()->tDir(), Qt::Key_Return);
    }

    QTemporaryDir dir;
    QString enviado;
    querydoctest::FakeDialogos dialogos;
};

} // namespace

TEST_F(EnviarMail, RefusalsKeepTheFormOpenAndSendNothing)
{
    frmEnviarMail f(&dialogos);
    mostrar(f, archivo(QStringLiteral("Ventas.pdf")));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Enviar PDF por Mail"));
    EXPECT_EQ(f.btnFinalizar()->Caption(), QStringLiteral("Enviar"));
    EXPECT_EQ(f.correo()->tAsunto()->text(), QStringLiteral("Empresa - Ventas"));
    // The buttons stand at the strip's right edge, sending to the left of cancelling.
    EXPECT_LT(f.btnFinalizar()->geometry().right(), f.btnCancelar()->geometry().left());
    EXPECT_GT(f.btnCancelar()->geometry().right(), f.width() - 20);

    // No recipient.
    f.btnFinalizar()->Click();
    EXPECT_TRUE(f.isVisible());
    ASSERT_FALSE(dialogos.log.isEmpty());
    EXPECT_TRUE(dialogos.log.last().contains(QStringLiteral("por lo menos un destinatario")));

    // A cleared subject the user does not confirm.
    destinatario(f, QStringLiteral("ana@b.uy"));
    f.correo()->setAsunto(QString());
    // The fake dialogs hand 7 to the next question they are asked; here the test takes it as the
    // user declining to send without a subject.
    dialogos.respuestas = {7};
    f.btnFinalizar()->Click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(dialogos.log.last().contains(QStringLiteral("No ingresó un asunto")));

    // Cancelling closes and sends nothing.
    f.btnCancelar()->Click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // Gives a sender started by mistake time to write its file before checking that none exists.
    QTest::qWait(200);
    EXPECT_FALSE(QFile::exists(enviado));
}

TEST_F(EnviarMail, AttachesEachExistingFileAndHandsTheMailToTheSender)
{
    frmEnviarMail f(&dialogos);
    const QString uno = archivo(QStringLiteral("Ventas 01-2009.pdf"));
    const QString dos = archivo(QStringLiteral("Compras.pdf"));
    // The middle path names a file never created; the expected argument lists only uno and dos, in
    // order, so missing files are left out.
    mostrar(f, uno + QStringLiteral("\r\n") + dir.filePath(QStringLiteral("borrado.pdf"))
                   + QStringLiteral("\r\n") + dos);
    destinatario(f, QStringLiteral("ana@b.uy"));
    f.btnFinalizar()->Click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The sender runs apart from the form, so the test waits up to two minutes for its file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(enviado); }, 120000));
    QFile texto(enviado);
    ASSERT_TRUE(texto.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(texto.readAll()),
              QStringLiteral("<qvAsuntoqv>Empresa - Ventas</qvAsuntoqv><qvbodyqv></qvbodyqv>"
                             "<qvToqv>ana@b.uy</qvToqv><qvAttqv>")
                  + uno + QStringLiteral("</qvAttqv><qvAttqv>") + dos + QStringLiteral("</qvAttqv>"));
}
