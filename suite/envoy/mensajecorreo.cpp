/*
 * Builds a multipart/mixed MIME message with CRLF line ends from a tagged mail. componerMensaje
 * checks every recipient and the sender with direccionCabecera before writing anything. It then
 * writes the headers, a base64 UTF-8 text part and one base64 part per attachment, separated by a
 * random boundary. The helpers keep lines short: base64 wraps at 76 characters, non-ASCII header
 * text becomes encoded words of bounded size, and non-ASCII file names take the RFC 2231 form. An
 * invalid address or an unreadable attachment yields only an error and no text.
 */
#include "mensajecorreo.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QUrl>

namespace envoy {

namespace {

constexpr qsizetype kLineaBase64 = 76;
// 45 bytes encode to 60 base64 characters. With the 12 characters of "=?UTF-8?B?" and "?=", a word
// is 72 characters, inside the 75 an encoded word may have.
constexpr qsizetype kBytesPorPalabra = 45; // UTF-8 bytes per encoded word, within 75 characters

QByteArray base64EnLineas(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    out.reserve(encoded.size() + encoded.size() / kLineaBase64 * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += kLineaBase64)
        out += encoded.mid(i, kLineaBase64) + "\r\n";
    return out;
}

bool esAsciiImprimible(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

// Plain ASCII stays as it is; anything else becomes RFC 2047 encoded words, split between
// characters, folded onto continuation lines.
QByteArray cabeceraTexto(const QString &text)
{
    // The 900 limit keeps a raw ASCII subject well under the 998-character line limit.
    if (esAsciiImprimible(text) && text.size() <= 900)
        return text.toLatin1();
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken as one character, so a word never splits it. For 40 "ñ" at 2
        // bytes each, 22 fill 44 bytes and the 23rd would make 46, so the first word holds 44
        // bytes and the rest start the next word.
        qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray piece = text.mid(i, n).toUtf8();
        i += n - 1;
        if (chunk.size() + piece.size() > kBytesPorPalabra) {
            words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += piece;
    }
    if (!chunk.isEmpty() || words.isEmpty())
        words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
    // The words are joined by CRLF and a space, which folds the header onto continuation lines
    // that readers join back.
    return words.join("\r\n ");
}

// A file name parameter: quoted when plain ASCII, else in the RFC 2231 form.
QByteArray parametroNombre(const char *name, const QString &value)
{
    if (esAsciiImprimible(value) && !value.contains(u'"') && !value.contains(u'\\'))
        return QByteArray(name) + "=\"" + value.toLatin1() + '"';
    // "año.pdf" becomes name*=UTF-8''a%C3%B1o.pdf. Quotes and backslashes also force this form.
    return QByteArray(name) + "*=UTF-8''" + QUrl::toPercentEncoding(value);
}

QByteArray finesDeLinea(const QString &text)
{
    QString normal = text;
    // The order matters. CRLF collapses to LF first so it is not doubled, then a lone CR becomes
    // LF, then every LF becomes CRLF: "a\r\nb\rc\n" gives "a\r\nb\r\nc\r\n".
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    normal.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return normal.toUtf8();
}

QByteArray aleatorio()
{
    return QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

} // namespace

std::optional<QByteArray> direccionCabecera(const QString &address)
{
    const qsizetype at = address.indexOf(u'@');
    // at <= 0 rejects both a missing "@" and an empty local part. A second "@" or an empty domain
    // also fails.
    if (at <= 0 || at != address.lastIndexOf(u'@') || at == address.size() - 1)
        return std::nullopt;
    const QString local = address.left(at);
    for (QChar c : local) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F || QStringView(u"\"(),:;<>[\\]").contains(c))
            return std::nullopt;
    }
    const QByteArray domain = QUrl::toAce(address.mid(at + 1));
    if (domain.isEmpty())
        return std::nullopt;
    return local.toLatin1() + '@' + domain;
}

MensajeCorreo componerMensaje(const common::CorreoEtiquetado &correo, const QString &remitente,
                              const QDateTime &fecha)
{
    QList<QByteArray> para;
    for (const QString &address : correo.para) {
        const auto header = direccionCabecera(address.trimmed());
        if (!header)
            return {{}, QStringLiteral("La dirección \"%1\" no es válida.").arg(address)};
        para << *header;
    }
    const auto from = direccionCabecera(remitente.trimmed());
    if (!from)
        return {{},
                QStringLiteral("El remitente \"%1\" no es una dirección válida.").arg(remitente)};

    const QByteArray boundary = "=_contabilidad_" + aleatorio() + aleatorio();
    QByteArray out;
    out += "From: " + *from + "\r\n";
    if (!para.isEmpty())
        out += "To: " + para.join(",\r\n ") + "\r\n";
    out += "Subject: " + cabeceraTexto(correo.asunto) + "\r\n";
    out += "Date: " + fecha.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    out += "Message-ID: <" + aleatorio() + '.' + QByteArray::number(fecha.toSecsSinceEpoch()) + '@'
           + from->mid(from->indexOf('@') + 1) + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n";
    out += "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    out += base64EnLineas(finesDeLinea(correo.cuerpo));

    QMimeDatabase tipos;
    for (const QString &path : correo.adjuntos) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {
                {},
                QStringLiteral("No se pudo leer el adjunto %1: %2").arg(path, file.errorString())};
        const QString name = QFileInfo(path).fileName();
        out += "--" + boundary + "\r\n";
        out += "Content-Type: " + tipos.mimeTypeForFile(path).name().toLatin1() + "; "
               + parametroNombre("name", name) + "\r\n";
        out += "Content-Disposition: attachment; " + parametroNombre("filename", name) + "\r\n";
        out += "Content-Transfer-Encoding: base64\r\n\r\n";
        out += base64EnLineas(file.readAll());
    }
    out += "--" + boundary + "--\r\n";
    return {out, {}};
}

} // namespace envoy
