// The counters of the battle board: escorts on their stations, U-boats in their sectors, contact
// marks and stragglers, placed and pictured from a scripted state.
#include "picture_control/alpha_blend_image.h"
#include "screen/drawn_controls.h"
#include "screen/form1.h"
#include "screen/picture_store.h"
#include "tests/screen/loaded_form.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace brinemark::testing {
namespace {

using screen::ImageName;
using screen::Res;
using screen::Sheet;

// Position of a control among its siblings, back (0) to front.
int StackIndex(const QWidget* widget) {
    // Qt paints the children of one parent in the order of children(), each later one over the
    // earlier ones, so a larger index means the widget is drawn in front.
    return static_cast<int>(widget->parentWidget()->children().indexOf(widget));
}

// Each test starts from the loaded window put in the attack stage, scripts the ships, boats or
// stragglers it needs, and calls ShowAll to place and picture the counters.
class BoardCounters : public LoadedForm {
  protected:
    void SetUp() override {
        LoadedForm::SetUp();
        state().Stage = rules::StageAttack;
    }
    // Top-left corner of a station box, in the coordinates of its parent, from which the escorts
    // of that station are laid out.
    QPoint BoxCorner(int station) { return form->Box[station]->pos(); }
    QRect SectorRect(int sector) { return form->LBArrive[sector]->geometry(); }
};

TEST_F(BoardCounters, EscortsOfOneStationStandInARowFromItsCorner) {
    for (int k = 1; k <= 4; ++k) {
        state().Ships[k].BoxNo = 4;
    }
    form->ShowAll();
    const QPoint corner = BoxCorner(4);
    // Escort k stands at the corner plus (10 + 60·(k−1), 10): 10, 70, 130, 190 across, all 10
    // down.
    const int offsets[] = {10, 70, 130, 190};  // the fourth reaches past the box
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(form->IShip[k]->isVisibleTo(form.get()));
        EXPECT_EQ(form->IShip[k]->pos(), corner + QPoint(offsets[k - 1], 10));
        // The name label sits 20 pixels straight above its escort counter and shows the ship's
        // Name.
        EXPECT_EQ(form->LBShipName[k]->pos(), form->IShip[k]->pos() - QPoint(0, 20));
        EXPECT_TRUE(form->LBShipName[k]->isVisibleTo(form.get()));
        EXPECT_EQ(form->LBShipName[k]->text(), QString::fromStdString(state().Ships[k].Name));
    }
    // Escort 5 stands alone on its own station.
    EXPECT_EQ(form->IShip[5]->pos(), BoxCorner(5) + QPoint(10, 10));
}

// The picture column, the opacity and the tooltip of an escort counter are all derived from its
// ShipRecord on each ShowAll.
TEST_F(BoardCounters, EscortPictureOpacityAndTooltipFollowTheShip) {
    rules::ShipRecord& moved = state().Ships[1];  // H-Class with Radar 271
    moved.bMoved = true;
    moved.bHedgehog = true;
    rules::ShipRecord& attacked = state().Ships[2];  // V&W
    attacked.AttackedBoat = 3;
    form->ShowAll();

    // A moved escort shows column 1 of its row on the escort sheet; column 0 is the plain tile.
    // The tooltip joins the name, "271" for the radar and "Ежи" for the hedgehog with '|'.
    EXPECT_EQ(form->IShip[1]->Picture(), Res::Instance().Cell(Sheet::PCEscort, 3, 1));
    EXPECT_FLOAT_EQ(form->IShip[1]->Opacity(), 1.0f);
    EXPECT_EQ(form->IShip[1]->toolTip(), "Hesperus|271|Ежи");
    EXPECT_EQ(form->IShip[2]->Picture(), Res::Instance().Cell(Sheet::PCEscort, 8, 0));
    // A nonzero AttackedBoat marks an escort already committed this cycle, and the redraw fades it
    // to 0.75.
    EXPECT_FLOAT_EQ(form->IShip[2]->Opacity(), 0.75f);
    EXPECT_EQ(form->IShip[2]->toolTip(), "Vanessa");

    // The next cycle clears the marks: plain tile, full opacity.
    moved.bMoved = false;
    // Setting AttackedBoat back to 0 counts as no attack, so the next redraw must restore full
    // opacity.
    attacked.AttackedBoat = 0;
    form->ShowAll();
    EXPECT_EQ(form->IShip[1]->Picture(), Res::Instance().Cell(Sheet::PCEscort, 3, 0));
    EXPECT_FLOAT_EQ(form->IShip[2]->Opacity(), 1.0f);
}

