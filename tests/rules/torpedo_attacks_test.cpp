/*
 * Tests the torpedo rules: attack-code lookup by range band and 2d6 sum, merchant volleys,
 * stragglers and volleys at covering escorts. The TorpedoTest fixture sets up a daytime 1942
 * convoy with U-boat 1 at range 1 in sector 4. Its Torpedo, Hit and Miss helpers queue dice in the
 * order one torpedo draws them: two hit dice, the dud die, then a damage die only for a hit.
 * Because every test scripts exactly the dice it expects, a volley that draws more or fewer dice
 * changes what every later torpedo sees. Card, Straggler, Damaged and Sunk build the cards,
 * straggler records and expected screen lines the rules are compared against.
 */
#include "rules/torpedo_attacks.h"

#include "rules/board.h"
#include "rules/merchant_cards.h"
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

// StragglerSlot 0 leaves the card unlinked. A nonzero value ties the card to that straggler
// record, whose hits the rules may then update (see the "copy of a straggler" tests).
MerchantCard Card(const std::string& name, double tonnage, double hits, int stragglerSlot = 0) {
    MerchantCard card;
    card.Tag = "t2";
    card.OriginalTag = "t2";
    card.Name = name;
    card.Tonnage = tonnage;
    card.Hits = hits;
    card.StragglerSlot = stragglerSlot;
    return card;
}

// Table is fixed at 2, so expected records match the ones the rules write when a card tagged "t2"
// falls behind, such as Кларисса or Атения after a damaging volley.
StragglerRecord Straggler(const std::string& name, int tonnage, int hits) {
    StragglerRecord straggler;
    straggler.Name = name;
    straggler.Table = 2;
    straggler.Tonnage = tonnage;
    straggler.Hits = hits;
    return straggler;
}

LoggedLine Damaged(const std::string& name, int damage) {
    // The two spaces before the number are part of the expected text; the comparison is exact.
    return {name + " поврежден на  " + std::to_string(damage), kYellow};
}

LoggedLine Sunk(const std::string& name) {
    return {name + " потоплен", kRed};
}

// A convoy under way by day, U-boat 1 (a trained crew) at close range in sector 4.
class TorpedoTest : public ::testing::Test {
  protected:
    // Range 1 with a trained crew gives a highest hitting 2d6 of 8 in plain mode, so Hit always
    // lands and Miss never does.
    TorpedoTest() {
        GameState& s = game.state;
        s.Year = 1942;
        s.bDay = true;
        s.Career.ConvoyCount = 1;
        s.BoatCount = 2;
        Boat().Type = 7;
        Boat().Hull = 7;
        Boat().CrewLevel = 2;
        Boat().Pos = 4;
        Boat().Range = 1;
    }

    BoatRecord& Boat(int boat = 1) { return game.state.Boats[boat]; }

    // One torpedo: its two dice, the dud die and, for a hit, the damage die (0: none rolled).
    void Torpedo(int first, int second, int dud, int damageDie = 0) {
        dice.D6({first, second, dud});
        if (damageDie != 0) {
            dice.D6({damageDie});
        }
    }
    // Dice 1 and 1 (sum 2) hit at any hit number, and a dud die of 6 is never a dud.
    void Hit(int damageDie) { Torpedo(1, 1, 6, damageDie); }
    // Dice 6 and 6 make 12, above the highest hit number any case here reaches (9 for an elite
    // crew at close range).
    void Miss() { Torpedo(6, 6, 6); }

    ScriptedDice dice;
    RecordingScreen screen;
    Game game{dice, screen};
};

