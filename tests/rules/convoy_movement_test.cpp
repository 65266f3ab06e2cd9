/*
 * Tests the convoy's passage along positions 1..10 between two ports and what each step rolls.
 * MoveConvoy steps the position by ConvoyDir and turns the convoy round at a port. At positions
 * 3..8 it rolls day or night, the weather and a 2d6 encounter from a table by period, with a
 * reroll question and a once-per-convoy random event. FightEncounter then resolves the code the
 * move left: a lone U-boat, a wolf pack, an aircraft or nothing. TakeNextConvoy orders the next
 * convoy from port or ends the campaign. Dice are scripted in the order the rules read them, and
 * the tests check lines, questions, redraws, state and stage.
 */
#include "rules/convoy_movement.h"

#include "rules/board.h"
#include "tests/rules/battle_helpers.h"
#include "tests/support/state_ranges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brinemark::rules {
namespace {

using namespace battle;
using testing::AskedQuestion;

// The lines the rules log, with their colours from the battle helpers.
const LoggedLine kQuiet = Grey("Без столкновений");
const LoggedLine kLoneBoat = Red("Замечена подводная лодка!");
const LoggedLine kWolfPack = Red("Замечена Волчья стая");
const LoggedLine kCondor = Red("Замечен самолет FW 200 Condor!");
const LoggedLine kDay = Grey("День");
const LoggedLine kFellBehind = White("В плохую погоду отстали несколько судов");

LoggedLine Position(int position) {
    return Grey("Конвой в позиции " + std::to_string(position));
}

// The question quotes the outcome just rolled, so a case can tell which roll was asked about.
AskedQuestion Reroll(const std::string& outcome) {
    return {"Переброс",
            "У вас есть возможность использовать свою удачу и изменить выпавшее столкновение (" +
                outcome + "). Используем это?"};
}

// The two dice of a 2d6 sum.
void Sum(testing::ScriptedDice& dice, int sum) {
    // Splits a 2d6 sum into two dice: up to 7 as 1 and sum - 1, above 7 as sum - 6 and 6. E.g. 7
    // gives 1, 6 and 10 gives 4, 6. Only sums 2..12 give valid dice.
    dice.D6({sum <= 7 ? 1 : sum - 6, sum <= 7 ? sum - 1 : 6});
}

class MoveConvoyTest : public ConvoyAtSea {
  protected:
    // Day or night, then the weather (4: cloudy outside winter), then the encounter roll.
    void OpenOcean(int encounterRoll, int dayDie = 1, int weatherDie = 4) {
        // The rule reads the day die first, then the weather die, then the two encounter dice, so
        // the script must keep that order. A day die of 1 gives the day line the tests expect.
        dice.D6({dayDie, weatherDie});
        Sum(dice, encounterRoll);
    }

    // Three cards on the table; SelectTargets draws them in the order of the dice below and
    // orders them: Empire Gilbert (4952), Empire Moonbeam (7031), British Freedom (8092).
    void DealThreeCards() {
        s.CsvTables.Append(Card("t1", 4952, "Empire Gilbert", 2));
        s.CsvTables.Append(Card("t2", 7031, "Empire Moonbeam", 3));
        s.CsvTables.Append(Card("t3", 8092, "British Freedom", 4));
        dice.Script({{6, 6}, {3, 3}, {6, 1}, {3, 1}, {6, 3}, {3, 2}});
    }

