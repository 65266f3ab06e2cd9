/*
 * Tests DamageBoat, which applies a number of hits to one U-boat. Each hit draws a damage letter
 * with a 36-sided roll and may roll more dice of its own, and the rule then logs one line and
 * shows a damage report. Each test scripts the dice in the order the rule consumes them, calls
 * DamageBoat(game, boat, hits), and compares the boat record, the logged lines and the report
 * text. The BoatDamage fixture holds a three-boat battle with U-boat 3 and escort 1. Table-driven
 * cases each run on their own Game holding a copy of that state.
 */
#include "rules/boat_damage.h"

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
using testing::ScriptedRoll;
using Lines = std::vector<LoggedLine>;

// A boat as a new U-boat comes onto the board: every system working, both engines.
BoatRecord FreshBoat(int type, int crewLevel) {
    // Hull starts equal to the type, so a type VII has 7 hull points and a type IX 9. The tests
    // below compare Hull with Type for the hull-damaged line and Flooding with Type for surfacing.
    // Pos 4 is nonzero so that a sinking shows up as a reset to 0.
    BoatRecord boat;
    boat.Type = type;
    boat.Hull = type;
    boat.Pos = 4;
    boat.CrewLevel = crewLevel;
    // With every flag true and both engines at 2, the report lists only lost systems, so this
    // boat's loss section is empty.
    boat.bPeriscope = boat.bRadio = boat.bHydrophone = boat.bBatteries = boat.bDivingPlanes =
        boat.bDeckGun = boat.bAAGun = boat.bSternTubes = boat.bBowTubes = boat.bFuelTanks = true;
    boat.Diesels = 2;
    boat.Motors = 2;
    return boat;
}

// U-boat 3, a type VII with a trained crew, in a battle of three boats; escort 1 selected.
class BoatDamage : public ::testing::Test {
  protected:
    // Crew names are indexed by crew level 1..4, so the boat's level 2 picks the second name in
    // the report. Ship 1 is the selected escort (CurShip), whose KillPoints and crew level a
    // sinking raises.
    BoatDamage() {
        s.CrewNames[1] = "Зеленая";
        s.CrewNames[2] = "Обученная";
        s.CrewNames[3] = "Ветераны";
        s.CrewNames[4] = "Элита";
        s.BoatCount = 3;
        s.Boats[3] = FreshBoat(7, 2);
        s.Ships[1].Name = "HMS Walker";
        s.Ships[1].Hull = 2;
        s.Ships[1].CrewLevel = 2;
        s.CurShip = 1;
        s.Career.ConvoyCount = 1;
    }

    ScriptedDice dice;
    RecordingScreen screen;
    // Declared after dice and screen so that both exist when Game is built from them. s refers to
    // game.state and so must come after game.
    Game game{dice, screen};
    GameState& s = game.state;
};

