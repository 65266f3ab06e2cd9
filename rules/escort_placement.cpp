/*
 * Handles the clicks that select an escort, move it between stations and choose its weapon. Every
 * selection goes through Select, which stores the slot in CurShip and shows it.
 */
#include "rules/escort_placement.h"

namespace brinemark::rules {

namespace {

bool IsShipSlot(int slot) {
    return slot >= 1 && slot <= kShipSlots;
}

// Stages in which escorts may change station: before a battle (0 to 3) and the attack stages.
bool bStageAllowsMoves(int stage) {
    // StageNone, StageMove and StageEncounter all lie at or below StageEncounter.
    return stage <= StageEncounter || stage == StageAttack || stage == StageEndCycle;
}

void Select(Game& game, int slot) {
    game.state.CurShip = slot;
    game.Screen().ShowCurrShip();
}

}  // namespace

void SelectEscortByCounter(Game& game, int index) {
    // A counter click refuses damaged escorts, while a table-row click refuses only sunk ones.
    if (!IsShipSlot(index) || game.state.Ships[index].bDamaged) {
        return;
    }
    Select(game, index);
}

void SelectEscortByTableRow(Game& game, int row) {
    if (!IsShipSlot(row) || game.state.Ships[row].Hull < 1) {
        return;
    }
    Select(game, row);
}

void MoveEscortToStation(Game& game, int station) {
    GameState& s = game.state;
    if (!bStageAllowsMoves(s.Stage)) {
        game.DebugTxt("Нельзя перемещатся", kPlain);
        return;
    }
    // A station outside 1..11 or no selection skips the move, but the screen is still redrawn.
    if (IsShipSlot(s.CurShip) && station >= 1 && station <= kStationCount) {
        ShipRecord& ship = s.Ships[s.CurShip];
        // The selection outlives its ship: a sunk escort is never put back on the board.
        if (ship.Hull >= 1 && ship.BoxNo != station && !ship.bMoved && ship.AttackedBoat == 0) {
            // bMoved is set only in the attack stages, so the number of moves before a battle is
            // not limited to one.
            if (s.Stage == StageAttack || s.Stage == StageEndCycle) {
                ship.bMoved = true;
            }
            ship.BoxNo = station;
        }
    }
    game.Screen().ShowAll();
}

void ChooseDepthCharges(Game& game) {
    GameState& s = game.state;
    if (!IsShipSlot(s.CurShip)) {
        return;
    }
    s.Ships[s.CurShip].bHedgeSel = false;
    game.Screen().ShowAll();
}

void ChooseHedgehog(Game& game) {
    GameState& s = game.state;
    if (!IsShipSlot(s.CurShip)) {
        return;
    }
    ShipRecord& ship = s.Ships[s.CurShip];
    // Without a Hedgehog fitted, the choice is left as it was, yet the screen is still redrawn.
    if (ship.bHedgehog) {
        ship.bHedgeSel = true;
    }
    game.Screen().ShowAll();
}

}  // namespace brinemark::rules
