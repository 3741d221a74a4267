/*
 * Recognises the data layer's refusal to write by its fixed message.
 */
#include "db/readonly.h"

#include "vb/error.h"

namespace db {

bool isReadOnly(const vb::Error &error)
{
    return error.description() == kReadOnlyText;
}

} // namespace db
