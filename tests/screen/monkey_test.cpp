// The monkey: random clicks, wheel turns and keys at random points of the real main window, of
// the service log while it is open and of every question and menu that opens, the program and
// its state checked after every event (tests/support/window_monkey.h). A short run of each
// start under the sanitizers; longer runs with any seed and number of events are the
// window_monkey tool's (README, Development).
#include "screen/fonts.h"
#include "tests/support/window_monkey.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <string>

namespace brinemark::testing {
namespace {

struct MonkeyRun {
    const char* name;
    std::uint32_t seed;
    MonkeyStart start;
    int events;
    int rerolls;  // luck rerolls given to the first campaign: each move then asks "Переброс"
};

void PrintTo(const MonkeyRun& run, std::ostream* os) {
    *os << run.name;
}

class WindowMonkeyRun : public ::testing::TestWithParam<MonkeyRun> {};

TEST_P(WindowMonkeyRun, KeepsTheProgramRunningAndItsStateSound) {
    screen::InstallFontSubstitutes();
    const MonkeyRun& run = GetParam();
    WindowMonkey monkey(run.seed);

    WindowMonkey::Preparation prepare;
    if (run.rerolls > 0) {
        prepare = [&run](screen::Form1& form) { form.state().Career.Rerolls = run.rerolls; };
    }

    EXPECT_EQ(monkey.Play(run.events, run.start, prepare), "");

    const MonkeyFigures& f = monkey.figures();
    std::cout << FiguresText(f) << "\n";
    EXPECT_GE(f.events, run.events);
    // The run reached what it is meant to shake: battles, and the end of a campaign.
    EXPECT_GT(f.battleCycles, 0);
    if (run.start == MonkeyStart::LastPort) {
        EXPECT_EQ(f.campaignsEnded, 1);
    }
    if (run.rerolls > 0) {
        EXPECT_GT(f.questions, 0);  // answered in the real message box
    }
}

INSTANTIATE_TEST_SUITE_P(
    monkey, WindowMonkeyRun,
    ::testing::Values(MonkeyRun{"NewGame", 1, MonkeyStart::NewGame, 1500, 0},
                      MonkeyRun{"NewGameWithRerolls", 2, MonkeyStart::NewGame, 1500, 3},
                      MonkeyRun{"LastPort", 3, MonkeyStart::LastPort, 1000, 0}),
    [](const ::testing::TestParamInfo<MonkeyRun>& info) { return std::string(info.param.name); });

// The seed alone decides a run: the same events, the same answers in the message boxes, the
// same campaign. A finding can then be replayed from its seed.
TEST(WindowMonkey, SameSeedSendsTheSameEventsAndPlaysTheSameCampaign) {
    screen::InstallFontSubstitutes();
    constexpr int kEvents = 400;
    const auto prepare = [](screen::Form1& form) { form.state().Career.Rerolls = 3; };
    WindowMonkey first(5);
    ASSERT_EQ(first.Play(kEvents, MonkeyStart::NewGame, prepare), "");
    WindowMonkey second(5);
    ASSERT_EQ(second.Play(kEvents, MonkeyStart::NewGame, prepare), "");

    EXPECT_EQ(first.figures().digest, second.figures().digest);
    EXPECT_EQ(first.figures().questions, second.figures().questions);
    EXPECT_TRUE(first.lastState() == second.lastState());
    EXPECT_GT(first.lastState().Career.ConvoyCount, 0);
}

}  // namespace
}  // namespace brinemark::testing
