// "Ход подлодок" and "Конец цикла" clicked on the real window: the rules run, the board follows.
#include "picture_control/alpha_blend_image.h"
#include "screen/drawn_controls.h"
#include "screen/form1.h"
#include "tests/screen/loaded_form.h"
#include "tests/screen/window_clicks.h"

#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brinemark::testing {
namespace {

class BattleCycleClicks : public LoadedForm {
  protected:
    // Cycle 1 of a lone U-boat at night, in the attack stage; the boat in sector 7 is not ready.
    void SetUp() override {
        LoadedForm::SetUp();
        rules::GameState& s = state();
        s.Stage = rules::StageAttack;
        s.Convoy.ConvoyPos = 6;
        s.Weather = 2;
        s.bDay = false;
        s.CycleNo = 1;
        s.EncounterCode = "U";
        s.BoatCount = 1;
        s.Boats[1] = {.Type = 7, .Pos = 7, .Hull = 7, .CrewLevel = 2};
        form->ShowDamageReport("Подлодка 1 Type VIIC");
        form->show();
    }

    screen::LogLine LastLine() const { return form->LogLines().back(); }
};

TEST_F(BattleCycleClicks, UBoatsTurnThenNextCycle) {
    ASSERT_TRUE(form->CMDAttackBoot->isVisible());
    EXPECT_TRUE(ClickControl(*form, form->CMDAttackBoot));

    EXPECT_EQ(LastLine(), (screen::LogLine{"> Подлодка 1 маневрирует", rules::kLightGrey}));
    EXPECT_EQ(state().Stage, rules::StageEndCycle);
    EXPECT_FALSE(form->CMDAttackBoot->isVisible());
    ASSERT_TRUE(form->CMDMoveDetAt->isVisible());
    EXPECT_TRUE(form->LBDamage->isVisible());  // the report stays until the cycle ends

    dice.D6({3, 3, 3});  // sector 2
    dice.D6({4});        // cycle 2 is fought by day: the boat reports
    EXPECT_TRUE(ClickControl(*form, form->CMDMoveDetAt));

    EXPECT_EQ(state().CycleNo, 2);
    EXPECT_TRUE(state().bDay);
    EXPECT_EQ(state().Stage, rules::StageSearch);
    EXPECT_FALSE(form->LBDamage->isVisible());
    EXPECT_FALSE(form->CMDMoveDetAt->isVisible());
    EXPECT_TRUE(form->CMDMoveAttack->isVisible());
    EXPECT_EQ(form->LBCycle->text(), "2");
    const QRect sector = form->LBArrive[2]->geometry();
    EXPECT_TRUE(form->Iboot[1]->isVisible());
    EXPECT_EQ(form->Iboot[1]->pos(), QPoint(sector.right() + 1, sector.top() - 15));
    EXPECT_TRUE(form->IContact[1]->isVisible());
    EXPECT_EQ(LastLine(),
              (screen::LogLine{"> Подлодка 1 передала координаты конвоя", rules::kLightRed}));
}

TEST_F(BattleCycleClicks, EndOfTheLastCycleEndsTheBattle) {
    state().Stage = rules::StageEndCycle;
    state().CycleNo = 3;
    form->ShowAll();
    const auto linesBefore = form->LogLines().size();

    EXPECT_TRUE(ClickControl(*form, form->CMDMoveDetAt));

    EXPECT_EQ(state().Stage, rules::StageMove);
    EXPECT_EQ(form->LogLines().size(), linesBefore);
    EXPECT_TRUE(form->CMD_Move->isVisible());
    EXPECT_FALSE(form->LBDamage->isVisible());
    EXPECT_TRUE(form->Iboot[1]->isVisible());  // the boat keeps its place until the next move
}

}  // namespace
}  // namespace brinemark::testing
