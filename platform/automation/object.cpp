/*
 * Implements the checked argument access of Args and the forwarding of arguments to an object's
 * default member.
 */
#include "object.h"

namespace automation {

vb::Variant &Args::at(int index) const
{
    if (index < 0 || index >= count())
        vb::raise(vb::err::WrongArgumentCount);
    return m_args[index];
}

vb::Variant Args::value(int index, const vb::Variant &fallback) const
{
    return isMissing(index) ? fallback : m_args[index];
}

void Args::expect(int min, int max) const
{
    int given = count();
    // Trailing left-out arguments do not count toward min, but count() with them included is
    // checked against max: f(1, , ) with min 2 raises 450.
    while (given > 0 && m_args[given - 1].isMissing())
        --given;
    if (given < min || count() > max)
        vb::raise(vb::err::WrongArgumentCount);
}

vb::Variant applyDefaultMember(const vb::Variant &value, Args args)
{
    // With no arguments, or for a value that is not an object or is a null object, the value is
    // returned unchanged.
    if (args.count() == 0 || !value.isObject() || !value.objectPointer())
        return value;
    std::vector<vb::Variant> arguments;
    arguments.reserve(size_t(args.count()));
    for (int i = 0; i < args.count(); ++i)
        arguments.push_back(args.at(i));
    return value.asObject()->invoke(vb::kDefaultMember, vb::CallKind::PropertyGet, arguments);
}

} // namespace automation
