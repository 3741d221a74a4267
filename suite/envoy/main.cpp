// The suite's mail sender: the mail composer starts it with the mail as one tagged argument.
#include "envio.h"

#include "dialogs/clsdialog.h"

#include <QApplication>
#include <QDir>

// The exit code is 2 when the program is not called with exactly one argument, 1 when the mail
// could not be sent, and 0 when it was delivered or only saved in the outbox.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    dialogs::clsDialog dialogos;
    const QString titulo = QStringLiteral("Mail");
    if (arguments.size() != 2) {
        dialogos.MsgError(
            QStringLiteral("El programa de envío recibe el mail como su único argumento."), titulo,
            QStringLiteral("envoy"));
        return 2;
    }
    const envoy::ResultadoEnvio result = envoy::enviar(arguments.at(1));
    if (!result.ok) {
        // The error says whether a message file was kept, so the user knows whether the mail is
        // lost.
        const QString guardado = result.archivo.isEmpty()
                                     ? QStringLiteral("No se guardó ningún mensaje.")
                                     : QStringLiteral("El mensaje quedó guardado en %1.")
                                           .arg(QDir::toNativeSeparators(result.archivo));
        dialogos.MsgError(QStringLiteral("No se pudo enviar el mail. ") + guardado, titulo,
                          QStringLiteral("envoy"), result.error);
        return 1;
    }
    // Here the message was saved but not handed to a program. ok is still true, so this is
    // information, not an error.
    if (!result.entregado)
        dialogos.MsgInfo(
            QStringLiteral(
                "No hay un programa de envío configurado: el mensaje quedó guardado en %1.")
                .arg(QDir::toNativeSeparators(result.archivo)),
            64, titulo);
    return 0;
}
