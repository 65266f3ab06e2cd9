/*
 * Checks that text able to turn its surroundings right-to-left is shown inside a directional
 * isolate preceded by a left-to-right mark. Isolated decides, piece by piece, whether to wrap, and
 * bTurnsText decides, per code point, whether a character can turn text. The later tests run the
 * game's own messages, quoted data-file fields and whole scripted campaigns through this,
 * confirming that names reach the screen and the service log wrapped.
 */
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
// right-to-left and left-to-right marks, left-to-right isolate, paragraph separator, Qt's marks
// of a frame's start and end.
const std::string kFsi = "\u2068";
const std::string kPdi = "\u2069";
const std::string kRlo = "\u202E";
const std::string kRlm = "\u200F";
const std::string kLrm = "\u200E";
const std::string kLri = "\u2066";
const std::string kParagraph = "\u2029";
const std::string kFrameStart = "\uFDD0";
const std::string kFrameEnd = "\uFDD1";

// Text isolated as the game isolates it: a left-to-right mark, then the isolate.
std::string Wrapped(const std::string& text) {
    return kLrm + kFsi + text + kPdi;
}

TEST(Isolated, WrapsOnlyTextThatCanTurnTheTextAroundIt) {
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    // Text with no turning code point passes through unchanged, including bytes that are not
    // UTF-8. Stray isolate controls are balanced inside the wrapper: an unclosed LRI gets a second
    // PDI, and a PDI with no start gets an extra FSI right after the opening. Text is split at
    // paragraph separators, at \n, \r\n and \r, and at Qt's frame marks, and only the pieces
    // holding a turning code point are wrapped.
    const std::vector<Case> cases = {
        {"a plain name", "HMS Hood", "HMS Hood"},
        {"Cyrillic, digits and punctuation", "Эсминец «B-7» (1942)|271",
         "Эсминец «B-7» (1942)|271"},
        {"markup", "<b>B1</b>&amp;", "<b>B1</b>&amp;"},
        {"a left-to-right mark", kLrm + "XX", kLrm + "XX"},
        {"empty", "", ""},
        {"bytes that are no UTF-8", "A\x85\xFF", "A\x85\xFF"},
        {"European digits and the extended Arabic-Indic ones", "B-7 \u06F1\u06F2",
         "B-7 \u06F1\u06F2"},
        {"a right-to-left override", kRlo + "XX", Wrapped(kRlo + "XX")},
        {"a right-to-left mark", kRlm + "XX", Wrapped(kRlm + "XX")},
        {"Hebrew", "HMS \u05D3\u05D2", Wrapped("HMS \u05D3\u05D2")},
        {"Arabic", "\u0633\u0641\u064A\u0646\u0629", Wrapped("\u0633\u0641\u064A\u0646\u0629")},
        {"Arabic-Indic digits", "\u0661\u0662", Wrapped("\u0661\u0662")},
        {"an Arabic number sign beyond the first plane", "A \U00010E60", Wrapped("A \U00010E60")},
        {"a right-to-left letter beyond the first plane", "\U00010900", Wrapped("\U00010900")},
        {"an isolate of its own, closed", kLri + "XX" + kPdi,
         kLrm + kFsi + kLri + "XX" + kPdi + kPdi},
        {"an isolate left open", kLri + "XX", kLrm + kFsi + kLri + "XX" + kPdi + kPdi},
        {"an isolate end without a start", "XX" + kPdi + kRlo,
         kLrm + kFsi + kFsi + "XX" + kPdi + kRlo + kPdi},
        {"two paragraphs, the second turned", "A" + kParagraph + kRlo + "XX",
         "A" + kParagraph + Wrapped(kRlo + "XX")},
        {"two paragraphs, both turned", kRlm + kParagraph + kRlo,
         Wrapped(kRlm) + kParagraph + Wrapped(kRlo)},
        {"lines", "A\n" + kRlo + "B\r\n" + kRlm + "\rC",
         "A\n" + Wrapped(kRlo + "B") + "\r\n" + Wrapped(kRlm) + "\rC"},
        {"Qt's mark of a frame's start", "AB" + kFrameStart + kRlo + "CD 7",
         "AB" + kFrameStart + Wrapped(kRlo + "CD 7")},
        {"Qt's mark of a frame's end", kRlo + "AB" + kFrameEnd + "CD",
         Wrapped(kRlo + "AB") + kFrameEnd + "CD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Isolated(c.text), c.shown) << c.name;
    }
}

// Boundaries are probed on both sides: U+0600 to U+0605 turn but U+0606 does not, and U+0669 turns
// but U+066A does not. The left-to-right mark U+200E stays while the right-to-left mark U+200F
// turns. U+202A to U+202E and U+2066 to U+2069 turn, and U+1EFFF turns while U+1F000 does not.
TEST(Isolated, TurningCodePointsAreTheRightToLeftOnesArabicNumbersAndTheExplicitControls) {
    struct Case {
        char32_t c;
        bool bTurns;
    };
    const std::vector<Case> cases = {
        {U'A', false},   {U'Я', false},   {U'7', false},     {0x200E, false}, {0x2068 - 3, false},
        {0x0590, true},  {0x05D0, true},  {0x05FF, true},    {0x0600, true},  {0x0605, true},
        {0x0606, false}, {0x061C, true},  {0x0660, true},    {0x0669, true},  {0x066A, false},
        {0x066B, true},  {0x06DD, true},  {0x06F0, false},   {0x08E2, true},  {0x200F, true},
        {0x202A, true},  {0x202E, true},  {0x202F, false},   {0x2066, true},  {0x2069, true},
        {0x206A, false}, {0xFB1D, true},  {0xFB1E, false},   {0xFDD0, false}, {0xFEFF, false},
        {0x10E60, true}, {0x10E7E, true}, {0x10FFFF, false}, {0x1EFFF, true}, {0x1F000, false},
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
    // The sinkings are checked in row 1 of the log table, whose column 3 gathers each sunk ship as
    // its name, its tonnage in brackets with a leading blank, and a bar.
    game.state.Career.ConvoyCount = 1;

    ShipSunk(game, kRlo + "Empire Sun", 6952);
    ShipSunk(game, "Ocean Venture", 7174);
    ShipSunk(game, "\u0661\u0662", 1212);

    // Only the names that turn are wrapped; Ocean Venture shows bare, both on screen and in the
    // log.
    EXPECT_EQ(screen.lines,
              (std::vector<testing::LoggedLine>{{Wrapped(kRlo + "Empire Sun") + " потоплен", kRed},
                                                {"Ocean Venture потоплен", kRed},
                                                {Wrapped("\u0661\u0662") + " потоплен", kRed}}));
    EXPECT_EQ(game.state.LogTable[1][3], Wrapped(kRlo + "Empire Sun") +
                                             "( 6952)|Ocean Venture( 7174)|" +
                                             Wrapped("\u0661\u0662") + "( 1212)|");

    // Quoted puts a field between guillemets and wraps only the piece that turns.
    EXPECT_EQ(Quoted(kRlo + "XX"), "«" + Wrapped(kRlo + "XX") + "»");
    EXPECT_EQ(Quoted("B9" + kParagraph + kRlm + "X"),
              "«B9" + kParagraph + Wrapped(kRlm + "X") + "»");
    // Cut after forty characters, the override among them: the isolate closes before the mark.
    EXPECT_EQ(Quoted(std::string(39, 'X') + kRlo + "YYY"),
              "«" + Wrapped(std::string(39, 'X') + kRlo) + "…»");
}

// Every line a campaign logs, and its service log, with every escort's and merchant's name
// beginning with a right-to-left override: wherever a name shows, its isolate (and the
// left-to-right mark before it) starts right before it. Three seeds, so that aircraft also find
// stragglers.
TEST(Isolated, WholeCampaignsShowNoNameUnisolated) {
    // An override counts as isolated only when these six bytes, the three-byte mark and the
    // three-byte isolate, come directly before it.
    const std::string opening = kLrm + kFsi;
    // Returns true at the first override not so preceded, including one starting within the first
    // six bytes, where the opening cannot fit in front of it.
    const auto unisolated = [&](const std::string& text) {
        for (std::size_t at = text.find(kRlo); at != std::string::npos;
             at = text.find(kRlo, at + 1)) {
            if (at < opening.size() ||
                text.compare(at - opening.size(), opening.size(), opening) != 0) {
                return true;
            }
        }
        return false;
    };
    const std::string cardFile = "t1-t5.csv";
    std::set<std::string> shapes;  // the lines with a name, the name taken out
    for (std::uint32_t seed : {1943u, 2u, 5u}) {
        SCOPED_TRACE(seed);
        // The cards are read anew for each seed because the campaign takes them over by move.
        NumberedList<MerchantCard> cards =
            ReadMerchantCards(SplitCsvText(testing::ProgramDataFile(cardFile), cardFile));
        for (MerchantCard& card : cards) {
            card.Name = kRlo + card.Name;
        }
        testing::RandomPlayer player(seed);
        testing::HeadlessCampaign campaign(seed, player, std::move(cards));
        // Escort names are prefixed in the running state after the campaign is built; slots with
        // an empty name stay empty.
        for (ShipRecord& ship : campaign.game().state.Ships) {
            if (!ship.Name.empty()) {
                ship.Name = kRlo + ship.Name;
            }
        }

        // The 20000-command cap ends a campaign that would not finish, and the assertion after the
        // loop then reports it.
        for (int command = 1; !campaign.bOver() && command <= 20000; ++command) {
            campaign.PlayOne();
            for (const std::string& line : campaign.screen().lines) {
                ASSERT_FALSE(unisolated(line)) << line;
                // A line's shape is its text before the first opening and from the last isolate
                // end on, joined by an ellipsis, so lines that differ only in the name count once.
                if (const std::size_t at = line.find(opening); at != std::string::npos) {
                    shapes.insert(line.substr(0, at) + "…" + line.substr(line.rfind(kPdi)));
                }
            }
        }
        ASSERT_TRUE(campaign.bOver());
        // Column 3 of each service-log row holds the sunk ships' names and is checked as well.
        for (const auto& row : campaign.state().LogTable) {
            EXPECT_FALSE(unisolated(row[3])) << row[3];
        }
    }
    // Names showed in lines of many kinds: sunk, damaged, attacking, refitted, hit from the air.
    EXPECT_GE(shapes.size(), 10u) << ::testing::PrintToString(shapes);
}

}  // namespace
}  // namespace brinemark::rules
