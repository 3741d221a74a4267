/*
 * Implements the script runtime's Err, Dictionary and RegExp objects as automation objects. Each
 * class has a static members table, built once, that maps script names to lambdas calling its C++
 * methods, with argument counts checked by Args::expect. Dictionary keeps keys and values in
 * insertion order in parallel vectors. A hash index and tombstones for removed slots work
 * alongside these vectors. RegExp compiles its pattern lazily and returns Match objects inside a
 * ValueCollection. Failures are reported by throwing through raise helpers, not by return values.
 */
#include "objects.h"

#include "scripterror.h"
#include "valuerelease.h"

#include "vb/conversion.h"
#include "vb/strings.h"

using automation::Args;
using vb::Variant;

namespace vbscript {

namespace {

const QString &runtimeSource()
{
    // Default Source text for errors whose source is empty, used by both set and raise.
    static const QString source = QStringLiteral("Error en tiempo de ejecución de VBScript");
    return source;
}

QString describe(int number)
{
    // Falls back to a generic description when errorDescription has no text for the number.
    const QString text = errorDescription(number);
    return text.isEmpty() ? QStringLiteral("Error desconocido en tiempo de ejecución") : text;
}

} // namespace

// ---- Err

const automation::Members<ErrObject> &ErrObject::members()
{
    // Built once; each script-visible name is bound to a getter and, for writable properties, a
    // setter on the ErrObject fields. Number is the default member, so reading Err alone yields
    // the number.
    static const auto table
        = automation::Members<ErrObject>(QStringLiteral("ErrObject"))
              .property(
                  QStringLiteral("Number"), [](ErrObject &e, Args) { return Variant(e.m_number); },
                  [](ErrObject &e, Args, const Variant &v) { e.m_number = vb::CLng(v); })
              .property(
                  QStringLiteral("Description"),
                  [](ErrObject &e, Args) { return Variant(e.m_description); },
                  [](ErrObject &e, Args, const Variant &v) { e.m_description = vb::CStr(v); })
              .property(
                  QStringLiteral("Source"), [](ErrObject &e, Args) { return Variant(e.m_source); },
                  [](ErrObject &e, Args, const Variant &v) { e.m_source = vb::CStr(v); })
              .property(
                  QStringLiteral("HelpFile"),
                  [](ErrObject &e, Args) { return Variant(e.m_helpFile); },
                  [](ErrObject &e, Args, const Variant &v) { e.m_helpFile = vb::CStr(v); })
              .property(
                  QStringLiteral("HelpContext"),
                  [](ErrObject &e, Args) { return Variant(e.m_helpContext); },
                  [](ErrObject &e, Args, const Variant &v) { e.m_helpContext = vb::CLng(v); })
              .method(QStringLiteral("Clear"),
                      [](ErrObject &e, Args) {
                          e.clear();
                          return Variant();
                      })
              .method(QStringLiteral("Raise"),
                      [](ErrObject &e, Args a) -> Variant {
                          // Raise accepts one to five arguments but uses only number, source and
                          // description. A missing source or description is passed as empty, and
                          // raise fills it with a default. raise always throws, so this lambda
                          // never returns.
                          a.expect(1, 5);
                          e.raise(vb::CLng(a.at(0)), a.isMissing(1) ? QString() : vb::CStr(a.at(1)),
                                  a.isMissing(2) ? QString() : vb::CStr(a.at(2)));
                      })
              .defaultMember(QStringLiteral("Number"));
    return table;
}

void ErrObject::set(const vb::Error &error)
{
    // Copies a caught error's number, description and source, filling an empty description or
    // source with a default; HelpFile and HelpContext keep their old values.
    m_number = error.number();
    m_description = error.description().isEmpty() ? describe(error.number()) : error.description();
    m_source = error.source().isEmpty() ? runtimeSource() : error.source();
}

void ErrObject::clear()
{
    m_number = 0;
    m_description.clear();
    m_source.clear();
    m_helpFile.clear();
    m_helpContext = 0;
}

void ErrObject::raise(int number, const QString &source, const QString &description) const
{
    // Number 0 cannot be raised and gives InvalidProcedureCall instead.
    if (number == 0)
        vb::raise(vb::err::InvalidProcedureCall);
    throw vb::Error(number, description.isEmpty() ? describe(number) : description,
                    source.isEmpty() ? runtimeSource() : source);
}

// ---- Dictionary

namespace {

class ArrayEnumerator : public vb::Enumerator {
public:
    // Owns its own vector of items and yields them in order, so changes to the collection after
    // enumeration starts are not seen.
    explicit ArrayEnumerator(std::vector<Variant> items) : m_items(std::move(items)) {}
    bool next(Variant &item) override
    {
        // Keeps returning false once all items have been yielded.
        if (m_pos >= m_items.size())
            return false;
        item = m_items[m_pos++];
        return true;
    }

private:
    std::vector<Variant> m_items;
    size_t m_pos = 0;
};

} // namespace

const automation::Members<Dictionary> &Dictionary::members()
{
    // Item is the default member, so indexing the dictionary reads and writes entries; Keys and
    // Items return arrays built at the time of the call.
    static const auto table
        = automation::Members<Dictionary>(QStringLiteral("Dictionary"))
              .property(
                  QStringLiteral("Item"),
                  [](Dictionary &d, Args a) {
                      a.expect(1, 1);
                      // Reading a missing key is not an error here: item adds it with an Empty
                      // value.
                      return d.item(a.at(0));
                  },
                  [](Dictionary &d, Args a, const Variant &v) {
                      // Both setters store through setItem, which adds the key when it is absent.
                      a.expect(1, 1);
                      d.setItem(a.at(0), v);
                  },
                  [](Dictionary &d, Args a, const Variant &v) {
                      a.expect(1, 1);
                      d.setItem(a.at(0), v);
                  })
              .method(QStringLiteral("Add"),
                      [](Dictionary &d, Args a) {
                          a.expect(2, 2);
                          d.add(a.at(0), a.at(1));
                          return Variant();
                      })
              .method(QStringLiteral("Exists"),
                      [](Dictionary &d, Args a) {
                          a.expect(1, 1);
                          return Variant(d.exists(a.at(0)));
                      })
              .method(QStringLiteral("Remove"),
                      [](Dictionary &d, Args a) {
                          a.expect(1, 1);
                          d.remove(a.at(0));
                          return Variant();
                      })
              .method(QStringLiteral("RemoveAll"),
                      [](Dictionary &d, Args) {
                          d.removeAll();
                          return Variant();
                      })
              .method(QStringLiteral("Keys"), [](Dictionary &d, Args) { return d.keys(); })
              .method(QStringLiteral("Items"), [](Dictionary &d, Args) { return d.items(); })
              .property(QStringLiteral("Count"),
                        [](Dictionary &d, Args) { return Variant(d.count()); })
              .property(QStringLiteral("Key"), {},
                        [](Dictionary &d, Args a, const Variant &v) {
                            // Key has no getter; assigning Key(old) = new renames an entry in
                            // place, keeping its position and value.
                            a.expect(1, 1);
                            d.setKey(a.at(0), v);
                        })
              .property(
                  QStringLiteral("CompareMode"),
                  [](Dictionary &d, Args) { return Variant(d.compareMode()); },
                  [](Dictionary &d, Args, const Variant &v) { d.setCompareMode(vb::CLng(v)); })
              .defaultMember(QStringLiteral("Item"));
    return table;
}

Dictionary::~Dictionary()
{
    // Values are released before keys when the dictionary is destroyed.
    releaseValues(m_values);
    releaseValues(m_keys);
}

Dictionary::Key Dictionary::keyOf(const Variant &key) const
{
    // Maps a script key to a string plus a tag, so keys of different kinds never collide: 0 for
    // strings, 1 for numbers, 2 for objects, and 3 for the rest. All numeric kinds share tag 1, so
    // Integer 1, Long 1 and Double 1.0 all give "1" and are one key, while the string "1" is a
    // separate key.
    switch (key.type()) {
    case vb::VarType::String:
        // In text compare mode string keys are lowercased, so "A" and "a" are one key.
        return {m_textMode ? key.asString().toLower() : key.asString(), 0};
    case vb::VarType::Integer:
        return {QString::number(key.asInteger()), 1};
    case vb::VarType::Long:
        return {QString::number(key.asLong()), 1};
    case vb::VarType::Byte:
    case vb::VarType::Single:
    case vb::VarType::Double:
    case vb::VarType::Currency:
        // 17 significant digits keep distinct doubles apart, while whole values still print
        // without a decimal point.
        return {QString::number(vb::CDbl(key), 'g', 17), 1};
    case vb::VarType::Object:
        // Objects compare by pointer, so two references to the same object are one key.
        return {QString::number(reinterpret_cast<quintptr>(key.objectPointer()), 16), 2};
    case vb::VarType::Array:
        vb::raise(vb::err::TypeMismatch);
    default:
        // Empty and Null use only the type name, so each of them forms a single key.
        return {key.typeName() + u':' + (key.isEmpty() || key.isNull() ? QString() : vb::CStr(key)),
                3};
    }
}

int Dictionary::find(const Variant &key) const
{
    // -1 means the key is absent.
    return m_index.value(keyOf(key), -1);
}

void Dictionary::add(const Variant &key, const Variant &value)
{
    // A duplicate raises KeyAlreadyExists. Otherwise the new slot index is the current vector
    // size, which matches because removed slots stay in place until rebuildIndex.
    Key k = keyOf(key);
    if (m_index.contains(k))
        vbscript::raise(err::KeyAlreadyExists);
    m_index.insert(std::move(k), static_cast<int>(m_keys.size()));
    m_keys.push_back(key);
    m_values.push_back(value);
    m_alive.push_back(true);
}

Variant Dictionary::item(const Variant &key)
{
    // A missing key is added with an Empty value, and Empty is returned.
    const int i = find(key);
    if (i >= 0)
        return m_values[i];
    add(key, Variant());
    return {};
}

void Dictionary::setItem(const Variant &key, const Variant &value)
{
    const int i = find(key);
    if (i >= 0)
        m_values[i] = value;
    else
        add(key, value);
}

void Dictionary::remove(const Variant &key)
{
    const auto it = m_index.constFind(keyOf(key));
    if (it == m_index.constEnd())
        vbscript::raise(err::ElementNotFound);
    const int i = *it;
    m_index.erase(it);
    // Removal leaves a tombstone: the slot stays so later indexes still match m_index, and its key
    // and value are cleared to drop their references.
    m_alive[i] = false;
    m_keys[i] = Variant();
    m_values[i] = Variant();
    // Compacts only after more than 32 removals that also exceed half of count(). Example: 40
    // removals trigger it when count() returns 79 or less, since 79 / 2 is 39.
    if (++m_removed > 32 && m_removed > count() / 2)
        rebuildIndex();
}

void Dictionary::removeAll()
{
    // Clears every vector and the index together, so no tombstones remain.
    m_keys.clear();
    m_values.clear();
    m_alive.clear();
    m_index.clear();
    m_removed = 0;
}

void Dictionary::setKey(const Variant &oldKey, const Variant &newKey)
{
    const int i = find(oldKey);
    // The old key must exist and the new key must not; the entry keeps its slot, its value and its
    // place in the order.
    if (i < 0)
        vbscript::raise(err::ElementNotFound);
    Key k = keyOf(newKey);
    if (m_index.contains(k))
        vbscript::raise(err::KeyAlreadyExists);
    // oldKey is known to be present, so its index entry is dropped before the new key is mapped to
    // the same slot.
    m_index.remove(keyOf(oldKey));
    m_index.insert(std::move(k), i);
    m_keys[i] = newKey;
}

// Compacts the storage after many removals; the order of the remaining keys stays.
void Dictionary::rebuildIndex()
{
    // Live entries move into new vectors in their old order; every index entry is then recomputed,
    // because positions shift.
    std::vector<Variant> keys, values;
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (!m_alive[i])
            continue;
        keys.push_back(std::move(m_keys[i]));
        values.push_back(std::move(m_values[i]));
    }
    m_keys = std::move(keys);
    m_values = std::move(values);
    m_alive.assign(m_keys.size(), true);
    m_index.clear();
    for (size_t i = 0; i < m_keys.size(); ++i)
        m_index.insert(keyOf(m_keys[i]), static_cast<int>(i));
    m_removed = 0;
}

