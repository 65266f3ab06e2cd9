// What a redraw repaints: only the controls whose look changed. A redraw of an unchanged state
// paints nothing, and a small change of the state paints a small part of the window.
#include "picture_control/alpha_blend_image.h"
#include "screen/drawn_controls.h"
#include "screen/form1.h"
#include "screen/grid_table.h"
#include "tests/screen/loaded_form.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace brinemark::testing {
namespace {

// Every paint of a widget of one window, as the area of the window it covers.
class PaintRecorder : public QObject {
  public:
    // The filter is installed on the whole application, so it sees the paint events of every
    // widget, children included, before they reach them; the destructor removes it again, so
    // recording ends with the recorder.
    explicit PaintRecorder(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintRecorder() override { qApp->removeEventFilter(this); }

    // Empties both the area and the names, so a measurement holds only the paints that follow it;
    // PaintedByRedraw calls it before each redraw.
    void Clear() {
        painted = QRegion();
        widgets.clear();
    }
    // Names of the painted widgets, for the failure message.
    std::string Widgets() const {
        // Names come out sorted and each only once, since widgets is a set, each followed by a
        // blank.
        std::string names;
        for (const std::string& name : widgets) {
            names += name + " ";
        }
        return names;
    }

    // Union of all recorded paints in the window's coordinates; a place painted twice, by a parent
    // and its child, counts once.
    QRegion painted;
    // Object names, or the class name for an unnamed widget, so two unnamed widgets of one class
    // share one entry.
    std::set<std::string> widgets;

  protected:
    // Only watches: returning false lets every event, paints included, go on to its widget as
    // usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // Paints of other top-level windows, such as a dialog, are not recorded.
            if (widget->window() == window_) {
                const QRegion region = static_cast<QPaintEvent*>(event)->region();
                // A paint event's region is in the widget's own coordinates; shifting it by the
                // widget's offset in the window puts every paint on one plane, e.g. a region at 0,
                // 0 of a button placed at 120, 40 is stored at 120, 40.
                painted += region.translated(widget->mapTo(window_, QPoint(0, 0)));
                const QString name = widget->objectName().isEmpty()
                                         ? QString::fromLatin1(widget->metaObject()->className())
                                         : widget->objectName();
                widgets.insert(name.toStdString());
            }
        }
        return false;
    }

  private:
    // Not owned; the fixture's form outlives the recorder.
    QWidget* window_;
};

class RedrawPaint : public LoadedForm {
  protected:
    // The recorder is made only after the window is exposed and settled, so the paints of its
    // first showing are never recorded.
    void SetUp() override {
        LoadedForm::SetUp();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        Settle();
        recorder = std::make_unique<PaintRecorder>(form.get());
    }

