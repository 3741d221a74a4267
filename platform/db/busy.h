#pragma once

namespace vb {
class Error;
}

namespace db {

// Whether an error is the database being busy: another workstation holds the write lock longer
// than the connection waits for it. Such a write can be tried again as it stands.
bool isBusy(const vb::Error &error);

} // namespace db
