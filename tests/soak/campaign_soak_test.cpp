// The soak: whole campaigns of the random player and of the careful one, a few dozen seeds,
// each played from NewGame to the service log's rating with the state and the bookings of the
// ships lost checked after every command. The thousand-seed run with its figures is
// tools/campaign_soak.
#include "tests/support/campaign_checks.h"
#include "tests/support/campaign_player.h"
#include "tests/support/headless_campaign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

namespace brinemark::testing {
namespace {

constexpr std::uint32_t kSeedsPerBlock = 8;
constexpr int kConvoysOfTheCampaign = 33;

class RandomPlayerSoak : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomPlayerSoak, EveryCampaignEndsWithTheStateInItsRanges) {
    const std::uint32_t first = GetParam() * kSeedsPerBlock + 1;
    CampaignFigures largest;
    for (std::uint32_t seed = first; seed < first + kSeedsPerBlock; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomPlayer player(seed);
        HeadlessCampaign campaign(seed, player);

        ASSERT_TRUE(PlayToTheEnd(campaign));

        EXPECT_EQ(campaign.state().Stage, rules::StageGameOver);
        EXPECT_EQ(campaign.state().Career.ConvoyCount, kConvoysOfTheCampaign);
        EXPECT_EQ(campaign.screen().serviceLogOpens, 1);
        EXPECT_FALSE(campaign.screen().serviceLogResult.empty());
        EXPECT_EQ(ServiceLogDisagreements(campaign.state()), std::vector<std::string>{});
        const CampaignFigures& f = campaign.figures();
        largest.maxBoatsInBattle = std::max(largest.maxBoatsInBattle, f.maxBoatsInBattle);
        largest.maxStragglersAfloat = std::max(largest.maxStragglersAfloat, f.maxStragglersAfloat);
        largest.maxCycleNo = std::max(largest.maxCycleNo, f.maxCycleNo);
    }
    std::cout << "seeds " << first << ".." << first + kSeedsPerBlock - 1 << ": at most "
              << largest.maxBoatsInBattle << " U-boats in a battle, " << largest.maxStragglersAfloat
              << " stragglers, cycle " << largest.maxCycleNo << "\n";
}

// Four blocks of eight seeds: 1 to 32.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayerSoak, ::testing::Range(0u, 4u));

// The careful player plays few commands that change nothing, so its campaigns fight more of
// their attacks to the end: volleys at ships that have just fallen behind among them.
class SimplePlayerSoak : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(SimplePlayerSoak, EveryCampaignEndsWithTheStateInItsRanges) {
    const std::uint32_t first = GetParam() * kSeedsPerBlock + 1;
    for (std::uint32_t seed = first; seed < first + kSeedsPerBlock; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SimplePlayer player;
        HeadlessCampaign campaign(seed, player);

        ASSERT_TRUE(PlayToTheEnd(campaign));

        EXPECT_EQ(campaign.state().Career.ConvoyCount, kConvoysOfTheCampaign);
        EXPECT_EQ(ServiceLogDisagreements(campaign.state()), std::vector<std::string>{});
    }
}

// Two blocks of eight seeds: 1 to 16.
INSTANTIATE_TEST_SUITE_P(Seeds, SimplePlayerSoak, ::testing::Range(0u, 2u));

}  // namespace
}  // namespace brinemark::testing
