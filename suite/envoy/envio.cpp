/*
 * Saves a composed mail as a .eml file and may pass it to a sendmail-compatible program. enviar
 * parses the tagged text, takes the sender from the settings or builds one, composes the message
 * with componerMensaje and writes it to the outbox; only a fully written file goes on to delivery.
 * When the hand-over succeeds the file moves to the sent folder. Otherwise it stays in the outbox
 * and the result names it.
 */
#include "envio.h"

#include "mensajecorreo.h"

#include "suite/suitesettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSysInfo>

namespace envoy {

namespace {

constexpr int kEsperaRemitente = 120000; // ms a sender program may take to accept the message

QString carpeta(const QString &name)
{
    const QString path = QDir(suite::dataFolder()).filePath(QStringLiteral("Correo/") + name);
    QDir().mkpath(path);
    return path;
}

QString remitentePorOmision()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME", QStringLiteral("usuario"));
    QString host = QSysInfo::machineHostName();
    if (!host.contains(u'.'))
        host += QStringLiteral(".localdomain");
    return user + u'@' + host;
}

// The name is the time to the millisecond plus up to four random hex digits, so messages saved in
// the same millisecond rarely get the same name.
QString nombreArchivo(const QDateTime &fecha)
{
    return fecha.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz-"))
           + QString::number(QRandomGenerator::global()->bounded(0x10000), 16)
           + QStringLiteral(".eml");
}

// Hands the message to a sendmail-compatible program; the reason when it did not take it.
QString entregar(const QString &programa, const QByteArray &mensaje)
{
    QProcess process;
    // -t makes the program take the recipients from the message headers, and -i keeps a line
    // holding only a dot from ending the input.
    process.start(programa, {QStringLiteral("-t"), QStringLiteral("-i")});
    if (!process.waitForStarted())
        return QStringLiteral("No se pudo iniciar %1: %2").arg(programa, process.errorString());
    process.write(mensaje);
    process.closeWriteChannel();
    if (!process.waitForFinished(kEsperaRemitente)) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("%1 no terminó a tiempo.").arg(programa);
    }
    // A crash and a nonzero exit both count as a refusal; the reason carries the exit code and the
    // program's trimmed standard error.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 terminó con el código %2: %3")
            .arg(programa)
            .arg(process.exitCode())
            .arg(QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
    return {};
}

} // namespace

QString carpetaSalida()
{
    return carpeta(QStringLiteral("Salida"));
}

QString carpetaEnviados()
{
    return carpeta(QStringLiteral("Enviados"));
}

ResultadoEnvio enviar(const QString &tagged)
{
    ResultadoEnvio result;
    const auto correo = common::leerEtiquetado(tagged);
    if (!correo) {
        result.error = QStringLiteral("El texto recibido no tiene la forma de un mail.");
        return result;
    }
    const auto settings = suite::openSettings();
    QString remitente = settings->value(QStringLiteral("envoy/Remitente")).toString().trimmed();
    if (remitente.isEmpty())
        remitente = remitentePorOmision();
    const QDateTime ahora = QDateTime::currentDateTime();
    const MensajeCorreo mensaje = componerMensaje(*correo, remitente, ahora);
    if (!mensaje.error.isEmpty()) {
        result.error = mensaje.error;
        return result;
    }

    // QSaveFile moves the file into place only on commit, so a failed write leaves no partial
    // message in the outbox.
    QSaveFile file(QDir(carpetaSalida()).filePath(nombreArchivo(ahora)));
    if (!file.open(QIODevice::WriteOnly) || file.write(mensaje.texto) != mensaje.texto.size()
        || !file.commit()) {
        result.error = QStringLiteral("No se pudo guardar el mensaje en %1: %2")
                           .arg(file.fileName(), file.errorString());
        return result;
    }
    result.archivo = file.fileName();

    const QString programa = settings->value(QStringLiteral("envoy/Sendmail")).toString().trimmed();
    if (programa.isEmpty()) {
        result.ok = true;
        return result;
    }
    result.error = entregar(programa, mensaje.texto);
    if (!result.error.isEmpty())
        return result;
    const QString enviado = QDir(carpetaEnviados()).filePath(QFileInfo(result.archivo).fileName());
    // A failed move still counts as delivered; archivo then keeps the outbox path.
    if (QFile::rename(result.archivo, enviado))
        result.archivo = enviado;
    result.ok = true;
    result.entregado = true;
    return result;
}

} // namespace envoy
