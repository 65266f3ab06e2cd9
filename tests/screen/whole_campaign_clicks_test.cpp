// Campaigns played in the real window: a player reads the board as the window shows it and
// clicks the buttons, stations, counters and table rows at their places, answering the
// questions through the prompts; after every click the window must show what the state holds,
// and the state must stay in its declared ranges.
//
// Every click that presses a button paints what the last command's redraw changed, so a whole
// campaign of 33 convoys takes some seconds under the sanitizers: a few campaigns are played,
// the rest of the seeds are the headless soak's.
#include "rules/campaign_rating.h"
#include "screen/fonts.h"
#include "screen/form1.h"
#include "screen/service_log.h"
#include "tests/support/board_sight.h"
#include "tests/support/campaign_checks.h"
#include "tests/support/campaign_player.h"
#include "tests/support/headless_campaign.h"
#include "tests/support/state_ranges.h"
#include "tests/support/window_player.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace brinemark::testing {
namespace {

constexpr int kCommandLimit = 20000;

constexpr int kConvoysOfACampaign = 33;

// The real main window of a new campaign on seeded dice, the questions answered by the player.
class WindowCampaign {
  public:
    WindowCampaign(std::uint32_t seed, CampaignPlayer& player)
        : player_(&player), dice_(seed), prompts_(player) {
        screen::InstallFontSubstitutes();
        screen::Form1::Options options;
        options.random = &dice_;
        options.prompts = &prompts_;
        form_ = std::make_unique<screen::Form1>(options);
        form_->Form_Load();
        form_->show();
    }

    screen::Form1& form() { return *form_; }
    const rules::GameState& state() { return form_->state(); }
    PlayerPrompts& prompts() { return prompts_; }

    // One click of the player. The window must show what the state holds before it, the click
    // must land on its control, nothing may throw, and the state must stay in its ranges.
    ::testing::AssertionResult PlayOneClick(int command);

    // The last click in words.
    const std::string& where() const { return where_; }

  private:
    CampaignPlayer* player_;
    rules::StandardRandom dice_;
    PlayerPrompts prompts_;
    std::unique_ptr<screen::Form1> form_;
    std::string where_;
};

::testing::AssertionResult WindowCampaign::PlayOneClick(int command) {
    screen::Form1& form = *form_;
    const BoardSight sight = ReadWindowSight(form);
    if (const std::string wrong = SightDifferences(SightOfState(form.state()), sight);
        !wrong.empty()) {
        return ::testing::AssertionFailure() << "after " << where_ << " the window shows:\n"
                                             << wrong;
    }
    const Action action = player_->Next(sight);
    const rules::GameState& s = form.state();
    where_ = Where(command, action, sight.stage, s);
    std::string fault;
    try {
        fault = PerformByClicks(form, action);
    } catch (const std::exception& thrown) {
        fault = std::string("threw: ") + thrown.what();
    }
    if (!fault.empty()) {
        return ::testing::AssertionFailure() << where_ << ": " << fault;
    }
    const std::vector<std::string> faults = StateRangeViolations(s);
    if (!faults.empty()) {
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << "after " << where_ << ":";
        for (const std::string& f : faults) {
            failure << "\n  " << f;
        }
        return failure;
    }
    return ::testing::AssertionSuccess();
}

// The service log that "Конвой" opened at the end: the rank reached and the rating of the
// final tallies in its Label1. Returns that text.
std::string ExpectRatingInTheServiceLog(WindowCampaign& campaign) {
    const rules::GameState& s = campaign.state();
    EXPECT_TRUE(s.bGameOver);
    EXPECT_EQ(s.Stage, rules::StageGameOver);
    screen::ServiceLogWindow* log = campaign.form().frmLog.data();
    if (log == nullptr) {
        ADD_FAILURE() << "no service log at the end of the campaign";
        return {};
    }
    EXPECT_TRUE(log->isVisible());
    const std::string result = log->Label1->text().toStdString();
    const std::string rating =
        rules::RatingText(rules::CampaignRating(s.Career.TotalTonnage, s.Career.BoatsSunk));
    EXPECT_EQ(
        result.rfind(
            "Вы закончили свою службу на флоте в звании " + s.RankNames[s.Career.Rank] + ".", 0),
        0u)
        << result;
    EXPECT_NE(result.find("Ваш результат: " + rating + " ("), std::string::npos) << result;
    return result;
}

TEST(CampaignInTheWindow, SimplePlayerClicksToTheRatingAndPlaysWhatTheRulesPlay) {
    constexpr std::uint32_t kSeed = 1942;
    SimplePlayer player;
    WindowCampaign campaign(kSeed, player);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&campaign.form()));

    int command = 0;
    while (!campaign.state().bGameOver) {
        ASSERT_LT(++command, kCommandLimit) << "the campaign does not end";
        ASSERT_TRUE(campaign.PlayOneClick(command));
    }

    EXPECT_EQ(campaign.state().Career.ConvoyCount, kConvoysOfACampaign);
    const std::string result = ExpectRatingInTheServiceLog(campaign);
    EXPECT_TRUE(campaign.prompts().errors.isEmpty());

    // The clicks called the same rules as the headless player's commands: the same campaign,
    // down to the last field of the state, and the same result.
    SimplePlayer headlessPlayer;
    HeadlessCampaign headless(kSeed, headlessPlayer);
    ASSERT_TRUE(PlayToTheEnd(headless));
    EXPECT_TRUE(headless.state() == campaign.state());
    EXPECT_EQ(headless.screen().serviceLogResult, result);
}

// Random clicks on everything the window offers, the service log opened and closed now and
// then; after every click a redraw must leave the state exactly as it was.
TEST(CampaignInTheWindow, RandomPlayerClicksAndNoRedrawChangesTheState) {
    for (std::uint32_t seed : {8u, 17u}) {  // seeds with wolf packs of 7 to 9
        SCOPED_TRACE(seed);
        RandomPlayer player(seed, true);
        WindowCampaign campaign(seed, player);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&campaign.form()));

        int command = 0;
        while (!campaign.state().bGameOver) {
            ASSERT_LT(++command, kCommandLimit) << "the campaign does not end";
            ASSERT_TRUE(campaign.PlayOneClick(command));
            const rules::GameState before = campaign.state();
            campaign.form().ShowAll();
            ASSERT_TRUE(campaign.state() == before) << "ShowAll after " << campaign.where();
        }

        ExpectRatingInTheServiceLog(campaign);
        EXPECT_TRUE(campaign.prompts().errors.isEmpty());
    }
}

}  // namespace
}  // namespace brinemark::testing
