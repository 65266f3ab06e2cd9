/*
 * Tests NewGame and AddReinforcement on a Game whose screen serves files from an in-memory map.
 * NewGame rolls a d10 for the escort group, reads escort.csv and fills ship slots from the group's
 * lines in file order. It then logs the greeting and equipment lines and sets the group label. A
 * bad line of the drawn group, or a group with no lines, raises DataFileError with the file and
 * its 1-based line, before anything is logged. AddReinforcement builds a fresh ship from a code
 * and puts it on station K.
 */
#include "rules/new_game.h"

#include "rules/board.h"
#include "rules/game.h"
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

// Group B2 with another group's ship between its lines, and look-alikes of B2 that NewGame
// passes over (the load step's check of the whole file refuses them). Every group but B4.
constexpr const char* kEscortFile =
    "B2;HMS Hesperus;1;4\n"
    "C1;HMCS St. Laurent;1;6\n"
    "B2;HMS Vanessa;1;9\n"
    "B2;HMS Gentian;2;5\n"
    "A3;USCGC Spencer;1;8\n"
    "A3;HMCS Trillium;2;5\n"
    "B2 ;HMS Nobody;1;1\n"
    "b2;HMS Nobody Either;1;1\n"
    "C1;HMCS Chilliwack;2;5\n"
    "B1;HMS Hurricane;1;4\n"
    "B3;HMS Harvester;1;4\n"
    "B5;HMS Havelock;1;4\n"
    "C2;HMCS Assiniboine;1;6\n"
    "C3;HMCS Saguenay;1;6\n"
    "C4;HMCS Restigouche;1;6\n";

class NewGameTest : public ::testing::Test {
  protected:
    // The fixture file is in place before every test, and a test may replace it before calling
    // StartGroup.
    NewGameTest() { screen.files["escort.csv"] = kEscortFile; }

    // The shown d10 rolls map 1 to 5 to B1 to B5, 6 to C1, 7 to C2, 9 to C4 and 10 to A3.
    void StartGroup(int roll) {
        dice.Script({{10, roll}});
        NewGame(game);
    }

    ScriptedDice dice;
    RecordingScreen screen;
    Game game{dice, screen};
};

const LoggedLine kWelcome{"Добро пожаловать в Бринемарк", kGreen};
const LoggedLine kHyphens{"-----------------------------------", kYellow};
const LoggedLine kRadar{"Ведущий корабль эскорта оснащен радаром 271", kGreen};
const LoggedLine kHfdf{"Эскорту доступна радиопеленгация HF/DF", kGreen};

LoggedLine Appointed(const std::string& group) {
    return {"Вы назначены ведущим SOE на эскорт " + group, kLightGrey};
}

TEST_F(NewGameTest, StartsInPortAtLondonderry) {
    StartGroup(6);
    const GameState& s = game.state;
    EXPECT_EQ(s.Stage, StageInPort);
    EXPECT_EQ(s.Convoy.ConvoyPos, 10);
    EXPECT_EQ(s.Convoy.ConvoyDir, -1);
    EXPECT_EQ(s.Career.Rank, 1);
    EXPECT_EQ(s.Year, 1942);
    EXPECT_EQ(s.HalfMonth, 3);
    EXPECT_TRUE(s.bDay);
    EXPECT_EQ(s.Weather, 0);
    EXPECT_EQ(s.BoatCount, 0);
    EXPECT_EQ(s.Career.ConvoyCount, 0);
    EXPECT_EQ(s.Convoy.ConvoyName, "");
    EXPECT_EQ(s.EncounterCode, "");
    EXPECT_EQ(s.RankNames[1], "Лейтинант Коммандор");
    EXPECT_EQ(s.RankNames[4], "Адмирал");
    EXPECT_EQ(s.CrewNames[1], "Зеленая");
    EXPECT_EQ(s.CrewNames[2], "Обученная");
    EXPECT_EQ(s.CrewNames[3], "Ветераны");
    EXPECT_EQ(s.CrewNames[4], "Элита");
}

