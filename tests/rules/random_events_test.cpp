/*
 * Checks what each random event, picked by the sum of two dice from 2 to 12, does to the game
 * state and the screen. The tests use the ConvoyAtSea fixture, whose scripted dice take first the
 * two event dice and then whatever rolls the event uses. Every event starts its output with the
 * same grey line. The flag-setting cases each build a fresh game, while the others reset the parts
 * of the shared fixture they rely on.
 */
#include "rules/random_events.h"

#include "tests/rules/battle_helpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace brinemark::rules {
namespace {

using namespace battle;

const LoggedLine kEventLine = Grey("Случайное событие (в разработке)");

class RandomEventTest : public ConvoyAtSea {
  protected:
    // The two dice that pick event `number` (2..12).
    void Event(int number) {
        // The first die is 1 up to event 7, with the second making up the sum; above 7 the second
        // die is 6. Event 4 gives 1 and 3, event 9 gives 3 and 6, and event 12 gives 6 and 6.
        dice.D6({number <= 7 ? 1 : number - 6, number <= 7 ? number - 1 : 6});
    }

    void Deal(const std::vector<MerchantCard>& cards) {
        for (const MerchantCard& card : cards) {
            s.CsvTables.Append(card);
        }
    }
};

// None of these events changes the stage or the encounter code, or redraws; each only logs its
// message, sets its flag and marks the event done.
TEST_F(RandomEventTest, EventsThatSetAFlagForLater) {
    struct Case {
        int number;
        std::string message;
        std::function<bool(const GameState&)> bDone;
    };
    const std::vector<Case> cases = {
        {5, "Следующая торпедная атака будет выполнена самыми лучшими торпедами Кригсмарине!",
         [](const GameState& gs) { return gs.bBestTorpedoes; }},
        {6, "Следующий бой с Волчьей стаей будет продолжительнее в 2 раза!",
         [](const GameState& gs) { return gs.bLongPackFight; }},
        {7, "Удача дает вам еще один шанс! +1 переброс при столкновении",
         [](const GameState& gs) { return gs.Career.Rerolls == 2; }},  // one carried over
        {10, "Саботаж! Следующая атака Ежами не принесет урона врагу",
         [](const GameState& gs) { return gs.bHedgehogSabotage; }},
        {12, "Вы получили авиаподдержку дальнего радиуса действия на этот конвой",
         [](const GameState& gs) { return gs.Convoy.bAWE; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        testing::ScriptedDice caseDice;
        testing::RecordingScreen caseScreen;
        // Each case gets its own game, so a flag set by one event cannot satisfy the next case's
        // check.
        Game caseGame(caseDice, caseScreen);
        caseGame.state.Stage = StageMove;
        caseGame.state.EncounterCode = "U";
        // Starting from one reroll lets event 7 show an increment, to 2, rather than a reset.
        caseGame.state.Career.Rerolls = 1;
        caseDice.D6({c.number <= 7 ? 1 : c.number - 6, c.number <= 7 ? c.number - 1 : 6});

        RandomEvent(caseGame);

        EXPECT_EQ(caseScreen.lines, (Lines{kEventLine, LightRed(c.message)}));
        EXPECT_TRUE(c.bDone(caseGame.state));
        EXPECT_TRUE(caseGame.state.bEventDone);
        EXPECT_EQ(caseGame.state.Stage, StageMove);
        EXPECT_EQ(caseGame.state.EncounterCode, "U");
        EXPECT_EQ(caseScreen.redraws, 0);
    }
}

// Event 2 sinks the t1 and t3 cards. Their tags are cleared while the t2 card keeps its tag, and
// their names take target slots 1 and 2 while slot 3 keeps its ship. 4952 + 8092 = 13044 tons go
// to both the convoy and career totals.
TEST_F(RandomEventTest, TwoMerchantsSunkFromTheSmallFreighterAndTankerTables) {
    Deal({Card("t1", 4952, "Empire Gilbert", 2), Card("t2", 7031, "Empire Moonbeam", 3),
          Card("t3", 8092, "British Freedom", 4)});
    s.Targets[3] = Card("t2", 6000, "Stockport", 2);
    // An empty log row makes the expected entry exactly the two sinkings.
    s.LogTable[1][3] = "";
    Event(2);
    dice.Script({{3, 2}, {3, 1}, {3, 3}});  // a "t2" card is rolled again

    RandomEvent(game);

    EXPECT_EQ(
        screen.lines,
        (Lines{kEventLine, LightRed("2 корабля покинули эскорт и подверглись нападению и затонули"),
               Red("Empire Gilbert потоплен"), Red("British Freedom потоплен")}));
    EXPECT_EQ(s.Career.ConvoyShipsLost, 2);
    EXPECT_EQ(s.Career.ShipsLost, 2);
    EXPECT_DOUBLE_EQ(s.Career.ConvoyTonnage, 4952 + 8092);
    EXPECT_DOUBLE_EQ(s.Career.TotalTonnage, 4952 + 8092);
    EXPECT_EQ(s.LogTable[1][3], "Empire Gilbert( 4952)|British Freedom( 8092)|");
    EXPECT_EQ(s.CsvTables[1].Tag, "");
    EXPECT_EQ(s.CsvTables[2].Tag, "t2");
    EXPECT_EQ(s.CsvTables[3].Tag, "");
    EXPECT_EQ(s.Targets[1].Name, "Empire Gilbert");
    EXPECT_EQ(s.Targets[2].Name, "British Freedom");
    EXPECT_EQ(s.Targets[3].Name, "Stockport");
    EXPECT_EQ(s.Stage, StageMove);
}

// Event 3 adds one boat and plays it straight into a new cycle: the screen shows the day, cycle 1,
// the report and the manoeuvre, and the stage ends at the cycle's end.
TEST_F(RandomEventTest, BoatSlipsThroughAndAttacksAtOnce) {
    s.EncounterCode = "W";
    s.Convoy.WolfHalf = 1;  // left from nothing: the lone boat is never split
    Event(3);
    dice.D6({6, 3});  // NewBoat: a type IX, a trained crew
    PlaceAt(dice, 7);
    dice.D6({4});  // by day it reports, so in the turn it manoeuvres

    RandomEvent(game);

    EXPECT_EQ(
        screen.lines,
        (Lines{kEventLine,
               LightRed("Подводная лодка проскользнула незамеченной и атаковала конвой!"),
               Grey("День"), White("Цикл 1"), LightRed(Boat(1, " передала координаты конвоя")),
               Grey(Boat(1, " маневрирует"))}));
    EXPECT_EQ(s.BoatCount, 1);
    EXPECT_EQ(s.Boats[1].Type, 9);
    EXPECT_EQ(s.Boats[1].Pos, 7);
    EXPECT_EQ(s.Convoy.WolfHalf, 0);
    EXPECT_EQ(s.CycleNo, 1);
    EXPECT_EQ(s.Stage, StageEndCycle);
    EXPECT_EQ(s.EncounterCode, "W");  // the cycle limit reads the last encounter roll
    EXPECT_EQ(screen.redraws, 2);     // the new cycle's and the turn's
}

// Event 4 strikes the first escort, in slot order, whose radar flag is set, even a sunk one. A die
// of 1 or 2 repairs the radar, while 3 or 6 removes it; with no fitted escort nothing is rolled
// and only the event line shows.
TEST_F(RandomEventTest, RadarFailureStrikesOnlyTheFirstRadarShip) {
    struct Case {
        const char* name;
        std::vector<int> fitted;
        std::vector<int> repairDie;  // empty: no ship, no roll
        Lines lines;
        std::set<int> fittedAfter;
    };
    const LoggedLine failed3 = LightRed("На корабле эскорта Whitehall радар 271 вышел из строя");
    const std::vector<Case> cases = {
        {"lost", {3, 5}, {3}, {kEventLine, failed3}, {5}},
        {"lost on a 6", {3, 5}, {6}, {kEventLine, failed3}, {5}},
        {"repaired on a 2",
         {3, 5},
         {2},
         {kEventLine, failed3, Grey("Инженеру удалось починить радар.")},
         {3, 5}},
        {"repaired on a 1",
         {3},
         {1},
         {kEventLine, failed3, Grey("Инженеру удалось починить радар.")},
         {3}},
        {"a sunk ship's radar still counts",
         {2, 5},
         {4},
         {kEventLine, LightRed("На корабле эскорта Vanessa радар 271 вышел из строя")},
         {5}},
        {"no radar in the group", {}, {}, {kEventLine}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture, so the screen, ship 2's sinking and every radar flag are
        // reset each time.
        screen.lines.clear();
        s.Ships[2].Hull = 0;
        s.Ships[2].BoxNo = 0;
        for (ShipRecord& ship : s.Ships) {
            ship.bRadar271 = false;
        }
        for (int k : c.fitted) {
            s.Ships[k].bRadar271 = true;
        }
        Event(4);
        // One die is queued per entry; the empty list in the radar-less case queues none.
        for (int die : c.repairDie) {
            dice.D6({die});
        }

        RandomEvent(game);

        EXPECT_EQ(screen.lines, c.lines);
        std::set<int> fittedAfter;
        for (int k = 1; k <= kShipSlots; ++k) {
            if (s.Ships[k].bRadar271) {
                fittedAfter.insert(k);
            }
        }
        EXPECT_EQ(fittedAfter, c.fittedAfter);
    }
}

// Event 8 spots a Condor only with the convoy at positions 6 to 8, turning the move into an
// encounter with code F. At positions 3 and 5 it reports no encounter, leaves a blank code and
// keeps the move stage.
TEST_F(RandomEventTest, AircraftSightingOnlyWithinReachOfTheCondors) {
    struct Case {
        int position;
        LoggedLine line;
        std::string encounterCode;
        StageCode stage;
    };
    const LoggedLine condor = Red("Замечен самолет FW 200 Condor!");
    const LoggedLine quiet = Grey("Без столкновений");
    const std::vector<Case> cases = {
        {3, quiet, " ", StageMove},       {5, quiet, " ", StageMove},
        {6, condor, "F", StageEncounter}, {7, condor, "F", StageEncounter},
        {8, condor, "F", StageEncounter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        screen.lines.clear();
        s.Stage = StageMove;
        s.EncounterCode = "U";
        s.Convoy.ConvoyPos = c.position;
        Event(8);

        RandomEvent(game);

        EXPECT_EQ(screen.lines, (Lines{kEventLine, c.line}));
        EXPECT_EQ(s.EncounterCode, c.encounterCode);
        EXPECT_EQ(s.Stage, c.stage);
    }
}

// Of the three cards, Empire Gilbert (4952) and Empire Moonbeam (7031) become stragglers 1 and 2,
// though appended after British Freedom. The storm flag marks event 11, British Freedom goes to
// target slot 3, and every card's tag is cleared.
TEST_F(RandomEventTest, TwoSmallestOfThreeCardsFallBehind) {
    struct Case {
        int number;
        std::string message;
        bool bStorm;
    };
    for (const Case& c : std::vector<Case>{{9, "2 корабля отстали от конвоя", false},
                                           {11, "2 корабля отстали от конвоя в шторм", true}}) {
        SCOPED_TRACE(c.number);
        testing::ScriptedDice caseDice;
        testing::RecordingScreen caseScreen;
        Game caseGame(caseDice, caseScreen);
        GameState& cs = caseGame.state;
        for (const MerchantCard& card :
             {Card("t3", 8092, "British Freedom", 4), Card("t1", 4952, "Empire Gilbert", 2),
              Card("t2", 7031, "Empire Moonbeam", 3)}) {
            cs.CsvTables.Append(card);
        }
        // Event 9 is rolled as 3 and 6, event 11 as 5 and 6.
        caseDice.D6({c.number - 6, 6});
        caseDice.Script({{6, 6}, {3, 1}, {6, 1}, {3, 2}, {6, 3}, {3, 3}});

        RandomEvent(caseGame);

        EXPECT_EQ(caseScreen.lines, (Lines{kEventLine, LightRed(c.message)}));
        EXPECT_EQ(cs.Stragglers[1], (StragglerRecord{"Empire Gilbert", 1, 4952, c.bStorm, 2}));
        EXPECT_EQ(cs.Stragglers[2], (StragglerRecord{"Empire Moonbeam", 2, 7031, c.bStorm, 3}));
        EXPECT_EQ(cs.Stragglers[3], StragglerRecord{});
        EXPECT_EQ(cs.Targets[3].Name, "British Freedom");
        for (const MerchantCard& card : cs.CsvTables) {
            EXPECT_EQ(card.Tag, "");
        }
        EXPECT_FALSE(cs.Convoy.bStragglers);  // the move recomputes it
    }
}

// With three stragglers already recorded and the stragglers flag set, events 9 and 11 leave the
// records as they were. Target slots 1 and 2 hold the first two stragglers' names.
TEST_F(RandomEventTest, ShipsAlreadyTrailingAreNotRecordedTwice) {
    for (int number : {9, 11}) {
        SCOPED_TRACE(number);
        // The stragglers are cleared and filled again on each pass, so the second event starts
        // from the same records.
        s.Stragglers.Clear();
        s.Stragglers[1] = {"Empire Gilbert", 1, 4952, false, 2};
        s.Stragglers[2] = {"Empire Moonbeam", 2, 7031, true, 1};
        s.Stragglers[3] = {"British Freedom", 3, 8092, false, 4};
        const auto before = s.Stragglers;
        s.Convoy.bStragglers = true;
        Event(number);

        RandomEvent(game);

        EXPECT_EQ(s.Stragglers, before);
        EXPECT_EQ(s.Targets[1].Name, "Empire Gilbert");
        EXPECT_EQ(s.Targets[2].Name, "Empire Moonbeam");
    }
}

}  // namespace
}  // namespace brinemark::rules
