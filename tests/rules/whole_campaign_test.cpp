// Whole campaigns played through the commands of play, from NewGame to the service log's
// rating, the way the buttons call them, with the state checked against its declared ranges
// after every command.
#include "rules/campaign_rating.h"
#include "rules/card_file.h"
#include "tests/support/campaign_checks.h"
#include "tests/support/campaign_player.h"
#include "tests/support/headless_campaign.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brinemark::testing {
namespace {

constexpr int kConvoysOfTheCampaign = 33;  // February 1942 to the first half of June 1943

// What every finished campaign shows: over, in its last stage, every convoy logged, and the
// service log opened once with the rank reached and the rating of the final tallies.
void ExpectFinished(HeadlessCampaign& campaign) {
    const rules::GameState& s = campaign.state();
    EXPECT_TRUE(s.bGameOver);
    EXPECT_EQ(s.Stage, rules::StageGameOver);
    EXPECT_EQ(s.Career.ConvoyCount, kConvoysOfTheCampaign);
    EXPECT_EQ(s.Year, 1943);
    EXPECT_EQ(campaign.screen().serviceLogOpens, 1);
    const std::string rating =
        rules::RatingText(rules::CampaignRating(s.Career.TotalTonnage, s.Career.BoatsSunk));
    EXPECT_EQ(campaign.screen().serviceLogResult.rfind(
                  "Вы закончили свою службу на флоте в звании " + s.RankNames[s.Career.Rank], 0),
              0u)
        << campaign.screen().serviceLogResult;
    EXPECT_NE(campaign.screen().serviceLogResult.find("Ваш результат: " + rating + " ("),
              std::string::npos)
        << campaign.screen().serviceLogResult;
    EXPECT_EQ(ServiceLogDisagreements(s), std::vector<std::string>{});
}

class SimplePlayerCampaign : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(SimplePlayerCampaign, PlaysFromNewGameToTheRatingWithinTheRanges) {
    SimplePlayer player;
    HeadlessCampaign campaign(GetParam(), player);

    ASSERT_TRUE(PlayToTheEnd(campaign));

    ExpectFinished(campaign);
    // It fought: every encounter met, searched, attacked and played to the end of its cycles.
    for (Command command : {Command::NewConvoy, Command::Move, Command::Encounter, Command::ASDIC,
                            Command::Attack, Command::UBoatsTurn, Command::EndCycle}) {
        EXPECT_GT(campaign.Presses(command), 0) << Caption(command);
    }
    EXPECT_EQ(campaign.Presses(Command::NewConvoy), kConvoysOfTheCampaign + 1);
    EXPECT_GT(campaign.uBoatClicks(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SimplePlayerCampaign,
                         ::testing::Values(1u, 7u, 1942u, 1943u, 20240u));

TEST(RandomPlayerCampaign, PlaysFromNewGameToTheRatingWithinTheRanges) {
    for (std::uint32_t seed : {7u, 1942u, 1943u}) {
        SCOPED_TRACE(seed);
        RandomPlayer player(seed);
        HeadlessCampaign campaign(seed, player);

        ASSERT_TRUE(PlayToTheEnd(campaign));

        ExpectFinished(campaign);
    }
}

// A card file of one card per table: from its second draw on every draw brings its table back
// into play, while the number of drawn cards never moves from one. Each of those reshuffles is
// a table used up.
TEST(RandomPlayerCampaign, CountsEveryTableUsedUpOnCardsOfOnePerTable) {
    constexpr std::uint32_t kSeed = 1;
    rules::NumberedList<rules::MerchantCard> cards = rules::ReadMerchantCards(rules::SplitCsvText(
        "t1;4952;Cornish City;3\nt2;6565;Andrea F. Luckenbach;3\nt3;8093;British Freedom;4\n",
        "t1-t5.csv"));
    RandomPlayer player(kSeed);
    HeadlessCampaign campaign(kSeed, player, cards);

    ASSERT_TRUE(PlayToTheEnd(campaign));

    ExpectFinished(campaign);
    const CampaignFigures& f = campaign.figures();
    EXPECT_EQ(f.deckSizes, (std::array<int, 3>{1, 1, 1}));
    for (int drawn : f.cardsDrawn) {
        EXPECT_GT(drawn, 1);
    }
    EXPECT_EQ(f.tablesUsedUp, f.cardsDrawn[0] + f.cardsDrawn[1] + f.cardsDrawn[2] - 3);
    EXPECT_GT(f.shipsLost, 0);
}

// The dice are the only source of chance: the same seed and the same player give the same
// campaign, down to the last field of the state.
TEST(WholeCampaign, SameSeedPlaysTheSameCampaign) {
    SimplePlayer firstPlayer;
    HeadlessCampaign first(1942u, firstPlayer);
    SimplePlayer secondPlayer;
    HeadlessCampaign second(1942u, secondPlayer);

    ASSERT_TRUE(PlayToTheEnd(first));
    ASSERT_TRUE(PlayToTheEnd(second));

    EXPECT_TRUE(first.state() == second.state());
    EXPECT_EQ(first.figures().commands, second.figures().commands);
    EXPECT_EQ(first.screen().serviceLogResult, second.screen().serviceLogResult);
}

}  // namespace
}  // namespace brinemark::testing
