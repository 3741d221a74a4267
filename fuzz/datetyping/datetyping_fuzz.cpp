// The date box's rules on a typed text: reading it as a date, committing it, the stepping keys
// from it, and the key-press filter on each character.
#include "fuzz/support.h"

#include "datectl/datekeys.h"

#include "vb/variant.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

// The box's display formats.
const char *const kFormats[] = {"dd/mm/yyyy", "dd/mm/yy", "dd/mm", "mm/dd/yyyy", "yyyy-mm-dd"};

// The keys the box acts on (VB codes): PageUp, PageDown, End, Home, Up, Down, F4, "+", "-",
// and letters "T" and "H" for today.
const int kKeys[] = {33, 34, 35, 36, 38, 40, 115, 107, 109, 187, 189, 84, 72};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::pinRegionalSettings();
    return 0;
}

// No error may leave these rules: the box runs them from its key and focus handlers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace datectl;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const vb::Date today{46370.5}; // 14/12/2026 at noon
    const vb::Date committed = fechaPorDefecto();

    if (const auto date = leerFecha(text)) {
        for (const char *format : kFormats)
            escribirFecha(*date, QString::fromLatin1(format));
    }
    for (const bool marcado : {false, true})
        for (const bool enter : {false, true})
            ConfirmarTexto(text, marcado, enter);
    const vb::Date from = sincronizar(text, committed, today);
    for (const int key : kKeys)
        for (const int shift : {0, 1, 2, 4})
            TeclaFecha(key, shift, text, from, key == 115, today);
    for (const QChar c : text)
        FiltrarCaracter(c.unicode());
    return 0;
}
