/*
 * Tests drawing merchant cards from the CsvTables deck by tag, choosing the three convoy targets,
 * recording stragglers and checking station K. A drawn card is marked by an empty Tag while
 * OriginalTag keeps its table. When a table has no undrawn card left, its tags are restored and
 * TableReshuffles counts that for the table's number. SelectTargets draws one card per target
 * slot, or copies straggler slots 1 to 3 when the convoy has stragglers, and then sorts the
 * targets by tonnage. AddStraggler copies a target into the first free straggler slot. Dice are
 * scripted as pairs of sides and value.
 */
#include "rules/merchant_cards.h"

#include "rules/board.h"
#include "tests/rules/battle_helpers.h"
#include "tests/support/recording_screen.h"
#include "tests/support/scripted_dice.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace brinemark::rules {
namespace {

using battle::Card;
using testing::RecordingScreen;
using testing::ScriptedDice;
using testing::ScriptedRoll;

// The form a card takes in the deck after DrawCard has taken it: only its Tag is cleared.
MerchantCard Drawn(MerchantCard card) {
    card.Tag.clear();
    return card;
}

// A default card, which is what an empty target slot compares equal to.
MerchantCard EmptyTarget() {
    return MerchantCard{};
}

class MerchantCards : public ::testing::Test {
  protected:
    // Cards are appended in order, so the n-th card dealt sits at CsvTables[n], counting from 1.
    void Deal(const std::vector<MerchantCard>& cards) {
        for (const MerchantCard& card : cards) {
            s.CsvTables.Append(card);
        }
    }

    // The targets' names in slot order, as a quick picture of the ordering.
    std::vector<std::string> TargetNames() const {
        std::vector<std::string> names;
        for (const MerchantCard& target : s.Targets) {
            names.push_back(target.Name);
        }
        return names;
    }

