#pragma once

#include <QString>

namespace db::sqlite {

// Copies the database file `source` into `target`, a new file that only its owner may read and
// write: the committed state as the copy starts, what the write-ahead log holds included, read
// through a connection of its own. In WAL mode a reader never waits for the writer, so the copy
// can be taken while another connection of this process holds the write lock, which keeps the
// state from moving on until the writer goes ahead. Copying the file's bytes instead would
// miss the log, and closing a second descriptor of the file would drop the locks the engine
// holds on it for this process. Raises vb::Error with the engine's or the file system's reason
// when the target exists or cannot be written in full (a full disk), and with db::kBusyText
// when another program's lock outlasts the wait for it; a failed copy leaves no file behind.
void copyDatabase(const QString &source, const QString &target);

} // namespace db::sqlite
