/*
 * Loads page sources from genFuentes by FueID or by FueNombre and remembers each row found, so a
 * repeated request during the cache's life needs no query. A bound connection is queried with a
 * parameter. A connection known only as a script object is driven through late-bound calls to
 * OpenResultset, EOF, rdoColumns, Value and Close.
 */
#include "sourcecache.h"

#include "db/connection.h"
#include "db/resultset.h"
#include "vb/conversion.h"
#include "vb/error.h"

#include <array>
#include <optional>

namespace scriptrun {
namespace {

struct Row {
    vb::Variant id;
    vb::Variant name;
    vb::Variant text;
};

// Only the first row is read; a numeric request is bound as a double, any other as text.
std::optional<Row> queryBound(db::Connection &connection, const vb::Variant &request, bool byId)
{
    const std::array<vb::Variant, 1> params{byId ? vb::Variant(vb::CDbl(request))
                                                 : vb::Variant(vb::CStr(request))};
    const auto rs = connection.openResultset(
        byId ? QStringLiteral("SELECT FueID, FueNombre, FueDato FROM genFuentes WHERE FueID = ?")
             : QStringLiteral(
                 "SELECT FueID, FueNombre, FueDato FROM genFuentes WHERE FueNombre = ?"),
        db::CursorType::Dynamic, db::LockType::Values, params);
    if (rs->eof())
        return std::nullopt;
    return Row{rs->value(0), rs->value(1), rs->value(2)};
}

vb::Variant call(vb::Dispatch &object, const QString &member, vb::CallKind kind,
                 std::vector<vb::Variant> args = {})
{
    // A member the object lacks raises "object does not support property" with its class name,
    // instead of invoking an unknown id.
    const int id = object.memberId(member);
    if (id == vb::kUnknownMember)
        vb::raise(vb::err::ObjectDoesNotSupportProperty, object.className());
    return object.invoke(id, kind, args);
}

// Through a connection known only as a script object, which takes no parameters: the number is
// written by us, the name as a quoted literal.
std::optional<Row> queryLateBound(vb::Dispatch &connection, const vb::Variant &request, bool byId)
{
    // For example, request 12 gives "FueID = 12", and a name goes through db::quoted before it
    // joins the statement.
    const QString where = byId
                              ? QStringLiteral("FueID = %1").arg(vb::CDbl(request))
                              : QStringLiteral("FueNombre = %1").arg(db::quoted(vb::CStr(request)));
    const vb::Variant rs = call(
        connection, QStringLiteral("OpenResultset"), vb::CallKind::Method,
        {vb::Variant(QStringLiteral("SELECT FueID, FueNombre, FueDato FROM genFuentes WHERE ")
                     + where),
         vb::Variant(int16_t(db::CursorType::Dynamic)),
         vb::Variant(int16_t(db::LockType::Values))});
    vb::Dispatch *set = rs.asObject().get();
    if (!set)
        vb::raise(vb::err::ObjectVariableNotSet);
    std::optional<Row> row;
    if (!vb::CBool(call(*set, QStringLiteral("EOF"), vb::CallKind::PropertyGet))) {
        auto column = [&](int ordinal) {
            const vb::Variant field
                = call(*set, QStringLiteral("rdoColumns"), vb::CallKind::PropertyGet,
                       {vb::Variant(int16_t(ordinal))});
            if (!field.asObject().get())
                vb::raise(vb::err::ObjectVariableNotSet);
            return call(*field.asObject().get(), QStringLiteral("Value"),
                        vb::CallKind::PropertyGet);
        };
        // The ordinals follow the SELECT list: 0 is FueID, 1 FueNombre and 2 FueDato.
        row = Row{column(0), column(1), column(2)};
    }
    call(*set, QStringLiteral("Close"), vb::CallKind::Method);
    return row;
}

} // namespace

QString SourceCache::load(const vb::Variant &request, const SourceConnection &link)
{
    // `byId` picks both the cache comparison and the query. Stored names are trimmed, so a request
    // "Portada " matches an entry "Portada". A numeric request also matches an entry by its id.
    const bool byId = vb::IsNumeric(request);
    const QString trimmed = vb::CStr(request).trimmed();
    for (const Entry &entry : m_entries)
        if (trimmed == entry.name || (byId && vb::CDbl(request) == entry.id))
            return entry.text;

    std::optional<Row> row;
    // The bound connection wins when both are set; with neither, ObjectVariableNotSet is raised.
    if (link.connection)
        row = queryBound(*link.connection, request, byId);
    else if (link.object)
        row = queryLateBound(*link.object, request, byId);
    else
        vb::raise(vb::err::ObjectVariableNotSet, QStringLiteral("scriptrun"));
    // A source that is not found gives empty text and is not remembered, so a later request
    // queries again.
    if (!row)
        return {};
    // The id is kept as an integer through CInt and compared as a double on lookup.
    m_entries.push_back(
        Entry{vb::CInt(row->id), vb::CStr(row->name).trimmed(), vb::CStr(row->text)});
    return m_entries.back().text;
}

} // namespace scriptrun
