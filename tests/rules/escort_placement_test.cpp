/*
 * Tests how escorts are selected, moved between stations and given a weapon, each on a Game built
 * from scripted dice and a recording screen. Each test builds a Board, sets escort 3 into one
 * state, calls one rule function and then compares the whole GameState with a snapshot that holds
 * only the expected edits. Any field the call changes by accident therefore fails the test. The
 * screen's counters for redraws, selection shows and logged lines show whether the rule redrew,
 * showed the selection or refused with a message.
 */
#include "rules/escort_placement.h"

#include "tests/support/recording_screen.h"
#include "tests/support/scripted_dice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace brinemark::rules {
namespace {

using testing::LoggedLine;
using testing::RecordingScreen;
using testing::ScriptedDice;

// A group of four escorts at stations A to D; no die is ever rolled here.
struct Board {
    ScriptedDice dice;
    RecordingScreen screen;
    // The Game is built from dice and screen, so both are declared above it: members are
    // initialized in declaration order.
    Game game{dice, screen};

    Board() {
        const char* names[] = {"Hesperus", "Vanessa", "Whitehall", "Gladiolus"};
        // Slots 1 to 3 are destroyers with Hull 2 and slot 4 is a corvette with Hull 1. Escort k
        // starts on BoxNo k, so escort 3 stands on station 3 unless a case moves it.
        for (int k = 1; k <= 4; ++k) {
            ShipRecord& ship = Ship(k);
            ship.Name = names[k - 1];
            ship.Kind = k <= 3 ? kDestroyer : kCorvette;
            ship.Hull = k <= 3 ? 2 : 1;
            ship.CrewLevel = 2;
            ship.BoxNo = k;
        }
        // StageMove is the stage in which, by the StationClick tests, an escort moves without
        // using up its move.
        game.state.Stage = StageMove;
    }

