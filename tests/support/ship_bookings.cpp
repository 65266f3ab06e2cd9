#include "tests/support/ship_bookings.h"

#include "rules/merchant_cards.h"
#include "rules/outside_text.h"

namespace brinemark::testing {

void ShipBookings::Start(const rules::GameState& s) {
    ships_.clear();
    faults_.clear();
    undrawn_.clear();
    for (const rules::MerchantCard& card : s.CsvTables) {
        undrawn_.push_back(card.Tag.empty() ? 0 : 1);
    }
    TakeSnapshot(s);
}

void ShipBookings::TakeSnapshot(const rules::GameState& s) {
    convoy_ = s.Career.ConvoyCount;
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
    std::array<int, 4> reshuffled{};
    bool bAnyReshuffled = false;
    for (int t = 1; t <= 3; ++t) {
        const auto table = static_cast<std::size_t>(t);
        reshuffled[table] = s.TableReshuffles[t] - reshuffles_[table];
        bAnyReshuffled = bAnyReshuffled || reshuffled[table] > 0;
    }
    std::size_t k = 0;
    for (const rules::MerchantCard& card : s.CsvTables) {
        char& undrawn = undrawn_[k++];
        const bool bUndrawnBefore = undrawn != 0;
        const bool bDrawnNow = card.Tag.empty();
        undrawn = bDrawnNow ? 0 : 1;
        int draws = bUndrawnBefore && bDrawnNow ? 1 : 0;
        if (bAnyReshuffled) {
            const int times =
                reshuffled[static_cast<std::size_t>(rules::TableNumber(card.OriginalTag))];
            if (times > 0) {
                draws = (bUndrawnBefore ? 1 : 0) + (bDrawnNow ? 1 : 0) + times - 1;
            }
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
