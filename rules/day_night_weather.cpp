#include "rules/day_night_weather.h"

#include <array>

namespace brinemark::rules {

namespace {

// Weather by the adjusted roll 1..6: storm, overcast, cloudy x3, good.
constexpr std::array<int, 6> kWeatherByRoll = {4, 3, 2, 2, 2, 1};

// From the second half of November to the end of January the weather is one step worse.
bool bWinter(int halfMonth) {
    return halfMonth >= 22 || halfMonth <= 2;
}

bool bAirSupport(const ConvoyRecord& convoy) {
    return convoy.bAWE || convoy.bCVE || convoy.bCAM;
}

}  // namespace

void NewDayNight(Game& game) {
    game.state.bDay = game.Dice(6) <= 3;
    ShowDayNight(game);
}

void ShowDayNight(Game& game) {
    const GameState& s = game.state;
    std::string text;
    if (s.bDay) {
        text = "День";
        game.Screen().SetSeaBackground(kDaySea);
    } else {
        text = "Ночь";
        if (bAirSupport(s.Convoy)) {
            text += ". Авиаподдержка не доступна";
        }
        game.Screen().SetSeaBackground(kNightSea);
    }
    game.DebugTxt(text, kPlain);
}

void NewWeather(Game& game) {
    GameState& s = game.state;
    int roll = game.Dice(6);
    if (bWinter(s.HalfMonth)) {
        roll -= 1;
    }
    if (roll < 1) {
        roll = 1;
    }
    s.Weather = kWeatherByRoll[static_cast<std::size_t>(roll - 1)];
    if (s.Weather == kWeatherStorm && s.bDay && bAirSupport(s.Convoy)) {
        game.DebugTxt("В шторм авиаподдержка не доступна", kYellow);
    }
}

}  // namespace brinemark::rules