TEST_F(BoatDamage, EveryDamageLetter) {
    struct Case {
        char letter;
        std::vector<ScriptedRoll> rolls;  // the letter, the hit's own dice, the attack's flooding
        std::function<void(BoatRecord&)> effect;
        bool takesOut;             // the hit marks the boat damaged
        const char* reportedLoss;  // the label the report lists, "" none
    };
    // Each case opens with the 36-sided roll that picks the letter, e.g. 1 is B, 15 H, 35 L and 36
    // U. As the cases show, a W hit's own die adds one flooding point, or two on a 5 or 6. The
    // attack's single flooding die then adds one on a 5 or 6, so W with 5 then 6 gives 2 + 1 = 3.
    // Cases without a W script no second roll.
    const std::vector<Case> cases = {
        {'B', {{36, 1}}, [](BoatRecord& b) { b.bBatteries = false; }, true, "Батареи"},
        {'W', {{36, 2}, {6, 4}, {6, 4}}, [](BoatRecord& b) { b.Flooding = 1; }, false, ""},
        {'W', {{36, 13}, {6, 5}, {6, 6}}, [](BoatRecord& b) { b.Flooding = 3; }, false, ""},
        {'C', {{36, 3}}, [](BoatRecord&) {}, false, ""},
        {'P', {{36, 4}}, [](BoatRecord& b) { b.bPeriscope = false; }, true, "Перископ"},
        {'R', {{36, 5}}, [](BoatRecord& b) { b.bRadio = false; }, true, "Radio"},
        {'E', {{36, 6}}, [](BoatRecord& b) { b.Motors = 1; }, true, "Эл.двигатель"},
        {'D', {{36, 9}}, [](BoatRecord& b) { b.Diesels = 1; }, true, "Диз.двигатель"},
        {'Z', {{36, 10}}, [](BoatRecord& b) { b.bAAGun = false; }, true, "Зенитка"},
        {'G', {{36, 12}}, [](BoatRecord& b) { b.bDeckGun = false; }, true, "Пушка"},
        {' ', {{36, 14}}, [](BoatRecord&) {}, false, ""},
        {'H', {{36, 15}}, [](BoatRecord& b) { b.Hull = 6; }, true, ""},
        {'I', {{36, 20}}, [](BoatRecord& b) { b.bDivingPlanes = false; }, true, "Рули"},
        {'O', {{36, 31}}, [](BoatRecord& b) { b.bHydrophone = false; }, true, "Гидролокатор"},
        {'A', {{36, 32}}, [](BoatRecord& b) { b.bBowTubes = false; }, true, "П.Торп.апп."},
        {'S', {{36, 33}}, [](BoatRecord&) {}, false, ""},
        {'F', {{36, 34}}, [](BoatRecord& b) { b.bSternTubes = false; }, true, "К.Торп.апп."},
        {'L', {{36, 35}}, [](BoatRecord& b) { b.Hull = 5; }, false, ""},
        {'U', {{36, 36}}, [](BoatRecord& b) { b.bFuelTanks = false; }, true, "Топливные баки"},
    };
    // Each case gets fresh dice, a fresh screen and a Game holding a copy of the fixture state, so
    // scripted rolls, lines and the report never carry over from the previous letter.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("letter '") + c.letter + "'");
        ScriptedDice caseDice;
        RecordingScreen caseScreen;
        Game caseGame(caseDice, caseScreen);
        caseGame.state = s;
        for (const ScriptedRoll& roll : c.rolls) {
            caseDice.Script({roll});
        }

        DamageBoat(caseGame, 3, 1);

        // The expected record is a fresh boat with only the letter's effect and bOut applied, so
        // any other field DamageBoat touched makes the comparison fail.
        BoatRecord expected = FreshBoat(7, 2);
        c.effect(expected);
        expected.bOut = c.takesOut;
        const BoatRecord& boat = caseGame.state.Boats[3];
        EXPECT_EQ(boat, expected);
        // The line depends on the hull after the attack, not on the letter. H leaves hull 6 and L
        // hull 5, so both give the hull-damaged line; every other letter leaves 7 and gives the
        // attacked line.
        const std::string lastLine =
            boat.Hull < 7 ? "Корпус подлодки 3  поврежден!" : "Подлодка 3  атакована";
        EXPECT_EQ(caseScreen.lines, (Lines{{lastLine, kGreen}}));
        // An empty label means the letter takes out no listed system, so the loss section stays
        // empty; otherwise the one label ends with CRLF like every report line.
        const std::string lost = *c.reportedLoss ? c.reportedLoss + std::string("\r\n") : "";
        // Plain to_string fits here because every case leaves hull and flooding at zero or above;
        // SinksBelowOneHull shows how a negative hull prints.
        const std::string hullAndFlooding = "Корпус: " + std::to_string(boat.Hull) +
                                            "|Затоп: " + std::to_string(boat.Flooding) + "\r\n";
        EXPECT_EQ(caseScreen.damageReport, "Подлодка 3 Type VIIC\r\nЭкипаж: Обученная\r\n" +
                                               hullAndFlooding + "Повреждения:\r\n" + lost);
        EXPECT_TRUE(caseScreen.damageReportVisible);
    }
}

// With zero hits DamageBoat consumes no dice, because none are scripted. It changes nothing, yet
// still logs the attacked line and shows the report.
TEST_F(BoatDamage, NoHitsRollsNothingAndStillReports) {
    DamageBoat(game, 3, 0);
    EXPECT_EQ(s.Boats[3], FreshBoat(7, 2));
    EXPECT_EQ(screen.lines, (Lines{{"Подлодка 3  атакована", kGreen}}));
    EXPECT_EQ(
        screen.damageReport,
        "Подлодка 3 Type VIIC\r\nЭкипаж: Обученная\r\nКорпус: 7|Затоп: 0\r\nПовреждения:\r\n");
    EXPECT_TRUE(screen.damageReportVisible);
}

TEST_F(BoatDamage, OneFloodingRollPerAttackNotPerW) {
    // W with its extra point, W without, then the attack's one roll: 2 + 1 + 1.
    dice.Script({{36, 2}, {6, 6}, {36, 7}, {6, 1}, {6, 5}});
    DamageBoat(game, 3, 2);
    EXPECT_EQ(s.Boats[3].Flooding, 4);
    // Flooding alone leaves bOut false.
    EXPECT_FALSE(s.Boats[3].bOut);
}

