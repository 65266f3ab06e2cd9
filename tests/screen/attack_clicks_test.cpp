// The attack commands clicked at their places on the window: "Атака", a U-boat counter placed
// by the redraw, and the two air buttons.
#include "picture_control/alpha_blend_image.h"
#include "screen/form1.h"
#include "tests/screen/loaded_form.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

namespace brinemark::testing {
namespace {

using screen::LogLine;

constexpr rules::Colour kLightGrey = 0xC0C0C0;
constexpr rules::Colour kYellow = 0x00FFFF;

/*
 * The loaded window in a battle of 1942 by day, in good weather with both kinds of air support:
 * U-boat 1, a detected type VII with a trained crew, lies in sector 4, which station C covers.
 * Group B2 stands one escort to a station; escort 3 at station C is selected.
 */
class AttackClicks : public LoadedForm {
  protected:
    void SetUp() override {
        LoadedForm::SetUp();
        rules::GameState& s = state();
        s.Convoy.ConvoyPos = 6;
        s.Convoy.bAWE = true;
        s.Convoy.bCVE = true;
        s.Weather = 1;
        s.bAirReady = true;
        s.CurShip = 3;
        s.BoatCount = 1;
        rules::BoatRecord& boat = s.Boats[1];
        boat.Type = 7;
        boat.Hull = 7;
        boat.Pos = 4;
        boat.CrewLevel = 2;
        boat.bDetected = true;
        boat.bReady = true;
        boat.bPeriscope = boat.bRadio = boat.bHydrophone = boat.bBatteries = boat.bDivingPlanes =
            boat.bDeckGun = boat.bAAGun = boat.bSternTubes = boat.bBowTubes = boat.bFuelTanks =
                true;
        boat.Diesels = 2;
        boat.Motors = 2;
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void Redraw(rules::StageCode stage) {
        state().Stage = stage;
        form->ShowAll();
        logBefore = form->LogLines().size();
    }

    // Clicks the middle of `control` where it shows on the window, through whatever widget
    // really lies under that point.
    void ClickAtPlaceOf(QWidget* control) {
        ASSERT_TRUE(control->isVisible()) << control->objectName().toStdString();
        const QPoint point = control->mapTo(form.get(), control->rect().center());
        QWidget* under = form->childAt(point);
        ASSERT_EQ(under, control) << "covered by "
                                  << (under ? under->objectName().toStdString() : "nothing");
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(form.get(), point));
    }

    std::vector<LogLine> NewLines() const {
        const std::vector<LogLine> lines = form->LogLines();
        return {lines.begin() + static_cast<std::ptrdiff_t>(logBefore), lines.end()};
    }

    std::size_t logBefore = 0;
};

TEST_F(AttackClicks, AttackButtonOpensTheAttackStage) {
    Redraw(rules::StageSearch);
    ClickAtPlaceOf(form->CMDMoveAttack);

    EXPECT_EQ(state().Stage, rules::StageAttack);
    EXPECT_EQ(form->LB_Stage->text(), "6");
    EXPECT_FALSE(form->CMDMoveAttack->isVisible());
    EXPECT_TRUE(form->CMDAttackBoot->isVisible());
}

TEST_F(AttackClicks, ClickOnAUBoatCounterAttacksItWithTheSelectedEscort) {
    Redraw(rules::StageAttack);
    // Depth charges of one escort miss on 2; contact roll 12 + МДФ 2 (1942, detected, alone).
    dice.D6({1, 1, 6, 6});
    ClickAtPlaceOf(form->Iboot[1]);

    EXPECT_EQ(NewLines(), (std::vector<LogLine>{{"> Атака неудачна", kLightGrey},
                                                {"> Пеленгуем подлодку 1 МДФ= 2", kYellow}}));
    EXPECT_TRUE(state().Boats[1].bFirmContact);
    EXPECT_EQ(state().Ships[3].AttackedBoat, 1);
    // The redraw fades the committed escort.
    EXPECT_FLOAT_EQ(form->IShip[3]->Opacity(), 0.75f);
}

TEST_F(AttackClicks, ClickOnAUBoatCounterOutsideTheAttackStagesIsRefused) {
    Redraw(rules::StageSearch);
    ClickAtPlaceOf(form->Iboot[1]);

    EXPECT_EQ(NewLines(), (std::vector<LogLine>{{"> Нет атаки в эту стадию", kLightGrey}}));
    EXPECT_EQ(state().Stage, rules::StageSearch);
    EXPECT_FALSE(state().Boats[1].bAttacked);
}

TEST_F(AttackClicks, AirButtonsAttackTheUBoatAndAreSpentForTheCycle) {
    for (QToolButton* button : {form->CMDAWE, form->CMDCVE}) {
        SCOPED_TRACE(button->objectName().toStdString());
        state().bAirReady = true;
        state().Boats[1].Pos = 4;
        Redraw(rules::StageSearch);
        dice.D6({4, 4});  // 8 - 1: the U-boat dives away

        ClickAtPlaceOf(button);

        EXPECT_EQ(NewLines(),
                  (std::vector<LogLine>{
                      {"> Подлодка ушла из под обстрела и скрылась под водой.", kLightGrey}}));
        EXPECT_FALSE(form->Iboot[1]->isVisible());
        EXPECT_FALSE(form->CMDAWE->isVisible());
        EXPECT_FALSE(form->CMDCVE->isVisible());
    }
}

TEST_F(AttackClicks, CarrierButtonRedrawsEvenWithoutATarget) {
    state().Boats[1].bOut = true;
    Redraw(rules::StageSearch);
    state().CycleNo = 2;  // shows only after a redraw

    ClickAtPlaceOf(form->CMDAWE);
    EXPECT_EQ(form->LBCycle->text(), "");
    ClickAtPlaceOf(form->CMDCVE);
    EXPECT_EQ(form->LBCycle->text(), "2");

    EXPECT_TRUE(NewLines().empty());
    EXPECT_TRUE(state().bAirReady);
}

}  // namespace
}  // namespace brinemark::testing
