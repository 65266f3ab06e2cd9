/*
 * Tests the escort attack rules: stage opening, escort clicks on a U-boat, the air attack and the
 * carrier air attack, each played against a scripted game. Every test builds a fresh Battle, a
 * night convoy fight in 1943 with three escorts and two ready U-boats, and tweaks its state for
 * the case at hand. It queues the exact dice the rules will draw, then calls one rules entry point
 * and compares the logged lines, prompts, redraw count and the whole GameState. Because the dice
 * are consumed in order, each scripted list also pins the order of the rolls: attack roll, hit
 * rolls, damage rolls, then the contact roll.
 */
#include "rules/escort_attacks.h"

#include "tests/support/recording_screen.h"
#include "tests/support/scripted_dice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace brinemark::rules {
namespace {

using testing::AskedQuestion;
using testing::LoggedLine;
using testing::RecordingScreen;
using testing::ScriptedDice;
using testing::ScriptedRoll;
using Lines = std::vector<LoggedLine>;

// Class codes go into ShipRecord::ClassCode; only the log text and hull strength in these tests
// depend on the kind passed alongside.
constexpr int kHClass = 4;
constexpr int kFlower = 5;
constexpr int kStationC = 3;  // covers sector 4
constexpr int kStationD = 4;  // covers sector 5

// Title and text of the ramming prompt. Every click on a surfaced U-boat must ask exactly this
// pair, even when the answer is no.
const AskedQuestion kRamQuestion = {
    "Таран", "Экстренное всплытие подлодки противника. Идем на таран (-1 от корпуса корабля) ?"};

// A new type VII with a trained crew, every system working.
BoatRecord FreshBoat(int pos) {
    // Hull 7 and CrewLevel 2 are the baseline the damage and contact expectations below are
    // counted from, e.g. two hits leave Hull 5.
    BoatRecord boat;
    boat.Type = 7;
    boat.Hull = 7;
    boat.Pos = pos;
    boat.CrewLevel = 2;
    boat.bPeriscope = boat.bRadio = boat.bHydrophone = boat.bBatteries = boat.bDivingPlanes =
        boat.bDeckGun = boat.bAAGun = boat.bSternTubes = boat.bBowTubes = boat.bFuelTanks = true;
    boat.Diesels = 2;
    boat.Motors = 2;
    return boat;
}

/*
 * The attack stage of a night battle in 1943. Station C holds the corvettes Вега (selected)
 * and Клематис, station D the destroyer Хесперус. U-boat 3 lies in sector 4 (reached from C),
 * U-boat 5 in sector 5 (reached from D); both are detected and ready to attack. With two
 * escorts at C the contact roll on U-boat 3 has МДФ +3 (1943, detected, two escorts), and the
 * depth charges of the two Flowers have none.
 */
struct Battle {
    // The members are initialised in declaration order, so dice and screen must come before game,
    // which is built on them, and s must come after game because it binds to game.state.
    ScriptedDice dice;
    RecordingScreen screen;
    Game game{dice, screen};
    GameState& s = game.state;

    // U-boat 3 sits in the sector station C covers and U-boat 5 in the one station D covers. The
    // other boat slots up to BoatCount stay default-constructed, which keeps them out of play.
    Battle() {
        s.Year = 1943;
        s.bDay = false;
        s.Stage = StageAttack;
        s.CrewNames[1] = "Зеленая";
        s.CrewNames[2] = "Обученная";
        s.CrewNames[3] = "Ветераны";
        s.CrewNames[4] = "Элита";
        // A nonzero convoy count lets the tests check that kills and losses are booked in both the
        // career and the convoy totals.
        s.Career.ConvoyCount = 1;
        Escort(1, "Вега", kFlower, kCorvette, kStationC);
        Escort(2, "Клематис", kFlower, kCorvette, kStationC);
        Escort(3, "Хесперус", kHClass, kDestroyer, kStationD);
        s.CurShip = 1;
        s.BoatCount = 5;
        for (int k : {3, 5}) {
            s.Boats[k] = FreshBoat(k == 3 ? 4 : 5);
            s.Boats[k].bDetected = true;
            s.Boats[k].bReady = true;
        }
    }

    // Writes every field the rules read for an escort and returns the slot, so a test can call it
    // again to replace Вега, e.g. as a destroyer with Hull 2 instead of a corvette with Hull 1.
    ShipRecord& Escort(int slot, const std::string& name, int classCode, int kind, int station) {
        ShipRecord& ship = s.Ships[slot];
        ship.Name = name;
        ship.ClassCode = classCode;
        ship.Kind = kind;
        ship.Hull = kind == kDestroyer ? 2 : 1;
        ship.BoxNo = station;
        ship.CrewLevel = 2;
        return ship;
    }

