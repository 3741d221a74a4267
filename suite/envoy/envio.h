#pragma once

#include <QString>

namespace envoy {

// What became of one mail: the message file kept (in the outbox, or among the sent ones once a
// sender took it) and, on failure, why.
struct ResultadoEnvio {
    bool ok = false;
    bool entregado = false; // a sender program took the message
    QString archivo;        // empty when no message could be written
    QString error;
};

// Turns the composer's tagged text into a message, saves it as a ".eml" file in the outbox
// (Correo/Salida of the user's data folder) and, when the setting "envoy/Sendmail" names a
// sendmail-compatible program, hands it the message on standard input and moves the file to
// Correo/Enviados. The sender address is the setting "envoy/Remitente", else user@host.
ResultadoEnvio enviar(const QString &tagged);

QString carpetaSalida();
QString carpetaEnviados();

} // namespace envoy
