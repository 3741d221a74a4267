#pragma once

// Status codes of the archive operations, as the zip and unzip tools of the Info-ZIP family
// report them; clients compare against 0 only, the rest tells a developer what went wrong.
namespace ziplib {

namespace zipstatus {
constexpr int Ok = 0;
constexpr int BadArchive = 3;   // not a zip archive, or a damaged one
constexpr int Aborted = 9;      // the client cancelled
constexpr int ReadError = 11;   // a file to add could not be read
constexpr int NothingToDo = 12; // no file matched the specs
constexpr int WriteError = 14;  // the archive could not be written
constexpr int BadParameters = 16;
constexpr int CannotOpen = 18;  // the archive could not be opened
} // namespace zipstatus

namespace unzipstatus {
constexpr int Ok = 0;
constexpr int Warning = 1;      // some entries were skipped
constexpr int Error = 2;        // some entries failed (bad CRC, write error)
constexpr int NoArchive = 9;    // the archive is missing or not a zip archive
constexpr int NoMatch = 11;     // no entry matched the include names
constexpr int Aborted = 80;     // the client cancelled
constexpr int BadPassword = 82; // an encrypted entry could not be decrypted
} // namespace unzipstatus

} // namespace ziplib
