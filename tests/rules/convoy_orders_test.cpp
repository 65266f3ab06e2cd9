/*
 * Tests NewConvoy and CheckPromotion by scripting every die they draw and reading back the game
 * state and the lines sent to the recording screen. NewConvoy draws its dice in a fixed order, and
 * the scripts follow it: the size die, then a repair die for each damaged ship entering repair in
 * slot order, then the CAM or AWE 2d6, then the CVE 2d6 where its window is open. After those come
 * a promotion die on the tenth convoy, then on a refit convoy the HF/DF (only while the group
 * lacks it), Radar 271, Hedgehog, destroyer and corvette 2d6. Most tests start from Port, a
 * campaign in port with five ships, and change only what the case needs. A die put in the wrong
 * place shifts every later lookup.
 */
#include "rules/convoy_orders.h"

#include "rules/board.h"
#include "rules/new_game.h"
#include "tests/support/recording_screen.h"
#include "tests/support/scripted_dice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace brinemark::rules {
namespace {

using testing::LoggedLine;
using testing::RecordingScreen;
using testing::ScriptedDice;
using Lines = std::vector<LoggedLine>;

// Kind, class code 4 and hull 2 mark a destroyer here; the reinforcement cases count slots by
// Kind, and the repair cases change Hull from this start.
ShipRecord Destroyer(const std::string& name) {
    ShipRecord ship;
    ship.Name = name;
    ship.Kind = kDestroyer;
    ship.ClassCode = 4;
    ship.Hull = 2;
    ship.CrewLevel = 2;
    return ship;
}

// Matches Destroyer except for Kind, class code 5 and hull 1.
ShipRecord Corvette(const std::string& name) {
    ShipRecord ship;
    ship.Name = name;
    ship.Kind = kCorvette;
    ship.ClassCode = 5;
    ship.Hull = 1;
    ship.CrewLevel = 2;
    return ship;
}

// LogRow is indexed from 1, so column c takes columns[c - 1]. at() makes a list shorter than
// LogRow::Size() throw rather than read past its end. The tests pass five columns: date, name with
// size, a ship list, tonnage and boats sunk.
LogRow Row(const std::vector<std::string>& columns) {
    LogRow row;
    for (int c = 1; c <= LogRow::Size(); ++c) {
        row[c] = columns.at(static_cast<std::size_t>(c - 1));
    }
    return row;
}

// Indexed by rank, 1 to 4. A promotion line shows the new rank's entry, so going from rank 1 to 2
// shows RankNames[2].
void SetRankNames(GameState& s) {
    s.RankNames[1] = "Лейтинант Коммандор";
    s.RankNames[2] = "Коммандор";
    s.RankNames[3] = "Капитан";
    s.RankNames[4] = "Адмирал";
}

// A campaign standing in port as a new game leaves it, with a group of five ships, and the
// dice and screen of one call.
struct Port {
    // Slots 1 to 3 hold destroyers and 4 to 5 corvettes, so slot 6 is the first free slot for
    // reinforcements. ConvoyDir -1 gives the HX and SC names.
    Port() {
        s.Year = 1942;
        s.HalfMonth = 3;
        s.Convoy.ConvoyPos = 10;
        s.Convoy.ConvoyDir = -1;
        s.Career.Rank = 1;
        s.Stage = StageInPort;
        SetRankNames(s);
        s.Ships[1] = Destroyer("HMS Walker");
        s.Ships[2] = Destroyer("HMS Vanoc");
        s.Ships[3] = Destroyer("HMS Volunteer");
        s.Ships[4] = Corvette("HMS Hesperus");
        s.Ships[5] = Corvette("HMS Gladiolus");
    }

    // The next convoy is ordered in this half-month with `previous` convoys behind it.
    void SetDate(int year, int halfMonth, int previous) {
        s.Year = year;
        s.HalfMonth = halfMonth;
        // NewConvoy adds one to this count and writes the new convoy's log row at the new value.
        // So previous 20 fills row 21, and previous 9 makes the tenth convoy, which rolls for
        // promotion.
        s.Career.ConvoyCount = previous;
    }

