/*
 * Benchmarks Format, Val, CDbl and CStr over a million fixed amounts. numbers() and texts() build
 * their vectors once, on the first call, so the timed loops only convert. runOverValues runs each
 * work function over every index and reports items per value, and main sets the Spanish regional
 * settings before any benchmark runs.
 */
#include "vb/conversion.h"
#include "vb/format.h"
#include "vb/regional.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int kValues = 1'000'000;

const std::vector<double> &numbers()
{
    static const std::vector<double> values = [] {
        // A fixed seed gives the same amounts on every run, rounded to cents between -1e6 and 1e6.
        std::mt19937_64 random(42);
        std::uniform_real_distribution<double> amount(-1e6, 1e6);
        std::vector<double> v(kValues);
        for (double &x : v)
            x = std::round(amount(random) * 100.0) / 100.0;
        return v;
    }();
    return values;
}

// The same amounts as text, once with the regional separators (for CDbl) and once as Val reads them.
const std::vector<QString> &texts(bool regionalText)
{
    static const auto make = [](bool regionalSeparators) {
        std::vector<QString> v;
        v.reserve(kValues);
        for (double x : numbers()) {
            // 'f' with two decimals writes a point and no grouping, so replacing '.' with ','
            // changes only the decimal separator.
            QString s = QString::number(x, 'f', 2);
            if (regionalSeparators)
                s.replace(u'.', u',');
            v.push_back(s);
        }
        return v;
    };
    // Both vectors are built on the first call, whichever one is asked for.
    static const std::vector<QString> regional = make(true);
    static const std::vector<QString> plain = make(false);
    return regionalText ? regional : plain;
}

void runOverValues(benchmark::State &state, auto &&work)
{
    for (auto _ : state) {
        for (int i = 0; i < kValues; ++i)
            work(i);
    }
    // Reported per value rather than per pass over all kValues values.
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_FormatNumber(benchmark::State &state)
{
    const auto &v = numbers();
    const QString pattern = QStringLiteral("#,##0.00");
    runOverValues(state, [&](int i) { benchmark::DoNotOptimize(vb::Format(vb::Variant(v[i]), pattern)); });
}

void BM_FormatDate(benchmark::State &state)
{
    const auto &v = numbers();
    const QString pattern = QStringLiteral("dd/mm/yyyy hh:nn");
    runOverValues(state, [&](int i) {
        // The absolute value over 30 keeps serials non-negative, at most about 33,333 days.
        benchmark::DoNotOptimize(vb::Format(vb::Variant(vb::Date{std::fabs(v[i]) / 30.0}), pattern));
    });
}

void BM_Val(benchmark::State &state)
{
    const auto &t = texts(false);
    runOverValues(state, [&](int i) { benchmark::DoNotOptimize(vb::Val(t[i])); });
}

void BM_CDblOfString(benchmark::State &state)
{
    const auto &t = texts(true);
    // Converted to Variants before timing, so the loop measures CDbl and not the building of each
    // string Variant.
    std::vector<vb::Variant> values(t.begin(), t.end());
    runOverValues(state, [&](int i) { benchmark::DoNotOptimize(vb::CDbl(values[i])); });
}

void BM_CStrOfDouble(benchmark::State &state)
{
    const auto &v = numbers();
    runOverValues(state, [&](int i) { benchmark::DoNotOptimize(vb::CStr(vb::Variant(v[i]))); });
}

BENCHMARK(BM_FormatNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatDate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Val)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CDblOfString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CStrOfDouble)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The regional texts use ',' as the decimal separator, which CDbl reads with the settings made
    // here.
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
