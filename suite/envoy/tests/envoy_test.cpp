/*
 * Tests the mail sender end to end against real files and settings. SetUp sets a fixed sender and
 * no delivery program, empties both mail folders, and builds a mail whose subject, body,
 * recipients and attachment names need encoding or must come back as plain text. The tests read
 * the saved message back with a Python script and drive a fake sendmail written as a shell script.
 * They also check that bad input leaves no file behind.
 */
#include "envoy/envio.h"
#include "envoy/mensajecorreo.h"

#include "common/correoetiquetado.h"
#include "suite/suitesettings.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// executable gives the owner read, write and execute, so a shell script written here can run as
// the sender program.
QString escribir(const QString &path, const QByteArray &data, bool executable = false)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    if (executable)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QByteArray leer(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The message as Python's e-mail package reads it back.
QJsonObject leidoPorPython(const QString &file)
{
    QProcess python;
    // The script prints the parsed message as JSON; a nonzero exit fails the test and shows the
    // script's standard error.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral(ACC_TEST_DATA_DIR "/leer_mensaje.py"), file});
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

void configurar(const QString &key, const QString &value)
{
    auto settings = suite::openSettings();
    settings->setValue(key, value);
    // sync writes the value out before enviar opens the settings again on its own.
    settings->sync();
}

class Envoy : public testing::Test {
protected:
    void SetUp() override
    {
        configurar(QStringLiteral("envoy/Remitente"), QStringLiteral("contable@empresa.com.uy"));
        // An empty Sendmail setting means no delivery, so a test saves only to the outbox unless
        // it sets a program.
        configurar(QStringLiteral("envoy/Sendmail"), QString());
        // The tests of this program share one home: each starts with empty mail folders.
        for (const QString &folder : {envoy::carpetaSalida(), envoy::carpetaEnviados()}) {
            for (const QString &name : QDir(folder).entryList(QDir::Files))
                QFile::remove(QDir(folder).filePath(name));
        }
        // The attachment holds all 256 byte values, so the base64 round trip covers every byte.
        binario.resize(256);
        for (int i = 0; i < 256; ++i)
            binario[i] = char(i);
        // The non-ASCII text and the 40 "ñ" make the subject span several encoded words. The
        // tag-like text must come back as subject text, not as a recipient.
        correo.asunto
            = QStringLiteral("Informe de ventas — año 2026 <qvToqv>no@es.destino</qvToqv> ")
              + QString(40, u'ñ');
        // The mixed CRLF and LF line ends come back as all CRLF, and the tag-like text must stay
        // body text rather than add an attachment.
        correo.cuerpo
            = QStringLiteral("Buenos días:\r\nadjunto el informe.\n<qvAttqv>/etc/passwd</qvAttqv>");
        // The second domain is non-ASCII and must arrive in its ACE form.
        correo.para = {QStringLiteral("ana@correo.uy"), QStringLiteral("pedro@correo.españa.es")};
        // The second file name has an "ñ" and quotes, which forces the RFC 2231 form.
        correo.adjuntos
            = {escribir(dir.filePath(QStringLiteral("informe.bin")), binario),
               escribir(dir.filePath(QStringLiteral("resumen ñ \"1\".txt")), "texto\n")};
    }

    QTemporaryDir dir;
    QByteArray binario;
    common::CorreoEtiquetado correo;
};

TEST_F(Envoy, WritesAMessageThatAMailReaderReadsBackWithItsAttachments)
{
    const envoy::ResultadoEnvio result = envoy::enviar(common::etiquetar(correo));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_FALSE(result.entregado);
    EXPECT_EQ(QFileInfo(result.archivo).absolutePath(),
              QDir(envoy::carpetaSalida()).absolutePath());
    EXPECT_TRUE(result.archivo.endsWith(QStringLiteral(".eml")));

    const QJsonObject read = leidoPorPython(result.archivo);
    EXPECT_EQ(read["from"].toString(), "contable@empresa.com.uy");
    EXPECT_EQ(read["to"].toArray(), (QJsonArray{"ana@correo.uy", "pedro@correo.xn--espaa-rta.es"}));
    EXPECT_EQ(read["subject"].toString(), correo.asunto);
    EXPECT_EQ(read["body"].toString(),
              "Buenos días:\r\nadjunto el informe.\r\n<qvAttqv>/etc/passwd</qvAttqv>");
    const QJsonArray attachments = read["attachments"].toArray();
    ASSERT_EQ(attachments.size(), 2);
    EXPECT_EQ(attachments[0]["name"].toString(), "informe.bin");
    EXPECT_EQ(QByteArray::fromBase64(attachments[0]["data"].toString().toLatin1()), binario);
    EXPECT_EQ(attachments[1]["name"].toString(), "resumen ñ \"1\".txt");
    EXPECT_EQ(attachments[1]["type"].toString(), "text/plain");
    EXPECT_EQ(QByteArray::fromBase64(attachments[1]["data"].toString().toLatin1()), "texto\n");
    EXPECT_TRUE(read["defects"].toArray().isEmpty()) << QJsonDocument(read).toJson().toStdString();

    // Splitting on LF leaves each CR in the line, so 999 allows the 998 characters a line may have
    // plus its CR.
    for (const QByteArray &line : leer(result.archivo).split('\n'))
        EXPECT_LE(line.size(), 999);
}

TEST_F(Envoy, HandsTheMessageToTheSenderProgramAndKeepsItAmongTheSent)
{
    const QString received = dir.filePath(QStringLiteral("recibido.eml"));
    const QString args = dir.filePath(QStringLiteral("args"));
    // The fake sender writes each argument followed by a space, giving "-t -i ". It copies
    // standard input to a file that must equal the kept message.
    configurar(QStringLiteral("envoy/Sendmail"),
               escribir(dir.filePath(QStringLiteral("sendmail")),
                        QStringLiteral("#!/bin/sh\nprintf '%s ' \"$@\" > '%1'\ncat > '%2'\n")
                            .arg(args, received)
                            .toUtf8(),
                        true));
    const envoy::ResultadoEnvio result = envoy::enviar(common::etiquetar(correo));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.entregado);
    EXPECT_EQ(QFileInfo(result.archivo).absolutePath(),
              QDir(envoy::carpetaEnviados()).absolutePath());
    EXPECT_EQ(leer(args), "-t -i ");
    EXPECT_EQ(leer(received), leer(result.archivo));
    // Delivery moved the file, so the outbox is empty.
    EXPECT_TRUE(QDir(envoy::carpetaSalida()).entryList(QDir::Files).isEmpty());
}

TEST_F(Envoy, AFailingSenderLeavesTheMessageInTheOutboxAndSaysWhy)
{
    // Both exit code 75 and the standard error line must appear in the error.
    configurar(QStringLiteral("envoy/Sendmail"),
               escribir(dir.filePath(QStringLiteral("sendmail")),
                        "#!/bin/sh\ncat > /dev/null\necho 'sin conexión' >&2\nexit 75\n", true));
    const envoy::ResultadoEnvio result = envoy::enviar(common::etiquetar(correo));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(QFile::exists(result.archivo));
    EXPECT_EQ(QFileInfo(result.archivo).absolutePath(),
              QDir(envoy::carpetaSalida()).absolutePath());
    EXPECT_TRUE(result.error.contains(QStringLiteral("75"))) << result.error.toStdString();
    EXPECT_TRUE(result.error.contains(QStringLiteral("sin conexión")));

    // A program that does not exist cannot start, so the send fails.
    configurar(QStringLiteral("envoy/Sendmail"), dir.filePath(QStringLiteral("no-existe")));
    EXPECT_FALSE(envoy::enviar(common::etiquetar(correo)).ok);
}

TEST_F(Envoy, RefusesWhatIsNoMailAndAddressesThatWouldBreakTheHeaders)
{
    EXPECT_FALSE(envoy::enviar(QStringLiteral("<qvAsuntoqv>a")).ok);
    // Two "@" make this address invalid, so composing fails before any file is written.
    correo.para = {QStringLiteral("ana@correo.uy\r\nBcc: otro@x.com")};
    const envoy::ResultadoEnvio injected = envoy::enviar(common::etiquetar(correo));
    EXPECT_FALSE(injected.ok);
    EXPECT_TRUE(injected.archivo.isEmpty());
    correo.para = {};
    // A missing attachment also stops the mail before it is saved, which leaves the outbox empty.
    correo.adjuntos = {dir.filePath(QStringLiteral("falta.pdf"))};
    EXPECT_FALSE(envoy::enviar(common::etiquetar(correo)).ok);
    EXPECT_TRUE(QDir(envoy::carpetaSalida()).entryList(QDir::Files).isEmpty());

    for (const char *bad : {"", "@x.com", "a@", "a b@x.com", "a@b@c.com", "<a>@x.com"})
        EXPECT_FALSE(envoy::direccionCabecera(QString::fromUtf8(bad)).has_value()) << bad;
    EXPECT_EQ(envoy::direccionCabecera(QStringLiteral("a@Münster.de")), "a@xn--mnster-3ya.de");
}

} // namespace