    ScriptedDice dice;
    RecordingScreen screen;
    Game game{dice, screen};
    GameState& s = game.state;
};

// Each d6 roll names one card, 1 to 6. Cards 1 to 5 are rejected because their tags differ from
// "t1" by case, a blank or the table, so the sixth roll draws card 6. Only the drawn card loses
// its tag. The returned card still carries "t1".
TEST_F(MerchantCards, DrawCardRerollsUntilACardOfTheTable) {
    // Only an exact, case-sensitive tag belongs to the table.
    Deal({Card("t2", 7031, "Empire Moonbeam", 3), Card("T1", 5000, "Capital", 2),
          Card(" t1", 5000, "Leading Blank", 2), Card("t1 ", 5000, "Trailing Blank", 2),
          Card("t4", 5000, "Other Table", 2), Card("t1", 4952, "Empire Gilbert", 2)});
    dice.Script({{6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}});

    const MerchantCard card = DrawCard(game, "t1");

    EXPECT_EQ(card, Card("t1", 4952, "Empire Gilbert", 2));
    EXPECT_EQ(s.CsvTables[6], Drawn(Card("t1", 4952, "Empire Gilbert", 2)));
    EXPECT_EQ(s.CsvTables[6].OriginalTag, "t1");
    for (int i = 1; i <= 5; ++i) {
        EXPECT_FALSE(s.CsvTables[i].Tag.empty()) << i;
    }
    EXPECT_TRUE(screen.lines.empty());
}

// With three cards the card die is a d3. The second draw first rolls 1 again, finds card 1 already
// drawn (empty tag) and rerolls to 2.
TEST_F(MerchantCards, DrawCardNeverDrawsACardTwice) {
    Deal({Card("t1", 4952, "Empire Gilbert", 2), Card("t1", 3000, "Fort Lac", 1),
          Card("t3", 8093, "British Freedom", 3)});
    dice.Script({{3, 1}});
    EXPECT_EQ(DrawCard(game, "t1").Name, "Empire Gilbert");
    dice.Script({{3, 1}, {3, 2}});
    EXPECT_EQ(DrawCard(game, "t1").Name, "Fort Lac");
}

// Both "t1" cards are drawn, so the draw restores the tags of the cards whose OriginalTag is "t1"
// (cards 1 and 3) and counts one reshuffle of table 1. The rolls then skip card 2 (still drawn)
// and card 4 (a "t3" card) and draw card 3, which loses its tag again.
TEST_F(MerchantCards, DrawCardBringsAUsedUpTableBackIntoPlay) {
    Deal({Drawn(Card("t1", 4952, "Empire Gilbert", 2)),
          Drawn(Card("t2", 7031, "Empire Moonbeam", 3)), Drawn(Card("t1", 3000, "Fort Lac", 1)),
          Card("t3", 8093, "British Freedom", 3)});
    // The drawn "t2" card stays drawn, the "t3" card is not a "t1" card.
    dice.Script({{4, 2}, {4, 4}, {4, 3}});

    EXPECT_EQ(DrawCard(game, "t1"), Card("t1", 3000, "Fort Lac", 1));

    EXPECT_EQ(s.CsvTables[1].Tag, "t1");
    EXPECT_EQ(s.CsvTables[2].Tag, "");
    EXPECT_EQ(s.CsvTables[3].Tag, "");
    EXPECT_EQ(s.CsvTables[4].Tag, "t3");
    EXPECT_EQ(s.TableReshuffles[1], 1);
    EXPECT_EQ(s.TableReshuffles[2], 0);
}

// Each row gives the rolls of one draw and the reshuffle count of table 1 afterwards. In the third
// draw the roll of 2 names the "t3" card, which is rejected before the roll of 1.
TEST_F(MerchantCards, DrawCardCountsEveryTimeATableComesBackIntoPlay) {
    // A table of one card: after the first draw every draw brings it back first, while the
    // number of drawn cards stays at one.
    Deal({Card("t1", 4952, "Empire Gilbert", 2), Card("t3", 8093, "British Freedom", 3)});
    struct Draw {
        std::vector<ScriptedRoll> rolls;
        int reshufflesOfT1;
    };
    const std::vector<Draw> draws = {
        {{{2, 1}}, 0},
        {{{2, 1}}, 1},
        {{{2, 2}, {2, 1}}, 2},
    };
    for (const Draw& draw : draws) {
        for (const ScriptedRoll& roll : draw.rolls) {
            dice.Script({roll});
        }
        EXPECT_EQ(DrawCard(game, "t1"), Card("t1", 4952, "Empire Gilbert", 2));
        EXPECT_EQ(s.CsvTables[1].Tag, "");
        EXPECT_EQ(s.TableReshuffles[1], draw.reshufflesOfT1);
        EXPECT_EQ(s.TableReshuffles[2], 0);
        EXPECT_EQ(s.TableReshuffles[3], 0);
    }
}

// No card at all has tag "t3", so the draw throws instead of rolling without end.
TEST_F(MerchantCards, DrawCardFailsForATableWithoutCards) {
    Deal({Card("t1", 4952, "Empire Gilbert", 2)});
    EXPECT_THROW(DrawCard(game, "t3"), std::invalid_argument);
}

// Each slot rolls a d6 for the table and then a d3 over the three cards, and exactly one card
// matches. In the second case the slots draw Tanker, Large and Small in that order, and the
// tonnage sort still yields Small, Large, Tanker.
TEST(SelectTargets, DrawsOneCardPerSlotFromTheTableOfItsDie) {
    // One card per table, so each table die names exactly one card.
    struct Case {
        std::vector<int> tableDice;  // 1-2 "t1", 3-4 "t2", 5-6 "t3"
        std::vector<int> cardDice;
    };
    const std::vector<Case> cases = {
        {{2, 3, 5}, {1, 2, 3}},
        {{6, 4, 1}, {3, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.tableDice));
        ScriptedDice dice;
        RecordingScreen screen;
        Game game(dice, screen);
        GameState& s = game.state;
        s.CsvTables.Append(Card("t1", 3000, "Small", 1));
        s.CsvTables.Append(Card("t2", 5000, "Large", 2));
        s.CsvTables.Append(Card("t3", 7000, "Tanker", 3));
        // The expected target has no StragglerSlot, so SelectTargets must not leave this stale
        // value in slot 2.
        s.Targets[2].StragglerSlot = 2;  // left from an earlier straggler copy
        for (std::size_t i = 0; i < 3; ++i) {
            dice.Script({{6, c.tableDice[i]}, {3, c.cardDice[i]}});
        }

        SelectTargets(game);

        EXPECT_EQ(s.Targets[1], Card("t1", 3000, "Small", 1));
        EXPECT_EQ(s.Targets[2], Card("t2", 5000, "Large", 2));
        EXPECT_EQ(s.Targets[3], Card("t3", 7000, "Tanker", 3));
        // Each card was drawn once and no table was reshuffled, so every tag ends empty.
        for (const MerchantCard& card : s.CsvTables) {
            EXPECT_EQ(card.Tag, "");
        }
    }
}

// First round: the table die 3 picks t2 and the card die 1 gives Five (5000), 1 picks t1 and 2
// gives Three (3000), 6 picks t3 and 3 gives Seven (7000). Sorting by ascending tonnage gives
// Three, Five, Seven.
TEST_F(MerchantCards, SelectTargetsOrdersByTonnageKeepingTheDrawOrderOnTies) {
    Deal({Card("t2", 5000, "Five", 2), Card("t1", 3000, "Three", 1), Card("t3", 7000, "Seven", 3),
          Card("t2", 5000, "Five Again", 2)});
    // Per slot: the table die, then the card die.
    dice.Script({{6, 3}, {4, 1}, {6, 1}, {4, 2}, {6, 6}, {4, 3}});
    SelectTargets(game);
    EXPECT_EQ(s.Targets[1], Card("t1", 3000, "Three", 1));
    EXPECT_EQ(s.Targets[2], Card("t2", 5000, "Five", 2));
    EXPECT_EQ(s.Targets[3], Card("t3", 7000, "Seven", 3));

    // The tags are restored by hand, so the second round draws from a full deck without a
    // reshuffle.
    for (MerchantCard& card : s.CsvTables) {
        card.Tag = card.OriginalTag;
    }
    // Draw order is Five Again, Five, Three. The two 5000 cards tie, and the sort keeps Five Again
    // ahead of Five.
    dice.Script({{6, 4}, {4, 4}, {6, 3}, {4, 1}, {6, 1}, {4, 2}});
    SelectTargets(game);
    EXPECT_EQ(TargetNames(), (std::vector<std::string>{"Three", "Five Again", "Five"}));
}

// With bStragglers set and no dice scripted, slots 1 to 3 take straggler slots 1 to 3, each
// keeping its own tag. A slot takes the straggler's name, tonnage and Hits, and StragglerSlot
// points back to the straggler. Straggler 2 has Hits -1, so its copy is empty apart from tag t1.
// Sorting 4000, 0 and 3000 gives empty, Ocean Venture, Fort Lac. Straggler 4 is never read, and
// the stragglers' Hits stay as they were.
TEST_F(MerchantCards, SelectTargetsCopiesStragglerSlotsOneToThree) {
    s.Convoy.bStragglers = true;
    s.Targets[1] = Card("t2", 7031, "Empire Moonbeam", 3);
    s.Targets[2] = Card("t1", 4952, "Empire Gilbert", 2);
    s.Targets[3] = Card("t3", 8093, "British Freedom", 3);
    s.Stragglers[1] = {"Fort Lac", 1, 4000, false, 2};
    s.Stragglers[2] = {"Sunk Ship", 2, 9000, false, -1};
    s.Stragglers[3] = {"Ocean Venture", 2, 3000, true, 1};
    s.Stragglers[4] = {"Out Of Reach", 3, 9999, false, 3};

    SelectTargets(game);

    // The tag of a slot is kept; the empty copy of slot 2 comes first.
    const MerchantCard empty = Card("t1", 0, "", 0);
    MerchantCard third = Card("t3", 3000, "Ocean Venture", 1);
    third.StragglerSlot = 3;
    MerchantCard first = Card("t2", 4000, "Fort Lac", 2);
    first.StragglerSlot = 1;
    EXPECT_EQ(s.Targets[1], empty);
    EXPECT_EQ(s.Targets[2], third);
    EXPECT_EQ(s.Targets[3], first);
    EXPECT_EQ(s.Stragglers[1].Hits, 2);
}

// When no straggler in slots 1 to 3 has Hits above 0, every target ends as EmptyTarget, with no
// tag kept. Both cases run on the same fixture state, but each rewrites all kStragglerSlots
// records before the call.
TEST_F(MerchantCards, SelectTargetsWithoutStragglersInSlotsOneToThreeFindsNothing) {
    struct Case {
        const char* name;
        int firstStraggler;  // stragglers from this slot on
        int hits;
    };
    const std::vector<Case> cases = {
        {"stragglers only in slots 4 to 10", 4, 2},
        {"the flag still set while every straggler has lost its hits", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState& cs = s;
        cs.Convoy.bStragglers = true;
        for (int j = 1; j <= kStragglerSlots; ++j) {
            cs.Stragglers[j] = {"Ship " + std::to_string(j), 1, 1000 * j, false,
                                j >= c.firstStraggler ? c.hits : 0};
        }
        SelectTargets(game);
        for (const MerchantCard& target : cs.Targets) {
            EXPECT_EQ(target, EmptyTarget());
        }
    }
}

// The first nine calls fill slots 1 to 9. The tenth and eleventh both land in slot 10, so the
// eleventh overwrites it. A slot with Hits 0 counts as free and one with -1 stays taken, so the
// twelfth call lands in slot 5.
TEST_F(MerchantCards, AddStragglerTakesSlotsOneToNineThenTen) {
    s.Targets[3] = Card("t3", 8093, "", 3);
    for (int n = 1; n <= 11; ++n) {
        s.Targets[3].Name = "Ship " + std::to_string(n);
        AddStraggler(game, 3, false);
    }
    for (int j = 1; j <= 9; ++j) {
        EXPECT_EQ(s.Stragglers[j].Name, "Ship " + std::to_string(j));
    }
    EXPECT_EQ(s.Stragglers[10].Name, "Ship 11");  // the tenth overwritten by the eleventh

    s.Stragglers[2].Hits = -1;  // sunk: keeps its slot
    s.Stragglers[5].Hits = 0;   // freed
    s.Targets[3].Name = "Ship 12";
    AddStraggler(game, 3, true);
    EXPECT_EQ(s.Stragglers[2].Name, "Ship 2");
    // The record holds the name, the table number 3 taken from tag "t3", the tonnage, the storm
    // flag and the Hits.
    EXPECT_EQ(s.Stragglers[5], (StragglerRecord{"Ship 12", 3, 8093, true, 3}));
}

// A tag of "tN" gives table number N. Tonnage and Hits are rounded half to even, so 8092.5 becomes
// 8092, 2.5 becomes 2, 8093.5 becomes 8094 and 3.5 becomes 4. A target that already carries a
// StragglerSlot, or an empty target, adds no record. The target itself and the bStragglers flag
// are never changed.
TEST_F(MerchantCards, AddStragglerCopiesTheTarget) {
    struct Case {
        const char* name;
        MerchantCard target;
        bool bStorm;
        StragglerRecord before;  // what straggler slot 1 held
        StragglerRecord after;
    };
    MerchantCard copied = Card("t1", 3000, "Fort Lac", 1);
    copied.StragglerSlot = 1;
    const std::vector<Case> cases = {
        {"a small freighter",
         Card("t1", 4952, "Empire Gilbert", 2),
         false,
         {},
         {"Empire Gilbert", 1, 4952, false, 2}},
        {"a large freighter in a storm",
         Card("t2", 7031, "Empire Moonbeam", 3),
         true,
         {},
         {"Empire Moonbeam", 2, 7031, true, 3}},
        {"halves round to even",
         Card("t3", 8092.5, "British Freedom", 2.5),
         false,
         {},
         {"British Freedom", 3, 8092, false, 2}},
        {"a half above an odd number rounds up",
         Card("t3", 8093.5, "British Freedom", 3.5),
         false,
         {},
         {"British Freedom", 3, 8094, false, 4}},
        {"a tag of no table keeps the slot's picture",
         Card("", 3000, "Fort Lac", 1),
         false,
         {"", 2, 0, false, 0},
         {"Fort Lac", 2, 3000, false, 1}},
        {"a copy of a straggler adds no second record",
         copied,
         true,
         {"Fort Lac", 1, 3000, false, 1},
         {"Fort Lac", 1, 3000, false, 1}},
        {"an empty target leaves the slot free", EmptyTarget(), false, {}, {"", 0, 0, false, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the table gives each case an empty table, so the copy always lands in slot 1
        // and slot 2 must stay default.
        s.Stragglers.Clear();
        s.Stragglers[1] = c.before;
        s.Targets[2] = c.target;
        AddStraggler(game, 2, c.bStorm);
        EXPECT_EQ(s.Stragglers[1], c.after);
        EXPECT_EQ(s.Stragglers[2], StragglerRecord{});
        EXPECT_EQ(s.Targets[2], c.target);
    }
    EXPECT_TRUE(screen.lines.empty());
    EXPECT_FALSE(s.Convoy.bStragglers);
}

// Only BoxNo 10, which is kStationK, makes the answer true. Ships on 0, 1 to 3 or 11 do not count,
// and neither does an empty table.
TEST(EscortInBoxK, OnlyStationKCounts) {
    struct Case {
        std::vector<int> boxes;  // BoxNo of ships 1, 2, ...
        bool expected;
    };
    const std::vector<Case> cases = {
        {{}, false},
        {{1, 2, 3, 0, 11}, false},
        {{1, 10}, true},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 10}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.boxes));
        GameState s;
        int slot = 1;
        for (int box : c.boxes) {
            s.Ships[slot++].BoxNo = box;
        }
        EXPECT_EQ(bEscortInBoxK(s), c.expected);
    }
}

}  // namespace
}  // namespace brinemark::rules
