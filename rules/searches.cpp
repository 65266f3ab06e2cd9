/*
 * Runs three sensor searches that share one pattern. Each walks escorts and U-boats, rolls a d6
 * per candidate, sets bDetected on success and counts it. It then marks the sensor in SensorUsed,
 * logs the count through ReportCount and redraws. Radar uses its own sector table and ASDIC uses
 * bStationCovers. HF/DF looks only at boats that transmitted. Radar and ASDIC skip boats already
 * detected, so a later escort cannot count a boat twice.
 */
#include "rules/searches.h"

#include "rules/board.h"
#include "rules/number_text.h"

#include <array>
#include <string>

namespace brinemark::rules {

namespace {

// The sectors each station's radar searches; 0 fills an unused column.
constexpr std::array<std::array<int, 2>, kStationCount> kRadarSectors = {{
    {0, 0},  // A
    {0, 0},  // B
    {4, 5},  // C
    {4, 5},  // D
    {6, 0},  // E
    {6, 0},  // F
    {6, 0},  // G
    {7, 8},  // H
    {7, 8},  // J
    {0, 0},  // K
    {0, 0},  // S
}};

// A crew level of 3 or more takes 1 off the radar roll.
constexpr int kVeteranCrew = 3;

// Escorts search from the stations around the convoy; the stragglers' box S does not.
bool bSearchesFrom(const ShipRecord& ship) {
    // Box 0, which TorpedoEscort gives a sunk escort, also fails this test.
    return ship.BoxNo >= 1 && ship.BoxNo <= kStationK;
}

// A Pos of 0 or less keeps a boat out of every search.
bool bOnBoard(const BoatRecord& boat) {
    return boat.Pos > 0;
}

// The count message: the found line in yellow, or the empty one in plain grey.
void ReportCount(Game& game, int count, const std::string& found, const std::string& tail,
                 const std::string& nothing) {
    if (count > 0) {
        game.DebugTxt(found + WithLeadingBlank(count) + tail, kYellow);
    } else {
        game.DebugTxt(nothing, kPlain);
    }
}

}  // namespace

bool bListenRoll(Game& game) {
    int roll = game.Dice(6);
    // With the storm modifier, a roll of 3 becomes 4 and misses, so in a storm only 1 or 2
    // detects.
    if (game.state.Weather == kWeatherStorm) {
        roll += 1;
    }
    return roll <= 3;
}

bool bRadarCovers(int station, int sector) {
    // Rejecting sector 0 stops it from matching the 0 padding in the table. Without this check,
    // station A and sector 0 would count as covered.
    if (station < 1 || station > kStationCount || sector < 1) {
        return false;
    }
    // Stations are numbered from 1, while the table rows start at 0.
    const auto& sectors = kRadarSectors[static_cast<std::size_t>(station - 1)];
    return sectors[0] == sector || sectors[1] == sector;
}

void Radar271Search(Game& game) {
    GameState& s = game.state;
    int count = 0;
    for (int k = 1; k <= kShipSlots; ++k) {
        const ShipRecord& ship = s.Ships[k];
        if (!ship.bRadar271 || !bSearchesFrom(ship)) {
            continue;
        }
        for (int i = 1; i <= s.BoatCount; ++i) {
            BoatRecord& boat = s.Boats[i];
            if (!bOnBoard(boat) || boat.bDetected || !bRadarCovers(ship.BoxNo, boat.Pos)) {
                continue;
            }
            // Good weather and a veteran crew each take 1 off the roll. For example, a 3 in good
            // weather with crew level 3 becomes 1 and detects; with no modifiers, only a 1
            // detects.
            int roll = game.Dice(6);
            if (s.Weather == kWeatherGood) {
                roll -= 1;
            }
            if (ship.CrewLevel >= kVeteranCrew) {
                roll -= 1;
            }
            if (roll <= 1) {
                boat.bDetected = true;
                ++count;
            }
            // The board is redrawn after every roll, so each detection appears as it happens.
            game.Screen().ShowAll();
        }
    }
    // The sensor is marked used even when no escort qualified and nothing was rolled.
    s.SensorUsed[kSensorRadar271] = true;
    ReportCount(game, count, "Радар 217.Обнаружено подлодок:", "", "Радар 217 не обнаружил целей");
    game.Screen().ShowAll();
}

void AsdicSearch(Game& game) {
    GameState& s = game.state;
    int count = 0;
    for (int k = 1; k <= kShipSlots; ++k) {
        const ShipRecord& ship = s.Ships[k];
        if (!bSearchesFrom(ship)) {
            continue;
        }
        for (int i = 1; i <= s.BoatCount; ++i) {
            BoatRecord& boat = s.Boats[i];
            if (!bOnBoard(boat) || boat.bDetected || !bStationCovers(ship.BoxNo, boat.Pos)) {
                continue;
            }
            if (bListenRoll(game)) {
                boat.bDetected = true;
                ++count;
            }
            game.Screen().ShowAll();
        }
    }
    s.SensorUsed[kSensorASDIC] = true;
    ReportCount(game, count, "ASDIC.Обнаружено подлодок:", "", "ASDIC не обнаружил целей");
    game.Screen().ShowAll();
}

void HfdfSearch(Game& game) {
    GameState& s = game.state;
    int count = 0;
    for (int i = 1; i <= s.BoatCount; ++i) {
        BoatRecord& boat = s.Boats[i];
        // Without HF/DF every boat is skipped, but the sensor is still marked used and the empty
        // message is logged. Boats already detected roll again, and each success adds to the
        // count.
        if (!s.Convoy.bHFDF || !boat.bTransmitted || !bOnBoard(boat)) {
            continue;
        }
        if (bListenRoll(game)) {
            boat.bDetected = true;
            ++count;
        }
    }
    s.SensorUsed[kSensorHFDF] = true;
    ReportCount(game, count, "HF/DF засек передачу", " от подлодок ",
                "HF/DF не зафиксировал контактов");
    game.Screen().ShowAll();
}

}  // namespace brinemark::rules
