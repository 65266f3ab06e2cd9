#include "tests/support/ship_bookings.h"

#include "rules/outside_text.h"

namespace brinemark::testing {

namespace {

// The table "t1".."t3" of a card as 1..3; 0 for any other tag.
int CardTable(const std::string& tag) {
    if (tag.size() != 2 || tag[0] != 't' || tag[1] < '1' || tag[1] > '3') {
        return 0;
    }
    return tag[1] - '0';
}

}  // namespace

void ShipBookings::Start(const rules::GameState& state) {
    ships_.clear();
    faults_.clear();
    TakeSnapshot(state);
}

void ShipBookings::TakeSnapshot(const rules::GameState& s) {
    convoy_ = s.Career.ConvoyCount;
    undrawn_.assign(static_cast<std::size_t>(s.CsvTables.Size()), false);
    for (int k = 1; k <= s.CsvTables.Size(); ++k) {
        undrawn_[static_cast<std::size_t>(k - 1)] = !s.CsvTables[k].Tag.empty();
    }
    for (int t = 1; t <= 3; ++t) {
        reshuffles_[static_cast<std::size_t>(t)] = s.TableReshuffles[t];
    }
    for (int j = 1; j <= rules::kShipSlots; ++j) {
        hulls_[static_cast<std::size_t>(j)] = s.Ships[j].Hull;
    }
}

void ShipBookings::Observe(const rules::GameState& s, const std::vector<std::string>& losses) {
    // A new convoy starts with no targets and no stragglers: nothing earlier can be lost in it.
    if (s.Career.ConvoyCount != convoy_) {
        ships_.clear();
    }
    // A card drawn in this command went from undrawn to drawn. Where its table was used up and
    // brought back into play meanwhile, every undrawn card was drawn before that and every
    // drawn one after it, and each further reshuffle drew the whole table once more.
    for (int k = 1; k <= s.CsvTables.Size(); ++k) {
        const rules::MerchantCard& card = s.CsvTables[k];
        const bool bUndrawnBefore = undrawn_[static_cast<std::size_t>(k - 1)];
        const bool bDrawnNow = card.Tag.empty();
        const int table = CardTable(card.OriginalTag);
        const int reshuffled =
            table == 0 ? 0
                       : s.TableReshuffles[table] - reshuffles_[static_cast<std::size_t>(table)];
        int draws = bUndrawnBefore && bDrawnNow ? 1 : 0;
        if (reshuffled > 0) {
            draws = (bUndrawnBefore ? 1 : 0) + (bDrawnNow ? 1 : 0) + reshuffled - 1;
        }
        if (draws > 0) {
            ships_[rules::Isolated(card.Name)].lost += draws;
        }
    }
    for (int j = 1; j <= rules::kShipSlots; ++j) {
        if (hulls_[static_cast<std::size_t>(j)] >= 1 && s.Ships[j].Hull < 1) {
            ships_[rules::Isolated(s.Ships[j].Name)].lost += 1;
        }
    }
    for (const std::string& name : losses) {
        Ship& ship = ships_[name];
        ship.booked += 1;
        if (ship.booked > ship.lost && !ship.bReported) {
            ship.bReported = true;
            faults_.push_back(name + " booked " + std::to_string(ship.booked) +
                              " times in convoy " + std::to_string(s.Career.ConvoyCount) +
                              ", lost at most " + std::to_string(ship.lost));
        }
    }
    TakeSnapshot(s);
}

}  // namespace brinemark::testing
