#pragma once

#include "rules/game_state.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace brinemark::testing {

/*
 * One ship, one booking: the ships ShipSunk booked, convoy by convoy, against the ships that
 * convoy could lose. A merchant is a card drawn in the convoy (a straggler is one of them fallen
 * behind, a target a copy of one of them); an escort is one sunk in it (its hull gone). A name
 * booked more often than that is a ship booked twice. Names are compared as the log shows them.
 */
class ShipBookings {
  public:
    // Takes in the state a campaign starts from.
    void Start(const rules::GameState& state);
    // Takes in one command: the state after it and the names of the losses it logged.
    void Observe(const rules::GameState& state, const std::vector<std::string>& lossesLogged);

    // One line for each ship booked more often than it could be lost; empty while none is.
    const std::vector<std::string>& faults() const { return faults_; }

  private:
    struct Ship {
        int lost = 0;  // cards drawn, escorts sunk
        int booked = 0;
        bool bReported = false;
    };

    int convoy_ = 0;
    std::vector<char> undrawn_;  // by card: 1 while its tag is still set
    std::array<int, 4> reshuffles_{};
    std::array<int, rules::kShipSlots + 1> hulls_{};
    std::map<std::string, Ship> ships_;  // of this convoy, by name as shown
    std::vector<std::string> faults_;

    void TakeSnapshot(const rules::GameState& state);
};

}  // namespace brinemark::testing
