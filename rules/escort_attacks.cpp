#include "rules/escort_attacks.h"

#include "rules/board.h"
#include "rules/boat_damage.h"
#include "rules/escort_attack_rolls.h"
#include "rules/number_text.h"
#include "rules/outside_text.h"
#include "rules/tallies.h"

#include <string>

namespace brinemark::rules {

namespace {

constexpr int kContactKept = 9;   // contact roll for keeping contact
constexpr int kFirmContact = 12;  // and for firm contact
constexpr int kCodesCaptured = 11;
constexpr int kRepairAfterRam = 2;

// The first check of the U-boat click that fails, or null when the escort may attack.
const char* Refusal(const GameState& s, int boat) {
    if (s.Stage != StageAttack && s.Stage != StageEndCycle) {
        return "Нет атаки в эту стадию";
    }
    if (s.CurShip == 0) {
        return "Выберите корабль эскорта";
    }
    const ShipRecord& escort = s.Ships[s.CurShip];
    const BoatRecord& target = s.Boats[boat];
    if (escort.AttackedBoat != 0 && escort.AttackedBoat != boat) {
        return "Корабль уже атаковал другую подлодку";
    }
    if (!bStationCovers(escort.BoxNo, target.Pos)) {
        return "Цель слишком далеко. Нет атаки";
    }
    if (s.Stage == StageAttack && !target.bDetected) {
        return "Эта подлодка еще не обнаружена";
    }
    if (target.bAttacked && escort.AttackedBoat != boat) {
        return "Уже атакована";
    }
    return nullptr;
}

// The ram of a U-boat forced to the surface. Destroys it, unless the crew boards it first and
// captures its codes: then the escort pays a hull point and the U-boat stays afloat.
int Ram(Game& game, ShipRecord& escort) {
    const bool rams = game.Screen().AskYesNo(
        "Таран",
        "Экстренное всплытие подлодки противника. Идем на таран (-1 от корпуса корабля) ?");
    if (!rams || game.TwoDice() < kCodesCaptured) {
        return kBoatDestroyed;
    }
    game.DebugTxt("Вы захватили криптодокументы и устройство!", kPlain);
    escort.Hull -= 1;
    escort.RepairLeft = kRepairAfterRam;
    if (escort.Hull >= 1) {
        game.DebugTxt("Корабль эскорта " + Isolated(escort.Name) + " поврежден на 1", kRed);
        escort.bDamaged = true;
    } else {
        ShipSunk(game, escort.Name, 0);
        escort.Hull = 0;
        escort.BoxNo = 0;
    }
    return kAttackMissed;
}

int AttackResult(Game& game, int boat, ShipRecord& escort) {
    const BoatRecord& target = game.state.Boats[boat];
    if (target.Surfaced == 1 && target.Flooding >= target.Type) {
        return Ram(game, escort);
    }
    return escort.bHedgeSel ? HedgehogAttack(game, boat, escort.BoxNo)
                            : DepthChargeAttack(game, boat, escort.BoxNo);
}

void ReportResult(Game& game, int boat, int result) {
    BoatRecord& target = game.state.Boats[boat];
    if (result == kAttackMissed) {
        game.DebugTxt("Атака неудачна", kPlain);
    } else if (result == kBoatDestroyed) {
        game.DebugTxt("!!! Подлодка" + WithLeadingBlank(boat) + " уничтожена", kGreen);
        target.Pos = 0;
        target.bOut = true;
        CreditBoatKill(game);
    } else {
        DamageBoat(game, boat, result);
    }
}

// The U-boat is marked attacked, and every escort of the attacking station committed to it.
void MarkAttacked(GameState& s, int boat, int station) {
    s.Boats[boat].bAttacked = true;
    // An escort lost in the attack has left the board: nobody stands at its station any more.
    if (station < 1) {
        return;
    }
    for (ShipRecord& ship : s.Ships) {
        if (ship.BoxNo == station) {
            ship.AttackedBoat = boat;
        }
    }
}

// Whether the escorts of `station` keep contact with the U-boat after their attack.
void RollContact(Game& game, int boat, int station) {
    BoatRecord& target = game.state.Boats[boat];
    const int modifier = ContactModifier(game.state, boat, station);
    const int roll = game.TwoDice() + modifier;
    target.bDetected = roll >= kContactKept;
    target.bFirmContact = roll >= kFirmContact;
    if (target.bDetected) {
        game.DebugTxt(
            "Пеленгуем подлодку" + WithLeadingBlank(boat) + " МДФ=" + WithLeadingBlank(modifier),
            kYellow);
    } else {
        game.DebugTxt("Потеря сигнала МДФ=" + WithLeadingBlank(modifier), kPlain);
        target.Pos = 0;  // off the board until the next cycle places it again
    }
    target.bReady = false;  // it manoeuvres in the next U-boats' turn instead of attacking
}

// The last U-boat on the board that is still in the battle, 0 none.
int AirTarget(const GameState& s) {
    for (int k = s.BoatCount; k >= 1; --k) {
        const BoatRecord& boat = s.Boats[k];
        if (boat.Pos > 0 && !boat.bOut) {
            return k;
        }
    }
    return 0;
}

// One pass of the aircraft; false when the U-boat dived away or was destroyed.
bool AirPass(Game& game, int boat) {
    const std::string number = WithLeadingBlank(boat);
    const int rolls = RollAirPasses(game, boat);
    if (rolls == 0) {
        game.DebugTxt("Подлодка ушла из под обстрела и скрылась под водой.", kPlain);
        return false;
    }
    const int firstHits = RollAirHits(game, boat);
    const int secondHits = RollAirHits(game, boat);
    DamageBoat(game, boat, secondHits + (rolls == 2 ? firstHits : 0));

    BoatRecord& target = game.state.Boats[boat];
    if (target.Hull < 1) {
        // DamageBoat has sunk it and booked the kill.
        game.DebugTxt("!!! Подлодка" + number + "уничтожена авиаподдержкой", kGreen);
        target.Pos = 0;
        target.bOut = true;
        return false;
    }
    if (target.Hull < target.Type) {
        game.DebugTxt("Подлодка" + number + " повреждена атакой самолета!", kGreen);
        target.bOut = true;
    } else {
        game.DebugTxt("Подлодка" + number + " атакована самолетом без повреждений", kPlain);
    }
    return true;
}

}  // namespace

void OpenAttackStage(Game& game) {
    game.state.Stage = StageAttack;
    game.Screen().ShowAll();
}

void EscortAttack(Game& game, int boat) {
    GameState& s = game.state;
    if (const char* refusal = Refusal(s, boat)) {
        game.DebugTxt(refusal, kPlain);
        return;
    }
    ShipRecord& escort = s.Ships[s.CurShip];
    const BoatRecord& target = s.Boats[boat];
    // An undetected U-boat (only in stage 7) is not attacked; the escorts only try for contact.
    if (target.bDetected) {
        ReportResult(game, boat, AttackResult(game, boat, escort));
    }
    MarkAttacked(s, boat, escort.BoxNo);
    if (target.Pos > 0 && target.Surfaced == 0) {
        RollContact(game, boat, escort.BoxNo);
    }
    game.Screen().ShowAll();
}

void AirAttack(Game& game) {
    const int boat = AirTarget(game.state);
    if (boat == 0) {
        return;
    }
    // The first pass is always flown; the follow-up roll after it gives none, one or another
    // pass with a new follow-up roll.
    int passesLeft = 2;
    do {
        if (!AirPass(game, boat)) {
            break;
        }
        if (passesLeft == 2) {
            passesLeft = 3 - RollAirFollowUp(game, boat);
        }
        passesLeft -= 1;
    } while (passesLeft > 0);

    BoatRecord& target = game.state.Boats[boat];
    target.bReady = false;
    target.Pos = 0;  // dived, fled or sank
    game.state.bAirReady = false;
    game.Screen().ShowAll();
}

void CarrierAirAttack(Game& game) {
    AirAttack(game);
    game.Screen().ShowAll();
}

}  // namespace brinemark::rules
