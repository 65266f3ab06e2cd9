/*
 * Tests the end-of-campaign rules. CampaignRating turns total tonnage lost and U-boats sunk into a
 * rating from 1 to 5, and RatingText gives its words. EndCampaign marks the game over and closes
 * the current convoy's log row. ServiceLogResult builds the closing text, and once the campaign
 * has ended it rolls one more promotion die on every call. LastPort sets up a campaign in port
 * after its 33rd convoy, with its last row still open.
 */
#include "rules/campaign_rating.h"

#include "tests/support/recording_screen.h"
#include "tests/support/scripted_dice.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace brinemark::rules {
namespace {

using testing::LoggedLine;
using testing::RecordingScreen;
using testing::ScriptedDice;
using Lines = std::vector<LoggedLine>;

// Read from the rows: tonnage sets a starting band in steps of 40000 from 120000, with below
// 120000 giving 1 and 240000 or more giving 5. Each full 20 U-boats sunk takes one off (19 do not,
// 20 do), the worked sums past 240000 add points back, and the result is clamped to 1..5. E.g.
// 199999 tons with 25 boats: band 3, less 1, gives 2.
TEST(CampaignRating, ByTonnageLostAndBoatsSunkAtEveryBoundary) {
    struct Case {
        double tonnage;
        int boatsSunk;
        int rating;
    };
    const std::vector<Case> cases = {
        {0, 0, 1},        {119999, 0, 1},  {120000, 0, 2},  {159999, 0, 2},
        {159999.5, 0, 2},  // a fraction between two bands rates in the lower one
        {160000, 0, 3},   {199999, 0, 3},  {199999, 25, 2}, {200000, 0, 4},
        {239999, 0, 4},   {239999, 20, 3}, {240000, 0, 5},  {240000, 19, 5},
        {240000, 20, 4},  {240001, 39, 5}, {240001, 40, 4}, {279999, 40, 4},
        {280000, 40, 5},  {330000, 45, 5},  // 5 - 2 + 2 + 1 = 6, clamped
        {100000, 100, 1},                   // 1 - 5, clamped
        {360000, 100, 4},                   // 5 - 5 + 3 + 1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CampaignRating(c.tonnage, c.boatsSunk), c.rating)
            << c.tonnage << " tons, " << c.boatsSunk << " U-boats";
    }
}

TEST(CampaignRating, FiveTextsFromVictoryToDefeat) {
    EXPECT_EQ(RatingText(1), "Решающая победа");
    EXPECT_EQ(RatingText(2), "Существенная победа");
    EXPECT_EQ(RatingText(3), "Незначительная победа");
    EXPECT_EQ(RatingText(4), "Посредственный результат");
    EXPECT_EQ(RatingText(5), "Поражение");
    // A rating outside 1..5 throws std::out_of_range instead of giving a text.
    EXPECT_THROW(RatingText(0), std::out_of_range);
    EXPECT_THROW(RatingText(6), std::out_of_range);
}

// Fills columns 1..LogRow::Size() from the vector in order. columns.at throws if fewer strings are
// given, so every call passes a full row.
LogRow Row(const std::vector<std::string>& columns) {
    LogRow row;
    for (int c = 1; c <= LogRow::Size(); ++c) {
        row[c] = columns.at(static_cast<std::size_t>(c - 1));
    }
    return row;
}

// The campaign in port after its 33rd convoy, which lost two ships and sank two U-boats.
struct LastPort {
    LastPort() {
        s.Year = 1943;
        s.HalfMonth = 12;
        s.Stage = StageInPort;
        s.RankNames[1] = "Лейтинант Коммандор";
        s.RankNames[2] = "Коммандор";
        s.RankNames[3] = "Капитан";
        s.RankNames[4] = "Адмирал";
        s.Career.Rank = 1;
        s.Career.ConvoyCount = 33;
        // Row 32 is already closed. Row 33 lists the convoy's lost ships in column 3 but leaves
        // the tonnage and U-boat columns empty, for EndCampaign to fill from ConvoyTonnage and
        // ConvoyBoatsSunk.
        s.LogTable[32] = Row({"05/1943", "ON-70/Большой", "", "0", "1"});
        s.LogTable[33] =
            Row({"06/1943", "HX-181/Большой", "Athelviking( 8779)|Hadleigh( 5222)|", "", ""});
        s.Career.ConvoyTonnage = 14001;
        s.Career.ConvoyBoatsSunk = 2;
        s.Career.ConvoyShipsLost = 2;
        // 210000 tons with 12 U-boats rates 4, the result text the promotion tests expect.
        s.Career.TotalTonnage = 210000;
        s.Career.BoatsSunk = 12;
        s.Career.ShipsLost = 41;
    }