// The first redraw shows every escort, so the second proves that a sunk hull, a BoxNo of 0 and an
// emptied slot each hide a counter that was visible.
TEST_F(BoardCounters, EscortsOffTheBoardAreHidden) {
    form->ShowAll();
    state().Ships[3].Hull = 0;   // sunk
    state().Ships[4].BoxNo = 0;  // in repair
    state().Ships[10] = {};      // free slot (the group has nine ships)
    form->ShowAll();
    for (int k : {3, 4, 10}) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(form->IShip[k]->isVisibleTo(form.get()));
        EXPECT_FALSE(form->LBShipName[k]->isVisibleTo(form.get()));
    }
    EXPECT_TRUE(form->IShip[5]->isVisibleTo(form.get()));
}

// U-boats of one sector line up 60 pixels apart, starting one pixel right of the sector label and
// 15 above its top. Boat 3 is the second in sector 2, so it stands at +60.
TEST_F(BoardCounters, UBoatsStandInARowRightOfTheirSectorNumber) {
    state().BoatCount = 3;
    state().Boats[1].Pos = 2;
    state().Boats[2].Pos = 7;
    state().Boats[3].Pos = 2;
    for (int k = 1; k <= 3; ++k) {
        state().Boats[k].CrewLevel = k;
    }
    form->ShowAll();
    const QRect two = SectorRect(2);
    EXPECT_EQ(form->Iboot[1]->pos(), QPoint(two.right() + 1, two.top() - 15));
    EXPECT_EQ(form->Iboot[3]->pos(), QPoint(two.right() + 1 + 60, two.top() - 15));
    const QRect seven = SectorRect(7);
    EXPECT_EQ(form->Iboot[2]->pos(), QPoint(seven.right() + 1, seven.top() - 15));
    EXPECT_EQ(form->Iboot[1]->toolTip(), "№ 1| Команда:Зеленая");
    EXPECT_EQ(form->Iboot[3]->toolTip(), "№ 3| Команда:Ветераны");
    // Slot 4 lies beyond BoatCount, so it stays hidden.
    EXPECT_FALSE(form->Iboot[4]->isVisibleTo(form.get()));
}

// The counter picture and opacity follow bDetected: the detected boat gets image 2 at full
// opacity, the undetected one image 1 at 0.75.
TEST_F(BoardCounters, DetectedUBoatsShowTheDetectedCounterAtFullOpacity) {
    state().BoatCount = 2;
    state().Boats[1] = {.Type = 9, .Pos = 1, .CrewLevel = 2, .bDetected = true};
    state().Boats[2] = {.Type = 7, .Pos = 4, .CrewLevel = 2};
    form->ShowAll();
    EXPECT_EQ(form->Iboot[1]->Picture(), Res::Instance().Image(ImageName::IbootVII, 2));
    EXPECT_FLOAT_EQ(form->Iboot[1]->Opacity(), 1.0f);
    EXPECT_EQ(form->Iboot[2]->Picture(), Res::Instance().Image(ImageName::IbootVII, 1));
    EXPECT_FLOAT_EQ(form->Iboot[2]->Opacity(), 0.75f);
}

// bottomRight() is the last pixel of the counter, so +1 steps past its edge and −15 puts the
// 15-pixel mark over the counter's lower right corner, drawn beneath it.
TEST_F(BoardCounters, ContactMarkSitsUnderTheLowerRightCornerOfItsCounter) {
    state().BoatCount = 2;
    state().Boats[1] = {.Pos = 3, .CrewLevel = 1, .bTransmitted = true};
    state().Boats[2] = {.Pos = 3, .CrewLevel = 1};
    form->ShowAll();
    const QRect counter = form->Iboot[1]->geometry();
    EXPECT_TRUE(form->IContact[1]->isVisibleTo(form.get()));
    EXPECT_EQ(form->IContact[1]->pos(), counter.bottomRight() + QPoint(1 - 15, 1 - 15));
    EXPECT_LT(StackIndex(form->IContact[1]), StackIndex(form->Iboot[1]));
    // The next counter of the sector covers the part of the mark that reaches under it.
    EXPECT_GT(StackIndex(form->Iboot[2]), StackIndex(form->IContact[1]));
    // A mark not shown is still placed with its counter.
    EXPECT_FALSE(form->IContact[2]->isVisibleTo(form.get()));
    // (1 − 15, 1 − 15) is the same offset as −(14, 14).
    EXPECT_EQ(form->IContact[2]->pos(), form->Iboot[2]->geometry().bottomRight() - QPoint(14, 14));
}

