#pragma once

#include "vb/variant.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace ui {

// The persisted properties of a control. A value equal to its default is not stored, so a
// saved bag holds only what the designer or the user changed. Names ignore case, as in VB.
class PropertyBag {
public:
    void WriteProperty(const QString &name, const vb::Variant &value,
                       const vb::Variant &defaultValue = {});
    vb::Variant ReadProperty(const QString &name, const vb::Variant &defaultValue = {}) const;
    bool contains(const QString &name) const;
    QStringList names() const;
    bool isEmpty() const { return m_values.empty(); }

    // A versioned binary form. Only scalar values (no objects or arrays) can be stored.
    QByteArray save() const;
    // Fails (and leaves the bag as it was) on data that is not a saved bag.
    static std::optional<PropertyBag> load(const QByteArray &data);

private:
    struct Entry {
        QString name;
        vb::Variant value;
    };
    std::map<QString, Entry> m_values; // key: name in lower case
};

} // namespace ui
