#include "rules/convoy_orders.h"

#include "rules/calendar.h"
#include "rules/new_game.h"
#include "rules/number_text.h"
#include "rules/outside_text.h"

#include <array>
#include <string>

namespace brinemark::rules {

namespace {

// Big (true) or small by the size die 1..6, one row per direction and year.
constexpr std::array<std::array<bool, 6>, 4> kBigConvoy = {{
    {true, false, false, true, false, false},  // toward St. Jones, 1942
    {true, false, true, true, false, false},  // toward St. Jones, 1943 (a 6 is small, as elsewhere)
    {true, true, true, false, false, false},  // toward Londonderry, 1942
    {true, true, true, true, false, false},   // toward Londonderry, 1943
}};

// One row of the port table, looked up by 2d6.
struct PortRoll {
    bool cam;
    bool awe;
    bool cve;
    bool hfdf;
    bool radar271;
    bool hedgehog;
    const char* destroyer;  // reinforcement code, empty for none
    const char* corvette;
};

constexpr std::array<PortRoll, 11> kPortTable = {{
    // 2d6: CAM, AWE, CVE, HF/DF, Radar 271, Hedgehog, destroyer code, corvette code
    {true, true, true, false, false, true, "B", "F"},   // 2
    {true, true, true, false, true, false, "", ""},     // 3
    {false, true, true, false, false, true, "", ""},    // 4
    {false, true, true, true, true, false, "", ""},     // 5
    {true, true, false, true, false, false, "", ""},    // 6
    {false, false, true, false, false, false, "", ""},  // 7
    {true, false, false, true, false, false, "", ""},   // 8
    {false, false, true, true, true, false, "", ""},    // 9
    {false, true, true, false, false, false, "", ""},   // 10
    {true, true, true, false, true, true, "E", "F"},    // 11
    {false, true, true, false, false, true, "R", ""},   // 12
}};

constexpr int kMaxDestroyers = 4;
constexpr int kMaxCorvettes = 6;

const PortRoll& RollPortTable(Game& game) {
    return kPortTable[static_cast<std::size_t>(game.TwoDice() - 2)];
}

bool TowardLondonderry(const GameState& s) {
    return s.Convoy.ConvoyDir == 1;
}

bool RollConvoySize(Game& game) {
    const GameState& s = game.state;
    const int row = (TowardLondonderry(s) ? 2 : 0) + (s.Year == 1942 ? 0 : 1);
    const int die = game.Dice(6);
    return kBigConvoy[static_cast<std::size_t>(row)][static_cast<std::size_t>(die - 1)];
}

std::string ConvoyNameFor(const GameState& s) {
    if (TowardLondonderry(s)) {
        return "ON-" + PlainNumber(60 + s.HalfMonth);
    }
    if (s.Convoy.bBigConvoy) {
        return "HX-" + PlainNumber(170 + s.HalfMonth);
    }
    return "SC-" + PlainNumber(66 + s.HalfMonth);
}

// Closes the last convoy's row of the service log and opens the new convoy's row.
void OpenLogRow(GameState& s) {
    CloseLogRow(s);
    CareerRecord& career = s.Career;
    career.ConvoyCount += 1;
    LogRow& row = s.LogTable[career.ConvoyCount];
    row[1] = DateTxt(s);
    row[2] = s.Convoy.ConvoyName + "/" + (s.Convoy.bBigConvoy ? "Большой" : "Малый");
}

// A damaged ship with one hull point left goes into repair; every ship in repair counts down.
void RunRepairs(Game& game) {
    for (ShipRecord& ship : game.state.Ships) {
        if (ship.bDamaged && ship.RepairLeft == 0 && ship.Hull == 1) {
            ship.RepairLeft = 2 * game.Dice(6);
            ship.BoxNo = 0;
            game.DebugTxt(Isolated(ship.Name) + " встал на ремонт", kYellow);
        }
        if (ship.bDamaged && ship.RepairLeft > 0 && ship.Hull > 0) {
            ship.RepairLeft -= 1;
            if (ship.RepairLeft == 0) {
                ship.bDamaged = false;
                game.DebugTxt(Isolated(ship.Name) + " вышел с ремонта", kGreen);
            }
        }
    }
}

void RollAirSupport(Game& game) {
    GameState& s = game.state;
    if (s.Year == 1942 && s.HalfMonth <= 16) {
        if (RollPortTable(game).cam) {
            s.Convoy.bCAM = true;
            game.DebugTxt("Доступен CAM", kGreen);
        }
    } else {
        if (RollPortTable(game).awe) {
            s.Convoy.bAWE = true;
            game.DebugTxt("Доступен AWE", kGreen);
        }
    }
    if (s.Year == 1943 && s.HalfMonth >= 6) {
        if (RollPortTable(game).cve) {
            s.Convoy.bCVE = true;
            game.DebugTxt("Доступен CVE", kGreen);
        }
    }
}

// The first escort afloat (Hull above 0) that lacks the item, 0 when there is none.
template <typename Fitted>
int FirstShipWithout(const GameState& s, Fitted fitted) {
    for (int slot = 1; slot <= kShipSlots; ++slot) {
        const ShipRecord& ship = s.Ships[slot];
        if (ship.Hull > 0 && !fitted(ship)) {
            return slot;
        }
    }
    return 0;
}

// A new ship of `kind` joins in the first slot whose Hull is 0, while the group has fewer
// than `limit` slots of that kind (a sunk ship's slot still counts until it is reused).
void Reinforce(Game& game, const std::string& code, int kind, int limit) {
    if (code.empty()) {
        return;
    }
    int count = 0;
    int freeSlot = 0;
    for (int slot = 1; slot <= kShipSlots; ++slot) {
        const ShipRecord& ship = game.state.Ships[slot];
        if (ship.Kind == kind) {
            ++count;
        }
        if (freeSlot == 0 && ship.Hull == 0) {
            freeSlot = slot;
        }
    }
    if (count < limit && freeSlot != 0) {
        AddReinforcement(game, code, freeSlot);
    }
}

void Refit(Game& game) {
    GameState& s = game.state;
    if (!s.Convoy.bHFDF) {
        if (RollPortTable(game).hfdf || s.Career.Rank > 1) {
            s.Convoy.bHFDF = true;
            game.DebugTxt("Доступен HF/DF", kGreen);
        }
    }
    // The radar dice are rolled even when the rank alone grants the set.
    if (RollPortTable(game).radar271 || s.Career.Rank > 2) {
        const int slot = FirstShipWithout(s, [](const ShipRecord& ship) { return ship.bRadar271; });
        if (slot != 0) {
            s.Ships[slot].bRadar271 = true;
            game.DebugTxt("Радар 271 установлен на " + Isolated(s.Ships[slot].Name), kGreen);
        }
    }
    if (RollPortTable(game).hedgehog) {
        const int slot = FirstShipWithout(s, [](const ShipRecord& ship) { return ship.bHedgehog; });
        if (slot != 0) {
            s.Ships[slot].bHedgehog = true;
            game.DebugTxt("Ежи (Hedgehog) установлены на " + Isolated(s.Ships[slot].Name), kGreen);
        }
    }
    Reinforce(game, RollPortTable(game).destroyer, kDestroyer, kMaxDestroyers);
    Reinforce(game, RollPortTable(game).corvette, kCorvette, kMaxCorvettes);
}

}  // namespace

void NewConvoy(Game& game) {
    GameState& s = game.state;
    s.bEventDone = false;
    s.Boats.Clear();
    s.Targets.Clear();
    s.Stragglers.Clear();

    s.Convoy.bBigConvoy = RollConvoySize(game);
    s.Convoy.ConvoyName = ConvoyNameFor(s);
    game.DebugTxt(
        (s.Convoy.bBigConvoy ? "Сопровождайте Большой конвой " : "Сопровождайте Малый конвой ") +
            s.Convoy.ConvoyName,
        kPlain);
    OpenLogRow(s);

    s.Convoy.bCAM = false;
    s.Convoy.bAWE = false;
    s.Convoy.bCVE = false;
    s.Career.ConvoyBoatsSunk = 0;
    s.Career.ConvoyTonnage = 0;
    s.Career.ConvoyShipsLost = 0;

    RunRepairs(game);
    RollAirSupport(game);
    if (s.Career.ConvoyCount % 10 == 0) {
        CheckPromotion(game);
    }
    if (s.Career.ConvoyCount > 1 && s.HalfMonth % 2 == 0) {
        Refit(game);
    }
    NextDate(s);
}

void CloseLogRow(GameState& s) {
    const CareerRecord& career = s.Career;
    if (career.ConvoyCount > 0) {
        LogRow& last = s.LogTable[career.ConvoyCount];
        last[5] = PlainNumber(career.ConvoyBoatsSunk);
        last[4] = PlainNumber(career.ConvoyTonnage);
    }
}

void CheckPromotion(Game& game) {
    CareerRecord& career = game.state.Career;
    const int modifier = career.ConvoyShipsLost >= 10 ? 1 : 0;
    if (game.Dice(6) > 4 + modifier) {
        return;
    }
    career.ConvoyBoatsSunk = 0;
    career.ConvoyShipsLost = 0;
    if (career.Rank < 4) {
        career.Rank += 1;
        game.DebugTxt("Вас повысили в звании до " + game.state.RankNames[career.Rank], kGreen);
    }
}

}  // namespace brinemark::rules
