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
vb::DispatchRef connectionObject(std::shared_ptr<Connection> connection);

// The connection behind an object made by connectionObject, so that a late-bound component can
// use the host's connection; null for any other value.
std::shared_ptr<Connection> connectionOf(const vb::Variant &object);

// The engine's error collection as an object (Count, Item, Clear; For Each), what
// rdoEngine.rdoErrors answers.
vb::DispatchRef errorsObject();

} // namespace db
