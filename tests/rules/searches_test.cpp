/*
 * Checks the three searches of the search stage (radar, ASDIC and HF/DF) and the table of sectors
 * radar reaches from each station. Search builds a game in the search stage with cloudy weather
 * and HF/DF present, then adds escorts at stations and U-boats in sectors. WatchingScreen records,
 * at each redraw, how many scripted rolls remain and which boats are detected, so each redraw can
 * be tied to the roll before it. Each search marks its sensor used, logs one summary line and
 * redraws once more at its end.
 */
#include "rules/searches.h"

#include "rules/board.h"
#include "tests/support/recording_screen.h"
#include "tests/support/scripted_dice.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace brinemark::rules {
namespace {

using testing::LoggedLine;
using testing::RecordingScreen;
using testing::ScriptedDice;

// Weather codes, from good weather to storm.
constexpr int kGood = 1;
constexpr int kCloudy = 2;
constexpr int kOvercast = 3;
constexpr int kStorm = 4;

// A screen that also notes, at every redraw, how many scripted rolls were still to come and
// which U-boats were detected: a redraw after each roll shows that roll's result.
class WatchingScreen : public RecordingScreen {
  public:
    struct Redraw {
        int rollsLeft;
        std::set<int> detected;
        bool operator==(const Redraw&) const = default;
    };

    // Both must be set before the first redraw, since ShowAll reads through them.
    const ScriptedDice* dice = nullptr;
    const GameState* state = nullptr;
    std::vector<Redraw> seen;

    void ShowAll() override {
        RecordingScreen::ShowAll();
        std::set<int> detected;
        for (int i = 1; i <= state->BoatCount; ++i) {
            if (state->Boats[i].bDetected) {
                detected.insert(i);
            }
        }
        seen.push_back({dice->Remaining(), detected});
    }
};

// A search stage with no escort on the board and no U-boat yet.
struct Search {
    ScriptedDice dice;
    WatchingScreen screen;
    // Declared after the dice and the screen so that both are built before the game that takes
    // them, because members are constructed in declaration order.
    Game game{dice, screen};

    Search() {
        screen.dice = &dice;
        screen.state = &game.state;
        game.state.Stage = StageSearch;
        game.state.Weather = kCloudy;
        game.state.Convoy.bHFDF = true;
    }

    // Puts an afloat escort in a ship slot at a station; station 0 keeps it off the board, which
    // the tests use for a ship in repair.
    ShipRecord& Escort(int slot, int station, bool radar = false, int crew = 2) {
        ShipRecord& ship = game.state.Ships[slot];
        ship.Name = "Escort " + std::to_string(slot);
        ship.Hull = 1;
        ship.BoxNo = station;
        ship.bRadar271 = radar;
        ship.CrewLevel = crew;
        return ship;
    }

