/*
 * Tests NewBoat, which fills the next boat slot and counts it, and NewBoatPos, which picks a
 * sector from dice. A boat that does not come from a lone-boat roll is always type 7. A lone boat
 * rolls a d6 for its type before a d6 for its crew. NewBoatPos rolls two d6 and, unless the sum is
 * 2 or 12, one more die whose meaning depends on the sum's band and the convoy size.
 */
#include "rules/new_boats.h"

#include "tests/support/recording_screen.h"
#include "tests/support/scripted_dice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brinemark::rules {
namespace {

using testing::RecordingScreen;
using testing::ScriptedDice;

// The expected record of a new boat: Hull equals the type, every equipment flag is set and there
// are two diesels and two motors.
BoatRecord FreshBoat(int type, int crewLevel) {
    BoatRecord boat;
    boat.Type = type;
    boat.Hull = type;
    boat.CrewLevel = crewLevel;
    boat.bPeriscope = true;
    boat.bRadio = true;
    boat.bHydrophone = true;
    boat.bBatteries = true;
    boat.bDivingPlanes = true;
    boat.bDeckGun = true;
    boat.bAAGun = true;
    boat.bSternTubes = true;
    boat.bBowTubes = true;
    boat.bFuelTanks = true;
    boat.Diesels = 2;
    boat.Motors = 2;
    return boat;
}

// Only the crew die is rolled. 1 to 2 gives level 1, 3 to 4 gives level 2, 5 gives level 3 and 6
// gives level 4.
TEST(NewBoat, WolfPackBoatIsAlwaysTypeSevenAndRollsOnlyItsCrew) {
    struct Case {
        int crewRoll;
        int crewLevel;
    };
    for (const Case& c : std::vector<Case>{{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 4}}) {
        SCOPED_TRACE(c.crewRoll);
        ScriptedDice dice{{6, c.crewRoll}};
        RecordingScreen screen;
        Game game(dice, screen);

        NewBoat(game, false);

        EXPECT_EQ(game.state.BoatCount, 1);
        EXPECT_EQ(game.state.Boats[1], FreshBoat(7, c.crewLevel));
        EXPECT_TRUE(screen.lines.empty());
    }
}

// A type die of 6 gives type 9, while 1 and 5 give type 7.
TEST(NewBoat, LoneBoatRollsItsTypeBeforeItsCrew) {
    struct Case {
        int typeRoll;
        int crewRoll;
        int type;
        int crewLevel;
    };
    for (const Case& c :
         std::vector<Case>{{6, 1, 9, 1}, {5, 6, 7, 4}, {1, 6, 7, 4}, {6, 5, 9, 3}}) {
        SCOPED_TRACE("type die " + std::to_string(c.typeRoll));
        ScriptedDice dice;
        dice.D6({c.typeRoll, c.crewRoll});
        RecordingScreen screen;
        Game game(dice, screen);

        NewBoat(game, true);

        EXPECT_EQ(game.state.Boats[1], FreshBoat(c.type, c.crewLevel));
    }
}

// The three rolls are the first boat's crew die (1, level 1), then the second boat's type die (6,
// type 9) and crew die (3, level 2). Slot 3 stays default.
TEST(NewBoat, FillsTheNextSlotOnly) {
    ScriptedDice dice;
    dice.D6({1, 6, 3});
    RecordingScreen screen;
    Game game(dice, screen);

    NewBoat(game, false);
    NewBoat(game, true);

    EXPECT_EQ(game.state.BoatCount, 2);
    EXPECT_EQ(game.state.Boats[1], FreshBoat(7, 1));
    EXPECT_EQ(game.state.Boats[2], FreshBoat(9, 2));
    EXPECT_EQ(game.state.Boats[3], BoatRecord{});
}

// No dice are scripted, so the TableIndexError has to come before any roll, and BoatCount is not
// raised.
TEST(NewBoat, FullTableFailsWithoutRollingOrCounting) {
    ScriptedDice dice;
    RecordingScreen screen;
    Game game(dice, screen);
    game.state.BoatCount = kBoatSlots;

    EXPECT_THROW(NewBoat(game, true), TableIndexError);
    EXPECT_EQ(game.state.BoatCount, kBoatSlots);
}

// A sum of 2 or 12 gives sector 6 with no extra die. In the shown cases, sums 3 to 5 give 7 on
// extra die 2 and 8 on 3 or 6. Sums 9 to 11 give 4 on 1 or 2 and 5 on 3. For sums 6 to 8 a small
// convoy gives 1 on 2 and 2 on 3 or 6. A big convoy gives 9 on 1, 1 on 2 or 3, 2 on 4 or 5 and 3
// on 6.
TEST(NewBoatPos, SectorBySumAndExtraDie) {
    struct Case {
        std::string name;
        bool bBigConvoy;
        int first;
        int second;
        int extra;  // 0: no extra die
        int sector;
    };
    const std::vector<Case> cases = {
        {"2: dead ahead", false, 1, 1, 0, 6},  {"12: dead ahead", true, 6, 6, 0, 6},
        {"3, low die", false, 1, 2, 2, 7},     {"5, die 3", false, 2, 3, 3, 8},
        {"4, die 6", true, 2, 2, 6, 8},        {"6 small, die 2", false, 3, 3, 2, 1},
        {"8 small, die 3", false, 4, 4, 3, 2}, {"7 small, die 6", false, 1, 6, 6, 2},
        {"6 big, die 1", true, 3, 3, 1, 9},    {"7 big, die 2", true, 3, 4, 2, 1},
        {"7 big, die 3", true, 3, 4, 3, 1},    {"8 big, die 4", true, 4, 4, 4, 2},
        {"8 big, die 5", true, 4, 4, 5, 2},    {"6 big, die 6", true, 3, 3, 6, 3},
        {"9, low die", false, 4, 5, 2, 4},     {"11, die 3", true, 5, 6, 3, 5},
        {"10, die 1", true, 5, 5, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDice dice;
        dice.D6({c.first, c.second});
        if (c.extra != 0) {
            dice.D6({c.extra});
        }
        RecordingScreen screen;
        Game game(dice, screen);
        game.state.Convoy.bBigConvoy = c.bBigConvoy;

        EXPECT_EQ(NewBoatPos(game), c.sector);
        EXPECT_TRUE(screen.lines.empty());
    }
}

}  // namespace
}  // namespace brinemark::rules
