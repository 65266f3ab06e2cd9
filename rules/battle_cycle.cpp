/*
 * Runs one cycle of a convoy battle for the U-boats. NewCycle resets escorts and boats, advances
 * the cycle or starts the second impulse of a split pack, places the acting boats and has
 * SendContact decide which are ready. UBoatsTurn then lets each ready boat roll its range, risk
 * close-range detection and fire the volleys of its attack code. EndCycle starts the next cycle.
 * All state lives in game.state, and every step takes its acting boats from ActiveBoats, which
 * reads WolfHalf; WolfHalf is advanced only at the end of UBoatsTurn.
 */
#include "rules/battle_cycle.h"

#include "rules/board.h"
#include "rules/day_night_weather.h"
#include "rules/merchant_cards.h"
#include "rules/new_boats.h"
#include "rules/number_text.h"
#include "rules/searches.h"
#include "rules/torpedo_attacks.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace brinemark::rules {

namespace {

// A battle ends once CycleNo passes 3. In a long pack fight (encounter "W" with bLongPackFight
// set) it ends once CycleNo passes 6.
constexpr int kCycleLimit = 3;
constexpr int kLongPackCycleLimit = 6;
// A boat placed in sector 6 always attacks at range 6, whatever it rolled.
constexpr int kAlwaysLongRangeSector = 6;
constexpr int kLongRange = 6;

// Where a volley of an attack code is aimed.
enum class Aim {
    FirstSlot,   // the first target afloat of slots 1 and 2, else 3
    SecondSlot,  // 2 while slot 1 or 2 is afloat, else 3
    Largest,     // slot 3
    Escort,      // the escort covering the boat's sector, else slot 3
};

// A default entry has 0 torpedoes, so the unused places among a plan's three volleys end the
// firing loop.
struct VolleyOrder {
    Aim aim = Aim::Largest;
    int torpedoes = 0;  // 0: no volley
    int mode = kFirePlain;
};

enum class CodeFlag { None, CodeA, CodeE };

struct AttackPlan {
    std::string_view code;
    std::array<VolleyOrder, 3> volleys;
    CodeFlag flag = CodeFlag::None;
};

// The volleys of every attack code, in firing order; "4LA" fires none.
constexpr std::array<AttackPlan, 10> kAttackPlans = {{
    {"L4A", {{{Aim::Largest, 6, kFireNight}}}, CodeFlag::CodeA},
    {"L4N", {{{Aim::Largest, 4, kFireNight}}}, CodeFlag::None},
    {"L3N", {{{Aim::Largest, 3, kFireNight}, {Aim::FirstSlot, 1, kFireNight}}}, CodeFlag::None},
    {"L3E", {{{Aim::Largest, 3, kFireDayPenalty}}}, CodeFlag::CodeE},
    {"L2&", {{{Aim::Largest, 2, kFirePlain}, {Aim::Escort, 2, kFirePlain}}}, CodeFlag::None},
    {"L2O",
     {{{Aim::FirstSlot, 1, kFirePlain},
       {Aim::SecondSlot, 1, kFirePlain},
       {Aim::Largest, 2, kFirePlain}}},
     CodeFlag::None},
    {"M2 ", {{{Aim::SecondSlot, 2, kFirePlain}, {Aim::Largest, 2, kFirePlain}}}, CodeFlag::None},
    {"M2E",
     {{{Aim::SecondSlot, 2, kFireDayPenalty}, {Aim::Largest, 2, kFireDayPenalty}}},
     CodeFlag::CodeE},
    {"M2N", {{{Aim::SecondSlot, 2, kFireNight}, {Aim::Largest, 2, kFireNight}}}, CodeFlag::None},
    {"S2 ", {{{Aim::FirstSlot, 2, kFirePlain}, {Aim::SecondSlot, 2, kFirePlain}}}, CodeFlag::None},
}};

std::string BoatWord(int boat) {
    return "Подлодка" + WithLeadingBlank(boat);
}

// Range 1–2 is close, 3–4 is middle, and 5 or more is far, so the forced range 6 reads as far.
const char* RangeBand(int range) {
    if (range <= 2) {
        return "c близкой";  // its first letter is a Latin c
    }
    return range <= 4 ? "со средней" : "с далекой";
}

// ASDIC of the escorts around a boat attacking from close range; each roll is shown at once.
void CounterDetect(Game& game, int i) {
    GameState& s = game.state;
    BoatRecord& boat = s.Boats[i];
    // The loop stops at the first escort that detects the boat, or when the boat has no sector.
    // Each escort whose box covers the boat's sector rolls once, and the screen is redrawn after
    // every such roll.
    for (int j = 1; j <= kShipSlots && !boat.bDetected && boat.Pos > 0; ++j) {
        const int box = s.Ships[j].BoxNo;
        if (box <= 0 || !bStationCovers(box, boat.Pos)) {
            continue;
        }
        if (bListenRoll(game)) {
            boat.bDetected = true;
            // Clearing bReady here is what keeps UBoatsTurn from firing this boat's attack.
            boat.bReady = false;
            game.DebugTxt("ASDIC засек вблизи подлодку!", kGreen);
        }
        game.Screen().ShowAll();
    }
}

// The targets and volleys of one ready boat's attack.
void FireAttack(Game& game, int i) {
    GameState& s = game.state;
    SelectTargets(game);
    const std::string code = GetAttackCode(game, s.Boats[i].Range);
    // This flag is cleared before the plan is looked up, so a boat whose code fires nothing ends
    // without bCodeE.
    s.Boats[i].bCodeE = false;

    const bool bFirstAfloat = s.Targets[1].Hits > 0;
    const bool bSecondAfloat = s.Targets[2].Hits > 0;
    // Example: with slot 1 sunk and slot 2 afloat, firstSlot and secondSlot are both 2. With both
    // sunk, every aimed volley goes to slot 3.
    const int firstSlot = bFirstAfloat ? 1 : (bSecondAfloat ? 2 : 3);
    const int secondSlot = bFirstAfloat || bSecondAfloat ? 2 : 3;

    const auto plan = std::find_if(kAttackPlans.begin(), kAttackPlans.end(),
                                   [&code](const AttackPlan& p) { return p.code == code; });
    if (plan == kAttackPlans.end()) {
        return;  // "4LA": the targets are drawn, nothing is fired
    }
    for (const VolleyOrder& volley : plan->volleys) {
        if (volley.torpedoes == 0) {
            break;
        }
        switch (volley.aim) {
            case Aim::FirstSlot:
                TorpedoAttack(game, firstSlot, volley.torpedoes, volley.mode, i);
                break;
            case Aim::SecondSlot:
                TorpedoAttack(game, secondSlot, volley.torpedoes, volley.mode, i);
                break;
            case Aim::Largest:
                TorpedoAttack(game, 3, volley.torpedoes, volley.mode, i);
                break;
            case Aim::Escort:
                TorpedoEscort(game, i, volley.torpedoes, volley.mode, i);
                break;
        }
    }
    if (plan->flag == CodeFlag::CodeA) {
        s.Boats[i].bCodeA = true;
    }
    if (plan->flag == CodeFlag::CodeE) {
        s.Boats[i].bCodeE = true;
    }
}

}  // namespace

