// Qt's standard buttons in the game's real boxes speak Russian, like the rest of the window: the
// luck reroll and the ramming questions, and the error box that stops the start. The boxes are
// the ones the game builds (no fake prompts), read while they wait for the player.
#include "screen/form1.h"
#include "screen/start_up.h"
#include "tests/screen/box_reader.h"
#include "tests/screen/loaded_form.h"
#include "tests/screen/prepared_application.h"
#include "tests/screen/window_clicks.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace brinemark::testing {
namespace {

// The loaded window on the game's own start-up look, its questions asked in real boxes.
class StandardButtons : public LoadedForm {
  protected:
    void SetUp() override {
        screen::PrepareApplication(*qApp);
        LoadedForm::SetUp();
        form->show();
    }

    const TranslationRemover translationRemover;
};

TEST_F(StandardButtons, QuestionsShowYesAndNoInRussian) {
    struct Case {
        const char* name;
        const char* title;
        std::function<void(rules::GameState&)> arrange;
        std::function<QWidget*(screen::Form1&)> control;
    };
    const std::vector<Case> cases = {
        {"luck reroll", "Переброс",
         [this](rules::GameState& s) {
             s.Stage = rules::StageMove;
             s.Convoy.ConvoyPos = 7;
             s.Career.Rerolls = 1;
             dice.D6({1, 4, 1, 6});  // day, cloudy, a 7: no encounter, the luck offered
         },
         [](screen::Form1& form) -> QWidget* { return form.CMD_Move; }},
        {"ramming", "Таран",
         [](rules::GameState& s) {
             // A type VII forced to the surface in sector 4, which the selected escort at
             // station C covers: the attack rams it, and No needs no dice.
             s.Stage = rules::StageAttack;
             s.Convoy.ConvoyPos = 6;
             s.CurShip = 3;
             s.BoatCount = 1;
             s.Boats[1] = {.Type = 7, .Pos = 4, .CrewLevel = 2, .bDetected = true};
             s.Boats[1].Hull = 7;
             s.Boats[1].Surfaced = 1;
             s.Boats[1].Flooding = 7;
         },
         [](screen::Form1& form) -> QWidget* { return form.Iboot[1]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(state());
        form->ShowAll();
        BoxReader reader(QMessageBox::No);

        EXPECT_TRUE(ClickControl(*form, c.control(*form)));

        const ShownBox& shown = reader.shown;
        ASSERT_TRUE(shown.bShown) << "no box opened";
        EXPECT_EQ(shown.title, QString::fromUtf8(c.title)) << "the box keeps its own title";
        EXPECT_EQ(shown.yes, QStringLiteral("&Да"));
        EXPECT_EQ(shown.no, QStringLiteral("&Нет"));
    }
}

TEST(StandardButtonsOfTheStart, ErrorBoxShowsOkInRussian) {
    const TranslationRemover translationRemover;
    QTemporaryDir empty;  // no data files: the start is refused
    screen::Form1::Options options;
    options.dataFolder = QFile::encodeName(empty.path());
    BoxReader reader(QMessageBox::Ok);

    EXPECT_EQ(screen::RunBrinemark(*qApp, options), 1);

    const ShownBox& shown = reader.shown;
    ASSERT_TRUE(shown.bShown) << "no box opened";
    EXPECT_EQ(shown.title, QStringLiteral("Brinemark (Бринемарк)"));
    // Qt's Russian translation keeps "OK" as it is: that it is loaded shows in its other texts.
    EXPECT_EQ(shown.ok, QStringLiteral("OK"));
    EXPECT_EQ(shown.translatedYes, QStringLiteral("&Да"));
}

}  // namespace
}  // namespace brinemark::testing
