#pragma once

#include "variant.h"

#include <QString>

#include <atomic>
#include <memory>
#include <span>

namespace vb {

// How a member is reached, as VB's late binding distinguishes it.
enum class CallKind : uint8_t {
    Method = 1,      // obj.Name args, or a call whose result is used
    PropertyGet = 2, // obj.Name(args) read
    PropertyLet = 4, // obj.Name(args) = value
    PropertySet = 8, // Set obj.Name(args) = object
};

// The member id of an object's default member (DISPID_VALUE).
constexpr int kDefaultMember = 0;
constexpr int kUnknownMember = -1;

// Walks a collection for For Each.
class Enumerator {
public:
    virtual ~Enumerator() = default;
    // Fills `item` with the next element; false at the end.
    virtual bool next(Variant &item) = 0;
};

// An object that scripts and late-bound callers reach by member name (VB's IDispatch).
// Lifetime is reference counted through DispatchRef; an object starts with no references and
// is deleted when the last reference goes.
//
// Arguments: `args` holds the caller's arguments in source order; a left-out argument is
// Variant::missing(). Writing to args[i] writes back to a by-reference argument of the caller.
// For PropertyLet and PropertySet the assigned value is the last element of `args`.
class Dispatch {
public:
    virtual ~Dispatch() = default;

    // The member id of a name, compared without regard to case; kUnknownMember when there is none.
    virtual int memberId(const QString &name) const = 0;
    // Carries out a member; raises vb::Error (438 for a member or call kind it does not have).
    virtual Variant invoke(int memberId, CallKind kind, std::span<Variant> args) = 0;
    // The class name TypeName reports.
    virtual QString className() const = 0;
    // For Each support; null when the object is not a collection.
    virtual std::unique_ptr<Enumerator> enumerate() { return nullptr; }

    void addRef() { m_refs.fetch_add(1, std::memory_order_relaxed); }
    void release()
    {
        if (m_refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

protected:
    Dispatch() = default;
    Dispatch(const Dispatch &) = delete;
    Dispatch &operator=(const Dispatch &) = delete;

private:
    std::atomic<int> m_refs{0};
};

} // namespace vb
