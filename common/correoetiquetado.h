#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace common {

// A mail as the mail composer hands it to the sender program: one tagged text, passed as one
// argument. Subject and body come first, each always present; then one pair per recipient
// address and one per attached file path, in that order. Nothing is escaped.
struct CorreoEtiquetado {
    QString asunto;
    QString cuerpo;
    QStringList para;
    QStringList adjuntos;

    friend bool operator==(const CorreoEtiquetado &, const CorreoEtiquetado &) = default;
};

QString etiquetar(const CorreoEtiquetado &correo);

// Reads a tagged text back. Recipient and attachment pairs are taken from the end and subject
// and body in their fixed order, so tag text that a user typed into the subject or the body
// stays text. Nothing when the text does not have the subject and body tags in their places.
std::optional<CorreoEtiquetado> leerEtiquetado(const QString &text);

} // namespace common
