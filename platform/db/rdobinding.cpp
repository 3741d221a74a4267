/*
 * Offers the database layer to scripts as RDO-style automation objects. A connection object opens
 * resultsets and runs statements, resultset objects move through and edit rows, and column objects
 * read and write the current row, next to an errors collection over the engine's error list. Each
 * class builds its table of script members once, on first use, and default members let rs("name")
 * and errs(0) resolve. Column objects and column collections hold a reference to the resultset
 * object, so the Resultset they point into lives as long as they do.
 */
#include "db/rdobinding.h"

#include "automation/object.h"
#include "db/connection.h"
#include "db/errors.h"
#include "db/resultset.h"
#include "vb/conversion.h"

#include <vector>

namespace db {
namespace {

using automation::Args;
using automation::Members;
using vb::Variant;

// Holds its own copy of one ErrorInfo, so clearing the engine's errors later does not change it.
class RdoError : public automation::Object<RdoError> {
public:
    explicit RdoError(ErrorInfo info) : m_info(std::move(info)) {}
    static const Members<RdoError> &members()
    {
        static const auto table
            = Members<RdoError>(QStringLiteral("rdoError"))
                  .property(QStringLiteral("Number"),
                            [](RdoError &e, Args) { return Variant(int32_t(e.m_info.number)); })
                  .property(QStringLiteral("Description"),
                            [](RdoError &e, Args) { return Variant(e.m_info.description); })
                  .property(QStringLiteral("Source"),
                            [](RdoError &e, Args) { return Variant(e.m_info.source); })
                  .property(QStringLiteral("SQLState"),
                            [](RdoError &e, Args) { return Variant(e.m_info.sqlState); })
                  .defaultMember(QStringLiteral("Description"));
        return table;
    }

private:
    ErrorInfo m_info;
};

// Walks a snapshot of items.
class ListEnumerator : public vb::Enumerator {
public:
    // The items are captured when enumeration starts; later changes to their source do not affect
    // the walk.
    explicit ListEnumerator(std::vector<Variant> items) : m_items(std::move(items)) {}
    bool next(Variant &item) override
    {
        if (m_next >= m_items.size())
            return false;
        item = m_items[m_next++];
        return true;
    }

private:
    std::vector<Variant> m_items;
    std::size_t m_next = 0;
};

// Holds no state of its own. Every member reads engineErrors() when called, so Count and Item
// reflect the list as it is then.
class RdoErrors : public automation::Object<RdoErrors> {
public:
    static const Members<RdoErrors> &members()
    {
        static const auto table
            = Members<RdoErrors>(QStringLiteral("rdoErrors"))
                  .property(
                      QStringLiteral("Count"),
                      [](RdoErrors &, Args) { return Variant(int32_t(engineErrors().count())); })
                  .property(
                      QStringLiteral("Item"),
                      [](RdoErrors &, Args a) {
                          a.expect(1, 1);
                          // Counts from 0: with Count 2, Item(2) raises SubscriptOutOfRange.
                          const int index = vb::CLng(a.at(0));
                          if (index < 0 || index >= engineErrors().count())
                              vb::raise(vb::err::SubscriptOutOfRange, QStringLiteral("rdoErrors"));
                          return Variant(vb::DispatchRef(new RdoError(engineErrors().item(index))));
                      })
                  .method(QStringLiteral("Clear"),
                          [](RdoErrors &, Args) {
                              // Clears the engine's list itself, not a copy, so every errors
                              // object sees it empty.
                              engineErrors().clear();
                              return Variant();
                          })
                  .defaultMember(QStringLiteral("Item"));
        return table;
    }
    // Wraps each current error in a new RdoError and enumerates that snapshot.
    std::unique_ptr<vb::Enumerator> enumerate() override
    {
        std::vector<Variant> items;
        for (const ErrorInfo &e : engineErrors().all())
            items.emplace_back(vb::DispatchRef(new RdoError(e)));
        return std::make_unique<ListEnumerator>(std::move(items));
    }
};

// Value reads and writes through the resultset's current row by ordinal, so one column object
// follows the cursor as it moves.
class RdoColumn : public automation::Object<RdoColumn> {
public:
    RdoColumn(vb::DispatchRef owner, Resultset &rs, int ordinal)
        : m_owner(std::move(owner)), m_rs(rs), m_ordinal(ordinal)
    {
    }
    static const Members<RdoColumn> &members()
    {
        static const auto table
            = Members<RdoColumn>(QStringLiteral("rdoColumn"))
                  .property(
                      QStringLiteral("Value"),
                      [](RdoColumn &c, Args) { return c.m_rs.value(c.m_ordinal); },
                      [](RdoColumn &c, Args, const Variant &v) { c.m_rs.setValue(c.m_ordinal, v); })
                  .property(
                      QStringLiteral("Name"),
                      [](RdoColumn &c, Args) { return Variant(c.m_rs.column(c.m_ordinal).name); })
                  .property(QStringLiteral("Type"),
                            [](RdoColumn &c, Args) {
                                // The numeric value of the ColumnType.
                                return Variant(int16_t(c.m_rs.column(c.m_ordinal).type));
                            })
                  .property(QStringLiteral("Size"),
                            [](RdoColumn &c, Args) {
                                return Variant(int32_t(c.m_rs.column(c.m_ordinal).size));
                            })
                  .property(QStringLiteral("OrdinalPosition"),
                            [](RdoColumn &c, Args) { return Variant(int16_t(c.m_ordinal + 1)); })
                  .defaultMember(QStringLiteral("Value"));
        return table;
    }

private:
    vb::DispatchRef m_owner; // keeps the result set alive while the column is held
    // Valid as long as m_owner holds the object that owns the Resultset.
    Resultset &m_rs;
    int m_ordinal;
};

// The column a name or an ordinal (from 0) designates.
int ordinalOf(Resultset &rs, const Variant &key)
{
    // Any string, even "2", is looked up as a column name, never as an ordinal.
    if (key.isString())
        return rs.requireColumn(key.asString());
    const int ordinal = vb::CLng(key);
    rs.column(ordinal); // raises for an ordinal outside the columns
    return ordinal;
}

class RdoColumns : public automation::Object<RdoColumns> {
public:
    // Column objects made here share m_owner, so the resultset object outlives every one of them.
    RdoColumns(vb::DispatchRef owner, Resultset &rs) : m_owner(std::move(owner)), m_rs(rs) {}
    static const Members<RdoColumns> &members()
    {
        static const auto table = Members<RdoColumns>(QStringLiteral("rdoColumns"))
                                      .property(QStringLiteral("Count"),
                                                [](RdoColumns &c, Args) {
                                                    return Variant(int32_t(c.m_rs.columnCount()));
                                                })
                                      .property(QStringLiteral("Item"),
                                                [](RdoColumns &c, Args a) {
                                                    a.expect(1, 1);
                                                    // Item takes exactly one argument, a name or an
                                                    // ordinal.
                                                    return c.column(ordinalOf(c.m_rs, a.at(0)));
                                                })
                                      .defaultMember(QStringLiteral("Item"));
        return table;
    }
    Variant column(int ordinal) const { return column(m_owner, m_rs, ordinal); }
    // Used both by the collection and directly by the resultset's rdoColumns property, which needs
    // no collection.
    static Variant column(const vb::DispatchRef &owner, Resultset &rs, int ordinal)
    {
        return Variant(vb::DispatchRef(new RdoColumn(owner, rs, ordinal)));
    }
    // Creates one column object per column, in ordinal order.
    std::unique_ptr<vb::Enumerator> enumerate() override
    {
        std::vector<Variant> items;
        for (int i = 0; i < m_rs.columnCount(); ++i)
            items.push_back(column(i));
        return std::make_unique<ListEnumerator>(std::move(items));
    }

private:
    vb::DispatchRef m_owner;
    Resultset &m_rs;
};

// The Empty value returned by methods that give nothing back.
Variant done()
{
    return Variant();
}

// Owns the Resultset and forwards every navigation and edit call to it.
class RdoResultset : public automation::Object<RdoResultset> {
public:
    explicit RdoResultset(std::unique_ptr<Resultset> rs) : m_rs(std::move(rs)) {}
    static const Members<RdoResultset> &members()
    {
        using R = RdoResultset;
        static const auto table
            = Members<R>(QStringLiteral("rdoResultset"))
                  .property(QStringLiteral("EOF"),
                            [](R &r, Args) { return Variant(r.m_rs->eof()); })
                  .property(QStringLiteral("BOF"),
                            [](R &r, Args) { return Variant(r.m_rs->bof()); })
                  .property(QStringLiteral("RowCount"),
                            [](R &r, Args) { return Variant(int32_t(r.m_rs->rowCount())); })
                  .property(QStringLiteral("EditMode"),
                            [](R &r, Args) { return Variant(int16_t(r.m_rs->editMode())); })
                  .property(QStringLiteral("Updatable"),
                            [](R &r, Args) { return Variant(r.m_rs->isUpdatable()); })
                  .property(QStringLiteral("rdoColumns"),
                            [](R &r, Args a) {
                                // rs("name") in a loop over rows: the column alone, without a
                                // collection made and dropped for every row.
                                if (a.isMissing(0))
                                    return Variant(vb::DispatchRef(
                                        new RdoColumns(vb::DispatchRef(&r), *r.m_rs)));
                                // Passes a reference to this object into the column, which keeps
                                // it alive.
                                return RdoColumns::column(vb::DispatchRef(&r), *r.m_rs,
                                                          ordinalOf(*r.m_rs, a.at(0)));
                            })
                  .method(QStringLiteral("MoveNext"),
                          [](R &r, Args) {
                              r.m_rs->moveNext();
                              return done();
                          })
                  .method(QStringLiteral("MovePrevious"),
                          [](R &r, Args) {
                              r.m_rs->movePrevious();
                              return done();
                          })
                  .method(QStringLiteral("MoveFirst"),
                          [](R &r, Args) {
                              r.m_rs->moveFirst();
                              return done();
                          })
                  .method(QStringLiteral("MoveLast"),
                          [](R &r, Args) {
                              r.m_rs->moveLast();
                              return done();
                          })
                  .method(QStringLiteral("Edit"),
                          [](R &r, Args) {
                              r.m_rs->edit();
                              return done();
                          })
                  .method(QStringLiteral("AddNew"),
                          [](R &r, Args) {
                              r.m_rs->addNew();
                              return done();
                          })
                  .method(QStringLiteral("Update"),
                          [](R &r, Args) {
                              r.m_rs->update();
                              return done();
                          })
                  .method(QStringLiteral("CancelUpdate"),
                          [](R &r, Args) {
                              r.m_rs->cancelUpdate();
                              return done();
                          })
                  .method(QStringLiteral("Delete"),
                          [](R &r, Args) {
                              r.m_rs->deleteRow();
                              return done();
                          })
                  .method(QStringLiteral("Close"),
                          [](R &r, Args) {
                              r.m_rs->close();
                              return done();
                          })
                  .defaultMember(QStringLiteral("rdoColumns"));
        return table;
    }

private:
    std::unique_ptr<Resultset> m_rs;
};

// Shares the Connection, so connectionOf can hand the same connection to other code.
class RdoConnection : public automation::Object<RdoConnection> {
public:
    explicit RdoConnection(std::shared_ptr<Connection> c) : m_c(std::move(c)) {}
    static const Members<RdoConnection> &members()
    {
        using C = RdoConnection;
        static const auto table
            = Members<C>(QStringLiteral("rdoConnection"))
                  .method(QStringLiteral("OpenResultset"),
                          [](C &c, Args a) {
                              a.expect(1, 4);
                              // Without the second and third arguments the cursor is ForwardOnly
                              // and the lock ReadOnly.
                              const auto type = CursorType(
                                  vb::CInt(a.value(1, Variant(int16_t(CursorType::ForwardOnly)))));
                              const auto lock = LockType(
                                  vb::CInt(a.value(2, Variant(int16_t(LockType::ReadOnly)))));
                              // The guard lasts until the lambda returns, so the whole open runs
                              // under it.
                              const ConfinedStatements confined(*c.m_c);
                              return Variant(vb::DispatchRef(new RdoResultset(
                                  c.m_c->openResultset(vb::CStr(a.at(0)), type, lock))));
                          })
                  .method(QStringLiteral("Execute"),
                          [](C &c, Args a) {
                              a.expect(1, 2);
                              // Execute runs under the same guard as OpenResultset.
                              const ConfinedStatements confined(*c.m_c);
                              c.m_c->execute(vb::CStr(a.at(0)));
                              return done();
                          })
                  .method(QStringLiteral("BeginTrans"),
                          [](C &c, Args) {
                              c.m_c->beginTrans();
                              return done();
                          })
                  .method(QStringLiteral("CommitTrans"),
                          [](C &c, Args) {
                              c.m_c->commitTrans();
                              return done();
                          })
                  .method(QStringLiteral("RollbackTrans"),
                          [](C &c, Args) {
                              c.m_c->rollbackTrans();
                              return done();
                          })
                  .method(QStringLiteral("Close"),
                          [](C &c, Args) {
                              c.m_c->close();
                              return done();
                          })
                  .property(QStringLiteral("Connect"),
                            [](C &c, Args) { return Variant(c.m_c->connectString()); })
                  .property(QStringLiteral("RowsAffected"),
                            [](C &c, Args) { return Variant(int32_t(c.m_c->rowsAffected())); })
                  .property(QStringLiteral("rdoErrors"),
                            [](C &, Args) { return Variant(errorsObject()); });
        return table;
    }

    const std::shared_ptr<Connection> &connection() const { return m_c; }

private:
    std::shared_ptr<Connection> m_c;
};

} // namespace

// Gives an empty pointer for non-objects and for objects that are not connection objects.
std::shared_ptr<Connection> connectionOf(const vb::Variant &object)
{
    if (!object.isObject())
        return {};
    const auto *rdo = dynamic_cast<const RdoConnection *>(object.asObject().get());
    return rdo ? rdo->connection() : nullptr;
}

// Wraps a shared connection for scripts; connectionOf gets it back.
vb::DispatchRef connectionObject(std::shared_ptr<Connection> connection)
{
    return vb::DispatchRef(new RdoConnection(std::move(connection)));
}

// Every errors object views the same engine list.
vb::DispatchRef errorsObject()
{
    return vb::DispatchRef(new RdoErrors);
}

} // namespace db
