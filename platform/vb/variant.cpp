/*
 * Implements reference counting for object references, the storage management of Variant's union,
 * and SafeArray's bounds, subscripting and ReDim. A Variant keeps at most one union member alive,
 * chosen by m_type. copyFrom and moveFrom construct that member into storage holding nothing live,
 * clear destroys it and leaves the value Empty, and the assignments move the old value into a
 * local so it is released only after the new one is in place. SafeArray stores its elements in one
 * vector with the first subscript varying fastest, and elementCount checks every size before the
 * storage changes.
 */
#include "variant.h"

#include "dispatch.h"
#include "error.h"

namespace vb {

DispatchRef::DispatchRef(Dispatch *object) : m_object(object)
{
    if (m_object)
        m_object->addRef();
}

DispatchRef::DispatchRef(const DispatchRef &other) : DispatchRef(other.m_object) {}

// Adding the new reference before releasing the old keeps a self-assignment from dropping an
// object's last reference.
DispatchRef &DispatchRef::operator=(const DispatchRef &other)
{
    if (other.m_object)
        other.m_object->addRef();
    if (m_object)
        m_object->release();
    m_object = other.m_object;
    return *this;
}

DispatchRef &DispatchRef::operator=(DispatchRef &&other) noexcept
{
    if (this != &other) {
        if (m_object)
            m_object->release();
        m_object = other.m_object;
        other.m_object = nullptr;
    }
    return *this;
}

DispatchRef::~DispatchRef()
{
    if (m_object)
        m_object->release();
}

// The Variant takes a reference of its own; v's reference is released when the parameter is
// destroyed.
Variant::Variant(DispatchRef v) noexcept : m_type(VarType::Object)
{
    m_u.obj = v.get();
    if (m_u.obj)
        m_u.obj->addRef();
}

Variant::Variant(std::shared_ptr<SafeArray> array) noexcept : m_type(VarType::Array)
{
    // The union holds no live member here, so the shared pointer is constructed in place rather
    // than assigned.
    new (&m_u.arr) std::shared_ptr<SafeArray>(std::move(array));
}

void Variant::copyOwned(const Variant &other)
{
    // The constructor already set m_type to other's type; Empty records that no union member
    // exists until copyFrom builds one and sets the type.
    m_type = VarType::Empty;
    copyFrom(other);
}

void Variant::moveOwned(Variant &other) noexcept
{
    m_type = VarType::Empty;
    moveFrom(other);
}

// The value held before is released only once the new one is in place: releasing an object can
// run script code (Class_Terminate) that reads or assigns this same variable.
Variant &Variant::assignOwned(const Variant &other)
{
    if (this != &other) {
        Variant copy(other); // the source may live inside this value (an array element)
        // Moving out leaves this Empty with nothing live, as moveFrom requires; old is destroyed
        // only when the function returns.
        const Variant old(std::move(*this));
        moveFrom(copy);
    }
    return *this;
}

Variant &Variant::moveAssignOwned(Variant &other) noexcept
{
    if (this != &other) {
        // Taken first because other may lie inside an array that this holds, which old releases on
        // return.
        Variant taken(std::move(other));
        const Variant old(std::move(*this));
        moveFrom(taken);
    }
    return *this;
}

void Variant::replaceOwned(VarType type, int64_t bits) noexcept
{
    // After the move this holds nothing live, so the 8 bytes can be written directly.
    const Variant old(std::move(*this));
    m_u.i64 = bits;
    m_type = type;
}

void Variant::releaseOwned() noexcept
{
    clear();
}

void Variant::clear() noexcept
{
    // Empty before an object or an array of them is released, for the Class_Terminate that may
    // run and read or assign this same variable.
    switch (m_type) {
    case VarType::String: m_u.str.~QString(); break;
    case VarType::Array: {
        // The array is moved into a local and released on return, after this is already Empty.
        const std::shared_ptr<SafeArray> array(std::move(m_u.arr));
        m_u.arr.~shared_ptr();
        m_type = VarType::Empty;
        m_u.i64 = 0;
        return;
    }
    case VarType::Object: {
        const auto object = m_u.obj;
        m_type = VarType::Empty;
        m_u.i64 = 0;
        if (object)
            object->release();
        return;
    }
    default: break;
    }
    m_type = VarType::Empty;
    m_u.i64 = 0;
}

// Precondition: this holds no live union member. Strings and arrays are copy-constructed, and
// objects get another reference.
void Variant::copyFrom(const Variant &other)
{
    switch (other.m_type) {
    case VarType::String: new (&m_u.str) QString(other.m_u.str); break;
    case VarType::Array: new (&m_u.arr) std::shared_ptr<SafeArray>(other.m_u.arr); break;
    case VarType::Object:
        m_u.obj = other.m_u.obj;
        if (m_u.obj)
            m_u.obj->addRef();
        break;
    default: m_u.i64 = other.m_u.i64; break;
    }
    m_type = other.m_type;
}

void Variant::moveFrom(Variant &other) noexcept
{
    switch (other.m_type) {
    case VarType::String:
        new (&m_u.str) QString(std::move(other.m_u.str));
        // The union does not destroy its members, so the moved-from string is destroyed here.
        other.m_u.str.~QString();
        break;
    case VarType::Array:
        new (&m_u.arr) std::shared_ptr<SafeArray>(std::move(other.m_u.arr));
        other.m_u.arr.~shared_ptr();
        break;
    default: m_u.i64 = other.m_u.i64; break; // an object reference moves with its count
    }
    m_type = other.m_type;
    other.m_type = VarType::Empty;
    other.m_u.i64 = 0;
}

bool Variant::isNumberType() const
{
    switch (m_type) {
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: return true;
    default: return false;
    }
}

const SafeArray &Variant::asArray() const
{
    return *m_u.arr;
}

SafeArray &Variant::mutableArray()
{
    // Precondition: the value is an array. Any other Variant holding the same array makes the
    // count greater than one, and the copy then copies every element.
    if (m_u.arr.use_count() > 1)
        m_u.arr = std::make_shared<SafeArray>(*m_u.arr);
    return *m_u.arr;
}

std::shared_ptr<SafeArray> Variant::sharedArray() const
{
    return m_type == VarType::Array ? m_u.arr : nullptr;
}

int Variant::varType() const
{
    // Array (0x2000) | Variant (12) gives 0x200C for every array.
    if (m_type == VarType::Array)
        return int(VarType::Array) | int(VarType::Variant);
    return int(m_type);
}

QString Variant::typeName() const
{
    switch (m_type) {
    case VarType::Empty: return QStringLiteral("Empty");
    case VarType::Null: return QStringLiteral("Null");
    case VarType::Integer: return QStringLiteral("Integer");
    case VarType::Long: return QStringLiteral("Long");
    case VarType::Single: return QStringLiteral("Single");
    case VarType::Double: return QStringLiteral("Double");
    case VarType::Currency: return QStringLiteral("Currency");
    case VarType::Date: return QStringLiteral("Date");
    case VarType::String: return QStringLiteral("String");
    case VarType::Object: return m_u.obj ? m_u.obj->className() : QStringLiteral("Nothing");
    case VarType::Error: return QStringLiteral("Error");
    case VarType::Boolean: return QStringLiteral("Boolean");
    case VarType::Byte: return QStringLiteral("Byte");
    case VarType::Array: return QStringLiteral("Variant()");
    default: return QStringLiteral("Unknown");
    }
}

bool Variant::sameAs(const Variant &other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case VarType::Empty:
    case VarType::Null: return true;
    case VarType::String: return m_u.str == other.m_u.str;
    // Arrays and objects compare by identity, not by contents; Single and Double compare with ==,
    // so a NaN is not the same as itself.
    case VarType::Array: return m_u.arr == other.m_u.arr;
    case VarType::Object: return m_u.obj == other.m_u.obj;
    case VarType::Boolean: return m_u.b == other.m_u.b;
    case VarType::Byte: return m_u.u8 == other.m_u.u8;
    case VarType::Integer: return m_u.i16 == other.m_u.i16;
    case VarType::Long:
    case VarType::Error: return m_u.i32 == other.m_u.i32;
    case VarType::Single: return m_u.f == other.m_u.f;
    case VarType::Double:
    case VarType::Date: return m_u.d == other.m_u.d;
    default: return m_u.i64 == other.m_u.i64;
    }
}

