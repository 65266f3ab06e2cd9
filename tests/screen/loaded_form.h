#pragma once

#include "screen/fonts.h"
#include "screen/form1.h"
#include "tests/support/scripted_dice.h"

#include <gtest/gtest.h>

#include <memory>

namespace brinemark::testing {

// The main window after its load step, the escort group drawn by a scripted roll (2: group B2,
// nine ships, the lead ship with Radar 271, HF/DF fitted). Tests then set the state and redraw.
class LoadedForm : public ::testing::Test {
  protected:
    void SetUp() override {
        screen::InstallFontSubstitutes();
        dice.Script({{10, 2}});
        screen::Form1::Options options;
        options.random = &dice;
        form = std::make_unique<screen::Form1>(options);
        form->Form_Load();
    }

    rules::GameState& state() { return form->state(); }

    // Ten escorts, fifteen U-boats, ten stragglers: a battle in full swing, by day.
    void FillBattleBoard() {
        rules::GameState& s = state();
        s.Stage = rules::StageAttack;
        s.Convoy.ConvoyName = "HX-229";
        s.Convoy.ConvoyPos = 7;
        s.Convoy.ConvoyDir = 1;
        s.Convoy.bBigConvoy = true;
        s.Convoy.bCVE = s.Convoy.bAWE = s.Convoy.bCAM = true;
        s.Weather = 3;
        s.CycleNo = 2;
        s.CurShip = 2;
        s.Ships[2].bHedgehog = s.Ships[2].bHedgeSel = true;
        s.Ships[3].bMoved = true;
        s.Ships[4].AttackedBoat = 1;
        s.Ships[6].bDamaged = true;
        s.Ships[6].RepairLeft = 3;
        s.BoatCount = rules::kBoatSlots;
        for (int k = 1; k <= rules::kBoatSlots; ++k) {
            s.Boats[k] = {.Type = 7,
                          .Pos = (k - 1) % rules::kSectorCount + 1,
                          .CrewLevel = (k - 1) % 4 + 1,
                          .bDetected = k % 2 == 0,
                          .bTransmitted = k % 3 == 0};
        }
        for (int k = 1; k <= rules::kStragglerSlots; ++k) {
            s.Stragglers[k] = {
                .Name = "Ocean", .Table = (k - 1) % 3 + 1, .Tonnage = 5000, .Hits = 1 + k % 2};
        }
    }

    ScriptedDice dice;
    std::unique_ptr<screen::Form1> form;
};

}  // namespace brinemark::testing