    // Hands the rolls to the dice one at a time, in list order, so the rules draw them in exactly
    // that sequence.
    void Rolls(const std::vector<ScriptedRoll>& rolls) {
        for (const ScriptedRoll& roll : rolls) {
            dice.Script({roll});
        }
    }

    // AttackedBoat of escort slots 1..3.
    std::vector<int> Marks() const {
        // Only slots 1..3 are filled, so these three marks show which escorts a click has
        // committed; {3, 3, 0} means both corvettes at C are committed to U-boat 3 and the
        // destroyer at D is still free.
        return {s.Ships[1].AttackedBoat, s.Ships[2].AttackedBoat, s.Ships[3].AttackedBoat};
    }
};

using Arrange = std::function<void(GameState&)>;

// Opening the attack stage only switches the stage and redraws once; it writes no log line.
TEST(OpenAttackStage, OpensStageSixAndRedraws) {
    Battle b;
    b.s.Stage = StageSearch;
    OpenAttackStage(b.game);
    EXPECT_EQ(b.s.Stage, StageAttack);
    EXPECT_EQ(b.screen.redraws, 1);
    EXPECT_TRUE(b.screen.lines.empty());
}

// Each case breaks exactly one precondition, listed in the order EscortAttack checks them: stage,
// selected escort, commitment, reach, detection, earlier attack. The expected line is the first
// failing check, not any later one.
TEST(EscortAttack, RefusesAWrongClickWithItsFirstFailingCheck) {
    struct Case {
        const char* name;
        Arrange arrange;
        int boat;
        const char* line;
    };
    // The neighbour case shows that a commitment binds the whole station: Клематис never clicked,
    // yet it is refused because it shares station C with Вега. The reach case proves the range
    // check runs before detection and the earlier-attack mark.
    const std::vector<Case> cases = {
        {"search stage, even without a selected escort",
         [](GameState& s) {
             s.Stage = StageSearch;
             s.CurShip = 0;
         },
         3, "Нет атаки в эту стадию"},
        {"under way", [](GameState& s) { s.Stage = StageMove; }, 3, "Нет атаки в эту стадию"},
        {"no escort selected", [](GameState& s) { s.CurShip = 0; }, 5, "Выберите корабль эскорта"},
        {"the escort is committed against another U-boat",
         [](GameState& s) {
             s.Ships[1].AttackedBoat = s.Ships[2].AttackedBoat = 3;
             s.Boats[3].bAttacked = true;
         },
         5, "Корабль уже атаковал другую подлодку"},
        {"its station neighbour, committed with it",
         [](GameState& s) {
             s.Ships[1].AttackedBoat = s.Ships[2].AttackedBoat = 3;
             s.Boats[3].bAttacked = true;
             s.CurShip = 2;
         },
         5, "Корабль уже атаковал другую подлодку"},
        {"a sector the station does not cover, before detection and marks count",
         [](GameState& s) {
             s.Boats[5].bDetected = false;
             s.Boats[5].bAttacked = true;
         },
         5, "Цель слишком далеко. Нет атаки"},
        {"the escort is off the board", [](GameState& s) { s.Ships[1].BoxNo = 0; }, 3,
         "Цель слишком далеко. Нет атаки"},
        {"the U-boat is off the board", [](GameState& s) { s.Boats[3].Pos = 0; }, 3,
         "Цель слишком далеко. Нет атаки"},
        {"an undetected U-boat in stage 6",
         [](GameState& s) {
             s.Boats[3].bDetected = false;
             s.Boats[3].bAttacked = true;
         },
         3, "Эта подлодка еще не обнаружена"},
        {"attacked by another station in this cycle",
         [](GameState& s) { s.Boats[3].bAttacked = true; }, 3, "Уже атакована"},
        {"stage 7: the U-boats' turn freed the station, the U-boat keeps its mark",
         [](GameState& s) {
             // Stage 7 still accepts attack clicks, so a refusal there comes from the U-boat's own
             // bAttacked mark, not from the stage.
             s.Stage = StageEndCycle;
             s.Boats[3].bAttacked = true;
         },
         3, "Уже атакована"},
    };
    // A refused click must leave no trace: the state equals the copy taken before, nothing is
    // redrawn and no question is asked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Battle b;
        c.arrange(b.s);
        const GameState before = b.s;

        EscortAttack(b.game, c.boat);

        EXPECT_EQ(b.screen.lines, (Lines{{c.line, kLightGrey}}));
        EXPECT_EQ(b.s, before);
        EXPECT_EQ(b.screen.redraws, 0);
        EXPECT_TRUE(b.screen.questions.empty());
    }
}

