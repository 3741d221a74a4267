#pragma once

#include "vb/variant.h"

#include <QString>

// One value as dbtool prints it: Null as "NULL", numbers with a decimal point whatever the
// regional settings, dates in the stored form, bit as 1/0; tabs and line breaks escaped so each
// row stays on one line.
QString tsvField(const vb::Variant &value);
