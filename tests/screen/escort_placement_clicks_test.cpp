// Escort placement, selection, weapons and searches driven through the real controls: every
// click goes to whatever lies at that point of the window, as the player's mouse would.
#include "picture_control/alpha_blend_image.h"
#include "rules/board.h"
#include "rules/searches.h"
#include "screen/drawn_controls.h"
#include "screen/form1.h"
#include "screen/grid_table.h"
#include "tests/screen/loaded_form.h"
#include "tests/support/recording_screen.h"

#include <QHelpEvent>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace brinemark::testing {
namespace {

// These are the colours stored with log lines, compared directly with LoggedLine colours.
constexpr rules::Colour kYellow = 0x00FFFF;
constexpr rules::Colour kLightGrey = 0xC0C0C0;
// These are the palette Button colours of the weapon buttons. Green marks the chosen weapon of the
// selected escort, and white marks the other.
const QColor kGreenButton(0, 255, 0);
const QColor kWhiteButton(255, 255, 255);

// Every click goes through childAt and QTest mouse events, so the window has to be shown and
// exposed first. Only then do its controls have real geometry and stacking.
class EscortPlacementClicks : public LoadedForm {
  protected:
    void SetUp() override {
        LoadedForm::SetUp();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // Lines logged while the form loaded and showed are left out of NewLogLines, so each test
        // sees only what its own clicks logged.
        logMark_ = form->LogLines().size();
    }

    // The lines the log gained since the window came up, as shown ("> " and the text).
    std::vector<LoggedLine> NewLogLines() {
        const std::vector<screen::LogLine> all = form->LogLines();
        std::vector<LoggedLine> lines;
        for (std::size_t k = logMark_; k < all.size(); ++k) {
            lines.push_back({all[k].text.toStdString(), all[k].colour});
        }
        return lines;
    }

    // The control that takes a click at a point of the window.
    QWidget* ControlAt(QPoint at) { return form->childAt(at); }

    // Clicks at a point of the window: the press and release go to the control found there.
    void ClickAt(QPoint at) {
        // childAt returns the topmost visible child at that point. A click on an overlay therefore
        // lands on the overlay, just as a real mouse click would. mapFrom turns window coordinates
        // into the target's own.
        QWidget* target = ControlAt(at);
        ASSERT_NE(target, nullptr) << "nothing at " << at.x() << "," << at.y();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(form.get(), at));
    }

    QPoint Centre(const QWidget* widget) {
        return widget->mapTo(form.get(), widget->rect().center());
    }

    // The centre of a ship-table row (1..10), in the window.
    QPoint TableRow(int row) {
        // Rows here count from 1, while the grid's items count from 0. The cell's rectangle is in
        // viewport coordinates, so it is mapped through the viewport to the window.
        const QRect cell = form->Grid->visualItemRect(form->Grid->item(row - 1, 1));
        return form->Grid->viewport()->mapTo(form.get(), cell.center());
    }

    // This gives the name used in failure messages; a null control prints as "nothing".
    std::string Name(const QWidget* widget) {
        return widget ? widget->objectName().toStdString() : "nothing";
    }

    QColor ButtonColour(const QToolButton* button) {
        return button->palette().color(QPalette::Button);
    }

  private:
    std::size_t logMark_ = 0;
};

// Six points near the corners and edges of each frame are clicked, 2 pixels inside. Each one must
// reach the station frame and move escort 9 onto that station.
TEST_F(EscortPlacementClicks, AClickAnywhereInAStationFrameMovesTheSelectedEscortThere) {
    state().Stage = rules::StageMove;
    state().CurShip = 9;
    for (int k = 1; k <= rules::kStationCount; ++k) {
        const QRect frame = form->Box[k]->geometry();  // the board layer covers the window
        const std::vector<QPoint> points = {
            frame.topLeft() + QPoint(2, 2),       frame.topRight() + QPoint(-2, 2),
            frame.bottomLeft() + QPoint(2, -2),   frame.bottomLeft() + QPoint(12, -6),
            frame.bottomRight() + QPoint(-2, -2), QPoint(frame.center().x(), frame.bottom() - 2),
        };
        for (const QPoint& at : points) {
            SCOPED_TRACE("station " + std::to_string(k) + " at " + std::to_string(at.x()) + "," +
                         std::to_string(at.y()));
            // The escort is first put on the next station, wrapping from the last one to 1, so
            // every click has to make a real move.
            state().Ships[9].BoxNo = k % rules::kStationCount + 1;  // elsewhere
            form->ShowAll();
            // The check is that the frame itself takes the click, not a counter or template lying
            // over it.
            EXPECT_EQ(ControlAt(at), form->Box[k]) << Name(ControlAt(at)) << " takes the click";
            ClickAt(at);
            EXPECT_EQ(state().Ships[9].BoxNo, k);
            // Escorts 1 to 8 stand on stations A to H: escort 9 joins them as the second.
            EXPECT_EQ(form->IShip[9]->pos(), frame.topLeft() + QPoint(k <= 8 ? 70 : 10, 10));
        }
    }
    // Moves between stations in the move stage log nothing.
    EXPECT_TRUE(NewLogLines().empty());
}