Variant Dictionary::keys() const
{
    std::vector<Variant> list;
    // Skips tombstones, so the array holds the live keys in insertion order.
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (m_alive[i])
            list.push_back(m_keys[i]);
    // The same order appears in Items, so Keys()(i) and Items()(i) belong to one entry.
    return Variant(vb::SafeArray::fromList(std::move(list)));
}

Variant Dictionary::items() const
{
    std::vector<Variant> list;
    for (size_t i = 0; i < m_values.size(); ++i)
        if (m_alive[i])
            list.push_back(m_values[i]);
    return Variant(vb::SafeArray::fromList(std::move(list)));
}

void Dictionary::setCompareMode(int mode)
{
    // The mode can change only while count() is 0, since index keys made under the old mode would
    // no longer match. Mode 1 selects text comparison; any other value selects binary.
    if (count() > 0)
        vb::raise(vb::err::InvalidProcedureCall);
    m_textMode = mode == 1;
}

std::unique_ptr<vb::Enumerator> Dictionary::enumerate()
{
    // For Each walks a copy of the keys taken at this point.
    return std::make_unique<ArrayEnumerator>(keys().asArray().data());
}

// ---- RegExp

namespace {

// A read-only collection of values indexed from 0: a match's SubMatches and a RegExp's Matches.
class ValueCollection : public automation::Object<ValueCollection> {
public:
    ValueCollection(QString className, std::vector<Variant> items)
        : m_className(std::move(className)), m_items(std::move(items))
    {
    }
    // The class name is chosen per instance, so one class serves both ISubMatches and
    // IMatchCollection2.
    QString className() const override { return m_className; }
    static const automation::Members<ValueCollection> &members()
    {
        static const auto table
            = automation::Members<ValueCollection>(QStringLiteral("ValueCollection"))
                  .property(QStringLiteral("Count"),
                            [](ValueCollection &c, Args) {
                                return Variant(static_cast<int32_t>(c.m_items.size()));
                            })
                  .property(QStringLiteral("Item"),
                            [](ValueCollection &c, Args a) {
                                // Item is 0-based; an index outside 0 to Count - 1 raises
                                // InvalidProcedureCall.
                                const int i = vb::CLng(a.at(0));
                                if (i < 0 || i >= static_cast<int>(c.m_items.size()))
                                    vb::raise(vb::err::InvalidProcedureCall);
                                return c.m_items[i];
                            })
                  .defaultMember(QStringLiteral("Item"));
        return table;
    }
    std::unique_ptr<vb::Enumerator> enumerate() override
    {
        // Enumerates a copy of the items.
        return std::make_unique<ArrayEnumerator>(m_items);
    }

private:
    QString m_className;
    std::vector<Variant> m_items;
};

class Match : public automation::Object<Match> {
public:
    // Holds one match: its text, its 0-based start in the searched string, and its groups, with
    // groups that did not match held as Empty.
    Match(QString value, int firstIndex, std::vector<Variant> groups)
        : m_value(std::move(value)), m_firstIndex(firstIndex), m_groups(std::move(groups))
    {
    }
    static const automation::Members<Match> &members()
    {
        static const auto table
            = automation::Members<Match>(QStringLiteral("IMatch2"))
                  .property(QStringLiteral("Value"),
                            [](Match &m, Args) { return Variant(m.m_value); })
                  .property(QStringLiteral("FirstIndex"),
                            [](Match &m, Args) { return Variant(m.m_firstIndex); })
                  .property(QStringLiteral("Length"),
                            [](Match &m, Args) {
                                return Variant(static_cast<int32_t>(m.m_value.size()));
                            })
                  .objectProperty(QStringLiteral("SubMatches"),
                                  [](Match &m, Args) {
                                      // Each read builds a new collection over a copy of the
                                      // groups.
                                      return Variant(vb::DispatchRef(new ValueCollection(QStringLiteral("ISubMatches"), m.m_groups)));
                                  })
                  .defaultMember(QStringLiteral("Value"));
        return table;
    }

private:
    QString m_value;
    int32_t m_firstIndex;
    std::vector<Variant> m_groups;
};

} // namespace

