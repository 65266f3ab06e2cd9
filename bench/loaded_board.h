// The main window of the benchmarks: loaded, shown on the offscreen platform, a battle in full
// swing on the board (ten escorts, fifteen U-boats, ten stragglers) and a message log of a given
// length.
#pragma once

#include "rules/game_state.h"
#include "screen/form1.h"

#include <QCoreApplication>
#include <QWindow>

#include <string>

namespace brinemark::bench {

// Always rolls 2: the new game draws escort group B2.
class FixedDice : public rules::RandomSource {
  public:
    int Roll(int) override { return 2; }
};

inline void FillBoard(rules::GameState& s) {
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

// Lets the window paint what is due, as the event loop does between two clicks.
inline void PaintDue() {
    QCoreApplication::processEvents();
}

struct LoadedBoard {
    explicit LoadedBoard(int logLines = 0) : form(Options()) {
        form.Form_Load();
        FillBoard(form.state());
        form.show();
        while (!form.windowHandle() || !form.windowHandle()->isExposed()) {
            QCoreApplication::processEvents();
        }
        FillLog(logLines);
        form.ShowAll();
        PaintDue();
    }

    // The log emptied and written anew with `lines` lines of a battle, in their colours.
    void FillLog(int lines) {
        form.ClearLog();
        static const rules::Colour kColours[] = {rules::kPlain, rules::kRed, rules::kGreen,
                                                 rules::kYellow, rules::kWhite};
        for (int k = 0; k < lines; ++k) {
            rules::Colour colour = kColours[k % 5];
            form.DebugTxt("Подлодка №" + std::to_string(k % 15 + 1) +
                              " атакует конвой: торпеда попала в транспорт",
                          colour);
        }
        PaintDue();
    }

    screen::Form1::Options Options() {
        screen::Form1::Options options;
        options.random = &dice;
        return options;
    }

    FixedDice dice;
    screen::Form1 form;
};

}  // namespace brinemark::bench
