/*
 * Exercises the battle-cycle rules (ActiveBoats, NewCycle, SendContact, UBoatsTurn and EndCycle)
 * by running them on a Game built from scripted dice and a recording screen, then checking the
 * logged lines, redraw counts and game state. Every die a call will read must be queued
 * beforehand, in the order the rules consume it: sector placement, contact, range, attack code,
 * then each torpedo's dice. The ConvoyAtSea fixture starts every test from a small convoy by day,
 * with the escorts on their first stations. Parameterised suites take their rows from small case
 * structs, and PrintTo overloads give each row a readable label.
 */
#include "rules/battle_cycle.h"

#include "rules/torpedo_attacks.h"
#include "tests/rules/battle_helpers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace brinemark::rules {
namespace {

using namespace battle;

// The boats standing on the board, by index.
std::vector<int> BoatsOnBoard(const GameState& s) {
    std::vector<int> placed;
    // Boats are indexed from 1 to BoatCount inclusive, and a Pos above zero means the boat stands
    // in a sector. The result is in ascending index order, so it can be compared directly with the
    // ascending vectors in PackCase.
    for (int i = 1; i <= s.BoatCount; ++i) {
        if (s.Boats[i].Pos > 0) {
            placed.push_back(i);
        }
    }
    return placed;
}

// In the table, the first half always ends at boatCount/2 rounded down. The second half starts
// just after that boat for an even pack and on that same boat for an odd one. For example, 4 boats
// split 1..2 and 3..4, while 5 boats give 1..2 and 2..5. With WolfHalf 0 the range is the whole
// pack, and zero boats give first 1 and last 0, a range with no member.
TEST(ActiveBoats, WholePackOrOneHalf) {
    struct Case {
        int wolfHalf;
        int boatCount;
        int first;
        int last;
    };
    const std::vector<Case> cases = {
        {0, 1, 1, 1}, {0, 5, 1, 5}, {0, 0, 1, 0},  // no boat: an empty range
        {1, 2, 1, 1}, {2, 2, 2, 2},                // a pair splits in two
        {1, 3, 1, 1}, {2, 3, 1, 3},                // an odd pack: the last of the first half
        {1, 4, 1, 2}, {2, 4, 3, 4},                // acts in both impulses
        {1, 5, 1, 2}, {2, 5, 2, 5}, {1, 7, 1, 3}, {2, 7, 3, 7}, {1, 13, 1, 6}, {2, 13, 6, 13},
    };
    for (const Case& c : cases) {
        // Labels any failure with the row it came from, since every row shares one test body.
        SCOPED_TRACE("WolfHalf " + std::to_string(c.wolfHalf) + ", " + std::to_string(c.boatCount) +
                     " boats");
        // A default GameState per row, so only WolfHalf and BoatCount can steer the result.
        GameState s;
        s.Convoy.WolfHalf = c.wolfHalf;
        s.BoatCount = c.boatCount;
        const ActiveRange range = ActiveBoats(s);
        EXPECT_EQ(range.first, c.first);
        EXPECT_EQ(range.last, c.last);
    }
}

using NewCycleTest = ConvoyAtSea;

// Cycle 1 keeps the daylight the move left, here night. Each later cycle flips it, so cycle 2 is
// fought by day and cycle 3 at night again. The sea background follows: 2 at night, 1 by day.
TEST_F(NewCycleTest, LoneBoatCyclesTurnDayAndNightAndReport) {
    Boats(1);
    s.bDay = false;  // the move rolled night
    s.EncounterCode = "U";

    // Placement dice first, then one contact die. At night a 2 makes the boat ready without a
    // report, as the SendContact table also shows.
    PlaceAt(dice, 7);
    dice.D6({2});  // at night: ready, no report
    NewCycle(game);
    EXPECT_EQ(screen.lines,
              (Lines{Grey("Ночь"), White("Цикл 1"), Red(Boat(1, " готова к атаке"))}));
    EXPECT_EQ(screen.seaBackground, 2);
    EXPECT_EQ(s.CycleNo, 1);
    EXPECT_EQ(s.Stage, StageSearch);
    // The placement dice decide the sector. The boat is placed again every cycle, which is why it
    // moves from 7 to 2 below.
    EXPECT_EQ(s.Boats[1].Pos, 7);
    EXPECT_TRUE(s.Boats[1].bReady);
    EXPECT_FALSE(s.Boats[1].bTransmitted);
    // NewCycle redraws once per call, which reaches 3 after three cycles.
    EXPECT_EQ(screen.redraws, 1);

    screen.lines.clear();
    PlaceAt(dice, 2);
    dice.D6({5});  // by day: reports
    NewCycle(game);
    EXPECT_EQ(screen.lines, (Lines{Grey("День"), White("Цикл 2"),
                                   LightRed(Boat(1, " передала координаты конвоя"))}));
    EXPECT_EQ(screen.seaBackground, 1);
    EXPECT_TRUE(s.bDay);
    EXPECT_EQ(s.Boats[1].Pos, 2);
    EXPECT_TRUE(s.Boats[1].bTransmitted);
    EXPECT_TRUE(s.Boats[1].bReady);  // a report never takes readiness away

    screen.lines.clear();
    PlaceAt(dice, 6);
    dice.D6({4});  // at night: ready and reports, with the ready line only
    NewCycle(game);
    EXPECT_EQ(screen.lines,
              (Lines{Grey("Ночь"), White("Цикл 3"), Red(Boat(1, " готова к атаке"))}));
    EXPECT_TRUE(s.Boats[1].bTransmitted);
    EXPECT_EQ(screen.redraws, 3);
}

// One row per kind of battle. The case names pair encounter code "U" with a lone boat and "W" with
// a wolf pack, and the long-fight flag decides how many cycles a pack fights.
struct LimitCase {
    const char* name;
    const char* encounterCode;
    bool bLongPackFight;
    int cycles;            // cycles fought before the battle ends
    bool bLongFightAfter;  // the flag once the battle is over
};

// Googletest prints a parameter through this overload, so failures name the row instead of dumping
// its bytes.
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class CycleLimit : public ConvoyAtSea, public ::testing::WithParamInterface<LimitCase> {};

// Fights the allowed cycles, each starting normally in the search stage. One more NewCycle from
// StageEndCycle must then end the battle without a line. It returns the game to StageMove, leaves
// the boat where it was and still redraws once. From the rows: a lone boat and an ordinary pack
// get 3 cycles and a long pack fight 6. Only the long pack fight clears bLongPackFight, while a
// lone boat leaves a set flag alone.
TEST_P(CycleLimit, BattleEndsSilentlyAfterItsLastCycle) {
    const LimitCase& c = GetParam();
    Boats(1);
    s.EncounterCode = c.encounterCode;
    s.bLongPackFight = c.bLongPackFight;
    for (int cycle = 1; cycle <= c.cycles; ++cycle) {
        SCOPED_TRACE(cycle);
        // Sector 8 with contact die 3, the same every cycle. Which line the die prints is not
        // checked here.
        PlaceAt(dice, 8);
        dice.D6({3});
        NewCycle(game);
        EXPECT_EQ(s.CycleNo, cycle);
        EXPECT_EQ(s.Stage, StageSearch);
    }
    screen.lines.clear();
    const int redraws = screen.redraws;
    // UBoatsTurn leaves the stage at StageEndCycle, as the not-ready test shows, so the closing
    // NewCycle starts from that same stage.
    s.Stage = StageEndCycle;

    // No dice are queued for this call: ending the battle places no boat and rolls no contact die.
    NewCycle(game);

    EXPECT_TRUE(screen.lines.empty());
    EXPECT_EQ(s.Stage, StageMove);
    EXPECT_EQ(s.Boats[1].Pos, 8);  // stays where it stood until the next move
    EXPECT_EQ(s.bLongPackFight, c.bLongFightAfter);
    EXPECT_EQ(screen.redraws, redraws + 1);
}

// The test names come from each row's name field.
INSTANTIATE_TEST_SUITE_P(
    NewCycle, CycleLimit,
    ::testing::Values(LimitCase{"LoneBoatThreeCycles", "U", false, 3, false},
                      LimitCase{"LoneBoatKeepsTheLongFightForThePack", "U", true, 3, true},
                      LimitCase{"WolfPackThreeCycles", "W", false, 3, false},
                      LimitCase{"LongWolfPackFightSixCyclesThenCleared", "W", true, 6, false}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

// Which boats stand on the board after the first impulse and after the second, in ascending order,
// for a pack of the given size.
struct PackCase {
    int boats;
    std::vector<int> firstImpulse;
    std::vector<int> secondImpulse;
};

void PrintTo(const PackCase& c, std::ostream* os) {
    *os << "pack of " << c.boats;
}

class WolfPackImpulses : public ConvoyAtSea, public ::testing::WithParamInterface<PackCase> {};

// A wolf pack acts by halves. Impulse 1 opens cycle 1 with the day and cycle header, and impulse 2
// prints only "Импульс 2" and keeps the cycle number and daylight. Once WolfHalf is 0, the whole
// pack fights cycle 2, and night follows the day.
TEST_P(WolfPackImpulses, HalvesActInTurnThenTheWholePack) {
    const PackCase& c = GetParam();
    Boats(c.boats);
    s.EncounterCode = "W";
    s.Convoy.WolfHalf = 1;
    Lines reports;
    // Each boat of the first half gets the sector-7 placement dice and, by day on a 6, a report
    // line.
    for (int i : c.firstImpulse) {
        PlaceAt(dice, 7);
        reports.push_back(LightRed(Boat(i, " передала координаты конвоя")));
    }
    for (std::size_t k = 0; k < c.firstImpulse.size(); ++k) {
        dice.D6({6});
    }
    // The placement dice of all boats come first, then one contact die per boat.
    Lines expected{Grey("День"), White("Цикл 1")};
    // The report lines follow the two header lines, in boat order.
    expected.insert(expected.end(), reports.begin(), reports.end());

    NewCycle(game);
    EXPECT_EQ(screen.lines, expected);
    // Boats outside the first half are not placed and keep Pos 0.
    EXPECT_EQ(BoatsOnBoard(s), c.firstImpulse);

    // The first half's turn is over: the second impulse, same cycle, same daylight.
    s.Convoy.WolfHalf = 2;
    // Marks the sensors as used and the aircraft as not ready, to show that the second impulse
    // resets both.
    s.SensorUsed[1] = s.SensorUsed[2] = s.SensorUsed[3] = true;
    s.bAirReady = false;
    screen.lines.clear();
    expected = {White("Импульс 2")};
    for (int i : c.secondImpulse) {
        // Sector 8 and die 3 by day: every boat of the second half reports.
        PlaceAt(dice, 8);
        expected.push_back(LightRed(Boat(i, " передала координаты конвоя")));
    }
    for (std::size_t k = 0; k < c.secondImpulse.size(); ++k) {
        dice.D6({3});
    }

    NewCycle(game);
    EXPECT_EQ(screen.lines, expected);
    // Boats that belonged only to the first half are off the board again. With 5 boats, boat 1
    // leaves and boats 2..5 stand.
    EXPECT_EQ(BoatsOnBoard(s), c.secondImpulse);
    EXPECT_EQ(s.CycleNo, 1);
    EXPECT_TRUE(s.bDay);
    EXPECT_EQ(s.Stage, StageSearch);
    EXPECT_TRUE(s.bAirReady);
    EXPECT_FALSE(s.SensorUsed[1] || s.SensorUsed[2] || s.SensorUsed[3]);

    // Its turn sets WolfHalf back to 0: cycle 2 with the whole pack, by night.
    s.Convoy.WolfHalf = 0;
    screen.lines.clear();
    // Every boat, in index order, is expected on the board after cycle 2.
    std::vector<int> everyBoat;
    for (int i = 1; i <= c.boats; ++i) {
        PlaceAt(dice, 5);
        everyBoat.push_back(i);
    }
    for (int i = 1; i <= c.boats; ++i) {
        // Die 1 at night makes each boat ready and prints one line per boat.
        dice.D6({1});
    }

    NewCycle(game);
    EXPECT_EQ(s.CycleNo, 2);
    EXPECT_FALSE(s.bDay);
    EXPECT_EQ(BoatsOnBoard(s), everyBoat);
    // Two header lines plus one ready line per boat, for example 7 lines for a pack of 5.
    EXPECT_EQ(screen.lines.size(), static_cast<std::size_t>(2 + c.boats));
}

INSTANTIATE_TEST_SUITE_P(NewCycle, WolfPackImpulses,
                         ::testing::Values(PackCase{2, {1}, {2}}, PackCase{3, {1}, {1, 2, 3}},
                                           PackCase{5, {1, 2}, {2, 3, 4, 5}}),
                         [](const ::testing::TestParamInfo<PackCase>& info) {
                             // Googletest names may hold only letters, digits and underscores,
                             // hence "PackOf5" rather than the PrintTo text.
                             return "PackOf" + std::to_string(info.param.boats);
                         });

// Loads the leftovers of cycle 1 and checks which of them NewCycle clears. Per-cycle marks go:
// aircraft readiness, sensor use, ship movement and attacker, and boat range, flooding and attack
// and detection flags. Lasting state stays: readiness, firm contact, surfacing and hull. A sunk
// escort is taken off its station.
TEST_F(NewCycleTest, ClearsWhatBelongsToOneCycle) {
    Boats(2);
    s.CycleNo = 1;
    s.bAirReady = false;
    s.SensorUsed[1] = s.SensorUsed[2] = s.SensorUsed[3] = true;
    s.Ships[1].bMoved = true;
    s.Ships[1].AttackedBoat = 1;
    s.Ships[2].Hull = 0;  // sunk
    s.Ships[3].bDamaged = true;
    s.Ships[3].Hull = 1;
    // Boat 1 is the only acting boat. Its placement dice put it back in sector 4, and die 3 by day
    // makes it report.
    BoatRecord& hunted = s.Boats[1];
    hunted.Pos = 4;
    hunted.bAttacked = hunted.bDetected = hunted.bTransmitted = true;
    hunted.Range = 3;
    hunted.Flooding = 5;
    hunted.bReady = true;
    hunted.bFirmContact = true;
    hunted.Surfaced = 1;
    hunted.Hull = 4;
    // An out boat is taken off the board and wiped of per-cycle marks, including bTransmitted. It
    // rolls no dice and prints no line.
    BoatRecord& gone = s.Boats[2];
    gone.bOut = true;
    gone.Pos = 2;
    gone.bDetected = gone.bAttacked = gone.bTransmitted = true;
    gone.Range = 5;
    gone.Flooding = 2;
    s.bDay = false;  // cycle 2 is fought by day
    PlaceAt(dice, 4);
    dice.D6({3});  // the only acting boat reports

    NewCycle(game);

    EXPECT_TRUE(s.bAirReady);
    EXPECT_FALSE(s.SensorUsed[1] || s.SensorUsed[2] || s.SensorUsed[3]);
    EXPECT_FALSE(s.Ships[1].bMoved);
    EXPECT_EQ(s.Ships[1].AttackedBoat, 0);
    EXPECT_EQ(s.Ships[1].BoxNo, 1);
    // A ship with Hull 0 counts as sunk and gets BoxNo 0.
    EXPECT_EQ(s.Ships[2].BoxNo, 0);
    EXPECT_EQ(s.Ships[3].BoxNo, 3);  // damaged escorts leave only after the U-boats' turn

    EXPECT_EQ(hunted.Pos, 4);
    EXPECT_FALSE(hunted.bAttacked || hunted.bDetected);
    EXPECT_TRUE(hunted.bTransmitted);  // from this cycle's report
    EXPECT_EQ(hunted.Range, 0);
    EXPECT_EQ(hunted.Flooding, 0);
    EXPECT_TRUE(hunted.bReady);
    EXPECT_TRUE(hunted.bFirmContact);
    EXPECT_EQ(hunted.Surfaced, 1);
    EXPECT_EQ(hunted.Hull, 4);

    EXPECT_EQ(gone.Pos, 0);
    EXPECT_FALSE(gone.bAttacked || gone.bDetected || gone.bTransmitted);
    EXPECT_EQ(gone.Range, 0);
    EXPECT_EQ(gone.Flooding, 0);
    EXPECT_EQ(screen.lines, (Lines{Grey("День"), White("Цикл 2"),
                                   LightRed(Boat(1, " передала координаты конвоя"))}));
}

// When straggler slot 4 has hits, NewCycle sets Convoy.bStragglers and the first boat in the
// battle goes straight to sector 10 without placement dice. Hits of 0 or -1 leave no straggler, so
// boat 1 is placed by dice like any other. Boat 2 is always placed in sector 5.
TEST_F(NewCycleTest, FirstActingBoatGoesBesideTheStragglers) {
    struct Case {
        const char* name;
        int stragglerHits;  // of straggler slot 4
        bool bFirstOut;
        std::vector<int> sectors;  // of boats 1 and 2 afterwards
    };
    const std::vector<Case> cases = {
        {"a straggler with hits", 2, false, {10, 5}},
        {"the first boat is out: none goes to sector 10", 2, true, {0, 5}},
        {"a free slot", 0, false, {7, 5}},
        {"a sunk straggler", -1, false, {7, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate game per row, so the fixture's shared dice and screen carry nothing between
        // rows.
        testing::ScriptedDice caseDice;
        testing::RecordingScreen caseScreen;
        Game caseGame(caseDice, caseScreen);
        GameState& cs = caseGame.state;
        cs.bDay = true;
        cs.BoatCount = 2;
        cs.Boats[1] = FreshBoat();
        cs.Boats[1].bOut = c.bFirstOut;
        cs.Boats[2] = FreshBoat();
        cs.Stragglers[4] = {"Empire Lytton", 3, 9807, false, c.stragglerHits};
        // Placement dice for boat 1 are queued only in the rows where it is placed by dice.
        // Otherwise they would be read as boat 2's.
        if (c.sectors[0] == 7) {
            PlaceAt(caseDice, 7);
        }
        PlaceAt(caseDice, 5);
        caseDice.D6({3});  // the contact dice of the boats in the battle
        // The second contact die belongs to boat 1 and is queued only when boat 1 is still in the
        // battle.
        if (!c.bFirstOut) {
            caseDice.D6({3});
        }

        NewCycle(caseGame);

        // Hits of 2 set the flag; hits of 0 and -1 leave it clear.
        EXPECT_EQ(cs.Convoy.bStragglers, c.stragglerHits > 0);
        EXPECT_EQ(cs.Boats[1].Pos, c.sectors[0]);
        EXPECT_EQ(cs.Boats[2].Pos, c.sectors[1]);
    }
}

// With every boat out, NewCycle still advances to cycle 2 and prints its header, then prints
// "Столкновение закончено" and returns to StageMove with one redraw. No dice are queued because no
// boat is placed. The fixture's day flips to night for cycle 2.
TEST_F(NewCycleTest, NoBoatLeftEndsTheBattleAfterCountingTheCycle) {
    Boats(2);
    s.Boats[1].bOut = true;
    s.Boats[2].bOut = true;
    s.CycleNo = 1;
    s.EncounterCode = "W";
    s.bLongPackFight = true;

    NewCycle(game);

    EXPECT_EQ(screen.lines,
              (Lines{Grey("Ночь"), White("Цикл 2"), White("Столкновение закончено")}));
    EXPECT_EQ(s.CycleNo, 2);
    EXPECT_EQ(s.Stage, StageMove);
    EXPECT_TRUE(s.bLongPackFight);  // kept for the next pack
    EXPECT_EQ(screen.redraws, 1);
}

TEST(SendContact, ReportOrReadinessByDayAndNight) {
    struct Case {
        bool bDay;
        int die;
        bool bReadyBefore;
        bool bReady;
        bool bTransmitted;
        LoggedLine line;
    };
    const LoggedLine ready = Red(Boat(1, " готова к атаке"));
    const LoggedLine reports = LightRed(Boat(1, " передала координаты конвоя"));
    // By day a 1 or 2 makes the boat ready, and a 3 to 6 sends a report but grants no readiness.
    // At night every die makes the boat ready, and a 3 to 6 also transmits, though only the ready
    // line is printed.
    const std::vector<Case> cases = {
        {true, 1, false, true, false, ready},   {true, 2, false, true, false, ready},
        {true, 3, false, false, true, reports}, {true, 6, false, false, true, reports},
        {true, 4, true, true, true, reports},  // ready from before: stays ready
        {false, 1, false, true, false, ready},  {false, 2, false, true, false, ready},
        {false, 3, false, true, true, ready},   {false, 6, false, true, true, ready},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bDay ? "day" : "night") + ", die " + std::to_string(c.die));
        testing::ScriptedDice dice;
        dice.D6({c.die});
        testing::RecordingScreen screen;
        Game game(dice, screen);
        game.state.bDay = c.bDay;
        game.state.BoatCount = 2;
        game.state.Boats[1] = FreshBoat();
        game.state.Boats[1].bReady = c.bReadyBefore;
        game.state.Boats[2] = FreshBoat();
        game.state.Boats[2].bOut = true;  // no die, no line

        SendContact(game);

        EXPECT_EQ(game.state.Boats[1].bReady, c.bReady);
        EXPECT_EQ(game.state.Boats[1].bTransmitted, c.bTransmitted);
        EXPECT_EQ(screen.lines, Lines{c.line});
        // SendContact itself never redraws; the single redraw of NewCycle comes from NewCycle.
        EXPECT_EQ(screen.redraws, 0);
    }
}

// A battle in its attack stage: boat 1 in sector 7, where no escort of stations A to D reaches.
class UBoatsTurnTest : public ConvoyAtSea {
  protected:
    // Boat 2 is out, so only boat 1 rolls in these turns. Sector 7 keeps ASDIC out of every test
    // that does not move the boat.
    UBoatsTurnTest() {
        Boats(2);
        s.Stage = StageAttack;
        s.CycleNo = 1;
        s.Boats[1].Pos = 7;
        s.Boats[1].bReady = true;
        s.Boats[2].bOut = true;
        // Stragglers are said to trail but none has hits: every target is empty, so volleys
        // roll nothing unless a test puts merchants there.
        s.Convoy.bStragglers = true;
    }

    // Fills a straggler slot with the given name, tonnage and hits; the other two fields are fixed
    // at 2 and false.
    void Trailing(int slot, const std::string& name, int tonnage, int hits) {
        s.Stragglers[slot] = {name, 2, tonnage, false, hits};
    }
};

// A boat that is not ready only manoeuvres and becomes ready, without rolling. The end of the turn
// then clears bBestTorpedoes and every AttackedBoat, moves the stage to StageEndCycle and redraws
// once. It also takes the damaged ship 1 and the sunk ship 2 off their stations, while the
// undamaged ship 3 stays on station 3.
TEST_F(UBoatsTurnTest, BoatNotReadyManoeuvresAndTheTurnEnds) {
    s.Boats[1].bReady = false;
    s.bBestTorpedoes = true;
    s.Ships[1].bDamaged = true;
    s.Ships[1].Hull = 1;
    s.Ships[2].Hull = 0;
    s.Ships[3].AttackedBoat = 1;
    s.Ships[4].AttackedBoat = 1;

    UBoatsTurn(game);

    EXPECT_EQ(screen.lines, (Lines{Grey(Boat(1, " маневрирует"))}));
    EXPECT_TRUE(s.Boats[1].bReady);  // attacks in a later turn
    EXPECT_FALSE(s.bBestTorpedoes);
    EXPECT_EQ(s.Stage, StageEndCycle);
    EXPECT_EQ(s.Ships[1].BoxNo, 0);
    EXPECT_EQ(s.Ships[2].BoxNo, 0);
    EXPECT_EQ(s.Ships[3].BoxNo, 3);
    EXPECT_EQ(s.Ships[3].AttackedBoat, 0);
    EXPECT_EQ(s.Ships[4].AttackedBoat, 0);
    EXPECT_EQ(screen.redraws, 1);
}

// Each UBoatsTurn moves WolfHalf once: 1 goes to 2, 2 goes back to 0, and 0 stays 0. The boat is
// out, so no line is printed and no die is read.
TEST_F(UBoatsTurnTest, WolfHalfAdvancesOnce) {
    struct Case {
        int before;
        int after;
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {1, 2}, {2, 0}}) {
        SCOPED_TRACE(c.before);
        s.Convoy.WolfHalf = c.before;
        s.Boats[1].bOut = true;
        UBoatsTurn(game);
        EXPECT_EQ(s.Convoy.WolfHalf, c.after);
    }
    EXPECT_TRUE(screen.lines.empty());
}

TEST_F(UBoatsTurnTest, AttackLineNamesTheRangeBand) {
    struct Case {
        int sector;
        int die;
        int range;
        const char* band;
    };
    const std::vector<Case> cases = {
        {7, 1, 1, "c близкой"},  {7, 2, 2, "c близкой"}, {7, 3, 3, "со средней"},
        {7, 4, 4, "со средней"}, {7, 5, 5, "с далекой"}, {7, 6, 6, "с далекой"},
        {6, 1, 6, "с далекой"},  {6, 4, 6, "с далекой"},  // sector 6 is always long range
    };
    // A copy of ship 4 placed on station 5, to show that long range skips ASDIC even where an
    // escort covers the sector.
    s.Ships[5] = s.Ships[4];
    s.Ships[5].BoxNo = 5;  // station E covers sector 6, but a long-range attack rolls no ASDIC
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.band) + " from sector " + std::to_string(c.sector) + ", die " +
                     std::to_string(c.die));
        screen.lines.clear();
        s.Boats[1].Pos = c.sector;
        s.Boats[1].bReady = true;
        dice.D6({c.die, 3, 4});  // the range die, then the attack code at empty targets