const automation::Members<RegExpObject> &RegExpObject::members()
{
    // Pattern, Global, IgnoreCase and Multiline only store settings; compiled picks them up on the
    // next Test, Execute or Replace.
    static const auto table
        = automation::Members<RegExpObject>(QStringLiteral("IRegExp2"))
              .property(
                  QStringLiteral("Pattern"),
                  [](RegExpObject &r, Args) { return Variant(r.m_pattern); },
                  [](RegExpObject &r, Args, const Variant &v) { r.m_pattern = vb::CStr(v); })
              .property(
                  QStringLiteral("Global"),
                  [](RegExpObject &r, Args) { return Variant(r.m_global); },
                  [](RegExpObject &r, Args, const Variant &v) { r.m_global = vb::CBool(v); })
              .property(
                  QStringLiteral("IgnoreCase"),
                  [](RegExpObject &r, Args) { return Variant(r.m_ignoreCase); },
                  [](RegExpObject &r, Args, const Variant &v) { r.m_ignoreCase = vb::CBool(v); })
              .property(
                  QStringLiteral("Multiline"),
                  [](RegExpObject &r, Args) { return Variant(r.m_multiline); },
                  [](RegExpObject &r, Args, const Variant &v) { r.m_multiline = vb::CBool(v); })
              .method(QStringLiteral("Test"),
                      [](RegExpObject &r, Args a) {
                          a.expect(1, 1);
                          return Variant(r.test(vb::CStr(a.at(0))));
                      })
              .method(QStringLiteral("Execute"),
                      [](RegExpObject &r, Args a) {
                          a.expect(1, 1);
                          return r.execute(vb::CStr(a.at(0)));
                      })
              .method(QStringLiteral("Replace"), [](RegExpObject &r, Args a) {
                  a.expect(2, 2);
                  return Variant(r.replace(vb::CStr(a.at(0)), vb::CStr(a.at(1))));
              });
    return table;
}