// Each table is indexed by sum - 2, so entry 0 is a roll of 2 and entry 10 a roll of 12. Ranges
// 1–2 read the close table, 3–4 the medium table and 5–6 the long table.
TEST(GetAttackCode, CodeByRangeBandAndDiceSum) {
    const std::vector<std::string> close = {"L4A", "L4A", "L4N", "M2N", "S2 ", "L4N",
                                            "S2 ", "M2N", "L4N", "L4A", "L2&"};
    const std::vector<std::string> medium = {"L2&", "L3N", "L3E", "M2N", "M2 ", "L4N",
                                             "M2 ", "M2 ", "L3E", "L3N", "L4N"};
    const std::vector<std::string> longRange = {"L4A", "M2N", "M2 ", "M2E", "L2O", "L2O",
                                                "L2O", "M2E", "M2 ", "M2N", "4LA"};
    struct Band {
        std::vector<int> ranges;
        const std::vector<std::string>* codes;
    };
    for (const Band& band :
         std::vector<Band>{{{1, 2}, &close}, {{3, 4}, &medium}, {{5, 6}, &longRange}}) {
        for (int range : band.ranges) {
            for (int sum = 2; sum <= 12; ++sum) {
                SCOPED_TRACE("range " + std::to_string(range) + ", sum " + std::to_string(sum));
                ScriptedDice dice;
                // Splits the sum into two legal dice: sums up to 7 become 1 and sum - 1, higher
                // sums become sum - 6 and 6 (9 gives 3 and 6).
                dice.D6({sum <= 7 ? 1 : sum - 6, sum <= 7 ? sum - 1 : 6});
                RecordingScreen screen;
                Game game(dice, screen);

                EXPECT_EQ(GetAttackCode(game, range),
                          (*band.codes)[static_cast<std::size_t>(sum - 2)]);
                EXPECT_TRUE(screen.lines.empty());
            }
        }
    }
}

// Ranges 0, 7 and -1 fall outside every band and throw TableIndexError; the dice script is empty.
TEST(GetAttackCode, RangeOutsideTheBandsRollsNothing) {
    for (int range : {0, 7, -1}) {
        SCOPED_TRACE(range);
        ScriptedDice dice;
        RecordingScreen screen;
        Game game(dice, screen);
        EXPECT_THROW(GetAttackCode(game, range), TableIndexError);
    }
}

// The expected highest hit numbers imply a base of 8 at close range, 7 at medium and 6 at long.
// The day penalty brings close and medium down to 6 and leaves long alone. A night attack at night
// adds 1. A green crew takes 1 off and an elite crew adds 1. For example, a green crew under the
// day penalty at range 1 gets 8 - 2 - 1 = 5, and an elite crew at night at range 5 gets 6 + 1 + 1
// = 8.
TEST_F(TorpedoTest, HitNumberAndModifier) {
    struct Case {
        std::string name;
        int range;
        int mode;
        bool bDay;
        int crewLevel;
        int highestHit;  // the highest 2d6 that hits
    };
    const std::vector<Case> cases = {
        {"range 1", 1, kFirePlain, true, 2, 8},
        {"range 2", 2, kFirePlain, true, 2, 8},
        {"range 3", 3, kFirePlain, true, 2, 7},
        {"range 4", 4, kFirePlain, true, 2, 7},
        {"range 5", 5, kFirePlain, true, 2, 6},
        {"range 6", 6, kFirePlain, true, 2, 6},
        {"day penalty at close range", 2, kFireDayPenalty, true, 2, 6},
        {"day penalty at medium range", 4, kFireDayPenalty, true, 2, 6},
        {"no day penalty at long range", 6, kFireDayPenalty, true, 2, 6},
        {"no day penalty at night", 1, kFireDayPenalty, false, 2, 8},
        {"night attack at night", 3, kFireNight, false, 2, 8},
        {"no night bonus by day", 3, kFireNight, true, 2, 7},
        {"no night bonus in plain mode", 3, kFirePlain, false, 2, 7},
        {"green crew", 1, kFirePlain, true, 1, 7},
        {"trained crew", 1, kFirePlain, true, 2, 8},
        {"veterans", 1, kFirePlain, true, 3, 8},
        {"elite crew", 1, kFirePlain, true, 4, 9},
        {"green crew, day penalty at close range", 1, kFireDayPenalty, true, 1, 5},
        {"elite crew at night at long range", 5, kFireNight, false, 4, 8},
    };
    // Each case is rolled twice: at the highest hit number, where damage die 1 takes 4 and leaves
    // 6 of 10, and one above it, where hits stay at 10 and no damage die is queued.
    for (const Case& c : cases) {
        for (const bool bJustMissed : {false, true}) {
            SCOPED_TRACE(c.name + (bJustMissed ? ": one more misses" : ": hits"));
            ScriptedDice dice;
            RecordingScreen screen;
            Game game(dice, screen);
            game.state.bDay = c.bDay;
            game.state.Career.ConvoyCount = 1;
            // The fixture's boat 1 is copied into this local game, which uses its own dice and
            // screen.
            game.state.Boats[1] = Boat();
            game.state.Boats[1].Range = c.range;
            game.state.Boats[1].CrewLevel = c.crewLevel;
            game.state.Targets[3] = Card("Атения", 5000, 10);
            const int roll = c.highestHit + (bJustMissed ? 1 : 0);
            dice.D6({roll <= 7 ? 1 : roll - 6, roll <= 7 ? roll - 1 : 6, 6});
            if (!bJustMissed) {
                dice.D6({1});
            }

            TorpedoAttack(game, 3, 1, c.mode, 1);

            EXPECT_EQ(game.state.Targets[3].Hits, bJustMissed ? 10 : 6);
        }
    }
}