        UBoatsTurn(game);

        // From sector 7 the range equals the die: 1 or 2 reads close, 3 or 4 medium and 5 or 6
        // long. Sector 6 gives 6 whatever the die.
        EXPECT_EQ(s.Boats[1].Range, c.range);
        EXPECT_EQ(screen.lines,
                  Lines{Red(Boat(1, std::string(" атаковала ") + c.band + " дистанции"))});
    }
}

// Sector 4 under station C at close range triggers an ASDIC roll per escort on that station. The
// rolls stop at the first that finds the boat. Weather 2 finds on a 3 and misses on a 4, and
// weather 4 finds on a 2 and misses on a 3. A boat detected earlier rolls nothing. A found boat
// prints the green line, becomes detected and loses its readiness.
TEST_F(UBoatsTurnTest, CloseRangeCounterDetection) {
    struct Case {
        const char* name;
        int weather;
        bool bDetectedBefore;
        bool bSecondEscortAtC;
        std::vector<int> asdicDice;
        bool bFound;
    };
    const std::vector<Case> cases = {
        {"found on a 3", 2, false, false, {3}, true},
        {"missed on a 4", 2, false, false, {4}, false},
        {"storm: found on a 2", 4, false, false, {2}, true},
        {"storm: missed on a 3", 4, false, false, {3}, false},
        {"the second escort at C finds it", 2, false, true, {5, 1}, true},
        {"the first of two finds it: no second roll", 2, false, true, {2}, true},
        {"both escorts miss", 2, false, true, {6, 4}, false},
        {"detected before: no roll", 2, true, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.Boats[1].Pos = 4;  // station C covers it
        s.Boats[1].bReady = true;
        s.Boats[1].bDetected = c.bDetectedBefore;
        s.Weather = c.weather;
        // Putting ship 4 on station 3 gives station C a second escort. Otherwise ship 4 stays on
        // its own station 4.
        s.Ships[4].BoxNo = c.bSecondEscortAtC ? 3 : 4;
        s.Ships[4].bDamaged = false;
        screen.lines.clear();
        // Redraws are counted per row, because the fixture's screen is shared.
        screen.redraws = 0;
        dice.D6({1});  // close range
        for (int die : c.asdicDice) {
            dice.D6({die});
        }
        // A found boat fires no volley, so attack-code dice are queued only for boats that stay
        // hidden.
        if (!c.bFound) {
            dice.D6({3, 4});  // the attack code "L4N" at empty targets
        }

        UBoatsTurn(game);

        Lines expected{Red(Boat(1, " атаковала c близкой дистанции"))};
        if (c.bFound) {
            expected.push_back(Green("ASDIC засек вблизи подлодку!"));
        }
        EXPECT_EQ(screen.lines, expected);
        EXPECT_EQ(s.Boats[1].bDetected, c.bFound || c.bDetectedBefore);
        EXPECT_EQ(s.Boats[1].bReady, !c.bFound);
        // A redraw after every ASDIC roll, and one at the end of the turn.
        EXPECT_EQ(screen.redraws, static_cast<int>(c.asdicDice.size()) + 1);
    }
}

// An attack code and the volleys it fires: at target slot 1..3, or 0 for the escort.
struct Volley {
    int target;
    int torpedoes;
};

// One attack code per row: the range die and the two code dice that select it, the mode, and the
// volleys it must fire in order. The row also gives the bCodeA and bCodeE values the boat must end
// with. The hit tests compare mode with kFireNight and kFireDayPenalty.
struct CodeCase {
    std::string code;
    int rangeDie;
    int first;  // the two dice of the attack code
    int second;
    int mode;
    std::vector<Volley> volleys;
    bool bCodeA;
    bool bCodeE;
};

// Quotes the code, so a trailing blank such as the one in "M2 " shows up in failure messages.
void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << "\"" << c.code << "\"";
}