ActiveRange ActiveBoats(const GameState& state) {
    const int n = state.BoatCount;
    switch (state.Convoy.WolfHalf) {
        case 1:
            // Example: with 5 boats, half 1 is boats 1..2 and half 2 is 5/2 + 1 − 1 = 2..5. With 4
            // boats the halves are 1..2 and 3..4.
            return {1, n / 2};
        case 2:
            return {n / 2 + 1 - n % 2, n};
        default:
            return {1, n};
    }
}

void NewCycle(Game& game) {
    GameState& s = game.state;
    s.Convoy.bStragglers = bAnyStragglerAfloat(s);
    s.bAirReady = true;
    for (ShipRecord& ship : s.Ships) {
        if (ship.Hull < 1) {
            ship.BoxNo = 0;
        }
        ship.bMoved = false;
        ship.AttackedBoat = 0;
    }
    s.SensorUsed.Clear();
    const ActiveRange range = ActiveBoats(s);

    // The second impulse of a split pack keeps the cycle number and the day or night of the first
    // impulse.
    if (s.Convoy.WolfHalf == 2) {
        game.DebugTxt("Импульс" + WithLeadingBlank(2), kWhite);
    } else {
        s.CycleNo += 1;
        const bool bLongFight = s.EncounterCode == "W" && s.bLongPackFight;
        // The limit is checked after the increment, so cycles 1..3 are fought and the fourth call
        // moves to StageMove. A long fight's flag is cleared there.
        if (s.CycleNo > (bLongFight ? kLongPackCycleLimit : kCycleLimit)) {
            s.Stage = StageMove;
            if (bLongFight) {
                s.bLongPackFight = false;
            }
            game.Screen().ShowAll();
            return;
        }
        // Cycle 1 keeps the bDay value it started with, and each later cycle toggles it.
        if (s.CycleNo > 1) {
            s.bDay = !s.bDay;
        }
        ShowDayNight(game);
        game.DebugTxt("Цикл" + WithLeadingBlank(s.CycleNo), kWhite);
    }
    s.Stage = StageSearch;

    // Every boat, acting or not, loses its sector first, so boats of the other half are off the
    // board.
    for (int i = 1; i <= s.BoatCount; ++i) {
        s.Boats[i].Pos = 0;
    }
    bool bAnyActive = false;
    for (int i = range.first; i <= range.last; ++i) {
        BoatRecord& boat = s.Boats[i];
        if (!boat.bOut) {
            bAnyActive = true;
            // While a straggler is afloat, the first boat of the range, if it is still in the
            // battle, goes to the stragglers' sector instead of a rolled one.
            if (i == range.first && s.Convoy.bStragglers) {
                boat.Pos = kStragglerSector;
            } else {
                boat.Pos = NewBoatPos(game);
            }
        }
        boat.bAttacked = false;
        boat.bDetected = false;
        boat.bTransmitted = false;
        boat.Range = 0;
        boat.Flooding = 0;
    }
    SendContact(game);
    // With no boat left in the battle, the encounter ends at once, after SendContact has found
    // nobody to act.
    if (!bAnyActive) {
        s.Stage = StageMove;
        game.DebugTxt("Столкновение закончено", kWhite);
    }
    game.Screen().ShowAll();
}