// Ship 1 gets bRadar271 for the B and A groups, and bHFDF is set only for B2 and B3. The log is
// the welcome, the hyphens, the appointment, then radar and HF/DF lines in that order when
// present.
TEST_F(NewGameTest, GroupsBringTheirEquipmentAndGreeting) {
    struct Case {
        int roll;
        const char* group;
        bool radar;
        bool hfdf;
    };
    const std::vector<Case> cases = {
        {1, "B1", true, false},  {2, "B2", true, true},   {3, "B3", true, true},
        {5, "B5", true, false},  {6, "C1", false, false}, {9, "C4", false, false},
        {10, "A3", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // Each case needs its own d10 roll and its own empty screen, so it builds a game apart
        // from the fixture's.
        ScriptedDice caseDice{{10, c.roll}};
        RecordingScreen caseScreen;
        caseScreen.files["escort.csv"] = kEscortFile;
        Game caseGame(caseDice, caseScreen);
        NewGame(caseGame);

        Lines expected = {kWelcome, kHyphens, Appointed(c.group)};
        if (c.radar) {
            expected.push_back(kRadar);
        }
        if (c.hfdf) {
            expected.push_back(kHfdf);
        }
        EXPECT_EQ(caseScreen.lines, expected);
        EXPECT_EQ(caseScreen.escortGroupLabel, c.group);
        EXPECT_EQ(caseGame.state.Convoy.EscortGroup, c.group);
        EXPECT_EQ(caseGame.state.Ships[1].bRadar271, c.radar);
        EXPECT_EQ(caseGame.state.Convoy.bHFDF, c.hfdf);
    }
}

// B2's lines at file positions 1, 3 and 4 fill slots 1 to 3. The "B2 " and "b2" lines do not
// match. Kind 1 gives a destroyer with Hull 2 and kind 2 a corvette with Hull 1, and the last
// field becomes ClassCode.
TEST_F(NewGameTest, FillsSlotsInFileOrderAcrossOtherGroupsLines) {
    StartGroup(2);
    const auto& ships = game.state.Ships;
    EXPECT_EQ(ships[1].Name, "HMS Hesperus");
    EXPECT_EQ(ships[2].Name, "HMS Vanessa") << "the C1 line between leaves no gap";
    EXPECT_EQ(ships[3].Name, "HMS Gentian");
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(ships[k].BoxNo, k) << "ship " << k << " starts on station " << k;
        EXPECT_EQ(ships[k].CrewLevel, 2);
        EXPECT_FALSE(ships[k].bDamaged);
        EXPECT_FALSE(ships[k].bHedgehog);
    }
    EXPECT_EQ(ships[1].Kind, kDestroyer);
    EXPECT_EQ(ships[1].Hull, 2);
    EXPECT_EQ(ships[1].ClassCode, 4);
    EXPECT_EQ(ships[3].Kind, kCorvette);
    EXPECT_EQ(ships[3].Hull, 1);
    EXPECT_EQ(ships[3].ClassCode, 5);
    for (int k = 4; k <= 10; ++k) {
        EXPECT_EQ(ships[k], ShipRecord{})
            << "slot " << k << " and the look-alike groups stay empty";
    }
}

// Ten C2 lines alternate with C3 lines. Slot k starts on station k, so the tenth ship starts on
// station 10, which is kStationK.
TEST_F(NewGameTest, GroupOfTenFillsEverySlot) {
    std::string file;
    for (int k = 1; k <= 10; ++k) {
        file += "C2;HMCS Ship " + std::to_string(k) + ";2;5\n";
        file += "C3;HMCS Other;1;6\n";
    }
    screen.files["escort.csv"] = file;
    StartGroup(7);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(game.state.Ships[k].Name, "HMCS Ship " + std::to_string(k));
        EXPECT_EQ(game.state.Ships[k].BoxNo, k);
    }
    EXPECT_EQ(game.state.Ships[10].BoxNo, kStationK);
}

