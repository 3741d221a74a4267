#pragma once

#include "common/correoetiquetado.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace envoy {

// An Internet message (RFC 5322 with MIME): the body as UTF-8 text, the attachments as base64
// parts, the subject and file names encoded where they are not plain ASCII, international
// domains of the recipients in their ASCII form. Lines end in CRLF.
struct MensajeCorreo {
    QByteArray texto;
    QString error; // why no message could be made; empty when `texto` is it
};

MensajeCorreo componerMensaje(const common::CorreoEtiquetado &correo, const QString &remitente,
                              const QDateTime &fecha);

// A recipient address as it goes into a header: one "@", no blanks, controls or header
// punctuation, the domain in its ASCII form; nothing when it is not an address.
std::optional<QByteArray> direccionCabecera(const QString &address);

} // namespace envoy