TEST_F(TorpedoTest, DamageByDie) {
    struct Case {
        int die;
        int damage;
    };
    // Damage dice 1, 2 and 3 deal 4, 3 and 2; any die from 4 to 6 deals 1.
    for (const Case& c : std::vector<Case>{{1, 4}, {2, 3}, {3, 2}, {4, 1}, {5, 1}, {6, 1}}) {
        SCOPED_TRACE(c.die);
        ScriptedDice dice;
        dice.D6({1, 1, 6, c.die});
        RecordingScreen screen;
        Game game(dice, screen);
        game.state.Boats[1] = Boat();
        game.state.Targets[3] = Card("Атения", 5000, 10);

        TorpedoAttack(game, 3, 1, kFirePlain, 1);

        EXPECT_EQ(game.state.Targets[3].Hits, 10 - c.damage);
        EXPECT_EQ(screen.lines, (Lines{Damaged("Атения", c.damage)}));
    }
}

// A dud die of 1 cancels the hit before a damage die is drawn. A dud die on a miss changes
// nothing, and with no damage the merchant never falls behind.
TEST_F(TorpedoTest, DudDieOfOneSpoilsAHit) {
    game.state.Targets[3] = Card("Атения", 5000, 3);
    Torpedo(1, 1, 1);  // a dud: no damage die
    Torpedo(6, 6, 1);  // a miss with a dud die
    Torpedo(6, 6, 2);  // a plain miss

    TorpedoAttack(game, 3, 3, kFirePlain, 1);

    EXPECT_EQ(game.state.Targets[3].Hits, 3);
    EXPECT_TRUE(screen.lines.empty());
    EXPECT_EQ(game.state.Stragglers[1], StragglerRecord{});
}

// With best torpedoes the dud die of 1 is ignored, so damage die 6 takes 1 and leaves 2 of 3. The
// flag is still set after the volley.
TEST_F(TorpedoTest, DudNeverWithBestTorpedoes) {
    game.state.bBestTorpedoes = true;
    game.state.Targets[3] = Card("Атения", 5000, 3);
    Torpedo(1, 1, 1, 6);
    Torpedo(6, 6, 1);  // best torpedoes still miss on a high roll

    TorpedoAttack(game, 3, 2, kFirePlain, 1);

    EXPECT_EQ(game.state.Targets[3].Hits, 2);
    EXPECT_EQ(screen.lines, (Lines{Damaged("Атения", 1)}));
    EXPECT_TRUE(game.state.bBestTorpedoes);
}

