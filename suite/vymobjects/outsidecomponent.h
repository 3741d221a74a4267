#pragma once

#include "vb/dispatch.h"

#include <QHash>
#include <QString>

#include <functional>

namespace vymobjects {

// A business component of the suite that is not installed with this system. It takes the
// session values its callers assign (connection, company, user …) and reads them back; a property
// never assigned reads as a part of the component, itself Empty as a value; the first operation
// asked of it tells the user, in the system's own box, that what it is for is not installed (the
// operations after it are silent). So no command that reaches for it fails or crashes.
class OutsideComponent : public vb::Dispatch {
public:
    // Tells the user that the operation of the component is not installed; the system's box by
    // default, replaceable in tests.
    using Notifier = std::function<void(const QString &className, const QString &operation)>;

    explicit OutsideComponent(QString className);

    int memberId(const QString &name) const override;
    vb::Variant invoke(int memberId, vb::CallKind kind, std::span<vb::Variant> args) override;
    QString className() const override { return m_className; }

    static void setNotifier(Notifier notifier);

private:
    QString m_className;
    mutable QHash<QString, int> m_ids; // member names as callers wrote them, by lower-case name
    mutable QStringList m_names;
    QHash<int, vb::Variant> m_values;
    bool m_told = false;
};

} // namespace vymobjects
