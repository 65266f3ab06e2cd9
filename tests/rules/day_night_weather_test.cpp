/*
 * Tests the day/night and weather rules through a Game wired to scripted dice and a recording
 * screen. Each case checks the state afterwards, the sea background and the exact lines written,
 * with their colours. NewDayNight sets bDay from one roll, ShowDayNight only reports the current
 * state, and NewWeather rolls Weather from the half-month and warns when a storm by day meets any
 * air support. AirSupport and Give set the convoy's three air flags together, so one case row can
 * describe any mix.
 */
#include "rules/day_night_weather.h"

#include "tests/support/recording_screen.h"
#include "tests/support/scripted_dice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brinemark::rules {
namespace {

using testing::LoggedLine;
using testing::RecordingScreen;
using testing::ScriptedDice;

struct AirSupport {
    bool bAWE = false;
    bool bCVE = false;
    bool bCAM = false;
};

// Copies all three flags, false ones included, so a case's AirSupport alone decides the convoy's
// air support.
void Give(GameState& state, AirSupport air) {
    state.Convoy.bAWE = air.bAWE;
    state.Convoy.bCVE = air.bCVE;
    state.Convoy.bCAM = air.bCAM;
}

TEST(NewDayNight, HalfTheDieIsDayHalfIsNight) {
    struct Case {
        int roll;
        bool bDay;
    };
    for (const Case& c :
         std::vector<Case>{{1, true}, {2, true}, {3, true}, {4, false}, {5, false}, {6, false}}) {
        SCOPED_TRACE(c.roll);
        // One scripted result per case: rolls 1-3 give day and 4-6 give night.
        ScriptedDice dice{{6, c.roll}};
        RecordingScreen screen;
        Game game(dice, screen);
        // Starts from the opposite value so a passing case shows the rule set bDay rather than
        // leaving it as it was.
        game.state.bDay = !c.bDay;

        NewDayNight(game);

        EXPECT_EQ(game.state.bDay, c.bDay);
        EXPECT_EQ(screen.seaBackground, c.bDay ? kDaySea : kNightSea);
        EXPECT_EQ(screen.lines, (std::vector<LoggedLine>{{c.bDay ? "День" : "Ночь", kLightGrey}}));
    }
}

TEST(ShowDayNight, NightWarnsOnlyWhenAirSupportIsPresent) {
    struct Case {
        std::string name;
        bool bDay;
        AirSupport air;
        std::string line;
        int background;
    };
    // By night any one of AWE, CVE or CAM switches the line to this warning; by day the flags
    // change nothing on the screen.
    const std::string grounded = "Ночь. Авиаподдержка не доступна";
    for (const Case& c : std::vector<Case>{
             {"day without air", true, {}, "День", kDaySea},
             {"day with all air", true, {true, true, true}, "День", kDaySea},
             {"night without air", false, {}, "Ночь", kNightSea},
             {"night with AWE", false, {.bAWE = true}, grounded, kNightSea},
             {"night with CVE", false, {.bCVE = true}, grounded, kNightSea},
             {"night with CAM", false, {.bCAM = true}, grounded, kNightSea},
         }) {
        SCOPED_TRACE(c.name);
        ScriptedDice dice;
        RecordingScreen screen;
        Game game(dice, screen);
        game.state.bDay = c.bDay;
        Give(game.state, c.air);
        // The snapshot is compared after the call to show ShowDayNight writes only to the screen
        // and leaves the game state untouched.
        const GameState before = game.state;

        ShowDayNight(game);

        EXPECT_EQ(game.state, before);
        EXPECT_EQ(screen.seaBackground, c.background);
        EXPECT_EQ(screen.lines, (std::vector<LoggedLine>{{c.line, kLightGrey}}));
    }
}

TEST(NewWeather, WinterMakesEveryRollOneStepWorse) {
    struct Case {
        int halfMonth;
        int roll;
        int weather;
    };
    // Worked mapping: for the rest of the year, 1 is storm (4), 2 overcast (3), 3-5 cloudy (2) and
    // 6 good (1). Half-months 22-24 and 1-2 shift every roll one step worse: 2 becomes storm, 3
    // overcast, and 6 cloudy. Half-months 21 and 3 sit just outside that span.
    const std::vector<Case> cases = {
        // The rest of the year: storm, overcast, cloudy 3-5, good.
        {3, 1, 4},
        {3, 2, 3},
        {3, 3, 2},
        {3, 4, 2},
        {3, 5, 2},
        {3, 6, 1},
        {21, 1, 4},
        {21, 6, 1},
        // Second half of November to the end of January: no good weather, 1 and 2 both storm.
        {22, 1, 4},
        {22, 2, 4},
        {22, 3, 3},
        {22, 4, 2},
        {22, 5, 2},
        {22, 6, 2},
        {23, 6, 2},
        {24, 2, 4},
        {1, 6, 2},
        {2, 1, 4},
        {2, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("half-month " + std::to_string(c.halfMonth) + ", roll " +
                     std::to_string(c.roll));
        ScriptedDice dice{{6, c.roll}};
        RecordingScreen screen;
        Game game(dice, screen);
        game.state.HalfMonth = c.halfMonth;
        // Day with no air support, so even a storm writes nothing and the screen must stay empty.
        game.state.bDay = true;

        NewWeather(game);

        EXPECT_EQ(game.state.Weather, c.weather);
        EXPECT_TRUE(screen.lines.empty());
    }
}

TEST(NewWeather, StormByDayGroundsTheAirSupport) {
    struct Case {
        std::string name;
        int roll;
        bool bDay;
        AirSupport air;
        bool bWarned;
    };
    for (const Case& c : std::vector<Case>{
             {"storm by day with AWE", 1, true, {.bAWE = true}, true},
             {"storm by day with CVE", 1, true, {.bCVE = true}, true},
             {"storm by day with CAM", 1, true, {.bCAM = true}, true},
             {"storm by day without air", 1, true, {}, false},
             {"storm by night with air", 1, false, {true, true, true}, false},
             {"overcast by day with air", 2, true, {true, true, true}, false},
         }) {
        SCOPED_TRACE(c.name);
        ScriptedDice dice{{6, c.roll}};
        RecordingScreen screen;
        Game game(dice, screen);
        // Half-month 10 lies outside the winter shift, so roll 1 is storm and roll 2 is overcast.
        game.state.HalfMonth = 10;
        game.state.bDay = c.bDay;
        Give(game.state, c.air);

        NewWeather(game);

        // The warning needs a storm, daylight and at least one air flag. The flags themselves stay
        // as given, so grounding here only means the yellow warning line.
        std::vector<LoggedLine> expected;
        if (c.bWarned) {
            expected.push_back({"В шторм авиаподдержка не доступна", kYellow});
        }
        EXPECT_EQ(screen.lines, expected);
        EXPECT_EQ(game.state.Convoy.bAWE, c.air.bAWE);
        EXPECT_EQ(game.state.Convoy.bCVE, c.air.bCVE);
        EXPECT_EQ(game.state.Convoy.bCAM, c.air.bCAM);
    }
}

}  // namespace
}  // namespace brinemark::rules
