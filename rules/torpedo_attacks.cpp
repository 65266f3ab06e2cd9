#include "rules/torpedo_attacks.h"

#include "rules/board.h"
#include "rules/merchant_cards.h"
#include "rules/number_text.h"
#include "rules/outside_text.h"
#include "rules/tallies.h"

#include <array>
#include <string_view>

namespace brinemark::rules {

namespace {

// The attack codes by range band (close, medium, long): the code of the dice sum s is the three
// characters at position (s - 1) * 4, counted from 1.
constexpr std::array<std::string_view, 3> kAttackCodes = {
    "  |L4A|L4A|L4N|M2N|S2 |L4N|S2 |M2N|L4N|L4A|L2&",
    "  |L2&|L3N|L3E|M2N|M2 |L4N|M2 |M2 |L3E|L3N|L4N",
    "  |L4A|M2N|M2 |M2E|L2O|L2O|L2O|M2E|M2 |M2N|4LA",
};
constexpr int kLongestRange = 6;

// Damage of a hit by one d6.
constexpr std::array<int, 6> kDamageByRoll = {4, 3, 2, 1, 1, 1};

// The roll that every torpedo of one volley must make: 2d6 + modifier at most the hit number.
struct Volley {
    int hitNumber = 0;
    int modifier = 0;
};

Volley AimVolley(const GameState& state, const BoatRecord& firing, int mode) {
    Volley volley;
    volley.hitNumber = 9 - (firing.Range + 1) / 2;  // 8 close, 7 medium, 6 long
    if (mode == kFireDayPenalty && state.bDay) {
        if (volley.hitNumber == 7) {
            volley.modifier += 1;
        }
        if (volley.hitNumber == 8) {
            volley.modifier += 2;
        }
    }
    if (mode == kFireNight && !state.bDay) {
        volley.modifier -= 1;
    }
    if (firing.CrewLevel == 1) {
        volley.modifier += 1;
    }
    if (firing.CrewLevel == 4) {
        volley.modifier -= 1;
    }
    return volley;
}

// One torpedo: the roll, the dud die and, on a hit, the damage die. Returns the damage, 0 for a
// miss or a dud.
int FireTorpedo(Game& game, const Volley& volley) {
    const int roll = game.TwoDice() + volley.modifier;
    const int dudDie = game.Dice(6);
    const bool bDud = dudDie == 1 && !game.state.bBestTorpedoes;
    if (roll > volley.hitNumber || bDud) {
        return 0;
    }
    return kDamageByRoll[static_cast<std::size_t>(game.Dice(6) - 1)];
}

int WholeHits(double hits) {
    return static_cast<int>(RoundHalfEven(hits));
}

}  // namespace

std::string GetAttackCode(Game& game, int range) {
    if (range < 1 || range > kLongestRange) {
        throw TableIndexError(range, kLongestRange);
    }
    const std::string_view table = kAttackCodes[static_cast<std::size_t>((range - 1) / 2)];
    const int sum = game.TwoDice();
    return std::string(table.substr(static_cast<std::size_t>((sum - 1) * 4 - 1), 3));
}

void TorpedoAttack(Game& game, int slot, int count, int mode, int boat) {
    GameState& s = game.state;
    MerchantCard& target = s.Targets[slot];
    if (target.Hits < kLeastTargetHits) {
        return;  // an empty slot, or sunk by an earlier volley
    }
    const BoatRecord& firing = s.Boats[boat];
    const int sector = firing.Pos;
    const Volley volley = AimVolley(s, firing, mode);

    bool bDamaged = false;
    for (int torpedo = 1; torpedo <= count; ++torpedo) {
        const int damage = FireTorpedo(game, volley);
        if (damage == 0) {
            continue;
        }
        target.Hits -= damage;
        if (target.Hits < 1) {
            ShipSunk(game, target.Name, target.Tonnage);
            // A straggler's copy, or a ship that fell behind earlier in this attack, sinks the
            // straggler itself, whoever fired, so that nothing finds it afloat to book it again.
            if (target.StragglerSlot != 0) {
                s.Stragglers[target.StragglerSlot].Hits = WholeHits(target.Hits);
            }
            break;
        }
        game.DebugTxt(Isolated(target.Name) + " поврежден на " + WithLeadingBlank(damage), kYellow);
        bDamaged = true;
    }

    // Only a ship of the convoy falls back, and it stays that straggler for the rest of the
    // attack: a later volley that damages it again leaves it one straggler with the hits left.
    // A damaged copy of a straggler trails behind already.
    if (bDamaged && target.Hits > 0 && sector != kStragglerSector) {
        if (target.StragglerSlot == 0) {
            target.StragglerSlot = AddStraggler(game, slot, false);
            target.bFellBehind = true;
        } else if (target.bFellBehind) {
            s.Stragglers[target.StragglerSlot].Hits = WholeHits(target.Hits);
        }
    }
    if (sector == kStragglerSector) {
        // Only stragglers still afloat: a ship of the same name sunk or lost earlier must not
        // come back to be sunk and booked again.
        for (StragglerRecord& straggler : s.Stragglers) {
            if (straggler.Name == target.Name && straggler.Hits > 0) {
                straggler.Hits = WholeHits(target.Hits);
            }
        }
    }
}

void TorpedoEscort(Game& game, int boat, int count, int mode, int boat2) {
    GameState& s = game.state;
    const int sector = s.Boats[boat].Pos;
    int escort = 0;
    for (int j = 1; j <= kShipSlots && escort == 0; ++j) {
        if (bStationCovers(s.Ships[j].BoxNo, sector)) {
            escort = j;
        }
    }
    if (escort == 0) {
        TorpedoAttack(game, 3, count, mode, boat2);
        return;
    }

    ShipRecord& ship = s.Ships[escort];
    const Volley volley = AimVolley(s, s.Boats[boat2], mode);
    for (int torpedo = 1; torpedo <= count; ++torpedo) {
        const int damage = FireTorpedo(game, volley);
        if (damage == 0) {
            continue;
        }
        ship.Hull -= damage;
        if (ship.Hull < 1) {
            ShipSunk(game, ship.Name, 0);
            ship.Hull = 0;
            ship.BoxNo = 0;
            return;
        }
        game.DebugTxt(
            "Корабль эскорта " + Isolated(ship.Name) + " поврежден на " + WithLeadingBlank(damage),
            kYellow);
        ship.bDamaged = true;
    }
}

}  // namespace brinemark::rules