// Diesels start at 0 and Motors at 1. The D hit leaves Diesels at 0 instead of going negative, and
// the two E hits take Motors to 0 and keep it there. The boat is still marked out, and with its
// hull whole only the attacked line is logged.
TEST_F(BoatDamage, LostEnginesStayAtZeroAndStillTakeTheBoatOut) {
    s.Boats[3].Diesels = 0;
    s.Boats[3].Motors = 1;
    dice.Script({{36, 9}, {36, 6}, {36, 8}});  // D, E, E
    DamageBoat(game, 3, 3);
    EXPECT_EQ(s.Boats[3].Diesels, 0);
    EXPECT_EQ(s.Boats[3].Motors, 0);
    EXPECT_TRUE(s.Boats[3].bOut);
    EXPECT_EQ(screen.lines, (Lines{{"Подлодка 3  атакована", kGreen}}));
}

// The boat surfaces once Flooding reaches its type number: a type VII at 7 but not at 6, a type IX
// at 9 but not at 8. A boat already past that (12 on a type IX) surfaces again on a C hit that
// adds nothing. Surfacing sets Surfaced to 1, logs its line before the attacked line and never
// marks the boat out.
TEST_F(BoatDamage, SurfacesWhenFloodingReachesTheType) {
    struct Case {
        int type;
        int floodingBefore;
        std::vector<ScriptedRoll> rolls;
        int floodingAfter;
        bool surfaces;
    };
    const std::vector<Case> cases = {
        {7, 5, {{36, 2}, {6, 1}, {6, 1}}, 6, false},
        {7, 5, {{36, 2}, {6, 5}, {6, 1}}, 7, true},
        {7, 5, {{36, 2}, {6, 1}, {6, 6}}, 7, true},
        {9, 7, {{36, 2}, {6, 4}, {6, 4}}, 8, false},
        {9, 7, {{36, 2}, {6, 4}, {6, 5}}, 9, true},
        {9, 12, {{36, 3}}, 12, true},  // already over: surfaces again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " flooding " +
                     std::to_string(c.floodingAfter));
        ScriptedDice caseDice;
        RecordingScreen caseScreen;
        Game caseGame(caseDice, caseScreen);
        caseGame.state = s;
        // A reference into this case's own state, so the checks below read what DamageBoat left
        // there.
        BoatRecord& boat = caseGame.state.Boats[3];
        boat = FreshBoat(c.type, 2);
        boat.Flooding = c.floodingBefore;
        for (const ScriptedRoll& roll : c.rolls) {
            caseDice.Script({roll});
        }

        DamageBoat(caseGame, 3, 1);

        EXPECT_EQ(boat.Flooding, c.floodingAfter);
        EXPECT_EQ(boat.Surfaced, c.surfaces ? 1 : 0);
        EXPECT_FALSE(boat.bOut);
        Lines expected;
        if (c.surfaces) {
            expected.push_back({"!!! Подлодка 3  экстренно всплыла на поверхность! ", kGreen});
        }
        expected.push_back({"Подлодка 3  атакована", kGreen});
        EXPECT_EQ(caseScreen.lines, expected);
    }
}

