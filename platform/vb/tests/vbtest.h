#pragma once

#include "vb/dispatch.h"
#include "vb/error.h"
#include "vb/variant.h"

#include <functional>

// The VB error number an expression raises, 0 when it raises none.
inline int vbErrorOf(const std::function<void()> &expression)
{
    try {
        expression();
    } catch (const vb::Error &e) {
        return e.number();
    }
    return 0;
}

// An object whose default member reads as the value it holds, as a recordset field does.
class Field : public vb::Dispatch {
public:
    explicit Field(vb::Variant value) : m_value(std::move(value)) {}
    int memberId(const QString &) const override { return vb::kUnknownMember; }
    vb::Variant invoke(int id, vb::CallKind, std::span<vb::Variant>) override
    {
        if (id != vb::kDefaultMember)
            vb::raise(vb::err::ObjectDoesNotSupportProperty);
        return m_value;
    }
    QString className() const override { return QStringLiteral("Field"); }

private:
    vb::Variant m_value;
};

inline vb::Variant field(vb::Variant value)
{
    return vb::Variant(vb::DispatchRef(new Field(std::move(value))));
}