// Volleys are listed in firing order. "4LA" fires nothing, and "L2&" sends two torpedoes at slot 3
// and two at the escort. Every row expects bCodeE to follow the code even though the fixture sets
// it beforehand.
const std::vector<CodeCase> kCodeCases = {
    {"L4A", 1, 1, 1, 1, {{3, 6}}, true, false},
    {"L4N", 1, 1, 3, 1, {{3, 4}}, false, false},
    {"L3N", 3, 1, 2, 1, {{3, 3}, {1, 1}}, false, false},
    {"L3E", 3, 1, 3, 2, {{3, 3}}, false, true},
    {"L2&", 1, 6, 6, 0, {{3, 2}, {0, 2}}, false, false},
    {"L2O", 5, 1, 5, 0, {{1, 1}, {2, 1}, {3, 2}}, false, false},
    {"M2 ", 3, 1, 5, 0, {{2, 2}, {3, 2}}, false, false},
    {"M2E", 5, 1, 4, 2, {{2, 2}, {3, 2}}, false, true},
    {"M2N", 1, 1, 4, 1, {{2, 2}, {3, 2}}, false, false},
    {"S2 ", 1, 1, 5, 0, {{1, 2}, {2, 2}}, false, false},
    {"4LA", 5, 6, 6, 0, {}, false, false},
};

