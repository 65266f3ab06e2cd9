/*
 * Creates U-boat records and rolls the sector where an acting boat appears, both driven by the
 * game's dice. Each lookup table maps a d6 roll of 1..6 to index 0..5.
 */
#include "rules/new_boats.h"

#include <array>

namespace brinemark::rules {

namespace {

// Crew level by one d6.
constexpr std::array<int, 6> kCrewByRoll = {1, 1, 2, 2, 3, 4};

// Sector of the 6-8 row around a big convoy, by the extra d6.
constexpr std::array<int, 6> kBigConvoyFlankByRoll = {9, 1, 1, 2, 2, 3};

int Lookup(const std::array<int, 6>& table, int roll) {
    return table[static_cast<std::size_t>(roll - 1)];
}

}  // namespace

void NewBoat(Game& game, bool bAllowIX) {
    GameState& s = game.state;
    // The slot is fetched before BoatCount grows, so a full table throws and leaves the count as
    // it was.
    BoatRecord& boat = s.Boats[s.BoatCount + 1];
    s.BoatCount += 1;

    boat = BoatRecord{};
    boat.Type = 7;
    if (bAllowIX && game.Dice(6) == 6) {
        boat.Type = 9;
    }
    boat.CrewLevel = Lookup(kCrewByRoll, game.Dice(6));
    boat.Hull = boat.Type;
    boat.Flooding = 0;
    boat.bPeriscope = true;
    boat.bRadio = true;
    boat.bHydrophone = true;
    boat.bBatteries = true;
    boat.bDivingPlanes = true;
    boat.bDeckGun = true;
    boat.bAAGun = true;
    boat.bSternTubes = true;
    boat.bBowTubes = true;
    boat.bFuelTanks = true;
    boat.Diesels = 2;
    boat.Motors = 2;
}

int NewBoatPos(Game& game) {
    // The two-dice sum picks the ring: 2 or 12 gives 6, 3..5 gives 7 or 8, 6..8 gives the flank,
    // and 9..11 gives 4 or 5; for example, 7 with a big convoy and an extra roll of 1 gives 9.
    const int sum = game.TwoDice();
    if (sum == 2 || sum == 12) {
        return 6;
    }
    if (sum <= 5) {
        return game.Dice(6) >= 3 ? 8 : 7;
    }
    if (sum <= 8) {
        const bool bBig = game.state.Convoy.bBigConvoy;
        const int roll = game.Dice(6);
        if (bBig) {
            return Lookup(kBigConvoyFlankByRoll, roll);
        }
        return roll >= 3 ? 2 : 1;
    }
    return game.Dice(6) >= 3 ? 5 : 4;
}

}  // namespace brinemark::rules