// Two hits minus 4 damage leaves -2; hits are not clamped at zero. Only one torpedo is scripted
// for a four-torpedo volley and a two-torpedo volley, so a sunk target must draw no more dice. The
// loss adds 5000 to each tonnage and appends to log row 1.
TEST_F(TorpedoTest, SinkingStopsTheVolleyAndTheNextVolleyRollsNothing) {
    game.state.LogTable[1][3] = "Эмпайр Сторм( 7000)|";
    game.state.Career.ConvoyTonnage = 7000;
    game.state.Career.TotalTonnage = 20000;
    game.state.Career.ShipsLost = 4;
    game.state.Career.ConvoyShipsLost = 1;
    game.state.Targets[3] = Card("Атения", 5000, 2);
    Hit(1);  // 4 damage; the other three torpedoes are never fired

    TorpedoAttack(game, 3, 4, kFirePlain, 1);
    TorpedoAttack(game, 3, 2, kFirePlain, 1);

    const GameState& s = game.state;
    EXPECT_EQ(s.Targets[3].Hits, -2);
    EXPECT_EQ(screen.lines, (Lines{Sunk("Атения")}));
    EXPECT_EQ(s.Career.ConvoyTonnage, 12000);
    EXPECT_EQ(s.Career.TotalTonnage, 25000);
    EXPECT_EQ(s.Career.ShipsLost, 5);
    EXPECT_EQ(s.Career.ConvoyShipsLost, 2);
    EXPECT_EQ(s.LogTable[1][3], "Эмпайр Сторм( 7000)|Атения( 5000)|");
    EXPECT_EQ(s.Stragglers[1], StragglerRecord{});
}

// Damage runs 1, none, 1, 2 against 4 hits, reaching exactly 0. That counts as sunk, so no
// straggler is written.
TEST_F(TorpedoTest, TwoDamagingHitsThenTheLossAndNoStraggler) {
    game.state.Targets[2] = Card("Кларисса", 3000, 4);
    Hit(4);
    Miss();
    Hit(5);
    Hit(3);

    TorpedoAttack(game, 2, 4, kFirePlain, 1);

    EXPECT_EQ(game.state.Targets[2].Hits, 0);
    EXPECT_EQ(screen.lines,
              (Lines{Damaged("Кларисса", 1), Damaged("Кларисса", 1), Sunk("Кларисса")}));
    EXPECT_EQ(game.state.Stragglers[1], StragglerRecord{});
}

// Damage 3 and then 1 leaves 1 of 5. The merchant goes once, after the volley, into the first
// empty slot (2) with that 1 hit, and slot 1 is left as it was.
TEST_F(TorpedoTest, DamagedMerchantFallsBehindOnceWithWhatTheVolleyLeft) {
    GameState& s = game.state;
    s.Stragglers[1] = Straggler("Эмпайр Сторм", 7000, 2);
    s.Targets[1] = Card("Кларисса", 3000, 5);
    Hit(2);
    Hit(4);
    Miss();

    TorpedoAttack(game, 1, 3, kFireNight, 1);

    EXPECT_EQ(s.Targets[1].Hits, 1);
    EXPECT_EQ(screen.lines, (Lines{Damaged("Кларисса", 3), Damaged("Кларисса", 1)}));
    EXPECT_EQ(s.Stragglers[1], Straggler("Эмпайр Сторм", 7000, 2));
    EXPECT_EQ(s.Stragglers[2], Straggler("Кларисса", 3000, 1));
    EXPECT_EQ(s.Stragglers[3], StragglerRecord{});
}

TEST_F(TorpedoTest, MerchantWhoseHitsAreUsedUpIsSkipped) {
    // Values below 1, including 0.5, count as used up: nothing is rolled, printed or changed.
    for (double hits : {0.0, -1.0, 0.5}) {
        SCOPED_TRACE(hits);
        game.state.Targets[1] = Card("Кларисса", 3000, hits);
        const GameState before = game.state;

        TorpedoAttack(game, 1, 6, kFirePlain, 1);

        EXPECT_EQ(game.state, before);
    }
    EXPECT_TRUE(screen.lines.empty());
}

