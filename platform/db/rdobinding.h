#pragma once

#include "vb/dispatch.h"
#include "vb/variant.h"

#include <memory>

namespace db {

class Connection;

// The connection as scripts and late-bound components see it ("rdoCBase"): an object with the
// data-access members (OpenResultset, Execute, BeginTrans, CommitTrans, RollbackTrans, Close,
// Connect, RowsAffected, rdoErrors), whose result sets offer EOF, BOF, the moves, RowCount,
// rdoColumns (the default member, so rs("Name") and rs(0) reach a column), Edit, AddNew,
// Update, Delete, CancelUpdate, EditMode and Close, and whose columns offer Value (default),
// Name, Type and Size. Collections count from 0. The object shares the connection with the host.
// Statements run through it are confined (see Connection::confineStatements): scripts come from
// the database, and whoever can store one must not reach beyond it.
vb::DispatchRef connectionObject(std::shared_ptr<Connection> connection);

// The connection behind a value that holds such an object; null for anything else (Nothing, a
// value, another kind of object). What a component handed the object through late binding uses.
std::shared_ptr<Connection> connectionOf(const vb::Variant &object);

// The engine's error collection as an object (Count, Item, Clear; For Each), what
// rdoEngine.rdoErrors answers.
vb::DispatchRef errorsObject();

} // namespace db
