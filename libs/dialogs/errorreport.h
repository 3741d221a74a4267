#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace dialogs {

// What the error box shows, as the report takes it.
struct ErrorReportFields {
    QString caption;   // the box's caption as shown
    QString message;   // the message label's text
    QString detail;    // the detail text as it stands
    QString source;    // where the error happened
};

// The report handed to support: up to five labelled lines (date, title, description, detail,
// source) joined by CR LF, with no line end after the last.
QString ArmarTextoError(const ErrorReportFields &fields, uint8_t language, const QDateTime &now);

// The file name proposed for a saved report: the source, the date and time as twelve digits
// (yymmddhhmmss) and ".txt".
QString reportFileName(const QString &source, const QDateTime &now);

// Writes the report and one CR LF to `path`, creating or replacing it. False when the file cannot
// be written; a file that cannot be opened is not created.
bool writeReportFile(const QString &path, const QString &report);

// The mail that hands an error to support: "Error en <source> (<caption>)" and the detail (or,
// without one, the message). Subject and body are percent-encoded, so that a "&" or "?" in an
// error text cannot cut the mail short.
QString reportMailLink(const QString &address, const ErrorReportFields &fields, uint8_t language);

} // namespace dialogs
