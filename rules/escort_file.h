#pragma once

#include "rules/data_file.h"

#include <string>
#include <vector>

namespace brinemark::rules {

// The groups drawn by Dice(10), roll 1 first.
inline constexpr const char* kEscortGroups[10] = {"B1", "B2", "B3", "B4", "B5",
                                                  "C1", "C2", "C3", "C4", "A3"};

// The escort groups' data file, beside the program.
inline constexpr const char* kEscortFile = "escort.csv";

// The most ships a group can have: one per escort slot.
inline constexpr int kMaxGroupShips = 10;

// One ship line of "escort.csv": group; name; kind; class.
struct EscortShip {
    std::string Group;
    std::string Name;
    int Kind = 0;       // kDestroyer or kCorvette
    int ClassCode = 0;  // 1..9

    bool operator==(const EscortShip&) const = default;
};

// Reads a ship line: at least four fields, a name, kind 1 or 2, class 1 to 9 (further fields
// ignored). The group field is taken as it stands. Throws DataFileError naming file and line.
EscortShip ReadEscortShip(const CsvRow& row);

// The ships of one group in file order, read from the lines whose group field equals the code
// exactly; other lines are not looked at. Throws DataFileError naming the file and the line for
// an unusable line of the group or an eleventh ship, and naming the file for a group without
// ships.
std::vector<EscortShip> ReadEscortGroup(const CsvRows& rows, const std::string& group);

// Checks every line of "escort.csv", so that any group the dice may draw is usable: each
// non-blank line a ship of one of the ten groups, each group 1 to 10 ships. Throws
// DataFileError naming the file and, where there is one, the line.
void CheckEscortFile(const CsvRows& rows);

}  // namespace brinemark::rules
