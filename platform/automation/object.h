#pragma once

#include "vb/dispatch.h"
#include "vb/error.h"

#include <QHash>
#include <QString>

#include <functional>
#include <span>
#include <vector>

namespace automation {

// The arguments of one call, in source order, with checked access. Writing through at() writes
// back to a by-reference argument of the caller.
class Args {
public:
    explicit Args(std::span<vb::Variant> args) : m_args(args) {}

    int count() const { return static_cast<int>(m_args.size()); }
    // Error 450 when the caller passed fewer arguments.
    vb::Variant &at(int index) const;
    // A missing argument is one left out of the call, or one past the end.
    bool isMissing(int index) const { return index >= count() || m_args[index].isMissing(); }
    // The argument, or `fallback` when it was left out.
    vb::Variant value(int index, const vb::Variant &fallback = {}) const;
    // Requires between min and max arguments (error 450 otherwise).
    void expect(int min, int max) const;

private:
    std::span<vb::Variant> m_args;
};

// Reads the default member of `value` with `args` when there are any: what late binding does
// with arguments given to a property that takes none ("obj.Items(0)" is "obj.Items.Item(0)").
vb::Variant applyDefaultMember(const vb::Variant &value, Args args);

// A class's published members: names bound to C++ callables, looked up without regard to case.
// Built once per class as a static table:
//
//   static const automation::Members<Grid> &members() {
//       static const auto table = automation::Members<Grid>("VSFlexGrid")
//           .property("Rows", [](Grid &g, Args) { return vb::Variant(g.rows()); },
//                             [](Grid &g, Args, const vb::Variant &v) { g.setRows(...); })
//           .method("AddItem", [](Grid &g, Args a) { ...; return vb::Variant(); })
//           .defaultMember("TextMatrix");
//       return table;
//   }
template <class T>
class Members {
public:
    using Getter = std::function<vb::Variant(T &, Args)>;
    using Setter = std::function<void(T &, Args, const vb::Variant &)>;
    using Method = std::function<vb::Variant(T &, Args)>;

    explicit Members(QString className) : m_className(std::move(className)) {}

    Members &property(const QString &name, Getter get, Setter let = {}, Setter set = {})
    {
        Entry &e = entry(name);
        e.get = std::move(get);
        e.let = std::move(let);
        e.set = std::move(set);
        return *this;
    }
    // A property without parameters that returns an object: arguments given to it go to that
    // object's default member.
    Members &objectProperty(const QString &name, Getter get)
    {
        entry(name).get = [get = std::move(get)](T &self, Args args) {
            return applyDefaultMember(get(self, Args({})), args);
        };
        return *this;
    }
    Members &method(const QString &name, Method call)
    {
        entry(name).call = std::move(call);
        return *this;
    }
    // The member reached by id 0: `obj(1)` and reading `obj` as a value.
    Members &defaultMember(const QString &name)
    {
        m_default = m_ids.value(name.toLower(), vb::kUnknownMember);
        return *this;
    }

    const QString &className() const { return m_className; }

    int memberId(const QString &name) const
    {
        // Scripts mostly spell a member as it was registered; that lookup needs no lower-cased
        // copy of the name, which a loop over many rows would otherwise allocate on every call.
        const auto exact = m_spelled.constFind(name);
        if (exact != m_spelled.constEnd())
            return *exact + 1;
        const int index = m_ids.value(name.toLower(), -1);
        return index < 0 ? vb::kUnknownMember : index + 1;
    }

    vb::Variant invoke(T &self, int id, vb::CallKind kind, std::span<vb::Variant> args) const
    {
        if (id == vb::kDefaultMember)
            id = m_default < 0 ? vb::kUnknownMember : m_default + 1;
        if (id < 1 || id > static_cast<int>(m_entries.size()))
            vb::raise(vb::err::ObjectDoesNotSupportProperty, m_className);
        const Entry &e = m_entries[id - 1];
        switch (kind) {
        case vb::CallKind::Method:
            if (e.call)
                return e.call(self, Args(args));
            if (e.get)
                return e.get(self, Args(args));
            break;
        case vb::CallKind::PropertyGet:
            if (e.get)
                return e.get(self, Args(args));
            if (e.call)
                return e.call(self, Args(args));
            break;
        case vb::CallKind::PropertyLet:
        case vb::CallKind::PropertySet: {
            const Setter &setter = (kind == vb::CallKind::PropertySet && e.set) ? e.set : e.let;
            if (setter && !args.empty()) {
                setter(self, Args(args.first(args.size() - 1)), args.back());
                return {};
            }
            break;
        }
        }
        vb::raise(vb::err::ObjectDoesNotSupportProperty, m_className);
    }

private:
    struct Entry {
        Getter get;
        Setter let;
        Setter set;
        Method call;
    };
    Entry &entry(const QString &name)
    {
        const QString key = name.toLower();
        auto it = m_ids.constFind(key);
        if (it != m_ids.constEnd()) {
            m_spelled.insert(name, *it);
            return m_entries[*it];
        }
        m_ids.insert(key, static_cast<int>(m_entries.size()));
        m_spelled.insert(name, static_cast<int>(m_entries.size()));
        m_entries.emplace_back();
        return m_entries.back();
    }

    QString m_className;
    QHash<QString, int> m_ids; // by lower-cased name
    QHash<QString, int> m_spelled; // by the names as registered
    std::vector<Entry> m_entries;
    int m_default = vb::kUnknownMember;
};

// Base for a C++ class that publishes itself through a static Members<T> table:
//   class Foo : public automation::Object<Foo> { public: static const Members<Foo> &members(); };
template <class T>
class Object : public vb::Dispatch {
public:
    int memberId(const QString &name) const override { return T::members().memberId(name); }
    vb::Variant invoke(int id, vb::CallKind kind, std::span<vb::Variant> args) override
    {
        return T::members().invoke(static_cast<T &>(*this), id, kind, args);
    }
    QString className() const override { return T::members().className(); }
};

} // namespace automation
