/*
 * Tests the tallies rules: CreditBoatKill, the kill credited when DamageBoat sinks a U-boat,
 * ShipSunk and the service-log row that NewConvoy opens and later closes. Each test builds a Game
 * over a ScriptedDice and a RecordingScreen and sets GameState fields directly. It then calls the
 * rules and compares both the coloured lines written to the screen and the career counters, ship
 * records and LogTable cells left behind. The career counters always rise, whether or not an
 * escort is selected. Kill points and crew level change only on the ship that CurShip points at.
 */
#include "rules/tallies.h"

#include "rules/boat_damage.h"
#include "rules/convoy_orders.h"
#include "tests/support/recording_screen.h"
#include "tests/support/scripted_dice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brinemark::rules {
namespace {

using testing::LoggedLine;
using testing::RecordingScreen;
using testing::ScriptedDice;
using Lines = std::vector<LoggedLine>;

// Three kill points lift the crew one level and reset the count: 2 before plus this kill gives 0
// after, with crew 2 becoming 3 or 3 becoming 4. An elite crew (4) stays at 4 and prints nothing,
// but still loses its points. With CurShip 0 the ship keeps its 2 points, yet BoatsSunk still goes
// 6 to 7 and ConvoyBoatsSunk 1 to 2.
TEST(CreditBoatKill, KillPointsLiftTheSelectedCrew) {
    struct Case {
        const char* name;
        int curShip;
        int killPointsBefore;
        int crewBefore;
        int killPointsAfter;
        int crewAfter;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"a first kill", 2, 0, 2, 1, 2, {}},
        {"the third kill of a trained crew",
         2,
         2,
         2,
         0,
         3,
         {{"Повышение уровня команды +1 (HMS Vanoc)", kGreen}}},
        {"the third kill of veterans",
         2,
         2,
         3,
         0,
         4,
         {{"Повышение уровня команды +1 (HMS Vanoc)", kGreen}}},
        {"the third kill of an elite crew", 2, 2, 4, 0, 4, {}},
        {"no escort selected yet", 0, 2, 2, 2, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDice dice;
        RecordingScreen screen;
        Game game(dice, screen);
        GameState& s = game.state;
        // Slot 2 is filled in every case, including CurShip 0, so that case also proves the ship
        // that is not selected is left untouched.
        s.Ships[2].Name = "HMS Vanoc";
        s.Ships[2].Hull = 2;
        s.Ships[2].KillPoints = c.killPointsBefore;
        s.Ships[2].CrewLevel = c.crewBefore;
        s.CurShip = c.curShip;
        s.Career.BoatsSunk = 6;
        s.Career.ConvoyBoatsSunk = 1;

        CreditBoatKill(game);

        EXPECT_EQ(screen.lines, c.lines);
        EXPECT_EQ(s.Ships[2].KillPoints, c.killPointsAfter);
        EXPECT_EQ(s.Ships[2].CrewLevel, c.crewAfter);
        EXPECT_EQ(s.Career.BoatsSunk, 7);
        EXPECT_EQ(s.Career.ConvoyBoatsSunk, 2);
    }
}

TEST(CreditBoatKill, AircraftSinkingBeforeAnyEscortIsSelected) {
    ScriptedDice dice{{36, 15}};  // one H
    RecordingScreen screen;
    Game game(dice, screen);
    GameState& s = game.state;
    s.CrewNames[1] = "Зеленая";
    s.Boats[1].Type = 7;
    s.Boats[1].Hull = 1;
    s.Boats[1].CrewLevel = 1;
    s.Boats[1].Pos = 2;

    // Hull 1 with 1 damage sinks boat 1; the sinking line is expected before the hull line, and
    // the counters rise from their defaults to 1 while every escort record stays default.
    DamageBoat(game, 1, 1);

    EXPECT_EQ(screen.lines, (Lines{{"!!! Подлодка 1 затонула.", kGreen},
                                   {"Корпус подлодки 1  поврежден!", kGreen}}));
    EXPECT_EQ(s.Career.BoatsSunk, 1);
    EXPECT_EQ(s.Career.ConvoyBoatsSunk, 1);
    for (const ShipRecord& ship : s.Ships) {
        EXPECT_EQ(ship, ShipRecord{});
    }
}

// Each loss appends "Name( tonnage)|" to LogTable[ConvoyCount][3], here row 2, so row 1 stays
// empty. ConvoyTonnage goes 3000 + 4952 + 0 = 7952 and TotalTonnage 20000 + 4952 = 24952. A
// zero-tonnage ship still counts once in both loss counters: 1 to 3 and 5 to 7.
TEST(ShipSunk, BooksTheLossAndWritesTheServiceLog) {
    ScriptedDice dice;
    RecordingScreen screen;
    Game game(dice, screen);
    GameState& s = game.state;
    s.Career.ConvoyCount = 2;
    s.LogTable[2][3] = "Fort Lac( 3000)|";
    s.Career.ConvoyTonnage = 3000;
    s.Career.TotalTonnage = 20000;
    s.Career.ConvoyShipsLost = 1;
    s.Career.ShipsLost = 5;

    ShipSunk(game, "Empire Gilbert", 4952);
    ShipSunk(game, "HMS Harvester", 0);

    EXPECT_EQ(screen.lines,
              (Lines{{"Empire Gilbert потоплен", kRed}, {"HMS Harvester потоплен", kRed}}));
    EXPECT_EQ(s.LogTable[2][3], "Fort Lac( 3000)|Empire Gilbert( 4952)|HMS Harvester( 0)|");
    EXPECT_EQ(s.LogTable[1][3], "");
    EXPECT_EQ(s.Career.ConvoyTonnage, 7952);
    EXPECT_EQ(s.Career.TotalTonnage, 24952);
    EXPECT_EQ(s.Career.ConvoyShipsLost, 3);
    EXPECT_EQ(s.Career.ShipsLost, 7);
}

// The service-log row of one convoy from its start to its close by the next convoy.
TEST(ShipSunk, ServiceLogRowOfAConvoy) {
    ScriptedDice dice;
    RecordingScreen screen;
    Game game(dice, screen);
    GameState& s = game.state;
    s.Year = 1942;
    s.HalfMonth = 5;
    s.Convoy.ConvoyDir = 1;
    s.Career.Rank = 1;
    s.Ships[1].Name = "HMS Walker";
    s.Ships[1].Hull = 2;
    s.Ships[1].CrewLevel = 2;
    s.CurShip = 1;

    // The rolls are scripted in the order NewConvoy draws them, so adding or reordering a roll in
    // the rule shifts every later value.
    dice.D6({5, 3, 4});  // small ON-65; CAM 7
    NewConvoy(game);
    ShipSunk(game, "Empire Gilbert", 4952);
    ShipSunk(game, "British Freedom", 8093);
    CreditBoatKill(game);
    s.Convoy.ConvoyDir = -1;                           // arrived at Londonderry
    dice.D6({1, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4});  // big HX-176; CAM 7; a quiet refit
    // This second NewConvoy closes row 1, filling its tonnage and boats-sunk columns, and opens
    // row 2 with an empty loss column.
    NewConvoy(game);

    EXPECT_EQ(s.LogTable[1][1], "03/1942");
    EXPECT_EQ(s.LogTable[1][2], "ON-65/Малый");
    EXPECT_EQ(s.LogTable[1][3], "Empire Gilbert( 4952)|British Freedom( 8093)|");
    // 4952 + 8093 = 13045, the two losses booked while row 1 was open; column 5 holds the one
    // CreditBoatKill.
    EXPECT_EQ(s.LogTable[1][4], "13045");
    EXPECT_EQ(s.LogTable[1][5], "1");
    EXPECT_EQ(s.LogTable[2][2], "HX-176/Большой");
    EXPECT_EQ(s.LogTable[2][3], "");
    EXPECT_EQ(s.Career.TotalTonnage, 13045);
    EXPECT_EQ(s.Career.ShipsLost, 2);
    EXPECT_EQ(s.Career.BoatsSunk, 1);
}

}  // namespace
}  // namespace brinemark::rules