    // StateRangeViolations lists state fields outside their ranges; an empty list means the move
    // left the state consistent.
    void ExpectSound() { EXPECT_EQ(testing::StateRangeViolations(s), std::vector<std::string>{}); }
};

// Sails from Londonderry at 10 towards St. Jones at 1. Only positions 3..8 roll, and a sum of 7 is
// no encounter in this period. Each move clears the log once and redraws twice, and reaching 1
// puts the convoy in port.
TEST_F(MoveConvoyTest, VoyageFromPortToPortWithoutAnEncounter) {
    s.Stage = StageInPort;
    s.Convoy.ConvoyPos = 10;
    s.HalfMonth = 3;
    s.Career.ConvoyCount = 0;
    dice.D6({2, 3, 4});  // a small convoy, no CAM ship
    TakeNextConvoy(game);
    EXPECT_EQ(s.Stage, StageMove);
    EXPECT_EQ(screen.redraws, 1);
    ExpectSound();

    for (int position = 9; position >= 1; --position) {
        SCOPED_TRACE(position);
        const bool bOpenOcean = position >= 3 && position <= 8;
        if (bOpenOcean) {
            OpenOcean(7);  // no encounter in any period
        }
        // Reset so that each move's redraw count is checked on its own.
        screen.redraws = 0;

        MoveConvoy(game);

        Lines expected{Position(position)};
        if (bOpenOcean) {
            expected.insert(expected.end(), {kDay, kQuiet});
        }
        if (position == 1) {
            expected.push_back(White("Конвой прибыл в порт St. Jones"));
        }
        EXPECT_EQ(screen.lines, expected);
        EXPECT_EQ(screen.redraws, 2);
        EXPECT_EQ(s.Convoy.ConvoyPos, position);
        EXPECT_EQ(s.Stage, position == 1 ? StageInPort : StageMove);
        ExpectSound();
    }
    // The direction flipped from -1 to 1 on arrival.
    EXPECT_EQ(s.Convoy.ConvoyDir, 1);
    EXPECT_EQ(screen.logClears, 9);
    EXPECT_TRUE(screen.questions.empty());
}

// Positions 2 and 9 lie beside the ports. Moving onto them rolls nothing and leaves weather, day
// and the last encounter code as they were. Not even the reroll question is asked, though one
// reroll is left.
TEST_F(MoveConvoyTest, PositionsBesideThePortsRollNothing) {
    struct Case {
        int from;
        int direction;
        int to;
    };
    for (const Case& c : std::vector<Case>{{10, -1, 9}, {3, -1, 2}, {1, 1, 2}, {8, 1, 9}}) {
        SCOPED_TRACE(c.to);
        screen.lines.clear();
        s.Convoy.ConvoyPos = c.from;
        s.Convoy.ConvoyDir = c.direction;
        s.Career.Rerolls = 1;  // not even the reroll question
        s.EncounterCode = "W";
        s.Weather = 3;
        s.bDay = false;

        MoveConvoy(game);

        EXPECT_EQ(screen.lines, Lines{Position(c.to)});
        EXPECT_EQ(s.Stage, StageMove);
        EXPECT_EQ(s.EncounterCode, "W");
        EXPECT_EQ(s.Weather, 3);
        EXPECT_FALSE(s.bDay);
    }
    EXPECT_TRUE(screen.questions.empty());
}

// The ports are 1 and 10. Reaching one logs the arrival, negates ConvoyDir and puts the convoy in
// port.
TEST_F(MoveConvoyTest, ArrivalTurnsTheConvoyRound) {
    struct Case {
        int from;
        int direction;
        int port;
        const char* name;
    };
    for (const Case& c : std::vector<Case>{{2, -1, 1, "St. Jones"}, {9, 1, 10, "Londonderry"}}) {
        SCOPED_TRACE(c.name);
        screen.lines.clear();
        s.Stage = StageMove;
        s.Convoy.ConvoyPos = c.from;
        s.Convoy.ConvoyDir = c.direction;

        MoveConvoy(game);

        EXPECT_EQ(screen.lines,
                  (Lines{Position(c.port), White(std::string("Конвой прибыл в порт ") + c.name)}));
        EXPECT_EQ(s.Convoy.ConvoyDir, -c.direction);
        EXPECT_EQ(s.Stage, StageInPort);
    }
}

// A screen that notes, at every redraw, how much of the last battle the state still shows.
class SnapshotScreen : public testing::RecordingScreen {
  public:
    struct Snapshot {
        int boatCount;
        bool bBoatsEmpty;
        int cycleNo;
    };
    void ShowAll() override {
        RecordingScreen::ShowAll();
        // Boats[1] equal to a default record shows the boat records have already been cleared.
        snapshots.push_back({state->BoatCount, state->Boats[1] == BoatRecord{}, state->CycleNo});
    }
    const GameState* state = nullptr;
    std::vector<Snapshot> snapshots;
};

// On leaving a battle, the first redraw still has BoatCount 3 with the boat records cleared; only
// the second has BoatCount 0 and CycleNo 0. The storm straggler and the sunk one (Hits -1) end at
// 0 hits while the torpedoed one keeps 3, so bStragglers stays true. Position 9 rolls nothing.
TEST(MoveConvoy, ClearsTheLastBattleAndRedrawsBeforeForgettingItsBoats) {
    testing::ScriptedDice dice;
    SnapshotScreen screen;
    Game game(dice, screen);
    screen.state = &game.state;
    GameState& s = game.state;
    s.Year = 1942;
    s.HalfMonth = 5;
    s.Convoy.ConvoyPos = 10;
    s.Convoy.ConvoyDir = -1;
    s.Stage = StageMove;
    s.BoatCount = 3;
    s.CycleNo = 3;
    for (int i = 1; i <= 3; ++i) {
        s.Boats[i] = FreshBoat();
        s.Boats[i].Pos = i;
    }
    s.Stragglers[1] = {"Empire Gilbert", 1, 4952, true, 2};    // fell behind in the storm
    s.Stragglers[2] = {"Empire Moonbeam", 2, 7031, false, 3};  // torpedoed: keeps trailing
    s.Stragglers[3] = {"Stockport", 1, 3000, true, -1};        // sunk
    s.Convoy.bStragglers = true;

    MoveConvoy(game);

    ASSERT_EQ(screen.snapshots.size(), 2u);
    EXPECT_EQ(screen.snapshots[0].boatCount, 3);  // the counters of boats 1..3 are hidden
    EXPECT_TRUE(screen.snapshots[0].bBoatsEmpty);
    EXPECT_EQ(screen.snapshots[1].boatCount, 0);
    EXPECT_EQ(screen.snapshots[1].cycleNo, 0);
    EXPECT_EQ(screen.logClears, 1);
    EXPECT_EQ(s.Stragglers[1].Hits, 0);
    EXPECT_TRUE(s.Stragglers[1].bStorm);
    EXPECT_EQ(s.Stragglers[2].Hits, 3);
    EXPECT_EQ(s.Stragglers[3].Hits, 0);
    EXPECT_TRUE(s.Convoy.bStragglers);
    EXPECT_EQ(screen.lines, Lines{Position(9)});
}

// A storm straggler is dropped, Hits going to 0, at the next move. With none left bStragglers goes
// false, and no line is logged.
TEST_F(MoveConvoyTest, StormStragglersAreLostAtTheNextMove) {
    s.Stragglers[1] = {"Empire Gilbert", 1, 4952, true, 2};
    s.Convoy.bStragglers = true;
    s.Convoy.ConvoyPos = 8;
    s.Convoy.ConvoyDir = 1;

    MoveConvoy(game);

    EXPECT_EQ(s.Stragglers[1].Hits, 0);
    EXPECT_FALSE(s.Convoy.bStragglers);
    EXPECT_EQ(screen.lines, Lines{Position(9)});  // lost without a word
}

// A weather die of 2 (weather 3) leaves the largest card's ship behind, and a die of 1 (weather 4)
// the largest two. Each gets bStorm true and the card's last number as its Hits. The fell-behind
// line comes between the day line and the encounter.
TEST_F(MoveConvoyTest, BadWeatherLeavesMerchantsBehind) {
    struct Case {
        const char* name;
        int weatherDie;
        std::vector<StragglerRecord> stragglers;
    };
    const std::vector<Case> cases = {
        {"overcast: the largest", 2, {{"British Freedom", 3, 8092, true, 4}}},
        {"storm: the largest and the middle one",
         1,
         {{"British Freedom", 3, 8092, true, 4}, {"Empire Moonbeam", 2, 7031, true, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScriptedDice caseDice;
        testing::RecordingScreen caseScreen;
        Game caseGame(caseDice, caseScreen);
        GameState& cs = caseGame.state;
        cs.Year = 1942;
        cs.HalfMonth = 15;
        cs.Convoy.ConvoyPos = 5;
        cs.Convoy.ConvoyDir = 1;
        cs.CsvTables.Append(Card("t1", 4952, "Empire Gilbert", 2));
        cs.CsvTables.Append(Card("t2", 7031, "Empire Moonbeam", 3));
        cs.CsvTables.Append(Card("t3", 8092, "British Freedom", 4));
        caseDice.D6({1, c.weatherDie});
        // The dice of the card draw come between the weather die and the encounter sum.
        caseDice.Script({{6, 6}, {3, 3}, {6, 1}, {3, 1}, {6, 3}, {3, 2}});
        Sum(caseDice, 7);

        MoveConvoy(caseGame);

        EXPECT_EQ(caseScreen.lines, (Lines{Position(6), kDay, kFellBehind, kQuiet}));
        for (std::size_t k = 0; k < c.stragglers.size(); ++k) {
            EXPECT_EQ(cs.Stragglers[static_cast<int>(k) + 1], c.stragglers[k]);
        }
        // The slot after the last straggler stays empty.
        EXPECT_EQ(cs.Stragglers[static_cast<int>(c.stragglers.size()) + 1], StragglerRecord{});
        EXPECT_TRUE(cs.Convoy.bStragglers);
        EXPECT_EQ(cs.Weather, c.weatherDie == 1 ? 4 : 3);

        // They are lost at the next move.
        caseScreen.lines.clear();
        // Cloudy this time, so no one else falls behind.
        caseDice.D6({1, 4});
        Sum(caseDice, 7);
        MoveConvoy(caseGame);
        for (std::size_t k = 0; k < c.stragglers.size(); ++k) {
            EXPECT_EQ(cs.Stragglers[static_cast<int>(k) + 1].Hits, 0);
        }
        EXPECT_FALSE(cs.Convoy.bStragglers);
    }
}

// Ships already trailing are never recorded twice. Even in a storm the table is unchanged, though
// the fell-behind line is still logged.
TEST_F(MoveConvoyTest, BadWeatherAddsNoSecondRecordOfAShipAlreadyTrailing) {
    s.Stragglers[1] = {"Empire Gilbert", 1, 4952, false, 2};
    s.Stragglers[2] = {"Empire Moonbeam", 2, 7031, false, 3};
    s.Convoy.bStragglers = true;
    const auto before = s.Stragglers;
    OpenOcean(7, 1, 1);  // a storm

    MoveConvoy(game);

    EXPECT_EQ(screen.lines, (Lines{Position(5), kDay, kFellBehind, kQuiet}));
    EXPECT_EQ(s.Stragglers, before);
}

// byRoll[roll - 2] is the encounter for that roll; e.g. in "F-W----U-UU" a 2 is F, a 4 W and a 9
// U.
struct PeriodCase {
    const char* name;
    int year;
    int halfMonth;
    std::string byRoll;  // the encounter of rolls 2..12, "-" none
};

// Lets gtest print a case by its name.
void PrintTo(const PeriodCase& c, std::ostream* os) {
    *os << c.name;
}

class EncounterTable : public MoveConvoyTest, public ::testing::WithParamInterface<PeriodCase> {};

// Every open-ocean position meets every roll. An F is an encounter only from position 6; nearer,
// it logs no encounter and leaves the code " ". bEventDone is true so that a 12 is read from the
// table, and EncounterCode is reset to "W" so that the move must overwrite it.
TEST_P(EncounterTable, RowOfThePeriodAtEveryRoll) {
    const PeriodCase& c = GetParam();
    for (int position = 3; position <= 8; ++position) {
        for (int roll = 2; roll <= 12; ++roll) {
            const char encounter = c.byRoll[static_cast<std::size_t>(roll - 2)];
            SCOPED_TRACE("position " + std::to_string(position) + ", roll " + std::to_string(roll));
            screen.lines.clear();
            s.Year = c.year;
            s.HalfMonth = c.halfMonth;
            s.Stage = StageMove;
            s.EncounterCode = "W";
            s.bEventDone = true;  // a 12 is an encounter like any other roll
            // Starting one short with direction 1 lands the move on position.
            s.Convoy.ConvoyPos = position - 1;
            s.Convoy.ConvoyDir = 1;
            OpenOcean(roll);

            MoveConvoy(game);

            LoggedLine line = kQuiet;
            std::string code = " ";
            StageCode stage = StageMove;
            if (encounter == 'U') {
                line = kLoneBoat;
            } else if (encounter == 'W') {
                line = kWolfPack;
            } else if (encounter == 'F' && position >= 6) {  // the Condors' reach
                line = kCondor;
            }
            if (line != kQuiet) {
                code = std::string(1, encounter);
                stage = StageEncounter;
            }
            EXPECT_EQ(screen.lines.back(), line);
            EXPECT_EQ(s.EncounterCode, code);
            EXPECT_EQ(s.Stage, stage);
        }
    }
}

// 1942 up to half-month 12, 1942 from 13, and 1943 each have their own row. The name becomes the
// test's suffix.
INSTANTIATE_TEST_SUITE_P(
    MoveConvoy, EncounterTable,
    ::testing::Values(PeriodCase{"EarlyNineteenFortyTwo", 1942, 12, "F-W----U-UU"},
                      PeriodCase{"LateNineteenFortyTwo", 1942, 13, "FU-U---UW-U"},
                      PeriodCase{"NineteenFortyThree", 1943, 1, "U-U----W-WU"}),
    [](const ::testing::TestParamInfo<PeriodCase>& info) { return info.param.name; });

// With a reroll left in open ocean, the player is asked once, with the outcome quoted. Taking it
// spends the reroll and rolls the encounter again, while declining keeps it. An F out of the
// Condors' reach is quoted as no encounter, so reach is applied before asking. In this period a 9
// is U and a 10 W.
TEST_F(MoveConvoyTest, LuckRerollQuestion) {
    struct Case {
        const char* name;
        int position;
        int firstRoll;
        bool bAnswer;
        int secondRoll;  // 0: none
        std::string outcomeAsked;
        LoggedLine line;
        int rerollsAfter;
    };
    const std::vector<Case> cases = {
        {"declined", 7, 7, false, 0, "Без столкновений", kQuiet, 1},
        {"taken", 7, 7, true, 9, "Без столкновений", kLoneBoat, 0},
        {"taken from a pack", 7, 10, true, 7, "Замечена Волчья стая", kQuiet, 0},
        {"an aircraft out of the Condors' reach", 4, 2, false, 0, "Без столкновений", kQuiet, 1},
        {"an aircraft in reach", 7, 2, false, 0, "Замечен самолет FW 200 Condor!", kCondor, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.lines.clear();
        screen.questions.clear();
        s.HalfMonth = 15;  // 1942, second half
        s.Career.Rerolls = 1;
        s.Convoy.ConvoyPos = c.position - 1;
        s.Convoy.ConvoyDir = 1;
        OpenOcean(c.firstRoll);
        if (c.secondRoll != 0) {
            Sum(dice, c.secondRoll);
        }
        // The queued answer is consumed by the question.
        screen.answers.push_back(c.bAnswer);

        MoveConvoy(game);

        EXPECT_EQ(screen.questions, std::vector<AskedQuestion>{Reroll(c.outcomeAsked)});
        EXPECT_EQ(screen.lines.back(), c.line);
        EXPECT_EQ(s.Career.Rerolls, c.rerollsAfter);
    }
}

// The reroll count is not raised here, and with no reroll left no question is asked.
TEST_F(MoveConvoyTest, NoQuestionWithoutARerollLeft) {
    OpenOcean(7);
    MoveConvoy(game);
    EXPECT_TRUE(screen.questions.empty());
}

// A 12 with bEventDone false brings the random event instead of the table, and a second 2d6 picks
// it (10: sabotage). The event sets bEventDone and keeps the convoy in StageMove. The next 12
// reads the table and gives a lone U-boat.
TEST_F(MoveConvoyTest, TwelveBringsTheRandomEventOncePerConvoy) {
    s.Convoy.ConvoyDir = 1;
    s.Convoy.ConvoyPos = 3;
    OpenOcean(12);
    Sum(dice, 10);  // the event: sabotage

    MoveConvoy(game);

    EXPECT_EQ(screen.lines,
              (Lines{Position(4), kDay, Grey("Случайное событие (в разработке)"),
                     LightRed("Саботаж! Следующая атака Ежами не принесет урона врагу")}));
    EXPECT_TRUE(s.bEventDone);
    EXPECT_EQ(s.Stage, StageMove);
    EXPECT_EQ(s.EncounterCode, "");  // the event leaves the last encounter as it was

    OpenOcean(12);
    MoveConvoy(game);

    EXPECT_EQ(screen.lines, (Lines{Position(5), kDay, kLoneBoat}));
    EXPECT_EQ(s.EncounterCode, "U");
    EXPECT_EQ(s.Stage, StageEncounter);
}

// A 12 kept after the question and a 12 from the reroll both bring the event, which rolls its own
// 2d6 after the answer.
TEST_F(MoveConvoyTest, TwelveAskedAboutThenTheEvent) {
    struct Case {
        const char* name;
        int firstRoll;
        bool bAnswer;
        int secondRoll;
        std::string outcomeAsked;
    };
    const std::vector<Case> cases = {
        {"a twelve kept", 12, false, 0, "Замечена подводная лодка!"},
        {"a fresh twelve", 7, true, 12, "Без столкновений"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.lines.clear();
        screen.questions.clear();
        s.bEventDone = false;
        s.Career.Rerolls = 1;
        s.Convoy.ConvoyPos = 6;
        OpenOcean(c.firstRoll);
        if (c.secondRoll != 0) {
            Sum(dice, c.secondRoll);
        }
        screen.answers.push_back(c.bAnswer);
        Sum(dice, 6);  // the event: a longer wolf-pack fight

        MoveConvoy(game);

        EXPECT_EQ(screen.questions, std::vector<AskedQuestion>{Reroll(c.outcomeAsked)});
        EXPECT_EQ(screen.lines.back(),
                  LightRed("Следующий бой с Волчьей стаей будет продолжительнее в 2 раза!"));
        EXPECT_TRUE(s.bEventDone);
    }
}

// Instead of StageMove, the move ends in StageEndCycle with one boat in cycle 1.
TEST_F(MoveConvoyTest, RandomEventOfAnAttackEndsTheMoveInTheEndOfCycleStage) {
    s.Convoy.ConvoyPos = 7;
    OpenOcean(12);
    Sum(dice, 3);     // a U-boat slips through
    dice.D6({1, 2});  // type VII, green crew
    PlaceAt(dice, 8);
    dice.D6({5});  // reports, so it manoeuvres

    MoveConvoy(game);

    EXPECT_EQ(s.Stage, StageEndCycle);
    EXPECT_EQ(s.BoatCount, 1);
    EXPECT_EQ(s.CycleNo, 1);
    EXPECT_EQ(screen.redraws, 4);  // cleared boats, the cycle, the turn, the move's end
    ExpectSound();
}

class FightEncounterTest : public ConvoyAtSea {
  protected:
    FightEncounterTest() { s.Stage = StageEncounter; }
};

// Dice come in order: type and crew, then placement, then readiness. A lone boat resets WolfHalf
// to 0 and opens cycle 1 in StageSearch.
TEST_F(FightEncounterTest, LoneBoatStartsTheFirstCycle) {
    s.EncounterCode = "U";
    s.Convoy.WolfHalf = 2;
    dice.D6({6, 5});  // a type IX, veterans
    PlaceAt(dice, 4);
    dice.D6({2});  // ready

    FightEncounter(game);

    EXPECT_EQ(s.BoatCount, 1);
    EXPECT_EQ(s.Boats[1].Type, 9);
    EXPECT_EQ(s.Boats[1].Pos, 4);
    EXPECT_EQ(s.Convoy.WolfHalf, 0);
    EXPECT_EQ(s.CycleNo, 1);
    EXPECT_EQ(s.Stage, StageSearch);
    EXPECT_EQ(screen.lines, (Lines{kDay, White("Цикл 1"), Red("Подлодка 1 готова к атаке")}));
    EXPECT_EQ(screen.redraws, 2);
    EXPECT_EQ(testing::StateRangeViolations(s), std::vector<std::string>{});
}

// Read from the rows: in 1942 the pack is the roll less 2 (at least 2), in 1943 the roll plus 2,
// and big rolls subtract a die. Overcast skies (weather 3) take off 2 and a storm (weather 4) 3,
// and a pack left with none means no battle. E.g. 1943, a 5 in a storm: 7 - 3 = 4.
TEST_F(FightEncounterTest, WolfPackSizeAtItsLimits) {
    struct Case {
        const char* name;
        int year;
        int weather;
        int roll;
        int bigPackDie;  // 0: not rolled
        int boats;       // 0: no battle
    };
    const std::vector<Case> cases = {
        {"1942, a 2 raised to 2", 1942, 2, 2, 0, 2},
        {"1942, a 2 in a storm leaves none", 1942, 4, 2, 0, 0},
        {"1942, a 9 gives 7", 1942, 2, 9, 0, 7},
        {"1942, a 10 gives 8, less a die", 1942, 2, 10, 3, 5},
        {"1942, a 12 gives 10, less a die", 1942, 2, 12, 1, 9},
        {"1943, a 12 gives 14, less a 1", 1943, 2, 12, 1, 13},
        {"1943, a 12 gives 14, less a 6", 1943, 2, 12, 6, 8},
        {"1943, a 5 in a storm", 1943, 4, 5, 0, 4},
        {"1943, a 3 under overcast skies", 1943, 3, 3, 0, 3},
        {"1942, a 5 under overcast skies: a pack of one", 1942, 3, 5, 0, 1},
        {"1942, a 4 under overcast skies leaves none", 1942, 3, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScriptedDice caseDice;
        testing::RecordingScreen caseScreen;
        Game caseGame(caseDice, caseScreen);
        GameState& cs = caseGame.state;
        cs.Year = c.year;
        cs.HalfMonth = 8;
        cs.Weather = c.weather;
        cs.bDay = true;
        cs.Stage = StageEncounter;
        cs.EncounterCode = "W";
        Sum(caseDice, c.roll);
        if (c.bigPackDie != 0) {
            caseDice.D6({c.bigPackDie});
        }
        // The rule reads a crew die for every boat, then placement for each acting boat, then a
        // die for each acting boat.
        for (int k = 1; k <= c.boats; ++k) {
            caseDice.D6({3});  // crew: one die each, a pack boat is always a type VII
        }
        // When a pack has more than one boat, half act, rounded down, and WolfHalf becomes 1; a
        // single boat acts alone. E.g. 5 boats give 2 acting.
        const int acting = c.boats > 1 ? c.boats / 2 : c.boats;
        for (int k = 1; k <= acting; ++k) {
            PlaceAt(caseDice, 5);
        }
        for (int k = 1; k <= acting; ++k) {
            caseDice.D6({3});
        }

        FightEncounter(caseGame);

        EXPECT_EQ(cs.BoatCount, c.boats);
        if (c.boats == 0) {
            EXPECT_EQ(caseScreen.lines,
                      Lines{Grey("Плохая погода не позволила атаковать Волчьей стае")});
            EXPECT_EQ(cs.Stage, StageMove);
            EXPECT_EQ(cs.CycleNo, 0);
            continue;
        }
        ASSERT_FALSE(caseScreen.lines.empty());
        EXPECT_EQ(caseScreen.lines.front(), Red("Количество подлодок: " + std::to_string(c.boats)));
        EXPECT_EQ(cs.Convoy.WolfHalf, c.boats > 1 ? 1 : 0);
        EXPECT_EQ(cs.Stage, StageSearch);
        EXPECT_EQ(cs.CycleNo, 1);
        for (int k = 1; k <= c.boats; ++k) {
            EXPECT_EQ(cs.Boats[k].Type, 7);
            // Only the acting boats are placed on the board.
            EXPECT_EQ(cs.Boats[k].Pos > 0, k <= acting);
        }
    }
}

TEST_F(FightEncounterTest, AircraftAndTheConvoysCover) {
    struct Case {
        const char* name;
        bool bEscortAtK;
        bool bStragglers;
        bool bCAM;
        bool bAWE;
        bool bCVE;
        LoggedLine line;
        bool bCAMAfter;
    };
    const LoggedLine flewOff = Grey("Cамолет облетел конвой и ушел за горизонт");
    const LoggedLine covered = Grey("Наша авиаподдержка не дала атаковать конвой");
    const std::vector<Case> cases = {
        {"an escort at K", true, true, false, false, false, flewOff, false},
        {"an escort at K keeps the CAM ship", true, true, true, false, false, flewOff, true},
        {"no stragglers", false, false, false, false, false, flewOff, false},
        {"the CAM ship is used up", false, true, true, false, false, covered, false},
        {"AWE cover stays", false, true, false, true, false, covered, false},
        {"CVE cover stays", false, true, false, false, true, covered, false},
        // Random event 12 can bring AWE cover to a convoy that has its CAM ship: the fighter
        // still flies and is gone, the aircraft stay.
        {"the CAM ship is used up beside AWE cover", false, true, true, true, false, covered,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.lines.clear();
        s.Stage = StageEncounter;
        s.EncounterCode = "F";
        // Box 4 stands for any box other than kStationK.
        s.Ships[4].BoxNo = c.bEscortAtK ? kStationK : 4;
        // Hits 0 leaves no straggler to attack, matching bStragglers.
        s.Stragglers[1] = {"Empire Gilbert", 1, 4952, false, c.bStragglers ? 2 : 0};
        s.Convoy.bStragglers = c.bStragglers;
        s.Convoy.bCAM = c.bCAM;
        s.Convoy.bAWE = c.bAWE;
        s.Convoy.bCVE = c.bCVE;

        FightEncounter(game);

        EXPECT_EQ(screen.lines, Lines{c.line});
        EXPECT_EQ(s.Convoy.bCAM, c.bCAMAfter);
        EXPECT_EQ(s.Convoy.bAWE, c.bAWE);
        EXPECT_EQ(s.Convoy.bCVE, c.bCVE);
        EXPECT_EQ(s.Stage, StageMove);
        EXPECT_EQ(s.Stragglers[1].Hits, c.bStragglers ? 2 : 0);
    }
}

// The aircraft takes the straggler with the most tonnage among those with hits above 0. Slot 1 is
// smaller, slot 2 (0 hits) and slot 3 (sunk, -1) are passed over, and slots 4 and 5 tie on 7031,
// with slot 5 taken. With 2 hits left, a 1 takes one off while a 2 or 6 sinks it: Hits 0, one ship
// lost, its tonnage added.
TEST_F(FightEncounterTest, AircraftAttacksTheLargestStragglerWithHits) {
    struct Case {
        int die;
        Lines lines;
        int hitsAfter;
        int shipsLost;
    };
    const std::vector<Case> cases = {
        {1, {Red("Empire Moonbeam атакован самолетом")}, 1, 0},
        {2,
         {Red("Empire Moonbeam потоплен воздушной атакой"), Red("Empire Moonbeam потоплен")},
         0,
         1},
        {6,
         {Red("Empire Moonbeam потоплен воздушной атакой"), Red("Empire Moonbeam потоплен")},
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.die);
        testing::ScriptedDice caseDice;
        testing::RecordingScreen caseScreen;
        Game caseGame(caseDice, caseScreen);
        GameState& cs = caseGame.state;
        cs.Career.ConvoyCount = 1;
        cs.Stage = StageEncounter;
        cs.EncounterCode = "F";
        cs.Convoy.bStragglers = true;
        cs.Stragglers[1] = {"Empire Gilbert", 1, 4952, false, 3};
        cs.Stragglers[2] = {"British Freedom", 3, 8092, false, 0};  // free: no hits left
        cs.Stragglers[3] = {"San Demetrio", 3, 8073, false, -1};    // sunk
        cs.Stragglers[4] = {"Stockport", 2, 7031, false, 4};
        cs.Stragglers[5] = {"Empire Moonbeam", 2, 7031, true, 2};  // the tie goes to slot 5
        caseDice.D6({c.die});

        FightEncounter(caseGame);

        EXPECT_EQ(caseScreen.lines, c.lines);
        EXPECT_EQ(cs.Stragglers[5].Hits, c.hitsAfter);
        EXPECT_EQ(cs.Stragglers[4].Hits, 4);
        EXPECT_EQ(cs.Career.ShipsLost, c.shipsLost);
        EXPECT_DOUBLE_EQ(cs.Career.ConvoyTonnage, c.shipsLost * 7031.0);
        // ConvoyCount 1 makes row 1 the current row, and a sinking appends "name( tonnage)|" to
        // its column 3.
        EXPECT_EQ(cs.LogTable[1][3], c.shipsLost ? "Empire Moonbeam( 7031)|" : "");
        EXPECT_EQ(cs.Stage, StageMove);
    }
}

// A blank code is a quiet encounter: one line, one redraw, back to StageMove.
TEST_F(FightEncounterTest, NothingMetAllQuiet) {
    s.EncounterCode = " ";
    FightEncounter(game);
    EXPECT_EQ(screen.lines, Lines{Grey("Все спокойно")});
    EXPECT_EQ(s.Stage, StageMove);
    EXPECT_EQ(screen.redraws, 1);
}

using TakeNextConvoyTest = ConvoyAtSea;

// After arriving at port 1 with direction 1, the next convoy sails from that port without turning
// again. ConvoyCount rises by one and the first move goes to 2.
TEST_F(TakeNextConvoyTest, NextConvoySailsFromThePortItArrivedIn) {
    s.Stage = StageInPort;
    s.Convoy.ConvoyPos = 1;
    s.Convoy.ConvoyDir = 1;
    s.HalfMonth = 7;
    dice.D6({5, 3, 4});  // small ON-67, no CAM ship

    TakeNextConvoy(game);

    EXPECT_EQ(s.Convoy.ConvoyName, "ON-67");
    EXPECT_EQ(s.Career.ConvoyCount, 2);
    EXPECT_EQ(s.Stage, StageMove);
    EXPECT_EQ(screen.redraws, 1);
    EXPECT_EQ(screen.serviceLogOpens, 0);

    MoveConvoy(game);
    EXPECT_EQ(s.Convoy.ConvoyPos, 2);
}

// A screen that notes how many redraws came before the service log opened.
class ServiceLogScreen : public testing::RecordingScreen {
  public:
    void OpenServiceLog() override {
        RecordingScreen::OpenServiceLog();
        redrawsBeforeServiceLog = redraws;
    }
    int redrawsBeforeServiceLog = -1;
};

// The campaign ends from half-month 12 of 1943 on, or when the count already stands at 35. Ending
// closes the last row with ConvoyTonnage, redraws once before opening the log, logs nothing and
// keeps ConvoyCount. Otherwise the next convoy is ordered and ConvoyCount rises by one.
TEST(TakeNextConvoy, CampaignEndsAtItsDateOrItsLastConvoy) {
    struct Case {
        const char* name;
        int year;
        int halfMonth;
        int convoyCount;
        bool bOver;
    };
    const std::vector<Case> cases = {
        {"half-month 12 of 1943", 1943, 12, 33, true},
        {"past the date", 1943, 14, 33, true},
        {"half-month 11 of 1943 sails", 1943, 11, 32, false},
        {"half-month 11 of 1942 sails", 1942, 11, 8, false},
        {"a 35th convoy is never ordered", 1942, 20, 35, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScriptedDice dice;
        ServiceLogScreen screen;
        Game game(dice, screen);
        GameState& s = game.state;
        s.Year = c.year;
        s.HalfMonth = c.halfMonth;
        s.Stage = StageInPort;
        s.Convoy.ConvoyPos = 10;
        s.Convoy.ConvoyDir = -1;
        s.Career.Rank = 1;
        s.Career.ConvoyCount = c.convoyCount;
        s.Career.ConvoyTonnage = 5000;
        s.Career.TotalTonnage = 90000;
        if (!c.bOver) {
            dice.D6({2, 3, 4});  // the size and the air support of the next convoy
            if (c.year == 1943) {
                dice.D6({6, 6});  // escort carriers from half-month 6 of 1943
            }
        }

        TakeNextConvoy(game);

        EXPECT_EQ(s.bGameOver, c.bOver);
        EXPECT_EQ(s.Stage, c.bOver ? StageGameOver : StageMove);
        EXPECT_EQ(screen.redraws, 1);
        EXPECT_EQ(screen.serviceLogOpens, c.bOver ? 1 : 0);
        if (c.bOver) {
            EXPECT_EQ(screen.redrawsBeforeServiceLog, 1);  // the board first, then the log
            EXPECT_TRUE(screen.lines.empty());
            EXPECT_EQ(s.LogTable[c.convoyCount][4], "5000");  // the last row closed
            EXPECT_EQ(s.Career.ConvoyCount, c.convoyCount);
        } else {
            EXPECT_EQ(s.Career.ConvoyCount, c.convoyCount + 1);
        }
    }
}

}  // namespace
}  // namespace brinemark::rules
