#include "rules/board.h"

#include <array>

namespace brinemark::rules {

namespace {

// The sectors each station covers; 0 fills the unused second column.
constexpr std::array<std::array<int, 2>, 11> kCovers = {{
    {1, 2},   // A
    {2, 3},   // B
    {4, 0},   // C
    {5, 0},   // D
    {6, 0},   // E
    {6, 0},   // F
    {6, 0},   // G
    {7, 0},   // H
    {8, 0},   // J
    {9, 1},   // K
    {10, 0},  // S
}};

constexpr std::array<const char*, 11> kLetters = {"A", "B", "C", "D", "E", "F",
                                                  "G", "H", "J", "K", "S"};

}  // namespace

bool bStationCovers(int station, int sector) {
    if (station < 1 || station > 11 || sector < 1) {
        return false;
    }
    const auto& covered = kCovers[static_cast<std::size_t>(station - 1)];
    return covered[0] == sector || covered[1] == sector;
}

std::string StationLetter(int station) {
    if (station < 1 || station > 11) {
        return {};
    }
    return kLetters[static_cast<std::size_t>(station - 1)];
}

}  // namespace brinemark::rules
