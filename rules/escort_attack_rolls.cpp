/*
 * Rolls the dice of escort and aircraft attacks on a U-boat and returns results for the caller to
 * report. Depth charges and air hits share HitsForRoll, modified by the boat's damage and, for
 * depth charges, by the free escorts that FreeEscorts gathers. The Hedgehog, contact and air-pass
 * rolls use their own tables. Of these functions, only HedgehogAttack and ContactModifier change
 * the state: the first clears a pending sabotage, the second uses up bCodeA.
 */
#include "rules/escort_attack_rolls.h"

#include "rules/number_text.h"
#include "rules/outside_text.h"

#include <array>
#include <string>

namespace brinemark::rules {

namespace {

constexpr int kHClass = 4;
constexpr int kRiver = 6;
constexpr int kTown = 7;

// Hits by the modified roll 4..12; 3 or less misses, 13 or more destroys the boat.
constexpr std::array<int, 9> kHitsByRoll = {1, 1, 1, 2, 2, 3, 3, 4, 5};

int HitsForRoll(int roll) {
    if (roll <= 3) {
        return kAttackMissed;
    }
    if (roll >= 13) {
        return kBoatDestroyed;
    }
    // Roll 4 reads index 0 and roll 12 reads index 8, so 4 gives 1 hit, 8 gives 2 and 12 gives 5.
    return kHitsByRoll[static_cast<std::size_t>(roll - 4)];
}

// A U-boat's damage makes it easier to hit: lost fuel tanks, hydrophone, batteries, motors.
int DamageModifier(const BoatRecord& boat) {
    int modifier = 0;
    if (!boat.bFuelTanks) {
        modifier += 1;
    }
    if (!boat.bHydrophone) {
        modifier += 1;
    }
    if (!boat.bBatteries) {
        modifier += 1;
    }
    // Motors runs 0..2, so each lost motor adds 1; a boat with its fuel tanks gone and one motor
    // left gets 1 + 1 = 2.
    return modifier + (2 - boat.Motors);
}

// The escorts of a station not yet committed against a U-boat in this attack stage.
struct Attackers {
    std::string names;  // each name followed by a blank, in slot order
    int count = 0;
    bool bHClass = false;
    bool bRiver = false;
    bool bTown = false;
    int bestCrewLevel = 0;
};

Attackers FreeEscorts(const GameState& state, int station) {
    Attackers attackers;
    for (const ShipRecord& ship : state.Ships) {
        // Escorts already committed to a U-boat in this attack stage are left out, so they neither
        // count as attackers nor add class modifiers.
        if (ship.BoxNo != station || ship.AttackedBoat != 0) {
            continue;
        }
        attackers.names += Isolated(ship.Name) + " ";
        attackers.count += 1;
        attackers.bHClass = attackers.bHClass || ship.ClassCode == kHClass;
        attackers.bRiver = attackers.bRiver || ship.ClassCode == kRiver;
        attackers.bTown = attackers.bTown || ship.ClassCode == kTown;
        if (ship.CrewLevel > attackers.bestCrewLevel) {
            attackers.bestCrewLevel = ship.CrewLevel;
        }
    }
    return attackers;
}

void LogAttack(Game& game, const Attackers& attackers, int result, const std::string& weapon,
               int modifier) {
    game.DebugTxt(attackers.names + "проводят атаку" + WithLeadingBlank(result) + weapon +
                      WithLeadingBlank(modifier),
                  kYellow);
}

}  // namespace

int DepthChargeAttack(Game& game, int boat, int station) {
    const BoatRecord& target = game.state.Boats[boat];
    int modifier = DamageModifier(target);

    const Attackers attackers = FreeEscorts(game.state, station);
    if (attackers.bHClass) {
        modifier += 1;
    }
    if (attackers.bRiver) {
        modifier += 1;
    }
    if (attackers.bTown) {
        modifier -= 1;
    }
    // A lone escort attacks at -1: an undamaged boat and one H-class escort give 0 + 1 - 1 = 0,
    // and a 2d6 of 8 then gives 2 hits.
    if (attackers.count == 1) {
        modifier -= 1;
    }

    const int result = HitsForRoll(game.TwoDice() + modifier);
    if (result == kAttackMissed || result == kBoatDestroyed) {
        return result;  // the caller reports both
    }
    // Firm contact adds one hit only to a hit result, which puts depth charges at 1..6.
    const int hits = result + (target.bFirmContact ? 1 : 0);
    LogAttack(game, attackers, hits, " глубинными бомбами МДФ=", modifier);
    return hits;
}

int HedgehogAttack(Game& game, [[maybe_unused]] int boat, int station) {
    GameState& s = game.state;
    const Attackers attackers = FreeEscorts(s, station);
    const int shownModifier = attackers.bestCrewLevel == 4 ? -1 : 0;

    // The Hedgehog hits on a d6 of 3 or less in 1942 and 2 or less otherwise; a second d6 then
    // picks the result.
    const int hitNumber = s.Year == 1942 ? 3 : 2;
    if (game.Dice(6) > hitNumber) {
        return kAttackMissed;
    }
    constexpr std::array<int, 6> kResultByRoll = {5, 7, 10, 10, 10, 10};
    int result = kResultByRoll[static_cast<std::size_t>(game.Dice(6) - 1)];
    // The sabotage is cleared only once the hit roll succeeds; a miss on the first d6 leaves it
    // pending.
    if (s.bHedgehogSabotage) {
        result = kAttackMissed;
        s.bHedgehogSabotage = false;
    }
    if (result > 0) {
        LogAttack(game, attackers, result, " ежами МДФ=", shownModifier);
    }
    return result;
}

int ContactModifier(GameState& state, int boat, int station) {
    BoatRecord& target = state.Boats[boat];
    int modifier = 0;
    if (state.Year == 1942) {
        modifier += 2;
    }
    if (state.Year == 1943) {
        modifier += 1;
    }
    if (!target.bFuelTanks) {
        modifier += 1;
    }
    if (!target.bDivingPlanes) {
        modifier += 1;
    }
    if (state.bDay && !target.bCodeE && target.Range > 0) {
        modifier += 1;
    }
    if (target.bDetected) {
        modifier += 1;
    }
    if (target.Range == 1) {
        modifier += 1;
    }
    if (target.Range == 3) {
        modifier -= 1;
    }
    if (target.CrewLevel == 4) {
        modifier -= 1;
    }
    if (target.bCodeA) {
        modifier += 1;
    }

    int escorts = 0;
    bool bSomeMoved = false;
    // Unlike FreeEscorts, this counts every escort at the station, committed or not.
    for (const ShipRecord& ship : state.Ships) {
        if (ship.BoxNo == station) {
            escorts += 1;
            bSomeMoved = bSomeMoved || ship.bMoved;
        }
    }
    if (bSomeMoved) {
        modifier -= 1;
    }
    // Example: 1943 at night, range 1, undetected, two unmoved escorts and nothing else give 1 + 1
    // + 1 = 3.
    modifier += escorts >= 2 ? 1 : -1;

    // bCodeA counts for one contact roll only.
    target.bCodeA = false;
    return modifier;
}

int RollAirPasses(Game& game, int boat) {
    const GameState& s = game.state;
    const BoatRecord& target = s.Boats[boat];
    int modifier = -1;
    if (!target.bDivingPlanes) {
        modifier -= 1;
    }
    if (target.CrewLevel == 1) {
        modifier -= 1;
    }
    if (target.CrewLevel == 4) {
        modifier += 1;
    }
    if (target.Type == 9) {
        modifier -= 1;
    }
    if (s.Year == 1943) {
        modifier -= 1;
    }

    // Example: a type 9 boat in 1943 with working diving planes and crew level 2 has -3, so a 2d6
    // of 7 gives 4 and one hit roll.
    const int roll = game.TwoDice() + modifier;
    if (roll <= 1) {
        return 2;
    }
    if (roll <= 5) {
        return 1;
    }
    return 0;
}

int RollAirHits(Game& game, int boat) {
    // Aircraft hit at +2 on the depth-charge table: an undamaged boat and a 2d6 of 11 give 13,
    // destroyed.
    const int modifier = 2 + DamageModifier(game.state.Boats[boat]);
    return HitsForRoll(game.TwoDice() + modifier);
}

int RollAirFollowUp(Game& game, int boat) {
    const BoatRecord& target = game.state.Boats[boat];
    int modifier = 0;
    if (!target.bDeckGun) {
        // Without a deck gun, every roll ends at 3 or less, so the aircraft does not come back.
        modifier -= 20;
    }
    if (target.CrewLevel == 3 || target.CrewLevel == 4) {
        modifier -= 1;
    }
    if (target.Type == 9 && target.bDeckGun) {
        modifier -= 1;
    }
    if (target.Type == 7) {
        modifier += 1;
    }

    const int roll = game.TwoDice() + modifier;
    if (roll <= 3) {
        return kAirNoPass;
    }
    // Only a roll of exactly 5 gives the last pass; 4, and 6 or more, give another pass.
    if (roll == 5) {
        return kAirLastPass;
    }
    return kAirPassAgain;
}

}  // namespace brinemark::rules