// The redraw loops over the boats only up to BoatCount: a count of 0 leaves the old counters as
// they were, while emptied slots under the old count are hidden.
TEST_F(BoardCounters, EmptiedUBoatTableHidesTheLastBattlesCountersOnlyBeforeTheCountIsReset) {
    state().BoatCount = 2;
    state().Boats[1] = {.Pos = 1, .CrewLevel = 1, .bTransmitted = true};
    state().Boats[2] = {.Pos = 5, .CrewLevel = 1};
    form->ShowAll();
    // With the count already 0 the redraw touches no U-boat counter.
    state().BoatCount = 0;
    form->ShowAll();
    EXPECT_TRUE(form->Iboot[1]->isVisibleTo(form.get()));
    // Emptied slots with the old count: every counter and mark goes.
    state().BoatCount = 2;
    state().Boats.Clear();
    form->ShowAll();
    for (int k = 1; k <= 2; ++k) {
        EXPECT_FALSE(form->Iboot[k]->isVisibleTo(form.get()));
        EXPECT_FALSE(form->IContact[k]->isVisibleTo(form.get()));
    }
}

// Straggler slot n stands 30·n pixels right of the box's left edge and 5 pixels below it. An empty
// slot (1) and a sunk one with Hits −1 (4) are hidden.
TEST_F(BoardCounters, StragglersStandBelowTheStragglersBoxHalfACounterApartBySlot) {
    state().Stragglers[2] = {.Name = "Empire Gilbert", .Table = 1, .Tonnage = 4952, .Hits = 2};
    state().Stragglers[3] = {.Name = "British Freedom", .Table = 3, .Tonnage = 8093, .Hits = 1};
    state().Stragglers[4] = {.Name = "Sunk", .Table = 2, .Tonnage = 7000, .Hits = -1};
    form->ShowAll();
    const QRect box = form->Box[11]->geometry();
    EXPECT_FALSE(form->IFrei[1]->isVisibleTo(form.get()));
    EXPECT_EQ(form->IFrei[2]->pos(), QPoint(box.left() + 30, box.bottom() + 1 + 5));
    EXPECT_EQ(form->IFrei[3]->pos(), QPoint(box.left() + 60, box.bottom() + 1 + 5));
    EXPECT_FALSE(form->IFrei[4]->isVisibleTo(form.get()));
    // The picture cell is Table − 1: table 1 takes cell 0, table 3 cell 2.
    EXPECT_EQ(form->IFrei[2]->Picture(), Res::Instance().Cell(Sheet::PCFrei, 0));
    EXPECT_EQ(form->IFrei[3]->Picture(), Res::Instance().Cell(Sheet::PCFrei, 2));
    // The tooltip joins name, tonnage and "H:" with hits, with '|' between them.
    EXPECT_EQ(form->IFrei[2]->toolTip(), "Empire Gilbert| 4952|H: 2");
    // A higher slot covers the right half of the one before.
    EXPECT_GT(StackIndex(form->IFrei[3]), StackIndex(form->IFrei[2]));
}

// The board is every station box, shape, sector label and convoy picture. Every counter and name
// label must lie above the highest of them, or it would be covered.
TEST_F(BoardCounters, CountersLieAboveTheBoardAndNameLabelsAboveTheStations) {
    state().BoatCount = 1;
    state().Boats[1] = {.Pos = 4, .CrewLevel = 1};
    state().Stragglers[1] = {.Name = "Ocean", .Table = 1, .Tonnage = 5000, .Hits = 1};
    form->ShowAll();
    int highestBoardPiece = 0;
    for (int k = 1; k <= 11; ++k) {
        highestBoardPiece = std::max(highestBoardPiece, StackIndex(form->Box[k]));
    }
    for (int k = 0; k <= 10; ++k) {
        highestBoardPiece = std::max(highestBoardPiece, StackIndex(form->Shape1[k]));
        highestBoardPiece = std::max(highestBoardPiece, StackIndex(form->LBArrive[k]));
    }
    for (int k = 1; k <= 4; ++k) {
        highestBoardPiece = std::max(highestBoardPiece, StackIndex(form->IConvoy[k]));
    }
    EXPECT_GT(StackIndex(form->IShip[1]), highestBoardPiece);
    EXPECT_GT(StackIndex(form->LBShipName[1]), highestBoardPiece);
    EXPECT_GT(StackIndex(form->Iboot[1]), highestBoardPiece);
    EXPECT_GT(StackIndex(form->IFrei[1]), highestBoardPiece);
    // The convoy marker lies above the operations map.
    EXPECT_GT(StackIndex(form->LB_Patrol[0]), StackIndex(form->Image1));
}

}  // namespace
}  // namespace brinemark::testing
