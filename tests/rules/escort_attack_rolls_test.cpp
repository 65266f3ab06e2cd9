/*
 * Tests the dice rolls of attacks on a U-boat: depth charges and hedgehogs from a station's
 * escorts, the contact modifier, and the pass, hit and follow-up rolls of an air attack. Each test
 * builds a fresh Table and arranges boat damage, escorts or year through an Arrange callback. It
 * then queues exact d6 results and compares the returned result and the lines written. Results are
 * hit counts, with 10 returned when the modified roll goes past the hit table. Only escorts at the
 * station and not committed through AttackedBoat join an attack, but committed ones still count
 * toward the contact modifier.
 */
#include "rules/escort_attack_rolls.h"

#include "rules/number_text.h"
#include "tests/rules/battle_helpers.h"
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

// U-boat 2 with BoatCount 2, so the boat is the last valid entry the setup fills.
constexpr int kBoat = 2;
// Station 3 is lettered C.
constexpr int kStation = 3;  // C

constexpr int kFlower = 5;
constexpr int kHClass = 4;
constexpr int kRiver = 6;
constexpr int kTown = 7;

// One rule call: its dice, the screen it writes to and a campaign of 1943 with U-boat 2 afloat
// and undamaged, a trained type VII crew.
struct Table {
    ScriptedDice dice;
    RecordingScreen screen;
    // Declared after dice and screen, so those members are constructed before game.
    Game game{dice, screen};

    Table() {
        game.state.Year = 1943;
        game.state.BoatCount = 2;
        // Each test starts from this undamaged boat and changes it only through Boat().
        game.state.Boats[kBoat] = battle::FreshBoat(7);
    }

    BoatRecord& Boat() { return game.state.Boats[kBoat]; }

    // Fills one Ships slot as an escort at the given station with hull 1 and crew level 2, leaving
    // AttackedBoat and bMoved as they were. The returned record lets a case chain .AttackedBoat or
    // .bMoved.
    ShipRecord& Escort(int slot, const std::string& name, int classCode, int station) {
        ShipRecord& ship = game.state.Ships[slot];
        ship.Name = name;
        ship.ClassCode = classCode;
        ship.BoxNo = station;
        ship.Hull = 1;
        ship.CrewLevel = 2;
        return ship;
    }
};

using Arrange = std::function<void(Table&)>;

// Two free Flower corvettes at station C: no class or one-attacker modifier.
void TwoFlowers(Table& t) {
    // Slots 1 and 4 are not adjacent, so escorts are found wherever they sit in Ships.
    t.Escort(1, "Вега", kFlower, kStation);
    t.Escort(4, "Клематис", kFlower, kStation);
}

