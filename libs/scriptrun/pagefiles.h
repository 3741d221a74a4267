#pragma once

#include <QString>

// Where the runner writes its pages and how.
namespace scriptrun::pagefiles {

// The user's own folder (the environment component's), where generated pages live.
QString userFolder();

// The output folder with a closing "/": `given` when not empty, else the user's "Interface"
// folder (the workstation's local folder when the environment gives no user folder). A missing
// folder is created, one level; raises vb::Error 75 when that fails or when the folder lies
// outside the session's folders (the user's, the workstation's, the session's temporary one).
QString outputFolder(const QString &given);

// A free name for the file of a source include: "csctmp_" + key + "_" + day, hours, minutes and
// seconds + a number from 1 to 99 (further numbers once those are all taken) + ".htm".
QString includeFileName(const QString &folder, const QString &key);

// Writes a page as UTF-8 with a byte-order mark, and in a document with a <head> a charset
// declaration of UTF-8 (an existing one is corrected), followed by CR LF. Raises vb::Error 75
// when the file cannot be written.
void write(const QString &path, const QString &text);

// Whether `name` is a bare file name (no folder part).
bool isPlainFileName(const QString &name);

} // namespace scriptrun::pagefiles
