/*
 * Stores named values case-insensitively: keys are lowercased, but each entry keeps the name as it
 * was last written. A value equal to its default is not stored. save() writes a header of magic,
 * version and entry count, then a name and a type-tagged value for each entry. load() rebuilds a
 * bag from those bytes and rejects any mismatch or read error as a whole.
 */
#include "propertybag.h"

#include "vb/error.h"

#include <QDataStream>
#include <QIODevice>

namespace ui {

namespace {

constexpr quint32 kMagic = 0x50424147; // "PBAG"
constexpr quint16 kVersion = 1;

void writeValue(QDataStream &out, const vb::Variant &v)
{
    // The type is written first as a 16-bit tag, so readValue knows how many bytes follow.
    out << static_cast<quint16>(v.type());
    switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null: break;
    case vb::VarType::Boolean: out << v.asBool(); break;
    case vb::VarType::Byte: out << v.asByte(); break;
    case vb::VarType::Integer: out << v.asInteger(); break;
    case vb::VarType::Long: out << v.asLong(); break;
    case vb::VarType::Single: out << v.asSingle(); break;
    case vb::VarType::Double: out << v.asDouble(); break;
    case vb::VarType::Currency: out << static_cast<qint64>(v.asCurrency().scaled); break;
    case vb::VarType::Date: out << v.asDate().serial; break;
    case vb::VarType::String: out << v.asString(); break;
    // Only scalar types are written. Any other type raises TypeMismatch and leaves the stream
    // part-written.
    default: vb::raise(vb::err::TypeMismatch, QStringLiteral("PropertyBag"));
    }
}

bool readValue(QDataStream &in, vb::Variant &v)
{
    quint16 type = 0;
    in >> type;
    switch (static_cast<vb::VarType>(type)) {
    case vb::VarType::Empty: v = vb::Variant(); break;
    case vb::VarType::Null: v = vb::Variant::null(); break;
    case vb::VarType::Boolean: { bool b; in >> b; v = b; break; }
    case vb::VarType::Byte: { quint8 b; in >> b; v = static_cast<uint8_t>(b); break; }
    case vb::VarType::Integer: { qint16 i; in >> i; v = static_cast<int16_t>(i); break; }
    case vb::VarType::Long: { qint32 i; in >> i; v = static_cast<int32_t>(i); break; }
    case vb::VarType::Single: { float f; in >> f; v = f; break; }
    case vb::VarType::Double: { double d; in >> d; v = d; break; }
    // Currency travels as its scaled 64-bit integer and Date as its serial double, which is how
    // writeValue stores them.
    case vb::VarType::Currency: { qint64 c; in >> c; v = vb::Currency{c}; break; }
    case vb::VarType::Date: { double d; in >> d; v = vb::Date{d}; break; }
    case vb::VarType::String: { QString s; in >> s; v = s; break; }
    // An unknown tag stops loading instead of guessing how much data the value takes.
    default: return false;
    }
    // A truncated payload shows up here as a bad stream status.
    return in.status() == QDataStream::Ok;
}

} // namespace

void PropertyBag::WriteProperty(const QString &name, const vb::Variant &value,
                                const vb::Variant &defaultValue)
{
    const QString key = name.toLower();
    // Writing the default erases the entry. For example, WriteProperty("Width", 100, 100) removes
    // Width, so a later read returns whatever default the reader passes.
    if (value.sameAs(defaultValue))
        m_values.erase(key);
    else
        m_values[key] = Entry{name, value};
}

vb::Variant PropertyBag::ReadProperty(const QString &name, const vb::Variant &defaultValue) const
{
    const auto it = m_values.find(name.toLower());
    // The caller's default comes back for any missing name, so absent and default-valued
    // properties read the same.
    return it == m_values.end() ? defaultValue : it->second.value;
}

bool PropertyBag::contains(const QString &name) const
{
    return m_values.count(name.toLower()) > 0;
}

QStringList PropertyBag::names() const
{
    QStringList result;
    for (const auto &[key, entry] : m_values)
        result << entry.name;
    return result;
}

QByteArray PropertyBag::save() const
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // Pinning the stream version keeps the byte layout the same whichever Qt version reads it
    // back.
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kVersion << static_cast<quint32>(m_values.size());
    for (const auto &[key, entry] : m_values) {
        out << entry.name;
        writeValue(out, entry.value);
    }
    return data;
}

std::optional<PropertyBag> PropertyBag::load(const QByteArray &data)
{
    QDataStream in(data);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, count = 0;
    quint16 version = 0;
    in >> magic >> version >> count;
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion)
        return std::nullopt;
    PropertyBag bag;
    // The loop follows the count read from the data. A short stream fails the status check instead
    // of producing a partial bag.
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        vb::Variant value;
        in >> name;
        if (in.status() != QDataStream::Ok || !readValue(in, value))
            return std::nullopt;
        // Names that lowercase alike collapse into one entry; the last one read wins.
        bag.m_values[name.toLower()] = Entry{name, value};
    }
    return bag;
}

} // namespace ui
