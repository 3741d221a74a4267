#pragma once

// The objects the language itself provides: Err, Scripting.Dictionary and RegExp with its match
// objects. All are Dispatch objects published through member tables.

#include "automation/object.h"

#include <QHash>
#include <QRegularExpression>

#include <vector>

namespace vbscript {

class ErrObject : public automation::Object<ErrObject> {
public:
    static const automation::Members<ErrObject> &members();

    void set(const vb::Error &error);
    void clear();
    // Err.Raise: the standard description when none is given.
    [[noreturn]] void raise(int number, const QString &source, const QString &description) const;

private:
    int m_number = 0;
    QString m_description;
    QString m_source;
    QString m_helpFile;
    int m_helpContext = 0;
};

// Scripting.Dictionary: keys in insertion order, compared as VB compares them (Text mode ignores
// case for string keys).
class Dictionary : public automation::Object<Dictionary> {
public:
    ~Dictionary() override;
    static const automation::Members<Dictionary> &members();
    std::unique_ptr<vb::Enumerator> enumerate() override;

    int count() const { return static_cast<int>(m_keys.size()) - m_removed; }
    bool exists(const vb::Variant &key) const { return find(key) >= 0; }
    void add(const vb::Variant &key, const vb::Variant &value);
    // Item read: a missing key is added with an Empty value, as the original object does.
    vb::Variant item(const vb::Variant &key);
    void setItem(const vb::Variant &key, const vb::Variant &value);
    void remove(const vb::Variant &key);
    void removeAll();
    void setKey(const vb::Variant &oldKey, const vb::Variant &newKey);
    vb::Variant keys() const;
    vb::Variant items() const;
    int compareMode() const { return m_textMode ? 1 : 0; }
    void setCompareMode(int mode);

private:
    struct Key {
        QString text; // strings (folded in text mode) and numbers as their canonical text
        uint8_t kind; // 0 string, 1 number, 2 object, 3 other
        bool operator==(const Key &o) const { return kind == o.kind && text == o.text; }
    };
    friend size_t qHash(const Key &k, size_t seed) { return qHash(k.text, seed) ^ k.kind; }
    Key keyOf(const vb::Variant &key) const;
    int find(const vb::Variant &key) const;
    void rebuildIndex();

    std::vector<vb::Variant> m_keys;
    std::vector<vb::Variant> m_values;
    std::vector<bool> m_alive;
    QHash<Key, int> m_index;
    int m_removed = 0;
    bool m_textMode = false;
};

class RegExpObject : public automation::Object<RegExpObject> {
public:
    static const automation::Members<RegExpObject> &members();

private:
    const QRegularExpression &compiled() const;
    vb::Variant execute(const QString &text) const;
    bool test(const QString &text) const;
    QString replace(const QString &text, const QString &replacement) const;

    QString m_pattern;
    bool m_global = false;
    bool m_ignoreCase = false;
    bool m_multiline = false;
    mutable QRegularExpression m_compiled; // the pattern with the options it was compiled for
};

} // namespace vbscript
