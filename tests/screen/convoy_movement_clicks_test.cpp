// "Конвой", "Вперед" and "Бой" clicked on the real window, and the luck reroll's real box.
#include "picture_control/alpha_blend_image.h"
#include "screen/form1.h"
#include "screen/service_log.h"
#include "tests/screen/loaded_form.h"
#include "tests/screen/window_clicks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace brinemark::testing {
namespace {

using screen::LogLine;

class ConvoyMovementClicks : public LoadedForm {
  protected:
    void SetUp() override {
        LoadedForm::SetUp();
        form->show();
    }
};

TEST_F(ConvoyMovementClicks, ConvoyThenTwoMovesThenTheFight) {
    ASSERT_TRUE(form->CMDNewConvoy->isVisible());
    dice.D6({2, 3, 4});  // a small convoy, no CAM ship
    EXPECT_TRUE(ClickControl(*form, form->CMDNewConvoy));
    EXPECT_EQ(state().Stage, rules::StageMove);
    EXPECT_EQ(state().Convoy.ConvoyName, "SC-69");
    EXPECT_FALSE(form->CMDNewConvoy->isVisible());
    ASSERT_TRUE(form->CMD_Move->isVisible());

    EXPECT_TRUE(ClickControl(*form, form->CMD_Move));
    EXPECT_EQ(form->LogLines(),
              (std::vector<LogLine>{{"> Конвой в позиции 9", rules::kLightGrey}}));
    EXPECT_EQ(form->LB_Patrol[0]->pos(), form->LB_Patrol[9]->pos());

    dice.D6({1, 4, 4, 5});  // day, cloudy, an encounter roll of 9: a lone U-boat
    EXPECT_TRUE(ClickControl(*form, form->CMD_Move));
    EXPECT_EQ(form->LogLines(),
              (std::vector<LogLine>{{"> Конвой в позиции 8", rules::kLightGrey},
                                    {"> День", rules::kLightGrey},
                                    {"> Замечена подводная лодка!", rules::kRed}}));
    EXPECT_FALSE(form->CMD_Move->isVisible());
    ASSERT_TRUE(form->CMDEncounter->isVisible());

    dice.D6({1, 3});     // a type VII, trained crew
    dice.D6({1, 2, 1});  // sector 7
    dice.D6({3});        // it reports
    EXPECT_TRUE(ClickControl(*form, form->CMDEncounter));
    EXPECT_EQ(state().Stage, rules::StageSearch);
    EXPECT_TRUE(form->CMDMoveAttack->isVisible());
    const QRect sector = form->LBArrive[7]->geometry();
    EXPECT_TRUE(form->Iboot[1]->isVisible());
    EXPECT_EQ(form->Iboot[1]->pos(), QPoint(sector.right() + 1, sector.top() - 15));
    EXPECT_EQ(form->LBCycle->text(), "1");
}

// Runs `inspect` on the modal box as soon as it is up; closes any box left after five seconds.
void WhenBoxOpens(std::function<void(QMessageBox&)> inspect) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    auto* started = new QElapsedTimer;
    started->start();
    QObject::connect(poll, &QTimer::timeout, [poll, started, inspect] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr && started->elapsed() < 5000) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        delete started;
        if (box == nullptr) {
            ADD_FAILURE() << "no question box opened";
            return;
        }
        inspect(*box);
    });
    poll->start();
}

TEST_F(ConvoyMovementClicks, LuckRerollAsksInAPlainBoxWithYesTheDefault) {
    rules::GameState& s = state();
    s.Stage = rules::StageMove;
    s.Convoy.ConvoyPos = 7;
    s.Career.Rerolls = 1;
    form->ShowAll();
    dice.D6({1, 4, 1, 6});  // day, cloudy, a 7: no encounter
    bool bInspected = false;
    WhenBoxOpens([&bInspected](QMessageBox& box) {
        bInspected = true;
        EXPECT_EQ(box.windowTitle(), "Переброс");
        EXPECT_EQ(box.text(),
                  "У вас есть возможность использовать свою удачу и изменить выпавшее "
                  "столкновение (Без столкновений). Используем это?");
        EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Yes));
        box.button(QMessageBox::No)->click();
    });

    EXPECT_TRUE(ClickControl(*form, form->CMD_Move));

    EXPECT_TRUE(bInspected);
    EXPECT_EQ(s.Career.Rerolls, 1);
    EXPECT_EQ(form->LogLines().back(), (LogLine{"> Без столкновений", rules::kLightGrey}));
}

// While the question is up, the button of the move shows released: the window behind the box
// shows it as a whole paint of the button does.
TEST_F(ConvoyMovementClicks, TheLuckRerollQuestionShowsTheMoveButtonReleased) {
    rules::GameState& s = state();
    s.Stage = rules::StageMove;
    s.Convoy.ConvoyPos = 7;
    s.Career.Rerolls = 1;
    form->ShowAll();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    dice.D6({1, 4, 1, 6});  // day, cloudy, a 7: no encounter
    QImage shown;
    QImage released;
    WhenBoxOpens([this, &shown, &released](QMessageBox& box) {
        QWidget* button = form->CMD_Move;
        const QRect place(button->mapTo(form.get(), QPoint(0, 0)), button->size());
        shown = form->windowHandle()
                    ->screen()
                    ->grabWindow(form->winId(), place.x(), place.y(), place.width(), place.height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
        released = form->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
        box.button(QMessageBox::No)->click();
    });

    EXPECT_TRUE(ClickControl(*form, form->CMD_Move));

    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(shown == released) << "the move button shows pressed behind the question";
}

TEST_F(ConvoyMovementClicks, ConvoyAtTheEndOfTheCampaignOpensTheServiceLog) {
    rules::GameState& s = state();
    s.Year = 1943;
    s.HalfMonth = 12;
    s.Career.ConvoyCount = 33;
    form->ShowAll();
    dice.D6({6});  // the last promotion roll, made as the service log is built

    EXPECT_TRUE(ClickControl(*form, form->CMDNewConvoy));

    EXPECT_TRUE(s.bGameOver);
    EXPECT_EQ(s.Stage, rules::StageGameOver);
    EXPECT_EQ(form->LB_Stage->text(), "99");
    EXPECT_FALSE(form->CMDNewConvoy->isVisible());
    EXPECT_FALSE(form->CMD_Move->isVisible());
    ASSERT_NE(form->frmLog.data(), nullptr);
    EXPECT_TRUE(form->frmLog->isVisible());  // the main window unloads it when it goes
}

}  // namespace
}  // namespace brinemark::testing