TEST(DepthChargeAttack, HitsByModifiedRoll) {
    struct Case {
        std::string name;
        int first;
        int second;
        Arrange setup;
        int result;
        std::string line;  // empty: nothing written
    };
    const auto line = [](const std::string& result, const std::string& modifier) {
        return "Вега Клематис проводят атаку" + result + " глубинными бомбами МДФ=" + modifier;
    };
    // The modified 2d6 maps to hits as follows: 2-3 give 0, 4-6 give 1, 7-8 give 2, 9-10 give 3,
    // 11 gives 4, 12 gives 5, and 13 or more gives 10 with no line. Firm contact adds one hit to a
    // non-zero result only. Both motors out add 2, and each of fuel tanks, hydrophone and
    // batteries adds 1, so 2 + 2 gives 4 and one hit, and 12 + 5 gives 17 and 10. A roll of 3 with
    // the other damage still misses, so none of it raises the modifier.
    const std::vector<Case> cases = {
        {"2 misses", 1, 1, {}, 0, ""},
        {"3 misses", 1, 2, {}, 0, ""},
        {"4", 2, 2, {}, 1, line(" 1", " 0")},
        {"5", 2, 3, {}, 1, line(" 1", " 0")},
        {"6", 3, 3, {}, 1, line(" 1", " 0")},
        {"7", 3, 4, {}, 2, line(" 2", " 0")},
        {"8", 4, 4, {}, 2, line(" 2", " 0")},
        {"9", 4, 5, {}, 3, line(" 3", " 0")},
        {"10", 5, 5, {}, 3, line(" 3", " 0")},
        {"11", 5, 6, {}, 4, line(" 4", " 0")},
        {"12", 6, 6, {}, 5, line(" 5", " 0")},
        {"firm contact adds a hit", 3, 4, [](Table& t) { t.Boat().bFirmContact = true; }, 3,
         line(" 3", " 0")},
        {"12 in firm contact gives 6", 6, 6, [](Table& t) { t.Boat().bFirmContact = true; }, 6,
         line(" 6", " 0")},
        {"firm contact cannot save a miss", 1, 2, [](Table& t) { t.Boat().bFirmContact = true; }, 0,
         ""},
        {"13 destroys without a line", 6, 6, [](Table& t) { t.Boat().bFuelTanks = false; }, 10, ""},
        {"13 in firm contact still destroys", 6, 6,
         [](Table& t) {
             t.Boat().bFuelTanks = false;
             t.Boat().bFirmContact = true;
         },
         10, ""},
        {"far past the table still destroys", 6, 6,
         [](Table& t) {
             t.Boat().bFuelTanks = t.Boat().bHydrophone = t.Boat().bBatteries = false;
             t.Boat().Motors = 0;
         },
         10, ""},
        {"both motors out add 2", 1, 1, [](Table& t) { t.Boat().Motors = 0; }, 1, line(" 1", " 2")},
        {"fuel tanks, hydrophone, batteries out add 1 each", 1, 1,
         [](Table& t) { t.Boat().bFuelTanks = t.Boat().bHydrophone = t.Boat().bBatteries = false; },
         1, line(" 1", " 3")},
        {"lost periscope, radio, planes, guns and diesels do not count", 1, 2,
         [](Table& t) {
             BoatRecord& b = t.Boat();
             b.bPeriscope = b.bRadio = b.bDivingPlanes = b.bDeckGun = b.bAAGun = false;
             b.bSternTubes = b.bBowTubes = false;
             b.Diesels = 0;
         },
         0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        TwoFlowers(t);
        if (c.setup) {
            c.setup(t);
        }
        t.dice.D6({c.first, c.second});

        EXPECT_EQ(DepthChargeAttack(t.game, kBoat, kStation), c.result);

        std::vector<LoggedLine> expected;
        if (!c.line.empty()) {
            expected.push_back({c.line, kYellow});
        }
        // Hits are announced once in yellow, and misses and 10 write nothing.
        EXPECT_EQ(t.screen.lines, expected);
    }
}

TEST(DepthChargeAttack, FreeEscortsOfTheStationAttackAndSetTheModifier) {
    struct Case {
        std::string name;
        Arrange setup;
        int result;
        std::string line;
    };
    // Every case rolls 7: 2 hits before the modifier.
    const std::vector<Case> cases = {
        {"no free escort: no class modifier and no one-attacker penalty",
         [](Table& t) {
             // An escort committed even to this same boat is left out, so with both committed no
             // name is written and the modifier stays 0.
             t.Escort(1, "Вега", kTown, kStation).AttackedBoat = kBoat;
             t.Escort(2, "Клематис", kTown, kStation).AttackedBoat = kBoat;
         },
         2, "проводят атаку 2 глубинными бомбами МДФ= 0"},
        {"single Town: -2", [](Table& t) { t.Escort(5, "Бродвей", kTown, kStation); }, 1,
         "Бродвей проводят атаку 1 глубинными бомбами МДФ=-2"},
        {"single River: 0", [](Table& t) { t.Escort(5, "Жед", kRiver, kStation); }, 2,
         "Жед проводят атаку 2 глубинными бомбами МДФ= 0"},
        {"H-Class, River and Town together: +1",
         [](Table& t) {
             t.Escort(2, "Хесперус", kHClass, kStation);
             t.Escort(3, "Жед", kRiver, kStation);
             t.Escort(7, "Бродвей", kTown, kStation);
         },
         2, "Хесперус Жед Бродвей проводят атаку 2 глубинными бомбами МДФ= 1"},
        {"two H-Class count once",
         [](Table& t) {
             t.Escort(1, "Хесперус", kHClass, kStation);
             t.Escort(2, "Хавелок", kHClass, kStation);
         },
         2, "Хесперус Хавелок проводят атаку 2 глубинными бомбами МДФ= 1"},
        {"two River and an H-Class: +2",
         [](Table& t) {
             t.Escort(1, "Жед", kRiver, kStation);
             t.Escort(2, "Хесперус", kHClass, kStation);
             t.Escort(3, "Спей", kRiver, kStation);
         },
         3, "Жед Хесперус Спей проводят атаку 3 глубинными бомбами МДФ= 2"},
        {"committed and other-station escorts are left out",
         [](Table& t) {
             t.Escort(1, "Хесперус", kHClass, kStation).AttackedBoat = 1;
             t.Escort(2, "Жед", kRiver, kStation + 1);
             t.Escort(6, "Бродвей", kTown, kStation);
         },
         1, "Бродвей проводят атаку 1 глубинными бомбами МДФ=-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        c.setup(t);
        t.dice.D6({3, 4});

        // Every case rolls 7: a modifier of -2 leaves 5 and one hit, +1 gives 8 and two hits, and
        // +2 gives 9 and three hits. Each hit count is read from the table of the test above.
        EXPECT_EQ(DepthChargeAttack(t.game, kBoat, kStation), c.result);
        EXPECT_EQ(t.screen.lines, (std::vector<LoggedLine>{{c.line, kYellow}}));
    }
}

TEST(HedgehogAttack, HitDieThenResultDie) {
    struct Case {
        std::string name;
        int year;
        std::vector<int> rolls;
        int result;
    };
    // The hit die needs 3 or less in 1942 and 2 or less in 1943. A miss consumes only that die, so
    // its case queues one roll. Shown result dice: 1 gives 5, 2 gives 7, and 3 or 6 give 10.
    const std::vector<Case> cases = {
        {"1942 hits on 3", 1942, {3, 1}, 5},  {"1942 misses on 4", 1942, {4}, 0},
        {"1943 hits on 2", 1943, {2, 2}, 7},  {"1943 misses on 3", 1943, {3}, 0},
        {"1943 hits on 1", 1943, {1, 3}, 10}, {"result die 6 destroys", 1942, {1, 6}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        TwoFlowers(t);
        t.game.state.Year = c.year;
        for (int roll : c.rolls) {
            // Dice are queued one at a time in the order the rule consumes them.
            t.dice.D6({roll});
        }

        EXPECT_EQ(HedgehogAttack(t.game, kBoat, kStation), c.result);

        std::vector<LoggedLine> expected;
        if (c.result > 0) {
            expected.push_back(
                {"Вега Клематис проводят атаку" + WithLeadingBlank(c.result) + " ежами МДФ= 0",
                 kYellow});
        }
        EXPECT_EQ(t.screen.lines, expected);
        // No case here starts a sabotage.
        EXPECT_FALSE(t.game.state.bHedgehogSabotage);
    }
}

TEST(HedgehogAttack, EliteCrewAmongTheFreeEscortsShowsMinusOne) {
    struct Case {
        std::string name;
        Arrange setup;
        std::string line;
    };
    // The -1 is shown only when a crew at level 4 belongs to a free escort at the station.
    // Veterans at level 3 do not show it, and a committed elite escort drops out of both the names
    // and the modifier. With hit die 1 and result die 2, every case still returns 7.
    const std::vector<Case> cases = {
        {"elite crew", [](Table& t) { t.game.state.Ships[4].CrewLevel = 4; },
         "Вега Клематис проводят атаку 7 ежами МДФ=-1"},
        {"veterans at best", [](Table& t) { t.game.state.Ships[1].CrewLevel = 3; },
         "Вега Клематис проводят атаку 7 ежами МДФ= 0"},
        {"elite crew already committed",
         [](Table& t) {
             t.game.state.Ships[4].CrewLevel = 4;
             t.game.state.Ships[4].AttackedBoat = 1;
         },
         "Вега проводят атаку 7 ежами МДФ= 0"},
        {"no free escort", [](Table& t) { t.game.state.Ships[1].AttackedBoat = 1; },
         "Клематис проводят атаку 7 ежами МДФ= 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        TwoFlowers(t);
        c.setup(t);
        t.dice.D6({1, 2});

        EXPECT_EQ(HedgehogAttack(t.game, kBoat, kStation), 7);
        EXPECT_EQ(t.screen.lines, (std::vector<LoggedLine>{{c.line, kYellow}}));
    }
}

TEST(HedgehogAttack, SabotageSpoilsOnlyTheNextHit) {
    Table t;
    TwoFlowers(t);
    t.game.state.bHedgehogSabotage = true;

    // Roll 5 misses in 1943, and the pending sabotage is kept.
    t.dice.D6({5});
    EXPECT_EQ(HedgehogAttack(t.game, kBoat, kStation), 0);
    EXPECT_TRUE(t.game.state.bHedgehogSabotage) << "a miss keeps the sabotage pending";

    // The next hit is spoiled to 0 with no line and clears the flag, even though result die 6
    // would otherwise give 10.
    t.dice.D6({1, 6});
    EXPECT_EQ(HedgehogAttack(t.game, kBoat, kStation), 0);
    EXPECT_FALSE(t.game.state.bHedgehogSabotage);
    EXPECT_TRUE(t.screen.lines.empty());

    // With the flag cleared, hit die 2 and result die 1 give the normal 5.
    t.dice.D6({2, 1});
    EXPECT_EQ(HedgehogAttack(t.game, kBoat, kStation), 5);
    EXPECT_EQ(t.screen.lines,
              (std::vector<LoggedLine>{{"Вега Клематис проводят атаку 5 ежами МДФ= 0", kYellow}}));
}

TEST(ContactModifier, SumOfTheTerms) {
    struct Case {
        std::string name;
        Arrange setup;
        int modifier;
    };
    // The base: 1943 (+1), night, range 0, two escorts at the station (+1), none moved.
    const std::vector<Case> cases = {
        {"base", {}, 2},
        {"1942", [](Table& t) { t.game.state.Year = 1942; }, 3},
        {"detected at range 3, the rulebook's example",
         [](Table& t) {
             t.Boat().bDetected = true;
             t.Boat().Range = 3;
         },
         2},
        {"fuel tanks out", [](Table& t) { t.Boat().bFuelTanks = false; }, 3},
        {"diving planes out", [](Table& t) { t.Boat().bDivingPlanes = false; }, 3},
        {"day after an attack",
         [](Table& t) {
             t.game.state.bDay = true;
             t.Boat().Range = 5;
         },
         3},
        {"day before any attack", [](Table& t) { t.game.state.bDay = true; }, 2},
        {"day after an E attack",
         [](Table& t) {
             t.game.state.bDay = true;
             t.Boat().Range = 5;
             t.Boat().bCodeE = true;
         },
         2},
        {"range 1", [](Table& t) { t.Boat().Range = 1; }, 3},
        {"range 2", [](Table& t) { t.Boat().Range = 2; }, 2},
        {"range 3", [](Table& t) { t.Boat().Range = 3; }, 1},
        {"elite crew", [](Table& t) { t.Boat().CrewLevel = 4; }, 1},
        {"green crew", [](Table& t) { t.Boat().CrewLevel = 1; }, 2},
        {"code A", [](Table& t) { t.Boat().bCodeA = true; }, 3},
        {"two moved escorts count once",
         [](Table& t) { t.game.state.Ships[1].bMoved = t.game.state.Ships[4].bMoved = true; }, 1},
        {"committed escorts still count",
         [](Table& t) {
             t.game.state.Ships[1].AttackedBoat = t.game.state.Ships[4].AttackedBoat = 1;
         },
         2},
        {"one escort", [](Table& t) { t.game.state.Ships[4].BoxNo = 0; }, 0},
        {"no escort",
         [](Table& t) { t.game.state.Ships[1].BoxNo = t.game.state.Ships[4].BoxNo = 5; }, 0},
        {"a moved escort at another station",
         [](Table& t) { t.Escort(6, "Жед", kRiver, 5).bMoved = true; }, 2},
        {"everything against the escorts",
         [](Table& t) {
             t.Boat().Range = 3;
             t.Boat().CrewLevel = 4;
             t.game.state.Ships[4].BoxNo = 0;
             t.game.state.Ships[1].bMoved = true;
         },
         -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        TwoFlowers(t);
        // Night is set before the setup, so only the cases that switch to day test the daytime
        // term.
        t.game.state.bDay = false;
        if (c.setup) {
            c.setup(t);
        }

        // Worked terms: the base is 1943 (+1) with two escorts at the station (+1). 1942 gives +2,
        // range 1 gives +1, range 2 gives 0 and range 3 gives -1, which detection cancels. Fuel
        // tanks or diving planes out give +1, day with Range 5 gives +1 unless bCodeE is set, and
        // code A gives +1. An elite boat crew gives -1, any moved escorts at the station give -1
        // once, and one or no escort gives -1. So range 3, elite, one escort and a moved escort
        // make 1 - 1 - 1 - 1 - 1 = -3.
        EXPECT_EQ(ContactModifier(t.game.state, kBoat, kStation), c.modifier);
        // bCodeA is false after every call, even in the "code A" case that set it, so the call
        // uses up that flag.
        EXPECT_FALSE(t.Boat().bCodeA);
        EXPECT_TRUE(t.screen.lines.empty());
    }
}

TEST(RollAirPasses, PassesByModifiedRoll) {
    struct Case {
        std::string name;
        Arrange setup;
        int first;
        int second;
        int passes;
    };
    // Four extra -1 terms on the base -1 give -5.
    const auto green9With1943AndNoPlanes = [](Table& t) {
        t.game.state.Year = 1943;
        t.Boat().Type = 9;
        t.Boat().CrewLevel = 1;
        t.Boat().bDivingPlanes = false;
    };
    // The base: 1942, a trained type VII crew: -1.
    const std::vector<Case> cases = {
        {"1 gives two hit rolls", {}, 1, 1, 2},
        {"2 gives one", {}, 1, 2, 1},
        {"5 gives one", {}, 3, 3, 1},
        {"6 dives away", {}, 3, 4, 0},
        {"elite crew dives away on 6", [](Table& t) { t.Boat().CrewLevel = 4; }, 3, 3, 0},
        {"green crew", [](Table& t) { t.Boat().CrewLevel = 1; }, 3, 4, 1},
        {"type IX", [](Table& t) { t.Boat().Type = 9; }, 3, 4, 1},
        {"diving planes out", [](Table& t) { t.Boat().bDivingPlanes = false; }, 2, 1, 2},
        {"1943", [](Table& t) { t.game.state.Year = 1943; }, 4, 4, 0},
        {"1943 on 7", [](Table& t) { t.game.state.Year = 1943; }, 3, 4, 1},
        {"-5: dives only on 11", green9With1943AndNoPlanes, 5, 6, 0},
        {"-5: 10 still attacked", green9With1943AndNoPlanes, 5, 5, 1},
        {"-5: 6 gives two", green9With1943AndNoPlanes, 3, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        t.game.state.Year = 1942;
        if (c.setup) {
            c.setup(t);
        }
        t.dice.D6({c.first, c.second});

        // Modified roll 1 or less gives two passes, 2 to 5 gives one, and 6 or more dives away.
        // The base is -1, 1943, type IX, a green crew and diving planes out each add -1, and an
        // elite crew adds +1. So 6 with the elite crew stays 6 and dives, while 11 - 5 = 6 also
        // dives.
        EXPECT_EQ(RollAirPasses(t.game, kBoat), c.passes);
    }
}

TEST(RollAirHits, HitsByModifiedRollWithoutFirmContactBonus) {
    struct Case {
        std::string name;
        Arrange setup;
        int first;
        int second;
        int result;
    };
    const std::vector<Case> cases = {
        {"2 + 2", {}, 1, 1, 1},
        {"7 + 2", {}, 3, 4, 3},
        {"9 + 2", {}, 4, 5, 4},
        {"10 + 2", {}, 5, 5, 5},
        {"11 + 2 destroys", {}, 5, 6, 10},
        {"firm contact adds nothing", [](Table& t) { t.Boat().bFirmContact = true; }, 5, 5, 5},
        {"8 + 2", {}, 4, 4, 3},
        {"both motors out", [](Table& t) { t.Boat().Motors = 0; }, 4, 4, 5},
        {"one motor out", [](Table& t) { t.Boat().Motors = 1; }, 4, 4, 4},
        {"fuel tanks, hydrophone, batteries out",
         [](Table& t) { t.Boat().bFuelTanks = t.Boat().bHydrophone = t.Boat().bBatteries = false; },
         2, 2, 3},
        {"everything out, past the table",
         [](Table& t) {
             t.Boat().bFuelTanks = t.Boat().bHydrophone = t.Boat().bBatteries = false;
             t.Boat().Motors = 0;
         },
         6, 6, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        if (c.setup) {
            c.setup(t);
        }
        t.dice.D6({c.first, c.second});

        // The fresh boat carries +2, one motor out adds 1, both out add 2, and each of fuel tanks,
        // hydrophone and batteries adds 1. The total goes through the depth-charge table: 8 + 2 =
        // 10 gives 3, 8 + 4 = 12 gives 5, and 11 + 2 = 13 gives 10.
        EXPECT_EQ(RollAirHits(t.game, kBoat), c.result);
        EXPECT_TRUE(t.screen.lines.empty());
    }
}

TEST(RollAirFollowUp, OnlyFiveGivesOneLastPass) {
    struct Case {
        std::string name;
        Arrange setup;
        int first;
        int second;
        int result;
    };
    // Type IX veterans give -2 where the base gives +1, so 5 becomes 3 and ends the passes.
    const auto nineVeterans = [](Table& t) {
        t.Boat().Type = 9;
        t.Boat().CrewLevel = 3;
    };
    // The base: a trained type VII crew with its deck gun: +1.
    const std::vector<Case> cases = {
        {"3 ends the passes", {}, 1, 1, kAirNoPass},
        {"4 gives another pass", {}, 1, 2, kAirPassAgain},
        {"5 gives one last pass", {}, 2, 2, kAirLastPass},
        {"6 gives another pass", {}, 2, 3, kAirPassAgain},
        {"13 gives another pass", {}, 6, 6, kAirPassAgain},
        {"type IX veterans: 3", nineVeterans, 2, 3, kAirNoPass},
        {"type IX veterans: 4", nineVeterans, 3, 3, kAirPassAgain},
        {"type IX veterans: 5", nineVeterans, 3, 4, kAirLastPass},
        {"elite type VII: 5", [](Table& t) { t.Boat().CrewLevel = 4; }, 2, 3, kAirLastPass},
        {"no deck gun, type VII", [](Table& t) { t.Boat().bDeckGun = false; }, 6, 6, kAirNoPass},
        {"no deck gun, type IX",
         [](Table& t) {
             t.Boat().Type = 9;
             t.Boat().bDeckGun = false;
         },
         6, 6, kAirNoPass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        if (c.setup) {
            c.setup(t);
        }
        t.dice.D6({c.first, c.second});

        // With the base +1, a modified 3 or less ends the passes, 4 or 6 and above give another,
        // and exactly 5 gives a last one. An elite type VII crew adds 0, so 5 stays 5. Without the
        // deck gun even a 12 gives no pass, for either type.
        EXPECT_EQ(RollAirFollowUp(t.game, kBoat), c.result);
    }
}

}  // namespace
}  // namespace brinemark::rules
