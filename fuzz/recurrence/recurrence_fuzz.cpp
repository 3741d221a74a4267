// The 18-digit frequency strings: every field reader, the next-occurrence steps and the walks.
//
// Input: the frequency (up to 18 bytes, Latin-1), then optional bytes that pick the start date
// (4 bytes, anywhere in VB's date range, and 2 for the time of day), a count and a span of days.
// Walks are bounded here: a minute step over years lists millions of dates legitimately.
#include "fuzz/support.h"

#include "recurrence/frequency.h"
#include "recurrence/occurrence.h"

#include "vb/error.h"
#include "vb/variant.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

// VB dates run from 1 January 100 to 31 December 9999.
constexpr double kFirstDate = -657434;
constexpr double kLastDate = 2958465;

class Input {
public:
    Input(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    QString text(size_t length)
    {
        const size_t n = std::min(length, m_size - m_at);
        const QString s = QString::fromLatin1(reinterpret_cast<const char *>(m_data + m_at),
                                              qsizetype(n));
        m_at += n;
        return s;
    }
    uint32_t number(int bytes)
    {
        uint32_t value = 0;
        for (int k = 0; k < bytes && m_at < m_size; ++k)
            value = value << 8 | m_data[m_at++];
        return value;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

template <class F>
void guarded(F &&step)
{
    try {
        step();
    } catch (const vb::Error &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::pinRegionalSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace recurrence;
    Input input(data, size);
    const QString frecuencia = input.text(kFrequencyLength);
    const double day = kFirstDate + input.number(4) % uint32_t(kLastDate - kFirstDate + 1);
    const vb::Date start{day + input.number(2) / 65536.0};
    int count = int(input.number(1) % 64);
    const int span = int(input.number(1) % 8);

    guarded([&] {
        PadFrecuencia(frecuencia);
        FrecTipo(frecuencia);
        FrecIntervalo(frecuencia);
        FrecDetalle(frecuencia);
        FrecSubtipo(frecuencia);
        FrecModoDiario(frecuencia);
        FrecHoraFija(frecuencia);
        FrecHoraInicio(frecuencia);
        FrecHoraFin(frecuencia);
        FrecPaso(frecuencia);
        FrecUnidad(frecuencia);
        DescomponerMascara(FrecMascara(frecuencia));
    });
    guarded([&] { SiguienteOcurrencia(frecuencia, start); });
    guarded([&] { SiguienteDiaSemana(frecuencia, start); });
    guarded([&] { SiguienteMes(frecuencia, start); });
    guarded([&] { nextOccurrences(frecuencia, start, count); });
    guarded([&] {
        occurrencesInRange(frecuencia, start, std::nullopt, start, vb::Date{start.serial + span});
    });
    guarded([&] {
        vb::Date end{start.serial + span};
        int walked = 0;
        ContarOcurrencias(frecuencia, start, walked, end);
    });
    guarded([&] {
        vb::Date end{start.serial + span};
        countOrLastOccurrence(frecuencia, start, count, end);
    });
    return 0;
}