// The boat sinks when its hull ends below 1. H takes one point and L two, so 1 → 0 and 1 → -1 sink
// while 2 → 1 survives, and H plus L from 7 leave 4. A sinking sets Pos to 0 and adds one to
// Career.BoatsSunk and to the selected escort's KillPoints. Its line comes before the hull line.
TEST_F(BoatDamage, SinksBelowOneHull) {
    struct Case {
        const char* name;
        int hullBefore;
        std::vector<ScriptedRoll> rolls;
        int hits;
        int hullAfter;
        const char* hullText;  // as the report shows it
        bool sinks;
    };
    const std::vector<Case> cases = {
        {"one H from 2 leaves 1", 2, {{36, 15}}, 1, 1, " 1", false},
        {"one H from 1 sinks at 0", 1, {{36, 15}}, 1, 0, " 0", true},
        {"an L from 1 sinks at -1", 1, {{36, 35}}, 1, -1, "-1", true},
        {"H and L from 7 leave 4", 7, {{36, 17}, {36, 35}}, 2, 4, " 4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDice caseDice;
        RecordingScreen caseScreen;
        Game caseGame(caseDice, caseScreen);
        caseGame.state = s;
        BoatRecord& boat = caseGame.state.Boats[3];
        boat.Hull = c.hullBefore;
        for (const ScriptedRoll& roll : c.rolls) {
            caseDice.Script({roll});
        }

        DamageBoat(caseGame, 3, c.hits);

        EXPECT_EQ(boat.Hull, c.hullAfter);
        EXPECT_EQ(boat.Pos, c.sinks ? 0 : 4);
        EXPECT_EQ(caseGame.state.Career.BoatsSunk, c.sinks ? 1 : 0);
        EXPECT_EQ(caseGame.state.Ships[1].KillPoints, c.sinks ? 1 : 0);
        Lines expected;
        if (c.sinks) {
            expected.push_back({"!!! Подлодка 3 затонула.", kGreen});
        }
        expected.push_back({"Корпус подлодки 3  поврежден!", kGreen});
        EXPECT_EQ(caseScreen.lines, expected);
        // The report puts a space before a hull of zero or more but lets a minus sign take that
        // place, giving "Корпус: 1" but "Корпус:-1". hullText carries that leading character.
        EXPECT_NE(caseScreen.damageReport.find("Корпус:" + std::string(c.hullText) + "|Затоп: 0"),
                  std::string::npos);
    }
}

// The H on hull 1 sinks the boat. The W adds one flooding point on its 2 and the attack's 3 adds
// none, so Flooding 6 → 7 reaches the type and the boat also surfaces. The escort's KillPoints of
// 2 make this kill lift its crew from 2 to 3. Lines come as sinking, crew raise, surfacing, hull.
// The sinking is counted once over both hits: BoatsSunk 4 → 5 and ConvoyBoatsSunk to 1.
TEST_F(BoatDamage, SunkBoatReportsInOrderAndIsBookedOnce) {
    BoatRecord& boat = s.Boats[3];
    boat.Hull = 1;
    boat.Flooding = 6;
    s.Ships[1].KillPoints = 2;  // this kill lifts the crew
    s.Career.BoatsSunk = 4;
    // H, then W without its extra point; the attack's flooding roll adds none.
    dice.Script({{36, 19}, {36, 21}, {6, 2}, {6, 3}});

    DamageBoat(game, 3, 2);

    EXPECT_EQ(screen.lines, (Lines{{"!!! Подлодка 3 затонула.", kGreen},
                                   {"Повышение уровня команды +1 (HMS Walker)", kGreen},
                                   {"!!! Подлодка 3  экстренно всплыла на поверхность! ", kGreen},
                                   {"Корпус подлодки 3  поврежден!", kGreen}}));
    EXPECT_EQ(boat.Hull, 0);
    EXPECT_EQ(boat.Flooding, 7);
    EXPECT_EQ(boat.Surfaced, 1);
    EXPECT_EQ(boat.Pos, 0);
    EXPECT_TRUE(boat.bOut);
    EXPECT_EQ(s.Career.BoatsSunk, 5);
    EXPECT_EQ(s.Career.ConvoyBoatsSunk, 1);
    EXPECT_EQ(s.Ships[1].CrewLevel, 3);
    EXPECT_EQ(screen.damageReport,
              "Подлодка 3 Type VIIC\r\n"
              "Экипаж: Обученная\r\n"
              "Корпус: 0|Затоп: 7\r\n"
              "Повреждения:\r\n");
}

// A default-built record, every system lost and no engines, shows that the twelve labels follow a
// fixed order of their own rather than the order of the flags set in FreshBoat. Hull 4 is below
// type 9, so the hull-damaged line appears even though this attack made no hit.
TEST_F(BoatDamage, ReportListsLostSystemsInItsOrder) {
    BoatRecord boat;  // every system lost, both engines gone
    boat.Type = 9;
    boat.Hull = 4;
    boat.Flooding = 2;
    boat.CrewLevel = 4;
    boat.Pos = 7;
    s.Boats[12] = boat;

    DamageBoat(game, 12, 0);

    EXPECT_EQ(screen.damageReport,
              "Подлодка 12 Type IX\r\n"
              "Экипаж: Элита\r\n"
              "Корпус: 4|Затоп: 2\r\n"
              "Повреждения:\r\n"
              "Батареи\r\nПерископ\r\nРули\r\nЗенитка\r\nПушка\r\nRadio\r\nГидролокатор\r\n"
              "П.Торп.апп.\r\nК.Торп.апп.\r\nТопливные баки\r\nДиз.двигатель\r\nЭл.двигатель\r\n");
    EXPECT_EQ(screen.lines, (Lines{{"Корпус подлодки 12  поврежден!", kGreen}}));
}

}  // namespace
}  // namespace brinemark::rules