// The straggler template lies over the lower-left part of station S. Both assertions below confirm
// that the click point is inside it, so a station change after the click shows the click passed
// through to the frame.
TEST_F(EscortPlacementClicks, TheStragglerTemplateOverStationSLetsItsClicksThrough) {
    state().Stage = rules::StageEncounter;
    state().CurShip = 2;
    form->ShowAll();
    const QPoint lowerLeft = form->Box[rules::kStationS]->geometry().bottomLeft() + QPoint(10, -4);
    ASSERT_TRUE(form->IFrei[0]->isVisibleTo(form.get()));
    ASSERT_TRUE(form->IFrei[0]->geometry().contains(lowerLeft));
    ClickAt(lowerLeft);
    EXPECT_EQ(state().Ships[2].BoxNo, rules::kStationS);
}

// The counter's centre is not taken by the counter. Its tooltip comes from a ToolTip help event
// sent to the board layer at that point, and is shown as name, tonnage and hits separated by '|'.
TEST_F(EscortPlacementClicks, StragglerCountersTakeNoClickButShowTheirTooltip) {
    state().Stragglers[1] = {.Name = "Empire Gilbert", .Table = 1, .Tonnage = 4952, .Hits = 2};
    form->ShowAll();
    const QPoint at = Centre(form->IFrei[1]);
    EXPECT_NE(ControlAt(at), form->IFrei[1]);

    QHelpEvent help(QEvent::ToolTip, form->boardLayer->mapFrom(form.get(), at),
                    form->mapToGlobal(at));
    QApplication::sendEvent(form->boardLayer, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Empire Gilbert| 4952|H: 2");
    // The tooltip is hidden so it does not carry over into later tests.
    QToolTip::hideText();
}

TEST_F(EscortPlacementClicks, InTheSearchStageAStationClickIsRefusedWithAMessage) {
    state().Stage = rules::StageSearch;
    state().CurShip = 2;
    form->ShowAll();
    ClickAt(Centre(form->Box[5]));
    // The escort keeps the station it had before the refused click.
    EXPECT_EQ(state().Ships[2].BoxNo, 2);
    EXPECT_EQ(NewLogLines(), (std::vector<LoggedLine>{{"> Нельзя перемещатся", kLightGrey}}));
}

TEST_F(EscortPlacementClicks, AnEscortCounterSelectsItWithoutARedraw) {
    state().Stage = rules::StageAttack;
    state().Ships[5].bDamaged = true;  // rammed: its counter stays until the U-boats' turn
    form->ShowAll();
    // A change of stage that only a redraw would show.
    state().Stage = rules::StageEndCycle;

    ClickAt(Centre(form->IShip[4]));
    EXPECT_EQ(state().CurShip, 4);
    // The selection frame is the counter's rectangle grown by 2 pixels on each side.
    EXPECT_EQ(form->ShShip->geometry(), form->IShip[4]->geometry().adjusted(-2, -2, 2, 2));
    EXPECT_TRUE(form->ShShip->isVisibleTo(form.get()));
    EXPECT_EQ(form->Grid->Row(), 4);
    // The stage label still shows the attack stage from the last ShowAll. This shows that
    // selecting an escort did not redraw the board.
    EXPECT_EQ(form->LB_Stage->text(), "6");

    // Escort 5 is damaged in the attack stage, so clicking it leaves both the selection and its
    // frame on escort 4.
    ClickAt(Centre(form->IShip[5]));
    EXPECT_EQ(state().CurShip, 4);
    EXPECT_EQ(form->ShShip->geometry(), form->IShip[4]->geometry().adjusted(-2, -2, 2, 2));
}

TEST_F(EscortPlacementClicks, ATableRowSelectsADamagedEscortInRepairButNotASunkOne) {
    state().Stage = rules::StageMove;
    form->ShowAll();
    // The counter's place is recorded before the next ShowAll takes the counter off the board.
    const QPoint lastPlace = form->IShip[6]->pos();
    state().Ships[6].bDamaged = true;
    state().Ships[6].RepairLeft = 3;
    state().Ships[6].BoxNo = 0;
    // Hull 0 marks escort 7 as sunk, so its table row must not select it.
    state().Ships[7].Hull = 0;
    state().Ships[7].BoxNo = 0;
    form->ShowAll();

    ClickAt(TableRow(6));
    EXPECT_EQ(state().CurShip, 6);
    EXPECT_EQ(form->Grid->Row(), 6);
    // Off the board, it is marked where its counter last stood.
    EXPECT_EQ(form->ShShip->pos(), lastPlace - QPoint(2, 2));

    ClickAt(TableRow(7));
    EXPECT_EQ(state().CurShip, 6);

    // Selected through the table, it goes back on a station.
    ClickAt(Centre(form->Box[10]));
    EXPECT_EQ(state().Ships[6].BoxNo, 10);
    EXPECT_TRUE(form->IShip[6]->isVisibleTo(form.get()));
}

TEST_F(EscortPlacementClicks, WeaponButtonsChooseTheSelectedEscortsWeaponAndShowIt) {
    state().Stage = rules::StageAttack;
    state().Ships[1].bHedgehog = true;
    state().CurShip = 1;
    form->ShowAll();
    // With no Hedgehog chosen, depth charges show as the selected weapon.
    EXPECT_EQ(ButtonColour(form->CMDDepth), kGreenButton);

    ClickAt(Centre(form->CMDHedge));
    EXPECT_TRUE(state().Ships[1].bHedgeSel);
    EXPECT_EQ(ButtonColour(form->CMDHedge), kGreenButton);
    EXPECT_EQ(ButtonColour(form->CMDDepth), kWhiteButton);

    ClickAt(Centre(form->CMDDepth));
    EXPECT_FALSE(state().Ships[1].bHedgeSel);
    EXPECT_EQ(ButtonColour(form->CMDHedge), kWhiteButton);
    EXPECT_EQ(ButtonColour(form->CMDDepth), kGreenButton);

    // An escort without a Hedgehog cannot press the button at all.
    ClickAt(Centre(form->IShip[2]));
    // Selecting escort 2, which has no Hedgehog, disables the button. The click on it that follows
    // must change nothing.
    EXPECT_FALSE(form->CMDHedge->isEnabled());
    ClickAt(Centre(form->CMDHedge));
    EXPECT_FALSE(state().Ships[2].bHedgeSel);
}

// Each row names a search button as a pointer to a Form1 member, because no form exists when the
// rows are built. It also names the sensor flag that must be set, a setup step, the single
// scripted d6, and the expected log text without its "> " prefix.
struct SearchCase {
    const char* name;
    QToolButton* screen::Form1::*button;
    int sensor;
    std::function<void(rules::GameState&)> arrange;  // U-boat 1 is in sector 4
    int roll;
    const char* line;
};

// gtest prints the case's name in failure messages instead of the bytes of the struct.
void PrintTo(const SearchCase& searchCase, std::ostream* os) {
    *os << searchCase.name;
}

class SearchButtons : public EscortPlacementClicks,
                      public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchButtons, SearchOnceAndReportTheCount) {
    const SearchCase& c = GetParam();
    rules::GameState& s = state();
    s.Stage = rules::StageSearch;
    s.Weather = 2;
    s.BoatCount = 1;
    s.Boats[1] = {.Type = 7, .Pos = 4, .Hull = 7, .CrewLevel = 2};
    c.arrange(s);
    form->ShowAll();
    // The member pointer is applied to this test's form.
    QToolButton* button = form.get()->*c.button;
    ASSERT_TRUE(button->isVisibleTo(form.get()));
    // This is the only roll the search may use.
    dice.D6({c.roll});

    ClickAt(Centre(button));
    EXPECT_TRUE(s.Boats[1].bDetected);
    EXPECT_TRUE(s.SensorUsed[c.sensor]);
    // Exactly one yellow line must be logged.
    EXPECT_EQ(NewLogLines(), (std::vector<LoggedLine>{{std::string("> ") + c.line, kYellow}}));
    // The redraw shows the detected U-boat and takes the used search away for this cycle.
    EXPECT_FLOAT_EQ(form->Iboot[1]->Opacity(), 1.0f);
    EXPECT_FALSE(button->isVisibleTo(form.get()));
}

// gtest needs parameter names made only of letters, digits and underscores, so any new case name
// must keep to those.
INSTANTIATE_TEST_SUITE_P(
    EscortPlacementClicks, SearchButtons,
    ::testing::Values(SearchCase{"Radar271", &screen::Form1::CMD_Radar271, rules::kSensorRadar271,
                                 [](rules::GameState& s) { s.Ships[1].BoxNo = 3; }, 1,
                                 "Радар 217.Обнаружено подлодок: 1"},
                      SearchCase{"ASDIC", &screen::Form1::CMDASDIC, rules::kSensorASDIC,
                                 [](rules::GameState&) {}, 3, "ASDIC.Обнаружено подлодок: 1"},
                      SearchCase{"HFDF", &screen::Form1::CMDHFDF, rules::kSensorHFDF,
                                 [](rules::GameState& s) { s.Boats[1].bTransmitted = true; }, 2,
                                 "HF/DF засек передачу 1 от подлодок "}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

}  // namespace
}  // namespace brinemark::testing