// Boat 1, detected, attacks from sector 4, where Whitehall at station C stands; three stragglers
// of ten hits each are the targets (copies: the stragglers themselves never change).
class AttackCodes : public UBoatsTurnTest, public ::testing::WithParamInterface<CodeCase> {
  protected:
    // Detected beforehand, the boat skips ASDIC in sector 4. Whitehall's hull of 10 and the
    // stragglers' 10 hits let every torpedo land without sinking anything.
    AttackCodes() {
        s.Boats[1].Pos = 4;
        s.Boats[1].bDetected = true;
        s.Boats[1].bCodeE = true;  // from an earlier attack
        s.Ships[3].Hull = 10;
        Trailing(1, "Alpha", 3000, 10);
        Trailing(2, "Bravo", 5000, 10);
        Trailing(3, "Charlie", 7000, 10);
    }

    // Fires the code with every torpedo rolling `roll` on 2d6; a hit does 1 damage. Returns the
    // torpedoes that hit per target (index 0 the escort).
    std::vector<int> Fire(int roll, auto bHits) {
        // Queues the range die and code dice, then three dice per torpedo. The first two sum to
        // `roll` and the third is always a 6. A hit gets one more 6, for damage 1.
        const CodeCase& c = GetParam();
        dice.D6({c.rangeDie, c.first, c.second});
        const char* names[] = {"Корабль эскорта Whitehall", "Alpha", "Bravo", "Charlie"};
        std::vector<int> struck(4, 0);
        Lines expected{
            Red(Boat(1, std::string(" атаковала ") +
                            (c.rangeDie <= 2 ? "c близкой"
                                             : (c.rangeDie <= 4 ? "со средней" : "с далекой")) +
                            " дистанции"))};
        for (const Volley& volley : c.volleys) {
            for (int t = 0; t < volley.torpedoes; ++t) {
                // Splits the roll into two dice: roll 2 gives 1 and 1, roll 7 gives 1 and 6, and
                // roll 9 gives 3 and 6.
                dice.D6({roll <= 7 ? 1 : roll - 6, roll <= 7 ? roll - 1 : 6, 6});
                if (bHits()) {
                    dice.D6({6});
                    ++struck[static_cast<std::size_t>(volley.target)];
                    expected.push_back(
                        Yellow(std::string(names[volley.target]) + " поврежден на  1"));
                }
            }
        }
        UBoatsTurn(game);
        EXPECT_EQ(screen.lines, expected);
        return struck;
    }
};