// U-boat 1 by the stragglers' box, firing at copies of the stragglers.
class StragglerSectorTest : public TorpedoTest {
  protected:
    // Slots 1 and 4 both hold Кларисса with different hits, and the target card is linked to slot
    // 1.
    StragglerSectorTest() {
        GameState& s = game.state;
        Boat().Pos = kStragglerSector;
        s.Convoy.bStragglers = true;
        s.Stragglers[1] = Straggler("Кларисса", 3000, 3);
        s.Stragglers[2] = Straggler("Эмпайр Сторм", 7000, 2);
        s.Stragglers[4] = Straggler("Кларисса", 3000, 1);  // a second record of the same ship
        s.Targets[3] = Card("Кларисса", 3000, 3, 1);
    }
};

// Damage die 6 takes 3 to 2, and that value is written into both Кларисса records (slot 4 goes
// from 1 to 2). Эмпайр Сторм in slot 2 happened to already hold 2.
TEST_F(StragglerSectorTest, DamageIsWrittenIntoEveryStragglerOfThatName) {
    Hit(6);

    TorpedoAttack(game, 3, 1, kFirePlain, 1);

    const GameState& s = game.state;
    EXPECT_EQ(screen.lines, (Lines{Damaged("Кларисса", 1)}));
    EXPECT_EQ(s.Stragglers[1].Hits, 2);
    EXPECT_EQ(s.Stragglers[4].Hits, 2);
    EXPECT_EQ(s.Stragglers[2].Hits, 2);
    EXPECT_EQ(s.Stragglers[3], StragglerRecord{}) << "no new straggler from sector 10";
}

// Damage 2 and then 4 takes 3 to -3, and both same-named records receive that negative value.
TEST_F(StragglerSectorTest, SinkingLeavesTheStragglersSunk) {
    Hit(3);
    Hit(1);

    TorpedoAttack(game, 3, 2, kFirePlain, 1);

    const GameState& s = game.state;
    EXPECT_EQ(screen.lines, (Lines{Damaged("Кларисса", 2), Sunk("Кларисса")}));
    EXPECT_EQ(s.Stragglers[1].Hits, -3);
    EXPECT_EQ(s.Stragglers[4].Hits, -3);
    EXPECT_EQ(s.Stragglers[3], StragglerRecord{});
    EXPECT_EQ(s.Career.ShipsLost, 1);
}

// Two cards of one name can both fall behind in a convoy (a file that holds the name twice, a
// table brought back into play); one sunk or lost before the volley must not come back afloat.
TEST_F(StragglerSectorTest, StragglersOfThatNameGoneBeforeTheVolleyStayGone) {
    GameState& s = game.state;
    s.Stragglers[5] = Straggler("Кларисса", 3000, -2);  // sunk
    s.Stragglers[6] = Straggler("Кларисса", 3000, 0);   // lost in a storm
    Hit(6);

    TorpedoAttack(game, 3, 1, kFirePlain, 1);

    EXPECT_EQ(s.Stragglers[1].Hits, 2);
    EXPECT_EQ(s.Stragglers[4].Hits, 2);
    EXPECT_EQ(s.Stragglers[5].Hits, -2);
    EXPECT_EQ(s.Stragglers[6].Hits, 0);
}

// Even with no damage the card's 3 hits are copied back, raising slot 4 from 1 to 3.
TEST_F(StragglerSectorTest, MissesStillWriteTheTargetsHitsBack) {
    Miss();
    Miss();

    TorpedoAttack(game, 3, 2, kFirePlain, 1);

    EXPECT_TRUE(screen.lines.empty());
    EXPECT_EQ(game.state.Stragglers[1].Hits, 3);
    EXPECT_EQ(game.state.Stragglers[4].Hits, 3);
}

// Outside the straggler sector a hit on the linked copy lowers only the card (3 to 2). Slot 2
// keeps its 3 hits and no new straggler record appears.
TEST_F(TorpedoTest, CopyOfAStragglerHitFromElsewhereLeavesTheStragglerAlone) {
    GameState& s = game.state;
    s.Stragglers[2] = Straggler("Кларисса", 3000, 3);
    s.Targets[3] = Card("Кларисса", 3000, 3, 2);
    Hit(4);

    TorpedoAttack(game, 3, 1, kFirePlain, 1);

    EXPECT_EQ(screen.lines, (Lines{Damaged("Кларисса", 1)}));
    EXPECT_EQ(s.Targets[3].Hits, 2);
    EXPECT_EQ(s.Stragglers[2], Straggler("Кларисса", 3000, 3));
    EXPECT_EQ(s.Stragglers[1], StragglerRecord{}) << "the copy is not added a second time";
    EXPECT_EQ(s.Stragglers[3], StragglerRecord{});
}

