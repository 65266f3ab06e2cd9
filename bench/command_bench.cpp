// A command from click to painted window, on a full board with a full message log: the state
// changed as the command changes it, the lines it logs, the redraw, and the paint of what the
// redraw marked dirty through the window's backing store, as the event loop runs it. The
// yardstick is a repaint of the whole window in the same run. Each command is undone at the
// next iteration, which is the same kind of work once more.
#include "bench/loaded_board.h"

#include <benchmark/benchmark.h>

#include <functional>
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

struct Command {
    rules::StageCode stage;
    // Changes the state one way (forth) or back, logging what the command logs.
    std::function<void(Form1&, bool forth)> change;
    bool redraw = true;  // false: only the selection is shown again, as a selection does
};

void BM_Command(benchmark::State& st, const Command& command) {
    LoadedBoard board(kFullLog);
    board.form.state().Stage = command.stage;
    board.form.ShowAll();
    PaintDue();
    bool forth = true;
    int steps = 0;
    for (auto _ : st) {
        command.change(board.form, forth);
        if (command.redraw) {
            board.form.ShowAll();
        } else {
            board.form.ShowCurrShip();
        }
        PaintDue();
        forth = !forth;
        if (++steps == kStepsBeforeRefill) {
            st.PauseTiming();
            board.FillLog(kFullLog);
            steps = 0;
            st.ResumeTiming();
        }
    }
}

// ASDIC finds two U-boats.
BENCHMARK_CAPTURE(BM_Command, search,
                  Command{rules::StageSearch,
                          [](Form1& form, bool forth) {
                              rules::GameState& s = form.state();
                              s.Boats[1].bDetected = forth;
                              s.Boats[3].bDetected = forth;
                              s.SensorUsed[3] = forth;
                              Log(form, "ASDIC: обнаружена подлодка №1", rules::kGreen);
                              Log(form, "ASDIC: обнаружена подлодка №3", rules::kGreen);
                          }})
    ->Unit(benchmark::kMicrosecond);

// An escort moves to another station.
BENCHMARK_CAPTURE(BM_Command, station_move,
                  Command{rules::StageAttack,
                          [](Form1& form, bool forth) {
                              rules::ShipRecord& ship = form.state().Ships[5];
                              ship.BoxNo = forth ? 1 : 5;
                              ship.bMoved = forth;
                          }})
    ->Unit(benchmark::kMicrosecond);

// The escorts of a station attack a U-boat and damage it.
BENCHMARK_CAPTURE(BM_Command, attack,
                  Command{rules::StageAttack,
                          [](Form1& form, bool forth) {
                              rules::GameState& s = form.state();
                              s.Ships[2].AttackedBoat = forth ? 4 : 0;
                              Log(form, "Эскорт атакует подлодку №4: глубинные бомбы",
                                  rules::kWhite);
                              Log(form, "Попадание! Повреждения подлодки: 2", rules::kYellow);
                              Log(form, "Контакт сохранен", rules::kPlain);
                              if (forth) {
                                  form.ShowDamageReport("Подлодка №4: перископ, батареи");
                              } else {
                                  form.HideDamageReport();
                              }
                          }})
    ->Unit(benchmark::kMicrosecond);

// Another escort is selected: the frame, the table's row and the weapon buttons.
BENCHMARK_CAPTURE(BM_Command, selection,
                  Command{rules::StageAttack,
                          [](Form1& form, bool forth) { form.state().CurShip = forth ? 5 : 1; },
                          false})
    ->Unit(benchmark::kMicrosecond);

// The U-boats' turn: torpedoes hit two stragglers, the escorts are free again, the end of the
// cycle is offered.
BENCHMARK_CAPTURE(BM_Command, uboats_turn,
                  Command{rules::StageAttack,
                          [](Form1& form, bool forth) {
                              rules::GameState& s = form.state();
                              s.Stage = forth ? rules::StageEndCycle : rules::StageAttack;
                              s.Stragglers[2].Hits = forth ? 1 : 3;
                              s.Stragglers[5].Hits = forth ? 1 : 3;
                              s.Ships[4].AttackedBoat = forth ? 0 : 1;
                              s.Ships[8].AttackedBoat = forth ? 0 : 1;
                              Log(form, "Подлодка №2 атакует: торпеда попала", rules::kRed);
                              Log(form, "Подлодка №5 атакует: торпеда попала", rules::kRed);
                              Log(form, "Подлодка №7 атакует: промах", rules::kPlain);
                          }})
    ->Unit(benchmark::kMicrosecond);

// The yardstick: the whole window repainted through its backing store.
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
