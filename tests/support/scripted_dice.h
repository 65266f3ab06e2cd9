#pragma once

#include "rules/dice.h"

#include <deque>
#include <initializer_list>

namespace brinemark::testing {

// One expected roll: the die asked for (n) and the result to hand out.
struct ScriptedRoll {
    int n;
    int result;
};

// Dice for rule tests: hands out exactly the scripted results, in order. A roll of a
// different die, or one more roll than scripted, fails the test and aborts the rule with an
// exception; rolls left over fail the test when the dice are destroyed.
class ScriptedDice : public rules::RandomSource {
  public:
    ScriptedDice() = default;
    ScriptedDice(std::initializer_list<ScriptedRoll> rolls);
    ~ScriptedDice() override;

    // Appends rolls to the script.
    void Script(std::initializer_list<ScriptedRoll> rolls);
    // Appends rolls of Dice(6).
    void D6(std::initializer_list<int> results);

    int Roll(int n) override;

    int Remaining() const { return static_cast<int>(script_.size()); }
    // Drops the rest of the script, for a test that stops a rule part way.
    void Discard() { script_.clear(); }

  private:
    std::deque<ScriptedRoll> script_;
    int rolled_ = 0;
};

}  // namespace brinemark::testing