// A kill leaves the U-boat off the board and out of the battle, books it in both career totals and
// credits the selected escort with a kill point.
TEST(EscortAttack, DestroyedUBoatIsCreditedAndTheThirdKillLiftsTheCrew) {
    struct Case {
        const char* name;
        Arrange arrange;
        std::vector<ScriptedRoll> rolls;
        Lines lines;
    };
    const LoggedLine destroyed = {"!!! Подлодка 3 уничтожена", kGreen};
    const LoggedLine levelUp = {"Повышение уровня команды +1 (Вега)", kGreen};
    const std::vector<Case> cases = {
        {"depth charges rolling 13",
         [](GameState& s) { s.Boats[3].bFuelTanks = false; },
         {{6, 6}, {6, 6}},
         {destroyed, levelUp}},
        {"Hedgehog",
         [](GameState& s) { s.Ships[1].bHedgeSel = true; },
         {{6, 2}, {6, 3}},
         {{"Вега Клематис проводят атаку 10 ежами МДФ= 0", kYellow}, destroyed, levelUp}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Battle b;
        // With two points already held, this kill is the third: the points go back to 0 and Вега's
        // CrewLevel rises from 2 to 3.
        b.s.Ships[1].KillPoints = 2;
        c.arrange(b.s);
        b.Rolls(c.rolls);  // and no contact roll for a destroyed U-boat

        EscortAttack(b.game, 3);

        EXPECT_EQ(b.screen.lines, c.lines);
        const BoatRecord& boat = b.s.Boats[3];
        EXPECT_EQ(boat.Pos, 0);
        EXPECT_TRUE(boat.bOut);
        EXPECT_TRUE(boat.bAttacked);
        EXPECT_EQ(b.s.Career.BoatsSunk, 1);
        EXPECT_EQ(b.s.Career.ConvoyBoatsSunk, 1);
        EXPECT_EQ(b.s.Ships[1].KillPoints, 0);
        EXPECT_EQ(b.s.Ships[1].CrewLevel, 3);
        EXPECT_EQ(b.Marks(), (std::vector<int>{3, 3, 0}));
        EXPECT_EQ(b.screen.redraws, 1);
    }
}

TEST(EscortAttack, DamagedUBoatStaysInContact) {
    Battle b;
    // The contact dice 3 + 3 plus МДФ 3 make 9, which keeps contact without making it firm.
    b.Rolls({{6, 3}, {6, 4}, {36, 3}, {36, 35}, {6, 3}, {6, 3}});  // 7: 2 hits, C and L; 6 + 3

    EscortAttack(b.game, 3);

    EXPECT_EQ(b.screen.lines,
              (Lines{{"Вега Клематис проводят атаку 2 глубинными бомбами МДФ= 0", kYellow},
                     {"Корпус подлодки 3  поврежден!", kGreen},
                     {"Пеленгуем подлодку 3 МДФ= 3", kYellow}}));
    const BoatRecord& boat = b.s.Boats[3];
    // Two hits cost two hull points, 7 to 5, and the U-boat stays in its sector and in the battle.
    EXPECT_EQ(boat.Hull, 5);
    EXPECT_EQ(boat.Pos, 4);
    EXPECT_FALSE(boat.bOut);
    EXPECT_TRUE(boat.bDetected);
    EXPECT_FALSE(boat.bFirmContact);
    // Any attack uses up the U-boat's readiness, whatever the outcome.
    EXPECT_FALSE(boat.bReady);
    EXPECT_TRUE(boat.bAttacked);
    EXPECT_TRUE(b.screen.damageReportVisible);
    EXPECT_EQ(b.Marks(), (std::vector<int>{3, 3, 0}));
    EXPECT_EQ(b.screen.redraws, 1);
}

// After a miss the contact roll is two dice plus МДФ: 9 to 11 keeps contact, 12 makes it firm, 8
// or less loses it. A lost or kept-but-not-firm result clears any earlier firm contact.
TEST(EscortAttack, ContactRollAfterAMissedAttack) {
    struct Case {
        const char* name;
        Arrange arrange;
        int boat;
        int first;  // the contact dice
        int second;
        LoggedLine line;
        bool detected;
        bool firm;
        int pos;
    };
    // Totals traced: 3+3+3 = 9, 2+3+3 = 8, 4+5+3 = 12, 4+4+3 = 11, 1+1+3 = 5. In the last case,
    // 5+5-1 = 9 keeps contact even though the МДФ is negative.
    const std::vector<Case> cases = {
        {"9 keeps contact", {}, 3, 3, 3, {"Пеленгуем подлодку 3 МДФ= 3", kYellow}, true, false, 4},
        {"8 loses it: the U-boat leaves the board, still in the battle",
         {},
         3,
         2,
         3,
         {"Потеря сигнала МДФ= 3", kLightGrey},
         false,
         false,
         0},
        {"12 gives firm contact",
         {},
         3,
         4,
         5,
         {"Пеленгуем подлодку 3 МДФ= 3", kYellow},
         true,
         true,
         4},
        {"11 keeps contact and drops the firm contact held before",
         [](GameState& s) { s.Boats[3].bFirmContact = true; },
         3,
         4,
         4,
         {"Пеленгуем подлодку 3 МДФ= 3", kYellow},
         true,
         false,
         4},
        {"a lost contact drops the firm contact too",
         [](GameState& s) { s.Boats[3].bFirmContact = true; },
         3,
         1,
         1,
         {"Потеря сигнала МДФ= 3", kLightGrey},
         false,
         false,
         0},
        {"a negative МДФ carries its minus sign and no blank",
         [](GameState& s) {
             s.CurShip = 3;  // alone at D, moved; U-boat 5 has an elite crew
             s.Ships[3].bMoved = true;
             s.Boats[5].CrewLevel = 4;
         },
         5,
         5,
         5,
         {"Пеленгуем подлодку 5 МДФ=-1", kYellow},
         true,
         false,
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Battle b;
        if (c.arrange) {
            c.arrange(b.s);
        }
        // The first two dice total 2, which misses at МДФ 0, so the contact dice decide everything
        // these cases check.
        b.Rolls({{6, 1}, {6, 1}, {6, c.first}, {6, c.second}});

        EscortAttack(b.game, c.boat);

        EXPECT_EQ(b.screen.lines, (Lines{{"Атака неудачна", kLightGrey}, c.line}));
        const BoatRecord& boat = b.s.Boats[c.boat];
        EXPECT_EQ(boat.bDetected, c.detected);
        EXPECT_EQ(boat.bFirmContact, c.firm);
        // A lost contact moves the U-boat to position 0 and clears bDetected, yet bOut stays
        // false: it leaves the board but remains in the battle.
        EXPECT_EQ(boat.Pos, c.pos);
        EXPECT_FALSE(boat.bOut);
        EXPECT_FALSE(boat.bReady);
        EXPECT_TRUE(boat.bAttacked);
        EXPECT_EQ(b.screen.redraws, 1);
    }
}

// After the first click commits station C, a second click from the other corvette at C against the
// same U-boat is allowed. Its log line carries no escort names, and the marks do not spread to
// station D.
TEST(EscortAttack, CommittedStationAttacksItsUBoatAgainWithNoFreeEscort) {
    Battle b;
    b.Rolls({{6, 1}, {6, 1}, {6, 3}, {6, 3}});  // a miss, contact kept
    EscortAttack(b.game, 3);
    b.s.CurShip = 2;  // the neighbour, committed with Вега
    // 7 without the names of the committed escorts: 2 hits, C and C; contact kept again.
    b.Rolls({{6, 3}, {6, 4}, {36, 3}, {36, 3}, {6, 3}, {6, 3}});
    EscortAttack(b.game, 3);

    EXPECT_EQ(b.screen.lines, (Lines{{"Атака неудачна", kLightGrey},
                                     {"Пеленгуем подлодку 3 МДФ= 3", kYellow},
                                     {"проводят атаку 2 глубинными бомбами МДФ= 0", kYellow},
                                     {"Подлодка 3  атакована", kGreen},
                                     {"Пеленгуем подлодку 3 МДФ= 3", kYellow}}));
    EXPECT_EQ(b.Marks(), (std::vector<int>{3, 3, 0}));
    // One redraw per accepted click.
    EXPECT_EQ(b.screen.redraws, 2);
}

// A U-boat forced to the surface skips the contact roll, so it stays in its sector and keeps
// bReady, which the second click relies on.
TEST(EscortAttack, UBoatForcedToTheSurfaceGetsNoContactRollAndIsRammedNext) {
    Battle b;
    b.s.Boats[3].Flooding = 5;
    // 7: 2 hits, W with a 6 and C, no extra flooding at the end: 5 + 2 floods a type VII.
    b.Rolls({{6, 3}, {6, 4}, {36, 2}, {6, 6}, {36, 3}, {6, 1}});
    EscortAttack(b.game, 3);

    EXPECT_EQ(b.s.Boats[3].Surfaced, 1);
    EXPECT_EQ(b.s.Boats[3].Pos, 4);
    EXPECT_TRUE(b.s.Boats[3].bReady);  // no contact roll took it

    // Each queued answer replies to one prompt; false declines the ram, and the U-boat is still
    // destroyed, with no dice drawn.
    b.screen.answers = {false};
    EscortAttack(b.game, 3);

    EXPECT_EQ(b.screen.lines,
              (Lines{{"Вега Клематис проводят атаку 2 глубинными бомбами МДФ= 0", kYellow},
                     {"!!! Подлодка 3  экстренно всплыла на поверхность! ", kGreen},
                     {"Подлодка 3  атакована", kGreen},
                     {"!!! Подлодка 3 уничтожена", kGreen}}));
    EXPECT_EQ(b.screen.questions, std::vector<AskedQuestion>{kRamQuestion});
    EXPECT_EQ(b.s.Boats[3].Pos, 0);
    EXPECT_EQ(b.s.Career.BoatsSunk, 1);
    EXPECT_EQ(b.screen.redraws, 2);
}

// The ram needs two dice: 10 destroys the U-boat. 11 or 12 capture the codes but hurt the ramming
// escort by one hull point, which damages a destroyer of hull 2 and sinks a corvette of hull 1.
// The U-boat then survives and the attack counts as failed.
TEST(EscortAttack, RammingASurfacedUBoat) {
    struct Case {
        const char* name;
        bool destroyer;  // Вега as a destroyer of two hull points
        bool answer;
        std::vector<ScriptedRoll> rolls;
        Lines lines;
        Arrange expect;  // from the state before the click
    };
    const LoggedLine destroyed = {"!!! Подлодка 3 уничтожена", kGreen};
    const LoggedLine captured = {"Вы захватили криптодокументы и устройство!", kLightGrey};
    const LoggedLine failed = {"Атака неудачна", kLightGrey};
    // The outcome of a destroyed U-boat: the kill is booked and credited, and both escorts at
    // station C are committed to it.
    const auto destroyedAtNoCost = [](GameState& s) {
        s.Boats[3].Pos = 0;
        s.Boats[3].bOut = true;
        s.Career.BoatsSunk = s.Career.ConvoyBoatsSunk = 1;
        s.Ships[1].KillPoints = 1;
        s.Ships[1].AttackedBoat = s.Ships[2].AttackedBoat = 3;
    };
    const std::vector<Case> cases = {
        {"No: destroyed, no dice", false, false, {}, {destroyed}, destroyedAtNoCost},
        {"Yes and 10: destroyed", false, true, {{6, 4}, {6, 6}}, {destroyed}, destroyedAtNoCost},
        {"Yes and 11: the codes captured, the destroyer damaged",
         true,
         true,
         {{6, 5}, {6, 6}},
         {captured, {"Корабль эскорта Вега поврежден на 1", kRed}, failed},
         [](GameState& s) {
             s.Ships[1].Hull = 1;
             s.Ships[1].RepairLeft = 2;
             s.Ships[1].bDamaged = true;
             s.Ships[1].AttackedBoat = s.Ships[2].AttackedBoat = 3;
         }},
        {"Yes and 12: the codes captured, the corvette lost",
         false,
         true,
         {{6, 6}, {6, 6}},
         {captured, {"Вега потоплен", kRed}, failed},
         [](GameState& s) {
             // A sunk escort leaves the board and gets a log table entry. Unlike the damage case,
             // it commits no escort, as the marks stay untouched.
             s.Ships[1].Hull = 0;
             s.Ships[1].BoxNo = 0;
             s.Ships[1].RepairLeft = 2;
             s.Career.ShipsLost = s.Career.ConvoyShipsLost = 1;
             s.LogTable[1][3] = "Вега( 0)|";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Battle b;
        if (c.destroyer) {
            b.Escort(1, "Вега", kHClass, kDestroyer, kStationC);
        }
        b.s.Boats[3].Surfaced = 1;
        b.s.Boats[3].Flooding = 7;
        b.screen.answers = {c.answer};
        b.Rolls(c.rolls);
        // Each case's expectation is built from a copy of the state before the click, then marked
        // attacked and adjusted by expect. The whole state must then match, so any other change
        // fails the test.
        GameState expected = b.s;
        expected.Boats[3].bAttacked = true;
        c.expect(expected);

        EscortAttack(b.game, 3);

        EXPECT_EQ(b.screen.questions, std::vector<AskedQuestion>{kRamQuestion});
        EXPECT_EQ(b.screen.lines, c.lines);
        EXPECT_EQ(b.s, expected);
        EXPECT_EQ(b.screen.redraws, 1);
    }
}

// A name that holds a right-to-left override is isolated, so that it cannot turn the rest of
// the line around.
TEST(EscortAttack, RammingDamageIsolatesATurningName) {
    Battle b;
    // U+202E reverses the text that follows. The expected line wraps the name in U+2068 and
    // U+2069, first-strong isolate and pop directional isolate, behind a U+200E left-to-right
    // mark, so only the name is affected.
    b.Escort(1, "\u202EВега", kHClass, kDestroyer, kStationC);
    b.s.Boats[3].Surfaced = 1;
    b.s.Boats[3].Flooding = 7;
    b.screen.answers = {true};
    b.Rolls({{6, 5}, {6, 6}});

    EscortAttack(b.game, 3);

    EXPECT_EQ(b.screen.lines,
              (Lines{{"Вы захватили криптодокументы и устройство!", kLightGrey},
                     {"Корабль эскорта \u200E\u2068\u202EВега\u2069 поврежден на 1", kRed},
                     {"Атака неудачна", kLightGrey}}));
}

// Both rams total 11. The first takes the destroyer from hull 2 to 1. The second takes it to 0,
// which sinks it even though 11 alone never sinks a destroyer.
TEST(EscortAttack, DamagedDestroyerCapturesAgainAndIsLostWhenItsHullRunsOut) {
    Battle b;
    b.Escort(1, "Вега", kHClass, kDestroyer, kStationC);
    b.s.Boats[3].Surfaced = 1;
    b.s.Boats[3].Flooding = 7;
    // One answer per click, both yes.
    b.screen.answers = {true, true};
    b.Rolls({{6, 5}, {6, 6}, {6, 6}, {6, 5}});

    EscortAttack(b.game, 3);
    EscortAttack(b.game, 3);  // the U-boat stayed afloat and is asked about again

    EXPECT_EQ(b.screen.questions, (std::vector<AskedQuestion>{kRamQuestion, kRamQuestion}));
    EXPECT_EQ(b.screen.lines, (Lines{{"Вы захватили криптодокументы и устройство!", kLightGrey},
                                     {"Корабль эскорта Вега поврежден на 1", kRed},
                                     {"Атака неудачна", kLightGrey},
                                     {"Вы захватили криптодокументы и устройство!", kLightGrey},
                                     {"Вега потоплен", kRed},
                                     {"Атака неудачна", kLightGrey}}));
    EXPECT_EQ(b.s.Ships[1].Hull, 0);
    EXPECT_EQ(b.s.Ships[1].BoxNo, 0);
    EXPECT_EQ(b.s.Career.ShipsLost, 1);
    // The U-boat survives both captures and stays in its sector.
    EXPECT_EQ(b.s.Boats[3].Pos, 4);
    EXPECT_FALSE(b.s.Boats[3].bOut);
}

// Losing Вега clears every commitment and keeps it selected, but with BoxNo 0 it reaches no
// sector, so later clicks are refused as out of range.
TEST(EscortAttack, EscortLostInACaptureStaysSelectedAndReachesNoUBoat) {
    Battle b;
    b.s.Boats[3].Surfaced = 1;
    b.s.Boats[3].Flooding = 7;
    b.screen.answers = {true};
    b.Rolls({{6, 6}, {6, 6}});
    EscortAttack(b.game, 3);
    b.screen.lines.clear();

    // No escort of the board, nor a free slot, is committed by the lost one.
    for (int slot = 1; slot <= kShipSlots; ++slot) {
        EXPECT_EQ(b.s.Ships[slot].AttackedBoat, 0) << slot;
    }
    EXPECT_EQ(b.s.CurShip, 1);
    b.s.Boats[5].Pos = 4;  // another U-boat in the sector the lost escort's station covered
    EscortAttack(b.game, 5);
    EscortAttack(b.game, 3);
    EXPECT_EQ(b.screen.lines, (Lines{{"Цель слишком далеко. Нет атаки", kLightGrey},
                                     {"Цель слишком далеко. Нет атаки", kLightGrey}}));
}

// In stage 7 a click on an undetected U-boat rolls for contact only, with no attack and no hull
// damage. It still sets bAttacked, clears bReady and commits station C.
TEST(EscortAttack, UndetectedUBoatClickedInStageSevenOnlyRollsForContact) {
    struct Case {
        const char* name;
        int first;
        int second;
        LoggedLine line;
        bool detected;
        int pos;
    };
    // МДФ +2: 1943 and two escorts; by night at long range nothing more.
    const std::vector<Case> cases = {
        {"9 finds it", 4, 3, {"Пеленгуем подлодку 3 МДФ= 2", kYellow}, true, 4},
        {"8 loses it off the board", 3, 3, {"Потеря сигнала МДФ= 2", kLightGrey}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Battle b;
        b.s.Stage = StageEndCycle;
        b.s.Boats[3].bDetected = false;
        b.s.Boats[3].Range = 5;
        b.Rolls({{6, c.first}, {6, c.second}});

        EscortAttack(b.game, 3);

        EXPECT_EQ(b.screen.lines, Lines{c.line});
        const BoatRecord& boat = b.s.Boats[3];
        EXPECT_EQ(boat.bDetected, c.detected);
        EXPECT_EQ(boat.Pos, c.pos);
        EXPECT_EQ(boat.Hull, 7);
        EXPECT_TRUE(boat.bAttacked);
        EXPECT_FALSE(boat.bReady);
        EXPECT_EQ(b.Marks(), (std::vector<int>{3, 3, 0}));
        EXPECT_EQ(b.screen.redraws, 1);
    }
}

// Air attacks: the search stage of the same battle, U-boat 5 out of the battle but still on the
// board, so the aircraft go for U-boat 3. For it (type VII, trained crew, 1943) a pass has two
// hit rolls on 2d6 up to 3, one on 4 to 7, none from 8; a hit roll gives 1 hit on 2d6 of 2 to 4;
// the follow-up roll gives no further pass on 2, one last pass on 4, another on 3 or 5 and more.
struct AirCase {
    const char* name;
    Arrange arrange;
    std::vector<ScriptedRoll> rolls;
    Lines lines;
    int target;
    Arrange expect;  // on the target's state before, besides leaving the board and bReady
};

// Taking U-boat 5 out of the battle while it stays on the board leaves U-boat 3 as the only
// target.
void AirBattle(Battle& b) {
    b.s.Stage = StageSearch;
    b.s.bAirReady = true;
    b.s.Boats[5].bOut = true;
}

TEST(AirAttack, PassesUntilTheUBoatDivesIsDestroyedOrTheAircraftLeave) {
    // A C hit from the 36-sided table, used wherever a hit must change nothing the state check
    // sees.
    const std::vector<ScriptedRoll> untouched = {{36, 3}};  // C
    const std::vector<AirCase> cases = {
        {"dives away at once",
         {},
         {{6, 4}, {6, 4}},
         {{"Подлодка ушла из под обстрела и скрылась под водой.", kLightGrey}},
         3,
         {}},
        {"three passes: no damage, damaged and out, damaged again",
         {},
         {// one hit roll, 1 hit: C; follow-up 4: another pass
          {6, 2},
          {6, 3},
          {6, 1},
          {6, 1},
          {6, 1},
          {6, 1},
          {36, 3},
          {6, 1},
          {6, 2},
          // two hit rolls, 2 hits: H and C; follow-up 5: one last pass
          {6, 1},
          {6, 1},
          {6, 1},
          {6, 2},
          {6, 1},
          {6, 1},
          {36, 15},
          {36, 3},
          {6, 2},
          {6, 2},
          // one hit roll, 1 hit: L; no follow-up roll after the last pass
          {6, 2},
          {6, 2},
          {6, 1},
          {6, 1},
          {6, 1},
          {6, 1},
          {36, 35}},
         {{"Подлодка 3  атакована", kGreen},
          {"Подлодка 3 атакована самолетом без повреждений", kLightGrey},
          {"Корпус подлодки 3  поврежден!", kGreen},
          {"Подлодка 3 повреждена атакой самолета!", kGreen},
          {"Корпус подлодки 3  поврежден!", kGreen},
          {"Подлодка 3 повреждена атакой самолета!", kGreen}},
         3,
         [](GameState& s) {
             s.Boats[3].Hull = 4;
             s.Boats[3].bOut = true;
         }},
        {"an L alone marks nothing damaged, yet the lost hull takes the U-boat out",
         {},
         {// one hit roll, 1 hit: L; follow-up 2: no further pass
          {6, 2},
          {6, 3},
          {6, 1},
          {6, 1},
          {6, 1},
          {6, 1},
          {36, 35},
          {6, 1},
          {6, 1}},
         {{"Корпус подлодки 3  поврежден!", kGreen},
          {"Подлодка 3 повреждена атакой самолета!", kGreen}},
         3,
         [](GameState& s) {
             // A single L costs two hull points, 7 to 5, and that alone takes the U-boat out of
             // the battle.
             s.Boats[3].Hull = 5;
             s.Boats[3].bOut = true;
         }},
        {"destroyed: the kill booked once, no follow-up roll",
         [](GameState& s) { s.Boats[3].Hull = 1; },
         {{6, 2}, {6, 3}, {6, 1}, {6, 1}, {6, 1}, {6, 1}, {36, 15}},
         {{"!!! Подлодка 3 затонула.", kGreen},
          {"Корпус подлодки 3  поврежден!", kGreen},
          {"!!! Подлодка 3уничтожена авиаподдержкой", kGreen}},
         3,
         [](GameState& s) {
             s.Boats[3].Hull = 0;
             s.Boats[3].bOut = true;
             s.Career.BoatsSunk = s.Career.ConvoyBoatsSunk = 1;
             s.Ships[1].KillPoints = 1;
         }},
        {"a hit roll of 10 is ten hits, no kill of its own",
         {},
         {{6, 2},
          {6, 3},
          {6, 1},
          {6, 1},
          {6, 5},
          {6, 6},
          {36, 3},
          {36, 3},
          {36, 3},
          {36, 3},
          {36, 3},
          {36, 3},
          {36, 3},
          {36, 3},
          {36, 3},
          {36, 3},
          {6, 1},
          {6, 1}},
         {{"Подлодка 3  атакована", kGreen},
          {"Подлодка 3 атакована самолетом без повреждений", kLightGrey}},
         3,
         {}},
        {"detection does not matter: the last U-boat in the battle is the target",
         [](GameState& s) {
             s.Boats[5].bOut = false;
             s.Boats[5].bDetected = false;
         },
         {{6, 4}, {6, 4}},
         {{"Подлодка ушла из под обстрела и скрылась под водой.", kLightGrey}},
         5,
         {}},
    };
    for (const AirCase& c : cases) {
        SCOPED_TRACE(c.name);
        Battle b;
        AirBattle(b);
        if (c.arrange) {
            c.arrange(b.s);
        }
        b.Rolls(c.rolls);
        GameState expected = b.s;
        if (c.expect) {
            c.expect(expected);
        }
        // Even a U-boat that dives away leaves the board after an air attack.
        expected.Boats[c.target].Pos = 0;
        expected.Boats[c.target].bReady = false;
        expected.bAirReady = false;

        AirAttack(b.game);

        EXPECT_EQ(b.screen.lines, c.lines);
        EXPECT_EQ(b.s, expected);
        EXPECT_EQ(b.screen.redraws, 1);
    }
}

// With no U-boat both on the board and in the battle, the air attack neither spends bAirReady,
// logs nor redraws.
TEST(AirAttack, NoUBoatInTheBattleOnTheBoardDoesNothingAtAll) {
    Battle b;
    AirBattle(b);
    b.s.Boats[3].Pos = 0;  // contact lost; U-boat 5 on the board but out
    const GameState before = b.s;

    AirAttack(b.game);

    EXPECT_EQ(b.s, before);
    EXPECT_TRUE(b.s.bAirReady);
    EXPECT_TRUE(b.screen.lines.empty());
    EXPECT_EQ(b.screen.redraws, 0);
}

// The carrier attack behaves like AirAttack but always redraws once more: 2 redraws with a target
// and 1 without, while an empty attack still changes no state.
TEST(CarrierAirAttack, RedrawsOnceMoreWithOrWithoutATarget) {
    Battle attack;
    AirBattle(attack);
    attack.Rolls({{6, 4}, {6, 4}});
    CarrierAirAttack(attack.game);
    EXPECT_EQ(attack.screen.lines,
              (Lines{{"Подлодка ушла из под обстрела и скрылась под водой.", kLightGrey}}));
    EXPECT_EQ(attack.s.Boats[3].Pos, 0);
    EXPECT_FALSE(attack.s.bAirReady);
    EXPECT_EQ(attack.screen.redraws, 2);

    Battle empty;
    AirBattle(empty);
    empty.s.Boats[3].Pos = 0;
    const GameState before = empty.s;
    CarrierAirAttack(empty.game);
    EXPECT_EQ(empty.s, before);
    EXPECT_TRUE(empty.screen.lines.empty());
    EXPECT_EQ(empty.screen.redraws, 1);
}

}  // namespace
}  // namespace brinemark::rules
