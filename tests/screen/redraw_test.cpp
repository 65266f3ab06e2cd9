// The redraw as a whole: what it writes from the state outside the counters, the table and the
// commands, and that it writes nothing back into the state.
#include "picture_control/alpha_blend_image.h"
#include "screen/drawn_controls.h"
#include "screen/form1.h"
#include "screen/grid_table.h"
#include "screen/picture_store.h"
#include "screen/status_bar.h"
#include "tests/screen/loaded_form.h"

#include <QLabel>
#include <QPalette>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brinemark::testing {
namespace {

using screen::ImageName;
using screen::Res;
using screen::Sheet;

class Redraw : public LoadedForm {
  protected:
    // Panels are counted from 1 in these tests; 1 to 6 are used.
    QString Panel(int k) { return form->StatusBar1->PanelText(k); }
    // True when the widget would show with the form, so it holds whether or not the form is on
    // screen.
    bool Shown(const QWidget* widget) { return widget->isVisibleTo(form.get()); }
    // The Button role colour of the palette, the one the checks below compare with green and
    // white.
    QColor ButtonColour(const QToolButton* button) {
        return button->palette().color(QPalette::Button);
    }

    // A battle in full swing at night in a storm, half the stragglers sunk: every kind of
    // counter, every flag the redraw reads.
    void FillBoard() {
        FillBattleBoard();
        rules::GameState& s = state();
        // Weather 4 shows as "Шторм" with cell 3 of the weather sheet, as
        // RightColumnAndConvoyFollowTheState checks.
        s.Weather = 4;
        s.bDay = false;
        s.Career = {.Rank = 3, .TotalTonnage = 12345.5, .BoatsSunk = 4, .ShipsLost = 2};
        s.Ships[1].BoxNo = 2;
        // Escort 5 has a hull of 0.
        s.Ships[5] = {.Name = "HMS Clematis", .ClassCode = 5, .Hull = 0, .CrewLevel = 2};
        for (int k = 1; k <= rules::kStragglerSlots; ++k) {
            // Odd slots get one hit, even slots none, e.g. slot 3 has 1 and slot 4 has 0.
            s.Stragglers[k].Hits = k % 2;
        }
    }
};

TEST_F(Redraw, ChangesNoGameState) {
    const rules::GameState portBefore = state();
    form->ShowAll();
    // GameState is compared whole, so any field a redraw writes makes this fail.
    EXPECT_EQ(state(), portBefore);
    FillBoard();
    const rules::GameState battleBefore = state();
    form->ShowAll();
    form->ShowCurrShip();
    EXPECT_EQ(state(), battleBefore);
}

TEST_F(Redraw, FirstRedrawOfANewGameShowsThePort) {
    const rules::GameState newGame = state();
    form->show();  // the first show redraws
    EXPECT_EQ(state(), newGame);
    // A new game shows half-month and year as 02/1942.
    EXPECT_EQ(Panel(1), "Дата:02/1942");
    EXPECT_EQ(Panel(2), "Конвой:");
    EXPECT_EQ(Panel(3), "Потоплено подлодок: 0");
    EXPECT_EQ(Panel(4), "Отличные торпеды");
    EXPECT_EQ(Panel(5), "Общий тоннаж: 0 тонн");
    EXPECT_EQ(Panel(6), "Потеряно: 0 судов");
    EXPECT_EQ(form->LB_Stage->text(), "10");
    EXPECT_EQ(form->LBWh->text(), "Погода");  // no weather rolled yet
    EXPECT_EQ(form->IWhether->Picture(), nullptr);
    EXPECT_EQ(form->LBCycle->text(), "");
    EXPECT_EQ(form->IDayNight->Picture(), Res::Instance().Cell(Sheet::PCDayNight, 0));
    EXPECT_EQ(form->ISOE->Picture(), Res::Instance().Cell(Sheet::PCSOE, 0));
    // The escort group's label is placed where patrol label 10 stands.
    EXPECT_EQ(form->LB_Patrol[0]->text(), " B2 <");
    EXPECT_EQ(form->LB_Patrol[0]->pos(), form->LB_Patrol[10]->pos());
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Shown(form->IShip[k]));
        // Each escort counter sits 10 pixels right of and below the top-left corner of its box.
        EXPECT_EQ(form->IShip[k]->pos(), form->Box[k]->pos() + QPoint(10, 10));
        EXPECT_FLOAT_EQ(form->IShip[k]->Opacity(), 1.0f);
    }
    for (int k = 1; k <= 15; ++k) {
        EXPECT_FALSE(Shown(form->Iboot[k]));
    }
    for (int k = 1; k <= 10; ++k) {
        EXPECT_FALSE(Shown(form->IFrei[k]));
    }
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FALSE(Shown(form->IAir[k]));
    }
    EXPECT_FALSE(Shown(form->ShShip));
}

TEST_F(Redraw, StatusBarNumbersCarryALeadingBlankOrTheirSign) {
    state().Convoy.ConvoyName = "SC-107";
    state().Career.BoatsSunk = 12;
    state().Career.TotalTonnage = 40123.5;
    // A negative count takes the place of the blank: "Потеряно:-1" against "Потеряно: 0".
    state().Career.ShipsLost = -1;  // the blank gives way to a sign
    state().HalfMonth = 24;
    state().Year = 1943;
    form->ShowAll();
    // Half-month 24 of 1943 shows as month 12.
    EXPECT_EQ(Panel(1), "Дата:12/1943");
    EXPECT_EQ(Panel(2), "Конвой:SC-107");
    EXPECT_EQ(Panel(3), "Потоплено подлодок: 12");
    EXPECT_EQ(Panel(4), "Отличные торпеды");
    EXPECT_EQ(Panel(5), "Общий тоннаж: 40123.5 тонн");
    EXPECT_EQ(Panel(6), "Потеряно:-1 судов");
}

