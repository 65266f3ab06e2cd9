// The port's 2d6 table, every cell: for each sum the dice of NewConvoy are scripted so that the
// same sum reaches each lookup, and what the convoy and the group get is read back.
#include "rules/convoy_orders.h"
#include "tests/support/recording_screen.h"
#include "tests/support/scripted_dice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace brinemark::rules {
namespace {

using testing::RecordingScreen;
using testing::ScriptedDice;

struct PortRow {
    int sum;
    bool cam;
    bool awe;
    bool cve;
    bool hfdf;
    bool radar271;
    bool hedgehog;
    std::string destroyer;  // the new destroyer's name, empty for none
    std::string corvette;
};

void PrintTo(const PortRow& row, std::ostream* os) {
    *os << "2d6 = " << row.sum;
}

const std::vector<PortRow> kPortTable = {
    // 2d6, CAM, AWE, CVE, HF/DF, Radar 271, Hedgehog, destroyer, corvette
    {2, true, true, true, false, false, true, "Эсминец B", "Корвет F"},
    {3, true, true, true, false, true, false, "", ""},
    {4, false, true, true, false, false, true, "", ""},
    {5, false, true, true, true, true, false, "", ""},
    {6, true, true, false, true, false, false, "", ""},
    {7, false, false, true, false, false, false, "", ""},
    {8, true, false, false, true, false, false, "", ""},
    {9, false, false, true, true, true, false, "", ""},
    {10, false, true, true, false, false, false, "", ""},
    {11, true, true, true, false, true, true, "Эсминец E", "Корвет F"},
    {12, false, true, true, false, false, true, "Эсминец R", ""},
};

// Two dice that add up to `sum`.
void RollSum(ScriptedDice& dice, int sum) {
    const int first = sum <= 7 ? 1 : sum - 6;
    dice.D6({first, sum - first});
}

ShipRecord Ship(const std::string& name, int kind) {
    ShipRecord ship;
    ship.Name = name;
    ship.Kind = kind;
    ship.ClassCode = kind == kDestroyer ? 4 : 5;
    ship.Hull = kind == kDestroyer ? 2 : 1;
    ship.CrewLevel = 2;
    return ship;
}

class PortTable : public ::testing::TestWithParam<PortRow> {
  protected:
    // A convoy toward St. Jones; the size die 5 makes it small in either year.
    void Prepare(int year, int halfMonth, int previousConvoys) {
        s.Year = year;
        s.HalfMonth = halfMonth;
        s.Convoy.ConvoyDir = -1;
        s.Career.Rank = 1;
        s.Career.ConvoyCount = previousConvoys;
        s.Ships[1] = Ship("HMS Walker", kDestroyer);
        s.Ships[2] = Ship("HMS Gladiolus", kCorvette);
        dice.D6({5});
    }

    ScriptedDice dice;
    RecordingScreen screen;
    Game game{dice, screen};
    GameState& s = game.state;
};

TEST_P(PortTable, CamColumnInTheFirstHalfOf1942) {
    Prepare(1942, 3, 0);
    RollSum(dice, GetParam().sum);

    NewConvoy(game);

    EXPECT_EQ(s.Convoy.bCAM, GetParam().cam);
    EXPECT_FALSE(s.Convoy.bAWE);
    EXPECT_FALSE(s.Convoy.bCVE);
}

// In June 1943 a refit convoy makes every other lookup: AWE, CVE, then the whole refit.
TEST_P(PortTable, EveryOtherColumnInARefitOf1943) {
    const PortRow& row = GetParam();
    Prepare(1943, 12, 20);
    for (int lookup = 0; lookup < 7; ++lookup) {
        RollSum(dice, row.sum);
    }

    NewConvoy(game);

    EXPECT_FALSE(s.Convoy.bCAM);
    EXPECT_EQ(s.Convoy.bAWE, row.awe);
    EXPECT_EQ(s.Convoy.bCVE, row.cve);
    EXPECT_EQ(s.Convoy.bHFDF, row.hfdf);
    EXPECT_EQ(s.Ships[1].bRadar271, row.radar271);
    EXPECT_EQ(s.Ships[1].bHedgehog, row.hedgehog);
    EXPECT_FALSE(s.Ships[2].bRadar271);
    EXPECT_FALSE(s.Ships[2].bHedgehog);
    std::vector<std::string> joined;
    for (int slot = 3; slot <= kShipSlots; ++slot) {
        if (s.Ships[slot].Hull > 0) {
            joined.push_back(s.Ships[slot].Name);
        }
    }
    std::vector<std::string> expected;
    for (const std::string& name : {row.destroyer, row.corvette}) {
        if (!name.empty()) {
            expected.push_back(name);
        }
    }
    EXPECT_EQ(joined, expected);
}

INSTANTIATE_TEST_SUITE_P(NewConvoy, PortTable, ::testing::ValuesIn(kPortTable),
                         [](const ::testing::TestParamInfo<PortRow>& info) {
                             return "Sum" + std::to_string(info.param.sum);
                         });

}  // namespace
}  // namespace brinemark::rules
