/*
 * Tests the small building blocks the rules rest on: the seeded die, the clock reading used for
 * seeding, the half-month calendar, the escort-station board and GameState's numbered tables.
 * Half-months run from 1 to 24 in a year, two to a month. Stations run from 1 to 11 and are
 * lettered A to K, skipping I, then S. Tables are indexed from 1 and throw TableIndexError outside
 * their range.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "rules/board.h"
#include "rules/calendar.h"
#include "rules/dice.h"
#include "rules/game_state.h"

namespace brinemark::rules {
namespace {

TEST(Dice, StaysWithinOneToN) {
    // A fixed seed makes the 5000 rolls repeatable, so the every-face check below always sees the
    // same sequence.
    StandardRandom random(12345);
    for (int n : {1, 2, 6, 10, 36}) {
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            const int roll = random.Roll(n);
            ASSERT_GE(roll, 1) << "Dice(" << n << ")";
            ASSERT_LE(roll, n) << "Dice(" << n << ")";
            seen.insert(roll);
        }
        // Besides the range checks, every face from 1 to n must come up at least once.
        EXPECT_EQ(static_cast<int>(seen.size()), n) << "every face of Dice(" << n << ") comes up";
    }
}

TEST(Dice, SameSeedSameRolls) {
    StandardRandom first(7);
    StandardRandom second(7);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(first.Roll(6), second.Roll(6));
    }
}

TEST(Dice, RejectsADieWithoutFaces) {
    StandardRandom random(1);
    // A die with no faces is refused with std::invalid_argument instead of returning a roll.
    EXPECT_THROW(random.Roll(0), std::invalid_argument);
}

TEST(Dice, ClockSeedReadsSecondsSinceMidnight) {
    const float seconds = SecondsSinceMidnight();
    EXPECT_GE(seconds, 0.0f);
    // The upper bound is a day's 86400 seconds plus one.
    EXPECT_LT(seconds, 86401.0f);
}

TEST(Calendar, DateTxtWritesTwoDigitMonthAndYear) {
    struct Case {
        int year;
        int halfMonth;
        const char* text;
    };
    // The month is (halfMonth + 1) / 2 in integer division: 3 gives 2, 19 gives 10 and 24 gives
    // 12. It is written with two digits, followed by the four-digit year.
    const std::vector<Case> cases = {
        {1942, 3, "02/1942"}, {1942, 1, "01/1942"}, {1942, 2, "01/1942"},
        {1942, 23, "12/1942"}, {1942, 24, "12/1942"}, {1943, 1, "01/1943"},
        {1943, 12, "06/1943"}, {1942, 19, "10/1942"},
    };
    for (const Case& c : cases) {
        GameState state;
        state.Year = c.year;
        state.HalfMonth = c.halfMonth;
        EXPECT_EQ(DateTxt(state), c.text) << c.year << " half-month " << c.halfMonth;
    }
}

TEST(Calendar, NextDateAdvancesHalfAMonthAndTurnsTheYear) {
    struct Case {
        int year;
        int halfMonth;
        int nextYear;
        int nextHalfMonth;
    };
    // 24 is the last half-month of a year, so the next date is half-month 1 of the following year.
    const std::vector<Case> cases = {
        {1942, 3, 1942, 4},
        {1942, 23, 1942, 24},
        {1942, 24, 1943, 1},
        {1943, 11, 1943, 12},
    };
    for (const Case& c : cases) {
        GameState state;
        state.Year = c.year;
        state.HalfMonth = c.halfMonth;
        NextDate(state);
        EXPECT_EQ(state.Year, c.nextYear);
        EXPECT_EQ(state.HalfMonth, c.nextHalfMonth);
    }
}

TEST(Board, StationCoversExactlyItsSectors) {
    // The covering table, station by station (A..K, S).
    const std::vector<std::set<int>> covered = {
        {1, 2}, {2, 3}, {4}, {5}, {6}, {6}, {6}, {7}, {8}, {9, 1}, {10},
    };
    for (int station = 1; station <= 11; ++station) {
        for (int sector = 0; sector <= 11; ++sector) {
            const bool expected = covered[station - 1].count(sector) > 0;
            EXPECT_EQ(bStationCovers(station, sector), expected)
                << "station " << station << ", sector " << sector;
        }
    }
}

TEST(Board, StationsOffTheBoardCoverNothing) {
    // Station numbers off the board return false rather than throwing.
    for (int station : {-1, 0, 12, 100}) {
        for (int sector = 1; sector <= 10; ++sector) {
            EXPECT_FALSE(bStationCovers(station, sector)) << station << "/" << sector;
        }
    }
}

TEST(Board, OnlyStationSCoversTheStragglersSector) {
    for (int station = 1; station <= 10; ++station) {
        EXPECT_FALSE(bStationCovers(station, kStragglerSector)) << station;
    }
    EXPECT_TRUE(bStationCovers(kStationS, kStragglerSector));
}

TEST(Board, StationLettersSkipI) {
    std::string letters;
    for (int station = 1; station <= 11; ++station) {
        // StationLetter returns a string, and an empty one for stations 0 and 12.
        letters += StationLetter(station);
    }
    EXPECT_EQ(letters, "ABCDEFGHJKS");
    EXPECT_EQ(StationLetter(0), "");
    EXPECT_EQ(StationLetter(12), "");
}

TEST(NumberedTable, IndexOutsideTheTableThrows) {
    GameState state;
    // Ships accepts 1 through 10 only. Boats[16] is out of range, and a default state's CsvTables
    // has no entry 1.
    EXPECT_NO_THROW(state.Ships[1]);
    EXPECT_NO_THROW(state.Ships[10]);
    EXPECT_THROW(state.Ships[0], TableIndexError);
    EXPECT_THROW(state.Ships[11], TableIndexError);
    EXPECT_THROW(state.Boats[16], TableIndexError);
    EXPECT_THROW(state.CsvTables[1], TableIndexError);
}

TEST(GameState, StartsEmptyBeforeTheCampaign) {
    const GameState state;
    EXPECT_EQ(state.Stage, StageNone);
    EXPECT_EQ(state.Weather, 0);
    EXPECT_EQ(state.EncounterCode, "");
    EXPECT_EQ(state.Convoy.ConvoyName, "");
    EXPECT_EQ(state.CurShip, 0);
    // Every ship record of a fresh state equals a default ShipRecord.
    for (const ShipRecord& ship : state.Ships) {
        EXPECT_EQ(ship, ShipRecord{});
    }
}

}  // namespace
}  // namespace brinemark::rules
