/*
 * Turns percent-escaped text from pages and links into readable text and program paths, and masks
 * credential values. DecodificarURL runs the escape table in order and then collapses the
 * line-break pair. RutaPrograma strips file-address prefixes. ContieneCredenciales and
 * OcultarCredenciales share one list of form-field prefixes, so a field added to that list is both
 * detected and masked. Every function works on a copy and leaves its argument unchanged.
 */
#include "urltext.h"

#include <QRegularExpression>

#include <array>

namespace shell {

namespace {

// One table row: the escape as written, the single character that replaces it, and whether letters
// in the escape must match in case, so that "%c1" and "%C1" both decode.
struct Escape {
    const char *code;
    QChar replacement;
    Qt::CaseSensitivity cs;
};

// Applied one after the other, in this order.
const std::array<Escape, 12> kEscapes{{
    {"%20", QLatin1Char(' '), Qt::CaseSensitive},
    {"%C1", QChar(0xC1), Qt::CaseInsensitive},
    {"%C9", QChar(0xC9), Qt::CaseInsensitive},
    {"%CD", QChar(0xCD), Qt::CaseInsensitive},
    {"%D3", QChar(0xD3), Qt::CaseInsensitive},
    {"%DA", QChar(0xDA), Qt::CaseInsensitive},
    {"%E1", QChar(0xE1), Qt::CaseInsensitive},
    {"%E9", QChar(0xE9), Qt::CaseInsensitive},
    {"%ED", QChar(0xED), Qt::CaseInsensitive},
    {"%F3", QChar(0xF3), Qt::CaseInsensitive},
    {"%FA", QChar(0xFA), Qt::CaseInsensitive},
    {"%F1", QChar(0xF1), Qt::CaseInsensitive},
}};

// The form fields whose values are secrets.
const std::array<QLatin1StringView, 3> kCredentialFields{QLatin1StringView("t_login-PWD="),
                                                         QLatin1StringView("t_pwd-old="),
                                                         QLatin1StringView("t_pwd-new=")};

} // namespace

QString DecodificarURL(const QString &text)
{
    QString result = text;
    for (const Escape &escape : kEscapes)
        result.replace(QLatin1String(escape.code), QString(escape.replacement), escape.cs);
    // Runs after the table, so the two-escape pair becomes the one character 13 rather than two
    // characters. Only the upper-case form is matched, because this replace overload compares
    // case-sensitively by default.
    result.replace(QLatin1String("%0D%0A"), QString(QChar(13)));
    return result;
}

QString ReplaceNoCase(const QString &text, const QString &find, const QString &replaceWith)
{
    QString result = text;
    result.replace(find, replaceWith, Qt::CaseInsensitive);
    return result;
}

bool ContieneCredenciales(const QString &text)
{
    // Stops at the first field found. Empty text holds no field and gives false.
    for (QLatin1StringView field : kCredentialFields) {
        if (text.contains(field, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString OcultarCredenciales(const QString &text)
{
    QString result = text;
    for (QLatin1StringView field : kCredentialFields) {
        // The value runs to the next field ("&") or the end of the block.
        const QRegularExpression value(QRegularExpression::escape(QString(field))
                                           + QStringLiteral("[^&<]*"),
                                       QRegularExpression::CaseInsensitiveOption);
        // Each match is rewritten with the field in its listed case, so "T_LOGIN-PWD=abc&x=1"
        // becomes "t_login-PWD=***&x=1". An empty value also becomes "***".
        result.replace(value, QString(field) + QStringLiteral("***"));
    }
    return result;
}

QString RutaPrograma(const QString &ruta)
{
    QString programa = ReplaceNoCase(QString(ruta).replace(QStringLiteral("%20"), QStringLiteral(" ")),
                                     QStringLiteral("file://\\"), QString());
    if (programa.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
        programa = programa.mid(7);
    return programa;
}

} // namespace shell