TEST_F(Redraw, RightColumnAndConvoyFollowTheState) {
    FillBoard();
    form->ShowAll();
    EXPECT_EQ(form->LBWh->text(), "Шторм");
    EXPECT_EQ(form->IWhether->Picture(), Res::Instance().Cell(Sheet::PCWh, 3));
    EXPECT_EQ(form->IDayNight->Picture(), Res::Instance().Cell(Sheet::PCDayNight, 1));
    EXPECT_EQ(form->ISOE->Picture(), Res::Instance().Cell(Sheet::PCSOE, 2));
    EXPECT_EQ(form->LBCycle->text(), "2");
    EXPECT_EQ(form->LB_Patrol[0]->text(), " B2 >");
    // The group label follows the state to patrol label 7, and its arrow turns from "<" to ">".
    EXPECT_EQ(form->LB_Patrol[0]->pos(), form->LB_Patrol[7]->pos());
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(Shown(form->IAir[k]));
    }
    for (QWidget* bigConvoyOnly : std::initializer_list<QWidget*>{
             form->LBArrive[3], form->LBArrive[9], form->IConvoy[1], form->IConvoy[4]}) {
        EXPECT_TRUE(Shown(bigConvoyOnly));
    }

    state().Convoy.bBigConvoy = false;
    state().Convoy.bCAM = false;
    // With the big convoy and the CAM ship gone, the first aircraft and the big convoy's arrivals
    // and counters hide while the others stay.
    state().CycleNo = 4;  // the fourth cycle of a long wolf-pack fight shows no number
    form->ShowAll();
    EXPECT_FALSE(Shown(form->IAir[1]));
    EXPECT_TRUE(Shown(form->IAir[2]));
    EXPECT_FALSE(Shown(form->LBArrive[3]));
    EXPECT_FALSE(Shown(form->IConvoy[4]));
    EXPECT_TRUE(Shown(form->IConvoy[2]));
    EXPECT_EQ(form->LBCycle->text(), "");
}

TEST_F(Redraw, SelectionFrameSurroundsTheSelectedEscort) {
    FillBoard();
    form->ShowAll();
    EXPECT_TRUE(Shown(form->ShShip));
    // The frame is the escort's rectangle grown by 2 pixels on each side, and the table selects
    // row 2.
    EXPECT_EQ(form->ShShip->geometry(), form->IShip[2]->geometry().adjusted(-2, -2, 2, 2));
    EXPECT_EQ(form->Grid->Row(), 2);
    // The escort sinks and leaves the board: the frame stays where its counter stood.
    const QRect frame = form->ShShip->geometry();
    // Hull 0 and box 0: the escort is sunk and off the board.
    state().Ships[2].Hull = 0;
    state().Ships[2].BoxNo = 0;
    form->ShowAll();
    EXPECT_TRUE(Shown(form->ShShip));
    EXPECT_EQ(form->ShShip->geometry(), frame);
}

TEST_F(Redraw, WeaponButtonsShowTheSelectedEscortsChoice) {
    const QColor green(0, 255, 0);
    const QColor white(255, 255, 255);
    FillBoard();
    form->ShowAll();  // escort 2 has a Hedgehog and has chosen it
    EXPECT_TRUE(form->CMDHedge->isEnabled());
    EXPECT_EQ(ButtonColour(form->CMDHedge), green);
    EXPECT_EQ(ButtonColour(form->CMDDepth), white);

    // Escort 3 has no Hedgehog: its button is disabled and depth charges turn green.
    state().CurShip = 3;  // no Hedgehog
    form->ShowCurrShip();
    EXPECT_FALSE(form->CMDHedge->isEnabled());
    EXPECT_EQ(ButtonColour(form->CMDHedge), white);
    EXPECT_EQ(ButtonColour(form->CMDDepth), green);

    // Outside the attack stages the Hedgehog button is hidden, so depth charges are green.
    state().CurShip = 2;
    state().Stage = rules::StageSearch;
    form->ShowAll();
    EXPECT_EQ(ButtonColour(form->CMDDepth), green);
}

TEST_F(Redraw, NoSelectionLeavesFrameAndWeaponButtonsAlone) {
    // No escort is selected: the frame stays hidden, and both weapon buttons stay white, the
    // Hedgehog one enabled.
    state().Stage = rules::StageAttack;
    form->ShowAll();
    EXPECT_FALSE(Shown(form->ShShip));
    EXPECT_TRUE(form->CMDHedge->isEnabled());
    EXPECT_EQ(ButtonColour(form->CMDHedge), QColor(255, 255, 255));
    EXPECT_EQ(ButtonColour(form->CMDDepth), QColor(255, 255, 255));
}

TEST(RedrawBeforeLoad, ShowsNoCountersAndDoesNotFail) {
    // The form is built but Form_Load is not called, so its state stays the default GameState.
    ScriptedDice dice;  // no roll is expected
    screen::Form1::Options options;
    options.random = &dice;
    screen::Form1 form(options);
    EXPECT_NO_THROW(form.show());
    EXPECT_NO_THROW(form.ShowAll());
    EXPECT_EQ(form.state(), rules::GameState{});
    // isVisibleTo checks the button against the form, whether or not the form is on screen.
    EXPECT_FALSE(form.CMDNewConvoy->isVisibleTo(&form));
}

}  // namespace
}  // namespace brinemark::testing
