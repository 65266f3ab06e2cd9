#pragma once

#include "rules/game.h"

namespace brinemark::rules {

// The d6 of ASDIC and HF/DF: 1 to 3 detects; a storm adds 1.
bool bListenRoll(Game& game);

// True when Radar 271 on `station` (1..11) searches `sector` (1..10): narrower than
// bStationCovers, and nothing from A, B, K or S.
bool bRadarCovers(int station, int sector);

// Radar 271: every escort fitted with it on stations 1 to 10 searches the undetected U-boats on
// the board in its radar's sectors, a d6 each, redrawing after every roll; then the count.
void Radar271Search(Game& game);

// ASDIC: every escort on stations 1 to 10 searches the undetected U-boats on the board in the
// sectors its station covers, a d6 each, redrawing after every roll; then the count.
void AsdicSearch(Game& game);

// HF/DF: a d6 for every U-boat on the board that reported the convoy this cycle, detected or
// not, when the group has HF/DF; then the count and one redraw.
void HfdfSearch(Game& game);

}  // namespace brinemark::rules
