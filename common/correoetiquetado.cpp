/*
 * Writes a mail as one tagged text and reads it back. etiquetar concatenates the subject and body
 * pairs, then one pair per recipient and one per attachment. leerEtiquetado undoes this from the
 * tail: it peels attachment pairs, then recipient pairs, and splits what remains into subject and
 * body.
 */
#include "correoetiquetado.h"

namespace common {

namespace {

struct Etiqueta {
    QString abre;
    QString cierra;
};

const Etiqueta kAsunto{QStringLiteral("<qvAsuntoqv>"), QStringLiteral("</qvAsuntoqv>")};
const Etiqueta kCuerpo{QStringLiteral("<qvbodyqv>"), QStringLiteral("</qvbodyqv>")};
const Etiqueta kPara{QStringLiteral("<qvToqv>"), QStringLiteral("</qvToqv>")};
const Etiqueta kAdjunto{QStringLiteral("<qvAttqv>"), QStringLiteral("</qvAttqv>")};

QString envuelto(const Etiqueta &tag, const QString &value)
{
    return tag.abre + value + tag.cierra;
}

// Takes the pair of `tag` that ends the text off its end; nothing when the text does not end
// with one.
std::optional<QString> quitarParFinal(QString &text, const Etiqueta &tag)
{
    // The closing tag must end the text, and the nearest opening tag before it starts the pair.
    // For example, "x<qvToqv>a</qvToqv>" gives "a" and leaves "x".
    if (!text.endsWith(tag.cierra))
        return std::nullopt;
    const qsizetype fin = text.size() - tag.cierra.size();
    const qsizetype inicio = text.lastIndexOf(tag.abre, fin);
    if (inicio < 0)
        return std::nullopt;
    QString value = text.mid(inicio + tag.abre.size(), fin - inicio - tag.abre.size());
    text.truncate(inicio);
    return value;
}

} // namespace

QString etiquetar(const CorreoEtiquetado &correo)
{
    QString text = envuelto(kAsunto, correo.asunto) + envuelto(kCuerpo, correo.cuerpo);
    for (const QString &address : correo.para)
        text += envuelto(kPara, address);
    for (const QString &path : correo.adjuntos)
        text += envuelto(kAdjunto, path);
    return text;
}

std::optional<CorreoEtiquetado> leerEtiquetado(const QString &text)
{
    CorreoEtiquetado correo;
    QString resto = text;
    // Attachments are peeled first because they were written last; prepend restores the order in
    // which they were written.
    while (auto path = quitarParFinal(resto, kAdjunto))
        correo.adjuntos.prepend(*path);
    while (auto address = quitarParFinal(resto, kPara))
        correo.para.prepend(*address);

    const QString medio = kAsunto.cierra + kCuerpo.abre;
    if (!resto.startsWith(kAsunto.abre) || !resto.endsWith(kCuerpo.cierra))
        return std::nullopt;
    // The subject ends at the first closing-subject-then-opening-body sequence after the opening
    // tag.
    const qsizetype corte = resto.indexOf(medio, kAsunto.abre.size());
    if (corte < 0)
        return std::nullopt;
    correo.asunto = resto.mid(kAsunto.abre.size(), corte - kAsunto.abre.size());
    const qsizetype cuerpo = corte + medio.size();
    // The body runs from just after that sequence to just before the final closing tag; a negative
    // length is refused.
    const qsizetype largo = resto.size() - kCuerpo.cierra.size() - cuerpo;
    if (largo < 0)
        return std::nullopt;
    correo.cuerpo = resto.mid(cuerpo, largo);
    return correo;
}

} // namespace common