SafeArray::SafeArray(std::vector<ArrayBound> bounds)
{
    redim(std::move(bounds));
}

int32_t SafeArray::lowerBound(int dimension) const
{
    if (dimension < 1 || dimension > dimensions())
        raise(err::SubscriptOutOfRange);
    return m_bounds[dimension - 1].lower;
}

int32_t SafeArray::upperBound(int dimension) const
{
    if (dimension < 1 || dimension > dimensions())
        raise(err::SubscriptOutOfRange);
    return m_bounds[dimension - 1].upper();
}

std::size_t SafeArray::offsetOf(std::span<const int32_t> subscripts) const
{
    // An array declared without bounds ("Dim d()") has no element, not even one with no subscripts.
    if (m_bounds.empty() || subscripts.size() != m_bounds.size())
        raise(err::SubscriptOutOfRange);
    std::size_t offset = 0;
    std::size_t stride = 1;
    for (std::size_t i = 0; i < subscripts.size(); ++i) {
        const ArrayBound &b = m_bounds[i];
        // Computed in 64 bits so subtracting the lower bound cannot overflow. With bounds
        // {1,2},{0,3}, subscripts {2,2} give 1 + 2*2 = 5.
        const int64_t index = int64_t(subscripts[i]) - b.lower;
        if (index < 0 || index >= b.count)
            raise(err::SubscriptOutOfRange);
        offset += std::size_t(index) * stride;
        stride *= std::size_t(b.count);
    }
    return offset;
}

