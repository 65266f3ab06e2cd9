/*
 * Checks a game state against the ranges its fields may take, and collects one text per fault
 * rather than stopping at the first. A Checker holds the faults. StateRangeViolations runs the
 * top-level and career checks, then the per-slot checks for ships, boats and stragglers, and
 * returns what the Checker gathered. Field names are kept as views and are only formatted into
 * text when a check fails.
 */
#include "tests/support/state_ranges.h"

#include "rules/card_file.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace brinemark::testing {

namespace {

using rules::GameState;

// The full range of a 16-bit signed counter, used as the bound where a field has no tighter one.
constexpr int kShortMin = -32768;  // the rulebook's 16-bit counters
constexpr int kShortMax = 32767;

// A field's name, put into words only for a fault: the check runs after every command of a
// whole campaign, so a sound state must cost no text.
class FieldName {
  public:
    // Implicit, so a string literal passes as a whole field name with k_ 0.
    FieldName(const char* whole) : table_(whole) {}
    FieldName(std::string_view table, int k, std::string_view field)
        : table_(table), k_(k), field_(field) {}

    // A k_ of 0 gives the bare name; otherwise the text joins table, slot and field, as in
    // Ships(3).Hull.
    std::string Text() const {
        if (k_ == 0) {
            return std::string(table_);
        }
        return std::string(table_) + "(" + std::to_string(k_) + ")." + std::string(field_);
    }

  private:
    // Views into the strings the caller passed, string literals at every call here, so a FieldName
    // must not outlive them.
    std::string_view table_;
    int k_ = 0;
    std::string_view field_;
};

FieldName Slot(std::string_view table, int k, std::string_view field) {
    return FieldName(table, k, field);
}

class Checker {
  public:
    // Both bounds are inclusive. Values are widened to long long, so ints and bounds compare
    // without overflow.
    void Range(const FieldName& field, long long value, long long low, long long high) {
        if (value < low || value > high) {
            faults.push_back(field.Text() + " = " + std::to_string(value) + ", not in " +
                             std::to_string(low) + ".." + std::to_string(high));
        }
    }
    void Short(const FieldName& field, int value) { Range(field, value, kShortMin, kShortMax); }
    void OneOf(const FieldName& field, long long value, std::initializer_list<long long> allowed) {
        if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) {
            faults.push_back(field.Text() + " = " + std::to_string(value) +
                             " is not an allowed value");
        }
    }
    // `fault` is called for the text only when the fact does not hold.
    template <typename FaultText>
    void Fact(bool holds, FaultText fault) {
        if (!holds) {
            faults.push_back(fault());
        }
    }

    std::vector<std::string> faults;
};

void CheckShips(Checker& check, const GameState& s) {
    for (int k = 1; k <= rules::kShipSlots; ++k) {
        const rules::ShipRecord& ship = s.Ships[k];
        // An unnamed slot counts as free and must equal a default record in every field; only
        // named slots get the range checks.
        if (ship.Name.empty()) {
            check.Fact(ship == rules::ShipRecord{},
                       [k] { return "Ships(" + std::to_string(k) + ") unnamed but in use"; });
            continue;
        }
        check.Range(Slot("Ships", k, "ClassCode"), ship.ClassCode, 1, 9);
        check.Range(Slot("Ships", k, "Kind"), ship.Kind, 1, 2);
        check.Range(Slot("Ships", k, "BoxNo"), ship.BoxNo, 0, rules::kStationCount);
        check.Range(Slot("Ships", k, "AttackedBoat"), ship.AttackedBoat, 0, rules::kBoatSlots);
        check.Range(Slot("Ships", k, "CrewLevel"), ship.CrewLevel, 1, 4);
        check.Range(Slot("Ships", k, "KillPoints"), ship.KillPoints, 0, 2);
        // Only the upper bound is tight: a hull may fall below zero, down to the 16-bit minimum.
        check.Range(Slot("Ships", k, "Hull"), ship.Hull, kShortMin, 2);
        check.Range(Slot("Ships", k, "RepairLeft"), ship.RepairLeft, 0, kShortMax);
    }
}