// Scripts test one pattern against many texts: it is compiled again only after it changed.
const QRegularExpression &RegExpObject::compiled() const
{
    // Options are rebuilt on every call and compared with the cached regex. A change to Pattern,
    // IgnoreCase or Multiline causes a recompile; Global does not, since it only controls the
    // match loops.
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
    if (m_ignoreCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    if (m_multiline)
        options |= QRegularExpression::MultilineOption;
    if (m_compiled.pattern() != m_pattern || m_compiled.patternOptions() != options)
        m_compiled = QRegularExpression(m_pattern, options);
    // An invalid pattern raises RegExpSyntax on each use, not when Pattern is assigned.
    if (!m_compiled.isValid())
        vbscript::raise(err::RegExpSyntax);
    return m_compiled;
}

bool RegExpObject::test(const QString &text) const
{
    // Test ignores Global: one match is enough for true.
    return compiled().match(text).hasMatch();
}

// Returns an IMatchCollection2 of Match objects; with Global off it holds at most one match.
Variant RegExpObject::execute(const QString &text) const
{
    const QRegularExpression &re = compiled();
    std::vector<Variant> matches;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        std::vector<Variant> groups;
        // Groups are numbered from 1. A group that took no part in the match has capturedStart -1
        // and is stored as Empty rather than as an empty string.
        for (int g = 1; g <= re.captureCount(); ++g)
            groups.push_back(m.capturedStart(g) < 0 ? Variant() : Variant(m.captured(g)));
        matches.push_back(Variant(vb::DispatchRef(new Match(
            m.captured(0), static_cast<int32_t>(m.capturedStart(0)), std::move(groups)))));
        // Without Global only the first match is collected.
        if (!m_global)
            break;
    }
    return Variant(vb::DispatchRef(
        new ValueCollection(QStringLiteral("IMatchCollection2"), std::move(matches))));
}

