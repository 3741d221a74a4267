#pragma once

#include <QList>
#include <QString>

namespace scriptrun {

// The runner's placeholders and their values, in the order they were added.
//
// Substitution is textual, as page sources expect, but a value cannot change the script around
// it: inside a script's string literal its quotes are doubled and its line breaks become
// vbCr/vbLf joins; in a script's code the placeholder must be a [bracketed] name and the value a
// plain number; in a comment line breaks become blanks; in a date literal "#" and line breaks are
// refused; anywhere a value that would form a script marker, or close one up around an empty
// value, is refused, and so is a substitution that would grow the text by more than kMaxGrowth
// characters beyond the source and the values. A refusal raises vb::Error 5 naming the
// placeholder.
class ParameterList {
public:
    struct Slot {
        QString name;
        QString value;
    };

    // The first call fills the initial empty slot, later ones append; names are not checked.
    static constexpr qsizetype kMaxGrowth = qsizetype(1) << 20;

    void add(const QString &name, const QString &value);
    const QList<Slot> &entries() const { return m_slots; }

    // Every slot in order, each replacing the occurrences of its name (letter case ignored) in
    // the text as the slots before it left it; an empty name changes nothing.
    QString substitute(const QString &text) const;

private:
    QList<Slot> m_slots{Slot{}};
    bool m_firstFilled = false;
};

} // namespace scriptrun
