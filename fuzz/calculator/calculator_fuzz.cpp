// The calculator's arithmetic driven by a key sequence: a byte below 128 is a typed character,
// one above is a click on key (byte - 128) modulo the key count. The first byte picks the
// operator typed in the amount box that opened the calculator.
#include "fuzz/support.h"

#include "calcctl/calcengine.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <iterator>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::pinRegionalSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using calcctl::CalcEngine;
    if (size == 0)
        return 0;
    static const char *const openers[] = {"", "+", "-", "*", "/", "("};
    // No error may leave the engine: the window calls it from key handlers.
    CalcEngine engine;
    engine.Start(QString::fromLatin1(openers[data[0] % std::size(openers)]));
    for (size_t i = 1; i < size && !engine.isClosed(); ++i) {
        const uint8_t byte = data[i];
        if (byte < 0x80)
            engine.TeclaCaracter(QChar(byte));
        else
            engine.PulsarTecla((byte - 0x80) % calcctl::keyCount, false);
    }
    engine.TextoExpresion();
    engine.ValorActual();
    engine.prmValor();
    return 0;
}
