#pragma once

#include "screen/fonts.h"
#include "screen/form1.h"
#include "tests/support/scripted_dice.h"

#include <gtest/gtest.h>

#include <memory>

namespace brinemark::testing {

// The main window after its load step, the escort group drawn by a scripted roll (2: group B2,
// nine ships, the lead ship with Radar 271, HF/DF fitted). Tests then set the state and redraw.
class LoadedForm : public ::testing::Test {
  protected:
    void SetUp() override {
        screen::InstallFontSubstitutes();
        dice.Script({{10, 2}});
        screen::Form1::Options options;
        options.random = &dice;
        form = std::make_unique<screen::Form1>(options);
        form->Form_Load();
    }

    rules::GameState& state() { return form->state(); }

    ScriptedDice dice;
    std::unique_ptr<screen::Form1> form;
};

}  // namespace brinemark::testing