    ScriptedDice dice;
    RecordingScreen screen;
    Game game{dice, screen};
    GameState& s = game.state;
};

// EndCampaign consumes no dice, since none are scripted. It writes 14001 and 2 into row 33, leaves
// the other rows and ConvoyCount alone, logs nothing, and neither redraws nor opens the service
// log.
TEST(EndCampaign, EndsTheGameAndClosesTheLastRowWithoutDice) {
    LastPort port;

    EndCampaign(port.game);

    EXPECT_TRUE(port.s.bGameOver);
    EXPECT_EQ(port.s.Stage, StageGameOver);
    EXPECT_EQ(port.s.LogTable[33], Row({"06/1943", "HX-181/Большой",
                                        "Athelviking( 8779)|Hadleigh( 5222)|", "14001", "2"}));
    EXPECT_EQ(port.s.LogTable[32], Row({"05/1943", "ON-70/Большой", "", "0", "1"}));
    EXPECT_EQ(port.s.LogTable[34], LogRow{});
    EXPECT_EQ(port.s.Career.ConvoyCount, 33);
    EXPECT_TRUE(port.screen.lines.empty());
    EXPECT_EQ(port.screen.redraws, 0) << "the command redraws, not the rule";
    EXPECT_EQ(port.screen.serviceLogOpens, 0) << "the command opens the log, not the rule";
}

// With no convoy sailed there is no row to close, and the table stays empty.
TEST(EndCampaign, BeforeAnyConvoyClosesNoRow) {
    LastPort port;
    port.s.Career.ConvoyCount = 0;
    port.s.LogTable.Clear();

    EndCampaign(port.game);

    EXPECT_TRUE(port.s.bGameOver);
    EXPECT_EQ(port.s.LogTable, (NumberedTable<LogRow, kLogRows>{}));
}

// Before EndCampaign the text is empty, no promotion die is rolled and the rank stays.
TEST(ServiceLogResult, EmptyAndWithoutARollDuringTheCampaign) {
    LastPort port;
    EXPECT_EQ(ServiceLogResult(port.game), "");
    EXPECT_TRUE(port.screen.lines.empty());
    EXPECT_EQ(port.s.Career.Rank, 1);
}

// The promotion die is rolled inside ServiceLogResult. From rank 1 with two ships lost, a 4
// promotes and a 5 does not. At rank 2, ten ships lost let a 5 promote but nine do not. At the top
// rank no promotion line appears, even on a 1. The text then names the rank reached and the rating
// with the total tonnage.
TEST(ServiceLogResult, LastPromotionRollThenRankAndRating) {
    struct Case {
        const char* name;
        int rank;
        int convoyShipsLost;
        int die;
        Lines lines;
        const char* rankReached;
    };
    const std::vector<Case> cases = {
        {"success", 1, 2, 4, {{"Вас повысили в звании до Коммандор", kGreen}}, "Коммандор"},
        {"failure", 1, 2, 5, {}, "Лейтинант Коммандор"},
        {"ten ships lost help",
         2,
         10,
         5,
         {{"Вас повысили в звании до Капитан", kGreen}},
         "Капитан"},
        {"nine do not", 2, 9, 5, {}, "Коммандор"},
        {"top rank shows no line", 4, 2, 1, {}, "Адмирал"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LastPort port;
        port.s.Career.Rank = c.rank;
        port.s.Career.ConvoyShipsLost = c.convoyShipsLost;
        EndCampaign(port.game);
        // Scripted after EndCampaign, which rolls nothing; this one die feeds the roll in
        // ServiceLogResult.
        port.dice.D6({c.die});

        const std::string text = ServiceLogResult(port.game);

        EXPECT_EQ(text, std::string("Вы закончили свою службу на флоте в звании ") + c.rankReached +
                            ".\r\nВаш результат: Посредственный результат ( 210000 тонн "
                            "потопленых противником судов)");
        EXPECT_EQ(port.screen.lines, c.lines);
    }
}

// Every build of the window rolls once more; the row closed at the end of the campaign keeps
// its figures although a successful roll clears the convoy's counters.
TEST(ServiceLogResult, EachBuildRollsAgainAndTheClosedRowKeepsItsFigures) {
    // The 3 promotes to rank 2 and clears ConvoyBoatsSunk. The later 6 fails, so the second text
    // names rank 2.
    LastPort port;
    EndCampaign(port.game);

    port.dice.D6({3});
    ServiceLogResult(port.game);
    EXPECT_EQ(port.s.Career.Rank, 2);
    EXPECT_EQ(port.s.Career.ConvoyBoatsSunk, 0);

    port.dice.D6({6});
    const std::string again = ServiceLogResult(port.game);
    EXPECT_EQ(port.s.Career.Rank, 2);
    EXPECT_NE(again.find("в звании Коммандор."), std::string::npos) << again;
    EXPECT_EQ(port.s.LogTable[33][4], "14001");
    EXPECT_EQ(port.s.LogTable[33][5], "2");
}

// A 6 fails the promotion, so the rank stays 1. Zero tons rates 1, and 250000 tons with 3 U-boats
// rates 5.
TEST(ServiceLogResult, DefeatAndVictoryTexts) {
    struct Case {
        double tonnage;
        int boatsSunk;
        const char* tail;
    };
    const std::vector<Case> cases = {
        {0, 0, "Решающая победа ( 0 тонн потопленых противником судов)"},
        {250000, 3, "Поражение ( 250000 тонн потопленых противником судов)"},
    };
    for (const Case& c : cases) {
        LastPort port;
        port.s.Career.TotalTonnage = c.tonnage;
        port.s.Career.BoatsSunk = c.boatsSunk;
        EndCampaign(port.game);
        port.dice.D6({6});
        EXPECT_EQ(ServiceLogResult(port.game),
                  std::string("Вы закончили свою службу на флоте в звании Лейтинант Коммандор."
                              "\r\nВаш результат: ") +
                      c.tail);
    }
}

}  // namespace
}  // namespace brinemark::rules
