/*
 * Implements VB's Collection as a vector of value and key pairs, searched in order. position()
 * turns a 1-based index or a case-insensitive key into a vector index and raises an error on a
 * miss; add, item and remove all go through it. members() publishes Add, Item, Count and Remove,
 * with Item as the default member, and enumerate() hands For Each a copy of the values.
 */
#include "collection.h"

#include "vb/conversion.h"

namespace automation {

namespace {

// The enumerator owns a copy of the values, so changing the collection during For Each does not
// change what it walks.
class ItemEnumerator : public vb::Enumerator {
public:
    explicit ItemEnumerator(std::vector<vb::Variant> items) : m_items(std::move(items)) {}
    bool next(vb::Variant &item) override
    {
        if (m_next >= m_items.size())
            return false;
        item = m_items[m_next++];
        return true;
    }

private:
    std::vector<vb::Variant> m_items;
    std::size_t m_next = 0;
};

// A parameter counts as given unless it was left out of the call.
bool given(const vb::Variant &value)
{
    return !value.isMissing();
}

} // namespace

int Collection::position(const vb::Variant &indexOrKey) const
{
    // A string is always taken as a key, even a string of digits. Keys are stored lower case, so
    // lowering the request makes the match ignore case, and unkeyed entries have empty keys that
    // never match.
    if (indexOrKey.isString()) {
        const QString key = indexOrKey.asString().toLower();
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (!m_items[i].key.isEmpty() && m_items[i].key == key)
                return static_cast<int>(i);
        vb::raise(vb::err::InvalidProcedureCall, QStringLiteral("Collection"));
    }
    // Anything else is converted to a Long and counts from 1: with three items, 3 gives position 2
    // and 4 raises 9.
    const int32_t index = vb::CLng(indexOrKey);
    if (index < 1 || index > count())
        vb::raise(vb::err::SubscriptOutOfRange, QStringLiteral("Collection"));
    return index - 1;
}

void Collection::add(const vb::Variant &item, const vb::Variant &key, const vb::Variant &before,
                     const vb::Variant &after)
{
    // Giving both Before and After raises error 5.
    if (given(before) && given(after))
        vb::raise(vb::err::InvalidProcedureCall, QStringLiteral("Collection"));
    Entry entry{item, {}};
    // The key is checked before the position is looked up, so a bad or repeated key raises while
    // the collection is still unchanged.
    if (given(key)) {
        entry.key = vb::CStr(key).toLower();
        // An empty key string raises 5, because an empty key means no key.
        if (entry.key.isEmpty())
            vb::raise(vb::err::InvalidProcedureCall, QStringLiteral("Collection"));
        for (const Entry &existing : m_items)
            if (existing.key == entry.key)
                vb::raise(kKeyInUse, QStringLiteral("Collection"));
    }
    std::size_t at = m_items.size();
    // Before puts the item at the position found and After puts it one past it: with A, B, C and
    // After 2, the result is A, B, new, C.
    if (given(before))
        at = static_cast<std::size_t>(position(before));
    else if (given(after))
        at = static_cast<std::size_t>(position(after)) + 1;
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
}

const vb::Variant &Collection::item(const vb::Variant &indexOrKey) const
{
    return m_items[static_cast<std::size_t>(position(indexOrKey))].value;
}

void Collection::remove(const vb::Variant &indexOrKey)
{
    // Later items move down one place, so their indexes drop by one.
    m_items.erase(m_items.begin() + position(indexOrKey));
}

std::unique_ptr<vb::Enumerator> Collection::enumerate()
{
    std::vector<vb::Variant> items;
    items.reserve(m_items.size());
    for (const Entry &entry : m_items)
        items.push_back(entry.value);
    return std::make_unique<ItemEnumerator>(std::move(items));
}

const Members<Collection> &Collection::members()
{
    static const auto table
        = Members<Collection>(QStringLiteral("Collection"))
              .method(QStringLiteral("Add"),
                      [](Collection &c, Args a) {
                          // Add takes one to four arguments; any that were left out reach add() as
                          // missing.
                          a.expect(1, 4);
                          c.add(a.at(0), a.value(1, vb::Variant::missing()),
                                a.value(2, vb::Variant::missing()),
                                a.value(3, vb::Variant::missing()));
                          return vb::Variant();
                      })
              .method(QStringLiteral("Item"),
                      [](Collection &c, Args a) {
                          a.expect(1, 1);
                          return c.item(a.at(0));
                      })
              .property(QStringLiteral("Count"),
                        [](Collection &c, Args) { return vb::Variant(int32_t(c.count())); })
              .method(QStringLiteral("Remove"),
                      [](Collection &c, Args a) {
                          a.expect(1, 1);
                          c.remove(a.at(0));
                          return vb::Variant();
                      })
              .defaultMember(QStringLiteral("Item"));
    return table;
}

} // namespace automation
