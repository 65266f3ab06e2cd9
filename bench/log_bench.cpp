// The message log and the whole window: one line appended to a log of 50 or 2,000 lines and
// painted through the window's backing store, as the event loop paints it; and the whole window
// repainted. Commands, from the mouse release to the flushed repaint, are measured by
// click_bench (bench/click/).
#include "bench/loaded_board.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using brinemark::bench::LoadedBoard;
using brinemark::bench::PaintDue;
using brinemark::screen::Form1;
namespace rules = brinemark::rules;

constexpr int kFullLog = 2000;
constexpr int kStepsBeforeRefill = 400;  // then the log is written anew, to keep its length

void Log(Form1& form, const std::string& line, rules::Colour colour) {
    form.DebugTxt(line, colour);
}

// The whole window repainted through its backing store.
void BM_RepaintWindow(benchmark::State& st) {
    LoadedBoard board(kFullLog);
    for (auto _ : st) {
        board.form.repaint();
    }
}
BENCHMARK(BM_RepaintWindow)->Unit(benchmark::kMicrosecond);

// One line appended to a log of 50 or 2,000 lines, and painted.
void BM_LogAppend(benchmark::State& st) {
    const int length = static_cast<int>(st.range(0));
    LoadedBoard board(length);
    int lines = 0;
    for (auto _ : st) {
        Log(board.form, "Эскорт атакует подлодку №4: глубинные бомбы", rules::kYellow);
        PaintDue();
        if (++lines == kStepsBeforeRefill) {
            st.PauseTiming();
            board.FillLog(length);
            lines = 0;
            st.ResumeTiming();
        }
    }
}
BENCHMARK(BM_LogAppend)->Arg(50)->Arg(kFullLog)->Unit(benchmark::kMicrosecond);

}  // namespace