// A sinking is written through to the linked record even outside the straggler sector: 3 - 4 = -1.
TEST_F(TorpedoTest, CopyOfAStragglerSunkFromElsewhereSinksTheStraggler) {
    GameState& s = game.state;
    s.Stragglers[2] = Straggler("Кларисса", 3000, 3);
    s.Targets[3] = Card("Кларисса", 3000, 3, 2);
    Hit(1);

    TorpedoAttack(game, 3, 1, kFirePlain, 1);

    EXPECT_EQ(screen.lines, (Lines{Sunk("Кларисса")}));
    EXPECT_EQ(s.Stragglers[2].Hits, -1);
    EXPECT_EQ(s.Career.ShipsLost, 1);
}

// Two U-boats outside sector 10 attack in one turn while a straggler trails behind: the first
// sinks it, the second draws it again as its target and must find it gone.
TEST_F(TorpedoTest, StragglerSunkByOneBoatIsNeverBookedAgain) {
    GameState& s = game.state;
    s.Convoy.bStragglers = true;
    s.Stragglers[1] = Straggler("Кларисса", 3000, 2);
    Boat(2) = Boat();
    Boat(2).Pos = 7;

    // SelectTargets must place the trailing straggler in target slot 3 for the rest of the test to
    // apply.
    SelectTargets(game);
    ASSERT_EQ(s.Targets[3].Name, "Кларисса");
    Hit(1);
    TorpedoAttack(game, 3, 2, kFirePlain, 1);

    SelectTargets(game);
    // Only one torpedo's dice are scripted, so U-boat 2's volley must find the straggler sunk and
    // draw nothing.
    TorpedoAttack(game, 3, 2, kFirePlain, 2);

    EXPECT_EQ(screen.lines, (Lines{Sunk("Кларисса")}));
    EXPECT_EQ(s.Career.ShipsLost, 1);
    EXPECT_EQ(s.LogTable[1][3], "Кларисса( 3000)|");
    EXPECT_LT(s.Stragglers[1].Hits, 0);
}

// A damaged straggler copy hit again by the next U-boat of the turn stays one straggler.
TEST_F(TorpedoTest, DamagedStragglerCopyIsNotAddedAgain) {
    GameState& s = game.state;
    s.Convoy.bStragglers = true;
    s.Stragglers[1] = Straggler("Кларисса", 3000, 4);

    // The single Hit takes the copy from 4 to 3, yet the straggler record stays at 4 and no second
    // record is created.
    SelectTargets(game);
    Hit(4);
    TorpedoAttack(game, 3, 1, kFirePlain, 1);

    for (int slot = 2; slot <= kStragglerSlots; ++slot) {
        EXPECT_EQ(s.Stragglers[slot], StragglerRecord{}) << "slot " << slot;
    }
    EXPECT_EQ(s.Stragglers[1].Hits, 4);
}

