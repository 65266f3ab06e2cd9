// The main window before play: every control at its place with its caption, font and colours,
// the stacking of drawn and windowed controls, and the counters made by the board set-up.
#include "picture_control/alpha_blend_image.h"
#include "screen/caption_frame.h"
#include "screen/drawn_controls.h"
#include "screen/form1.h"
#include "screen/grid_table.h"
#include "screen/picture_store.h"
#include "screen/qt_colours.h"
#include "screen/status_bar.h"
#include "tests/screen/loaded_form.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brinemark::testing {
namespace {

using screen::Res;
using screen::Sheet;

using MainWindowLayout = LoadedForm;

// The rectangle of a control in the window's client area.
QRect InWindow(const screen::Form1& form, const QWidget* widget) {
    // mapTo walks up the parent chain to the form, so the point is the control's top-left corner
    // in window coordinates whatever frame holds it, and the size is kept as it is; the form must
    // be an ancestor of the widget.
    return QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size());
}

// Each control is found by its object name anywhere under the window, so nested controls such as
// the patrol labels inside the map frame are checked in window coordinates, not in their parent's.
TEST_F(MainWindowLayout, ControlsStandAtTheirPlaces) {
    struct Place {
        const char* name;
        QRect rect;  // in the window's client area
    };
    // Several places overlap: Grid lies over the lower part of FrMap, and each Shape1 frame shares
    // its top-left corner with a station Box but is one pixel taller for Box_1, Box_11 and the
    // five pixels taller for Box_10.
    const Place places[] = {
        {"FrMap", {0, 4, 517, 505}},
        {"Grid", {0, 296, 517, 213}},
        {"Image1", {8, 20, 500, 391}},
        {"ShW", {96, 88, 29, 25}},
        {"LB_Patrol_0", {64, 200, 33, 33}},
        {"LB_Patrol_1", {72, 248, 25, 25}},
        {"LB_Patrol_10", {408, 168, 25, 25}},
        {"CMD_Move", {0, 528, 90, 90}},
        {"CMDEncounter", {92, 528, 90, 90}},
        {"CMDNewConvoy", {184, 528, 90, 90}},
        {"CMDMoveAttack", {280, 528, 106, 90}},
        {"CMDAttackBoot", {388, 528, 106, 90}},
        {"CMDHFDF", {0, 620, 90, 90}},
        {"CMD_Radar271", {92, 620, 90, 90}},
        {"CMDASDIC", {184, 620, 90, 90}},
        {"CMDCVE", {280, 620, 106, 90}},
        {"CMDAWE", {388, 620, 106, 90}},
        {"CMDDepth", {0, 712, 122, 90}},
        {"CMDHedge", {124, 712, 122, 90}},
        {"CMDMoveDetAt", {248, 712, 122, 90}},
        {"frTips", {524, 708, 445, 93}},
        {"LBStatusStage", {536, 728, 421, 65}},
        {"Box_1", {984, 160, 200, 80}},
        {"Box_7", {816, 544, 200, 80}},
        {"Box_10", {804, 72, 200, 76}},
        {"Box_11", {992, 660, 200, 80}},
        {"Shape1_2", {984, 160, 200, 81}},
        {"Shape1_0", {804, 72, 200, 81}},
        {"Shape1_10", {992, 660, 200, 81}},
        {"IConvoy_1", {924, 256, 29, 180}},
        {"IConvoy_4", {1220, 256, 29, 180}},
        {"LBEscort", {980, 264, 217, 169}},
        {"LBArrive_0", {1744, 204, 117, 25}},
        {"LBArrive_1", {972, 16, 30, 30}},
        {"LBArrive_10", {1200, 684, 30, 30}},
        {"IShip_0", {824, 76, 60, 60}},
        {"LBShipName_0", {808, 52, 89, 17}},
        {"Iboot_0", {884, 4, 60, 60}},
        {"IContact_0", {928, 44, 30, 30}},
        {"IFrei_0", {1000, 712, 60, 60}},
        {"LBDamage", {1512, 12, 149, 293}},
        {"LBWh", {1672, 24, 81, 21}},
        {"IWhether", {1664, 8, 90, 90}},
        {"LBCycle", {1800, 72, 33, 37}},
        {"ISOE", {1668, 112, 90, 90}},
        {"IDayNight", {1768, 8, 90, 90}},
        {"CMD_Log", {1768, 112, 90, 90}},
        {"LB_Stage", {1844, 308, 21, 21}},
        {"Shape2", {1512, 308, 353, 517}},
        {"text1", {1524, 324, 329, 473}},
        {"CMDExit", {1716, 812, 121, 17}},
        {"StatusBar1", {0, 810, 1865, 21}},
    };
    // The client area the window opens at; the places reach its edges, e.g. StatusBar1 spans the
    // whole width 1865 and ends at 810 + 21 = 831.
    EXPECT_EQ(form->size(), QSize(1865, 831));
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const auto* widget = form->findChild<QWidget*>(QString::fromLatin1(place.name));
        // ASSERT returns from the whole test body, so one missing name stops the checks of every
        // place after it.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(InWindow(*form, widget), place.rect);
    }
}