    // Adds a U-boat in the next boat slot, so boats are numbered 1, 2, 3 in the order added;
    // sector 0 leaves it off the board.
    BoatRecord& Boat(int sector) {
        GameState& s = game.state;
        s.BoatCount += 1;
        BoatRecord& boat = s.Boats[s.BoatCount];
        boat.Type = 7;
        boat.Hull = 7;
        boat.Pos = sector;
        boat.CrewLevel = 2;
        return boat;
    }
};

const LoggedLine kRadarEmpty{"Радар 217 не обнаружил целей", kLightGrey};
const LoggedLine kAsdicEmpty{"ASDIC не обнаружил целей", kLightGrey};
const LoggedLine kHfdfEmpty{"HF/DF не зафиксировал контактов", kLightGrey};

// The count arrives with its leading blank, as in " 1".
LoggedLine RadarFound(const std::string& count) {
    return {"Радар 217.Обнаружено подлодок:" + count, kYellow};
}
LoggedLine AsdicFound(const std::string& count) {
    return {"ASDIC.Обнаружено подлодок:" + count, kYellow};
}
LoggedLine HfdfFound(const std::string& count) {
    return {"HF/DF засек передачу" + count + " от подлодок ", kYellow};
}

// Only stations 3 and 4 (sectors 4 and 5), 5 to 7 (sector 6) and 8 and 9 (sectors 7 and 8) reach
// any sector. The loops also try station 0, station 12, sector 0 and sector 11, which nothing
// reaches.
TEST(RadarCoverage, NarrowerThanTheStationsOwn) {
    const std::vector<std::set<int>> sectors = {
        {}, {}, {4, 5}, {4, 5}, {6}, {6}, {6}, {7, 8}, {7, 8}, {}, {},
    };
    for (int station = 0; station <= 12; ++station) {
        for (int sector = 0; sector <= 11; ++sector) {
            const bool listed = station >= 1 && station <= 11 &&
                                sectors[static_cast<std::size_t>(station - 1)].count(sector) > 0;
            EXPECT_EQ(bRadarCovers(station, sector), listed)
                << "station " << station << ", sector " << sector;
        }
    }
}

// The cases sit on the edges of success: in good weather crew 3 detects on a 3 while crew 1 misses
// on a 3, and in a storm crew 3 detects on a 2 but not on a 3. The two redraws are one after the
// roll and one at the end.
TEST(Radar271Search, DetectsByWeatherAndCrew) {
    struct Case {
        int weather;
        int crew;
        int roll;
        bool detected;
    };
    const std::vector<Case> cases = {
        {kGood, 3, 3, true},      {kGood, 4, 4, false},   {kGood, 2, 2, true},
        {kGood, 1, 3, false},     {kCloudy, 3, 2, true},  {kCloudy, 4, 3, false},
        {kCloudy, 2, 1, true},    {kCloudy, 2, 2, false}, {kOvercast, 1, 1, true},
        {kOvercast, 2, 2, false}, {kStorm, 2, 1, true},   {kStorm, 3, 2, true},
        {kStorm, 3, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("weather " + std::to_string(c.weather) + ", crew " + std::to_string(c.crew) +
                     ", roll " + std::to_string(c.roll));
        Search t;
        t.game.state.Weather = c.weather;
        t.Escort(1, 3, true, c.crew);  // C searches sectors 4 and 5
        t.Boat(5);
        t.dice.D6({c.roll});
        Radar271Search(t.game);
        EXPECT_EQ(t.game.state.Boats[1].bDetected, c.detected);
        EXPECT_EQ(t.screen.lines,
                  std::vector<LoggedLine>{c.detected ? RadarFound(" 1") : kRadarEmpty});
        EXPECT_TRUE(t.game.state.SensorUsed[kSensorRadar271]);
        EXPECT_FALSE(t.game.state.SensorUsed[kSensorASDIC]);
        EXPECT_FALSE(t.game.state.SensorUsed[kSensorHFDF]);
        EXPECT_EQ(t.screen.redraws, 2);
    }
}

// No fitted escort stands where radar reaches: A, B, K and S reach no sector, C has no radar and
// the sixth escort is off the board. None of the ten boats gets a roll, so only the closing redraw
// comes.
TEST(Radar271Search, SearchesOnlyFromFittedEscortsInItsOwnSectors) {
    Search t;
    // Radar on A, B, K and S, one without radar on C, one fitted but off the board.
    t.Escort(1, 1, true);
    t.Escort(2, 2, true);
    t.Escort(3, 10, true);
    t.Escort(4, 11, true);
    t.Escort(5, 3, false);
    t.Escort(6, 0, true);
    for (int sector = 1; sector <= 10; ++sector) {
        t.Boat(sector);
    }
    Radar271Search(t.game);
    EXPECT_EQ(t.screen.lines, std::vector<LoggedLine>{kRadarEmpty});
    EXPECT_TRUE(t.game.state.SensorUsed[kSensorRadar271]);
    EXPECT_EQ(t.screen.redraws, 1);
}

// Boat 4 was found earlier and gets no roll, boats 3 and 6 are out of reach, and boat 1, once
// found by H, gets none from J. Four rolls bring four redraws, then the closing one. The count of
// 2 covers only boats found in this search, not boat 4.
TEST(Radar271Search, EscortsInSlotOrderRollForEachUndetectedBoatOnceAndRedrawAfterEach) {
    Search t;
    t.Escort(2, 8, true);        // H: sectors 7 and 8
    t.Escort(5, 9, true);        // J: sectors 7 and 8
    t.Escort(7, 5, true);        // E: sector 6
    t.Boat(7);                   // 1
    t.Boat(8);                   // 2
    t.Boat(0);                   // 3: off the board
    t.Boat(8).bDetected = true;  // 4: found before
    t.Boat(6);                   // 5
    t.Boat(10);                  // 6: beside S, out of any radar's reach
    // H finds boat 1, misses 2; J skips 1 and misses 2 again; E finds 5.
    t.dice.D6({1, 3, 4, 1});
    Radar271Search(t.game);
    EXPECT_EQ(t.screen.lines, std::vector<LoggedLine>{RadarFound(" 2")});
    using Redraw = WatchingScreen::Redraw;
    EXPECT_EQ(t.screen.seen, (std::vector<Redraw>{
                                 {3, {1, 4}},
                                 {2, {1, 4}},
                                 {1, {1, 4}},
                                 {0, {1, 4, 5}},
                                 {0, {1, 4, 5}},
                             }));
}

// ASDIC succeeds on 1 to 3 except in a storm, where a 3 already misses; crew level and radar make
// no difference.
TEST(AsdicSearch, DetectsOnOneToThreeAndOnlyOneOrTwoInAStorm) {
    struct Case {
        int weather;
        int roll;
        bool detected;
    };
    const std::vector<Case> cases = {
        {kGood, 3, true},  {kGood, 4, false},  {kOvercast, 1, true},
        {kStorm, 2, true}, {kStorm, 3, false}, {kStorm, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("weather " + std::to_string(c.weather) + ", roll " + std::to_string(c.roll));
        Search t;
        t.game.state.Weather = c.weather;
        t.Escort(1, 4, false, 4);  // D covers sector 5; crew and radar play no part
        t.Boat(5);
        t.dice.D6({c.roll});
        AsdicSearch(t.game);
        EXPECT_EQ(t.game.state.Boats[1].bDetected, c.detected);
        EXPECT_EQ(t.screen.lines,
                  std::vector<LoggedLine>{c.detected ? AsdicFound(" 1") : kAsdicEmpty});
        EXPECT_TRUE(t.game.state.SensorUsed[kSensorASDIC]);
        EXPECT_FALSE(t.game.state.SensorUsed[kSensorRadar271]);
        EXPECT_EQ(t.screen.redraws, 2);
    }
}

// Boats 2 and 4 get no roll, and S and the escort in repair roll nothing. Three rolls give three
// redraws, each showing that roll's result, then the closing one.
TEST(AsdicSearch, EveryEscortOnStationsAToKSearchesTheSectorsItCovers) {
    Search t;
    t.Escort(1, 10);  // K covers 9 and 1
    t.Escort(2, 1);   // A covers 1 and 2
    t.Escort(3, 11);  // S never searches
    t.Escort(4, 0);   // in repair
    t.Boat(1);        // 1
    t.Boat(10);       // 2: beside S
    t.Boat(2);        // 3
    t.Boat(5);        // 4: nobody covers D's sector
    // K misses 1; A finds 1 and misses 3.
    t.dice.D6({5, 2, 6});
    AsdicSearch(t.game);
    EXPECT_EQ(t.screen.lines, std::vector<LoggedLine>{AsdicFound(" 1")});
    using Redraw = WatchingScreen::Redraw;
    EXPECT_EQ(t.screen.seen, (std::vector<Redraw>{{2, {}}, {1, {1}}, {0, {1}}, {0, {1}}}));
}

// Once both boats are detected, F and G have nothing left to roll for. Two rolls and the closing
// redraw make 3 redraws, and the count is 2.
TEST(AsdicSearch, ABoatFoundByOneEscortIsCountedOnce) {
    Search t;
    t.Escort(1, 5);  // E, F and G all cover sector 6
    t.Escort(2, 6);
    t.Escort(3, 7);
    t.Boat(6);
    t.Boat(6);
    t.dice.D6({1, 2});  // E finds both; F and G roll no more
    AsdicSearch(t.game);
    EXPECT_EQ(t.screen.lines, std::vector<LoggedLine>{AsdicFound(" 2")});
    EXPECT_EQ(t.screen.redraws, 3);
}

// HF/DF rolls once, in boat order, for each transmitting boat on the board, detected or not, and
// succeeds on 1 to 3 in cloudy weather. Boat 1 succeeds on a 3, boat 3 succeeds again on a 1, and
// boat 5 misses on a 4. Silent boat 2 and boat 4 at sector 0 get no roll.
TEST(HfdfSearch, RollsForEveryTransmittingBoatOnTheBoardAndCountsEverySuccess) {
    Search t;
    t.Escort(1, 11);                 // stations play no part
    t.Boat(10).bTransmitted = true;  // 1
    t.Boat(3);                       // 2: silent
    BoatRecord& known = t.Boat(4);   // 3: detected already, counted again
    known.bTransmitted = true;
    known.bDetected = true;
    t.Boat(0).bTransmitted = true;  // 4: off the board
    t.Boat(7).bTransmitted = true;  // 5
    t.dice.D6({3, 1, 4});
    HfdfSearch(t.game);
    EXPECT_TRUE(t.game.state.Boats[1].bDetected);
    EXPECT_FALSE(t.game.state.Boats[2].bDetected);
    EXPECT_TRUE(t.game.state.Boats[3].bDetected);
    EXPECT_FALSE(t.game.state.Boats[5].bDetected);
    EXPECT_EQ(t.screen.lines, std::vector<LoggedLine>{HfdfFound(" 2")});
    EXPECT_TRUE(t.game.state.SensorUsed[kSensorHFDF]);
    EXPECT_FALSE(t.game.state.SensorUsed[kSensorASDIC]);
    // One redraw, at the end.
    using Redraw = WatchingScreen::Redraw;
    EXPECT_EQ(t.screen.seen, (std::vector<Redraw>{{0, {1, 3}}}));
}

TEST(HfdfSearch, AStormAddsOneToTheRoll) {
    // A storm adds one, so a 2 becomes 3 and detects while a 3 becomes 4 and misses.
    for (const auto& [roll, detected] : std::vector<std::pair<int, bool>>{{2, true}, {3, false}}) {
        SCOPED_TRACE(roll);
        Search t;
        t.game.state.Weather = kStorm;
        t.Boat(2).bTransmitted = true;
        t.dice.D6({roll});
        HfdfSearch(t.game);
        EXPECT_EQ(t.game.state.Boats[1].bDetected, detected);
        EXPECT_EQ(t.screen.lines, std::vector<LoggedLine>{detected ? HfdfFound(" 1") : kHfdfEmpty});
    }
}

// With nothing to hear, or no HF/DF in the group, the search still marks its sensor used, logs the
// empty line and redraws once.
TEST(HfdfSearch, WithNothingToHearIsStillUsedUpForTheCycle) {
    struct Case {
        std::string name;
        std::function<void(Search&)> arrange;
    };
    const std::vector<Case> cases = {
        {"no transmitting boat", [](Search& t) { t.Boat(3); }},
        {"no U-boat at all", [](Search&) {}},
        {"a group without HF/DF",
         [](Search& t) {
             // Without HF/DF, even a transmitting boat yields only the empty line.
             t.game.state.Convoy.bHFDF = false;
             t.Boat(3).bTransmitted = true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Search t;
        c.arrange(t);
        HfdfSearch(t.game);
        EXPECT_EQ(t.screen.lines, std::vector<LoggedLine>{kHfdfEmpty});
        EXPECT_TRUE(t.game.state.SensorUsed[kSensorHFDF]);
        EXPECT_EQ(t.screen.redraws, 1);
    }
}

}  // namespace
}  // namespace brinemark::rules
