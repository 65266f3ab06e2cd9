// Click handlers of escort placement, selection, weapons and searches: each calls its rule,
// which redraws where the command redraws.
#include "rules/escort_placement.h"
#include "rules/searches.h"
#include "screen/form1.h"
#include "screen/grid_table.h"

namespace brinemark::screen {

void Form1::IShip_Click(int index) {
    rules::SelectEscortByCounter(game_, index);
}

void Form1::Grid_click() {
    rules::SelectEscortByTableRow(game_, Grid->Row());
}

void Form1::Box_Click(int index) {
    rules::MoveEscortToStation(game_, index);
}

void Form1::CMDDepth_Click() {
    rules::ChooseDepthCharges(game_);
}

void Form1::CMDHedge_Click() {
    rules::ChooseHedgehog(game_);
}

void Form1::CMD_Radar271_Click() {
    rules::Radar271Search(game_);
}

void Form1::CMDASDIC_Click() {
    rules::AsdicSearch(game_);
}

void Form1::CMDHFDF_Click() {
    rules::HfdfSearch(game_);
}

}  // namespace brinemark::screen
