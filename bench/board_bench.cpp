// The redraw of a full battle board and the painting of the whole window that follows it:
// together they are what a command costs from click to picture.
#include "bench/loaded_board.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

using brinemark::bench::LoadedBoard;

void BM_ShowAllAndPaintWindow(benchmark::State& st) {
    LoadedBoard board;
    QImage image(board.form.size(), QImage::Format_RGB32);  // as the window's backing store
    for (auto _ : st) {
        board.form.ShowAll();
        board.form.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ShowAllAndPaintWindow)->Unit(benchmark::kMillisecond);

void BM_ShowAll(benchmark::State& st) {
    LoadedBoard board;
    for (auto _ : st) {
        board.form.ShowAll();
    }
}
BENCHMARK(BM_ShowAll)->Unit(benchmark::kMicrosecond);

// The whole window rendered, with an empty log or one of 2,000 lines.
void BM_PaintWindow(benchmark::State& st) {
    LoadedBoard board(static_cast<int>(st.range(0)));
    QImage image(board.form.size(), QImage::Format_RGB32);  // as the window's backing store
    for (auto _ : st) {
        board.form.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintWindow)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
