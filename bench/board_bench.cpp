// The redraw of a full battle board and the painting of the whole window that follows it:
// together they are what a command costs from click to picture.
#include "rules/game_state.h"
#include "screen/form1.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

using brinemark::screen::Form1;
namespace rules = brinemark::rules;

// Always rolls 2: the new game draws escort group B2.
class FixedDice : public rules::RandomSource {
  public:
    int Roll(int) override { return 2; }
};

// Ten escorts (three stations crowded), fifteen U-boats over all sectors, ten stragglers.
void FillBoard(rules::GameState& s) {
    s.Stage = rules::StageAttack;
    s.Convoy.ConvoyName = "HX-229";
    s.Convoy.ConvoyPos = 6;
    s.Convoy.ConvoyDir = 1;
    s.Convoy.bBigConvoy = true;
    s.Convoy.bCVE = s.Convoy.bAWE = s.Convoy.bCAM = true;
    s.Weather = 2;
    s.CycleNo = 2;
    s.BoatCount = rules::kBoatSlots;
    s.CurShip = 1;
    s.Ships[10] = s.Ships[9];
    s.Ships[10].Name = "HMS Vervain";
    for (int k = 1; k <= rules::kShipSlots; ++k) {
        rules::ShipRecord& ship = s.Ships[k];
        ship.BoxNo = (k - 1) % rules::kStationCount + 1;
        ship.bMoved = k % 3 == 0;
        ship.AttackedBoat = k % 4 == 0 ? 1 : 0;
        ship.bRadar271 = k % 2 == 0;
        ship.bHedgehog = k % 5 == 0;
        ship.bDamaged = k == 7;
        ship.RepairLeft = k == 7 ? 3 : 0;
        ship.CrewLevel = (k - 1) % 4 + 1;
    }
    for (int k = 1; k <= rules::kBoatSlots; ++k) {
        rules::BoatRecord& boat = s.Boats[k];
        boat.Type = k % 2 ? 7 : 9;
        boat.Pos = (k - 1) % rules::kSectorCount + 1;
        boat.CrewLevel = (k - 1) % 4 + 1;
        boat.bDetected = k % 2 == 0;
        boat.bTransmitted = k % 3 == 0;
    }
    for (int k = 1; k <= rules::kStragglerSlots; ++k) {
        rules::StragglerRecord& straggler = s.Stragglers[k];
        straggler.Name = "Empire Straggler";
        straggler.Table = (k - 1) % 3 + 1;
        straggler.Tonnage = 5000 + 100 * k;
        straggler.Hits = 1 + k % 3;
    }
}

struct LoadedBoard {
    LoadedBoard() : form(Options()) {
        form.Form_Load();
        FillBoard(form.state());
        form.show();
        form.ShowAll();
    }
    Form1::Options Options() {
        Form1::Options options;
        options.random = &dice;
        return options;
    }
    FixedDice dice;
    Form1 form;
};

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

void BM_PaintWindow(benchmark::State& st) {
    LoadedBoard board;
    QImage image(board.form.size(), QImage::Format_RGB32);  // as the window's backing store
    for (auto _ : st) {
        board.form.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintWindow)->Unit(benchmark::kMillisecond);

}  // namespace
