/*
 * Sets up a campaign: the starting values of GameState, the drawn escort group's ships read from
 * the escort file into Ships from slot 1, and equipment chosen by the group's name.
 * AddReinforcement later fills a single Ships slot from a fixed table of four codes.
 */
#include "rules/new_game.h"

#include "rules/board.h"

#include <stdexcept>
#include <vector>

namespace brinemark::rules {

void NewGame(Game& game) {
    GameState& s = game.state;
    s.Convoy.ConvoyPos = 10;
    s.Convoy.ConvoyDir = -1;
    s.Career.Rank = 1;
    s.BoatCount = 0;
    s.Year = 1942;
    s.HalfMonth = 3;
    s.Stage = StageInPort;
    s.bDay = true;

    s.RankNames[1] = "Лейтинант Коммандор";
    s.RankNames[2] = "Коммандор";
    s.RankNames[3] = "Капитан";
    s.RankNames[4] = "Адмирал";
    s.CrewNames[1] = "Зеленая";
    s.CrewNames[2] = "Обученная";
    s.CrewNames[3] = "Ветераны";
    s.CrewNames[4] = "Элита";

    // The group is drawn and read before SetEscortGroupLabel and the first DebugTxt, so a failed
    // read comes before anything is shown.
    const CsvRows rows = game.Screen().Load_CSV(kEscortFile);
    // The d10 result, less one, picks an entry of kEscortGroups.
    s.Convoy.EscortGroup = kEscortGroups[game.Dice(10) - 1];
    const std::vector<EscortShip> ships = ReadEscortGroup(rows, s.Convoy.EscortGroup);

    game.Screen().SetEscortGroupLabel(s.Convoy.EscortGroup);
    game.DebugTxt("Добро пожаловать в Бринемарк", kGreen);
    game.DebugTxt(std::string(35, '-'), kYellow);
    game.DebugTxt("Вы назначены ведущим SOE на эскорт " + s.Convoy.EscortGroup, kPlain);

    int k = 1;
    // Each ship's BoxNo equals its slot number; a destroyer gets hull 2, any other kind 1.
    for (const EscortShip& read : ships) {
        ShipRecord& ship = s.Ships[k];
        ship.Name = read.Name;
        ship.BoxNo = k;
        ship.Kind = read.Kind;
        ship.Hull = read.Kind == kDestroyer ? 2 : 1;
        ship.ClassCode = read.ClassCode;
        ship.CrewLevel = 2;
        ++k;
    }

    const char first = s.Convoy.EscortGroup.front();
    // Only the lead ship, slot 1, gets the radar.
    if (first == 'B' || first == 'A') {
        s.Ships[1].bRadar271 = true;
        game.DebugTxt("Ведущий корабль эскорта оснащен радаром 271", kGreen);
    }
    if (s.Convoy.EscortGroup == "B2" || s.Convoy.EscortGroup == "B3") {
        s.Convoy.bHFDF = true;
        game.DebugTxt("Эскорту доступна радиопеленгация HF/DF", kGreen);
    }
}

void AddReinforcement(Game& game, const std::string& code, int slot) {
    struct Reinforcement {
        const char* code;
        const char* namePrefix;
        int kind;
        int classCode;
        int hull;
    };
    static constexpr Reinforcement kReinforcements[] = {
        {"B", "Эсминец ", kDestroyer, 1, 2},
        {"E", "Эсминец ", kDestroyer, 2, 2},
        {"R", "Эсминец ", kDestroyer, 6, 2},
        {"F", "Корвет ", kCorvette, 5, 1},
    };
    // Codes are compared whole, so "B" matches but "BB" does not; an unknown code falls through to
    // the throw.
    for (const Reinforcement& r : kReinforcements) {
        if (code != r.code) {
            continue;
        }
        ShipRecord ship;  // a fresh slot: not damaged, no repair, no equipment, no kills
        ship.Name = r.namePrefix + code;
        ship.Kind = r.kind;
        ship.ClassCode = r.classCode;
        ship.Hull = r.hull;
        ship.BoxNo = kStationK;
        ship.CrewLevel = 2;
        // Replacing the whole slot clears whatever the previous occupant left there.
        game.state.Ships[slot] = ship;
        game.DebugTxt("Пополнение в эскорте: " + ship.Name, kGreen);
        return;
    }
    throw std::invalid_argument("AddReinforcement: unknown code \"" + code + "\"");
}

}  // namespace brinemark::rules
