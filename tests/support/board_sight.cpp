/*
 * Builds, from the game state alone, the board a player should see: the stage, the command buttons
 * offered, the weapon mark, escorts on their stations, table rows, U-boat counters and the
 * straggler count. It also reports in words where another sight differs from it. SightOfState
 * derives each part through the helpers in the anonymous namespace. SightDifferences renders both
 * sights field by field through the text helpers and Compare, so two sights agree only when every
 * rendered text agrees. Ship and boat slots run from 1, and slot 0 of each array is neither filled
 * nor compared.
 */
#include "tests/support/board_sight.h"

#include <algorithm>
#include <string>

namespace brinemark::testing {

namespace {

using rules::GameState;

// Scans every record in Ships, whatever its slot, so one ship with the set anywhere is enough to
// offer Radar 271.
bool bAnyRadar(const GameState& s) {
    return std::any_of(s.Ships.begin(), s.Ships.end(),
                       [](const rules::ShipRecord& ship) { return ship.bRadar271; });
}

// The command buttons the redraw shows for the stage and the state.
std::set<Command> OfferedCommands(const GameState& s) {
    // Air searches need weather no worse than overcast, daylight and aircraft ready; an escort
    // counts as selected only when CurShip lies in 1..kShipSlots.
    const bool bSearch = s.Stage == rules::StageSearch;
    const bool bWeapons = s.Stage == rules::StageAttack || s.Stage == rules::StageEndCycle;
    const bool bAirWeather = s.Weather <= rules::kWeatherOvercast && s.bDay && s.bAirReady;
    const bool bSelected = s.CurShip >= 1 && s.CurShip <= rules::kShipSlots;

    // The service log button is offered in every stage, so the set is never empty.
    std::set<Command> offered = {Command::ServiceLog};
    const auto offerIf = [&offered](bool bShown, Command command) {
        if (bShown) {
            offered.insert(command);
        }
    };
    offerIf(s.Stage == rules::StageInPort, Command::NewConvoy);
    offerIf(s.Stage == rules::StageMove, Command::Move);
    offerIf(s.Stage == rules::StageEncounter, Command::Encounter);
    offerIf(bSearch && !s.SensorUsed[rules::kSensorHFDF] && s.Convoy.bHFDF, Command::HFDF);
    offerIf(bSearch && !s.SensorUsed[rules::kSensorRadar271] && bAnyRadar(s), Command::Radar271);
    offerIf(bSearch && !s.SensorUsed[rules::kSensorASDIC], Command::ASDIC);
    offerIf(bSearch && s.Convoy.bCVE && bAirWeather, Command::CVE);
    // AWE is withheld besides when the convoy stands at position 4 or 5.
    offerIf(bSearch && s.Convoy.bAWE && bAirWeather && s.Convoy.ConvoyPos != 4 &&
                s.Convoy.ConvoyPos != 5,
            Command::AWE);
    offerIf(bSearch, Command::Attack);
    offerIf(s.Stage == rules::StageAttack, Command::UBoatsTurn);
    offerIf(s.Stage == rules::StageEndCycle, Command::EndCycle);
    offerIf(bWeapons, Command::DepthCharges);
    // The Hedgehog button is enabled for the selected escort's fit; before any selection it
    // keeps the enabled state it was made with.
    offerIf(bWeapons && (!bSelected || s.Ships[s.CurShip].bHedgehog), Command::Hedgehog);
    return offered;
}

// Gives None only when CurShip is out of range. Otherwise the mark is Hedgehog only if that escort
// has it selected and the stage is attack or end of cycle. For example, CurShip 2 with bHedgeSel
// set in StageSearch gives DepthCharges.
WeaponMark WeaponOf(const GameState& s) {
    if (s.CurShip < 1 || s.CurShip > rules::kShipSlots) {
        return WeaponMark::None;  // no escort was ever selected: both buttons as made
    }
    const bool bWeapons = s.Stage == rules::StageAttack || s.Stage == rules::StageEndCycle;
    return s.Ships[s.CurShip].bHedgeSel && bWeapons ? WeaponMark::Hedgehog
                                                    : WeaponMark::DepthCharges;
}

// Appends one line per differing field, so an empty result means the sights agree.
void Compare(std::string& out, const std::string& what, const std::string& expected,
             const std::string& seen) {
    if (expected != seen) {
        out += what + ": expected " + expected + ", seen " + seen + "\n";
    }
}

std::string Commands(const std::set<Command>& commands) {
    std::string text;
    for (Command command : commands) {
        // The separator goes only before the second and later captions. std::set iterates in enum
        // order, so equal sets always give equal text.
        text += std::string(text.empty() ? "" : ", ") + Caption(command);
    }
    return "{" + text + "}";
}

std::string EscortText(const EscortSight& e) {
    if (!e.bShown) {
        return "not shown";
    }
    return "station " + std::to_string(e.station) + (e.bCommitted ? ", committed" : "") +
           (e.bHedgehog ? ", Hedgehog" : "");
}

std::string RowText(const RowSight& r) {
    if (!r.bListed) {
        return "empty";
    }
    return std::string("listed") + (r.bSunk ? ", sunk" : "") + (r.bDamaged ? ", damaged" : "") +
           (r.bInRepair ? ", in repair" : "");
}

std::string BoatText(const BoatSight& b) {
    if (!b.bShown) {
        return "not shown";
    }
    return "sector " + std::to_string(b.sector) + (b.bDetected ? ", detected" : "") +
           (b.bReported ? ", reported" : "");
}

std::string WeaponText(WeaponMark mark) {
    switch (mark) {
        case WeaponMark::DepthCharges:
            return "depth charges";
        case WeaponMark::Hedgehog:
            return "Hedgehog";
        default:
            return "none";
    }
}

}  // namespace

// Returns the button captions as the window labels them. The final empty string is reached only
// for a value outside the enum.
const char* Caption(Command command) {
    switch (command) {
        case Command::NewConvoy:
            return "Конвой";
        case Command::Move:
            return "Вперед";
        case Command::Encounter:
            return "Бой";
        case Command::HFDF:
            return "HF/DF";
        case Command::Radar271:
            return "Радар 271";
        case Command::ASDIC:
            return "ASDIC";
        case Command::CVE:
            return "CVE";
        case Command::AWE:
            return "AWE";
        case Command::Attack:
            return "Атака";
        case Command::UBoatsTurn:
            return "Ход подлодок";
        case Command::EndCycle:
            return "Конец цикла";
        case Command::DepthCharges:
            return "Глубинные бомбы";
        case Command::Hedgehog:
            return "Ежи";
        case Command::ServiceLog:
            return "Журнал";
    }
    return "";
}

BoardSight SightOfState(const GameState& s) {
    BoardSight sight;
    sight.stage = s.Stage;
    sight.offered = OfferedCommands(s);
    sight.weapon = WeaponOf(s);
    for (int k = 1; k <= rules::kShipSlots; ++k) {
        const rules::ShipRecord& ship = s.Ships[k];
        EscortSight& escort = sight.escorts[static_cast<std::size_t>(k)];
        // An escort is shown only while afloat (Hull at least 1) and on a station in
        // 1..kStationCount; otherwise its sight keeps its default, not shown.
        if (ship.Hull >= 1 && ship.BoxNo >= 1 && ship.BoxNo <= rules::kStationCount) {
            escort.bShown = true;
            escort.station = ship.BoxNo;
            escort.bCommitted = ship.AttackedBoat != 0;
            escort.bHedgehog = ship.bHedgehog;
        }
        RowSight& row = sight.rows[static_cast<std::size_t>(k)];
        // A named ship always has a listed row. It counts as sunk only when it is off every
        // station with no hull left, and damage is shown only while it is still afloat.
        if (!ship.Name.empty()) {
            row.bListed = true;
            row.bSunk = ship.BoxNo == 0 && ship.Hull < 1;
            row.bDamaged = ship.bDamaged && ship.Hull >= 1;
            row.bInRepair = ship.RepairLeft > 0;
        }
    }
    // Clamping keeps a stray BoatCount from reading past Boats or looping at all when negative; a
    // count of -1 gives no counters.
    const int boatCount = std::clamp(s.BoatCount, 0, rules::kBoatSlots);
    for (int k = 1; k <= boatCount; ++k) {
        const rules::BoatRecord& boat = s.Boats[k];
        if (boat.Pos >= 1 && boat.Pos <= rules::kSectorCount) {
            BoatSight& counter = sight.boats[static_cast<std::size_t>(k)];
            counter.bShown = true;
            counter.sector = boat.Pos;
            counter.bDetected = boat.bDetected;
            counter.bReported = boat.bTransmitted;
        }
    }
    // Counts every straggler record with at least one hit, across the whole array.
    sight.stragglers = static_cast<int>(
        std::count_if(s.Stragglers.begin(), s.Stragglers.end(),
                      [](const rules::StragglerRecord& straggler) { return straggler.Hits >= 1; }));
    return sight;
}

std::string SightDifferences(const BoardSight& expected, const BoardSight& seen) {
    std::string out;
    // The stage is compared as its number, so a mismatch reads as two integers.
    Compare(out, "stage", std::to_string(expected.stage), std::to_string(seen.stage));
    Compare(out, "commands", Commands(expected.offered), Commands(seen.offered));
    Compare(out, "weapon", WeaponText(expected.weapon), WeaponText(seen.weapon));
    for (std::size_t k = 1; k <= rules::kShipSlots; ++k) {
        Compare(out, "escort " + std::to_string(k), EscortText(expected.escorts[k]),
                EscortText(seen.escorts[k]));
        Compare(out, "table row " + std::to_string(k), RowText(expected.rows[k]),
                RowText(seen.rows[k]));
    }
    // Compares all kBoatSlots, past BoatCount too, so a counter still shown for a slot beyond the
    // count appears as a difference.
    for (std::size_t k = 1; k <= rules::kBoatSlots; ++k) {
        Compare(out, "U-boat " + std::to_string(k), BoatText(expected.boats[k]),
                BoatText(seen.boats[k]));
    }
    Compare(out, "stragglers", std::to_string(expected.stragglers),
            std::to_string(seen.stragglers));
    return out;
}

}  // namespace brinemark::testing
