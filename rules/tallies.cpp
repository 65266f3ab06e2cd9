/*
 * Keeps the kill and loss tallies. CreditBoatKill adds to the career counts and can promote the
 * selected escort's crew. ShipSunk adds tonnage and losses and appends the ship to the current
 * convoy's service-log row.
 */
#include "rules/tallies.h"

#include "rules/number_text.h"
#include "rules/outside_text.h"

namespace brinemark::rules {

namespace {

constexpr int kKillsPerLevel = 3;
constexpr int kTopCrewLevel = 4;

}  // namespace

void CreditBoatKill(Game& game) {
    GameState& s = game.state;
    // Aircraft can sink a boat before any escort has been selected: then only the tallies count.
    if (s.CurShip != 0) {
        ShipRecord& ship = s.Ships[s.CurShip];
        ship.KillPoints += 1;
        // Every third point resets the count to 0 and raises the crew one level, to at most 4. For
        // example, the third kill at level 2 gives 0 points and level 3; at level 4 the points
        // still reset.
        if (ship.KillPoints >= kKillsPerLevel) {
            ship.KillPoints = 0;
            if (ship.CrewLevel < kTopCrewLevel) {
                ship.CrewLevel += 1;
                game.DebugTxt("Повышение уровня команды +1 (" + Isolated(ship.Name) + ")", kGreen);
            }
        }
    }
    s.Career.BoatsSunk += 1;
    s.Career.ConvoyBoatsSunk += 1;
}

void ShipSunk(Game& game, const std::string& name, double tonnage) {
    CareerRecord& career = game.state.Career;
    career.ConvoyTonnage += tonnage;
    career.TotalTonnage += tonnage;
    career.ShipsLost += 1;
    career.ConvoyShipsLost += 1;
    const std::string shown = Isolated(name);
    // Column 3 of the convoy's row accumulates entries of the form name(tonnage) followed by "|".
    game.state.LogTable[career.ConvoyCount][3] += shown + "(" + WithLeadingBlank(tonnage) + ")|";
    game.DebugTxt(shown + " потоплен", kRed);
}

}  // namespace brinemark::rules