void CheckBoats(Checker& check, const GameState& s) {
    for (int k = 1; k <= rules::kBoatSlots; ++k) {
        const rules::BoatRecord& boat = s.Boats[k];
        // Slots beyond BoatCount must be wholly empty. With BoatCount 2, Boats(3) onward must each
        // equal a default record.
        if (k > s.BoatCount) {
            check.Fact(boat == rules::BoatRecord{}, [k, &s] {
                return "Boats(" + std::to_string(k) + ") beyond BoatCount " +
                       std::to_string(s.BoatCount) + " is not empty";
            });
            continue;
        }
        check.OneOf(Slot("Boats", k, "Type"), boat.Type, {7, 9});
        check.Range(Slot("Boats", k, "Pos"), boat.Pos, 0, rules::kSectorCount);
        check.Range(Slot("Boats", k, "Hull"), boat.Hull, kShortMin, 9);
        check.Range(Slot("Boats", k, "Flooding"), boat.Flooding, 0, kShortMax);
        check.Range(Slot("Boats", k, "CrewLevel"), boat.CrewLevel, 1, 4);
        check.Range(Slot("Boats", k, "Range"), boat.Range, 0, 6);
        check.Range(Slot("Boats", k, "Surfaced"), boat.Surfaced, 0, 1);
        check.Range(Slot("Boats", k, "Diesels"), boat.Diesels, 0, 2);
        check.Range(Slot("Boats", k, "Motors"), boat.Motors, 0, 2);
    }
}

void CheckStragglers(Checker& check, const GameState& s) {
    for (int k = 1; k <= rules::kStragglerSlots; ++k) {
        const rules::StragglerRecord& straggler = s.Stragglers[k];
        // Every slot is checked, in use or not; Table is only checked while Hits is nonzero.
        check.Short(Slot("Stragglers", k, "Hits"), straggler.Hits);
        check.Range(Slot("Stragglers", k, "Tonnage"), straggler.Tonnage, 0, rules::kMaxTonnage);
        if (straggler.Hits != 0) {
            check.Range(Slot("Stragglers", k, "Table"), straggler.Table, 1, 3);
        }
    }
}

}  // namespace

std::vector<std::string> StateRangeViolations(const GameState& s) {
    Checker check;
    check.Range("Year", s.Year, 1942, 1943);
    check.Range("HalfMonth", s.HalfMonth, 1, 24);
    check.Range("BoatCount", s.BoatCount, 0, rules::kBoatSlots);
    check.Range("CurShip", s.CurShip, 0, rules::kShipSlots);
    check.Range("Weather", s.Weather, 0, 4);
    check.Range("CycleNo", s.CycleNo, 0, 7);
    check.OneOf("Stage", s.Stage,
                {rules::StageMove, rules::StageEncounter, rules::StageSearch, rules::StageAttack,
                 rules::StageEndCycle, rules::StageAir, rules::StageInPort, rules::StageGameOver});
    const std::string& code = s.EncounterCode;
    // The empty code and a single space both pass, alongside U, W and F.
    check.Fact(code.empty() || code == "U" || code == "W" || code == "F" || code == " ",
               [&code] { return "EncounterCode = \"" + code + "\" is not an encounter"; });

    const rules::ConvoyRecord& convoy = s.Convoy;
    check.Range("Convoy.ConvoyPos", convoy.ConvoyPos, 1, 10);
    check.OneOf("Convoy.ConvoyDir", convoy.ConvoyDir, {-1, 1});
    check.Range("Convoy.WolfHalf", convoy.WolfHalf, 0, 2);

    const rules::CareerRecord& career = s.Career;
    check.Range("Career.Rank", career.Rank, 1, 4);
    check.Range("Career.ConvoyCount", career.ConvoyCount, 0, 33);
    check.Range("Career.BoatsSunk", career.BoatsSunk, 0, kShortMax);
    // The upper bound comes from another field. BoatsSunk 4 with ConvoyBoatsSunk 5 gives
    // "Career.ConvoyBoatsSunk = 5, not in 0..4".
    check.Range("Career.ConvoyBoatsSunk", career.ConvoyBoatsSunk, 0, career.BoatsSunk);
    check.Range("Career.ShipsLost", career.ShipsLost, 0, kShortMax);
    check.Range("Career.ConvoyShipsLost", career.ConvoyShipsLost, 0, career.ShipsLost);
    check.Range("Career.Rerolls", career.Rerolls, 0, kShortMax);
    check.Fact(career.ConvoyTonnage >= 0 && career.ConvoyTonnage <= career.TotalTonnage, [&career] {
        return "Career.ConvoyTonnage = " + std::to_string(career.ConvoyTonnage) +
               " outside 0..TotalTonnage";
    });

    // The slot checks add to the same Checker, so faults come out in this order: top-level and
    // career fields first, then ships, boats and stragglers.
    CheckShips(check, s);
    CheckBoats(check, s);
    CheckStragglers(check, s);
    return check.faults;
}

}  // namespace brinemark::testing