TEST_F(MainWindowLayout, CaptionsFontsAndColours) {
    EXPECT_EQ(form->windowTitle(), "Brinemark (Бринемарк)");
    EXPECT_EQ(form->FrMap->Caption(), "Карта операций");
    EXPECT_EQ(form->frTips->Caption(), "Подсказки");
    EXPECT_EQ(form->LBStatusStage->text(), "Разрешено перестроение эскорта");
    EXPECT_EQ(form->LB_Stage->text(), "LB_Stage");
    EXPECT_EQ(form->LB_Patrol[0]->text(), " C1 >");
    EXPECT_EQ(form->CMDMoveDetAt->text(), "Конец цикла");
    EXPECT_EQ(form->CMDDepth->text(), "Глубинные бомбы");
    EXPECT_EQ(form->CMD_Log->text(), "Журнал");
    // The station texts carry their own padding, with G and K also led by a space; stations[k - 1]
    // pairs Box[1] with "A " up to Box[11] with "S ".
    const char* stations[] = {"A ", "B ", "C ", "D ", "E ", "F ", " G ", "H ", "J ", " K ", "S "};
    for (int k = 1; k <= 11; ++k) {
        EXPECT_EQ(form->Box[k]->text(), QString::fromLatin1(stations[k - 1]));
        EXPECT_EQ(form->Box[k]->font().pixelSize(), 24);
        EXPECT_TRUE(form->Box[k]->alignment() & Qt::AlignRight);
    }
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(form->LBArrive[k]->text(), QString::number(k));
        // Arrival label 3 is the only one drawn at 21 pixels, and label 7 the only one with a
        // frame.
        EXPECT_EQ(form->LBArrive[k]->font().pixelSize(), k == 3 ? 21 : 24);
        EXPECT_EQ(form->LBArrive[k]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(form->LBArrive[k]->palette().color(QPalette::Window), QColor(0x40, 0x40, 0x40));
        EXPECT_EQ(form->LBArrive[k]->frameWidth() > 0, k == 7);
    }
    EXPECT_EQ(form->CMD_Move->font().pixelSize(), 12);
    EXPECT_TRUE(form->CMD_Move->font().bold());
    EXPECT_EQ(form->CMD_Move->palette().color(QPalette::Button), QColor(255, 255, 255));
    EXPECT_FALSE(form->CMDEncounter->font().bold());
    EXPECT_EQ(form->LBStatusStage->font().pixelSize(), 19);
    EXPECT_EQ(form->LB_Stage->palette().color(QPalette::Window), QColor(0, 0, 255));
    const char* panels[] = {"Текущая дата",
                            "Текущий патруль",
                            "Капитан",
                            "Отличные торпеды",
                            "Общий тоннаж потопленных судов",
                            "Кол-во дней автономки"};
    // Status panels are numbered from 1, so panel k is compared with panels[k - 1].
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(form->StatusBar1->PanelText(k), QString::fromUtf8(panels[k - 1]));
    }
    EXPECT_EQ(form->StatusBar1->Panel(6)->minimumWidth(), 150);
}

