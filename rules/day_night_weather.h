#pragma once

#include "rules/game.h"

namespace brinemark::rules {

// The two sea backgrounds of the main window.
inline constexpr int kDaySea = 1;
inline constexpr int kNightSea = 2;

// Rolls day (1-3) or night (4-6) for an open-ocean move and shows it.
void NewDayNight(Game& game);

// Shows bDay as the sea background and as a plain log line; at night the line warns that the
// convoy's air support cannot fly.
void ShowDayNight(Game& game);

// Rolls Weather (1 good .. 4 storm), worse in winter; warns when a storm by day grounds the
// air support.
void NewWeather(Game& game);

}  // namespace brinemark::rules
