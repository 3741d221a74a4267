#pragma once

#include <QString>

namespace shell::startup {

// True for the files one session leaves in the temporary folder: "csctmp_" + key + "_…" pages
// (".htm") and data files (".xml"), and "lg" + key + "_….qgr" document states. The name parts
// compare without regard to case; another session's key never matches.
bool EsArchivoDeSesion(const QString &nombre, const QString &claveSesion);

// Deletes this session's files from the temporary folder, and the query spreadsheets
// ("qvqy*.xls", "qvqy*.xlsx") of any session from its folder "temp"; failures leave files in
// place. Returns how many were deleted.
int BorrarArchivosSesion(const QString &carpetaTemporal, const QString &claveSesion);

} // namespace shell::startup