TEST_F(MainWindowLayout, DrawnControlsLieBeneathTheWindowedOnes) {
    // boardLayer is the window's rearmost child; everything windowed comes after it.
    const QObjectList& children = form->children();
    // children() lists widgets back to front, and raise() moves a widget to its end, so a larger
    // index means drawn later and standing in front.
    const auto boardIndex = children.indexOf(form->boardLayer);
    for (const QWidget* windowed : std::initializer_list<const QWidget*>{
             form->FrMap, form->CMD_Move, form->frTips, form->text1, form->StatusBar1,
             form->CMDExit, form->CMD_Log}) {
        EXPECT_GT(children.indexOf(windowed), boardIndex) << windowed->objectName().toStdString();
    }
    // The ship table lies over the map's lower part; the exit button over the status bar.
    const QWidget* overMap = form->FrMap->childAt(100, 400);
    EXPECT_TRUE(overMap == form->Grid || form->Grid->isAncestorOf(overMap));
    // (1720, 815) lies inside both StatusBar1 (y 810 to 831) and CMDExit (x 1716 to 1837, y 812 to
    // 829), so the exit button must stand in front of the bar.
    EXPECT_EQ(form->childAt(1720, 815), form->CMDExit);
    // Frames, convoy columns and labels without a click let the mouse through to what lies
    // beneath: a click inside a station frame reaches the station label.
    EXPECT_EQ(form->childAt(1100, 200), form->Box[1]);
    // (1000, 300) lies inside LBEscort (x 980 to 1197, y 264 to 433); since that label ignores the
    // mouse, the hit falls through to the board layer beneath it.
    EXPECT_EQ(form->childAt(1000, 300), form->boardLayer);  // over the group label
    // A counter on a station takes its own clicks.
    form->ShowAll();
    EXPECT_EQ(form->childAt(form->IShip[1]->geometry().center()), form->IShip[1]);
}

TEST_F(MainWindowLayout, StatusBarKeepsToTheBottomEdge) {
    form->show();
    form->resize(1600, 700);
    // Only the status bar follows the resize: at height 700 it sits at 700 - 21 = 679 and takes
    // the new width 1600.
    EXPECT_EQ(InWindow(*form, form->StatusBar1), QRect(0, 679, 1600, 21));
    // CMDExit keeps its load-time place even though y 812 now lies below the 700-pixel window.
    EXPECT_EQ(form->CMDExit->pos(), QPoint(1716, 812));  // nothing else moves
}

// Element 0 of each counter array is the template; elements 1 to count are its copies, which must
// match its size, mask colour and stretch and start hidden.
TEST_F(MainWindowLayout, BoardSetUpCopiesTheCounterTemplates) {
    struct CounterSet {
        const char* what;
        int count;
        std::function<picture_control::AlphaBlendImage*(int)> element;
        std::int32_t mask;
    };
    // Stragglers use a different mask colour from escorts and U-boats, so each set is checked
    // against its own value.
    const CounterSet sets[] = {
        {"escorts", 10, [&](int k) { return form->IShip[k]; }, 0xFFFFFF},
        {"U-boats", 15, [&](int k) { return form->Iboot[k]; }, 0xFFFFFF},
        {"stragglers", 10, [&](int k) { return form->IFrei[k]; }, 0xFF00FF},
    };
    for (const CounterSet& set : sets) {
        SCOPED_TRACE(set.what);
        const picture_control::AlphaBlendImage* tmpl = set.element(0);
        EXPECT_EQ(tmpl->MaskColor(), set.mask);
        EXPECT_TRUE(tmpl->Stretch());
        for (int k = 1; k <= set.count; ++k) {
            const picture_control::AlphaBlendImage* copy = set.element(k);
            ASSERT_NE(copy, nullptr);
            EXPECT_FALSE(copy->isVisibleTo(form.get()));
            EXPECT_EQ(copy->size(), tmpl->size());
            EXPECT_EQ(copy->MaskColor(), tmpl->MaskColor());
            EXPECT_EQ(copy->Stretch(), tmpl->Stretch());
        }
    }
    EXPECT_EQ(form->ISOE->MaskColor(), 0);
    EXPECT_FALSE(form->ISOE->Stretch());
    // The straggler template stays visible but holds no picture, unlike its hidden copies.
    EXPECT_TRUE(form->IFrei[0]->isVisibleTo(form.get()));
    EXPECT_EQ(form->IFrei[0]->Picture(), nullptr);
    for (int k = 1; k <= 15; ++k) {
        EXPECT_EQ(form->IContact[k]->size(), QSize(30, 30));
        EXPECT_FALSE(form->IContact[k]->isVisibleTo(form.get()));
    }
    EXPECT_EQ(form->ShShip->size(), QSize(64, 64));
    EXPECT_FALSE(form->ShShip->isVisibleTo(form.get()));
    // The air pictures: CAM ship, long-range aircraft, escort carrier, each at its own size.
    for (int k = 1; k <= 3; ++k) {
        // The cell index 3 - k runs backwards: IAir[1] takes cell 2 of the sheet and IAir[3] takes
        // cell 0.
        EXPECT_EQ(form->IAir[k]->Picture(), Res::Instance().Cell(Sheet::PCAir, 3 - k));
        EXPECT_EQ(form->IAir[k]->size(), QSize(90, 90));
    }
}

}  // namespace
}  // namespace brinemark::testing