TEST_F(NewGameTest, DrawnGroupWithoutShipsStopsTheGameBeforeAnyMessage) {
    // A group without ships would start a campaign with no escorts and a radar in an empty slot.
    dice.Script({{10, 4}});  // B4 has no lines in this file
    try {
        NewGame(game);
        ADD_FAILURE() << "started with an empty group";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.File(), "escort.csv");
        EXPECT_EQ(error.Line(), 0);
        EXPECT_NE(std::string(error.what()).find("B4"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(screen.lines.empty());
    EXPECT_EQ(screen.escortGroupLabel, "");
    EXPECT_FALSE(game.state.Ships[1].bRadar271);
}

TEST_F(NewGameTest, UnusableLinesOfTheDrawnGroupNameFileAndLine) {
    struct Case {
        const char* name;
        std::string file;
        int line;
    };
    std::string eleven;
    for (int k = 1; k <= 11; ++k) {
        eleven += "B1;HMS Ship;1;4\n";
    }
    const std::vector<Case> cases = {
        {"three fields", "B1;HMS Hurricane;1;4\nC1;X;1\nB1;HMS Watchman;1\n", 3},
        {"kind 3", "B1;HMS Hurricane;3;4\n", 1},
        {"kind 0", "B1;HMS Hurricane;;4\n", 1},
        {"class 10", "\nB1;HMS Hurricane;1;10\n", 2},
        {"class 0", "B1;HMS Hurricane;1;0\n", 1},
        {"eleven ships", eleven, 11},
        {"kind past 32 bits", "B1;HMS Hurricane;4294967297;4\n", 1},
        {"class past 16 bits", "B1;HMS Hurricane;1;65537\n", 1},
        {"no name", "B1;;1;4\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDice caseDice{{10, 1}};
        RecordingScreen caseScreen;
        caseScreen.files["escort.csv"] = c.file;
        Game caseGame(caseDice, caseScreen);
        try {
            NewGame(caseGame);
            ADD_FAILURE() << "accepted";
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.File(), "escort.csv");
            EXPECT_EQ(error.Line(), c.line);
        }
    }
}

// A file missing from the screen's map raises the same error type as a bad file.
TEST_F(NewGameTest, MissingEscortFileStopsTheGame) {
    screen.files.clear();
    EXPECT_THROW(NewGame(game), DataFileError);
}

// Each code fixes name, kind, class and hull. The ship always starts on kStationK at crew level 2
// and logs one green line with its name.
TEST(AddReinforcement, NewShipJoinsOnStationK) {
    struct Case {
        const char* code;
        const char* name;
        int kind;
        int classCode;
        int hull;
    };
    const std::vector<Case> cases = {
        {"B", "Эсминец B", kDestroyer, 1, 2},
        {"E", "Эсминец E", kDestroyer, 2, 2},
        {"R", "Эсминец R", kDestroyer, 6, 2},
        {"F", "Корвет F", kCorvette, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ScriptedDice dice;
        RecordingScreen screen;
        Game game(dice, screen);
        AddReinforcement(game, c.code, 4);
        const ShipRecord& ship = game.state.Ships[4];
        EXPECT_EQ(ship.Name, c.name);
        EXPECT_EQ(ship.Kind, c.kind);
        EXPECT_EQ(ship.ClassCode, c.classCode);
        EXPECT_EQ(ship.Hull, c.hull);
        EXPECT_EQ(ship.BoxNo, kStationK);
        EXPECT_EQ(ship.CrewLevel, 2);
        EXPECT_EQ(screen.lines, (Lines{{std::string("Пополнение в эскорте: ") + c.name, kGreen}}));
    }
}

// Every field the new ship does not set comes back to its default, so no damage, kills, equipment,
// move or attack from the sunk ship remains.
TEST(AddReinforcement, TakesNothingFromTheShipSunkInTheSlot) {
    ScriptedDice dice;
    RecordingScreen screen;
    Game game(dice, screen);
    ShipRecord& sunk = game.state.Ships[3];
    sunk.Name = "HMS Harvester";
    sunk.Kind = kDestroyer;
    sunk.Hull = 0;
    sunk.bDamaged = true;
    sunk.RepairLeft = 5;
    sunk.KillPoints = 2;
    sunk.bRadar271 = true;
    sunk.bHedgehog = true;
    sunk.bHedgeSel = true;
    sunk.bMoved = true;
    sunk.AttackedBoat = 4;
    sunk.CrewLevel = 4;

    AddReinforcement(game, "F", 3);

    ShipRecord expected;
    expected.Name = "Корвет F";
    expected.Kind = kCorvette;
    expected.ClassCode = 5;
    expected.Hull = 1;
    expected.BoxNo = kStationK;
    expected.CrewLevel = 2;
    EXPECT_EQ(game.state.Ships[3], expected);
}

// An unknown code throws before anything is logged.
TEST(AddReinforcement, UnknownCodeIsAProgrammingError) {
    ScriptedDice dice;
    RecordingScreen screen;
    Game game(dice, screen);
    EXPECT_THROW(AddReinforcement(game, "X", 1), std::invalid_argument);
    EXPECT_TRUE(screen.lines.empty());
}

}  // namespace
}  // namespace brinemark::rules
