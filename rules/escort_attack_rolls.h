#pragma once

#include "rules/game.h"

namespace brinemark::rules {

// Attack results of DepthChargeAttack, HedgehogAttack and RollAirHits: a miss, the U-boat
// destroyed outright, or else the number of hits for DamageBoat.
inline constexpr int kAttackMissed = 0;
inline constexpr int kBoatDestroyed = 10;

// RollAirFollowUp: another pass (and a new follow-up roll after it), one last pass, or none.
inline constexpr int kAirPassAgain = 0;
inline constexpr int kAirLastPass = 1;
inline constexpr int kAirNoPass = 2;

// Depth charges of the free escorts at `station` (1..11) on U-boat `boat` (1..15): 0, 1..6 or
// 10. Writes the yellow attack line for a result of 1..6.
int DepthChargeAttack(Game& game, int boat, int station);

// Hedgehog of the free escorts at `station` on U-boat `boat`: 0, 5, 7 or 10. A pending sabotage
// spoils the next hit and is cleared. Writes the yellow attack line for a result above 0.
int HedgehogAttack(Game& game, int boat, int station);

// The modifier (МДФ) of the contact roll after an attack by `station` on `boat`; uses up the
// boat's bCodeA. Rolls nothing.
int ContactModifier(GameState& state, int boat, int station);

// Hit rolls of one aircraft pass over `boat`: 0 (it dives away), 1 or 2.
int RollAirPasses(Game& game, int boat);

// The attack result of one aircraft hit roll on `boat`: 0, 1..5 or 10. Writes nothing.
int RollAirHits(Game& game, int boat);

// Whether the aircraft comes back over `boat`: kAirPassAgain, kAirLastPass or kAirNoPass.
int RollAirFollowUp(Game& game, int boat);

}  // namespace brinemark::rules
