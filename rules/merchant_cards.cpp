/*
 * Draws merchant cards from the shared card table CsvTables, fills the three target slots and
 * books targets as stragglers. A card counts as drawn once its Tag is cleared, while OriginalTag
 * keeps its table so a table that runs dry can be put back into play. Targets and Stragglers are
 * tied through StragglerSlot: SelectTargets copies straggler slots into targets, and AddStraggler
 * copies a target into a straggler slot and unties any target that still names the slot it reuses.
 */
#include "rules/merchant_cards.h"

#include "rules/board.h"
#include "rules/number_text.h"

#include <algorithm>
#include <stdexcept>

namespace brinemark::rules {

namespace {

// Drawn cards have an empty Tag, so only undrawn cards of the table can match.
bool HasUndrawnCard(const NumberedList<MerchantCard>& cards, const std::string& tag) {
    return std::any_of(cards.begin(), cards.end(),
                       [&tag](const MerchantCard& card) { return card.Tag == tag; });
}

// A used-up table comes back into play: its cards lose their drawn marks.
void ReturnCardsToPlay(NumberedList<MerchantCard>& cards, const std::string& tag) {
    for (MerchantCard& card : cards) {
        if (card.OriginalTag == tag) {
            card.Tag = card.OriginalTag;
        }
    }
}

// The card table of a d6: 1-2 small freighters, 3-4 large freighters, 5-6 tankers.
const char* TableOfDie(int die) {
    if (die <= 2) {
        return "t1";
    }
    return die <= 4 ? "t2" : "t3";
}

// Takes the target by value and returns the changed copy, whose other fields, Tag included, stay
// as they were; a straggler slot with no hits counts as empty and blanks the copy.
MerchantCard CopyOfStraggler(MerchantCard target, const GameState& s, int slot) {
    const StragglerRecord& straggler = s.Stragglers[slot];
    if (straggler.Hits > 0) {
        target.Tonnage = straggler.Tonnage;
        target.Name = straggler.Name;
        target.Hits = straggler.Hits;
        target.StragglerSlot = slot;
    } else {
        target.Tonnage = 0;
        target.Name.clear();
        target.Hits = 0;
        target.StragglerSlot = 0;
    }
    target.bFellBehind = false;
    return target;
}

}  // namespace

int TableNumber(const std::string& tag) {
    // Two characters looked at, not three texts compared: the campaign harness asks it of every
    // card after every command.
    if (tag.size() != 2 || tag[0] != 't' || tag[1] < '1' || tag[1] > '3') {
        return 0;
    }
    return tag[1] - '0';
}

MerchantCard DrawCard(Game& game, const std::string& tag) {
    NumberedList<MerchantCard>& cards = game.state.CsvTables;
    // The second check fails only when the table has no card at all, drawn or not, and a reshuffle
    // is counted only for the tags t1..t3.
    if (!HasUndrawnCard(cards, tag)) {
        ReturnCardsToPlay(cards, tag);
        if (!HasUndrawnCard(cards, tag)) {
            throw std::invalid_argument("DrawCard: no card of table \"" + tag + "\"");
        }
        if (const int table = TableNumber(tag); table != 0) {
            game.state.TableReshuffles[table] += 1;
        }
    }
    // Rerolls over the whole card table until the die lands on an undrawn card of the tag; the
    // checks above make sure one exists, so the loop ends.
    for (;;) {
        MerchantCard& card = cards[game.Dice(cards.Size())];
        if (card.Tag == tag) {
            // The returned copy is untied from any straggler, while the card in the table loses
            // its Tag to mark it drawn.
            MerchantCard drawn = card;
            drawn.StragglerSlot = 0;
            drawn.bFellBehind = false;
            card.Tag.clear();
            return drawn;
        }
    }
}

void SelectTargets(Game& game) {
    GameState& s = game.state;
    for (int i = 1; i <= kTargetSlots; ++i) {
        if (s.Convoy.bStragglers) {
            s.Targets[i] = CopyOfStraggler(s.Targets[i], s, i);
        } else {
            s.Targets[i] = DrawCard(game, TableOfDie(game.Dice(6)));
        }
    }
    // Ascending tonnage puts empty straggler copies, with tonnage 0, first; ties keep their slot
    // order.
    std::stable_sort(
        s.Targets.begin(), s.Targets.end(),
        [](const MerchantCard& a, const MerchantCard& b) { return a.Tonnage < b.Tonnage; });
}

int AddStraggler(Game& game, int slot, bool bStorm) {
    GameState& s = game.state;
    const MerchantCard& target = s.Targets[slot];
    if (target.StragglerSlot != 0) {
        return 0;  // that ship already trails the convoy: a second record would book it twice
    }
    // Scans slots 1 to kStragglerSlots - 1 for one with no hits; when all are taken, the last slot
    // is overwritten.
    int free = kStragglerSlots;
    for (int j = 1; j < kStragglerSlots; ++j) {
        if (s.Stragglers[j].Hits == 0) {
            free = j;
            break;
        }
    }
    // Whatever the slot held is gone: a later volley must not sink or damage the new ship in it.
    for (MerchantCard& other : s.Targets) {
        if (other.StragglerSlot == free) {
            other.StragglerSlot = 0;
            other.bFellBehind = false;
        }
    }
    StragglerRecord& straggler = s.Stragglers[free];
    straggler.Name = target.Name;
    straggler.Tonnage = static_cast<int>(RoundHalfEven(target.Tonnage));
    straggler.Hits = static_cast<int>(RoundHalfEven(target.Hits));
    straggler.bStorm = bStorm;
    // For a tag outside t1..t3 the slot keeps its earlier Table value.
    if (const int table = TableNumber(target.Tag); table != 0) {
        straggler.Table = table;
    }
    return free;
}

bool bAnyStragglerAfloat(const GameState& state) {
    return std::any_of(state.Stragglers.begin(), state.Stragglers.end(),
                       [](const StragglerRecord& straggler) { return straggler.Hits > 0; });
}

bool bEscortInBoxK(const GameState& state) {
    return std::any_of(state.Ships.begin(), state.Ships.end(),
                       [](const ShipRecord& ship) { return ship.BoxNo == kStationK; });
}

}  // namespace brinemark::rules