// With a roll of 2, every torpedo hits. The damage falls on the Targets copies and never on the
// Stragglers, and an escort that takes a hit leaves its station.
TEST_P(AttackCodes, VolleysGoToTheirTargetsInOrder) {
    const CodeCase& c = GetParam();
    s.bDay = false;
    const std::vector<int> struck = Fire(2, [] { return true; });

    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_EQ(s.Targets[slot].Hits, 10 - struck[static_cast<std::size_t>(slot)]);
        EXPECT_EQ(s.Stragglers[slot].Hits, 10);
    }
    EXPECT_EQ(s.Stragglers[4], StragglerRecord{});  // a damaged copy adds no straggler
    EXPECT_EQ(s.Ships[3].Hull, 10 - struck[0]);
    EXPECT_EQ(s.Ships[3].BoxNo, struck[0] > 0 ? 0 : 3);  // damaged: off the board at the end
    EXPECT_EQ(s.Boats[1].bCodeA, c.bCodeA);
    EXPECT_EQ(s.Boats[1].bCodeE, c.bCodeE);
}

TEST_P(AttackCodes, NightAttacksHitOneBetterAtNight) {
    const CodeCase& c = GetParam();
    s.bDay = false;
    // The hit number is 8 at close range (range die 1 or 2), 7 at medium and 6 at long.
    const int hitNumber = c.rangeDie <= 2 ? 8 : (c.rangeDie <= 4 ? 7 : 6);
    // One above the hit number, a torpedo hits only for a night-mode code at night. At close
    // range, for example, a 9 hits for a night-mode code and misses for the others.
    Fire(hitNumber + 1, [&c] { return c.mode == kFireNight; });
}