// One attack fires two volleys at slot 3 (an "L4A" or "M2N"): the first damages the merchant
// and it falls behind, the second finds the same ship, now a straggler.
TEST_F(TorpedoTest, MerchantThatFellBehindStaysThatStragglerForTheRestOfTheAttack) {
    struct Case {
        std::string name;
        int secondDamageDie;
        Lines lines;
        int stragglerHits;  // straggler slot 1 after the attack
        int shipsLost;
    };
    const std::vector<Case> cases = {
        {"damaged, then sunk", 1, {Damaged("Голдмаус", 1), Sunk("Голдмаус")}, -2, 1},
        {"damaged twice", 5, {Damaged("Голдмаус", 1), Damaged("Голдмаус", 1)}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDice dice;
        RecordingScreen screen;
        Game game(dice, screen);
        GameState& s = game.state;
        s.Career.ConvoyCount = 1;
        s.Boats[1] = Boat();
        s.Targets[3] = Card("Голдмаус", 7446, 3);
        dice.D6({1, 1, 6, 4});                  // 1 damage: 2 hits left
        dice.D6({1, 1, 6, c.secondDamageDie});  // 4 or 1 damage

        TorpedoAttack(game, 3, 1, kFireNight, 1);
        TorpedoAttack(game, 3, 1, kFireNight, 1);

        EXPECT_EQ(screen.lines, c.lines);
        EXPECT_EQ(s.Stragglers[1].Name, "Голдмаус");
        EXPECT_EQ(s.Stragglers[1].Hits, c.stragglerHits);
        EXPECT_EQ(s.Stragglers[2], StragglerRecord{}) << "one ship, one straggler";
        EXPECT_EQ(s.Career.ShipsLost, c.shipsLost);
        EXPECT_EQ(s.LogTable[1][3], c.shipsLost == 0 ? "" : "Голдмаус( 7446)|");

        // The next move finds it where the attack left it: afloat with its hits, or gone.
        EXPECT_EQ(bAnyStragglerAfloat(s), c.shipsLost == 0);
    }
}

// With straggler slots 1 to 9 taken, the ship that fell behind first loses slot 10 to the next;
// sinking the first afterwards books it, and leaves the ship now in slot 10 afloat.
TEST_F(TorpedoTest, ShipThatLostSlotTenToANewStragglerNoLongerSinksIt) {
    GameState& s = game.state;
    for (int slot = 1; slot < kStragglerSlots; ++slot) {
        s.Stragglers[slot] = Straggler("Эмпайр Сторм", 7000, 2);
    }
    s.Targets[2] = Card("Кларисса", 3000, 3);
    s.Targets[3] = Card("Голдмаус", 7446, 3);
    Hit(4);  // Goldmouth falls behind into slot 10
    Hit(4);  // then Clarissa, over it
    Hit(1);  // Goldmouth sunk

    TorpedoAttack(game, 3, 1, kFirePlain, 1);
    TorpedoAttack(game, 2, 1, kFirePlain, 1);
    TorpedoAttack(game, 3, 1, kFirePlain, 1);

    EXPECT_EQ(screen.lines,
              (Lines{Damaged("Голдмаус", 1), Damaged("Кларисса", 1), Sunk("Голдмаус")}));
    EXPECT_EQ(s.Stragglers[kStragglerSlots], Straggler("Кларисса", 3000, 2));
    EXPECT_EQ(s.Career.ShipsLost, 1);
}

// U-boat 1 in sector 1, covered by stations A and K.
class TorpedoEscortTest : public TorpedoTest {
  protected:
    // The escort's station is its BoxNo, and 0 means off the board. Boat 1 in sector 1 is covered
    // by K (10) and A (1).
    TorpedoEscortTest() {
        Boat().Pos = 1;
        Escort(1, "Хесперус", kDestroyer, 0);  // off the board
        Escort(2, "Ванесса", kDestroyer, 10);  // K
        Escort(3, "Джентиан", kCorvette, 1);   // A
        game.state.Targets[3] = Card("Атения", 5000, 3);
    }

    // Destroyers start with hull 2 and any other kind with hull 1, matching what the escort tests
    // expect after hits.
    ShipRecord& Escort(int slot, const std::string& name, int kind, int station) {
        ShipRecord& ship = game.state.Ships[slot];
        ship.Name = name;
        ship.Kind = kind;
        ship.Hull = kind == kDestroyer ? 2 : 1;
        ship.BoxNo = station;
        return ship;
    }
};

// The destroyer at K takes the volley ahead of the corvette at A. Damage die 4 takes its hull from
// 2 to 1 and marks it damaged, the miss does nothing, and die 6 sinks it. The loss is booked with
// tonnage 0, and target slot 3 is untouched.
TEST_F(TorpedoEscortTest, DestroyerSurvivesOneHitForOneAndSinksOnTheNext) {
    Hit(4);
    Miss();
    Hit(6);

    TorpedoEscort(game, 1, 4, kFirePlain, 1);

    const ShipRecord& ship = game.state.Ships[2];
    EXPECT_EQ(screen.lines,
              (Lines{{"Корабль эскорта Ванесса поврежден на  1", kYellow}, Sunk("Ванесса")}));
    EXPECT_EQ(ship.Hull, 0);
    EXPECT_EQ(ship.BoxNo, 0);
    EXPECT_TRUE(ship.bDamaged);
    EXPECT_EQ(game.state.Career.ShipsLost, 1);
    EXPECT_EQ(game.state.Career.ConvoyTonnage, 0);
    EXPECT_EQ(game.state.LogTable[1][3], "Ванесса( 0)|");
    EXPECT_EQ(game.state.Ships[3].Hull, 1) << "the other covering escort is untouched";
    EXPECT_EQ(game.state.Targets[3].Hits, 3);
}

// One damage leaves hull 1 with the ship still at station 10. The next hit deals 2 and would push
// the hull to -1, and the ship is then taken off the board.
TEST_F(TorpedoEscortTest, DamagedDestroyerKeepsItsStationAndCanBeChosenAgain) {
    Hit(5);

    TorpedoEscort(game, 1, 1, kFirePlain, 1);

    const ShipRecord& ship = game.state.Ships[2];
    EXPECT_EQ(ship.Hull, 1);
    EXPECT_TRUE(ship.bDamaged);
    EXPECT_EQ(ship.BoxNo, 10);

    Hit(3);
    TorpedoEscort(game, 1, 1, kFirePlain, 1);

    EXPECT_EQ(ship.Hull, 0) << "a hull pushed below 0 is set to exactly 0";
    EXPECT_EQ(ship.BoxNo, 0);
    EXPECT_EQ(screen.lines.back(), Sunk("Ванесса"));
}

// Damage die 2 would deal 3, but a corvette sinks on any hit regardless.
TEST_F(TorpedoEscortTest, CorvetteSinksOnAnyHit) {
    game.state.Ships[2].BoxNo = 5;  // K leaves: A's corvette is the first that covers
    Hit(2);

    TorpedoEscort(game, 1, 2, kFirePlain, 1);

    EXPECT_EQ(screen.lines, (Lines{Sunk("Джентиан")}));
    EXPECT_EQ(game.state.Ships[3].Hull, 0);
    EXPECT_EQ(game.state.Ships[3].BoxNo, 0);
}

// U-boat 2 at range 6 with a green crew hits only on 6 - 1 = 5 or less. The roll of 3 + 3 = 6,
// which U-boat 1 would turn into a hit at 8, misses for U-boat 2.
TEST_F(TorpedoEscortTest, SecondBoatSetsTheRollAndNoCoverSendsTheVolleyToSlotThree) {
    Boat(2) = Boat();
    Boat(2).Range = 6;
    Boat(2).CrewLevel = 1;  // needs 5 or less
    {
        SCOPED_TRACE("at the escort");
        Torpedo(3, 3, 6);  // 6 would hit for U-boat 1

        TorpedoEscort(game, 1, 1, kFirePlain, 2);

        EXPECT_EQ(game.state.Ships[2].Hull, 2);
    }
    {
        SCOPED_TRACE("no escort covers sector 5");
        // With no station covering sector 5 the volley goes to target slot 3. The first torpedo
        // misses. The second rolls 4 + 1 = 5, hits, and damage die 4 takes 3 to 2, so Атения falls
        // behind into slot 1 with 2 hits.
        Boat().Pos = 5;
        Torpedo(3, 3, 6);
        Torpedo(4, 1, 6, 4);

        TorpedoEscort(game, 1, 2, kFirePlain, 2);

        EXPECT_EQ(game.state.Targets[3].Hits, 2);
        EXPECT_EQ(screen.lines, (Lines{Damaged("Атения", 1)}));
        EXPECT_EQ(game.state.Stragglers[1], Straggler("Атения", 5000, 2));
    }
}

}  // namespace
}  // namespace brinemark::rules