void SendContact(Game& game) {
    GameState& s = game.state;
    const ActiveRange range = ActiveBoats(s);
    for (int i = range.first; i <= range.last; ++i) {
        BoatRecord& boat = s.Boats[i];
        if (boat.bOut) {
            continue;
        }
        // By day, a roll of 3–6 makes the boat transmit without becoming ready, and 1–2 makes it
        // ready. At night the boat is always ready and still transmits on 3–6.
        if (s.bDay) {
            if (game.Dice(6) >= 3) {
                boat.bTransmitted = true;
                game.DebugTxt(BoatWord(i) + " передала координаты конвоя", kLightRed);
            } else {
                boat.bReady = true;
                game.DebugTxt(BoatWord(i) + " готова к атаке", kRed);
            }
        } else {
            boat.bReady = true;
            if (game.Dice(6) >= 3) {
                boat.bTransmitted = true;
            }
            game.DebugTxt(BoatWord(i) + " готова к атаке", kRed);
        }
    }
}

void UBoatsTurn(Game& game) {
    GameState& s = game.state;
    const ActiveRange range = ActiveBoats(s);
    for (int i = range.first; i <= range.last; ++i) {
        BoatRecord& boat = s.Boats[i];
        if (boat.bOut) {
            continue;
        }
        // A boat that is not ready spends this turn manoeuvring and is ready next time.
        if (!boat.bReady) {
            game.DebugTxt(BoatWord(i) + " маневрирует", kPlain);
            boat.bReady = true;
            continue;
        }
        boat.Range = game.Dice(6);
        if (boat.Pos == kAlwaysLongRangeSector) {
            boat.Range = kLongRange;
        }
        game.DebugTxt(BoatWord(i) + " атаковала " + RangeBand(boat.Range) + " дистанции", kRed);
        if (boat.Range <= 2) {
            CounterDetect(game, i);
        }
        if (boat.bReady) {
            FireAttack(game, i);
        }
    }

    s.bBestTorpedoes = false;
    // WolfHalf goes 1 → 2 → 0, so a split pack acts in two impulses and then as a whole.
    if (s.Convoy.WolfHalf == 1) {
        s.Convoy.WolfHalf = 2;
    } else if (s.Convoy.WolfHalf == 2) {
        s.Convoy.WolfHalf = 0;
    }
    s.Stage = StageEndCycle;
    for (ShipRecord& ship : s.Ships) {
        // Sunk or damaged escorts leave their boxes, and AttackedBoat is cleared for every escort.
        if (ship.Hull < 1 || ship.bDamaged) {
            ship.BoxNo = 0;
        }
        ship.AttackedBoat = 0;
    }
    game.Screen().ShowAll();
}

void EndCycle(Game& game) {
    NewCycle(game);
    game.Screen().HideDamageReport();
    game.Screen().ShowAll();
}

}  // namespace brinemark::rules
