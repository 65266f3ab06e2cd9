// The redraw of a full battle board and the painting of the whole window that follows it:
// together they are what a command costs from click to picture.
#include "bench/loaded_board.h"
#include "screen/grid_table.h"

#include <QImage>
#include <QLabel>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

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

// The lead ship renamed, then painted where its name shows, in the ship table and above its
// counter, with a name of 20 or 100,000 characters: the cells and labels lay out only what
// they show, so both cost about the same. Every name is new, so that no picture of an earlier
// one serves.
void BM_PaintShipName(benchmark::State& st) {
    LoadedBoard board;
    std::string name = "HMS 00000000";
    while (name.size() < static_cast<std::size_t>(st.range(0)) / 2) {
        name += " Ab";
    }
    name += ' ';
    name.resize(std::max(name.size(), static_cast<std::size_t>(st.range(0))), 'x');
    QWidget* table = board.form.Grid->viewport();
    QLabel* label = board.form.LBShipName[1];
    long round = 0;
    for (auto _ : st) {
        st.PauseTiming();  // the renaming copies the whole name whatever is shown
        char number[9];
        std::snprintf(number, sizeof number, "%08ld", ++round % 100000000);
        name.replace(4, 8, number);
        board.form.state().Ships[1].Name = name;
        board.form.ShowAll();
        st.ResumeTiming();
        benchmark::DoNotOptimize(table->grab());
        benchmark::DoNotOptimize(label->grab());
    }
}
BENCHMARK(BM_PaintShipName)->Arg(20)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
