#pragma once

#include <QString>

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace vb {

class Dispatch;
class SafeArray;

// The type codes of VB's VarType function; arrays report Array | element type (Variant).
enum class VarType : uint16_t {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Error = 10,
    Boolean = 11,
    Variant = 12,
    Byte = 17,
    Array = 0x2000,
};

// 64-bit fixed point with four decimals, as VB's Currency: exact for sums of amounts.
struct Currency {
    int64_t scaled = 0; // value * 10000
    static constexpr int64_t scale = 10000;
    friend bool operator==(Currency, Currency) = default;
};

// Days since 30/12/1899; the fraction is the time of day. Negative days keep a positive
// time fraction (VB's convention: -1.25 is 29/12/1899 06:00).
struct Date {
    double serial = 0.0;
    friend bool operator==(Date, Date) = default;
};

// The error code VB passes for an argument the caller left out (DISP_E_PARAMNOTFOUND).
constexpr int32_t kMissingArgument = static_cast<int32_t>(0x80020004);

// Intrusive reference to an object reachable by name (VB's Object). Nothing is a null reference.
class DispatchRef {
public:
    DispatchRef() = default;
    DispatchRef(Dispatch *object); // NOLINT(google-explicit-constructor): VB's Set semantics
    DispatchRef(const DispatchRef &other);
    DispatchRef(DispatchRef &&other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
    DispatchRef &operator=(const DispatchRef &other);
    DispatchRef &operator=(DispatchRef &&other) noexcept;
    ~DispatchRef();

    Dispatch *get() const { return m_object; }
    Dispatch *operator->() const { return m_object; }
    Dispatch &operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    friend bool operator==(const DispatchRef &a, const DispatchRef &b) { return a.m_object == b.m_object; }

private:
    Dispatch *m_object = nullptr;
};

// VB's Variant: the value of script variables, database columns and grid cells.
// Copying copies the value (arrays too, lazily: an array is shared until one copy is written).
class Variant {
public:
    Variant() noexcept : m_type(VarType::Empty) { m_u.i64 = 0; }
    Variant(bool v) noexcept : m_type(VarType::Boolean) { m_u.i64 = bitsOf(v); }
    Variant(uint8_t v) noexcept : m_type(VarType::Byte) { m_u.i64 = bitsOf(v); }
    Variant(int16_t v) noexcept : m_type(VarType::Integer) { m_u.i64 = bitsOf(v); }
    Variant(int32_t v) noexcept : m_type(VarType::Long) { m_u.i64 = bitsOf(v); }
    Variant(float v) noexcept : m_type(VarType::Single) { m_u.i64 = bitsOf(v); }
    Variant(double v) noexcept : m_type(VarType::Double) { m_u.i64 = bitsOf(v); }
    Variant(Currency v) noexcept : m_type(VarType::Currency) { m_u.i64 = v.scaled; }
    Variant(Date v) noexcept : m_type(VarType::Date) { m_u.i64 = bitsOf(v.serial); }
    Variant(const QString &v) : m_type(VarType::String) { new (&m_u.str) QString(v); }
    Variant(QString &&v) noexcept : m_type(VarType::String) { new (&m_u.str) QString(std::move(v)); }
    Variant(const char16_t *v) : Variant(QString::fromUtf16(v)) {}
    Variant(const char *v) : Variant(QString::fromUtf8(v)) {}
    Variant(DispatchRef v) noexcept;
    Variant(std::shared_ptr<SafeArray> array) noexcept;
    // Other integer widths would silently pick an overload; name the VB type instead.
    Variant(int64_t) = delete;
    Variant(uint32_t) = delete;

    // Values of the plain types (numbers, dates, Booleans, Empty, Null, errors) are copied, moved
    // and dropped in place: the script engine makes and drops one for nearly every operation.
    [[gnu::always_inline]] Variant(const Variant &other) : m_type(other.m_type)
    {
        if (isPlain(m_type))
            m_u.i64 = other.m_u.i64;
        else
            copyOwned(other);
    }
    [[gnu::always_inline]] Variant(Variant &&other) noexcept : m_type(other.m_type)
    {
        if (isPlain(m_type))
            m_u.i64 = other.m_u.i64;
        else
            moveOwned(other);
        other.m_type = VarType::Empty;
        other.m_u.i64 = 0;
    }
    [[gnu::always_inline]] Variant &operator=(const Variant &other)
    {
        if (isPlain(m_type) && isPlain(other.m_type)) {
            m_u.i64 = other.m_u.i64;
            m_type = other.m_type;
            return *this;
        }
        return assignOwned(other);
    }
    [[gnu::always_inline]] Variant &operator=(Variant &&other) noexcept
    {
        if (isPlain(m_type) && isPlain(other.m_type)) {
            const int64_t bits = other.m_u.i64; // in this order, moving a value onto itself keeps it
            const VarType type = other.m_type;
            other.m_type = VarType::Empty;
            other.m_u.i64 = 0;
            m_u.i64 = bits;
            m_type = type;
            return *this;
        }
        return moveAssignOwned(other);
    }
    [[gnu::always_inline]] ~Variant()
    {
        if (!isPlain(m_type))
            releaseOwned();
    }

    // A number or a Boolean stored in place, the value held before dropped: no temporary to move
    // from and drop, for code that works out a value for every round of a loop.
    [[gnu::always_inline]] void setInteger(int16_t v) { setPlain(VarType::Integer, bitsOf(v)); }
    [[gnu::always_inline]] void setLong(int32_t v) { setPlain(VarType::Long, bitsOf(v)); }
    [[gnu::always_inline]] void setDouble(double v) { setPlain(VarType::Double, bitsOf(v)); }
    [[gnu::always_inline]] void setBool(bool v) { setPlain(VarType::Boolean, bitsOf(v)); }

    static Variant null() { Variant v; v.m_type = VarType::Null; return v; }
    static Variant error(int32_t code) { Variant v; v.m_type = VarType::Error; v.m_u.i64 = bitsOf(code); return v; }
    static Variant missing() { return error(kMissingArgument); }
    static Variant nothing() { return Variant(DispatchRef()); }

    VarType type() const { return m_type; }
    bool isEmpty() const { return m_type == VarType::Empty; }
    bool isNull() const { return m_type == VarType::Null; }
    bool isString() const { return m_type == VarType::String; }
    bool isObject() const { return m_type == VarType::Object; }
    bool isArray() const { return m_type == VarType::Array; }
    bool isError() const { return m_type == VarType::Error; }
    bool isMissing() const { return m_type == VarType::Error && m_u.i32 == kMissingArgument; }
    bool isNothing() const { return m_type == VarType::Object && m_u.obj == nullptr; }
    // Byte, Integer, Long, Single, Double, Currency: the types arithmetic keeps.
    bool isNumberType() const;

    // Raw accessors, unchecked: valid only after type() says the value is of that type.
    bool asBool() const { return m_u.b; }
    uint8_t asByte() const { return m_u.u8; }
    int16_t asInteger() const { return m_u.i16; }
    int32_t asLong() const { return m_u.i32; }
    float asSingle() const { return m_u.f; }
    double asDouble() const { return m_u.d; }
    Currency asCurrency() const { return Currency{m_u.i64}; }
    Date asDate() const { return Date{m_u.d}; }
    int32_t asError() const { return m_u.i32; }
    const QString &asString() const { return m_u.str; }
    DispatchRef asObject() const { return DispatchRef(m_u.obj); }
    Dispatch *objectPointer() const { return m_u.obj; }
    const SafeArray &asArray() const;
    // Writable access: detaches a shared array first, so other copies keep their values.
    SafeArray &mutableArray();
    std::shared_ptr<SafeArray> sharedArray() const;

    // VarType as VB reports it (Array | Variant for arrays).
    int varType() const;
    // VB's TypeName text ("Empty", "Null", "Integer", "String", "Variant()", a class name, "Nothing").
    QString typeName() const;

    // Identity, for containers and tests; VB's comparison rules live in the runtime's operators.
    bool sameAs(const Variant &other) const;

private:
    // A plain value as the 8 bytes it is stored in, written at once: a narrower write followed by
    // the 8-byte read of a copy or a move stalls the processor's store forwarding.
    template <class T> static int64_t bitsOf(T v) noexcept
    {
        int64_t bits = 0;
        std::memcpy(&bits, &v, sizeof v);
        return bits;
    }
    [[gnu::always_inline]] void setPlain(VarType type, int64_t bits) noexcept
    {
        if (!isPlain(m_type)) [[unlikely]] {
            replaceOwned(type, bits);
            return;
        }
        m_u.i64 = bits;
        m_type = type;
    }
    // Strings, objects and arrays own something; every other type is its 8 bytes.
    // Empty, Null and the numbers, nearly every value a loop handles, come before String: one test.
    static bool isPlain(VarType t)
    {
        if (t < VarType::String) [[likely]]
            return true;
        return t != VarType::String && t != VarType::Object && t != VarType::Array;
    }
    // The out-of-line halves for values that own something: `this` holds nothing yet (copyOwned,
    // moveOwned: construction) or anything (the assignments, releaseOwned).
    void copyOwned(const Variant &other);
    void moveOwned(Variant &other) noexcept;
    Variant &assignOwned(const Variant &other);
    Variant &moveAssignOwned(Variant &other) noexcept;
    void replaceOwned(VarType type, int64_t bits) noexcept;
    void releaseOwned() noexcept;
    void clear() noexcept;
    void copyFrom(const Variant &other);
    void moveFrom(Variant &other) noexcept;

    union U {
        U() : i64(0) {}
        ~U() {}
        bool b;
        uint8_t u8;
        int16_t i16;
        int32_t i32;
        int64_t i64;
        float f;
        double d;
        Dispatch *obj;
        QString str;
        std::shared_ptr<SafeArray> arr;
    } m_u;
    VarType m_type;
};

// One dimension of an array: VB allows any lower bound.
struct ArrayBound {
    int32_t lower = 0;
    int32_t count = 0;
    int32_t upper() const { return lower + count - 1; }
};

// VB's array of Variants, up to 60 dimensions, stored with the first subscript varying fastest
// (so ReDim Preserve, which may change only the last dimension, keeps the layout).
class SafeArray {
public:
    static constexpr int kMaxDimensions = 60;
    // A script's ReDim of hundreds of millions of elements would take the whole program down
    // when the memory runs out; past 2 GB of elements it is error 7 (out of memory), which a
    // script can handle.
    static constexpr std::size_t kMaxElements = (std::size_t(2) << 30) / sizeof(Variant);

    SafeArray() = default;
    explicit SafeArray(std::vector<ArrayBound> bounds);

    int dimensions() const { return static_cast<int>(m_bounds.size()); }
    const std::vector<ArrayBound> &bounds() const { return m_bounds; }
    // 1-based dimension, as LBound/UBound take it; error 9 outside the dimensions.
    int32_t lowerBound(int dimension = 1) const;
    int32_t upperBound(int dimension = 1) const;
    std::size_t size() const { return m_data.size(); }

    // Error 9 (subscript out of range) for a wrong count or an index outside its bounds.
    Variant &at(std::span<const int32_t> subscripts) { return m_data[offsetOf(subscripts)]; }
    const Variant &at(std::span<const int32_t> subscripts) const { return m_data[offsetOf(subscripts)]; }
    Variant &at(std::initializer_list<int32_t> subscripts) { return at(std::span(subscripts.begin(), subscripts.size())); }
    const Variant &at(std::initializer_list<int32_t> subscripts) const { return at(std::span(subscripts.begin(), subscripts.size())); }
    Variant &at(int32_t index) { return at(std::span<const int32_t>(&index, 1)); }
    const Variant &at(int32_t index) const { return at(std::span<const int32_t>(&index, 1)); }

    std::vector<Variant> &data() { return m_data; }
    const std::vector<Variant> &data() const { return m_data; }

    // ReDim: new bounds, values dropped. ReDim Preserve: only the last dimension may change.
    void redim(std::vector<ArrayBound> bounds);
    void redimPreserve(std::vector<ArrayBound> bounds);

    // A one-dimensional array with lower bound 0, as Array() and Split() return.
    static std::shared_ptr<SafeArray> fromList(std::vector<Variant> values);

private:
    std::size_t offsetOf(std::span<const int32_t> subscripts) const;

    std::vector<ArrayBound> m_bounds;
    std::vector<Variant> m_data;
};

} // namespace vb
