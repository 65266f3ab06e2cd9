#include "rules/outside_text.h"

#include "rules/card_file.h"
#include "rules/data_file.h"
#include "rules/tallies.h"
#include "tests/support/campaign_player.h"
#include "tests/support/headless_campaign.h"
#include "tests/support/recording_screen.h"
#include "tests/support/scripted_dice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace brinemark::rules {
namespace {

// The marks as UTF-8: first strong isolate, pop directional isolate, right-to-left override,
// right-to-left and left-to-right marks, left-to-right isolate, paragraph separator.
const std::string kFsi = "\u2068";
const std::string kPdi = "\u2069";
const std::string kRlo = "\u202E";
const std::string kRlm = "\u200F";
const std::string kLrm = "\u200E";
const std::string kLri = "\u2066";
const std::string kParagraph = "\u2029";

TEST(Isolated, WrapsOnlyTextThatCanTurnTheTextAroundIt) {
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"a plain name", "HMS Hood", "HMS Hood"},
        {"Cyrillic, digits and punctuation", "Эсминец «B-7» (1942)|271",
         "Эсминец «B-7» (1942)|271"},
        {"markup", "<b>B1</b>&amp;", "<b>B1</b>&amp;"},
        {"a left-to-right mark", kLrm + "XX", kLrm + "XX"},
        {"empty", "", ""},
        {"bytes that are no UTF-8", "A\x85\xFF", "A\x85\xFF"},
        {"a right-to-left override", kRlo + "XX", kFsi + kRlo + "XX" + kPdi},
        {"a right-to-left mark", kRlm + "XX", kFsi + kRlm + "XX" + kPdi},
        {"Hebrew", "HMS \u05D3\u05D2", kFsi + "HMS \u05D3\u05D2" + kPdi},
        {"Arabic", "\u0633\u0641\u064A\u0646\u0629",
         kFsi + "\u0633\u0641\u064A\u0646\u0629" + kPdi},
        {"a right-to-left letter beyond the first plane", "\U00010900", kFsi + "\U00010900" + kPdi},
        {"an isolate of its own, closed", kLri + "XX" + kPdi, kFsi + kLri + "XX" + kPdi + kPdi},
        {"an isolate left open", kLri + "XX", kFsi + kLri + "XX" + kPdi + kPdi},
        {"an isolate end without a start", "XX" + kPdi + kRlo,
         kFsi + kFsi + "XX" + kPdi + kRlo + kPdi},
        {"two paragraphs, the second turned", "A" + kParagraph + kRlo + "XX",
         "A" + kParagraph + kFsi + kRlo + "XX" + kPdi},
        {"two paragraphs, both turned", kRlm + kParagraph + kRlo,
         kFsi + kRlm + kPdi + kParagraph + kFsi + kRlo + kPdi},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Isolated(c.text), c.shown) << c.name;
    }
}

TEST(Isolated, TurningCodePointsAreTheRightToLeftOnesAndTheExplicitControls) {
    struct Case {
        char32_t c;
        bool bTurns;
    };
    const std::vector<Case> cases = {
        {U'A', false},     {U'Я', false},   {0x200E, false},  {0x2068 - 3, false}, {0x0590, true},
        {0x05D0, true},    {0x05FF, true},  {0x0600, false},  {0x061C, true},      {0x0660, false},
        {0x200F, true},    {0x202A, true},  {0x202E, true},   {0x202F, false},     {0x2066, true},
        {0x2069, true},    {0x206A, false}, {0xFB1D, true},   {0xFB1E, false},     {0xFEFF, false},
        {0x10FFFF, false}, {0x1EFFF, true}, {0x1F000, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bTurnsText(c.c), c.bTurns) << std::hex << static_cast<unsigned>(c.c);
    }
}

// A sunk ship's log line and service-log entry, and a field quoted by a refused data file.
TEST(Isolated, TheGamesTextsIsolateTheNamesTheyHold) {
    testing::ScriptedDice dice;
    testing::RecordingScreen screen;
    Game game(dice, screen);
    game.state.Career.ConvoyCount = 1;

    ShipSunk(game, kRlo + "Empire Sun", 6952);
    ShipSunk(game, "Ocean Venture", 7174);

    EXPECT_EQ(screen.lines, (std::vector<testing::LoggedLine>{
                                {kFsi + kRlo + "Empire Sun" + kPdi + " потоплен", kRed},
                                {"Ocean Venture потоплен", kRed}}));
    EXPECT_EQ(game.state.LogTable[1][3],
              kFsi + kRlo + "Empire Sun" + kPdi + "( 6952)|Ocean Venture( 7174)|");

    EXPECT_EQ(Quoted(kRlo + "XX"), "«" + kFsi + kRlo + "XX" + kPdi + "»");
    // Cut after forty characters, the override among them: the isolate closes before the mark.
    EXPECT_EQ(Quoted(std::string(39, 'X') + kRlo + "YYY"),
              "«" + kFsi + std::string(39, 'X') + kRlo + kPdi + "…»");
}

// Every line a campaign logs, and its service log, with every escort's and merchant's name
// beginning with a right-to-left override: wherever a name shows, its isolate starts right
// before it. Three seeds, so that aircraft also find stragglers.
TEST(Isolated, WholeCampaignsShowNoNameUnisolated) {
    const auto unisolated = [](const std::string& text) {
        for (std::size_t at = text.find(kRlo); at != std::string::npos;
             at = text.find(kRlo, at + 1)) {
            if (at < kFsi.size() || text.compare(at - kFsi.size(), kFsi.size(), kFsi) != 0) {
                return true;
            }
        }
        return false;
    };
    const std::string cardFile = "t1-t5.csv";
    std::set<std::string> shapes;  // the lines with a name, the name taken out
    for (std::uint32_t seed : {1943u, 2u, 5u}) {
        SCOPED_TRACE(seed);
        NumberedList<MerchantCard> cards =
            ReadMerchantCards(SplitCsvText(testing::ProgramDataFile(cardFile), cardFile));
        for (MerchantCard& card : cards) {
            card.Name = kRlo + card.Name;
        }
        testing::RandomPlayer player(seed);
        testing::HeadlessCampaign campaign(seed, player, std::move(cards));
        for (ShipRecord& ship : campaign.game().state.Ships) {
            if (!ship.Name.empty()) {
                ship.Name = kRlo + ship.Name;
            }
        }

        for (int command = 1; !campaign.bOver() && command <= 20000; ++command) {
            campaign.PlayOne();
            for (const std::string& line : campaign.screen().lines) {
                ASSERT_FALSE(unisolated(line)) << line;
                if (const std::size_t at = line.find(kFsi); at != std::string::npos) {
                    shapes.insert(line.substr(0, at) + "…" + line.substr(line.rfind(kPdi)));
                }
            }
        }
        ASSERT_TRUE(campaign.bOver());
        for (const auto& row : campaign.state().LogTable) {
            EXPECT_FALSE(unisolated(row[3])) << row[3];
        }
    }
    // Names showed in lines of many kinds: sunk, damaged, attacking, refitted, hit from the air.
    EXPECT_GE(shapes.size(), 10u) << ::testing::PrintToString(shapes);
}

}  // namespace
}  // namespace brinemark::rules
