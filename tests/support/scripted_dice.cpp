/*
 * Hands the rules scripted die results through rules::RandomSource. The script is a queue, filled
 * by the constructor, Script and D6, and Roll takes from its front.
 */
#include "tests/support/scripted_dice.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace brinemark::testing {

ScriptedDice::ScriptedDice(std::initializer_list<ScriptedRoll> rolls) {
    Script(rolls);
}

ScriptedDice::~ScriptedDice() {
    if (!script_.empty()) {
        ADD_FAILURE() << script_.size() << " scripted roll(s) never rolled; the next was Dice("
                      << script_.front().n << ") = " << script_.front().result;
    }
}

void ScriptedDice::Script(std::initializer_list<ScriptedRoll> rolls) {
    script_.insert(script_.end(), rolls.begin(), rolls.end());
}

void ScriptedDice::D6(std::initializer_list<int> results) {
    for (int result : results) {
        script_.push_back({6, result});
    }
}

int ScriptedDice::Roll(int n) {
    // Counted before any check, so the messages number rolls from 1, the failing roll included.
    ++rolled_;
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected roll " << rolled_ << ": Dice(" << n
                      << ") after the script ran out";
        throw std::logic_error("unexpected roll of Dice(" + std::to_string(n) + ")");
    }
    // The entry is dropped before its die is checked. With {6, 3} scripted, Roll(6) returns 3,
    // while Roll(10) fails as "roll 1: Dice(10) asked for, Dice(6) scripted".
    const ScriptedRoll expected = script_.front();
    script_.pop_front();
    if (expected.n != n) {
        ADD_FAILURE() << "roll " << rolled_ << ": Dice(" << n << ") asked for, Dice(" << expected.n
                      << ") scripted";
        throw std::logic_error("wrong die: Dice(" + std::to_string(n) + ")");
    }
    // A result outside 1..n is an error in the script, caught here rather than handed on to the
    // rules.
    if (expected.result < 1 || expected.result > n) {
        ADD_FAILURE() << "roll " << rolled_ << ": scripted result " << expected.result
                      << " is not a face of Dice(" << n << ")";
        throw std::logic_error("impossible scripted roll");
    }
    return expected.result;
}

}  // namespace brinemark::testing