// Replacement text as the script language writes it: $1..$99 groups, $& the match, $$ a dollar,
// $` the text before and $' the text after the match.
QString RegExpObject::replace(const QString &text, const QString &replacement) const
{
    // Example: pattern (a)(b) with replacement $2$1 turns xaby into xbay.
    const QRegularExpression &re = compiled();
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Copies the text between the previous match's end and this match's start unchanged.
        out += QStringView(text).mid(last, m.capturedStart(0) - last);
        for (qsizetype i = 0; i < replacement.size(); ++i) {
            const QChar c = replacement[i];
            // A '$' that ends the replacement is copied literally.
            if (c != u'$' || i + 1 >= replacement.size()) {
                out += c;
                continue;
            }
            const QChar n = replacement[i + 1];
            if (n == u'$') {
                out += u'$';
                ++i;
            } else if (n == u'&') {
                out += m.captured(0);
                ++i;
            } else if (n == u'`') {
                out += QStringView(text).left(m.capturedStart(0));
                ++i;
            } else if (n == u'\'') {
                out += QStringView(text).mid(m.capturedEnd(0));
                ++i;
            } else if (n.isDigit()) {
                // A second digit is used only when that two-digit group exists: with one group,
                // "$10" inserts group 1 followed by a literal 0.
                int group = n.digitValue();
                qsizetype used = 1;
                if (i + 2 < replacement.size() && replacement[i + 2].isDigit()
                    && group * 10 + replacement[i + 2].digitValue() <= re.captureCount()) {
                    group = group * 10 + replacement[i + 2].digitValue();
                    used = 2;
                }
                // Group 0 or a group beyond the count leaves the '$' literal, and the digit is
                // copied on the next pass, so "$0" stays "$0".
                if (group >= 1 && group <= re.captureCount()) {
                    out += m.captured(group);
                    i += used;
                } else {
                    out += c;
                }
            } else {
                // Any other character after '$' also leaves the '$' literal.
                out += c;
            }
        }
        last = m.capturedEnd(0);
        // Without Global only the first match is replaced.
        if (!m_global)
            break;
    }
    // Appends the text after the last replaced match, or the whole text when nothing matched.
    out += QStringView(text).mid(last);
    return out;
}

} // namespace vbscript