static std::size_t elementCount(const std::vector<ArrayBound> &bounds)
{
    if (bounds.size() > std::size_t(SafeArray::kMaxDimensions))
        raise(err::SubscriptOutOfRange);
    std::size_t total = 1;
    for (const ArrayBound &b : bounds) {
        if (b.count < 0)
            raise(err::SubscriptOutOfRange);
        // Checked before multiplying: a product that wrapped round would leave subscripts within
        // their bounds pointing past the storage.
        if (b.count != 0 && total > SafeArray::kMaxElements / std::size_t(b.count))
            raise(err::OutOfMemory);
        total *= std::size_t(b.count);
    }
    // No bounds at all means no elements, not the single element the empty product would give.
    return bounds.empty() ? 0 : total;
}

void SafeArray::redim(std::vector<ArrayBound> bounds)
{
    // The count is checked before anything is assigned, so a raised error leaves the bounds and
    // the values as they were.
    const std::size_t total = elementCount(bounds);
    m_bounds = std::move(bounds);
    m_data.assign(total, Variant());
}

void SafeArray::redimPreserve(std::vector<ArrayBound> bounds)
{
    if (!m_bounds.empty()) {
        if (bounds.size() != m_bounds.size())
            raise(err::SubscriptOutOfRange);
        // Every dimension but the last must keep its lower bound and count; the last may change
        // both. An array with no bounds yet accepts any bounds.
        for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
            if (bounds[i].lower != m_bounds[i].lower || bounds[i].count != m_bounds[i].count)
                raise(err::SubscriptOutOfRange);
        }
    }
    // With the first subscript varying fastest, changing the last dimension only truncates or
    // extends the storage.
    const std::size_t total = elementCount(bounds);
    m_bounds = std::move(bounds);
    // Growing {1,2},{0,3} to {1,2},{0,5} goes from 6 to 10 elements: the first 6 keep their places
    // and 4 Empty ones follow.
    m_data.resize(total);
}

std::shared_ptr<SafeArray> SafeArray::fromList(std::vector<Variant> values)
{
    auto array = std::make_shared<SafeArray>();
    // The count is values.size() with lower bound 0, so an empty list gives an upper bound of -1.
    array->m_bounds = {ArrayBound{0, static_cast<int32_t>(values.size())}};
    array->m_data = std::move(values);
    return array;
}

} // namespace vb
