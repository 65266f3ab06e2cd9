/*
 * Reads and checks the ship lines of the escort file. ReadEscortShip validates the fields of one
 * line, and ReadEscortGroup gathers the ships of one group in file order. CheckEscortFile runs
 * every non-blank line through the same checks and counts ships per group, so that whichever group
 * Dice(10) draws later can be read without error.
 */
#include "rules/escort_file.h"

#include "rules/game_state.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace brinemark::rules {

namespace {

// The file name to put in a message: the rows' own, or the usual one for a file without rows.
std::string FileOf(const CsvRows& rows) {
    // Without rows there is no row to name the file, so kEscortFile is reported.
    return rows.Size() > 0 ? rows[1].File() : kEscortFile;
}

int GroupIndex(const std::string& code) {
    const auto* found = std::find_if(std::begin(kEscortGroups), std::end(kEscortGroups),
                                     [&code](const char* group) { return code == group; });
    // The index 0..9 is the Dice(10) roll less one; -1 marks an unknown code.
    return found == std::end(kEscortGroups) ? -1
                                            : static_cast<int>(found - std::begin(kEscortGroups));
}

DataFileError TooManyShips(const CsvRow& row, const std::string& group) {
    return DataFileError(
        row.File(), row.Line(),
        "в группе " + group + " больше " + std::to_string(kMaxGroupShips) + " кораблей");
}

DataFileError NoShips(const std::string& file, const std::string& group) {
    return DataFileError(file, 0, "в группе " + group + " нет ни одного корабля");
}

}  // namespace

EscortShip ReadEscortShip(const CsvRow& row) {
    if (row.FieldCount() < 4) {
        throw DataFileError(row.File(), row.Line(),
                            "у корабля меньше четырёх полей (группа; название; тип; класс)");
    }
    EscortShip ship;
    ship.Group = row.Field(0);
    ship.Name = row.Field(1);
    // A name of blanks only counts as missing.
    if (ship.Name.find_first_not_of(' ') == std::string::npos) {
        throw DataFileError(row.File(), row.Line(), "нет названия корабля");
    }
    if (ship.Name.find('\t') != std::string::npos) {
        throw DataFileError(row.File(), row.Line(), "знак табуляции в названии корабля");
    }
    ship.Kind = static_cast<int>(ReadWholeField(row, 2, kDestroyer, kCorvette, "тип корабля",
                                                "не 1 (эсминец) и не 2 (корвет)"));
    ship.ClassCode = static_cast<int>(ReadWholeField(row, 3, 1, 9, "класс корабля"));
    return ship;
}

std::vector<EscortShip> ReadEscortGroup(const CsvRows& rows, const std::string& group) {
    std::vector<EscortShip> ships;
    for (const CsvRow& row : rows) {
        // Lines of other or unknown groups are skipped unchecked here; CheckEscortFile covers
        // them.
        if (row.FieldCount() == 0 || row.Field(0) != group) {
            continue;
        }
        // The count is tested before the line is read, so the message names the eleventh line of
        // the group.
        if (static_cast<int>(ships.size()) == kMaxGroupShips) {
            throw TooManyShips(row, group);
        }
        ships.push_back(ReadEscortShip(row));
    }
    if (ships.empty()) {
        throw NoShips(FileOf(rows), group);
    }
    return ships;
}

void CheckEscortFile(const CsvRows& rows) {
    std::array<int, std::size(kEscortGroups)> shipCount{};
    for (const CsvRow& row : rows) {
        if (IsBlankRow(row)) {
            continue;
        }
        const int group = GroupIndex(row.Field(0));
        if (group < 0) {
            throw DataFileError(
                row.File(), row.Line(),
                "неизвестная группа " + Quoted(row.Field(0)) + " (группы: B1-B5, C1-C4, A3)");
        }
        // As in ReadEscortGroup, the limit is tested first: an eleventh line is reported as too
        // many even if its fields are also wrong.
        if (shipCount[static_cast<std::size_t>(group)] == kMaxGroupShips) {
            throw TooManyShips(row, kEscortGroups[group]);
        }
        // Called only for the exceptions it throws; the ship it returns is discarded.
        ReadEscortShip(row);
        ++shipCount[static_cast<std::size_t>(group)];
    }
    // A file with no ships at all gets its own message before the first empty group would be
    // named.
    if (std::all_of(shipCount.begin(), shipCount.end(), [](int n) { return n == 0; })) {
        throw DataFileError(FileOf(rows), 0, "в файле нет ни одного корабля");
    }
    for (std::size_t g = 0; g < shipCount.size(); ++g) {
        if (shipCount[g] == 0) {
            throw NoShips(FileOf(rows), kEscortGroups[g]);
        }
    }
}

}  // namespace brinemark::rules
