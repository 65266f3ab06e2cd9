#pragma once

#include "rules/colours.h"
#include "rules/dice.h"
#include "rules/game_state.h"
#include "rules/screen_services.h"

#include <string>

namespace brinemark::rules {

/*
 * One campaign: the game state together with the dice and the screen services that the rule
 * procedures use. The rule procedures are free functions taking a Game& plus the arguments the
 * rulebook gives them. The Game borrows the random source and the screen; both outlive it.
 */
class Game {
  public:
    Game(RandomSource& random, ScreenServices& screen) : random_(&random), screen_(&screen) {}

    GameState state;

    // A whole number from 1 to n; every random rule goes through it. "2d6" is two calls.
    int Dice(int n) { return random_->Roll(n); }
    int TwoDice() {
        const int first = Dice(6);
        return first + Dice(6);
    }

    // One coloured line of the message log.
    void DebugTxt(const std::string& mess, Colour colortxt) { screen_->DebugTxt(mess, colortxt); }

    ScreenServices& Screen() { return *screen_; }

  private:
    RandomSource* random_;
    ScreenServices* screen_;
};

}  // namespace brinemark::rules