    // Lets the window paint what is due.
    void Settle() {
        // A second pass delivers what the first one posted, such as the update requests of widgets
        // it changed, and the paints those lead to.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // The area painted by a redraw and the paints it leads to.
    QRegion PaintedByRedraw() {
        // Cleared before the redraw, so the result holds only the paints caused by this redraw and
        // what it posts.
        recorder->Clear();
        form->ShowAll();
        Settle();
        return recorder->painted;
    }

    std::unique_ptr<PaintRecorder> recorder;
};

// Each redraw is done twice: the first takes up whatever changed before it, the second must then
// find nothing left to paint.
TEST_F(RedrawPaint, AnUnchangedStatePaintsNothing) {
    PaintedByRedraw();  // the first redraw of the new game
    EXPECT_TRUE(PaintedByRedraw().isEmpty()) << recorder->Widgets();
    FillBattleBoard();
    PaintedByRedraw();
    EXPECT_TRUE(PaintedByRedraw().isEmpty()) << recorder->Widgets();
    // ShowCurrShip is not wrapped by PaintedByRedraw, so the recorder is cleared and settled by
    // hand.
    recorder->Clear();
    form->ShowCurrShip();
    Settle();
    EXPECT_TRUE(recorder->painted.isEmpty()) << recorder->Widgets();
}

// A command's change of the state and the controls whose look it changes: a redraw after it
// paints nowhere else.
struct CommandCase {
    // Shown by SCOPED_TRACE, so a failure names its case.
    std::string what;
    // Changes the state, or calls a form method, without a redraw; the measured redraw comes after
    // it.
    std::function<void(screen::Form1&)> change;
    // Called both before and after the change, so a control that moves may paint both the place it
    // left and the place it reaches.
    std::function<std::vector<QWidget*>(screen::Form1&)> changed;
};

TEST_F(RedrawPaint, ACommandPaintsOnlyWhatItChanged) {
    const std::vector<CommandCase> cases = {
        {"a station move",
         [](screen::Form1& t) {
             // Escort 5 moves to box 1 and is marked moved; only its counter and name label may
             // paint.
             t.state().Ships[5].BoxNo = 1;
             t.state().Ships[5].bMoved = true;
         },
         [](screen::Form1& f) {
             return std::vector<QWidget*>{f.IShip[5], f.LBShipName[5]};
         }},
        {"a search that detects two U-boats",
         [](screen::Form1& t) {
             t.state().Boats[1].bDetected = true;
             t.state().Boats[3].bDetected = true;
             t.state().SensorUsed[3] = true;
             rules::Colour colour = rules::kGreen;
             t.DebugTxt("ASDIC: контакт", colour);
         },
         [](screen::Form1& f) {
             return std::vector<QWidget*>{f.Iboot[1], f.Iboot[3], f.CMDASDIC, f.text1};
         }},
        {"an attack that damages a U-boat",
         [](screen::Form1& t) {
             // Going over to the attack stage shows and hides many command buttons at once, so
             // each of them is allowed.
             t.state().Stage = rules::StageAttack;
             t.state().Ships[2].AttackedBoat = 4;
             t.ShowDamageReport("Повреждения: D");
         },
         [](screen::Form1& f) {
             return std::vector<QWidget*>{f.IShip[2],     f.LBDamage, f.CMDAttackBoot, f.CMDDepth,
                                          f.CMDHedge,     f.CMDHFDF,  f.CMDMoveAttack, f.CMDASDIC,
                                          f.CMD_Radar271, f.LB_Stage, f.LBStatusStage};
         }},
        {"selecting another escort", [](screen::Form1& t) { t.state().CurShip = 4; },
         [](screen::Form1& f) {
             return std::vector<QWidget*>{f.ShShip, f.Grid, f.CMDHedge, f.CMDDepth};
         }},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case runs on one form, so each starts from a filled board in the search stage and
        // a redraw that takes up what the case before it left.
        FillBattleBoard();
        state().Stage = rules::StageSearch;
        PaintedByRedraw();
        // The rectangles before the change: a control that moves or hides may repaint where it
        // stood.
        QRegion allowed;
        for (QWidget* control : c.changed(*form)) {
            allowed += QRect(control->mapTo(form.get(), QPoint(0, 0)), control->size());
        }
        // The keyboard focus leaves a button that hides for the next one, which shows it.
        std::vector<QWidget*> focus = {QApplication::focusWidget()};
        c.change(*form);
        const QRegion painted = PaintedByRedraw();
        focus.push_back(QApplication::focusWidget());
        std::vector<QWidget*> changed = c.changed(*form);
        for (QWidget* control : focus) {
            // The form itself is left out, since its rectangle would allow every paint.
            if (control && control != form.get()) {
                changed.push_back(control);
            }
        }
        for (QWidget* control : changed) {
            allowed += QRect(control->mapTo(form.get(), QPoint(0, 0)), control->size());
        }
        // The change must paint something; an empty area would satisfy the next check for any
        // change.
        EXPECT_FALSE(painted.isEmpty());
        // Anything painted outside the allowed rectangles fails; the message names the painted
        // widgets and the top-left corner of the stray area.
        EXPECT_TRUE((painted - allowed).isEmpty())
            << recorder->Widgets() << "painted outside: " << (painted - allowed).boundingRect().x()
            << ", " << (painted - allowed).boundingRect().y();
    }
}

TEST_F(RedrawPaint, ALineAppendedToALongLogPaintsOnlyTheLogsLastLines) {
    for (int k = 0; k < 2000; ++k) {
        rules::Colour colour = rules::kRed;
        form->DebugTxt("Подлодка атакует конвой: торпеда попала в транспорт", colour);
    }
    Settle();
    recorder->Clear();
    rules::Colour colour = rules::kYellow;
    form->DebugTxt("Эскорт атакует подлодку", colour);
    Settle();
    QWidget* viewport = form->text1->viewport();
    // The lower half of the log's viewport, e.g. rows 150 to 299 of a 300-pixel-high viewport,
    // then shifted into the window's coordinates.
    const QRect lowerHalf(QPoint(0, viewport->height() / 2),
                          QPoint(viewport->width() - 1, viewport->height() - 1));
    const QRect lastLines = lowerHalf.translated(viewport->mapTo(form.get(), QPoint(0, 0)));
    EXPECT_FALSE(recorder->painted.isEmpty());
    // Any paint outside those last lines, the scroll bar included, leaves a non-empty rectangle
    // here.
    const QRect outside = (recorder->painted - lastLines).boundingRect();
    EXPECT_TRUE(outside.isEmpty()) << recorder->Widgets() << outside.x() << ", " << outside.y()
                                   << " " << outside.width() << " x " << outside.height();
}

TEST_F(RedrawPaint, ALineAppendedToAShortLogMovesTheScrollBarsHandle) {
    for (int k = 0; k < 40; ++k) {
        rules::Colour colour = rules::kRed;
        form->DebugTxt("Подлодка атакует конвой", colour);
    }
    Settle();
    QScrollBar* bar = form->text1->verticalScrollBar();
    // Forty lines must overflow the viewport, else there is no scroll bar to check.
    ASSERT_TRUE(bar->isVisible());
    recorder->Clear();
    rules::Colour colour = rules::kYellow;
    form->DebugTxt("Эскорт атакует подлодку", colour);
    Settle();
    const QRect barOnWindow(bar->mapTo(form.get(), QPoint(0, 0)), bar->size());
    // Only an overlap is required: the handle's move need not repaint the whole bar.
    EXPECT_TRUE(recorder->painted.intersects(barOnWindow)) << recorder->Widgets();
}

TEST_F(RedrawPaint, AU_BoatAppearingBeneathAnotherStillCoversItsOwnContactMark) {
    rules::GameState& s = state();
    s.Stage = rules::StageSearch;
    // Two U-boats in play: boat 2 is placed and drawn first, boat 1 joins its sector afterwards.
    s.BoatCount = 2;
    s.Boats[2] = {.Type = 7, .Pos = 4, .CrewLevel = 1, .bTransmitted = true};
    PaintedByRedraw();
    s.Boats[1] = {.Type = 7, .Pos = 4, .CrewLevel = 1, .bTransmitted = true};
    PaintedByRedraw();
    // Back to front: the first mark, its counter, the second mark, its counter.
    const QObjectList& stacked = form->Iboot[1]->parentWidget()->children();
    EXPECT_LT(stacked.indexOf(form->IContact[1]), stacked.indexOf(form->Iboot[1]));
    EXPECT_LT(stacked.indexOf(form->Iboot[1]), stacked.indexOf(form->IContact[2]));
    EXPECT_LT(stacked.indexOf(form->IContact[2]), stacked.indexOf(form->Iboot[2]));
}

// A counter shown again goes in front of the counters placed before it; those placed after it
// (the stragglers, the selection frame) go in front of it again. The escorts stay as they are.
TEST_F(RedrawPaint, ACounterShownAgainRepaintsNoCounterPlacedBeforeIt) {
    FillBattleBoard();
    rules::GameState& s = state();
    // U-boat 15 is the last of its sector: shown again, it moves no other counter.
    const int sector = s.Boats[15].Pos;
    // Taken out of its sector and redrawn, then put back, so the next redraw shows it again.
    s.Boats[15].Pos = 0;
    PaintedByRedraw();
    s.Boats[15].Pos = sector;
    const QRegion painted = PaintedByRedraw();
    QRegion allowed = QRegion(form->Iboot[15]->geometry()) +
                      QRegion(form->IContact[15]->geometry()) + QRegion(form->ShShip->geometry());
    for (int k = 1; k <= rules::kStragglerSlots; ++k) {
        allowed += form->IFrei[k]->geometry();
    }
    // The returning counter must itself be repainted.
    EXPECT_TRUE(painted.intersects(form->Iboot[15]->geometry()));
    const QRect outside = (painted - allowed).boundingRect();
    EXPECT_TRUE(outside.isEmpty()) << recorder->Widgets() << outside.x() << ", " << outside.y()
                                   << " " << outside.width() << " x " << outside.height();
}

TEST_F(RedrawPaint, TheLinesOfOneCommandScrollTheLogOnceToItsEnd) {
    for (int k = 0; k < 40; ++k) {
        rules::Colour colour = rules::kRed;
        form->DebugTxt("Подлодка атакует конвой", colour);
    }
    Settle();
    QScrollBar* bar = form->text1->verticalScrollBar();
    int scrolls = 0;
    // Counts every move of the handle; the bar is the context object, so the connection ends with
    // it.
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [&scrolls] { ++scrolls; });
    for (int k = 0; k < 5; ++k) {
        rules::Colour colour = rules::kYellow;
        form->DebugTxt("Эскорт атакует подлодку", colour);
    }
    Settle();
    EXPECT_EQ(bar->value(), bar->maximum());
    // Five lines of one command scroll the log once, not once per line.
    EXPECT_EQ(scrolls, 1);
    // Each log line is stored with a leading "> ".
    EXPECT_EQ(form->LogLines().back().text, "> Эскорт атакует подлодку");
}

TEST_F(RedrawPaint, ACommandButtonItsCommandHidesIsNotPaintedAfterItsClick) {
    FillBattleBoard();
    state().Stage = rules::StageSearch;
    PaintedByRedraw();
    ASSERT_TRUE(form->CMDMoveAttack->isVisible());
    // Pressing paints the button's pressed look; those paints are cleared before the release,
    // which completes the click and runs its command.
    QTest::mousePress(form->CMDMoveAttack, Qt::LeftButton);
    Settle();
    recorder->Clear();
    QTest::mouseRelease(form->CMDMoveAttack, Qt::LeftButton);
    Settle();
    EXPECT_EQ(state().Stage, rules::StageAttack);
    EXPECT_FALSE(form->CMDMoveAttack->isVisible());
    // The command hides its own button, so the release must not paint it again while the attack
    // button appears.
    EXPECT_FALSE(recorder->widgets.contains("CMDMoveAttack")) << recorder->Widgets();
    EXPECT_TRUE(recorder->widgets.contains("CMDAttackBoot")) << recorder->Widgets();
}

}  // namespace
}  // namespace brinemark::testing
