#pragma once

#include "object.h"

#include <QString>

#include <vector>

namespace automation {

// VB's Collection: items kept in order, counted from 1, optionally reached by a text key that
// ignores case. Add(Item, [Key], [Before], [After]), Item (the default member), Count, Remove;
// For Each walks the items in order. A bad index raises 9, an unknown key 5, a repeated key 457.
class Collection : public Object<Collection> {
public:
    static constexpr int kKeyInUse = 457;

    int count() const { return static_cast<int>(m_items.size()); }
    // `before` and `after` are 1-based positions or keys; at most one of them may be given.
    void add(const vb::Variant &item, const vb::Variant &key = vb::Variant::missing(),
             const vb::Variant &before = vb::Variant::missing(),
             const vb::Variant &after = vb::Variant::missing());
    const vb::Variant &item(const vb::Variant &indexOrKey) const;
    void remove(const vb::Variant &indexOrKey);

    std::unique_ptr<vb::Enumerator> enumerate() override;
    static const Members<Collection> &members();

private:
    struct Entry {
        vb::Variant value;
        QString key; // lower case; empty for none
    };
    // 0-based position of an index or key; raises 9 or 5 when there is none.
    int position(const vb::Variant &indexOrKey) const;

    std::vector<Entry> m_items;
};

} // namespace automation
