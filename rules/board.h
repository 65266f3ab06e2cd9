#pragma once

#include <string>

namespace brinemark::rules {

// Station 11, S, is the stragglers' box; sector 10 lies beside it.
inline constexpr int kStationS = 11;
inline constexpr int kStationK = 10;
inline constexpr int kStragglerSector = 10;

// True when the station (1..11) covers the sector (1..10); false for anything outside the board.
bool bStationCovers(int station, int sector);

// The letter of a station: "A".."H", "J", "K", "S" (no I); empty outside 1..11.
std::string StationLetter(int station);

}  // namespace brinemark::rules
