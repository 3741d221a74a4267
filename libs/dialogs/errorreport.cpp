/*
 * Builds the error report text from the box's fields and the labels in CargarTextoRes. It also
 * proposes a file name, writes the file and builds a mailto link. Date and time go through
 * vb::Format with its own pattern letters.
 */
#include "errorreport.h"

#include "dialogtexts.h"

#include "vb/datetime.h"
#include "vb/format.h"
#include "vb/strings.h"

#include <QSaveFile>
#include <QStringList>
#include <QUrl>

namespace dialogs {

namespace {
const QString kLineEnd = QStringLiteral("\r\n");

QString formatted(const QDateTime &when, const QString &pattern)
{
    return vb::Format(vb::Variant(vb::fromQDateTime(when)), pattern);
}
} // namespace

QString ArmarTextoError(const ErrorReportFields &fields, uint8_t language, const QDateTime &now)
{
    // Label numbers 50 to 54 give the order: date, title, description, detail, source. The caption
    // is taken untrimmed.
    const std::pair<int, QString> lines[] = {
        {50, formatted(now, QStringLiteral("dd/mm/yyyy hh:nn:ss"))},
        {51, fields.caption},
        {52, vb::Trim(fields.message)},
        {53, vb::Trim(fields.detail)},
        {54, vb::Trim(fields.source)},
    };
    QStringList report;
    for (const auto &[label, value] : lines) {
        const QString text = CargarTextoRes(label, language);
        // Only a blank label drops a line. An empty value still yields its line, for example
        // "Detalle:" alone.
        if (!vb::Trim(text).isEmpty())
            report << text + value;
    }
    return report.join(kLineEnd);
}

QString reportFileName(const QString &source, const QDateTime &now)
{
    // The source and the digits are joined with no separator.
    return source + formatted(now, QStringLiteral("yymmddhhnnss")) + QStringLiteral(".txt");
}

bool writeReportFile(const QString &path, const QString &report)
{
    // Written whole or not at all: a failed write leaves no half file behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The text is written as UTF-8 with the trailing CR LF.
    file.write((report + kLineEnd).toUtf8());
    // commit returns false when any write failed, and the target file is then left untouched.
    return file.commit();
}

QString reportMailLink(const QString &address, const ErrorReportFields &fields, uint8_t language)
{
    const QString subject = QStringLiteral("Error en ") + vb::Trim(fields.source)
                            + QStringLiteral(" (") + fields.caption + QLatin1Char(')');
    // The choice uses the trimmed detail, but the body carries the untrimmed detail or message.
    const QString body = vb::Trim(fields.detail).isEmpty()
                             ? CargarTextoRes(52, language) + fields.message
                             : CargarTextoRes(53, language) + fields.detail;
    // Only subject and body are encoded; the address goes in as given.
    return QStringLiteral("mailto:") + address + QStringLiteral("?subject=")
           + QString::fromLatin1(QUrl::toPercentEncoding(subject)) + QStringLiteral("&Body=")
           + QString::fromLatin1(QUrl::toPercentEncoding(body));
}

} // namespace dialogs