TEST_P(AttackCodes, DayPenaltyAtCloseAndMediumRange) {
    const CodeCase& c = GetParam();
    s.bDay = true;
    const int hitNumber = c.rangeDie <= 2 ? 8 : (c.rangeDie <= 4 ? 7 : 6);
    // By day, rolling exactly the hit number hits unless the code has the day penalty and the
    // range die is 4 or less.
    Fire(hitNumber, [&c] { return !(c.mode == kFireDayPenalty && c.rangeDie <= 4); });
}

INSTANTIATE_TEST_SUITE_P(UBoatsTurn, AttackCodes, ::testing::ValuesIn(kCodeCases),
                         [](const ::testing::TestParamInfo<CodeCase>& info) {
                             std::string name;
                             // '&' becomes "And" and a blank becomes "_", so "L2&" is named
                             // CodeL2And and "M2 " CodeM2_.
                             for (char ch : info.param.code) {
                                 name += ch == '&'
                                             ? std::string("And")
                                             : (ch == ' ' ? std::string("_") : std::string(1, ch));
                             }
                             return "Code" + name;
                         });

// "S2 " aims two torpedoes at slot 1 and two at slot 2. The struck lists show each volley landing
// on the next slot that still has hits: with slot 1 empty both volleys go to Bravo, and with only
// slot 3 left all four go to Charlie.
TEST_F(UBoatsTurnTest, FirstAndSecondSlotsSkipEmptyTargets) {
    struct Case {
        const char* name;
        std::vector<int> afloat;  // straggler slots 1..3 with hits
        std::vector<std::string> struck;
    };
    const std::vector<Case> cases = {
        {"all three afloat", {1, 2, 3}, {"Alpha", "Alpha", "Bravo", "Bravo"}},
        {"the smallest gone", {2, 3}, {"Bravo", "Bravo", "Bravo", "Bravo"}},
        {"only the largest", {3}, {"Charlie", "Charlie", "Charlie", "Charlie"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stragglers are cleared per row, because the fixture's state is shared.
        s.Stragglers.Clear();
        const char* names[] = {"Alpha", "Bravo", "Charlie"};
        for (int slot : c.afloat) {
            Trailing(slot, names[slot - 1], 1000 * slot, 10);
        }
        s.Boats[1].bReady = true;
        screen.lines.clear();
        dice.D6({1, 1, 5});  // close range, code "S2 ": no escort reaches sector 7
        Lines expected{Red(Boat(1, " атаковала c близкой дистанции"))};
        for (const std::string& name : c.struck) {
            // Per torpedo, 1+1 is the lowest roll, then the fixed 6, then a damage 6 for 1 point.
            dice.D6({1, 1, 6, 6});
            expected.push_back(Yellow(name + " поврежден на  1"));
        }

        UBoatsTurn(game);

        EXPECT_EQ(screen.lines, expected);
    }
}

// With no stragglers, the targets come from the merchant cards in CsvTables, three of them tagged
// "t1". Long range with code dice 6 and 6 gives "4LA", which fires no torpedo. The drawn cards
// still lose their tag, the third target keeps 2 hits and bCodeE is cleared.
TEST_F(UBoatsTurnTest, LongRangeTwelveDrawsTargetsAndFiresNothing) {
    s.Convoy.bStragglers = false;
    for (const char* name : {"Empire Gilbert", "Fort Lac", "Stockport"}) {
        MerchantCard card;
        card.Tag = card.OriginalTag = "t1";
        card.Name = name;
        card.Tonnage = 3000;
        card.Hits = 2;
        s.CsvTables.Append(card);
    }
    s.Boats[1].bCodeE = true;
    dice.D6({5});
    dice.Script({{6, 1}, {3, 1}, {6, 2}, {3, 2}, {6, 1}, {3, 3}});  // three cards of "t1"
    dice.D6({6, 6});                                                // "4LA"

    UBoatsTurn(game);

    EXPECT_EQ(screen.lines, (Lines{Red(Boat(1, " атаковала с далекой дистанции"))}));
    for (const MerchantCard& card : s.CsvTables) {
        EXPECT_EQ(card.Tag, "");  // used up
    }
    EXPECT_EQ(s.Targets[3].Hits, 2);
    EXPECT_FALSE(s.Boats[1].bCodeE);
}

// Whitehall starts with hull 2, so boat 1's hit leaves her damaged but still on station C, where
// boat 2 can still aim at her. Boat 2's one hit sinks her, so only one torpedo's dice are queued
// for that boat and no damage line is printed before the sinking line. The sinking counts one ship
// lost and takes her off her station.
TEST_F(UBoatsTurnTest, DamagedEscortStaysOnStationUntilTheTurnEnds) {
    // Boats 1 and 2, both detected in sector 4, fire "L2&" at Whitehall at station C.
    s.Boats[2] = FreshBoat();
    for (int i : {1, 2}) {
        s.Boats[i].Pos = 4;
        s.Boats[i].bDetected = true;
        s.Boats[i].bReady = true;
    }
    dice.D6({1, 6, 6});     // boat 1: close range, "L2&"; its merchant volley finds no target
    dice.D6({1, 1, 6, 6});  // a hit for 1
    dice.D6({6, 6, 6});     // a miss
    dice.D6({2, 6, 6});     // boat 2
    dice.D6({1, 1, 6, 6});  // the second hit sinks her

    UBoatsTurn(game);

    EXPECT_EQ(screen.lines,
              (Lines{Red(Boat(1, " атаковала c близкой дистанции")),
                     Yellow("Корабль эскорта Whitehall поврежден на  1"),
                     Red(Boat(2, " атаковала c близкой дистанции")), Red("Whitehall потоплен")}));
    EXPECT_EQ(s.Ships[3].Hull, 0);
    EXPECT_EQ(s.Ships[3].BoxNo, 0);
    EXPECT_EQ(s.Career.ShipsLost, 1);
}

using EndCycleTest = ConvoyAtSea;

// EndCycle hides the damage report and starts the next cycle: cycle 2 in the search stage, with
// the boat placed by die in sector 1.
TEST_F(EndCycleTest, NextCycleHidesTheDamageReportAndRedraws) {
    Boats(1);
    s.CycleNo = 1;
    s.Stage = StageEndCycle;
    screen.ShowDamageReport("Подлодка 1 Type VIIC");
    PlaceAt(dice, 1);
    dice.D6({1});

    EndCycle(game);

    EXPECT_FALSE(screen.damageReportVisible);
    EXPECT_EQ(s.CycleNo, 2);
    EXPECT_EQ(s.Stage, StageSearch);
    EXPECT_EQ(s.Boats[1].Pos, 1);
    EXPECT_EQ(screen.redraws, 2);  // the new cycle's own, then the command's
}

}  // namespace
}  // namespace brinemark::rules
