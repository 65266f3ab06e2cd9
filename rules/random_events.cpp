/*
 * Resolves one random event. RandomEvent marks the event as used, rolls 2d6 and switches on the
 * sum. Each case logs a line and then sets a one-shot flag, adds to the career rerolls, or hands
 * off to other rules: card draws with ShipSunk, NewBoat with the battle cycle, an encounter, or
 * stragglers. RadarFailure and TwoFallBehind keep the longer cases out of the switch.
 */
#include "rules/random_events.h"

#include "rules/battle_cycle.h"
#include "rules/convoy_movement.h"
#include "rules/merchant_cards.h"
#include "rules/new_boats.h"
#include "rules/outside_text.h"
#include "rules/tallies.h"

namespace brinemark::rules {

namespace {

// Event 4: the first ship with Radar 271 fitted, whatever its state, may lose it.
void RadarFailure(Game& game) {
    for (ShipRecord& ship : game.state.Ships) {
        if (!ship.bRadar271) {
            continue;
        }
        game.DebugTxt("На корабле эскорта " + Isolated(ship.Name) + " радар 271 вышел из строя",
                      kLightRed);
        // A d6 of 1 or 2 (one chance in three) leaves the radar fitted; 3 to 6 clears the ship's
        // bRadar271 flag.
        if (game.Dice(6) <= 2) {
            game.DebugTxt("Инженеру удалось починить радар.", kPlain);
        } else {
            ship.bRadar271 = false;
        }
        // Returning after the first fitted ship means only one ship is ever affected, even when
        // several carry the radar.
        return;
    }
}

// Events 9 and 11: the two smaller of three targets fall behind.
void TwoFallBehind(Game& game, bool bStorm) {
    // SelectTargets runs first so that Targets slots 1 and 2 hold cards before AddStraggler turns
    // those slots into stragglers.
    SelectTargets(game);
    AddStraggler(game, 1, bStorm);
    AddStraggler(game, 2, bStorm);
}

}  // namespace

void RandomEvent(Game& game) {
    GameState& s = game.state;
    // TwoDice gives 2 to 12, so every sum has a case, and only 12 reaches the default.
    const int event = game.TwoDice();
    // The flag is set before any handler runs, so the nested calls of case 3, such as UBoatsTurn,
    // already see the event as done.
    s.bEventDone = true;
    game.DebugTxt("Случайное событие (в разработке)", kPlain);

    switch (event) {
        case 2:
            game.DebugTxt("2 корабля покинули эскорт и подверглись нападению и затонули",
                          kLightRed);
            // The two drawn cards overwrite Targets slots 1 and 2. Each is then booked through
            // ShipSunk, which adds its tonnage to the tallies and to the convoy's service-log row.
            s.Targets[1] = DrawCard(game, "t1");
            s.Targets[2] = DrawCard(game, "t3");
            ShipSunk(game, s.Targets[1].Name, s.Targets[1].Tonnage);
            ShipSunk(game, s.Targets[2].Name, s.Targets[2].Tonnage);
            break;
        case 3:
            game.DebugTxt("Подводная лодка проскользнула незамеченной и атаковала конвой!",
                          kLightRed);
            NewBoat(game, true);
            // The new boat is placed and WolfHalf zeroed before the cycle starts, so the U-boats'
            // turn that follows includes that boat.
            s.Convoy.WolfHalf = 0;
            NewCycle(game);
            UBoatsTurn(game);
            break;
        case 4:
            RadarFailure(game);
            break;
        case 5:
            game.DebugTxt(
                "Следующая торпедная атака будет выполнена самыми лучшими торпедами Кригсмарине!",
                kLightRed);
            // FireTorpedo reads this flag: while it is set, a dud die of 1 no longer turns a hit
            // into a miss.
            s.bBestTorpedoes = true;
            break;
        case 6:
            game.DebugTxt("Следующий бой с Волчьей стаей будет продолжительнее в 2 раза!",
                          kLightRed);
            s.bLongPackFight = true;
            break;
        case 7:
            game.DebugTxt("Удача дает вам еще один шанс! +1 переброс при столкновении", kLightRed);
            s.Career.Rerolls += 1;
            break;
        case 8:
            MeetEncounter(game, 'F');
            break;
        case 9:
            game.DebugTxt("2 корабля отстали от конвоя", kLightRed);
            TwoFallBehind(game, false);
            break;
        case 10:
            game.DebugTxt("Саботаж! Следующая атака Ежами не принесет урона врагу", kLightRed);
            s.bHedgehogSabotage = true;
            break;
        case 11:
            game.DebugTxt("2 корабля отстали от конвоя в шторм", kLightRed);
            TwoFallBehind(game, true);
            break;
        default:  // 12
            game.DebugTxt("Вы получили авиаподдержку дальнего радиуса действия на этот конвой",
                          kLightRed);
            s.Convoy.bAWE = true;
            break;
    }
}

}  // namespace brinemark::rules
