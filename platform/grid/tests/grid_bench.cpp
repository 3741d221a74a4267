// Speed and memory of the grid at 100,000 rows x 10 columns, against QStandardItemModel holding
// the same texts in the same run. Memory is the heap growth per cell (glibc's mallinfo2).
#include "grid/flexgrid.h"
#include "grid/gridengine.h"
#include "grid/gridstate.h"

#include "vb/regional.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QStandardItemModel>

#include <malloc.h>

#include <memory>
#include <vector>

namespace {

constexpr int kRows = 100'000;
constexpr int kCols = 10;

// Column 0 an account name, the others amounts with a decimal comma, in no particular order.
QString cellText(int row, int col)
{
    if (col == 0)
        return QStringLiteral("Cuenta %1").arg((row * 7919) % kRows);
    const int value = (row * 104729 + col * 7919) % 1000003;
    return QStringLiteral("%1,%2").arg(value / 100).arg(value % 100, 2, 10, QLatin1Char('0'));
}

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void fillGrid(grid::GridEngine &g)
{
    g.beginBulk();
    g.setCols(kCols);
    g.setRows(kRows + 1);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            g.setText(r, c, cellText(r, c));
    g.endBulk();
}

void fillModel(QStandardItemModel &model)
{
    model.setRowCount(kRows);
    model.setColumnCount(kCols);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            model.setItem(r, c, new QStandardItem(cellText(r + 1, c)));
}

void BM_FillGrid(benchmark::State &state)
{
    double bytesPerCell = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        auto g = std::make_unique<grid::GridEngine>();
        fillGrid(*g);
        bytesPerCell = double(heapInUse() - before) / (double(kRows) * kCols);
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_cell"] = bytesPerCell;
}
BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

// Rows written as a list of documents writes them: a key in the first cells' data, a colour on
// two, and every other row a heading shaded and ruled across the whole row.
void fillFormats(grid::GridEngine &g)
{
    g.beginBulk();
    g.setCols(kCols);
    g.setRows(kRows + 1);
    for (int r = 1; r <= kRows; ++r) {
        g.setText(r, 0, cellText(r, 0));
        for (int c = 1; c <= 3; ++c) {
            const vb::Variant key(static_cast<int32_t>(r * 10 + c));
            g.updateFormat(r, c, [&key](grid::CellFormat &f) { f.data = key; });
        }
        g.updateFormat(r, 4, [](grid::CellFormat &f) { f.foreColor = 0xFF0000; });
        g.updateFormat(r, 5, [](grid::CellFormat &f) { f.foreColor = 0xFF0000; });
        if (r % 2 == 0)
            g.updateFormat(r, 0, r, kCols - 1, [](grid::CellFormat &f) {
                f.backColor = 0xE0E0E0;
                f.border[1] = 1;
            });
    }
    g.endBulk();
}

void BM_FillGridFormats(benchmark::State &state)
{
    double bytesPerCell = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        auto g = std::make_unique<grid::GridEngine>();
        fillFormats(*g);
        bytesPerCell = double(heapInUse() - before) / (double(kRows) * kCols);
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_cell"] = bytesPerCell;
}
BENCHMARK(BM_FillGridFormats)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FillStandardItemModel(benchmark::State &state)
{
    double bytesPerCell = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        auto model = std::make_unique<QStandardItemModel>();
        fillModel(*model);
        bytesPerCell = double(heapInUse() - before) / (double(kRows) * kCols);
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_cell"] = bytesPerCell;
}
BENCHMARK(BM_FillStandardItemModel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SortGrid(benchmark::State &state)
{
    const int setting = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        grid::GridEngine g;
        fillGrid(g);
        state.ResumeTiming();
        g.sort(setting, 1, 1, kRows, 1);
    }
}
BENCHMARK(BM_SortGrid)->Arg(grid::sortGenericAscending)->Arg(grid::sortStringNoCaseAscending)
    ->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AggregateGrid(benchmark::State &state)
{
    grid::GridEngine g;
    fillGrid(g);
    for (auto _ : state)
        benchmark::DoNotOptimize(g.aggregate(grid::aggSum, 1, 1, kRows, kCols - 1));
    state.counters["cells"] = double(kRows) * (kCols - 1);
}
BENCHMARK(BM_AggregateGrid)->Unit(benchmark::kMillisecond);

// Scrolling to the last row and painting the view, as a user pressing Ctrl+End sees it.
void BM_ScrollToEndAndPaint(benchmark::State &state)
{
    grid::FlexGrid view;
    view.resize(1000, 700);
    fillGrid(view.engine());
    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    view.setTopRow(1);
    for (auto _ : state) {
        view.setTopRow(kRows);
        view.viewport()->render(&image);
        view.setTopRow(1);
    }
}
BENCHMARK(BM_ScrollToEndAndPaint)->Unit(benchmark::kMillisecond);

// The first layout after a bulk change walks every row once.
void BM_LayoutAfterFill(benchmark::State &state)
{
    grid::FlexGrid view;
    view.resize(1000, 700);
    fillGrid(view.engine());
    for (auto _ : state) {
        view.setRowHidden(5, false); // invalidates the layout
        benchmark::DoNotOptimize(view.TopRow());
    }
}
BENCHMARK(BM_LayoutAfterFill)->Unit(benchmark::kMillisecond);

// Taking k rows out of a collapsed group of n, as deleting an entry's lines or filtering a list
// does: the outline is not walked again per row, so rows taken from the end cost the same however
// long the grid is. Rows taken one by one from the middle (`from_middle`) still shift the row
// pointers after them down, one pointer move per later row: O(k·n). Taken in one batch
// (`batch`), every row left moves once: O(n).
void BM_RemoveFoldedRows(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    const int k = static_cast<int>(state.range(1));
    const bool fromMiddle = state.range(2) != 0;
    const bool batch = state.range(3) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid::GridEngine g;
        g.setCols(2);
        g.setRows(n + 1);
        g.setIsSubtotal(1, true);
        g.setCollapsed(1, true);
        state.ResumeTiming();
        const int at = fromMiddle ? n / 2 : n + 1 - k;
        if (batch) {
            g.removeRows(at, [&](int r) { return r < at + k; });
        } else {
            for (int i = 0; i < k; ++i)
                g.removeItem(fromMiddle ? at : g.rows() - 1);
        }
    }
    state.counters["seconds_per_row"] = benchmark::Counter(double(k), benchmark::Counter::kIsIterationInvariantRate
                                                                     | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RemoveFoldedRows)
    ->ArgNames({"n", "k", "from_middle", "batch"})
    ->Args({25'000, 12'500, 0, 0})->Args({50'000, 25'000, 0, 0})->Args({100'000, 50'000, 0, 0})
    ->Args({25'000, 12'500, 1, 0})->Args({50'000, 25'000, 1, 0})->Args({100'000, 50'000, 1, 0})
    ->Args({100'000, 50'000, 1, 1})->Args({1'000'000, 500'000, 1, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// Looks of their own on every row: a picture each (`pictures` 1) or a font size each (0), n
// rows. Finding whether a look is new stays constant per row, so time per row holds as n grows.
void BM_DistinctLooks(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    const bool pictures = state.range(1) != 0;
    std::vector<QImage> images;
    if (pictures) {
        for (int i = 0; i < n; ++i) {
            images.emplace_back(32, 32, QImage::Format_ARGB32);
            images.back().fill(0xff000000u);
            images.back().setPixel(31, 31, 0xff000000u + i + 1);
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        grid::GridEngine g;
        g.setCols(3);
        g.setRows(n + 1);
        state.ResumeTiming();
        for (int i = 0; i < n; ++i)
            g.updateFormat(i + 1, 1, [&](grid::CellFormat &f) {
                if (pictures)
                    f.setPicture(images[i]);
                else
                    f.setFontSize(8 + i * 0.001f);
            });
    }
    state.counters["seconds_per_row"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate
                                                                     | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DistinctLooks)
    ->ArgNames({"n", "pictures"})
    ->Args({2'000, 1})->Args({8'000, 1})->Args({2'000, 0})->Args({8'000, 0})
    ->Unit(benchmark::kMillisecond)->Iterations(3);

// A saved grid read back: `rows` x `cols`, every cell with a colour and a number. Reading a
// row stores its cells in one pass, so a wide row costs as much per cell as a narrow one.
void BM_StateRoundTrip(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    const int cols = static_cast<int>(state.range(1));
    grid::FlexGrid source;
    source.setCols(cols);
    source.setRows(rows);
    for (int r = 1; r < rows; ++r)
        source.engine().updateRowFormats(r, 0, cols - 1, [r](int c, grid::CellFormat &f) {
            f.backColor = 0x100 + c % 5;
            f.data = vb::Variant(int32_t(r * c));
        });
    for (auto _ : state) {
        const QByteArray saved = grid::GridState::write(source);
        grid::FlexGrid loaded;
        grid::GridState::read(loaded, saved);
    }
    state.counters["seconds_per_cell"] = benchmark::Counter(double(rows) * cols, benchmark::Counter::kIsIterationInvariantRate
                                                                     | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StateRoundTrip)
    ->ArgNames({"rows", "cols"})
    ->Args({2'000, 50})->Args({100, 2'000})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    vb::setRegional(vb::RegionalSettings::spanishDefaults());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
