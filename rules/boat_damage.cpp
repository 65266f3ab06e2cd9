/*
 * Turns the hits of one attack on a U-boat into damage. Each hit draws a letter from a 36-entry
 * table by Dice(36). ApplyLetter either adds the letter's effect to an AttackDamage total or
 * knocks out a system at once. DamageBoat then applies hull loss and flooding, decides sinking,
 * surfacing and leaving the battle, logs the result and shows a text report.
 */
#include "rules/boat_damage.h"

#include "rules/number_text.h"
#include "rules/tallies.h"

#include <string>
#include <string_view>

namespace brinemark::rules {

namespace {

// One letter per outcome of Dice(36), position 1 first; the 14th is a blank.
constexpr std::string_view kDamageLetters = "BWCPREWEDZDGW HCHGHIWWHZWHCDHGOASFLU";
// This guarantees that every Dice(36) result 1..36, less 1, indexes an entry of the table.
static_assert(kDamageLetters.size() == 36);

// What the hits of one attack add up to before they are applied to the boat.
struct AttackDamage {
    int hullLoss = 0;
    int flooding = 0;
    bool damaged = false;  // a hit took the boat out of the battle
};

// Systems are flags on the boat and are lost at once during the hit loop. Any lost system takes
// the boat out of the battle.
void LoseSystem(bool& system, AttackDamage& damage) {
    system = false;
    damage.damaged = true;
}

void LoseEngine(int& engines, AttackDamage& damage) {
    // An engine count never drops below 0, but a hit on an engine with none left still counts as
    // damage.
    if (engines > 0) {
        engines -= 1;
    }
    damage.damaged = true;
}

void ApplyLetter(Game& game, BoatRecord& boat, char letter, AttackDamage& damage) {
    switch (letter) {
        case 'W':
            // Each "W" adds one flooding, or two on a roll of 5–6.
            damage.flooding += 1;
            if (game.Dice(6) >= 5) {
                damage.flooding += 1;
            }
            break;
        case 'H':
            damage.hullLoss += 1;
            damage.damaged = true;
            break;
        // An "L" costs two hull points but, unlike "H", does not by itself take the boat out.
        case 'L':
            damage.hullLoss += 2;
            break;
        case 'B':
            LoseSystem(boat.bBatteries, damage);
            break;
        case 'P':
            LoseSystem(boat.bPeriscope, damage);
            break;
        case 'I':
            LoseSystem(boat.bDivingPlanes, damage);
            break;
        case 'Z':
            LoseSystem(boat.bAAGun, damage);
            break;
        case 'G':
            LoseSystem(boat.bDeckGun, damage);
            break;
        case 'R':
            LoseSystem(boat.bRadio, damage);
            break;
        case 'O':
            LoseSystem(boat.bHydrophone, damage);
            break;
        case 'A':
            LoseSystem(boat.bBowTubes, damage);
            break;
        case 'F':
            LoseSystem(boat.bSternTubes, damage);
            break;
        case 'U':
            LoseSystem(boat.bFuelTanks, damage);
            break;
        case 'D':
            LoseEngine(boat.Diesels, damage);
            break;
        case 'E':
            LoseEngine(boat.Motors, damage);
            break;
        default:  // "C", "S" and the blank do nothing
            break;
    }
}

std::string DamageReport(const GameState& s, int boatNo) {
    const BoatRecord& boat = s.Boats[boatNo];
    const std::string br = "\r\n";
    std::string text =
        "Подлодка" + WithLeadingBlank(boatNo) + (boat.Type == 7 ? " Type VIIC" : " Type IX") + br;
    text += "Экипаж: " + s.CrewNames[boat.CrewLevel] + br;
    text +=
        "Корпус:" + WithLeadingBlank(boat.Hull) + "|Затоп:" + WithLeadingBlank(boat.Flooding) + br;
    text += "Повреждения:" + br;
    const struct {
        bool lost;
        const char* label;
    } systems[] = {
        {!boat.bBatteries, "Батареи"},       {!boat.bPeriscope, "Перископ"},
        {!boat.bDivingPlanes, "Рули"},       {!boat.bAAGun, "Зенитка"},
        {!boat.bDeckGun, "Пушка"},           {!boat.bRadio, "Radio"},
        {!boat.bHydrophone, "Гидролокатор"}, {!boat.bBowTubes, "П.Торп.апп."},
        {!boat.bSternTubes, "К.Торп.апп."},  {!boat.bFuelTanks, "Топливные баки"},
        {boat.Diesels < 2, "Диз.двигатель"}, {boat.Motors < 2, "Эл.двигатель"},
    };
    // Engines are listed once fewer than two remain, and every other system is listed when its
    // flag is false.
    for (const auto& system : systems) {
        if (system.lost) {
            text += system.label + br;
        }
    }
    return text;
}

}  // namespace

void DamageBoat(Game& game, int boat, int hits) {
    BoatRecord& b = game.state.Boats[boat];
    AttackDamage damage;
    // Example: 2 hits drawing "W" and "L" give a hull loss of 2 and flooding of 1 or 2, and the
    // extra roll below may add one more. With 0 hits nothing is drawn, but the log lines and the
    // report still follow.
    for (int hit = 1; hit <= hits; ++hit) {
        const char letter = kDamageLetters[static_cast<std::size_t>(game.Dice(36) - 1)];
        ApplyLetter(game, b, letter, damage);
    }
    // One more flooding roll per attack, not per "W".
    if (damage.flooding > 0 && game.Dice(6) >= 5) {
        damage.flooding += 1;
    }
    b.Hull -= damage.hullLoss;
    b.Flooding += damage.flooding;

    const std::string number = WithLeadingBlank(boat);
    // A sunk boat is credited as a kill, removed from its sector and taken out of the battle.
    if (b.Hull < 1) {
        game.DebugTxt("!!! Подлодка" + number + " затонула.", kGreen);
        CreditBoatKill(game);
        b.Pos = 0;
        b.bOut = true;
    }
    // Flooding is compared with the boat's Type, so a type 7 boat surfaces once flooding reaches
    // 7. The hull line below uses the same Type threshold.
    if (b.Flooding >= b.Type) {
        game.DebugTxt("!!! Подлодка" + number + "  экстренно всплыла на поверхность! ", kGreen);
        b.Surfaced = 1;
    }
    if (damage.damaged) {
        b.bOut = true;
    }
    if (b.Hull < b.Type) {
        game.DebugTxt("Корпус подлодки" + number + "  поврежден!", kGreen);
    } else {
        game.DebugTxt("Подлодка" + number + "  атакована", kGreen);
    }
    game.Screen().ShowDamageReport(DamageReport(game.state, boat));
}

}  // namespace brinemark::rules
