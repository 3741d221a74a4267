#pragma once

#include "vb/variant.h"

#include <QString>

#include <vector>

namespace itemfinder {

// A statement with its "?" values, in order: what the user typed reaches the database only as
// one of these values, never inside the text.
struct Consulta {
    QString sql;
    std::vector<vb::Variant> params;

    Consulta &operator+=(const QString &text)
    {
        sql += text;
        return *this;
    }
    Consulta &operator+=(const Consulta &other)
    {
        sql += other.sql;
        params.insert(params.end(), other.params.begin(), other.params.end());
        return *this;
    }
    // Appends one "?" with its value.
    Consulta &bind(const vb::Variant &value)
    {
        sql += QLatin1Char('?');
        params.push_back(value);
        return *this;
    }
};

} // namespace itemfinder
