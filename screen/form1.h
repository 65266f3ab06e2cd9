#pragma once

#include "rules/dice.h"
#include "rules/game.h"
#include "rules/screen_services.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTextEdit;

namespace brinemark::screen {

class UserPrompts;

// One line of the message log as the player sees it.
struct LogLine {
    QString text;
    rules::Colour colour = 0;  // 0xBBGGRR
    bool operator==(const LogLine&) const = default;
};

/*
 * The main window: the battle screen of the one game of the run. It owns the game, gives the
 * rules their screen services, and holds every control under the name the rulebook uses.
 * Drawn controls (labels, pictures, shapes) live in boardLayer, beneath the windowed ones
 * (buttons, frames, the ship table, the log, the status bar).
 */
class Form1 : public QWidget, public rules::ScreenServices {
    Q_OBJECT

  public:
    struct Options {
        rules::RandomSource* random = nullptr;  // null: the run's generator, seeded at load
        QString dataFolder;                     // empty: the folder of the executable
        UserPrompts* prompts = nullptr;         // null: real message boxes
    };

    explicit Form1(const Options& options);
    Form1();
    ~Form1() override;

    // The load step: seeds the dice, reads the cards, sets up the board, starts the campaign.
    // Throws rules::DataFileError when a data file cannot be used.
    void Form_Load();
    // The activation step: a redraw. Runs at the first show and on return from the service log.
    void Form_Activate();

    // Rebuilds the screen from the state; changes no game state.
    void ShowAll();

    // Ends the program at once, without the closing step. The text is not used.
    void EndGame(const std::string& mm);
    // "Выход из игры": the closing step.
    void CMDExit_Click();

    // Screen services for the rules.
    void DebugTxt(const std::string& mess, rules::Colour& colortxt) override;
    rules::CsvRows Load_CSV(const std::string& filename) override;
    void SetEscortGroupLabel(const std::string& code) override;
    void ShowDamageReport(const std::string& text) override;
    void HideDamageReport() override;
    void SetSeaBackground(int seaIndex) override;

    rules::Game& game() { return game_; }
    rules::GameState& state() { return game_.state; }
    UserPrompts& prompts() { return *prompts_; }

    // The window's background picture, shared with the picture store.
    const QImage& BackgroundPicture() const { return background_; }

    // The lines of the message log, oldest first.
    std::vector<LogLine> LogLines() const;

    // Controls.
    QWidget* boardLayer = nullptr;
    QTextEdit* text1 = nullptr;
    QLabel* LBEscort = nullptr;
    QLabel* LBDamage = nullptr;
    QPushButton* CMDExit = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void SetWindowPictures();  // the icon and the day sea the window opens with
    void CreateControls();
    void SetUpBoard();

    rules::StandardRandom clockRandom_{0};
    rules::RandomSource* random_;
    std::unique_ptr<UserPrompts> ownPrompts_;
    UserPrompts* prompts_;
    QString dataFolder_;
    rules::Game game_;
    QImage background_;
    bool shownOnce_ = false;
    bool closing_ = false;
};

}  // namespace brinemark::screen