    // The lines after the convoy's size line, which every convoy logs first.
    Lines AfterSizeLine() const {
        // Fails the test if nothing was logged, then returns an empty list instead of building a
        // range that starts past the end.
        EXPECT_FALSE(screen.lines.empty());
        return screen.lines.empty() ? Lines{} : Lines(screen.lines.begin() + 1, screen.lines.end());
    }

    ScriptedDice dice;
    RecordingScreen screen;
    Game game{dice, screen};
    GameState& s = game.state;
};

// One D6 call per result, so a case's dice of any length are queued behind those already scripted.
void RollD6(ScriptedDice& dice, const std::vector<int>& results) {
    for (int result : results) {
        dice.D6({result});
    }
}

TEST(NewConvoy, FirstConvoyOfAGameSailsTowardStJones) {
    ScriptedDice dice{{10, 6}};  // group C1: no radar, no HF/DF
    RecordingScreen screen;
    // NewGame reads the chosen group's ships from this file; the dice 10 and 6 pick group C1.
    screen.files["escort.csv"] = "C1;HMS Havelock;1;4\nC1;HMS Primrose;2;5\n";
    Game game(dice, screen);
    NewGame(game);
    // Drops NewGame's own lines so that only NewConvoy's lines are compared.
    screen.lines.clear();
    GameState& s = game.state;

    dice.D6({1});     // size: big
    dice.D6({1, 1});  // CAM: 2
    NewConvoy(game);

    // HX-173 follows from half-month 3 toward St. Jones; a big convoy with a CAM sum of 2 logs two
    // lines.
    EXPECT_EQ(screen.lines, (Lines{{"Сопровождайте Большой конвой HX-173", kLightGrey},
                                   {"Доступен CAM", kGreen}}));
    EXPECT_TRUE(s.Convoy.bBigConvoy);
    EXPECT_EQ(s.Convoy.ConvoyName, "HX-173");
    EXPECT_TRUE(s.Convoy.bCAM);
    EXPECT_EQ(s.Career.ConvoyCount, 1);
    // Half-month 3 is the first half of February, so the row is dated 02/1942 at the new count 1.
    // Its tonnage and boat columns stay empty until the next convoy closes the row.
    EXPECT_EQ(s.LogTable[1], Row({"02/1942", "HX-173/Большой", "", "", ""}));
    EXPECT_EQ(s.LogTable[2], LogRow{});
    // The calendar moves one half-month only after the row is written, and the stage stays in
    // port.
    EXPECT_EQ(s.HalfMonth, 4);
    EXPECT_EQ(s.Year, 1942);
    EXPECT_EQ(s.Stage, StageInPort);
}

// Per-convoy state is reset while the group's fits and the career totals are kept; HF/DF belongs
// to the escort group, so it stays set.
TEST(NewConvoy, ClearsWhatBelongsToTheLastConvoyAndKeepsTheCampaign) {
    Port port;
    GameState& s = port.s;
    port.SetDate(1942, 5, 2);
    s.bEventDone = true;
    s.Boats[4].Type = 7;
    s.Boats[4].Hull = 3;
    s.Targets[1].Name = "Empire Gilbert";
    s.Targets[1].Hits = 2;
    s.Stragglers[2] = {"British Freedom", 3, 8093, true, 1};
    s.Convoy.bCAM = s.Convoy.bAWE = s.Convoy.bCVE = true;
    s.Convoy.bHFDF = true;
    s.Career.ConvoyBoatsSunk = 1;
    s.Career.ConvoyShipsLost = 2;
    s.Career.ConvoyTonnage = 9000;
    s.Career.BoatsSunk = 4;
    s.Career.ShipsLost = 7;
    s.Career.TotalTonnage = 40000;
    s.Career.Rerolls = 1;

    port.dice.D6({2, 3, 4});  // small; CAM 7
    NewConvoy(port.game);

    EXPECT_FALSE(s.bEventDone);
    EXPECT_EQ(s.Boats, decltype(s.Boats){});
    EXPECT_EQ(s.Targets, decltype(s.Targets){});
    EXPECT_EQ(s.Stragglers, decltype(s.Stragglers){});
    EXPECT_FALSE(s.Convoy.bCAM);
    EXPECT_FALSE(s.Convoy.bAWE);
    EXPECT_FALSE(s.Convoy.bCVE);
    EXPECT_TRUE(s.Convoy.bHFDF);
    EXPECT_EQ(s.Career.ConvoyBoatsSunk, 0);
    EXPECT_EQ(s.Career.ConvoyShipsLost, 0);
    EXPECT_EQ(s.Career.ConvoyTonnage, 0);
    // Career totals are untouched; only the Convoy counters restart at zero.
    EXPECT_EQ(s.Career.BoatsSunk, 4);
    EXPECT_EQ(s.Career.ShipsLost, 7);
    EXPECT_EQ(s.Career.TotalTonnage, 40000);
    EXPECT_EQ(s.Career.Rerolls, 1);
}

TEST(NewConvoy, SizeDieAndNameByDirectionAndYear) {
    struct Case {
        int dir;
        int year;
        int halfMonth;
        const char* sizes;  // B big or S small for the size die 1..6
        const char* bigName;
        const char* smallName;
    };
    // In the expected names the number follows the half-month in either year: HX is 170 plus it,
    // SC 66 plus it and ON 60 plus it, so half-month 5 gives HX-175, SC-71 and ON-65.
    const std::vector<Case> cases = {
        {-1, 1942, 5, "BSSBSS", "HX-175", "SC-71"},
        {-1, 1943, 3, "BSBBSS", "HX-173", "SC-69"},  // the table has no 6 here: small
        {+1, 1942, 5, "BBBSSS", "ON-65", "ON-65"},
        {+1, 1943, 3, "BBBBSS", "ON-63", "ON-63"},
    };
    for (const Case& c : cases) {
        for (int die = 1; die <= 6; ++die) {
            SCOPED_TRACE(std::to_string(c.dir) + " " + std::to_string(c.year) + " die " +
                         std::to_string(die));
            Port port;
            port.SetDate(c.year, c.halfMonth, 2);
            port.s.Convoy.ConvoyDir = c.dir;
            port.dice.D6({die, 3, 4});  // size; CAM or AWE 7: neither

            NewConvoy(port.game);

            // The sizes string is read at die - 1, so die 2 with "BSSBSS" gives a small convoy.
            const bool big = c.sizes[die - 1] == 'B';
            const std::string name = big ? c.bigName : c.smallName;
            const std::string word = big ? "Большой" : "Малый";
            EXPECT_EQ(port.s.Convoy.bBigConvoy, big);
            EXPECT_EQ(port.s.Convoy.ConvoyName, name);
            EXPECT_EQ(port.screen.lines,
                      (Lines{{"Сопровождайте " + word + " конвой " + name, kLightGrey}}));
            // Previous 2 makes this the third convoy, so its row is LogTable[3]; column 2 holds
            // name/size.
            EXPECT_EQ(port.s.LogTable[3][2], name + "/" + word);
        }
    }
}

// Closing writes the finished convoy's tonnage and boats sunk into row 20 as whole-number text,
// "0" included, and keeps the row's first three columns as they were.
TEST(NewConvoy, ClosesTheLastRowAndOpensTheNext) {
    struct Case {
        double tonnage;
        int boatsSunk;
        const char* tonnageText;
        const char* boatsText;
    };
    const std::vector<Case> cases = {
        {0, 0, "0", "0"},
        {23517, 2, "23517", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tonnageText);
        Port port;
        GameState& s = port.s;
        port.SetDate(1943, 1, 20);
        s.LogTable[20] = Row({"12/1942", "ON-84/Малый", "Empire Gilbert( 4952)|", "", ""});
        s.Career.ConvoyTonnage = c.tonnage;
        s.Career.ConvoyBoatsSunk = c.boatsSunk;
        port.dice.D6({2, 3, 4});  // small SC-67; AWE 7

        NewConvoy(port.game);

        EXPECT_EQ(s.LogTable[20], Row({"12/1942", "ON-84/Малый", "Empire Gilbert( 4952)|",
                                       c.tonnageText, c.boatsText}));
        // Half-month 1 of 1943 dates the row 01/1943, and SC-67 follows from the same half-month.
        EXPECT_EQ(s.LogTable[21], Row({"01/1943", "SC-67/Малый", "", "", ""}));
        EXPECT_EQ(s.Career.ConvoyCount, 21);
        EXPECT_EQ(s.HalfMonth, 2);
    }
}

// Half-month 24 dates the row 12/1942; only then does the step wrap the calendar to half-month 1
// of 1943.
TEST(NewConvoy, CalendarStepsAfterTheConvoyIsNamedAndDated) {
    Port port;
    port.SetDate(1942, 24, 0);
    port.dice.D6({2, 3, 4});  // small SC-90; AWE 7
    NewConvoy(port.game);
    EXPECT_EQ(port.s.LogTable[1], Row({"12/1942", "SC-90/Малый", "", "", ""}));
    EXPECT_EQ(port.s.HalfMonth, 1);
    EXPECT_EQ(port.s.Year, 1943);
}

// The cases fix the windows. The CAM table is read through half-month 16 of 1942 and the AWE table
// from 17. A CVE 2d6 is drawn only from half-month 6 of 1943, so half-months 1 to 5 of 1943 roll
// the AWE die alone.
TEST(NewConvoy, AirSupportWindowsAtTheirBoundaries) {
    struct Case {
        int year;
        int halfMonth;
        std::vector<int> airDice;  // the 2d6 of CAM or AWE, then of CVE
        Lines airLines;
        bool cam, awe, cve;
    };
    const std::vector<Case> cases = {
        // A 4 grants AWE but not CAM: the roll shows which table was read.
        {1942, 16, {1, 3}, {}, false, false, false},
        {1942, 16, {1, 1}, {{"Доступен CAM", kGreen}}, true, false, false},
        {1942, 17, {1, 3}, {{"Доступен AWE", kGreen}}, false, true, false},
        {1943, 1, {4, 4}, {}, false, false, false},
        // A 7 grants CVE but not AWE; at half-month 5 no CVE die is rolled.
        {1943, 5, {3, 4}, {}, false, false, false},
        {1943, 6, {3, 4, 3, 4}, {{"Доступен CVE", kGreen}}, false, false, true},
        {1943,
         6,
         {5, 5, 6, 6},
         {{"Доступен AWE", kGreen}, {"Доступен CVE", kGreen}},
         false,
         true,
         true},
        {1943, 12, {4, 4, 4, 4}, {}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + " half-month " + std::to_string(c.halfMonth));
        Port port;
        GameState& s = port.s;
        port.SetDate(c.year, c.halfMonth, 0);  // the first convoy: no promotion, no refit
        // All three flags start set, so a false result shows NewConvoy cleared them rather than
        // leaving them as they were.
        s.Convoy.bCAM = s.Convoy.bAWE = s.Convoy.bCVE = true;
        // Size die 2; no ship is damaged, so the air dice come straight after it.
        port.dice.D6({2});
        RollD6(port.dice, c.airDice);

        NewConvoy(port.game);

        EXPECT_EQ(port.AfterSizeLine(), c.airLines);
        EXPECT_EQ(s.Convoy.bCAM, c.cam);
        EXPECT_EQ(s.Convoy.bAWE, c.awe);
        EXPECT_EQ(s.Convoy.bCVE, c.cve);
    }
}

// On the tenth convoy in an even half-month, the promotion die comes before the refit, and the
// rank it leaves decides the refit. In these cases rank 2 or more brings HF/DF, and rank 3 or more
// also brings Radar 271 on slot 1, though their own 2d6 grant nothing.
TEST(NewConvoy, TenthConvoyPromotesBeforeRefit) {
    struct Case {
        int rankBefore;
        int promotionDie;
        int rankAfter;
        Lines lines;  // after the size line
        bool hfdf;
        bool radarOnLeadShip;
    };
    // At rank 4, die 1 logs no promotion, yet both fits still arrive.
    const std::vector<Case> cases = {
        {1,
         4,
         2,
         {{"Вас повысили в звании до Коммандор", kGreen}, {"Доступен HF/DF", kGreen}},
         true,
         false},
        {1, 5, 1, {}, false, false},
        {2,
         1,
         3,
         {{"Вас повысили в звании до Капитан", kGreen},
          {"Доступен HF/DF", kGreen},
          {"Радар 271 установлен на HMS Walker", kGreen}},
         true,
         true},
        {4,
         1,
         4,
         {{"Доступен HF/DF", kGreen}, {"Радар 271 установлен на HMS Walker", kGreen}},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rank " + std::to_string(c.rankBefore) + " die " +
                     std::to_string(c.promotionDie));
        Port port;
        GameState& s = port.s;
        port.SetDate(1942, 12, 9);
        s.Career.Rank = c.rankBefore;
        port.dice.D6({2, 3, 4});  // small SC-78; CAM 7
        port.dice.D6({c.promotionDie});
        // HF/DF 2 and Radar 271 7 grant nothing by the table: only the rank can.
        port.dice.D6({1, 1, 3, 4, 3, 4, 3, 4, 3, 4});

        NewConvoy(port.game);

        EXPECT_EQ(port.screen.lines.front(),
                  (LoggedLine{"Сопровождайте Малый конвой SC-78", kLightGrey}));
        EXPECT_EQ(port.AfterSizeLine(), c.lines);
        EXPECT_EQ(s.Career.ConvoyCount, 10);
        EXPECT_EQ(s.Career.Rank, c.rankAfter);
        EXPECT_EQ(s.Convoy.bHFDF, c.hfdf);
        EXPECT_EQ(s.Ships[1].bRadar271, c.radarOnLeadShip);
    }
}

// Ten convoys behind make this the eleventh, so there is no promotion die. Half-month 11 is odd,
// so there is no refit. Only the size and CAM dice are drawn, and one line is logged.
TEST(NewConvoy, NoPromotionRollBetweenTensAndNoRefitInTheFirstHalfOfAMonth) {
    Port port;
    port.SetDate(1942, 11, 10);  // the eleventh convoy, an odd half-month
    port.dice.D6({2, 3, 4});
    NewConvoy(port.game);
    EXPECT_EQ(port.screen.lines, (Lines{{"Сопровождайте Малый конвой SC-77", kLightGrey}}));
    EXPECT_EQ(port.s.HalfMonth, 12);
}

TEST(NewConvoy, RepairsEnterAndEnd) {
    struct Case {
        const char* name;
        ShipRecord before;
        std::vector<int> repairDice;
        ShipRecord after;
        Lines lines;
    };
    // Variants of HMS Vanoc for slot 2, with hull, damage flag, repairs left and board box set per
    // case.
    auto ship = [](int hull, bool damaged, int repairLeft, int box) {
        ShipRecord r = Destroyer("HMS Vanoc");
        r.Hull = hull;
        r.bDamaged = damaged;
        r.RepairLeft = repairLeft;
        r.BoxNo = box;
        return r;
    };
    // A damaged ship at hull 1 with no repair running enters repair: RepairLeft becomes twice the
    // die, counts down once at once, and the box is cleared. So die 3 gives 6, then 5, and die 1
    // gives 2, then 1. A running repair counts down by one; at 1 it ends, clearing bDamaged while
    // hull stays 1.
    const std::vector<Case> cases = {
        {"enters repair and counts down at once",
         ship(1, true, 0, 4),
         {3},
         ship(1, true, 5, 0),
         {{"HMS Vanoc встал на ремонт", kYellow}}},
        {"a die of 1 leaves one convoy",
         ship(1, true, 0, 4),
         {1},
         ship(1, true, 1, 0),
         {{"HMS Vanoc встал на ремонт", kYellow}}},
        {"counts down silently", ship(1, true, 4, 0), {}, ship(1, true, 3, 0), {}},
        {"ends, keeping hull 1 and staying off the board",
         ship(1, true, 1, 0),
         {},
         ship(1, false, 0, 0),
         {{"HMS Vanoc вышел с ремонта", kGreen}}},
        {"a damaged ship with hull 2 does not go",
         ship(2, true, 0, 3),
         {},
         ship(2, true, 0, 3),
         {}},
        {"a rammer's repair counts down", ship(2, true, 2, 3), {}, ship(2, true, 1, 3), {}},
        {"a sunk ship does not count down", ship(0, true, 3, 0), {}, ship(0, true, 3, 0), {}},
        {"an undamaged ship is left alone", ship(1, false, 0, 5), {}, ship(1, false, 0, 5), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Port port;
        port.s.Ships[2] = c.before;
        // The repair die is drawn between the size die and the CAM dice.
        port.dice.D6({2});  // small
        RollD6(port.dice, c.repairDice);
        port.dice.D6({3, 4});  // CAM 7

        NewConvoy(port.game);

        EXPECT_EQ(port.AfterSizeLine(), c.lines);
        EXPECT_EQ(port.s.Ships[2], c.after);
    }
}

TEST(NewConvoy, RepairDiceInSlotOrder) {
    Port port;
    // Slots 1 and 3 are damaged at hull 1 with a board box, so each enters repair and draws its
    // own die.
    for (int slot : {1, 3}) {
        port.s.Ships[slot].Hull = 1;
        port.s.Ships[slot].bDamaged = true;
        port.s.Ships[slot].BoxNo = slot;
    }
    port.dice.D6({2, 6, 2, 3, 4});  // small; slot 1 repair 12; slot 3 repair 4; CAM 7
    NewConvoy(port.game);
    EXPECT_EQ(port.AfterSizeLine(), (Lines{{"HMS Walker встал на ремонт", kYellow},
                                           {"HMS Volunteer встал на ремонт", kYellow}}));
    // Die 6 gives 12, less the first count, so 11; die 2 gives 4, less one, so 3.
    EXPECT_EQ(port.s.Ships[1].RepairLeft, 11);
    EXPECT_EQ(port.s.Ships[3].RepairLeft, 3);
}

TEST(CheckPromotion, RollsAgainstFourPlusShipsLostModifier) {
    struct Case {
        int rank;
        int shipsLost;
        int boatsSunk;
        int die;
        bool promoted;
        Lines lines;
    };
    // Promotion succeeds when the die is at most a threshold of 4 with 0 or 9 ships lost and 5
    // with 10 or 12. So die 5 fails at 9 lost and passes at 10.
    const std::vector<Case> cases = {
        {1, 0, 0, 4, true, {{"Вас повысили в звании до Коммандор", kGreen}}},
        {1, 0, 0, 5, false, {}},
        {1, 9, 0, 5, false, {}},
        {2, 10, 0, 5, true, {{"Вас повысили в звании до Капитан", kGreen}}},
        {2, 12, 0, 6, false, {}},
        // U-boats sunk do not move the threshold.
        {3, 0, 3, 4, true, {{"Вас повысили в звании до Адмирал", kGreen}}},
        {1, 0, 5, 5, false, {}},
        // At the top rank a success only clears the counters.
        {4, 2, 1, 1, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rank " + std::to_string(c.rank) + " lost " + std::to_string(c.shipsLost) +
                     " sunk " + std::to_string(c.boatsSunk) + " die " + std::to_string(c.die));
        ScriptedDice dice;
        dice.D6({c.die});
        RecordingScreen screen;
        Game game(dice, screen);
        GameState& s = game.state;
        SetRankNames(s);
        s.Career.Rank = c.rank;
        s.Career.ConvoyShipsLost = c.shipsLost;
        s.Career.ConvoyBoatsSunk = c.boatsSunk;
        // The career count is set high and checked unchanged, to show that only the convoy's
        // ships-lost count moves the threshold.
        s.Career.ShipsLost = 40;

        CheckPromotion(game);

        EXPECT_EQ(screen.lines, c.lines);
        // Rank caps at 4, and any success clears both convoy counters.
        EXPECT_EQ(s.Career.Rank, c.promoted ? std::min(c.rank + 1, 4) : c.rank);
        EXPECT_EQ(s.Career.ConvoyShipsLost, c.promoted ? 0 : c.shipsLost);
        EXPECT_EQ(s.Career.ConvoyBoatsSunk, c.promoted ? 0 : c.boatsSunk);
        EXPECT_EQ(s.Career.ShipsLost, 40);
    }
}

// A refit convoy: the fourth, in the second half of February 1942, the group already with
// HF/DF so that the refit begins with the Radar 271 dice.
class Refit : public ::testing::Test {
  protected:
    // Half-month 4 is even and three convoys behind make this the fourth, so it refits. With HF/DF
    // already set, the first refit die goes to Radar 271.
    Refit() {
        port.SetDate(1942, 4, 3);
        s.Convoy.bHFDF = true;
        port.dice.D6({2, 3, 4});  // small SC-70; CAM 7
    }

    // The refit's lines for these dice.
    Lines Run(std::initializer_list<int> refitDice) {
        port.dice.D6(refitDice);
        NewConvoy(port.game);
        EXPECT_EQ(port.screen.lines.front(),
                  (LoggedLine{"Сопровождайте Малый конвой SC-70", kLightGrey}));
        return port.AfterSizeLine();
    }

    Port port;
    GameState& s = port.s;
};

TEST_F(Refit, HfdfRolledOnlyWhileTheGroupLacksIt) {
    // Cleared so that the refit starts with an HF/DF die: ten dice for five lookups, with sum 5
    // granting it.
    s.Convoy.bHFDF = false;
    // HF/DF 5, Radar 271 7, Hedgehog 7, destroyer 7, corvette 7
    EXPECT_EQ(Run({2, 3, 3, 4, 3, 4, 3, 4, 3, 4}), (Lines{{"Доступен HF/DF", kGreen}}));
    EXPECT_TRUE(s.Convoy.bHFDF);
}

// A fit goes to the first slot whose ship has hull above 0 and lacks it. Slot 2 is sunk, so radar
// goes to slot 3, which takes it though in repair. With slots 1 and 3 holding Hedgehogs, the
// Hedgehog goes to slot 4.
TEST_F(Refit, RadarAndHedgehogGoToTheFirstShipAfloatWithout) {
    s.Ships[1].bRadar271 = true;
    s.Ships[1].bHedgehog = true;
    s.Ships[2].Hull = 0;  // sunk: passed over
    s.Ships[3].Hull = 1;  // damaged and in repair: still fitted
    s.Ships[3].bDamaged = true;
    s.Ships[3].RepairLeft = 4;
    s.Ships[3].bHedgehog = true;
    // Radar 271 3, Hedgehog 2, destroyer 7, corvette 7
    EXPECT_EQ(Run({1, 2, 1, 1, 3, 4, 3, 4}),
              (Lines{{"Радар 271 установлен на HMS Volunteer", kGreen},
                     {"Ежи (Hedgehog) установлены на HMS Hesperus", kGreen}}));
    EXPECT_TRUE(s.Ships[3].bRadar271);
    EXPECT_FALSE(s.Ships[2].bRadar271);
    EXPECT_TRUE(s.Ships[4].bHedgehog);
    EXPECT_FALSE(s.Ships[5].bHedgehog);
}

TEST_F(Refit, NothingToFitWhenEveryShipAfloatHasIt) {
    // Rank 3 and sum 9 would each grant Radar 271, and sum 2 a Hedgehog; with every slot already
    // fitted, nothing is logged.
    s.Career.Rank = 3;
    for (ShipRecord& ship : s.Ships) {
        ship.bRadar271 = true;
        ship.bHedgehog = true;
    }
    // Radar 271 9, Hedgehog 2, destroyer 7, corvette 7
    EXPECT_EQ(Run({4, 5, 1, 1, 3, 4, 3, 4}), Lines{});
}

// Five ships fill slots 1 to 5, so the destroyer takes slot 6 at station K and the corvette takes
// slot 7.
TEST_F(Refit, ReinforcementsTakeTheFirstFreeSlots) {
    // Radar 271 7, Hedgehog 7, destroyer 2 ("B"), corvette 2 ("F")
    EXPECT_EQ(Run({3, 4, 3, 4, 1, 1, 1, 1}), (Lines{{"Пополнение в эскорте: Эсминец B", kGreen},
                                                    {"Пополнение в эскорте: Корвет F", kGreen}}));
    EXPECT_EQ(s.Ships[6].Name, "Эсминец B");
    EXPECT_EQ(s.Ships[6].Kind, kDestroyer);
    EXPECT_EQ(s.Ships[6].BoxNo, kStationK);
    EXPECT_EQ(s.Ships[7].Name, "Корвет F");
    EXPECT_EQ(s.Ships[7].Kind, kCorvette);
}

// Sunk slot 2 still counts by its destroyer Kind, so destroyers number four and sum 11 brings
// none. Five corvettes afloat leave room, and the new corvette takes slot 2, the first slot with
// hull 0.
TEST_F(Refit, SunkDestroyerSlotCountsUntilACorvetteTakesIt) {
    s.Ships[6] = Destroyer("HMS Harvester");
    s.Ships[2].Hull = 0;  // sunk: four destroyer slots, one of them free
    for (int slot = 7; slot <= 9; ++slot) {
        s.Ships[slot] = Corvette("HMS Corvette " + std::to_string(slot));
    }
    // Radar 271 7, Hedgehog 7, destroyer 11 ("E"), corvette 11 ("F")
    EXPECT_EQ(Run({3, 4, 3, 4, 5, 6, 6, 5}), (Lines{{"Пополнение в эскорте: Корвет F", kGreen}}));
    EXPECT_EQ(s.Ships[2].Name, "Корвет F");
    EXPECT_EQ(s.Ships[2].Kind, kCorvette);
    EXPECT_EQ(s.Ships[2].Hull, 1);
}

// Sunk slot 3 counts as a corvette slot until destroyer R takes it. Counted after that, five
// corvettes remain, so the corvette from sum 2 joins in slot 7.
TEST_F(Refit, CorvetteCountIsTakenAfterTheDestroyerJoins) {
    s.Ships.Clear();
    for (int slot = 1; slot <= 6; ++slot) {
        s.Ships[slot] = Corvette("HMS C" + std::to_string(slot));
    }
    s.Ships[3].Hull = 0;  // sunk, a corvette slot until the destroyer takes it
    // Radar 271 7, Hedgehog 7, destroyer 12 ("R"), corvette 2 ("F")
    EXPECT_EQ(Run({3, 4, 3, 4, 6, 6, 1, 1}), (Lines{{"Пополнение в эскорте: Эсминец R", kGreen},
                                                    {"Пополнение в эскорте: Корвет F", kGreen}}));
    EXPECT_EQ(s.Ships[3].Name, "Эсминец R");
    // Destroyer R joins with class code 6, not the 4 of the group's own destroyers.
    EXPECT_EQ(s.Ships[3].ClassCode, 6);
    EXPECT_EQ(s.Ships[7].Name, "Корвет F");
}

// In these cases a destroyer joins only below four destroyers and a corvette only below six
// corvettes, so with ten ships afloat both are refused.
TEST(NewConvoy, NoReinforcementWithoutAFreeSlotOrOverTheLimit) {
    struct Case {
        const char* name;
        int destroyers;  // afloat, from slot 1
        int corvettes;   // afloat, after the destroyers
        std::vector<int> reinforcementDice;
        Lines lines;
    };
    // Dice 6,6 then 5,6 are destroyer 12 and corvette 11, each granting a ship; 6,6 then 3,4 are
    // 12 and 7; 3,4 then 1,1 are 7, granting none, then 2, granting a corvette.
    const std::vector<Case> cases = {
        {"ten ships afloat", 4, 6, {6, 6, 5, 6}, {}},
        {"four destroyers", 4, 0, {6, 6, 5, 6}, {{"Пополнение в эскорте: Корвет F", kGreen}}},
        {"three destroyers", 3, 0, {6, 6, 3, 4}, {{"Пополнение в эскорте: Эсминец R", kGreen}}},
        {"six corvettes", 0, 6, {3, 4, 1, 1}, {}},
        {"five corvettes", 0, 5, {3, 4, 1, 1}, {{"Пополнение в эскорте: Корвет F", kGreen}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Port port;
        GameState& s = port.s;
        port.SetDate(1942, 4, 3);
        s.Convoy.bHFDF = true;
        // Cleared so the case's ships fill the slots from 1 with no gap and nothing else is
        // counted.
        s.Ships.Clear();
        int slot = 1;
        for (int i = 0; i < c.destroyers; ++i, ++slot) {
            s.Ships[slot] = Destroyer("HMS D" + std::to_string(slot));
        }
        for (int i = 0; i < c.corvettes; ++i, ++slot) {
            s.Ships[slot] = Corvette("HMS C" + std::to_string(slot));
        }
        port.dice.D6({2, 3, 4, 3, 4, 3, 4});  // small; CAM 7; Radar 271 7, Hedgehog 7
        RollD6(port.dice, c.reinforcementDice);

        NewConvoy(port.game);

        EXPECT_EQ(port.AfterSizeLine(), c.lines);
    }
}

}  // namespace
}  // namespace brinemark::rules