    ShipRecord& Ship(int slot) { return game.state.Ships[slot]; }
};

using Arrange = std::function<void(Board&)>;

// Escort 3 in the state each case gives it.
const Arrange kHealthy = [](Board&) {};
// Damaged but still on the board: BoxNo stays 3 and only the hull and repair counter change.
const Arrange kRammedOnTheBoard = [](Board& b) {
    b.Ship(3).bDamaged = true;
    b.Ship(3).Hull = 1;
    b.Ship(3).RepairLeft = 2;
};
// Damaged and off the board, with BoxNo 0, so the escort can only be reached through its table
// row.
const Arrange kInRepair = [](Board& b) {
    b.Ship(3).bDamaged = true;
    b.Ship(3).RepairLeft = 4;
    b.Ship(3).BoxNo = 0;
};
// Hull 0 together with BoxNo 0 is what these tests treat as sunk.
const Arrange kSunk = [](Board& b) {
    b.Ship(3).Hull = 0;
    b.Ship(3).BoxNo = 0;
};

// The counter path refuses an escort whose bDamaged is set, while the table row accepts a damaged
// or repairing escort. The table row still refuses a sunk escort, an empty slot (7) and row 0. A
// refusal leaves CurShip at 1.
TEST(EscortSelection, CounterRefusesADamagedEscortWhileItsTableRowSelectsIt) {
    enum class Path { Counter, Table };
    struct Case {
        std::string name;
        Path path;
        int index;  // counter number or table row
        Arrange arrange;
        int curShip;  // after the click; 1 was selected before
    };
    const std::vector<Case> cases = {
        {"counter of a healthy escort", Path::Counter, 3, kHealthy, 3},
        {"counter of an escort damaged by ramming", Path::Counter, 3, kRammedOnTheBoard, 1},
        {"table row of a healthy escort", Path::Table, 3, kHealthy, 3},
        {"table row of an escort damaged by ramming", Path::Table, 3, kRammedOnTheBoard, 3},
        {"table row of an escort in repair", Path::Table, 3, kInRepair, 3},
        {"table row of a sunk escort", Path::Table, 3, kSunk, 1},
        {"table row of a free slot", Path::Table, 7, kHealthy, 1},
        {"heading row", Path::Table, 0, kHealthy, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board b;
        b.game.state.CurShip = 1;
        c.arrange(b);
        // The snapshot is taken after arrange, so the only difference the call may make is
        // CurShip.
        const GameState before = b.game.state;
        if (c.path == Path::Counter) {
            SelectEscortByCounter(b.game, c.index);
        } else {
            SelectEscortByTableRow(b.game, c.index);
        }
        // Every refusal case expects 1, the escort selected before the click, so curShip == 1
        // marks a refusal in the check below.
        EXPECT_EQ(b.game.state.CurShip, c.curShip);
        // A selection shows itself without a redraw; a refusal shows nothing at all.
        EXPECT_EQ(b.screen.currShipShows, c.curShip == 1 ? 0 : 1);
        EXPECT_EQ(b.screen.redraws, 0);
        EXPECT_TRUE(b.screen.lines.empty());
        GameState expected = before;
        expected.CurShip = c.curShip;
        EXPECT_EQ(b.game.state, expected);
    }
}

// Selecting the escort that is already selected is not a no-op: each of the two calls counts one
// selection show.
TEST(EscortSelection, SelectingAgainShowsTheSelectionAgain) {
    Board b;
    SelectEscortByCounter(b.game, 2);
    SelectEscortByTableRow(b.game, 2);
    EXPECT_EQ(b.game.state.CurShip, 2);
    EXPECT_EQ(b.screen.currShipShows, 2);
}

// In these stages the click logs one light grey refusal line, does not redraw and changes no
// state, even with escort 2 selected.
TEST(StationClick, RefusedWithAMessageOutsideTheStagesOfPlacement) {
    for (StageCode stage : {StageSearch, StageAir, StageInPort, StageGameOver}) {
        SCOPED_TRACE(stage);
        Board b;
        b.game.state.Stage = stage;
        b.game.state.CurShip = 2;
        const GameState before = b.game.state;
        // Station 7 is free and differs from escort 2's station 2, so only the stage can cause the
        // refusal.
        MoveEscortToStation(b.game, 7);
        EXPECT_EQ(b.screen.lines, (std::vector<LoggedLine>{{"Нельзя перемещатся", kLightGrey}}));
        EXPECT_EQ(b.screen.redraws, 0);
        EXPECT_EQ(b.game.state, before);
    }
}

// Before a battle (StageMove, StageEncounter) a move leaves bMoved clear. In StageAttack and
// StageEndCycle a move sets it, and a set bMoved blocks any further move, in every stage. A
// nonzero AttackedBoat blocks the move without setting bMoved. A click on the escort's own
// station, or with no escort selected, changes nothing. Every click redraws once and logs nothing.
TEST(StationClick, MovesOrSilentlyKeepsTheSelectedEscortAndAlwaysRedraws) {
    struct Case {
        std::string name;
        StageCode stage;
        Arrange arrange;  // escort 3 is selected unless the case says otherwise
        int station;
        int boxNo;  // escort 3's station after the click
        bool moved;
    };
    const std::vector<Case> cases = {
        {"under way", StageMove, kHealthy, 11, 11, false},
        {"encounter rolled", StageEncounter, kHealthy, 7, 7, false},
        {"attack stage", StageAttack, kHealthy, 7, 7, true},
        {"end of the cycle", StageEndCycle, kHealthy, 7, 7, true},
        {"attack stage, already moved this cycle", StageAttack,
         [](Board& b) { b.Ship(3).bMoved = true; }, 7, 3, true},
        {"end of the cycle, already moved this cycle", StageEndCycle,
         [](Board& b) { b.Ship(3).bMoved = true; }, 7, 3, true},
        {"attack stage, its station has attacked", StageAttack,
         [](Board& b) { b.Ship(3).AttackedBoat = 4; }, 7, 3, false},
        {"end of the cycle, its station has attacked", StageEndCycle,
         [](Board& b) { b.Ship(3).AttackedBoat = 4; }, 7, 3, false},
        {"under way, a move left over from the last battle", StageMove,
         [](Board& b) { b.Ship(3).bMoved = true; }, 7, 3, true},
        {"encounter rolled, its station committed in the last battle", StageEncounter,
         [](Board& b) { b.Ship(3).AttackedBoat = 2; }, 7, 3, false},
        {"attack stage, the station it stands on", StageAttack, kHealthy, 3, 3, false},
        {"under way, the station it stands on", StageMove, kHealthy, 3, 3, false},
        {"no escort selected", StageMove, [](Board& b) { b.game.state.CurShip = 0; }, 7, 3, false},
        {"an escort in repair chosen in the table goes back on the board", StageEncounter,
         kInRepair, 5, 5, false},
        {"a sunk escort that stays selected stays off the board", StageEndCycle, kSunk, 5, 0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board b;
        b.game.state.Stage = c.stage;
        b.game.state.CurShip = 3;
        c.arrange(b);
        // Expected is copied after arrange, so the arranged fields (bMoved, AttackedBoat, CurShip)
        // must survive the click unchanged.
        GameState expected = b.game.state;
        expected.Ships[3].BoxNo = c.boxNo;
        expected.Ships[3].bMoved = c.moved;
        MoveEscortToStation(b.game, c.station);
        EXPECT_EQ(b.game.state, expected);
        EXPECT_TRUE(b.screen.lines.empty());
        EXPECT_EQ(b.screen.redraws, 1);
    }
}

// In StageMove three moves in a row all land, ending on 11. In StageAttack the move to 9 lands and
// sets bMoved, and the later click on 10 is refused silently. Escort 4 then moves, since bMoved
// belongs to each ship. Six clicks give six redraws, refused ones included.
TEST(StationClick, EscortsMoveFreelyBeforeABattleAndOncePerCycleInIt) {
    Board b;
    b.game.state.CurShip = 2;
    MoveEscortToStation(b.game, 5);
    MoveEscortToStation(b.game, 6);
    MoveEscortToStation(b.game, 11);
    EXPECT_EQ(b.Ship(2).BoxNo, 11);

    b.game.state.Stage = StageAttack;
    MoveEscortToStation(b.game, 9);
    MoveEscortToStation(b.game, 10);
    EXPECT_EQ(b.Ship(2).BoxNo, 9);
    EXPECT_TRUE(b.Ship(2).bMoved);
    // Another escort still has its own move.
    b.game.state.CurShip = 4;
    MoveEscortToStation(b.game, 10);
    EXPECT_EQ(b.Ship(4).BoxNo, 10);
    EXPECT_EQ(b.screen.redraws, 6);
    EXPECT_TRUE(b.screen.lines.empty());
}

// ChooseHedgehog sets bHedgeSel only on an escort whose bHedgehog is set, but it redraws either
// way. ChooseDepthCharges clears bHedgeSel. Both act only on CurShip's record.
TEST(WeaponChoice, HedgehogOnlyWhereFittedAndEachEscortKeepsItsOwn) {
    Board b;
    b.Ship(1).bHedgehog = true;
    b.game.state.CurShip = 1;
    ChooseHedgehog(b.game);
    EXPECT_TRUE(b.Ship(1).bHedgeSel);
    EXPECT_EQ(b.screen.redraws, 1);

    // Escort 2 has no Hedgehog: the button leaves its depth charges chosen, and redraws.
    b.game.state.CurShip = 2;
    ChooseHedgehog(b.game);
    EXPECT_FALSE(b.Ship(2).bHedgeSel);
    EXPECT_TRUE(b.Ship(1).bHedgeSel);
    EXPECT_EQ(b.screen.redraws, 2);

    b.game.state.CurShip = 1;
    ChooseDepthCharges(b.game);
    EXPECT_FALSE(b.Ship(1).bHedgeSel);
    EXPECT_EQ(b.screen.redraws, 3);
    EXPECT_TRUE(b.screen.lines.empty());
}

// The Board leaves CurShip at the GameState default, and both calls treat that as no selection:
// escort 2's bHedgeSel survives and nothing is redrawn.
TEST(WeaponChoice, NothingHappensWithoutASelectedEscort) {
    Board b;
    b.Ship(1).bHedgehog = true;
    b.Ship(2).bHedgeSel = true;
    const GameState before = b.game.state;
    ChooseHedgehog(b.game);
    ChooseDepthCharges(b.game);
    EXPECT_EQ(b.game.state, before);
    EXPECT_EQ(b.screen.redraws, 0);
}

}  // namespace
}  // namespace brinemark::rules
