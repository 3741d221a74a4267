#pragma once

#include "vb/dispatch.h"

#include <QHash>
#include <QString>

#include <functional>

namespace vymobjects {

// A business component of the suite that is not installed with this system. It takes the
// session values its callers assign (connection, company, user …) and reads them back; a property
// never assigned reads as a part of the component, itself Empty as a value; the first operation
// asked of it tells the user, in the system's own message box, what it would have opened (the
// operations after it are silent). So no command that reaches for it fails or crashes.
class OutsideComponent : public vb::Dispatch {
public:
    // Shows the message; the system's dialog service by default, replaceable in tests.
    using Notifier = std::function<void(const QString &message, const QString &title)>;

    OutsideComponent(QString className, QString description);

    int memberId(const QString &name) const override;
    vb::Variant invoke(int memberId, vb::CallKind kind, std::span<vb::Variant> args) override;
    QString className() const override { return m_className; }

    // The message an operation shows: "«description» … (operation)".
    QString message(const QString &operation) const;

    static void setNotifier(Notifier notifier);

private:
    QString m_className;
    QString m_description;
    mutable QHash<QString, int> m_ids; // member names as callers wrote them, by lower-case name
    mutable QStringList m_names;
    QHash<int, vb::Variant> m_values;
    bool m_told = false;
};

} // namespace vymobjects
